// The stage commands: loading, setting up and starting a stage,
// the game from stage 1 to the all-clear, and the Game menu's commands.
#include <cstdio>

#include "app/GameShell.h"
#include "ui/FieldDraw.h"

namespace quillane {

std::string ThreeDigits(int n) {
  std::string digits = std::to_string(n);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return digits;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const std::string& TGameShell::StageFileName(int n) {
  if (!SeriesFiles.empty() && n >= 1 && n <= SeriesLast) return SeriesFiles[static_cast<std::size_t>(n)];
  const bool known = n >= 1 && n <= kLastStage + 1;
  std::string& name = StageFiles[known ? n : 0];
  if (!known || name.empty()) name = AppDir + "system/stages/" + ThreeDigits(n) + ".qst";
  return name;
}

ReadResult TGameShell::PeekStageFile(const std::string& fileName, TStageData& out) {
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  const ReadResult result = ReadFirstBytes(fileName, bytes);
  if (result == ReadResult::Ok) out.Read(bytes);
  // Why is asked only here: a stage start that reads its file allocates nothing.
  if (result == ReadResult::Short || result == ReadResult::Unreadable)
    P.ShowError(FileErrorText(kCannotReadStage, fileName, WhyUnread(fileName, bytes.size())));
  return result;
}

bool TGameShell::LoadStageFile(const std::string& fileName) {
  TStageData scratch;
  switch (PeekStageFile(fileName, scratch)) {
    case ReadResult::Ok:
      Stage = scratch;
      return true;
    case ReadResult::Missing:
      FillNotFoundField(Stage.Map);
      return false;
    default:
      return false;  // reported; the live stage stays as it was
  }
}

bool TGameShell::SetUpStage(const std::string& fileName, const TStageData* record) {
  if (!Replaying) {
    for (TClickEntry& e : ReplayRec.Clicks) e.ClickX = e.ClickY = 0;
    if (record != nullptr) Stage = *record;
    else LoadStageFile(fileName);
    ReplayRec.Stage = Stage;
  } else {
    Stage = ReplayRec.Stage;
  }
  DrawAllCells();
  // Enemies from their start slots, then the player on its start cell.
  for (int i = 1; i <= kMaxEnemies; ++i) {
    const TEnemyStart& s = Stage.EnemyStarts[i - 1];
    Enemies[i].Place(32 * s.Column, 32 * s.Row, s.Kind);
  }
  const TPoint start = FindPlayerStart(Stage.Map);
  Player.Place(start.X, start.Y, PlayerSpeed);
  CreaturesPlaced = true;
  return true;
}

bool TGameShell::StartStage(bool replay, const std::string& fileName, const TStageData* record) {
  // A stage file that exists but cannot be read in full is reported and starts nothing.
  if (!replay && record == nullptr) {
    TStageData scratch;
    const ReadResult check = PeekStageFile(fileName, scratch);
    if (check == ReadResult::Short || check == ReadResult::Unreadable) return false;
  }
  Playing = false;
  // Every stage begins with the countdown stopped (READY's end starts it), so no
  // tick of the stage before falls into its READY, and a play runs as its replay
  // does in a freshly started game.
  P.StopTimer();
  Replaying = replay;
  if (!replay) Watching = false;
  LivePlay = !replay && GameMode != gmTitle;
  LivePlayEnded = false;
  LivePlayAssisted = false;
  Rewinder.Clear();
  StageStartScore = Player.Score;
  SetUpStage(fileName, record);
  if (!replay) ReplayRec.PlayerName = PlayerNameRecord;  // the player's own play
  if (LivePlay && GameMode == gmGame) ReachedPending = true;  // told outside the frame step
  StartMap = Stage.Map;
  ActivateCreatures();
  GameState = gsReady;
  StateWatch.Reset();
  FrameCount = 0;
  ReplayRec.ClickCount = 0;
  ClicksApplied = 0;
  TimeLeft = WrapAdd(Stage.TimeLimit, 1);
  TimeLimited = Stage.TimeLimit > 0;
  if (GameMode != gmGame) StageNo = 0;
  RefreshStatus();
  Playing = true;
  ResumeFromPause();
  return true;
}

void TGameShell::GotoStage(int n) {
  if (StageNo == SeriesLast + 1) {
    Playing = false;
    Player.PlayCue(Cue::Finale);
    NoteGameEnd(true);
    P.ShowAllClear();
    GameMode = gmTitle;
    TitleCommand();
    return;
  }
  // A game cannot go on past a stage file that cannot be read: once the error is
  // reported, it ends at the title rather than skipping stages or taking lives.
  if (!StartStage(false, StageFileName(n)) && GameMode == gmGame) ReturnToTitle();
}

void TGameShell::NewGame() { StartGameAt(1); }

void TGameShell::StartGameAt(int first) {
  Player.PlayCue(Cue::Chime);
  Player.ResetScoreBoard();
  ContinuedGame = first != 1;
  Player.HiScoreHeld = ContinuedGame;
  P.MarkContinuedGame(ContinuedGame);
  Player.Lives = 3;
  Status.ShowLives(Player.Lives);
  StageNo = static_cast<std::uint8_t>(first);
  GameMode = gmGame;
  GotoStage(StageNo);
  Player.TenThousandLifeGiven = false;
  Player.ThirtyThousandLifeGiven = true;
  P.SetMenuEnabled(MenuItem::ResetStage, false);
  P.SetMenuEnabled(MenuItem::PlayReplay, false);
  P.SetMenuEnabled(MenuItem::LoadReplay, false);
}

void TGameShell::NewPackGame(const std::string& folder, int last) {
  UseSeries(folder, last);
  NewGame();
}

void TGameShell::UseSeries(const std::string& packFolder, int last) {
  if (packFolder.empty()) return UseShippedSeries();
  last = last < 1 ? 1 : last > 254 ? 254 : last;  // the stage counter holds up to 255
  SeriesFiles.assign(static_cast<std::size_t>(last) + 1, std::string());
  for (int n = 1; n <= last; ++n)
    SeriesFiles[static_cast<std::size_t>(n)] = packFolder + "/" + ThreeDigits(n) + ".qst";
  SeriesLast = last;
}

void TGameShell::UseShippedSeries() {
  SeriesFiles.clear();
  SeriesLast = kLastStage;
}

void TGameShell::ReturnToTitle() {
  UseShippedSeries();
  Watching = false;
  StateWatch.Reset();
  Playing = false;
  GameMode = gmTitle;
  Player.ResetScoreBoard();
  RefreshStatus();
  GameState = gsTitle;
  ResumeFromPause();
}

bool TGameShell::ConfirmWhileGame(const char* question) {
  if (GameMode != gmGame) return true;
  Player.PlayCue(Cue::Reverse);
  return P.AskQuestion(question);
}

void TGameShell::LoadStageCommand() {
  if (!ConfirmWhileGame("現在のゲームをやめてステージをロードしますか？")) return;
  const auto chosen = P.ChooseFile(FileDialog::OpenStage, StageFolder);
  if (!chosen) return;
  if (OpenStageFile(*chosen)) StageFolder = FolderOf(CurrentFile);
}

bool TGameShell::OpenStageFile(const std::string& fileName) {
  // A file that cannot be read is reported before anything changes.
  TStageData scratch;
  const ReadResult check = PeekStageFile(fileName, scratch);
  if (check == ReadResult::Short || check == ReadResult::Unreadable) return false;
  CurrentFile = fileName;
  GameMode = gmSingle;
  Player.ResetScoreBoard();
  StartStage(false, CurrentFile);
  P.SetMenuEnabled(MenuItem::ResetStage, true);
  P.SetMenuEnabled(MenuItem::LoadReplay, true);
  P.SetMenuEnabled(MenuItem::PlayReplay, true);
  return true;
}

void TGameShell::ResetStageCommand() {
  if (!CreaturesPlaced) return;
  // As with Load: a file that cannot be read is reported before the running play
  // loses its mode, score board and countdown.
  TStageData scratch;
  const ReadResult check = PeekStageFile(CurrentFile, scratch);
  if (check == ReadResult::Short || check == ReadResult::Unreadable) return;
  GameMode = gmSingle;
  Player.ResetScoreBoard();
  StartStage(false, CurrentFile);
}

void TGameShell::PlayStageAlone(int n) {
  if (!ConfirmWhileGame("現在のゲームをやめてステージをロードしますか？")) return;
  OpenStageFile(StageFileName(n));
}

void TGameShell::PlayStageAlone(int n, const std::string& packFolder, int last) {
  if (!ConfirmWhileGame("現在のゲームをやめてステージをロードしますか？")) return;
  UseSeries(packFolder, last);
  OpenStageFile(StageFileName(n));
}

void TGameShell::WatchPlayFile(const std::string& fileName) {
  if (!ConfirmWhileGame("現在のゲームをやめてベストプレイを見ますか？")) return;
  OpenReplayFile(fileName);
}

void TGameShell::ContinueFrom(int n) {
  if (!ConfirmWhileGame("現在のゲームをやめて、このステージからゲームを始めますか？")) return;
  StartGameAt(n);
}

void TGameShell::ContinueFrom(int n, const std::string& packFolder, int last) {
  if (!ConfirmWhileGame("現在のゲームをやめて、このステージからゲームを始めますか？")) return;
  UseSeries(packFolder, last);
  StartGameAt(n);
}

void TGameShell::GameStartCommand() {
  if (!ConfirmWhileGame("最初のステージからやり直しになります。よろしいですか？")) return;
  UseShippedSeries();
  NewGame();
}

void TGameShell::TitleCommand() {
  if (!ConfirmWhileGame("タイトル画面に戻ります。よろしいですか？")) return;
  ReturnToTitle();
}

void TGameShell::ExitCommand() { P.Quit(); }

bool TGameShell::ConfirmQuit() {
  if (!LivePlayUnderWay()) return true;
  Player.PlayCue(Cue::Reverse);
  if (!P.AskQuestion("プレイの途中です。終了しますか？")) return false;
  // The game ran on behind the question: the play may have ended meanwhile, and is kept already.
  if (LivePlayUnderWay()) {
    EndLivePlay(PlayEnd::Quit);
    KeepEndedPlay();
  }
  return true;
}

}  // namespace quillane
