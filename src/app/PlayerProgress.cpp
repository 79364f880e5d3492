// The player's progress kept from play: records, bests' plays and the ten best games.
#include "app/PlayerProgress.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "replay/FileIo.h"

namespace quillane {

std::string LocalDateNow() {
  const std::time_t now = std::time(nullptr);
  std::tm when{};
  // localtime_r fills the caller's own tm instead of a shared static one.
  localtime_r(&now, &when);
  char text[32];
  // The pattern yields 15 characters, well inside the 32-byte buffer.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &when);
  return text;
}

std::string RecordLabel(int stageNo, const std::string& file) {
  if (stageNo > 0) {
    char text[16];
    // Stage 7 gives "007"; a number above 999 prints all its digits, such as "1234", which still
    // fits in the buffer.
    std::snprintf(text, sizeof text, "%03d", stageNo);
    return text;
  }
  // For a file such as "stages/a.b.stg" this gives "a.b".
  return std::filesystem::path(file).stem().string();
}

std::string PlayerProgress::Open(const std::string& file, const std::string& playsFolder) {
  playsFolder_ = playsFolder;
  // Records are switched on whenever a file name is given, whatever the load below reports.
  on_ = !file.empty();
  if (!on_) return "";
  std::string reason;
  const ReadResult result = records_.Load(file, &reason);
  // A file that is not there yet counts as success; a failure without a reason gives "?".
  if (result != ReadResult::Ok && result != ReadResult::Missing) return reason.empty() ? "?" : reason;
  return "";
}

void PlayerProgress::PlayEnded(const TReplayData& play, const KeptPlayInfo& info, const std::string& date) {
  if (!on_) return;
  RecordedPlay outcome;
  outcome.Label = RecordLabel(info.StageNo, info.StageFile);
  outcome.End = info.End;
  outcome.Score = info.Score;
  outcome.TimeLeft = info.TimeLeft;
  outcome.Clicks = info.Clicks;
  outcome.Assisted = info.Assisted;
  outcome.Date = date;
  // The kept play's file name is the stage key, a dash, the date and ".qrp".
  outcome.Play = StageKey(play.Stage) + "-" + outcome.Date + ".qrp";
  // Only stages of the series (number above 0) are marked reached by an ended play.
  if (info.StageNo > 0) records_.MarkReached(play.Stage, outcome.Label);
  records_.AddPlay(play.Stage, outcome);
  // A play behind a best is kept beside the records, where no clean-up takes it.
  const StageRecord r = records_.Find(play.Stage);
  // The records are looked up after AddPlay, so the file is written only when this play has just
  // become the score, time or clicks best.
  if (!playsFolder_.empty() &&
      (r.Score.Play == outcome.Play || r.Time.Play == outcome.Play || r.Clicks.Play == outcome.Play)) {
    std::error_code ignored;
    // A directory that cannot be made is ignored here; the write below then fails and says so.
    std::filesystem::create_directories(playsFolder_, ignored);
    std::array<std::uint8_t, TReplayData::kSize> bytes{};
    play.Write(bytes);
    const std::string why = WriteFileAtomically(playsFolder_ + "/" + outcome.Play, bytes);
    // Problems are appended, so several can pile up until TakeProblems is called.
    if (!why.empty()) problems_ += "could not keep the best play: " + why + "\n";
  }
  Save();
}

void PlayerProgress::StageReached(const TStageData& stage, int stageNo) {
  // A stage already marked reached causes no save.
  if (!on_ || records_.Find(stage).Reached) return;
  records_.MarkReached(stage, RecordLabel(stageNo, ""));
  Save();
}

int PlayerProgress::GameEnded(const GameSummary& summary, const std::string& date) {
  // Returns 0 without saving when records are off or the game was continued.
  if (!on_ || summary.Continued) return 0;
  const int place = records_.AddGame({summary.Score, summary.StageReached, summary.Name, date});
  Save();
  return place;
}

std::string PlayerProgress::TakeProblems() {
  std::string taken;
  // Swapping hands back the text and leaves problems_ empty.
  taken.swap(problems_);
  return taken;
}

void PlayerProgress::Save() {
  const std::string error = records_.Save();
  if (!error.empty()) problems_ += "could not save the records: " + error + "\n";
}

}  // namespace quillane
