// Practice aids of a stage played alone: rewind goes back five seconds of game
// time and drops the clicks made since, so the kept play of a rewound play
// replays exactly what remained; hints followed click by click clear shipped
// stages; a creature that walked off the field is told of in the frame it leaves,
// and the hint then knows no clear is left; games of the series have no aids.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Harness.h"
#include "field/PanelCodes.h"
#include "kit/Hint.h"

using namespace quillane;
using namespace quillane::test;

namespace {

namespace fs = std::filesystem;

std::string Name(int n) {
  char name[8];
  std::snprintf(name, sizeof name, "%03d", n);
  return name;
}

TStageData ShippedStage(int n) {
  const std::vector<std::uint8_t> bytes =
      ReadBytes(fs::path(QUILLANE_SOURCE_DIR) / "data/system/stages" / (Name(n) + ".qst"));
  TStageData s;
  EXPECT_GE(bytes.size(), TStageData::kSize) << n;
  if (bytes.size() >= TStageData::kSize)
    s.Read(std::span<const std::uint8_t, TStageData::kSize>(bytes.data(), TStageData::kSize));
  return s;
}

TReplayData Solution(int n) {
  return ReadReplayFile(fs::path(QUILLANE_SOURCE_DIR) / "tests/solutions" / (Name(n) + ".qrp"));
}

// One frame as the window runs it: the step, then the rewind's note.
void Frame(Harness& h) {
  h.Platform.Step(h.Shell);
  h.Shell.Rewinder.Note(h.Shell);
}

// Makes, between two frames, the clicks of `log` stamped with the frame count now
// (as the player made them), from entry `next` on; gives the next entry to make.
int ClickDue(Harness& h, const TReplayData& log, int next) {
  while (next < log.ClicksAtEnd && log.Clicks[next].ClickFrame == h.Shell.FrameCount) {
    const TClickEntry& e = log.Clicks[next];
    EXPECT_TRUE(OfferClick(h.Shell, e.ClickX, e.ClickY, static_cast<TMouseButton>(e.Button)));
    ++next;
  }
  return next;
}

// The next entry of `log` stamped at or after the frame count now.
int FirstClickFrom(const TReplayData& log, std::int32_t frame) {
  int i = 0;
  while (i < log.ClicksAtEnd && log.Clicks[i].ClickFrame < frame) ++i;
  return i;
}

}  // namespace

