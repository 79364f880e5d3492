// The platform of the browser edition: the game clock paced by the page's
// animation frames, pictures decoded by the browser, sounds through Web Audio,
// and the window's pieces (header, counters, symbol panel, field) composed into
// one client picture that the page puts on its canvas.
//
// The page cannot stop inside a frame step to wait for a dialog. A command that
// asks something is therefore run as if the player cancelled, and the question is
// left pending; once the page has the answer, the command runs again from its
// start with the answers given so far, and is told each of them in turn.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameClock.h"
#include "app/Platform.h"
#include "app/PlayerProgress.h"
#include "ui/Bitmap.h"

namespace quillane {

class TGameShell;

// The built-in pictures, handed over by the page as RGBA pixels.
class WebPictures : public PictureSource {
 public:
  // Keeps a picture under its lower-cased name.
  void Add(std::string_view name, int width, int height, const std::uint8_t* rgba);
  bool LoadPicture(std::string_view name, Bitmap& out) override;
  bool Has(std::string_view name) const;

 private:
  std::map<std::string, Bitmap, std::less<>> pictures_;
};

// What a command asked that the page has yet to answer.
enum class Pending : int { None = 0, Question = 1, OpenStage = 2, OpenReplay = 3, PlayerName = 4 };

// One answer the page gave: OK or Cancel to a question, a file, or a name.
struct Answer {
  Pending Kind = Pending::Question;
  bool Ok = false;
  std::string Text;
  bool Used = false;
};

class WebPlatform : public Platform {
 public:
  static constexpr int kClientWidth = 371, kClientHeight = 381;
  // Where the field's frame lies on the client picture.
  static constexpr int kFieldLeft = 10, kFieldTop = 52;

  explicit WebPlatform(PictureSource& pictures);
  void Attach(TGameShell& shell);

  // One call of the game's idle handler, as the desktop's pump makes it: the
  // running game's step is a frame step on game time; a resting game takes none.
  // Answers the idle handler's done (the game rests until the next input).
  bool RunIdle();

  // --- the client picture
  // Composes the header, counters, symbol panel, field and keyboard cursor, and
  // answers the RGBA pixels of kClientWidth x kClientHeight.
  const std::uint8_t* ComposeClient();
  void SetCursor(bool shown, int column, int row) {
    cursorShown_ = shown;
    cursorColumn_ = column;
    cursorRow_ = row;
  }

  // --- commands with dialogs
  // Starts a command afresh: the answers given so far are offered in turn.
  void BeginCommand(std::vector<Answer> answers);
  // What the command left unanswered, and its text.
  Pending PendingAsk() const { return pending_; }
  const std::string& PendingText() const { return pendingText_; }

  // --- what the page shows
  std::deque<std::string> Notices;  // "info\n..." or "error\n..." lines, oldest first
  bool AllClearWanted = false;
  bool AboutWanted = false;
  bool QuitWanted = false;
  std::vector<std::string> AddressesToOpen;
  std::string TextToCopy;
  std::string SavedReplayPath;  // a replay the page is to offer as a download
  bool MenuEnabled[3] = {false, false, true};
  bool SoundAvailable = false;

  // --- Platform
  std::uint32_t TickCount() override { return clock_.Now; }
  GameClock& Clock() override { return clock_; }
  void StartTimer() override { clock_.StartTimer(); }
  void StopTimer() override { clock_.StopTimer(); }
  void ShowFrame(const Bitmap& frame, const BlockMarks&) override { frame_ = &frame; }
  bool AskQuestion(const std::string& text) override;
  void ShowInformation(const std::string& text) override { Notices.push_back("info\n" + text); }
  void ShowError(const std::string& text) override { Notices.push_back("error\n" + text); }
  std::optional<std::string> ChooseFile(FileDialog dialog, const std::string& initialDir) override;
  std::optional<std::string> AskPlayerName(const std::string& lastName) override;
  void ShowAllClear() override { AllClearWanted = true; }
  void ShowAbout() override { AboutWanted = true; }
  void SetMenuEnabled(MenuItem item, bool enabled) override {
    MenuEnabled[static_cast<int>(item)] = enabled;
  }
  void MoveWindow(int, int) override {}
  void WindowPosition(int& left, int& top) override { left = top = 0; }
  void Quit() override { QuitWanted = true; }
  // The browser edition keeps no plays of its own beyond the last one, but each
  // ended play, stage reached and finished game goes into the player's records
  // (a file the page keeps in the browser's storage).
  void KeepPlay(const TReplayData& play, const KeptPlayInfo& info) override;
  void StageReached(const TStageData& stage, int stageNo) override;
  void GameEnded(const GameSummary& summary) override;
  void MarkContinuedGame(bool) override {}  // no stage select here: every game starts at stage 1
  // Starts keeping the records in `file`; a file that cannot be read is told of.
  void OpenRecords(const std::string& file);
  const Records& PlayerRecords() const { return progress_.Kept(); }
  bool LoadPicture(std::string_view name, Bitmap& out) override {
    return pictures_.LoadPicture(name, out);
  }
  bool PlayFile(const char* name, std::uint16_t flags) override;
  void OpenAddress(const std::string& target) override { AddressesToOpen.push_back(target); }
  void CopyText(const std::string& text) override { TextToCopy = text; }
  void LabelInvalidated(TBitmapLabel&, bool) override {}
  void ShowSymbolPanel(const Bitmap& panel) override { symbols_ = panel; }

  // The last game's end: its place among the ten best (0: none), for the page to tell.
  int LastGamePlace = 0;
  GameSummary LastGame;
  bool GameEndedUntold = false;

  // The folder the saved replays are written to before the page downloads them.
  static constexpr const char* kSaveFolder = "/downloads/";

 private:
  // The next answer of this kind for the command under way, or nothing (the ask
  // is then pending). A file the page already has (a dropped one) is given before
  // the command runs, whatever it asks first.
  std::optional<Answer> NextAnswer(Pending kind, const std::string& text);
  // Questions given answers that the command under way has not reached yet.
  bool QuestionsAhead() const;
  void DrawLabel(TBitmapLabel& label);

  PictureSource& pictures_;
  TGameShell* shell_ = nullptr;
  GameClock clock_;
  const Bitmap* frame_ = nullptr;
  Bitmap symbols_;
  Bitmap header_;
  Bitmap client_;
  std::vector<std::uint8_t> rgba_;
  bool cursorShown_ = false;
  int cursorColumn_ = 1, cursorRow_ = 1;

  std::vector<Answer> answers_;
  Pending pending_ = Pending::None;
  std::string pendingText_;
  PlayerProgress progress_;
  void TellProgressProblems();
};

}  // namespace quillane
