// Benchmarks of the game core: one frame step with ten enemies in play (rules and
// composition together, and the rules alone with drawing off) beside the floor of
// two plain 352 x 320 copies, and the headless playback speed in frames per
// second with drawing on and off.
#include <benchmark/benchmark.h>

#include "app/GameShell.h"
#include "app/VirtualPlatform.h"
#include "ui/Pictures.h"

using namespace quillane;

namespace {

// Ten enemies run round the outer ring of grey arrows while the player circles
// the middle of the field, so the play goes on forever without a catch.
TStageData BusyStage() {
  TStageData s;
  s.TimeLimit = 0;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) MapSet(s.Map, x, y, panel::kCyanGlass);
  // Outer ring, clockwise: right along row 1, down column 11, left along row 10, up column 1.
  for (int x = 1; x <= 10; ++x) MapSet(s.Map, x, 1, panel::kGreyArrow + panel::kRight);
  for (int y = 1; y <= 9; ++y) MapSet(s.Map, 11, y, panel::kGreyArrow + panel::kDown);
  for (int x = 2; x <= 11; ++x) MapSet(s.Map, x, 10, panel::kGreyArrow + panel::kLeft);
  for (int y = 2; y <= 10; ++y) MapSet(s.Map, 1, y, panel::kGreyArrow + panel::kUp);
  // The player's loop: a 4 x 3 square in the middle.
  MapSet(s.Map, 4, 4, panel::kStartArrow + panel::kRight);
  MapSet(s.Map, 8, 4, panel::kGreyArrow + panel::kDown);
  MapSet(s.Map, 8, 7, panel::kGreyArrow + panel::kLeft);
  MapSet(s.Map, 4, 7, panel::kGreyArrow + panel::kUp);
  s.EnemyCount = 10;
  const std::uint8_t cells[10][2] = {{1, 0}, {5, 0}, {9, 0}, {10, 3}, {10, 7},
                                     {8, 9}, {4, 9}, {0, 9}, {0, 6}, {0, 2}};
  for (int i = 0; i < 10; ++i)
    s.EnemyStarts[i] = {static_cast<std::uint8_t>(1 + i % 3), cells[i][0], cells[i][1]};
  return s;
}

struct Game {
  PatternPictures pictures;
  VirtualPlatform platform{pictures};
  TGameShell shell{platform};
  explicit Game(bool drawing = true) {
    shell.Drawing = drawing;
    shell.StartUp("/nonexistent/", "");
    StartBusyStage();
  }
  void StartBusyStage() {
    shell.GameMode = gmSingle;
    shell.ReplayRec = TReplayData{};
    shell.ReplayRec.Stage = BusyStage();
    shell.StartStage(true, "");
  }
};

void BM_FrameStepTenEnemies(benchmark::State& state) {
  Game game(state.range(0) != 0);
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
    Game game;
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
  Game kept(false);
  for (auto _ : state) {
    if (rebuild) {
      Game game(false);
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

// Seeking in a watched replay: the play is rebuilt from its start with drawing
// and sound off, and only the last steps before the frame are drawn. The busy
// stage's replay goes on for ever; frames 1, 1500 and 3000 are sought.
void BM_SeekInReplay(benchmark::State& state) {
  Game game;
  game.shell.StartWatch();
  const int target = static_cast<int>(state.range(0));
  for (auto _ : state) {
    game.shell.SeekReplay(target);
    benchmark::DoNotOptimize(game.shell.Player.PixelX);
  }
  if (game.shell.WatchFrame != target) state.SkipWithError("the seek landed elsewhere");
}
BENCHMARK(BM_SeekInReplay)->ArgName("frame")->Arg(1)->Arg(1500)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
