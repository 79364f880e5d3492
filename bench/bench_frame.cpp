// Benchmarks of the game core: one frame step with ten enemies in play (rules and
// composition together, and the rules alone with drawing off) beside the floor of
// two plain 352 x 320 copies, and the headless playback speed in frames per
// second with drawing on and off.
#include <benchmark/benchmark.h>

#include "BusyStage.h"

using namespace quillane;

namespace {

using bench::BusyGame;

void BM_FrameStepTenEnemies(benchmark::State& state) {
  BusyGame game(state.range(0) != 0);
  for (int i = 0; i < 200; ++i) game.platform.Step(game.shell);  // past READY and GO
  if (game.shell.GameState != gsPlay || game.shell.EnemyCount() != 10) {
    state.SkipWithError("the busy stage is not in play");
    return;
  }
  for (auto _ : state) {
    game.platform.Step(game.shell);
    benchmark::DoNotOptimize(game.shell.FrameBmp.Data());
  }
  if (game.shell.GameState != gsPlay) state.SkipWithError("the play ended during the benchmark");
}
// Argument 1: drawing on (the game); 0: drawing off (the simulator, the solver).
BENCHMARK(BM_FrameStepTenEnemies)->ArgName("drawing")->Arg(1)->Arg(0);

// The floor: two plain copies of a whole field, as every played frame makes at least.
void BM_TwoFrameCopies(benchmark::State& state) {
  Bitmap a(352, 320, Rgb(1, 2, 3)), b(352, 320), c(352, 320);
  for (auto _ : state) {
    CopyWhole(b, a);
    CopyWhole(c, b);
    benchmark::DoNotOptimize(c.Data());
  }
}
BENCHMARK(BM_TwoFrameCopies);

// A headless playback of 3000 frames, as quillane-sim runs it.
void BM_Playback3000Frames(benchmark::State& state) {
  for (auto _ : state) {
    BusyGame game;
    for (int i = 0; i < 3000; ++i) game.platform.Step(game.shell);
    benchmark::DoNotOptimize(game.shell.Player.PixelX);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(3000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Playback3000Frames)->Unit(benchmark::kMillisecond);

// The same 3000-frame play with drawing off, as quillane-sim runs it by default:
// the shell is built once and restarted for every play (the fuzz targets' way),
// or built anew for every play (a run of quillane-sim).
void BM_NoDrawPlayback3000Frames(benchmark::State& state) {
  const bool rebuild = state.range(0) != 0;
  BusyGame kept(false);
  for (auto _ : state) {
    if (rebuild) {
      BusyGame game(false);
      for (int i = 0; i < 3000; ++i) game.platform.Step(game.shell);
      benchmark::DoNotOptimize(game.shell.Player.PixelX);
    } else {
      kept.platform.Reset();
      kept.shell.Restart();
      kept.StartBusyStage();
      for (int i = 0; i < 3000; ++i) kept.platform.Step(kept.shell);
      benchmark::DoNotOptimize(kept.shell.Player.PixelX);
    }
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(3000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NoDrawPlayback3000Frames)->ArgName("rebuilt")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Seeking in a watched replay: the play is put back from the look-ahead's nearest
// snapshot before the frame and stepped on with drawing and sound off, the last
// step drawn. The busy stage's replay goes on for ever (the look-ahead stops at
// 30,000 steps); frames 1, 1500, 3000 and 30,000 are sought.
void BM_SeekInReplay(benchmark::State& state) {
  BusyGame game;
  game.shell.StartWatch();
  const int target = static_cast<int>(state.range(0));
  for (auto _ : state) {
    game.shell.SeekReplay(target);
    benchmark::DoNotOptimize(game.shell.Player.PixelX);
  }
  if (game.shell.WatchFrame != target) state.SkipWithError("the seek landed elsewhere");
}
BENCHMARK(BM_SeekInReplay)->ArgName("frame")->Arg(1)->Arg(1500)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