TEST(Rewind, ReplayOfARewoundPlayEqualsWhatRemained) {
  for (const int n : {1, 12}) {
    SCOPED_TRACE(n);
    const TReplayData solution = Solution(n);
    ASSERT_GT(solution.ClicksAtEnd, 0);
    Harness h;
    h.LoadStage(ShippedStage(n));
    // The solution's clicks up to its last, then for a few seconds turns of the
    // first arrow it clicked there and back (the log grows, the map changes and
    // changes back); then back, and the solution again from there.
    const std::int32_t last = solution.Clicks[solution.ClicksAtEnd - 1].ClickFrame;
    int next = 0;
    while (h.Shell.FrameCount < last) {
      next = ClickDue(h, solution, next);
      Frame(h);
    }
    const std::int32_t strayFrom = h.Shell.FrameCount;
    const TClickEntry& first = solution.Clicks[0];
    for (int k = 0; k < 6 * 42; ++k) {
      if (k % 20 < 2)
        OfferClick(h.Shell, first.ClickX, first.ClickY, k % 20 == 0 ? TMouseButton::mbLeft : TMouseButton::mbRight);
      Frame(h);
      if (!PracticeOpen(h.Shell)) break;
    }
    ASSERT_TRUE(PracticeOpen(h.Shell)) << "the stray clicks ended the play";
    ASSERT_GT(h.Shell.ReplayRec.ClickCount, solution.ClicksAtEnd - 1);
    // Back until before the stray clicks: each press goes at least 5 s back.
    std::uint32_t before = h.Platform.Clock().Now;
    while (h.Shell.FrameCount >= strayFrom) {
      ASSERT_TRUE(h.Shell.Rewinder.Back(h.Shell));
      EXPECT_GE(before - h.Platform.Clock().Now, TRewind::kBackMs);
      before = h.Platform.Clock().Now;
    }
    EXPECT_TRUE(h.Shell.LivePlayAssisted);
    next = FirstClickFrom(solution, h.Shell.FrameCount);
    EXPECT_EQ(h.Shell.ReplayRec.ClickCount, next) << "the clicks since the moment gone back to are dropped";
    for (int k = 0; k < 20000 && PracticeOpen(h.Shell); ++k) {
      next = ClickDue(h, solution, next);
      Frame(h);
    }
    ASSERT_EQ(OutcomeOf(h.Shell), PlayOutcome::Clear);
    h.Shell.KeepEndedPlay();
    ASSERT_EQ(h.Platform.Kept.size(), 1u);
    const auto& kept = h.Platform.Kept[0];
    EXPECT_TRUE(kept.Info.Assisted);
    EXPECT_EQ(kept.Play.ClicksAtEnd, solution.ClicksAtEnd);

    // The kept play, watched: the same end in the same frame with the same figures.
    Harness replay;
    StartReplayPlay(replay.Shell, kept.Play);
    for (int k = 0; k < 20000 && OutcomeOf(replay.Shell) == PlayOutcome::Running; ++k) replay.Platform.Step(replay.Shell);
    EXPECT_EQ(OutcomeOf(replay.Shell), PlayOutcome::Clear);
    EXPECT_EQ(replay.Shell.FrameCount, h.Shell.FrameCount);
    EXPECT_EQ(replay.Shell.TimeLeft, h.Shell.TimeLeft);
    EXPECT_EQ(replay.Shell.Player.Score, h.Shell.Player.Score);
  }
}

TEST(Rewind, GoesBackToTheStartAndNoFurther) {
  Harness h;
  h.LoadStage(MakeStage({".", ".", "17", ".", ".", ".", ".", ".", "18 19 20 21 22"}, 99));
  for (int k = 0; k < 3; ++k) Frame(h);
  const std::int32_t first = h.Shell.FrameCount;
  for (int k = 0; k < 12 * 42 && PracticeOpen(h.Shell); ++k) Frame(h);
  int presses = 0;
  while (h.Shell.Rewinder.Back(h.Shell) && h.Shell.FrameCount > first) ++presses;
  EXPECT_GE(presses, 2);
  EXPECT_LE(h.Shell.FrameCount, first);
  EXPECT_TRUE(h.Shell.Rewinder.Back(h.Shell));  // at the start it stays there
  EXPECT_LE(h.Shell.FrameCount, first);
  EXPECT_EQ(h.Shell.Rewinder.Count(), 1u);
}

TEST(Rewind, NotInAGameNorInAReplay) {
  Harness h;
  TStageData stage = WalkedClearStage();
  WriteStageFile(h.Dir / "system/stages/001.qst", stage);
  h.Shell.StartGameAt(1);
  for (int k = 0; k < 8 * 42; ++k) Frame(h);
  EXPECT_FALSE(PracticeOpen(h.Shell));
  EXPECT_FALSE(h.Shell.Rewinder.Back(h.Shell));
  EXPECT_EQ(h.Shell.Rewinder.Count(), 0u);

  Harness r;
  StartReplayPlay(r.Shell, Solution(1));
  for (int k = 0; k < 8 * 42; ++k) Frame(r);
  EXPECT_FALSE(r.Shell.Rewinder.Back(r.Shell));
}

