// The player's records: for every stage ever played (known by the content of its
// stage record, so an edited stage is a new stage) whether it was reached and
// cleared, its best score, most time left and fewest clicks with the date and the
// kept play of each, and a table of the ten best games. Kept as readable text in
// records.ini in the player's data folder, one line per stage:
//
//   [STAGES]
//   9c1f03a2b4d5e6f7=stage 001; reached; plays 4; clears 3; score 1510 20261216-153012 20261216-153012-s001-clear.qrp; ...
//
// Two games running at once lose nothing: at saving, the file is read again and
// each figure this run changed is merged with the file's (the better one stays);
// the rest of the file is left as it was. A file that cannot be read is reported
// and never written over.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "field/StageData.h"
#include "replay/KeptPlays.h"
#include "replay/Settings.h"

namespace quillane {

// The key of a stage in the records: 16 hexadecimal digits of a hash of the
// whole stage record.
std::string StageKey(const TStageData& stage);

// A best figure: its value (-1 for none yet), when it was made ("YYYYMMDD-HHMMSS"),
// the kept play that made it (a file name in the kept plays' folder, or empty),
// and whether practice aids helped.
struct BestFigure {
  std::int32_t Value = -1;
  std::string Date;
  std::string Play;
  bool Assisted = false;
  bool Set() const { return Value >= 0; }
  friend bool operator==(const BestFigure&, const BestFigure&) = default;
};

// One stage's records.
struct StageRecord {
  std::string Label;          // how the stage is named to a reader of the file: "001" or a file name
  bool Reached = false;       // met in a game: open in the stage select
  std::int32_t Plays = 0;     // plays that ended
  std::int32_t Clears = 0;
  BestFigure Score;           // the most points earned in the stage
  BestFigure Time;            // the most seconds left at the clear
  BestFigure Clicks;          // the fewest clicks of a clear
  std::int32_t FairClicks = -1;  // the fewest clicks of a clear without practice aids (for the medal)
  bool Cleared() const { return Clears > 0; }
  friend bool operator==(const StageRecord&, const StageRecord&) = default;
};

// How a play ended, as the records take it.
struct RecordedPlay {
  std::string Label;
  PlayEnd End = PlayEnd::Clear;
  std::int32_t Score = 0;     // points earned in the stage
  std::int32_t TimeLeft = 0;
  std::int32_t Clicks = 0;
  bool Assisted = false;
  std::string Date;           // "YYYYMMDD-HHMMSS"
  std::string Play;           // the kept play's file name, or empty
};

// A game of the table of the ten best.
struct TopGame {
  std::int32_t Score = 0;
  std::int32_t Stage = 0;     // the stage reached
  std::string Name;
  std::string Date;
  friend bool operator==(const TopGame&, const TopGame&) = default;
};

inline constexpr std::size_t kTopGames = 10;

// The line of a stage record and back; Parse gives false for a line it cannot read.
std::string FormatStageRecord(const StageRecord& r);
bool ParseStageRecord(std::string_view line, StageRecord& out);
std::string FormatTopGame(const TopGame& g);
bool ParseTopGame(std::string_view line, TopGame& out);

// The better of two records of the same stage, figure by figure.
StageRecord MergeStageRecords(const StageRecord& a, const StageRecord& b);

// The records of one player, as loaded and changed by this run.
class Records {
 public:
  // Reads the file. A missing file is an empty one; any other failure gives its
  // reason, and the file is then never written (Blocked).
  ReadResult Load(const std::string& path, std::string* reason = nullptr);
  bool Blocked() const { return blocked_; }
  const std::string& Path() const { return path_; }

  // The record of a stage (an empty one when it was never played).
  StageRecord Find(const TStageData& stage) const;
  // A stage was reached in a game.
  void MarkReached(const TStageData& stage, const std::string& label);
  // A play of the stage ended; returns what is new about it (true: a best was beaten).
  bool AddPlay(const TStageData& stage, const RecordedPlay& outcome);

  // A game ended with this score at this stage: its place in the table of the ten
  // best (1..10), or 0 when it does not enter it.
  int AddGame(const TopGame& game);
  const std::vector<TopGame>& TopTen() const { return top_; }

  // Writes what this run changed into the file as it is now; "" on success,
  // otherwise the reason. Nothing is written while the file is blocked.
  std::string Save();

 private:
  std::string path_;
  bool blocked_ = false;
  std::map<std::string, StageRecord> stages_;   // by key
  // The record of a stage about to change, noted as changed by this run.
  StageRecord& Touch(const TStageData& stage, const std::string& label);

  std::map<std::string, bool> changed_;         // keys changed by this run
  std::map<std::string, StageRecord> base_;     // those records as they were before this run changed them
  std::vector<TopGame> top_;
  std::vector<TopGame> newGames_;               // games this run added to the table
};

// Inserts a game into a table kept in order (best first, at most kTopGames);
// returns its place (1..), or 0 when it is not among the best.
int InsertTopGame(std::vector<TopGame>& table, const TopGame& game);

}  // namespace quillane
