// The solver: finds a play that clears a stage and checks it from a fresh start.
//
// The search runs the real game on the virtual clock through the same calls
// every driver uses: the stage is played alone and the search's clicks are
// offered between two steps as the mouse makes them, so a click the game would
// refuse never enters a solution. Whenever the creature (and, with SteerEnemies,
// an enemy) is about to step onto a turnable arrow, the search branches over the
// four ways that arrow could face, and makes the clicks that turn it there in the
// frame steps just before. A click is made only where the playback of the log
// applies it in the same step as the live play did; arrows met before the first
// clicks of a playback can land (while READY's frame counts are still ahead of
// them) are set during READY instead. States are kept as snapshots of the play,
// and the search is a best-first one on frames used plus an estimate of the
// frames still needed.
//
// Each search owns its own shell, so searches may run on other threads than the
// window's.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/PlayCore.h"
#include "field/StageData.h"
#include "kit/StageCheck.h"
#include "replay/ReplayData.h"

namespace quillane::solver {

struct Options {
  long Nodes = 400000;
  double Weight = 1.5;
  double ClickCost = 4;
  int MinFrame = INT_MIN;
  int MaxClicks = kLogEntries;
  int MinLeft = -1;
  bool SteerEnemies = false;
  bool Best = false;
  bool Quiet = false;
  // Search by increasing click count instead of by frames: the first clear is one
  // with the fewest clicks, and the search goes on until no play with fewer clicks
  // can be left unexplored.
  bool FewestClicks = false;
  std::string Player = "Wexley";
  // Search on from this moment of a play instead of from the stage's start: the
  // clicks found are those still to make (a hint asks so).
  const TPlaySnapshot* From = nullptr;
};

// A click of the log.
struct Click {
  std::uint8_t X = 0, Y = 0, Button = 0;
  std::int32_t Frame = 0;
};

// Plays a log from a fresh start, as quillane-sim does with the written file.
struct Verdict {
  const char* Result = "running";
  long Frames = 0;
  int TimeLeft = 0;
  int Score = 0;
};

// The enemy that catches the creature early in a play with no clicks: its slot
// (1-based, 0 for none), the cell it started on, and the frame steps after the
// creature set off (GO!!) at which it caught it.
struct EarlyCatch {
  int Enemy = 0;
  int Column = 0, Row = 0;
  int FramesAfterGo = 0;
};
// Plays the stage with no clicks through READY and `frames` frame steps after the
// creature sets off, as quillane-sim plays the stage file, and tells which enemy
// caught the creature in that time.
EarlyCatch CatchWithoutClicks(const TStageData& stage, int frames);

// Asked now and then with the nodes expanded so far; false stops the search.
using KeepGoing = std::function<bool(long expanded)>;

// Searches for a play that clears the stage; true with its clicks when one was found.
bool Solve(const TStageData& stage, const Options& opt, std::vector<Click>& clicks, long& expanded,
           const KeepGoing& keepGoing = {});

// The answer of a proof search, one of three (or stopped by the maker):
// "cleared (N clicks)", "impossible: <the finding that proves it>", or "not found
// within the search budget (N nodes, T s)".
struct Answer {
  enum class Kind { Cleared, Impossible, NotFound, Stopped };
  Kind Result = Kind::NotFound;
  std::vector<Click> Clicks;  // the clearing play when cleared
  long Nodes = 0;             // nodes the search expanded
  double Seconds = 0;         // time the search took
  bool Exhausted = false;     // not found: the search ran out of ways before its budget
  stages::Warning Why;        // impossible: the checker's finding that proves it
  // The answer as one line of English, as quillane-solve prints it last.
  std::string Text() const;
};

// Checks the stage and, unless a finding proves it cannot be cleared, searches for a
// play that clears it and checks that play from a fresh start.
Answer Prove(const TStageData& stage, const Options& opt, const KeepGoing& keepGoing = {});

// How a search for the fewest clicks ended: with a play (Found), and whether every
// play with fewer clicks (or, with none found, every play within MaxClicks) was
// looked at (Complete); a search stopped by its node limit is not complete.
struct FewestResult {
  bool Found = false;
  bool Complete = false;
  std::vector<Click> Clicks;
  long Expanded = 0;
};

// Searches for a clear with the fewest clicks (opt.FewestClicks is implied).
FewestResult SolveFewestClicks(const TStageData& stage, Options opt, const KeepGoing& keepGoing = {});

// Plays a log from a fresh start, as quillane-sim does with the written file.
Verdict Verify(const TStageData& stage, const std::vector<Click>& clicks);

// The replay record of a play of the stage.
TReplayData ReplayOf(const TStageData& stage, const std::vector<Click>& clicks, const std::string& player);

}  // namespace quillane::solver
