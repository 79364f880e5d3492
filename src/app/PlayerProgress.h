// The player's progress kept from play, for every front end alike: each ended
// play's figures go into the records (with the play behind a best kept beside
// them, where no clean-up takes it), stages reached in a game open in the stage
// select, and a finished game may enter the table of the ten best.
#pragma once

#include <string>

#include "app/Platform.h"
#include "replay/KeptPlays.h"
#include "replay/Records.h"
#include "replay/ReplayData.h"

namespace quillane {

// "YYYYMMDD-HHMMSS" of the local time now.
std::string LocalDateNow();

// How a stage is named in the records: its number in the series ("007"), or for
// a stage played alone its file's name without the folder and the last extension.
std::string RecordLabel(int stageNo, const std::string& file);

class PlayerProgress {
 public:
  // Starts keeping records in `file` (nothing is kept while it is ""), the plays
  // behind the bests in `playsFolder` (none when ""). Gives "" when the file was
  // read or is not there yet, otherwise the reason it cannot be read: the file is
  // then left as it is and this run's records are not saved.
  std::string Open(const std::string& file, const std::string& playsFolder);
  bool On() const { return on_; }
  const Records& Kept() const { return records_; }
  const std::string& PlaysFolder() const { return playsFolder_; }

  // A play ended (as kept, `date` as its kept file is stamped).
  void PlayEnded(const TReplayData& play, const KeptPlayInfo& info, const std::string& date);
  // A stage was reached in a game.
  void StageReached(const TStageData& stage, int stageNo);
  // A game ended: its place in the ten best (1..10), or 0. A continued game takes none.
  int GameEnded(const GameSummary& summary, const std::string& date);

  // Problems met while saving, for the front end to tell (cleared when read).
  std::string TakeProblems();

 private:
  void Save();

  Records records_;
  std::string playsFolder_;
  bool on_ = false;
  std::string problems_;
};

}  // namespace quillane
