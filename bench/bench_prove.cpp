// How long the stage editor's Prove takes for each shipped stage: the solver's
// search with the options the shipped solutions were found with, and the check of
// the play it found from a fresh start.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kit/Solver.h"
#include "kit/StageSource.h"

using namespace quillane;

namespace {

void BM_ProveShippedStage(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string name = std::to_string(n);
  while (name.size() < 3) name.insert(name.begin(), '0');
  TStageData stage;
  std::string why;
  if (!stages::ReadStageFile(QUILLANE_SOURCE_DIR "/data/system/stages/" + name + ".qst", stage, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  solver::Options options;
  options.ClickCost = 30;
  options.Quiet = true;
  long expanded = 0;
  for (auto _ : state) {
    std::vector<solver::Click> clicks;
    const bool found = solver::Solve(stage, options, clicks, expanded);
    const solver::Verdict v = solver::Verify(stage, clicks);
    benchmark::DoNotOptimize(v.Frames);
    if (!found || std::string(v.Result) != "clear") state.SkipWithError("not proved");
  }
  state.counters["nodes"] = static_cast<double>(expanded);
}
BENCHMARK(BM_ProveShippedStage)->DenseRange(1, 30)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