TEST(Stranded, ToldInTheFrameTheCreatureLeavesAndNoClearIsLeft) {
  Harness h;
  // The creature sets off to the right along row 3, with nothing to turn it.
  h.LoadStage(MakeStage({".", ".", "17 . . 19 20 21 22", ".", ".", ".", ".", ".", "18"}, 99));
  bool was = false;
  int frames = 0;
  for (; frames < 5000 && !PlayerStranded(h.Shell); ++frames) {
    Frame(h);
    was = was || PlayerStranded(h.Shell);
  }
  ASSERT_TRUE(PlayerStranded(h.Shell));
  const TLife& p = h.Shell.Player;
  EXPECT_GT(p.PixelX, kFieldWidth - 32);
  EXPECT_LE(p.PixelX, kFieldWidth - 32 + 4) << "told within a frame of leaving";
  EXPECT_EQ(OutcomeOf(h.Shell), PlayOutcome::Running);  // the clock would only run out

  TPlaySnapshot now;
  TakeSnapshot(h.Shell, now);
  EXPECT_EQ(solver::HintFrom(now).Result, solver::HintAnswer::Kind::NoClear);
  // Going back brings it onto the field again.
  ASSERT_TRUE(h.Shell.Rewinder.Back(h.Shell));
  EXPECT_FALSE(PlayerStranded(h.Shell));
}

TEST(Stranded, NotWhileAnArrowInTheBorderWillTurnItBack) {
  Harness h;
  TStageData stage = MakeStage({".", ".", "17 . . 19 20 21 22", ".", ".", ".", ".", ".", "18"}, 99);
  // The ring around the field is part of the map: an arrow there sends it back.
  MapSet(stage.Map, 12, 3, static_cast<std::uint8_t>(panel::kGreyArrow + panel::kLeft));
  h.LoadStage(stage);
  // It goes to and fro between that arrow and its start arrow until the clock runs out.
  bool wentOff = false, cameBack = false, stranded = false;
  for (int frames = 0; frames < 6000 && PracticeOpen(h.Shell); ++frames) {
    Frame(h);
    const std::int32_t x = h.Shell.Player.PixelX;
    if (x > kFieldWidth - 32) wentOff = true;
    if (wentOff && x < kFieldWidth - 64) cameBack = true;
    stranded = stranded || PlayerStranded(h.Shell);
  }
  EXPECT_TRUE(wentOff);
  EXPECT_TRUE(cameBack);
  EXPECT_FALSE(stranded) << "called stranded while it would come back";
  EXPECT_FALSE(PracticeOpen(h.Shell)) << "the play ran to its end";
}

TEST(Hint, FollowedClickByClickClearsShippedStages) {
  // From the start and from halfway through the solution's clicks.
  for (const int n : {1, 9, 21, 30}) {
    for (const bool halfway : {false, true}) {
      SCOPED_TRACE(n * 10 + halfway);
      const TReplayData solution = Solution(n);
      Harness h;
      h.LoadStage(ShippedStage(n));
      int next = 0;
      if (halfway) {
        const std::int32_t mid = solution.Clicks[solution.ClicksAtEnd / 2].ClickFrame;
        while (h.Shell.FrameCount < mid) {
          next = ClickDue(h, solution, next);
          Frame(h);
        }
      }
      int hints = 0;
      for (int k = 0; k < 20000 && PracticeOpen(h.Shell); ++k) {
        TPlaySnapshot now;
        TakeSnapshot(h.Shell, now);
        const solver::HintAnswer a = solver::HintFrom(now);
        ASSERT_TRUE(a.Result == solver::HintAnswer::Kind::Click || a.Result == solver::HintAnswer::Kind::NoClick)
            << "no hint at frame " << h.Shell.FrameCount;
        if (a.Result == solver::HintAnswer::Kind::NoClick) {
          while (PracticeOpen(h.Shell)) Frame(h);
          break;
        }
        ++hints;
        ASSERT_GE(a.Next.Frame, h.Shell.FrameCount);
        while (h.Shell.FrameCount < a.Next.Frame && PracticeOpen(h.Shell)) Frame(h);
        ASSERT_TRUE(OfferClick(h.Shell, a.Next.X, a.Next.Y, static_cast<TMouseButton>(a.Next.Button)));
      }
      EXPECT_EQ(OutcomeOf(h.Shell), PlayOutcome::Clear);
      EXPECT_GT(hints, 0);
    }
  }
}
