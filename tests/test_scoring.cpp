// Points, the stage clear with its bonuses, extra lives, the high score and the
// sound cues.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"

using namespace quillane;
using namespace quillane::test;

namespace {

class Scoring : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Platform.RecordAllSounds = true;
    f.Stage = MakeStage({}, 60);
  }
  void AllSymbolsOnGoal() {
    p.HasBlossom = p.HasSwan = p.HasWaves = p.HasCrescent = true;
    p.OnGoal = true;
  }
  // A new game's board: score 0, three lives, the first award pending.
  void NewGameBoard() {
    f.GameMode = gmGame;
    p.Score = 0;
    p.Lives = 3;
    f.Status.ShowLives(3);
    p.TenThousandLifeGiven = false;
    p.ThirtyThousandLifeGiven = true;
  }
  int Sounds(const std::string& name) const { return h.SoundCount(name); }

  Harness h;
  TGameShell& f = h.Shell;
  TLife& p = h.Shell.Player;
};

// The clear stage: the player walks right along row 3 over the four symbols, a
// red !! (0.4 pixels a frame) and onto the goal; an enemy walks right along row 8
// towards a red arrow at its end. Worked out by hand, from the stage start:
// READY lasts frames 0 to 41 and the creatures start in frame 42; a cell takes 16
// frames, so the player is on (6, 3) in frame 122; at 0.4 pixels it reaches x 192
// (191.6 rounded) after 79 moves and is on the goal in frame 201; the clear is
// found at the start of frame 202, when the enemy, 10 cells on from (1, 8), has
// just reached the red arrow at (11, 8). The one-second timer, started in frame 42
// (1008 ms), has ticked before frames 84, 126 and 167: 61 - 3 = 58 seconds left.
TStageData ClearStage() { return WalkedClearStage(); }
constexpr int kGoalFrame = 201;

}  // namespace

// ---------------------------------------------------------------------------
// The clear test and its bonuses.

TEST_F(Scoring, ClearNeedsAllFourSymbolsAndTheGoal) {
  for (int missing = 0; missing < 5; ++missing) {
    SCOPED_TRACE("flag " + std::to_string(missing + 1) + " missing");
    AllSymbolsOnGoal();
    bool* flags[5] = {&p.HasBlossom, &p.HasSwan, &p.HasWaves, &p.HasCrescent, &p.OnGoal};
    *flags[missing] = false;
    p.Score = 700;
    p.Frame = 6;
    p.StepX = 2;
    p.Entered = true;
    h.Platform.AllSounds.clear();
    EXPECT_FALSE(p.CheckClear());
    EXPECT_EQ(p.Score, 700);
    EXPECT_EQ(p.Frame, 6);
    EXPECT_EQ(p.StepX, 2.0);
    EXPECT_TRUE(p.Entered);
    EXPECT_TRUE(h.Platform.AllSounds.empty());
  }
}

