// Replays: saving and loading the replay record, the Replay menu and the
// title's demonstrations.
#include "app/GameShell.h"
#include "replay/Cp932.h"

namespace quillane {

const std::string& TGameShell::DemoFileName(int n) {
  const bool known = n >= 1 && n <= 5;
  std::string& name = DemoFiles[known ? n : 0];
  if (!known || name.empty()) name = AppDir + "system/demos/" + std::to_string(n) + ".QRP";
  return name;
}

bool TGameShell::SaveReplayFile(const std::string& fileName) {
  ReplayRec.Stage = Stage;
  ReplayRec.Stage.Map = StartMap;  // the map as the play found it
  return WriteReplayRecord(ReplayRec, fileName);
}

bool TGameShell::WriteReplayRecord(const TReplayData& record, const std::string& fileName) {
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  record.Write(bytes);
  const std::string error = WriteFileAtomically(fileName, bytes);
  if (error.empty()) return true;
  P.ShowError(FileErrorText(kCannotSaveReplay, fileName, error));
  return false;
}

bool TGameShell::LoadReplayFile(const std::string& fileName) {
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  const ReadResult result = ReadFirstBytes(fileName, bytes);
  bool found = false;
  if (result == ReadResult::Ok) {
    ReplayRec.Read(bytes);
    found = true;
  } else if (result == ReadResult::Missing) {
    FillNotFoundField(Stage.Map);
    CurrentFile = fileName;
  } else {
    // The record stays as it was and no playback starts.
    P.ShowError(FileErrorText(kCannotReadReplay, fileName, WhyUnread(fileName, bytes.size())));
    return false;
  }
  Player.ResetScoreBoard();
  StartStage(true, CurrentFile);
  return found;
}

void TGameShell::PlayReplayCommand() {
  Player.ResetScoreBoard();
  Status.ResetSymbols();
  StartStage(true, CurrentFile);
  StartWatch();
}

void TGameShell::LoadReplayCommand() {
  const auto chosen = P.ChooseFile(FileDialog::OpenReplay, ReplayFolder);
  if (!chosen) return;
  if (OpenReplayFile(*chosen)) ReplayFolder = FolderOf(*chosen);
}

bool TGameShell::OpenReplayFile(const std::string& fileName) {
  // A file that cannot be read is reported before anything changes.
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  std::string why;
  const ReadResult check = ReadFirstBytes(fileName, bytes, &why);
  if (check == ReadResult::Short || check == ReadResult::Unreadable) {
    P.ShowError(FileErrorText(kCannotReadReplay, fileName, why));
    return false;
  }
  GameMode = gmSingle;
  LoadReplayFile(fileName);
  CurrentFile = fileName;
  StartWatch();
  P.SetMenuEnabled(MenuItem::PlayReplay, true);
  P.SetMenuEnabled(MenuItem::ResetStage, true);
  return true;
}

void TGameShell::OpenAtStart(const std::string& fileName) {
  std::string suffix = fileName.size() >= 4 ? fileName.substr(fileName.size() - 4) : "";
  for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const bool replay = suffix == ".qrp";
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  bool opened = false;
  std::string why;
  if (ReadFirstBytes(fileName, bytes, &why) == ReadResult::Missing)
    P.ShowError(FileErrorText(replay ? kCannotReadReplay : kCannotReadStage, fileName, why));
  else
    opened = replay ? OpenReplayFile(fileName) : OpenStageFile(fileName);
  if (!opened) {
    // The title, without the opening logo.
    ReturnToTitle();
    ShowTitle();
  }
}

bool TGameShell::LivePlayUnderWay() const {
  // Begun: the creatures are off, or the player has clicked already during READY.
  const bool begun = GameState == gsGo || GameState == gsPlay || ReplayRec.ClickCount > 0;
  return LivePlay && !LivePlayEnded && begun;
}

void TGameShell::EndLivePlay(PlayEnd end) {
  // Copies of fixed records only: this runs inside the frame step.
  LastPlay = ReplayRec;
  LastPlay.Stage = Stage;
  LastPlay.Stage.Map = StartMap;  // the map as the play found it
  if (end != PlayEnd::Fell) LastPlay.ClicksAtEnd = ReplayRec.ClickCount;
  LastPlayEnd = end;
  LastPlayStageNo = GameMode == gmGame ? StageNo : 0;
  LastPlayScore = Player.Score - StageStartScore;
  LastPlayTimeLeft = TimeLeft;
  LastPlayAssisted = LivePlayAssisted;
  LivePlayEnded = HaveLastPlay = KeepPending = true;
}

void TGameShell::KeepEndedPlay() {
  if (!KeepPending) return;
  KeepPending = false;
  LastPlay.PlayerName.Assign(Utf8ToCp932(PlayerNameSetting, ShortString<24>::kCapacity));
  KeptPlayInfo info;
  info.StageNo = LastPlayStageNo;
  info.StageFile = CurrentFile;
  info.End = LastPlayEnd;
  info.Score = LastPlayScore;
  info.TimeLeft = LastPlayTimeLeft;
  info.Clicks = LastPlay.ClickCount;
  info.Assisted = LastPlayAssisted;
  P.KeepPlay(LastPlay, info);
}

void TGameShell::NoteGameEnd(bool allClear) {
  // Figures only: this runs inside the frame step.
  EndedGame.Score = Player.Score;
  EndedGame.StageReached = allClear ? SeriesLast : StageNo;
  EndedGame.AllClear = allClear;
  EndedGame.Continued = ContinuedGame;
  GameEndPending = true;
}

void TGameShell::ReportEndedGame() {
  if (ReachedPending && GameMode == gmGame) P.StageReached(Stage, StageNo);
  ReachedPending = false;
  if (!GameEndPending) return;
  GameEndPending = false;
  EndedGame.Name = PlayerNameSetting;
  P.GameEnded(EndedGame);
  ContinuedGame = false;
  P.MarkContinuedGame(false);
}

void TGameShell::SaveReplayCommand() {
  // Your own play: the one under way, or else the last one that ended. Never a
  // demonstration or a replay that was loaded.
  TReplayData* play = nullptr;
  if (LivePlayUnderWay()) {
    ReplayRec.Stage = Stage;
    ReplayRec.Stage.Map = StartMap;  // the map as the play found it
    play = &ReplayRec;
  } else if (HaveLastPlay) {
    play = &LastPlay;
  }
  if (play == nullptr) {
    P.ShowInformation("セーブできるプレイがまだありません。(There is no play of yours to save yet.)");
    return;
  }
  TReplayData record = *play;  // as it is now, whatever runs behind the dialogs
  const auto name = P.AskPlayerName(PlayerNameSetting);
  if (!name) return;
  PlayerNameSetting = *name;
  record.PlayerName.Assign(Utf8ToCp932(*name, ShortString<24>::kCapacity));
  PlayerNameRecord = record.PlayerName;
  play->PlayerName = record.PlayerName;
  // The play in the shell is the saved one (under way or just ended): the
  // replay's information shows the name it was saved under.
  if (LivePlay) ReplayRec.PlayerName = record.PlayerName;
  const auto chosen = P.ChooseFile(FileDialog::SaveReplay, SaveFolder);
  if (!chosen) return;
  if (WriteReplayRecord(record, *chosen)) SaveFolder = FolderOf(*chosen);
}

void TGameShell::ReplayInfoCommand() {
  Player.PlayCue(Cue::Reverse);
  // The record's texts as written, each on its own line whatever it holds.
  P.ShowInformation("PlayerName : " + ShownText(Cp932ToUtf8(ReplayRec.PlayerName.Text())) + "\r\n" +
                    "Designer : " + ShownText(Cp932ToUtf8(Stage.Designer.Text())) + "\r\n" +
                    "DesignerComment : " + ShownText(Cp932ToUtf8(Stage.DesignerComment.Text())));
}

void TGameShell::StartNextDemo() {
  GameMode = gmTitle;
  Watching = false;
  DemoNo = DemoNo < 5 ? DemoNo + 1 : 1;
  // A demonstration that is missing or cannot be read is skipped without a word:
  // the title stays, and the next one is tried 10 s later.
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  if (ReadFirstBytes(DemoFileName(DemoNo), bytes) != ReadResult::Ok) return;
  LoadReplayFile(DemoFileName(DemoNo));
}

}  // namespace quillane
