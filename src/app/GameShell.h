// TGameShell: the game shell. It owns the world (bitmaps, sprite sheets, creatures,
// stopwatches, the live stage and the replay record), runs the frame step state
// machine, composes every frame, and carries out the menu commands. It reaches
// the outside world only through Platform.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Platform.h"
#include "app/PlayCore.h"
#include "app/PlayState.h"
#include "app/Practice.h"
#include "app/ViewSettings.h"
#include "creatures/Life.h"
#include "field/PanelEdits.h"
#include "field/StageData.h"
#include "replay/ReplayData.h"
#include "ui/Bitmap.h"
#include "ui/Spriter.h"
#include "ui/StatusPanel.h"
#include "ui/StopWatch.h"
#include "ui/UrlLabel.h"
#include "ui/Wave.h"

namespace quillane {

// Signs and marks: sheet frame and top-left pixel.
inline constexpr int kSignX = 76, kSignY = 148;
inline constexpr int kGameOverX = 26, kGameOverY = 148;
inline constexpr int kMarkX = 208, kMarkY = 300;
enum TLogo : int { lgReady = 0, lgGo = 1, lgPause = 2, lgClear = 3, lgTimeUp = 4 };
enum TSmallLogo : int { slDemonstration = 0, slReplay = 1 };

inline constexpr int kFieldWidth = 352, kFieldHeight = 320;
inline constexpr int kFramePeriod = 24;  // milliseconds per frame
inline constexpr int kLastStage = 30;

// Zero-padded to three digits: 7 gives "007"; longer numbers stay as they are.
std::string ThreeDigits(int n);
// The folder part of a path, ending with its separator ("" when there is none).
std::string FolderOf(const std::string& path);

class TGameShell : public TLifeHost, public TPlayState {
 public:
  explicit TGameShell(Platform& platform);
  ~TGameShell() override;
  TGameShell(const TGameShell&) = delete;
  TGameShell& operator=(const TGameShell&) = delete;

  // --- life of the window
  // Builds the world; appDir is the program's folder ending with "/", settingsPath
  // the settings file ("" reads none and writes none).
  void StartUp(const std::string& appDir, const std::string& settingsPath);
  // Puts the shell back as start-up leaves it (reading the settings file again),
  // keeping the pictures and sprite sheets it built: a headless driver plays one
  // run after another without building the world each time.
  void Restart(const std::string& settingsPath = "");
  void ShowFirstFrame() { FrameStep(); }
  void ShutDown();

  // --- frame pump
  void IdleStep(bool& done);
  void WindowActivated();
  void WindowDeactivated();
  void ClockTick();

  // --- the frame step
  void FrameStep();
  void RefreshStatus();
  void ActivateCreatures();
  void FreezeCreatures();
  bool PlayerCaught() const;
  // A demonstration gives way to the title (after its clear, fall or loss).
  void EndDemonstration();

  // --- frame composition
  void ComposePlayfield();
  void DrawCreatures();
  void ComposeDyingFrame();
  void CopyFieldUnderFrame();
  void ShowTitle();
  void ShowFrame() {
    if (!Drawing) return;
    P.ShowFrame(FrameBmp, FrameDrawn);
    FrameDrawn.Clear();
  }
  // The frame as the field picture alone, copied whole.
  void ResetFrameToField();

  // --- stages
  bool LoadStageFile(const std::string& fileName);
  // The stage of the play about to start: a replay's from its record, otherwise
  // the given record or, without one, the file's.
  bool SetUpStage(const std::string& fileName, const TStageData* record = nullptr);
  bool StartStage(bool replay, const std::string& fileName, const TStageData* record = nullptr);
  void GotoStage(int n);
  void NewGame();
  // A game over a pack's stages (folder/001.qst ... folder/NNN.qst, last = NNN, at
  // most 254): stage 1 to the last, then the all-clear. Game start and the title
  // go back to the shipped stages.
  void NewPackGame(const std::string& folder, int last);
  void UseShippedSeries();
  // The series of a pack folder's stages 1..last (at most 254), or with folder ""
  // the shipped stages; nothing starts.
  void UseSeries(const std::string& packFolder, int last);
  // A game from stage `first` with three lives and score 0; from a stage other
  // than 1 it is a continued game, which never raises the high score.
  void StartGameAt(int first);
  // The stage select's commands: play a stage of the series alone, or a game from it.
  void PlayStageAlone(int n);
  void ContinueFrom(int n);
  // The same over the series the stage select shows (packFolder "" for the
  // shipped stages): the series in use changes only once the player has agreed
  // to leave a running game.
  void PlayStageAlone(int n, const std::string& packFolder, int last);
  void ContinueFrom(int n, const std::string& packFolder, int last);
  // Watches a kept play (the stage select's best play).
  void WatchPlayFile(const std::string& fileName);
  void ReturnToTitle();
  // The file of stage n of the series (worked out when the series is chosen, so
  // that starting the next stage inside a frame step allocates nothing).
  const std::string& StageFileName(int n);

