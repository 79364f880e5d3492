// quillane-solve: finds a play that clears a stage and writes it as a replay.
//
//   quillane-solve STAGE OUT.qrp [options]
//
// The search runs the real game: the shell in replay mode on the virtual clock,
// exactly as quillane-sim plays a replay, with the candidate click log in the
// replay record. Whenever the creature (and, with --steer-enemies, an enemy) is
// about to step onto a turnable arrow, the search branches over the four ways that
// arrow could face, and makes the clicks that turn it there in the frame steps just
// before, stamped as a live click would be. Arrows met before the first clicks of a
// playback can land (while READY's frame counts are still ahead of them) are set
// during READY instead. States are kept as snapshots of the shell's fields, and
// the search is a best-first one on frames used plus an estimate of the frames
// still needed. The play found is checked again from a fresh start before it is
// written.
//
// The last line is the answer: "cleared (N clicks)", "impossible: <the checker's
// finding that proves it>" (the stage is then not searched) or "not found within
// the search budget (N nodes, T s)"; the exit status is 0 only for a clear.
//
// Options:
//   --nodes N          expand at most N search nodes (default 400000)
//   --weight W         weight of the estimate of frames still needed (default 1.5)
//   --click-cost F     frames each click costs in the ranking (default 4)
//   --min-frame N      no click stamped below ClickFrame N (no clicks during READY)
//   --max-clicks N     at most N clicks (default 100)
//   --min-left S       keep only plays that clear with at least S seconds left
//                      (default a fifth of the time limit)
//   --steer-enemies    branch on the enemies' arrows too
//   --best             go on after the first clear and keep the best one found
//   --fewest-clicks    search by increasing click count for a clear with the fewest
//                      clicks (any time left will do unless --min-left says otherwise);
//                      the result line ends with "proven" when no play with fewer
//                      clicks was left unexplored, "best-known" otherwise
//   --seconds S        stop the search after S seconds (a fewest-clicks search stopped
//                      so is not proven)
//   --player NAME      the replay's player name (default Wexley)
//   --quiet            print only the result
//   --version          print the version and stop
#include <algorithm>
#include <chrono>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/Solver.h"
#include "kit/StageSource.h"
#include "replay/FileIo.h"

using namespace quillane;
using namespace quillane::solver;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: quillane-solve STAGE OUT.qrp [--nodes N] [--weight W] [--click-cost F]\n"
               "       [--min-frame N] [--max-clicks N] [--min-left S] [--steer-enemies] [--best]\n"
               "       [--fewest-clicks] [--seconds S] [--player NAME] [--quiet]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  double seconds = 0;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--version") {
      std::printf("quillane-solve %s\n", QUILLANE_VERSION);
      return 0;
    }
    if (a == "--nodes" && (v = next())) opt.Nodes = std::atol(v);
    else if (a == "--weight" && (v = next())) opt.Weight = std::atof(v);
    else if (a == "--click-cost" && (v = next())) opt.ClickCost = std::atof(v);
    else if (a == "--min-frame" && (v = next())) opt.MinFrame = std::atoi(v);
    else if (a == "--max-clicks" && (v = next())) opt.MaxClicks = std::min(std::atoi(v), kLogEntries);
    else if (a == "--min-left" && (v = next())) opt.MinLeft = std::atoi(v);
    else if (a == "--player" && (v = next())) opt.Player = v;
    else if (a == "--steer-enemies") opt.SteerEnemies = true;
    else if (a == "--best") opt.Best = true;
    else if (a == "--fewest-clicks") opt.FewestClicks = true;
    else if (a == "--seconds" && (v = next())) seconds = std::atof(v);
    else if (a == "--quiet") opt.Quiet = true;
    else if (!a.empty() && a[0] == '-') return Usage();
    else files.push_back(a);
  }
  if (files.size() != 2) return Usage();

  TStageData stage;
  std::string why;
  if (!stages::ReadStageFile(files[0], stage, why)) {
    std::fprintf(stderr, "quillane-solve: %s\n", why.c_str());
    return 2;
  }

  const auto started = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
  const KeepGoing inTime = [&](long) { return seconds <= 0 || elapsed() < seconds; };
  Answer answer;
  bool complete = false;
  if (opt.FewestClicks) {
    if (opt.MinLeft < 0) opt.MinLeft = 0;
    FewestResult r = SolveFewestClicks(stage, opt, inTime);
    complete = r.Complete;
    answer.Nodes = r.Expanded;
    answer.Seconds = elapsed();
    answer.Result = r.Found ? Answer::Kind::Cleared : Answer::Kind::NotFound;
    answer.Exhausted = !r.Found && r.Complete;
    answer.Clicks = std::move(r.Clicks);
  } else {
    answer = Prove(stage, opt, inTime);
    if (answer.Result == Answer::Kind::Stopped) answer.Result = Answer::Kind::NotFound;  // out of time: the budget
  }
  if (answer.Result != Answer::Kind::Cleared) {
    if (opt.FewestClicks && complete)
      std::printf("no clear within %d clicks (proven, %ld nodes expanded, %.1f s)\n", opt.MaxClicks, answer.Nodes,
                  elapsed());
    std::printf("%s\n", answer.Text().c_str());
    return 1;
  }
  const std::vector<Click>& clicks = answer.Clicks;
  const long expanded = answer.Nodes;
  const Verdict v = Verify(stage, clicks);
  if (std::strcmp(v.Result, "clear") != 0) {
    std::printf("the play found does not clear from a fresh start (%s); not written\n", v.Result);
    return 1;
  }
  const TReplayData rec = ReplayOf(stage, clicks, opt.Player);
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  rec.Write(bytes);
  // The game's safe write: a pipe or a device named as the output is refused, not waited on.
  const std::string error = WriteFileAtomically(files[1], bytes);
  if (!error.empty()) {
    std::fprintf(stderr, "quillane-solve: cannot write %s: %s\n", files[1].c_str(), error.c_str());
    return 2;
  }
  if (!opt.Quiet) {
    for (const Click& c : clicks)
      std::printf("  click (%d, %d) %s at ClickFrame %d\n", c.X, c.Y, c.Button == 1 ? "left" : "right", c.Frame);
  }
  std::printf("result clear frames %ld time %d of %d clicks %zu score %d nodes %ld", v.Frames, v.TimeLeft,
              stage.TimeLimit, clicks.size(), v.Score, expanded);
  if (opt.FewestClicks) std::printf(" seconds %.1f %s", elapsed(), complete ? "proven" : "best-known");
  std::printf("\n%s\n", answer.Text().c_str());
  return 0;
}
