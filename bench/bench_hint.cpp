// How long a hint takes: the solver asked from moments of a live play of each
// shipped stage, one every second of game time along the stage's solution (as
// the player who follows it stands there), with the median and the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameShell.h"
#include "app/VirtualPlatform.h"
#include "kit/Hint.h"
#include "ui/Pictures.h"

using namespace quillane;

namespace {

std::string Name(int n) {
  std::string name = std::to_string(n);
  while (name.size() < 3) name.insert(name.begin(), '0');
  return name;
}

// The moments of stage n's solution played live, a second of game time apart.
std::vector<TPlaySnapshot> MomentsOf(int n, std::string& why) {
  std::ifstream in(QUILLANE_SOURCE_DIR "/tests/solutions/" + Name(n) + ".qrp", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.size() < TReplayData::kSize) {
    why = "no solution for stage " + Name(n);
    return {};
  }
  TReplayData solution;
  solution.Read(std::span<const std::uint8_t, TReplayData::kSize>(bytes.data(), TReplayData::kSize));

  PatternPictures pictures;
  VirtualPlatform platform(pictures);
  TGameShell shell(platform);
  shell.Drawing = false;
  shell.StartUp("./", "");
  if (!StartStagePlay(shell, QUILLANE_SOURCE_DIR "/data/system/stages/" + Name(n) + ".qst")) {
    why = "stage " + Name(n) + " cannot be read";
    return {};
  }
  std::vector<TPlaySnapshot> moments;
  int next = 0;
  std::uint32_t last = 0;
  for (int k = 0; k < 30000 && OutcomeOf(shell) == PlayOutcome::Running; ++k) {
    while (next < solution.ClicksAtEnd && solution.Clicks[next].ClickFrame == shell.FrameCount) {
      const TClickEntry& e = solution.Clicks[next++];
      OfferClick(shell, e.ClickX, e.ClickY, static_cast<TMouseButton>(e.Button));
    }
    if (moments.empty() || platform.Now - last >= GameClock::kSecond) {
      moments.emplace_back();
      TakeSnapshot(shell, moments.back());
      last = platform.Now;
    }
    platform.Step(shell);
  }
  if (OutcomeOf(shell) != PlayOutcome::Clear) why = "the solution of stage " + Name(n) + " does not clear live";
  return moments;
}

std::vector<double> all;  // every hint's time, over the stages run so far

void Report(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["moments"] = static_cast<double>(ms.size());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
}

void BM_HintAlongSolution(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string why;
  const std::vector<TPlaySnapshot> moments = MomentsOf(n, why);
  if (!why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    for (const TPlaySnapshot& m : moments) {
      const auto t0 = std::chrono::steady_clock::now();
      const solver::HintAnswer a = solver::HintFrom(m);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (a.Result != solver::HintAnswer::Kind::Click && a.Result != solver::HintAnswer::Kind::NoClick)
        state.SkipWithError("a moment of the solution without a hint");
    }
  }
  all.insert(all.end(), ms.begin(), ms.end());
  Report(state, ms);
}
BENCHMARK(BM_HintAlongSolution)->DenseRange(1, 30)->Unit(benchmark::kMillisecond)->Iterations(1);

// The figures over every stage run before it.
void BM_HintAllStages(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(all.size());
  Report(state, all);
}
BENCHMARK(BM_HintAllStages)->Iterations(1);

}  // namespace