  // --- menu commands
  void LoadStageCommand();
  void ResetStageCommand();
  void GameStartCommand();
  void TitleCommand();
  void ExitCommand();
  // Asked before the window closes (Exit, Ctrl+Q, the window's close button): on
  // a play under way, the question first; a yes keeps the unfinished play among
  // the player's own. False: the player chose to go on.
  bool ConfirmQuit();
  void PlayReplayCommand();
  void LoadReplayCommand();
  void SaveReplayCommand();
  void ReplayInfoCommand();
  void HelpCommand();
  void HomePageCommand();
  void SupportMailCommand();
  void MakerPageCommand();
  void AboutCommand();

  // --- clicks on the playfield and their playback
  // A click at pixel (x, y) of the field as the player makes it: checked now (no
  // creature of the stage on the cell) and written to the log stamped with the
  // frame count; the next frame step turns the panel. True when it was taken.
  bool FieldClick(TMouseButton button, int x, int y);
  // In the frame step: the click log's next entry, if its frame has come (a
  // replay's clicks and the player's own alike).
  void PlayDueClick();
  // Turns the panel of a log entry (with the click sound when it turns).
  void ApplyClick(const TClickEntry& entry);

  // --- replays and demonstrations
  bool SaveReplayFile(const std::string& fileName);
  // Writes a replay record to a file; reports a failure in the error box.
  bool WriteReplayRecord(const TReplayData& record, const std::string& fileName);
  bool LoadReplayFile(const std::string& fileName);
  void StartNextDemo();
  const std::string& DemoFileName(int n);

  // --- opening files: the menus' Load commands after their dialogs, and a file
  // named on the command line (a replay is watched, a stage is played alone)
  bool OpenStageFile(const std::string& fileName);
  bool OpenReplayFile(const std::string& fileName);
  // Opens the file instead of the opening logo; the title when it cannot be read.
  void OpenAtStart(const std::string& fileName);

  // --- watching a replay loaded by the player: pause, step, seek, speed, take over
  // (not the title's demonstrations). A frame is numbered by the steps taken since
  // the replay began: 1 is its first READY frame, WatchLast the step that ends it.
  bool WatchingReplay() const { return Watching && GameMode == gmSingle; }
  // The replay being watched as it was loaded (its log read from the first click).
  const TReplayData& WatchedRecord() const { return WatchSnapshots.front().State.ReplayRec; }
  // Begins watching the replay record just started (Replay > Load or Play).
  void StartWatch();
  // Rebuilds the state after `frame` steps from the replay's start, with drawing
  // and sound off but for the last steps, and shows that frame.
  void SeekReplay(int frame);
  // One step of the watched replay outside the pump's own (fast play, single step).
  void WatchStep();
  // How many steps the pump takes per frame: the replay's speed, or 1.
  int StepsPerFrame() const;
  // The pump's next step takes game time: the game runs and no watched replay is paused.
  bool TakesGameTime() const;
  // A fast replay's steps before the pump's own step of a frame (none at x1).
  void RunFastSteps();
  void ToggleWatchPause();
  void StepWatchForward();
  void StepWatchBack();
  void SeekBySeconds(int seconds);
  void SetWatchSpeed(int speed);
  void CycleWatchSpeed(bool up);
  // Ends the playback here: the play goes on as the player's own, with the
  // clicks so far kept in its log. False when the replay has nothing left to play.
  bool TakeOver();

  // --- the player's own plays
  // A live play of the player's is under way: begun (GO!!, play, or a click in
  // READY) and not ended.
  bool LivePlayUnderWay() const;
  // The live play has ended (in the frame step): it becomes the last play.
  void EndLivePlay(PlayEnd end);
  // Hands the last play that ended to the platform to be kept (outside the frame step).
  void KeepEndedPlay();
  // A game ended (in the frame step): noted, then told to the platform outside it.
  void NoteGameEnd(bool allClear);
  void ReportEndedGame();

  // --- settings
  void ReadSettings();
  void WriteSettings();

