// The frame step allocates nothing: a whole game of cleared stages, the title
// with a demonstration, a pause and a loss all run with the heap untouched.
#include <gtest/gtest.h>

// The replaced operator new takes its memory from malloc, so free is its match;
// the compiler cannot see that pairing through the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "Harness.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation made while counting is on.
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quillane::test {
namespace {

// Steps frames with the allocation counter on; returns how many allocations there were.
long CountedFrames(Harness& h, int frames) {
  g_allocations = 0;
  g_counting = true;
  h.Frames(frames);
  g_counting = false;
  return g_allocations;
}

// The creature walks right from its start over the four symbols to the goal.
TStageData WalkToGoal() {
  return MakeStage({". . . . . . . . . . .",
                    ". 17 19 20 21 22 18 . . . .",
                    ". . . . . . . . . . .",
                    ". . . . 24 . . . . . .",
                    ". . . . . . . . . . .",
                    ". . . . . . . . . . .",
                    ". . . . . . . . . . .",
                    ". . . . . . . . . . .",
                    ". . . . . . . . . . .",
                    ". . . . . . . . . . ."},
                   60, {{2, 3, 3}, {3, 9, 8}});
}

TEST(NoAllocation, FrameStepsOfAGameTheTitleAndADemonstrationAllocateNothing) {
  for (const bool drawing : {true, false}) {
    SCOPED_TRACE(drawing ? "drawing on" : "drawing off");
    Harness h;
    h.Shell.Drawing = drawing;
    for (int n = 1; n <= 3; ++n) WriteStageFile(h.Dir / "system/stages" / (ThreeDigits(n) + ".qst"), WalkToGoal());
    h.Shell.GameStartCommand();
    // Three stages cleared one after the other: clears, the next stage's start, READY and GO.
    EXPECT_EQ(CountedFrames(h, 3 * 320), 0);
    EXPECT_GE(h.Shell.StageNo, 3);

    // The title and a demonstration starting from it.
    WriteDemoFile(h.Dir, 1, WalkToGoal());
    h.Shell.ReturnToTitle();
    EXPECT_EQ(CountedFrames(h, 600), 0);
    EXPECT_TRUE(h.Shell.Playing) << "the demonstration has started";

    // A paused play and a loss by time-up with its dying animation.
    WriteStageFile(h.Dir / "loop.qst", WalkToGoal());
    h.Platform.FileAnswers.push_back((h.Dir / "loop.qst").string());
    h.Shell.LoadStageCommand();
    h.SkipToPlay();
    h.Shell.WindowDeactivated();
    EXPECT_EQ(CountedFrames(h, 50), 0);
    h.Shell.WindowActivated();
    h.Shell.TimeLeft = 0;
    EXPECT_EQ(CountedFrames(h, 100), 0);
    EXPECT_EQ(h.Shell.GameState, gsLost);
  }
}

}  // namespace
}  // namespace quillane::test
