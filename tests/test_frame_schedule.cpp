// The window's frame schedule on a clock the test moves by hand: steps keep to
// t0 + 24k ms whatever each step costs, small lateness is caught up, and a stall
// moves t0 instead of releasing a burst of frames.
#include <gtest/gtest.h>

#include <vector>

#include "app/FrameSchedule.h"

using namespace quillane;

namespace {

constexpr FrameSchedule::Nanoseconds kMs = FrameSchedule::kMillisecond;
constexpr FrameSchedule::Nanoseconds kFrame = FrameSchedule::kFrame;

// Runs a pump against a fake monotonic clock: each step starts when it is due
// (plus the lateness the table gives it) and costs `work`; returns the times the
// steps began.
std::vector<FrameSchedule::Nanoseconds> Pump(FrameSchedule& schedule, FrameSchedule::Nanoseconds start,
                                             const std::vector<FrameSchedule::Nanoseconds>& lateness,
                                             FrameSchedule::Nanoseconds work) {
  std::vector<FrameSchedule::Nanoseconds> began;
  FrameSchedule::Nanoseconds now = start;
  for (FrameSchedule::Nanoseconds late : lateness) {
    now += schedule.Until(now) + late;  // the wait, then whatever held the step up
    began.push_back(now);
    schedule.Took(now);
    now += work;
  }
  return began;
}

}  // namespace

TEST(FrameSchedule, StepsKeepToTheScheduleWhateverTheyCost) {
  // Steps of 0, 5 and 23.5 ms of work, each starting 0.3 ms after its due time
  // (an event loop's ordinary latency): the lateness never adds up.
  for (const FrameSchedule::Nanoseconds work : {FrameSchedule::Nanoseconds{0}, 5 * kMs, kFrame - 500'000}) {
    FrameSchedule schedule;
    const std::vector<FrameSchedule::Nanoseconds> lateness(1000, 300'000);
    const auto began = Pump(schedule, 7 * kMs, lateness, work);
    // The first step is t0; every later one begins its 0.3 ms after t0 + 24k, never more.
    for (std::size_t k = 1; k < began.size(); ++k)
      ASSERT_EQ(began[k], began[0] + static_cast<FrameSchedule::Nanoseconds>(k) * kFrame + 300'000) << "work " << work;
  }
}

TEST(FrameSchedule, ALateStepIsCaughtUpByTheNext) {
  FrameSchedule schedule;
  schedule.Took(0);
  // Step 1 comes 10 ms late: step 2 is due on the original schedule, 14 ms later.
  schedule.Took(kFrame + 10 * kMs);
  EXPECT_EQ(schedule.Due(), 2 * kFrame);
  EXPECT_EQ(schedule.Until(kFrame + 10 * kMs), 14 * kMs);
  // Lateness just under a frame is still caught up: the next step is due at once.
  schedule.Took(3 * kFrame - 1);
  EXPECT_EQ(schedule.Due(), 3 * kFrame);
  EXPECT_EQ(schedule.Until(3 * kFrame - 1), 1);
}

TEST(FrameSchedule, AStallMovesTheStartInsteadOfBursting) {
  // A stall of a frame or more (a stopped process, a menu) starts the schedule
  // afresh from the late step: the next step is a whole frame later, not at once.
  struct Case {
    FrameSchedule::Nanoseconds lateBy;
  };
  for (const Case c : {Case{kFrame}, Case{kFrame + 1}, Case{3 * kFrame + 5 * kMs}, Case{60'000 * kMs}}) {
    FrameSchedule schedule;
    schedule.Took(0);
    const FrameSchedule::Nanoseconds now = kFrame + c.lateBy;
    schedule.Took(now);
    EXPECT_EQ(schedule.Until(now), kFrame) << "late by " << c.lateBy;
    // And no step is ever due sooner than a frame after the last one began.
    const auto began = Pump(schedule, now + 1, std::vector<FrameSchedule::Nanoseconds>(20, 0), 2 * kMs);
    EXPECT_EQ(began.front(), now + kFrame);
    for (std::size_t k = 1; k < began.size(); ++k) EXPECT_EQ(began[k] - began[k - 1], kFrame);
  }
}

TEST(FrameSchedule, TheDyingHoldDelaysTheNextStepByItsOwnLength) {
  FrameSchedule schedule;
  schedule.Took(0);
  schedule.Took(kFrame + 2 * kMs, 500 * kMs);  // the hold's step, a little late
  EXPECT_EQ(schedule.Due(), kFrame + 500 * kMs);
  // The step after the hold, on time, is followed a frame later.
  schedule.Took(kFrame + 500 * kMs);
  EXPECT_EQ(schedule.Due(), 2 * kFrame + 500 * kMs);
}

TEST(FrameSchedule, AnUnstartedOrRestartedScheduleIsDueAtOnce) {
  FrameSchedule schedule;
  EXPECT_EQ(schedule.Until(123), 0);
  schedule.Took(0);
  EXPECT_GT(schedule.Until(0), 0);
  schedule.Restart();
  EXPECT_EQ(schedule.Until(0), 0);
  schedule.Took(5 * kMs);  // starts afresh from the step itself
  EXPECT_EQ(schedule.Due(), 5 * kMs + kFrame);
}

TEST(FrameSchedule, AMonthOfStepsDoesNotDrift) {
  // Whole nanoseconds add up exactly: after 100 million steps the schedule is
  // still exactly t0 + 24k ms.
  FrameSchedule schedule;
  schedule.Took(42);
  FrameSchedule::Nanoseconds now = 42;
  for (int k = 1; k <= 100'000'000; ++k) {
    now = schedule.Due() + (k % 7) * kMs;  // jittery but never a frame late
    schedule.Took(now);
  }
  EXPECT_EQ(schedule.Due(), 42 + 100'000'001LL * kFrame);
}
