// A hint from a moment of a play: the solver searching on from there.
#include "kit/Hint.h"

#include <chrono>

namespace quillane::solver {

HintAnswer HintFrom(const TPlaySnapshot& from, long nodes, const KeepGoing& keepGoing) {
  HintAnswer a;
  Options opt;
  opt.Nodes = nodes;
  opt.Quiet = true;
  opt.MinLeft = 0;  // any clear will do, however late
  opt.From = &from;
  const auto began = std::chrono::steady_clock::now();
  bool stopped = false;
  const KeepGoing watch = [&](long n) {
    if (!keepGoing || keepGoing(n)) return true;
    stopped = true;
    return false;
  };
  std::vector<Click> clicks;
  const bool found = Solve(from.State.Stage, opt, clicks, a.Nodes, watch);
  a.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (found) {
    a.Result = clicks.empty() ? HintAnswer::Kind::NoClick : HintAnswer::Kind::Click;
    if (!clicks.empty()) a.Next = clicks.front();
    a.Clicks = std::move(clicks);
  } else {
    a.Result = !stopped && a.Nodes < nodes ? HintAnswer::Kind::NoClear : HintAnswer::Kind::NotFound;
  }
  return a;
}

}  // namespace quillane::solver
