// The stage commands: loading, setting up and starting a stage,
// the game from stage 1 to the all-clear, and the Game menu's commands.
#include <cstdio>

#include "app/Main1.h"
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

const std::string& TForm1::StageFileName(int n) {
  if (!SeriesFiles.empty() && n >= 1 && n <= SeriesLast) return SeriesFiles[static_cast<std::size_t>(n)];
  const bool known = n >= 1 && n <= kLastStage + 1;
  std::string& name = StageFiles[known ? n : 0];
  if (!known || name.empty()) name = AppDir + "system/stages/" + ThreeDigits(n) + ".qst";
  return name;
}

ReadResult TForm1::PeekStageFile(const std::string& fileName, TStageData& out) {
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  const ReadResult result = ReadFirstBytes(fileName, bytes);
  if (result == ReadResult::Ok) out.Read(bytes);
  if (result == ReadResult::Short || result == ReadResult::Unreadable)
    P.ShowError("ステージファイルを読み込めません (could not read the stage file):\n" + fileName);
  return result;
}

bool TForm1::LoadStageFile(const std::string& fileName) {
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

bool TForm1::SetUpStage(const std::string& fileName) {
  if (!Replaying) {
    for (TClickEntry& e : ReplayRec.Clicks) e.ClickX = e.ClickY = 0;
    LoadStageFile(fileName);
    ReplayRec.Stage = Stage;
  } else {
    Stage = ReplayRec.Stage;
  }
  if (Drawing) DrawField(FieldBmp, PanelSheet, Stage.Map);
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

bool TForm1::StartStage(bool replay, const std::string& fileName) {
  // A stage file that exists but cannot be read in full is reported and starts nothing.
  if (!replay) {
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
  SetUpStage(fileName);
  StartMap = Stage.Map;
  ActivateCreatures();
  GameState = gsReady;
  StateWatch.Reset();
  FrameCount = 0;
  ReplayRec.ClickCount = 0;
  TimeLeft = WrapAdd(Stage.TimeLimit, 1);
  TimeLimited = Stage.TimeLimit > 0;
  if (GameMode != gmGame) StageNo = 0;
  RefreshStatus();
  Playing = true;
  ResumeFromPause();
  return true;
}

void TForm1::GotoStage(int n) {
  if (StageNo == SeriesLast + 1) {
    Playing = false;
    Player.PlayCue(4);
    P.ShowAllClear();
    GameMode = gmTitle;
    Title1Click();
    return;
  }
  // A game cannot go on past a stage file that cannot be read: once the error is
  // reported, it ends at the title rather than skipping stages or taking lives.
  if (!StartStage(false, StageFileName(n)) && GameMode == gmGame) ReturnToTitle();
}

void TForm1::NewGame() {
  Player.PlayCue(1);
  Player.ResetScoreBoard();
  Player.Lives = 3;
  Status.ShowLives(Player.Lives);
  StageNo = 1;
  GameMode = gmGame;
  GotoStage(StageNo);
  Player.AwardA = false;
  Player.AwardB = true;
  P.SetMenuEnabled(MenuItem::Reset1, false);
  P.SetMenuEnabled(MenuItem::Replay2, false);
  P.SetMenuEnabled(MenuItem::Load2, false);
}

void TForm1::NewPackGame(const std::string& folder, int last) {
  last = last < 1 ? 1 : last > 254 ? 254 : last;  // the stage counter holds up to 255
  SeriesFiles.assign(static_cast<std::size_t>(last) + 1, std::string());
  for (int n = 1; n <= last; ++n) SeriesFiles[static_cast<std::size_t>(n)] = folder + "/" + ThreeDigits(n) + ".qst";
  SeriesLast = last;
  NewGame();
}

void TForm1::UseShippedSeries() {
  SeriesFiles.clear();
  SeriesLast = kLastStage;
}

void TForm1::ReturnToTitle() {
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

bool TForm1::ConfirmWhileGame(const char* question) {
  if (GameMode != gmGame) return true;
  Player.PlayCue(2);
  return P.AskQuestion(question);
}

void TForm1::Load1Click() {
  if (!ConfirmWhileGame("現在のゲームをやめてステージをロードしますか？")) return;
  const auto chosen = P.ChooseFile(FileDialog::OpenStage, Path1);
  if (!chosen) return;
  if (OpenStageFile(*chosen)) Path1 = FolderOf(CurrentFile);
}

bool TForm1::OpenStageFile(const std::string& fileName) {
  // A file that cannot be read is reported before anything changes.
  TStageData scratch;
  const ReadResult check = PeekStageFile(fileName, scratch);
  if (check == ReadResult::Short || check == ReadResult::Unreadable) return false;
  CurrentFile = fileName;
  GameMode = gmSingle;
  Player.ResetScoreBoard();
  StartStage(false, CurrentFile);
  P.SetMenuEnabled(MenuItem::Reset1, true);
  P.SetMenuEnabled(MenuItem::Load2, true);
  P.SetMenuEnabled(MenuItem::Replay2, true);
  return true;
}

void TForm1::Reset1Click() {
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

void TForm1::GameStart1Click() {
  if (!ConfirmWhileGame("最初のステージからやり直しになります。よろしいですか？")) return;
  UseShippedSeries();
  NewGame();
}

void TForm1::Title1Click() {
  if (!ConfirmWhileGame("タイトル画面に戻ります。よろしいですか？")) return;
  ReturnToTitle();
}

void TForm1::Exit1Click() { P.Quit(); }

}  // namespace quillane