  // --- the player's keys and the view
  // The pause key: pauses play (or holds the title) as a deactivation does, or
  // ends the player's pause.
  void PauseKey();
  void ResumeFromPause();
  // A press on the playfield (mouse, or the keyboard cursor): ends the player's
  // pause if there is one, otherwise it is a click on the field.
  void PlayfieldPress(TMouseButton button, int x, int y);
  void SetSoundOn(bool on);

  // --- the symbol panel's paint handler
  void PaintSymbols() { Status.ShowSymbols(); }

  // TLifeHost
  void DrawCell(int x, int y) override;
  void DrawAllCells() override;
  TWave& Wave() override { return Sounds; }
  void LightSymbol(int kind) override { Status.LightSymbol(static_cast<std::uint8_t>(kind)); }
  void ShowScore(std::int32_t v) override { Status.ShowScore(v); }
  void ShowHiScore(std::int32_t v) override { Status.ShowHiScore(v); }
  void ShowLives(std::int32_t v) override { Status.ShowLives(v); }
  void ShowTime(std::int32_t v) override { Status.ShowTime(v); }
  int CurrentGameMode() const override { return GameMode; }
  int CurrentStageNo() const override { return StageNo; }
  bool IsTimeLimited() const override { return TimeLimited; }
  void SetTimeLimited(bool v) override { TimeLimited = v; }
  std::int32_t RemainingTime() const override { return TimeLeft; }
  void SetRemainingTime(std::int32_t v) override { TimeLeft = v; }
  int EnemiesInStage() const override { return Stage.ActiveEnemies(); }
  int EnemyCount() const { return Stage.ActiveEnemies(); }
  const TLifeEnemy& Enemy(int slot) const override { return Enemies[slot]; }

  Platform& P;

  // Off: no frame is composed or drawn and nothing is shown (the headless
  // simulator, the solver, fuzzing). The rules, the state machine, the sounds and
  // the counters run exactly as with drawing on.
  bool Drawing = true;
  // Every frame copied whole from its picture, as a check on composing from blocks.
  bool ComposeWhole = false;
  // Start-up leaves the pictures the opening does not show, the sheets of the
  // creatures and the signs and the title, to LoadLaterPictures (the window
  // loads them once its first frame is on screen); a frame that draws from them
  // before that loads them itself, and only the group it draws from: a stage
  // composed with its creatures (the editor's field) needs neither the signs nor
  // the title.
  bool DeferLaterPictures = false;
  void LoadLaterPictures();
  void LoadCreatureSheets();
  void LoadSignsAndTitle();

  // The play itself (stage, creatures, counters, mode and state, click log) is
  // the TPlayState this shell is made of; what follows is the program around it.
  TRect FieldRect{0, 0, kFieldWidth, kFieldHeight};
  std::string AppDir;
  std::string SettingsPath;
  std::array<std::string, kLastStage + 2> StageFiles;  // 1..31, and any other number in [0]
  // The series a game plays: the shipped stages (SeriesFiles empty, the last
  // stage 30), or a pack's stages 1..SeriesLast, named in SeriesFiles[1..].
  std::vector<std::string> SeriesFiles;
  int SeriesLast = kLastStage;
  std::array<std::string, 6> DemoFiles;                // 1..5

  // The replay being watched: the record as loaded, the world as its start left
  // it (what carries over from before a stage start), and where the watch is.
  bool Watching = false;
  bool WatchPaused = false;
  int WatchSpeed = 1;
  int WatchFrame = 0;
  int WatchLast = 0;
  // The play every second or so of the look-ahead ([i] after i * 40 steps), and
  // the first step after which the play stopped (the dying animation).
  std::vector<TPlaySnapshot> WatchSnapshots;
  int WatchNotPlayingFrom = 0;
  TPlaySnapshot SeekScratch;

  // The player's own plays: the last one that ended, with the map it started
  // from and all its clicks, waiting to be kept.
  bool HaveLastPlay = false;
  bool KeepPending = false;
  TReplayData LastPlay;
  PlayEnd LastPlayEnd = PlayEnd::Clear;
  std::uint8_t LastPlayStageNo = 0;
  // For the player's records: the score when the stage began, and what the last
  // play made of its stage; a play taken over from a replay is assisted.
  std::int32_t StageStartScore = 0;
  std::int32_t LastPlayScore = 0, LastPlayTimeLeft = 0;
  bool LivePlayAssisted = false, LastPlayAssisted = false;
  // The game under way began at a later stage (continued): it never raises the
  // high score.
  bool ContinuedGame = false;
  bool GameEndPending = false;
  bool ReachedPending = false;
  GameSummary EndedGame;
  // The live play alone a second apart, for going back in it (Backspace).
  TRewind Rewinder;