TEST_F(Scoring, ClearAddsTheStageBonusAndTheTimeBonusWhenNoEnemyFell) {
  struct Case {
    const char* what;
    int stage;
    bool timed;
    int timeLeft;
    int enemies;
    int fallenSlot;  // 0: none
    int points;
  };
  const Case cases[] = {
      {"stage 5 with 57 seconds", 5, true, 57, 2, 0, 5000 + 57 * 30},
      {"an enemy in a pit", 5, true, 57, 2, 2, 5000},
      {"no time limit", 5, false, 57, 2, 0, 5000},
      {"single stage", 0, true, 57, 0, 0, 1710},
      {"fallen slot beyond the count", 5, true, 57, 1, 2, 6710},
      {"no time left", 30, true, 0, 0, 0, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.StageNo = static_cast<std::uint8_t>(c.stage);
    f.TimeLimited = c.timed;
    f.TimeLeft = c.timeLeft;
    f.Stage.EnemyCount = static_cast<std::uint8_t>(c.enemies);
    for (int i = 1; i <= 10; ++i) f.Enemies[i].Fallen = i == c.fallenSlot;
    p.Score = 1234;
    p.HiScore = 999999;
    p.StepX = 2;
    p.StepY = 0;
    p.Entered = true;
    AllSymbolsOnGoal();
    h.Platform.AllSounds.clear();
    EXPECT_TRUE(p.CheckClear());
    EXPECT_EQ(p.Score, 1234 + c.points);
    EXPECT_EQ(f.Status.ScoreLab.Caption(), std::to_string(1234 + c.points));
    EXPECT_EQ(p.Frame, 5);
    EXPECT_EQ(p.StepX, 0.0);
    EXPECT_FALSE(p.Entered);
    EXPECT_EQ(h.Platform.AllSounds, (std::vector<std::string>{"cls.wav"}));
    EXPECT_EQ(p.HiScore, 999999);
  }
}

TEST_F(Scoring, ClearRaisesTheHighScoreInEveryModeAndShowsATie) {
  for (std::uint8_t mode : {gmSingle, gmGame, gmTitle}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    f.GameMode = mode;
    f.StageNo = 0;
    f.TimeLimited = false;
    p.HiScore = 5000;
    p.Score = 5000;  // a tie
    f.Status.HiScoreLab.SetCaption("x");
    AllSymbolsOnGoal();
    ASSERT_TRUE(p.CheckClear());
    EXPECT_EQ(p.HiScore, 5000);
    EXPECT_EQ(f.Status.HiScoreLab.Caption(), "5000");
    p.Score = 7000;
    AllSymbolsOnGoal();
    ASSERT_TRUE(p.CheckClear());
    EXPECT_EQ(p.HiScore, 7000);
    p.Score = 100;
    AllSymbolsOnGoal();
    ASSERT_TRUE(p.CheckClear());
    EXPECT_EQ(p.HiScore, 7000);  // never lowered
  }
}

TEST_F(Scoring, ClearOfAWalkedStageInOneFrameWithTheEnemysLastMove) {
  h.LoadStage(ClearStage());
  h.Frames(kGoalFrame + 1);  // frames 0 .. 201
  ASSERT_TRUE(p.OnGoal);
  ASSERT_EQ(f.GameState, gsPlay);
  EXPECT_EQ(p.PixelX, 192);
  EXPECT_EQ(p.Score, 4000);
  TLifeEnemy& e = f.Enemies[1];
  EXPECT_EQ(e.PixelX, 320);
  EXPECT_EQ(f.TimeLeft, 58);

  h.Frames(1);  // frame 202: the clear
  EXPECT_EQ(f.GameState, gsClear);
  EXPECT_EQ(p.Score, 4000 + 58 * 30);  // a single stage has no stage bonus
  EXPECT_EQ(p.Frame, 5);
  EXPECT_FALSE(p.Active);
  // The erased enemy still acts on the arrow it has just reached and moves once more.
  EXPECT_EQ(MapGet(f.Stage.Map, 11, 8), 25);
  EXPECT_EQ(e.PixelX, 322);
  EXPECT_TRUE(e.Erased);
  EXPECT_EQ(e.Frame, 7);
  ASSERT_EQ(h.Platform.StepSoundCount, 2);
  EXPECT_STREQ(h.Platform.StepSounds[0].data(), "cls.wav");
  EXPECT_STREQ(h.Platform.StepSounds[1].data(), "auto.wav");

  h.Frames(200);  // a single stage stays cleared; the countdown has stopped
  EXPECT_EQ(f.GameState, gsClear);
  EXPECT_EQ(p.Score, 5740);
  EXPECT_EQ(f.TimeLeft, 58);
  EXPECT_EQ(e.PixelX, 322);
  EXPECT_EQ(e.Frame, 16);
  EXPECT_EQ(p.PixelX, 192);
}

TEST_F(Scoring, ClearWithAnEnemyInAPitGivesNoTimeBonusAndLetsItSinkOn) {
  // A red enemy runs from (1, 10) to (11, 10) (80 frames at 4 pixels), then up
  // column 11 into the pit at (11, 1): on it in frame 194, pictures 3, 4 and 5 for
  // three frames each, so picture 5 at the clear in frame 202 and gone (16) in 203.
  TStageData s = ClearStage();
  MapSet(s.Map, 11, 8, 0);
  s.EnemyCount = 2;
  s.EnemyStarts[1] = {3, 0, 9};
  MapSet(s.Map, 1, 10, 4);
  MapSet(s.Map, 11, 10, 1);
  MapSet(s.Map, 11, 1, 9);
  h.LoadStage(s);
  h.Frames(kGoalFrame + 1);
  TLifeEnemy& sinking = f.Enemies[2];
  ASSERT_TRUE(sinking.Fallen);
  EXPECT_EQ(sinking.PixelX, 320);
  EXPECT_EQ(sinking.PixelY, 0);
  h.Frames(1);
  ASSERT_EQ(f.GameState, gsClear);
  EXPECT_EQ(p.Score, 4000);
  EXPECT_TRUE(sinking.Erased);
  EXPECT_EQ(sinking.Frame, 5);
  EXPECT_EQ(f.Enemies[1].Frame, 7);
  h.Frames(1);
  EXPECT_EQ(sinking.Frame, 16);
  h.Frames(40);
  EXPECT_EQ(sinking.Frame, 16);
}

TEST_F(Scoring, ClearAndLossFoundInOneFrameEndInDying) {
  h.LoadStage(ClearStage());
  h.Frames(kGoalFrame + 1);
  ASSERT_TRUE(p.OnGoal);
  f.TimeLeft = 0;  // the time runs out between the goal and the next frame
  h.Frames(1);
  EXPECT_EQ(f.GameState, gsDying);
  EXPECT_EQ(p.Score, 4000);  // the clear was scored, with no time left to add
  EXPECT_EQ(p.Frame, 21);
  EXPECT_FALSE(f.Playing);
}

TEST_F(Scoring, ClearBonusEarnsItsLifeFromOnePointEightSecondsIntoClear) {
  WriteStageFile(h.Dir / "system/stages/001.qst", ClearStage());
  WriteStageFile(h.Dir / "system/stages/002.qst", ClearStage());
  f.GameStartCommand();
  ASSERT_EQ(f.GameMode, gmGame);
  h.Frames(1);
  p.Score = 3500;  // 3500 + 4 symbols + 1740 + stage 1 = 10240
  h.Frames(kGoalFrame + 1);
  ASSERT_EQ(f.GameState, gsClear);
  EXPECT_EQ(p.Score, 10240);
  EXPECT_EQ(p.Lives, 3);
  // BonusWatch starts with the first CLEAR! frame: more than 1800 ms is 76 frames on.
  h.Frames(75);
  EXPECT_EQ(p.Lives, 3);
  h.Frames(1);
  EXPECT_EQ(p.Lives, 4);
  EXPECT_EQ(f.Status.LifeLab.Caption(), "4");
  EXPECT_EQ(Sounds("ninten.wav"), 2);  // the new game's, and the award
  // More than 3200 ms after the clear (134 frames) the next stage starts.
  h.Frames(134 - 76 - 1);
  EXPECT_EQ(f.GameState, gsClear);
  h.Frames(1);
  EXPECT_EQ(f.GameState, gsReady);
  EXPECT_EQ(f.StageNo, 2);
  EXPECT_EQ(p.Lives, 4);
  EXPECT_EQ(p.Score, 10240);
}

// ---------------------------------------------------------------------------
// Extra lives.

TEST_F(Scoring, ExtraLivesComeAtTenThirtyFiftyThousandAndEachFiftyThousandOn) {
  NewGameBoard();
  struct Step {
    int score, lives;
  };
  const Step steps[] = {
      {9000, 3},   {10000, 4},  {11000, 4},  {29999, 4},  {30000, 5},  {49999, 5},
      {50000, 6},  {99999, 6},  {100000, 7}, {149999, 7}, {150000, 8}, {199000, 8},
      {200000, 9}, {210000, 9},
  };
  int awards = 0;
  for (const Step& s : steps) {
    p.Score = s.score;
    p.CheckExtraLife();
    EXPECT_EQ(p.Lives, s.lives) << s.score;
    EXPECT_EQ(f.Status.LifeLab.Caption(), std::to_string(p.Lives));
    awards = s.lives - 3;
  }
  EXPECT_EQ(Sounds("ninten.wav"), awards);
}

TEST_F(Scoring, WindowJumpedOverIsNotMadeUpLater) {
  // 9500 and the clear of stage 21 give 30500: the 10000 window was jumped over
  // and the 30000 award waits for the 10000 one, so no life; the next is at 50000.
  NewGameBoard();
  p.Score = 9500;
  f.StageNo = 21;
  f.TimeLimited = false;
  AllSymbolsOnGoal();
  ASSERT_TRUE(p.CheckClear());
  EXPECT_EQ(p.Score, 30500);
  p.CheckExtraLife();  // as the CLEAR! state does
  EXPECT_EQ(p.Lives, 3);
  for (int score : {40000, 49999}) {
    p.Score = score;
    p.CheckExtraLife();
    EXPECT_EQ(p.Lives, 3) << score;
  }
  p.Score = 50000;
  p.CheckExtraLife();
  EXPECT_EQ(p.Lives, 4);
  p.Score = 100000;
  p.CheckExtraLife();
  EXPECT_EQ(p.Lives, 5);
  EXPECT_EQ(Sounds("ninten.wav"), 2);
}

TEST_F(Scoring, NoExtraLifeOrHighScoreFromGainsOutsideAGame) {
  for (std::uint8_t mode : {gmSingle, gmTitle}) {
    f.GameMode = mode;
    p.Lives = 0;
    p.TenThousandLifeGiven = false;
    p.ThirtyThousandLifeGiven = false;
    p.HiScore = 50000;
    p.Score = 60000;
    p.CheckExtraLife();
    EXPECT_EQ(p.Lives, 0);
    EXPECT_EQ(p.HiScore, 50000);
  }
  EXPECT_EQ(Sounds("ninten.wav"), 0);
  // In a game the same gain raises the high score.
  f.GameMode = gmGame;
  p.CheckExtraLife();
  EXPECT_EQ(p.HiScore, 60000);
  EXPECT_EQ(f.Status.HiScoreLab.Caption(), "60000");
}

TEST_F(Scoring, SymbolTakenAtNineThousandAwardsALifeAfterItsOwnCue) {
  NewGameBoard();
  p.Score = 9000;
  MapSet(f.Stage.Map, 2, 5, 4);
  MapSet(f.Stage.Map, 3, 5, 19);
  MapSet(f.Stage.Map, 4, 5, 20);
  p.Place(32, 128, 2.0);
  p.Active = true;
  for (int i = 0; i < 18; ++i) p.Update(f.Stage.Map);  // onto (3, 5)
  EXPECT_EQ(p.Score, 10000);
  EXPECT_EQ(p.Lives, 4);
  EXPECT_EQ(h.Platform.AllSounds, (std::vector<std::string>{"getin.wav", "ninten.wav"}));
  for (int i = 0; i < 16; ++i) p.Update(f.Stage.Map);  // onto (4, 5)
  EXPECT_EQ(p.Score, 11000);
  EXPECT_EQ(p.Lives, 4);
  EXPECT_EQ(Sounds("ninten.wav"), 1);
}

// ---------------------------------------------------------------------------
// The score board and the cues.

TEST_F(Scoring, ResetScoreBoardClearsScoreLivesAndTimeButNotTheHighScore) {
  p.Score = 12345;
  p.Lives = 4;
  p.HiScore = 77777;
  f.TimeLeft = 33;
  f.TimeLimited = true;
  p.ResetScoreBoard();
  EXPECT_EQ(p.Score, 0);
  EXPECT_EQ(p.Lives, 0);
  EXPECT_EQ(f.TimeLeft, 0);
  EXPECT_FALSE(f.TimeLimited);
  EXPECT_EQ(p.HiScore, 77777);
  EXPECT_EQ(f.Status.ScoreLab.Caption(), "0");
  EXPECT_EQ(f.Status.LifeLab.Caption(), "0");
  EXPECT_EQ(f.Status.TimeLab.Caption(), "0");
}

TEST_F(Scoring, CuesPlayTheirNamedFilesAndLeaveTheClickSound) {
  const std::vector<std::string> files = {"getin.wav", "ninten.wav", "reverse.wav", "auto.wav",
                                          "final.wav", "over.wav",   "power.wav",   "warp.wav",
                                          "cls.wav",   "pokopoko.wav", "erase.wav"};
  for (int i = 0; i < kCueCount; ++i) {
    p.PlayCue(static_cast<Cue>(i));
    EXPECT_STREQ(f.Sounds.WaveName(), "rivuzi.wav");
  }
  EXPECT_EQ(h.Platform.AllSounds, files);
  h.Platform.AllSounds.clear();
  for (int i = 0; i < kCueCount; ++i) {
    f.Enemies[1].PlayCue(static_cast<Cue>(i));
    EXPECT_STREQ(f.Sounds.WaveName(), "rivuzi.wav");
  }
  EXPECT_EQ(h.Platform.AllSounds, files);
}
