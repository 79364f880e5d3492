// Progress kept by the game: a continued game never raises the high score but
// its stages count, each play hands the records what it made of its stage, and
// the end of a game is told once with the stage it reached.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Harness.h"

using namespace quillane;
using namespace quillane::test;

namespace {

// Stages 1..3 of the series, all the walked clear (with the given time limit).
void WriteSeries(Harness& h, int timeLimit) {
  TStageData stage = WalkedClearStage();
  stage.TimeLimit = timeLimit;
  for (int n = 1; n <= 3; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.qst", n);
    WriteStageFile(h.Dir / "system/stages" / name, stage);
  }
}

// Runs the window's work after a frame: keeping the play, telling the game's end.
void AfterFrame(Harness& h) {
  h.Shell.KeepEndedPlay();
  h.Shell.ReportEndedGame();
}

TEST(ContinuedGame, NeverRaisesTheHighScoreButItsStagesCount) {
  struct Case {
    int First;
    bool Raises;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    Harness h;
    WriteSeries(h, 60);
    h.Shell.Player.HiScore = 100;
    h.Shell.StartGameAt(c.First);
    h.Shell.ReportEndedGame();
    EXPECT_EQ(h.Platform.ContinuedMark, !c.Raises) << c.First;
    ASSERT_TRUE(h.RunUntilState(gsClear)) << c.First;
    EXPECT_GT(h.Shell.Player.Score, 100) << c.First;
    EXPECT_EQ(h.Shell.Player.HiScore == h.Shell.Player.Score, c.Raises) << c.First;
    if (!c.Raises) {
      EXPECT_EQ(h.Shell.Player.HiScore, 100);
    }
    AfterFrame(h);
    ASSERT_EQ(h.Platform.Kept.size(), 1u);
    const KeptPlayInfo& info = h.Platform.Kept[0].Info;
    EXPECT_EQ(info.StageNo, c.First);
    EXPECT_EQ(info.End, PlayEnd::Clear);
    EXPECT_EQ(info.Score, h.Shell.Player.Score);  // the first stage of the game: all its points
    EXPECT_GT(info.TimeLeft, 0);
    EXPECT_FALSE(info.Assisted);
    ASSERT_EQ(h.Platform.Reached.size(), 1u);
    EXPECT_EQ(h.Platform.Reached[0], c.First);

    // On to the next stage: its play counts only the points made in it.
    const std::int32_t before = h.Shell.Player.Score;
    ASSERT_TRUE(h.RunUntilState(gsReady));
    AfterFrame(h);
    ASSERT_TRUE(h.RunUntilState(gsClear));
    AfterFrame(h);
    ASSERT_EQ(h.Platform.Kept.size(), 2u);
    EXPECT_EQ(h.Platform.Kept[1].Info.Score, h.Shell.Player.Score - before);
    EXPECT_EQ(h.Platform.Reached.back(), c.First + 1);
  }
}

TEST(GameEnd, GameOverIsToldOnceWithTheStageReached) {
  Harness h;
  WriteSeries(h, 1);  // one second: every life runs out of time
  h.Shell.NewGame();
  int told = 0;
  for (int i = 0; i < 30000 && h.Shell.GameState != gsGameOver; ++i) {
    h.Frames(1);
    AfterFrame(h);
  }
  ASSERT_EQ(h.Shell.GameState, gsGameOver);
  AfterFrame(h);
  told = static_cast<int>(h.Platform.Games.size());
  ASSERT_EQ(told, 1);
  const GameSummary& g = h.Platform.Games[0];
  EXPECT_EQ(g.StageReached, 1);
  EXPECT_FALSE(g.AllClear);
  EXPECT_FALSE(g.Continued);
  EXPECT_EQ(g.Score, h.Shell.Player.Score);
  // Every life's play ran out of time at stage 1, and each was handed over.
  ASSERT_GE(h.Platform.Kept.size(), 3u);
  for (const auto& kept : h.Platform.Kept) {
    EXPECT_EQ(kept.Info.End, PlayEnd::TimeUp);
    EXPECT_EQ(kept.Info.StageNo, 1);
  }
  EXPECT_FALSE(h.Platform.ContinuedMark);
}

TEST(GameEnd, TheAllClearIsToldWithTheLastStageOfTheSeries) {
  // A series of two stages (a pack's), both the walked clear.
  Harness h;
  std::filesystem::create_directories(h.Dir / "pack");
  for (int n = 1; n <= 2; ++n) WriteStageFile(h.Dir / "pack" / (ThreeDigits(n) + ".qst"), WalkedClearStage());
  h.Shell.NewPackGame((h.Dir / "pack").string(), 2);
  for (int i = 0; i < 30000 && h.Platform.Games.empty(); ++i) {
    h.Frames(1);
    AfterFrame(h);
  }
  ASSERT_EQ(h.Platform.Games.size(), 1u);
  const GameSummary& g = h.Platform.Games[0];
  EXPECT_TRUE(g.AllClear);
  EXPECT_EQ(g.StageReached, 2);
  EXPECT_FALSE(g.Continued);
  ASSERT_EQ(h.Platform.Kept.size(), 2u);
  for (const auto& kept : h.Platform.Kept) EXPECT_EQ(kept.Info.End, PlayEnd::Clear);
  // The final score is what the two stages made (the title has since cleared the board).
  EXPECT_GT(g.Score, 0);
  EXPECT_EQ(g.Score, h.Platform.Kept[0].Info.Score + h.Platform.Kept[1].Info.Score);
}

}  // namespace