  // The stage or replay file the play came from.
  std::string CurrentFile;

  // The player's pause (the pause key), the view and the help page's file.
  bool PlayerPaused = false;
  TViewSettings View;
  TSoundSwitch SoundSwitch;
  std::string HelpPage = "help/help.htm";

  // Dialog folders and the player's name (settings).
  std::string StageFolder, ReplayFolder, SaveFolder;
  std::string PlayerNameSetting;
  // The name as a replay record keeps it: the player's own plays carry it.
  ShortString<24> PlayerNameRecord;
  int WindowLeft = 0, WindowTop = 0;
  // The settings as read at start-up: closing writes back only what differs.
  struct SettingsValues {
    int Left = 0, Top = 0;
    std::string StageFolder, ReplayFolder, SaveFolder, PlayerName;
    TViewSettings View;
  } SettingsAtStart;
  // The settings file could not be read at start-up: it is left as it was.
  bool SettingsBlocked = false;

  // The world. FieldBmp and FrameBmp are drawn on only through the shell's own
  // drawing calls (DrawCell, DrawAllCells, the composing and the signs): they mark
  // the blocks they draw, and a frame is composed again from those blocks alone.
  Bitmap TitleBmp, FrameBmp, FieldBmp, PanelSheet;
  std::array<std::unique_ptr<TSpriter>, 4> EnemySprites;  // 1..3
  std::unique_ptr<TSpriter> PlayerSprites, LogoSprites, GameOverSprite, SmallLogoSprites;
  TWave Sounds;
  TStatusPanel Status;
  TUrlLabel LinkOpener;

 private:
  // Asks before a command that would end a running game; true to go on.
  bool ConfirmWhileGame(const char* question);
  // Reads the first record of a stage file into out; reports a file that is too short.
  ReadResult PeekStageFile(const std::string& fileName, TStageData& out);
  void DrawSign(const std::unique_ptr<TSpriter>& sheet, int frame, int x, int y) {
    if (!Drawing) return;
    LoadSignsAndTitle();
    DrawSprite(*sheet, frame, x, y);
  }
  // Draws a frame of a sheet onto FrameBmp and marks where.
  void DrawSprite(const TSpriter& sheet, int frame, int x, int y) {
    sheet.Draw(frame, x, y);
    const TRect r{x, y, x + sheet.FrameWidth, y + sheet.FrameHeight};
    FrameOverBase.Mark(r);
    FrameDrawn.Mark(r);
  }
  // FrameBmp drawn whole with something else than its base picture.
  void FrameDrawnWhole() {
    FrameBase = FrameBaseKind::Other;
    FrameDrawn.MarkAll();
  }
  // The picture FrameBmp was last copied whole or in blocks from, and the blocks
  // drawn over it since; the blocks of FieldBmp drawn since the last composing;
  // the blocks of FrameBmp drawn since it was last shown.
  enum class FrameBaseKind { Other, Field, Title };
  FrameBaseKind FrameBase = FrameBaseKind::Other;
  BlockMarks FrameOverBase, FieldDrawn, FrameDrawn;
  void CopyBaseUnderFrame(const Bitmap& base, FrameBaseKind kind);
  // Start-up from the sound component on: the part that Restart runs again.
  void StartWorld(bool firstTime);
  void DrawEnemy(const TLifeEnemy& enemy);

  bool created_ = false;
};

// Drawing, or sound, or both off for as long as it lives (the look-ahead of a
// watched replay, seeking, a fast replay's steps); afterwards both are as they
// were before, whatever was switched in between.
class DrawingAndSoundOff {
 public:
  DrawingAndSoundOff(TGameShell& shell, bool drawingOff, bool soundOff)
      : shell_(shell), drawing_(shell.Drawing), sound_(shell.SoundSwitch.On) {
    if (drawingOff) shell.Drawing = false;
    if (soundOff) shell.SoundSwitch.On = false;
  }
  ~DrawingAndSoundOff() {
    shell_.Drawing = drawing_;
    shell_.SoundSwitch.On = sound_;
  }
  DrawingAndSoundOff(const DrawingAndSoundOff&) = delete;
  DrawingAndSoundOff& operator=(const DrawingAndSoundOff&) = delete;
  // Whether drawing was on before.
  bool DrawingWasOn() const { return drawing_; }

 private:
  TGameShell& shell_;
  bool drawing_, sound_;
};

}  // namespace quillane
