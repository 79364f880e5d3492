// The creatures and the panels: what every panel does to the player creature and
// to the enemies, the map operations they share, the contact rule, what happens
// at a stage start, and creatures that walk off the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"
#include "ui/FieldDraw.h"

using namespace quillane;
using namespace quillane::test;

namespace {

struct Cell {
  int x, y, code;
};

// The creatures driven one update at a time on the live map of a headless game;
// the game is their host (cell redraws, counters, sounds).
class Creatures : public ::testing::Test {
 protected:
  void SetUp() override { h.Platform.RecordAllSounds = true; }

  // The live field: code 0 everywhere but in the cells given.
  void Field(std::initializer_list<Cell> cells) {
    f.Stage = MakeStage({}, 60);
    for (const Cell& c : cells) MapSet(f.Stage.Map, c.x, c.y, static_cast<std::uint8_t>(c.code));
    DrawField(f.FieldBmp, f.PanelSheet, f.Stage.Map);
  }
  // Every cell a creature changed has been redrawn into the field picture.
  bool PictureShowsTheMap() const {
    Bitmap fresh(352, 320);
    DrawField(fresh, f.PanelSheet, f.Stage.Map);
    return fresh == f.FieldBmp;
  }
  std::uint8_t At(int x, int y) const { return MapGet(f.Stage.Map, x, y); }

  // Places the player on cell (x, y) as a stage start does, already active.
  void PutPlayer(int x, int y) {
    p.Place(32 * (x - 1), 32 * (y - 1), 2.0);
    p.Active = true;
    h.Platform.AllSounds.clear();
  }
  // Places enemy slot 1 on cell (x, y) with a kind, active; the stage then has one enemy.
  void PutEnemy(int x, int y, int kind) {
    e.Place(32 * (x - 1), 32 * (y - 1), kind);
    e.Active = true;
    f.Stage.EnemyCount = 1;
    h.Platform.AllSounds.clear();
  }

  // Updates until the creature has just arrived on cell (x, y): the number of
  // updates that took, or 0 when it did not arrive within the limit.
  template <class Creature>
  int Arrive(Creature& c, int x, int y, int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
      c.Update(f.Stage.Map);
      if (c.CellX == x && c.CellY == y && (c.PrevCellX != x || c.PrevCellY != y)) return n;
    }
    return 0;
  }
  int PlayerTo(int x, int y) { return Arrive(p, x, y); }
  int EnemyTo(int x, int y) { return Arrive(e, x, y); }

  int Sounds(const std::string& name) const { return h.SoundCount(name); }

  Harness h;
  TGameShell& f = h.Shell;
  TLife& p = h.Shell.Player;
  TLifeEnemy& e = h.Shell.Enemies[1];
};

// Cyan arrows by direction, and the unit step of each direction.
constexpr int kCyan[4] = {1, 2, 3, 4};  // up, left, down, right
constexpr int kDx[4] = {0, -1, 0, 1};
constexpr int kDy[4] = {-1, 0, 1, 0};

}  // namespace

// ---------------------------------------------------------------------------
// Red and green arrows: a quarter turn on entry, then their new direction.

struct TurnCase {
  int code, after, dx, dy;
};
// Red turns anticlockwise (up, left, down, right, up), green clockwise; framed
// arrows turn as well.
const TurnCase kEntryTurns[] = {
    {24, 25, -1, 0}, {25, 26, 0, 1},  {26, 27, 1, 0},  {27, 24, 0, -1},
    {28, 29, -1, 0}, {29, 30, 0, 1},  {30, 31, 1, 0},  {31, 28, 0, -1},
    {47, 50, 1, 0},  {48, 47, 0, -1}, {49, 48, -1, 0}, {50, 49, 0, 1},
    {51, 54, 1, 0},  {52, 51, 0, -1}, {53, 52, -1, 0}, {54, 53, 0, 1},
};

TEST_F(Creatures, PlayerTurnsRedAndGreenArrowsOnEntryAndLeavesTheNewWay) {
  for (const TurnCase& c : kEntryTurns) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    Field({{2, 5, 4}, {4, 5, c.code}});
    PutPlayer(2, 5);
    ASSERT_GT(PlayerTo(4, 5), 0);
    EXPECT_EQ(At(4, 5), c.after);
    EXPECT_TRUE(PictureShowsTheMap());
    EXPECT_EQ(p.StepX, 2.0 * c.dx);
    EXPECT_EQ(p.StepY, 2.0 * c.dy);
    EXPECT_EQ(Sounds("auto.wav"), 1);
    // One cell on, 16 updates later, and the arrow is not turned again meanwhile.
    EXPECT_EQ(PlayerTo(4 + c.dx, 5 + c.dy), 16);
    EXPECT_EQ(At(4, 5), c.after);
  }
}

TEST_F(Creatures, EnemyTurnsRedAndGreenArrowsOnEntryAndLeavesTheNewWay) {
  for (const TurnCase& c : kEntryTurns) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    Field({{2, 5, 4}, {4, 5, c.code}});
    PutEnemy(2, 5, 1);
    ASSERT_GT(EnemyTo(4, 5), 0);
    EXPECT_EQ(At(4, 5), c.after);
    EXPECT_TRUE(PictureShowsTheMap());
    EXPECT_EQ(e.StepX, 2.0 * c.dx);
    EXPECT_EQ(e.StepY, 2.0 * c.dy);
    EXPECT_EQ(Sounds("auto.wav"), 1);
    EXPECT_EQ(EnemyTo(4 + c.dx, 5 + c.dy), 16);
  }
}

// ---------------------------------------------------------------------------
// Slow and fast panels.

TEST_F(Creatures, SpeedPanelsMultiplyTheStepWithTheirOwnVerticalFactors) {
  struct Case {
    int code, dir;
    double step;  // the step along the direction of travel afterwards, at speed 2
  };
  const Case cases[] = {
      {36, 3, 0.2},  {36, 2, 0.2},  {37, 3, 0.4},  {37, 0, -0.4}, {38, 1, -0.8}, {38, 2, 0.8},
      {39, 3, 4.0},  {39, 1, -4.0}, {39, 2, 8.0},  {39, 0, -8.0},  // blue !: x2 across, x4 up and down
      {40, 3, 8.0},  {40, 2, 16.0}, {40, 0, -16.0},                // blue !!: x4 across, x8 up and down
      {41, 3, 16.0}, {41, 1, -16.0}, {41, 2, 16.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " direction " + std::to_string(c.dir));
    Field({{6, 5, kCyan[c.dir]}, {6 + kDx[c.dir], 5 + kDy[c.dir], c.code}});
    PutPlayer(6, 5);
    ASSERT_GT(PlayerTo(6 + kDx[c.dir], 5 + kDy[c.dir]), 0);
    EXPECT_DOUBLE_EQ(kDx[c.dir] != 0 ? p.StepX : p.StepY, c.step);
    EXPECT_EQ(kDx[c.dir] != 0 ? p.StepY : p.StepX, 0.0);
    EXPECT_TRUE(p.Boosted);
    EXPECT_EQ(Sounds("warp.wav"), 1);
  }
}

TEST_F(Creatures, SecondSpeedPanelWaitsForAnArrowOrTheGoal) {
  // A blue !!! makes 16 pixels a frame; the red !!! after it does nothing; the goal
  // clears the latch without slowing down, so the next blue !!! makes 128 pixels a
  // frame and the creature lands on every fourth cell: it skips the blossom at
  // (7, 5) and takes the swan at (9, 5).
  Field({{1, 5, 17}, {2, 5, 41}, {3, 5, 36}, {4, 5, 18}, {5, 5, 41}, {7, 5, 19}, {9, 5, 20}});
  PutPlayer(1, 5);
  ASSERT_GT(PlayerTo(2, 5), 0);
  EXPECT_EQ(p.StepX, 16.0);
  ASSERT_EQ(PlayerTo(3, 5), 2);
  EXPECT_EQ(p.StepX, 16.0);
  EXPECT_TRUE(p.Boosted);
  EXPECT_EQ(Sounds("warp.wav"), 1);
  ASSERT_EQ(PlayerTo(4, 5), 2);
  EXPECT_TRUE(p.OnGoal);
  EXPECT_FALSE(p.Boosted);
  EXPECT_EQ(p.StepX, 16.0);
  ASSERT_EQ(PlayerTo(5, 5), 2);
  EXPECT_EQ(p.StepX, 128.0);
  EXPECT_EQ(Sounds("warp.wav"), 2);
  p.Update(f.Stage.Map);
  EXPECT_EQ(p.CellX, 9);
  EXPECT_TRUE(p.HasSwan);
  EXPECT_EQ(At(9, 5), 13);
  EXPECT_FALSE(p.HasBlossom);
  EXPECT_EQ(At(7, 5), 19);
}

TEST_F(Creatures, ArrowEndsTheBoostAndSetsTheSpeedStepAgain) {
  // Blue ! doubles a walk to the right; the cyan arrow after it gives the plain
  // speed again, and a red ! further on multiplies once more.
  Field({{2, 5, 4}, {3, 5, 39}, {4, 5, 4}, {5, 5, 38}});
  PutPlayer(2, 5);
  ASSERT_GT(PlayerTo(3, 5), 0);
  EXPECT_EQ(p.StepX, 4.0);
  ASSERT_EQ(PlayerTo(4, 5), 8);
  EXPECT_EQ(p.StepX, 2.0);
  EXPECT_FALSE(p.Boosted);
  ASSERT_EQ(PlayerTo(5, 5), 16);
  EXPECT_DOUBLE_EQ(p.StepX, 0.8);
}

TEST_F(Creatures, SlowStepStillLandsOnEveryCellCorner) {
  // Red !!! at speed 2: 0.2 pixels a frame. From x 64 the rounded position is 96
  // once 0.2 n reaches 95.6 - 64 (n = 158 moves, the first in the update that
  // entered the panel), and the update after that finds the creature on the next
  // cell, where it takes the arrow.
  Field({{2, 5, 4}, {3, 5, 36}, {4, 5, 3}});
  PutPlayer(2, 5);
  ASSERT_GT(PlayerTo(3, 5), 0);
  EXPECT_EQ(PlayerTo(4, 5), 158);
  EXPECT_EQ(p.StepY, 2.0);
  EXPECT_EQ(p.StepX, 0.0);
}

// ---------------------------------------------------------------------------
// Jars, symbols, leaves, the goal, no-effect panels, pits, reverse panels.

TEST_F(Creatures, JarChangesSpeedAndAnimationAtOnceButNotTheStepInProgress) {
  struct Case {
    int jar;
    double speed, period;
    double clock;  // AnimClock after the jar update: 2 left from speed 2, plus the new speed
  };
  const Case cases[] = {{42, 1.0, 5.0, 3.0}, {43, 2.0, 4.0, 0.0}, {44, 4.0, 4.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("jar " + std::to_string(c.jar));
    Field({{2, 5, 4}, {3, 5, c.jar}, {4, 5, 4}});
    PutPlayer(2, 5);
    p.Score = 0;
    ASSERT_EQ(PlayerTo(3, 5), 18);
    EXPECT_EQ(p.Speed, c.speed);
    EXPECT_EQ(p.AnimPeriod, c.period);
    EXPECT_EQ(p.AnimClock, c.clock);
    EXPECT_EQ(p.StepX, 2.0);  // the step in progress keeps its size
    EXPECT_EQ(At(3, 5), 13);
    EXPECT_TRUE(PictureShowsTheMap());
    EXPECT_EQ(p.Score, 1000);
    EXPECT_EQ(Sounds("power.wav"), 1);
    ASSERT_EQ(PlayerTo(4, 5), 16);
    EXPECT_EQ(p.StepX, c.speed);  // the next arrow uses the new speed
  }
}

TEST_F(Creatures, SymbolIsTakenOnceAndLeafScoresFiveThousand) {
  Field({{2, 5, 4}, {3, 5, 19}, {4, 5, 19}, {5, 5, 45}, {6, 5, 22}});
  PutPlayer(2, 5);
  p.Score = 0;
  ASSERT_GT(PlayerTo(6, 5), 0);
  EXPECT_EQ(At(3, 5), 13);
  EXPECT_EQ(At(4, 5), 19);  // the second blossom stays
  EXPECT_EQ(At(5, 5), 13);
  EXPECT_EQ(At(6, 5), 13);
  EXPECT_TRUE(PictureShowsTheMap());
  EXPECT_TRUE(p.HasBlossom);
  EXPECT_TRUE(p.HasCrescent);
  EXPECT_FALSE(p.HasSwan);
  EXPECT_EQ(p.Score, 1000 + 5000 + 1000);
  EXPECT_EQ(Sounds("getin.wav"), 2);
  EXPECT_EQ(Sounds("power.wav"), 1);
  EXPECT_EQ(p.StepX, 2.0);
}

TEST_F(Creatures, EachSymbolLightsItsOwnPlaceOnTheSymbolPanel) {
  for (int code = 19; code <= 22; ++code) {
    SCOPED_TRACE("symbol " + std::to_string(code));
    f.Status.ResetSymbols();
    Field({{2, 5, 4}, {3, 5, code}});
    PutPlayer(2, 5);
    ASSERT_GT(PlayerTo(3, 5), 0);
    const Bitmap lit = f.Status.SymbolBmp;
    f.Status.ResetSymbols();
    f.Status.LightSymbol(static_cast<std::uint8_t>(code - 18));  // 1 blossom .. 4 crescent
    EXPECT_EQ(lit, f.Status.SymbolBmp);
    f.Status.ResetSymbols();
    EXPECT_NE(lit, f.Status.SymbolBmp);
  }
}

TEST_F(Creatures, GoalWithoutSymbolsIsFlaggedForOneUpdateOnly) {
  Field({{2, 5, 4}, {3, 5, 18}});
  PutPlayer(2, 5);
  ASSERT_GT(PlayerTo(3, 5), 0);
  EXPECT_TRUE(p.OnGoal);
  EXPECT_EQ(p.StepX, 2.0);
  p.Update(f.Stage.Map);
  EXPECT_FALSE(p.OnGoal);
  EXPECT_EQ(p.StepX, 2.0);
  EXPECT_EQ(At(3, 5), 18);
  EXPECT_FALSE(p.CheckClear());
}

TEST_F(Creatures, NoEffectPanelKeepsDirectionAndWalkingFrame) {
  for (int code : {0, 13, 23, 65, 66, 88}) {
    SCOPED_TRACE("code " + std::to_string(code));
    Field({{2, 5, 4}, {3, 5, code}});
    PutPlayer(2, 5);
    ASSERT_GT(PlayerTo(3, 5), 0);
    const int frame = p.Frame;
    EXPECT_TRUE(frame == 6 || frame == 7);
    for (int i = 0; i < 15; ++i) {
      p.Update(f.Stage.Map);
      EXPECT_EQ(p.Frame, frame);
      EXPECT_EQ(p.StepX, 2.0);
    }
    EXPECT_EQ(At(3, 5), code);
  }
}

TEST_F(Creatures, WalkingFrameAlternatesEveryTwoUpdatesOnAnArrow) {
  // Speed 2: the animation steps every second update, by the arrow under the creature.
  Field({{2, 5, 4}});
  PutPlayer(2, 5);
  std::vector<int> frames;
  for (int i = 0; i < 8; ++i) {
    p.Update(f.Stage.Map);
    frames.push_back(p.Frame);
  }
  // Update 1 stands on cell (1, 1) (code 0); from update 2 on, on the right arrow.
  EXPECT_EQ(frames, (std::vector<int>{0, 6, 6, 7, 7, 6, 6, 7}));
}

TEST_F(Creatures, PitStopsThePlayerAtOnceAndTheFallEndsOnTheEmptyFrame) {
  // Frames before the pit alternate every 2 updates, so the fall's first picture
  // follows the direction; then base, base + 1, base + 2, 20, two updates each.
  const int bases[4] = {8, 11, 14, 17};  // up, left, down, right
  for (int dir = 0; dir < 4; ++dir) {
    SCOPED_TRACE("direction " + std::to_string(dir));
    const int px = 6 + kDx[dir], py = 5 + kDy[dir];
    Field({{6, 5, kCyan[dir]}, {px, py, 9}});
    PutPlayer(6, 5);
    ASSERT_EQ(PlayerTo(px, py), 18);
    EXPECT_TRUE(p.Fallen);
    EXPECT_EQ(p.StepX, 0.0);
    EXPECT_EQ(p.StepY, 0.0);
    EXPECT_EQ(p.PixelX, 32 * (px - 1));
    EXPECT_EQ(p.PixelY, 32 * (py - 1));
    std::vector<int> frames{p.Frame};
    for (int i = 0; i < 9; ++i) {
      p.Update(f.Stage.Map);
      frames.push_back(p.Frame);
    }
    const int b = bases[dir];
    EXPECT_EQ(frames, (std::vector<int>{b, b, b + 1, b + 1, b + 2, b + 2, 20, 20, 20, 20}));
    EXPECT_EQ(p.PixelX, 32 * (px - 1));
    EXPECT_EQ(p.PixelY, 32 * (py - 1));
  }
}

TEST(ReverseArrows, EachReversePanelSwapsItsGroupsOnTheVisibleFieldOnly) {
  // Row 3 holds every arrow group; the border holds arrows that must stay.
  const std::vector<int> row = {1, 2, 3, 4, 5, 6, 7, 8, 24, 25, 26, 27, 28, 47, 48, 49, 50, 51, 14, 17};
  struct Case {
    int code;
    std::vector<int> expect;
  };
  const Case cases[] = {
      {59, {3, 4, 1, 2, 5, 6, 7, 8, 24, 25, 26, 27, 28, 47, 48, 49, 50, 51, 14, 17}},
      {60, {1, 2, 3, 4, 5, 6, 7, 8, 26, 27, 24, 25, 28, 47, 48, 49, 50, 51, 14, 17}},
      {61, {1, 2, 3, 4, 5, 6, 7, 8, 24, 25, 26, 27, 28, 49, 50, 47, 48, 51, 14, 17}},
      {62, {1, 2, 3, 4, 7, 8, 5, 6, 24, 25, 26, 27, 28, 47, 48, 49, 50, 51, 14, 17}},
      {63, {3, 4, 1, 2, 7, 8, 5, 6, 26, 27, 24, 25, 28, 49, 50, 47, 48, 51, 14, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("reverse panel " + std::to_string(c.code));
    TMap map{};
    for (std::size_t i = 0; i < row.size(); ++i)  // cells (1..11, 3) and (1..9, 4)
      MapSet(map, 1 + static_cast<int>(i) % 11, 3 + static_cast<int>(i) / 11, static_cast<std::uint8_t>(row[i]));
    for (int y = 0; y <= 11; ++y) {
      MapSet(map, 0, y, 1);
      MapSet(map, 12, y, 24);
    }
    for (int x = 1; x <= 11; ++x) {
      MapSet(map, x, 0, 47);
      MapSet(map, x, 11, 5);
    }
    const TMap before = map;
    ReverseArrows(static_cast<std::uint8_t>(c.code), map);
    for (std::size_t i = 0; i < row.size(); ++i)
      EXPECT_EQ(MapGet(map, 1 + static_cast<int>(i) % 11, 3 + static_cast<int>(i) / 11), c.expect[i]) << "cell " << i;
    for (int y = 0; y <= 11; ++y) {
      EXPECT_EQ(MapGet(map, 0, y), MapGet(before, 0, y));
      EXPECT_EQ(MapGet(map, 12, y), MapGet(before, 12, y));
    }
    for (int x = 1; x <= 11; ++x) {
      EXPECT_EQ(MapGet(map, x, 0), 47);
      EXPECT_EQ(MapGet(map, x, 11), 5);
    }
  }
}

TEST_F(Creatures, ReversePanelUnderACreatureReversesTheFieldAndStays) {
  for (bool enemy : {false, true}) {
    SCOPED_TRACE(enemy ? "enemy" : "player");
    Field({{2, 5, 4}, {3, 5, 63}, {5, 7, 1}, {6, 7, 28}, {7, 7, 14}, {8, 7, 24}, {9, 7, 6}, {10, 7, 50}});
    if (enemy) {
      PutEnemy(2, 5, 1);
      ASSERT_GT(EnemyTo(3, 5), 0);
      EXPECT_EQ(e.StepX, 2.0);
    } else {
      PutPlayer(2, 5);
      ASSERT_GT(PlayerTo(3, 5), 0);
      EXPECT_EQ(p.StepX, 2.0);
    }
    EXPECT_EQ(At(3, 5), 63);
    EXPECT_EQ(At(5, 7), 3);
    EXPECT_EQ(At(6, 7), 28);
    EXPECT_EQ(At(7, 7), 14);
    EXPECT_EQ(At(8, 7), 26);
    EXPECT_EQ(At(9, 7), 8);
    EXPECT_EQ(At(10, 7), 48);
    EXPECT_TRUE(PictureShowsTheMap());
    EXPECT_EQ(Sounds("reverse.wav"), 1);
  }
}

// ---------------------------------------------------------------------------
// Enemies.

TEST_F(Creatures, EnemyWalksStraightOverThePlayersPanels) {
  Field({{2, 5, 4}, {3, 5, 14}, {4, 5, 18}, {5, 5, 19}, {6, 5, 41}, {7, 5, 36}, {8, 5, 22}});
  const TMap before = f.Stage.Map;
  PutEnemy(2, 5, 1);
  ASSERT_EQ(EnemyTo(9, 5), 18 + 6 * 16);
  EXPECT_EQ(e.StepX, 2.0);
  EXPECT_EQ(e.StepY, 0.0);
  EXPECT_EQ(f.Stage.Map, before);
  EXPECT_TRUE(h.Platform.AllSounds.empty());
}

TEST_F(Creatures, EnemyOnAJarChangesKindAtOnceAndSpeedFromTheNextArrow) {
  struct Case {
    int kind, jar, newKind;
    double speed, oldStep;
    int idleUpdates;  // updates from the jar to the next idle frame
  };
  const Case cases[] = {
      {1, 42, 2, 0.8, 2.0, 5},  // yellow: idles every 5 frames
      {1, 44, 3, 4.0, 2.0, 1},  // red: every frame
      {2, 43, 1, 2.0, 0.8, 2},  // green: every 2 frames
      {3, 42, 2, 0.8, 4.0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " jar " + std::to_string(c.jar));
    Field({{2, 5, 4}, {3, 5, c.jar}, {4, 5, 4}});
    PutEnemy(2, 5, c.kind);
    ASSERT_GT(EnemyTo(3, 5), 0);
    EXPECT_EQ(e.Kind, c.newKind);
    EXPECT_EQ(e.Speed, c.speed);
    EXPECT_EQ(e.StepX, c.oldStep);
    EXPECT_EQ(At(3, 5), 13);
    EXPECT_TRUE(PictureShowsTheMap());
    EXPECT_EQ(Sounds("power.wav"), 1);
    // The jar restarts the idle clock: the next idle frame comes after the new period.
    int frame = e.Frame, n = 0;
    if (c.idleUpdates > 1) {
      while (e.Frame == frame && n < 50) {
        e.Update(f.Stage.Map);
        ++n;
      }
      EXPECT_EQ(n + 1, c.idleUpdates);  // counting the jar's own update
    } else {
      e.Update(f.Stage.Map);
      EXPECT_NE(e.Frame, frame);
    }
    ASSERT_GT(EnemyTo(4, 5), 0);
    EXPECT_EQ(e.StepX, c.speed);
  }
}

TEST_F(Creatures, JarEatenByOneCreatureIsGoneForTheOther) {
  Field({{2, 5, 4}, {3, 5, 42}, {2, 7, 4}, {3, 7, 44}});
  PutEnemy(2, 5, 1);
  PutPlayer(2, 7);
  p.Score = 0;
  ASSERT_GT(EnemyTo(3, 5), 0);
  ASSERT_GT(PlayerTo(3, 7), 0);
  EXPECT_EQ(At(3, 5), 13);
  EXPECT_EQ(At(3, 7), 13);
  // Now the player walks onto the enemy's eaten jar and the enemy onto the player's.
  Field({{2, 5, 4}, {3, 5, 13}, {2, 7, 4}, {3, 7, 13}});
  PutEnemy(2, 7, 1);
  PutPlayer(2, 5);
  ASSERT_GT(EnemyTo(3, 7), 0);
  ASSERT_GT(PlayerTo(3, 5), 0);
  EXPECT_EQ(e.Kind, 1);
  EXPECT_EQ(p.Speed, 2.0);
  EXPECT_EQ(p.Score, 1000);
}

TEST_F(Creatures, EnemyOnALeafMovesOnceMoreThenFadesThreeFramesAPicture) {
  Field({{2, 5, 4}, {3, 5, 45}});
  PutEnemy(2, 5, 1);
  ASSERT_EQ(EnemyTo(3, 5), 18);
  EXPECT_TRUE(e.Erased);
  EXPECT_EQ(At(3, 5), 13);
  EXPECT_TRUE(PictureShowsTheMap());
  EXPECT_EQ(Sounds("erase.wav"), 1);
  EXPECT_EQ(e.PixelX, 66);  // the move of the leaf's own update still happens
  std::vector<int> frames{e.Frame};
  for (int i = 0; i < 30; ++i) {
    e.Update(f.Stage.Map);
    frames.push_back(e.Frame);
    EXPECT_EQ(e.PixelX, 66);
  }
  std::vector<int> expect;
  for (int pic = 7; pic <= 15; ++pic) expect.insert(expect.end(), 3, pic);
  expect.insert(expect.end(), 31 - expect.size(), 16);
  EXPECT_EQ(frames, expect);
}

TEST_F(Creatures, EnemyInAPitSinksThreeFramesAPictureThenVanishes) {
  for (int pit : {9, 10, 32, 33, 55, 56}) {
    SCOPED_TRACE("pit " + std::to_string(pit));
    Field({{2, 5, 4}, {3, 5, pit}});
    PutEnemy(2, 5, 1);
    ASSERT_EQ(EnemyTo(3, 5), 18);
    EXPECT_TRUE(e.Fallen);
    EXPECT_EQ(e.PixelX, 64);
    std::vector<int> frames{e.Frame};
    for (int i = 0; i < 12; ++i) {
      e.Update(f.Stage.Map);
      frames.push_back(e.Frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 3, 3, 4, 4, 4, 5, 5, 5, 16, 16, 16, 16}));
    EXPECT_EQ(e.PixelX, 64);
    EXPECT_EQ(At(3, 5), pit);
  }
}

TEST_F(Creatures, EnemyIdlesThroughThreePicturesAtTheRateOfItsKind) {
  struct Case {
    int kind, every;
  };
  for (const Case c : {Case{1, 2}, Case{2, 5}, Case{3, 1}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    Field({});
    PutEnemy(4, 4, c.kind);
    std::vector<int> frames, expect;
    for (int i = 1; i <= 12; ++i) {
      e.Update(f.Stage.Map);
      frames.push_back(e.Frame);
      expect.push_back((i / c.every) % 3);
    }
    EXPECT_EQ(frames, expect);
  }
}

// ---------------------------------------------------------------------------
// Contact.

TEST(Contact, WithinTwentyTwoPixelsBetweenTheCorners) {
  struct Case {
    int dx, dy;
    bool touching;
  };
  const Case cases[] = {
      {0, 0, true},     {22, 0, true},     {-22, 0, true},   {0, 22, true},    {23, 0, false},
      {0, -23, false},  {32, 0, false},    {0, 32, false},   {32, 32, false},  // neighbours: 32 and 45 px
      {16, 16, false},  // 256 + 256 = 512 > 484
      {15, 15, true},   // 450
      {15, 16, true},   {-16, 15, true},   // 481
      {14, 17, false},  // 196 + 289 = 485
      {14, 16, true},   // 452
      {13, 18, false},  // 169 + 324 = 493
      {65536, 0, false},  {0, -65536, false},  {65536, 10, false},  // squares that wrap 32 bits
  };
  TLife player;
  TLifeEnemy enemy;
  for (const Case& c : cases) {
    player.PixelX = 100;
    player.PixelY = -40;
    enemy.PixelX = 100 + c.dx;
    enemy.PixelY = -40 + c.dy;
    EXPECT_EQ(IsTouching(player, enemy), c.touching) << c.dx << ", " << c.dy;
  }
}

TEST(Contact, OnlyStandingEnemiesOfTheStageCatchAStandingPlayer) {
  Harness h;
  TGameShell& f = h.Shell;
  f.Stage.EnemyCount = 2;
  f.Player.PixelX = f.Player.PixelY = 96;
  for (int i = 1; i <= 10; ++i) {
    f.Enemies[i].PixelX = 500;
    f.Enemies[i].PixelY = 500;
  }
  EXPECT_FALSE(f.PlayerCaught());
  // Slot 3 is beyond EnemyCount: it catches nobody, wherever it stands.
  f.Enemies[3].PixelX = f.Enemies[3].PixelY = 96;
  EXPECT_FALSE(f.PlayerCaught());
  // Slot 2 on the player, inactive: caught all the same.
  f.Enemies[2].PixelX = 106;
  f.Enemies[2].PixelY = 110;
  f.Enemies[2].Active = false;
  EXPECT_TRUE(f.PlayerCaught());
  f.Enemies[2].Fallen = true;
  EXPECT_FALSE(f.PlayerCaught());
  f.Enemies[2].Fallen = false;
  f.Enemies[2].Erased = true;
  EXPECT_FALSE(f.PlayerCaught());
  f.Enemies[2].Erased = false;
  f.Player.Fallen = true;
  EXPECT_FALSE(f.PlayerCaught());
  f.Player.Fallen = false;
  f.Stage.EnemyCount = 0;
  EXPECT_FALSE(f.PlayerCaught());
}

TEST(Contact, EnemyStartingOnThePlayersCellCatchesItDuringReady) {
  for (int column : {4, 5}) {  // the player's own cell (5, 4), then the next one
    SCOPED_TRACE("enemy column " + std::to_string(column));
    Harness h;
    h.LoadStage(MakeStage({"", "", "", ". . . . 17"}, 60, {{1, static_cast<std::uint8_t>(column), 3}}));
    h.Frames(1);
    if (column == 4) {
      EXPECT_EQ(h.Shell.GameState, gsDying);
    } else {
      h.Frames(40);
      EXPECT_EQ(h.Shell.GameState, gsReady);
    }
  }
}

// ---------------------------------------------------------------------------
// The stage start and READY.

TEST(StageStart, CellOneOneActsOnceForThePlayerAndEachEnemy) {
  // The player and two enemies each give the red arrow at (1, 1) one turn in the
  // first frame, whatever cell they really stand on; the same again on a restart.
  Harness h;
  h.Platform.RecordAllSounds = true;
  TStageData s = MakeStage({}, 60, {{1, 2, 7}, {2, 8, 7}});
  MapSet(s.Map, 1, 1, 24);
  MapSet(s.Map, 6, 5, 17);
  h.LoadStage(s);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "start" : "restart");
    h.Frames(1);
    EXPECT_EQ(MapGet(h.Shell.Stage.Map, 1, 1), 27);
    EXPECT_EQ(h.Platform.StepSoundCount, 3);
    h.Frames(10);
    EXPECT_EQ(MapGet(h.Shell.Stage.Map, 1, 1), 27);
    h.Shell.ResetStageCommand();
  }
}

TEST(StageStart, SymbolOnCellOneOneIsTakenByThePlayerWhereverItStarts) {
  Harness h;
  TStageData s = MakeStage({"19"});
  MapSet(s.Map, 8, 8, 16);
  h.LoadStage(s);
  h.Frames(1);
  EXPECT_TRUE(h.Shell.Player.HasBlossom);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 1, 1), 13);
  EXPECT_EQ(h.Shell.Player.Score, 1000);
  EXPECT_EQ(h.Shell.Player.PixelX, 7 * 32);
}

TEST(StageStart, InactiveEnemyOnARedArrowTurnsItEveryReadyFrame) {
  Harness h;
  h.Platform.RecordAllSounds = true;
  TStageData s = MakeStage({}, 60, {{1, 2, 2}});  // enemy on cell (3, 3)
  MapSet(s.Map, 3, 3, 24);
  h.LoadStage(s);
  h.Frames(1);  // frame 0 acts on cell (1, 1)
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 3, 3), 24);
  int k = 1;
  for (;; ++k) {
    h.Frames(1);  // frame k
    if (h.Shell.GameState != gsReady || k > 100) break;
    EXPECT_EQ(MapGet(h.Shell.Stage.Map, 3, 3), 24 + k % 4) << "frame " << k;
    EXPECT_EQ(h.Platform.StepSoundCount, 1);
  }
  // READY ends in frame 42 (1008 ms > 1000 ms); that frame turns the arrow a 42nd
  // time, to 26 (down), and the now active enemy leaves downwards.
  EXPECT_EQ(k, 42);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 3, 3), 26);
  EXPECT_EQ(h.Shell.Enemies[1].StepY, 2.0);
  EXPECT_EQ(h.Shell.Enemies[1].PixelY, 66);
  h.Frames(5);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 3, 3), 26);
}

TEST(StageStart, EnemyPlacedOnALeafIsErasedAsReadyBegins) {
  Harness h;
  TStageData s = MakeStage({}, 60, {{1, 4, 4}});
  MapSet(s.Map, 5, 5, 45);
  h.LoadStage(s);
  h.Frames(1);
  EXPECT_FALSE(h.Shell.Enemies[1].Erased);
  h.Frames(1);
  EXPECT_TRUE(h.Shell.Enemies[1].Erased);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 5, 5), 13);
  EXPECT_EQ(h.Shell.GameState, gsReady);
}

TEST(StageStart, TwoEnemiesEnteringOneRedArrowTurnItTwiceInSlotOrder) {
  Harness h;
  h.Platform.RecordAllSounds = true;
  TStageData s = MakeStage({}, 60, {{1, 1, 4}, {1, 1, 4}});  // both on cell (2, 5)
  MapSet(s.Map, 2, 5, 4);
  MapSet(s.Map, 4, 5, 24);
  h.LoadStage(s);
  TLifeEnemy& first = h.Shell.Enemies[1];
  TLifeEnemy& second = h.Shell.Enemies[2];
  while (!(first.CellX == 4 && first.PrevCellX == 3)) {
    h.Frames(1);
    ASSERT_LT(h.Platform.Now, 10000u);
  }
  EXPECT_EQ(second.CellX, 4);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 4, 5), 26);
  EXPECT_EQ(first.StepX, -2.0);   // left, after the first turn
  EXPECT_EQ(first.StepY, 0.0);
  EXPECT_EQ(second.StepX, 0.0);   // down, after the second
  EXPECT_EQ(second.StepY, 2.0);
  EXPECT_EQ(h.Platform.StepSoundCount, 2);
}

// ---------------------------------------------------------------------------
// Off the map.

TEST(OffTheMap, CellFromPixelStoresTheCellInAByteOnlyOnCorners) {
  struct Case {
    int pixel, cell;  // cell -1: left as it was
  };
  const Case cases[] = {
      {0, 1},    {32, 2},    {320, 11},  {352, 12}, {31, -1},   {33, -1}, {-1, -1}, {-16, -1},
      {-32, 0},  {-48, -1},  {-64, 255}, {-96, 254}, {8128, 255}, {8160, 0}, {8192, 1},
  };
  for (const Case& c : cases) {
    std::uint8_t cx = 77, cy = 77;
    CellFromPixel(c.pixel, 64, cx, cy);
    EXPECT_EQ(cx, c.cell < 0 ? 77 : c.cell) << "pixel " << c.pixel;
    EXPECT_EQ(cy, 3);
    cx = cy = 77;
    CellFromPixel(64, c.pixel, cx, cy);
    EXPECT_EQ(cy, c.cell < 0 ? 77 : c.cell) << "pixel " << c.pixel;
  }
}

TEST(OffTheMap, MapCellsOutsideTheThirteenByTwelveReadZeroAndAreNeverWritten) {
  TMap map{};
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<std::uint8_t>(i % 90 + 1);
  const TMap before = map;
  // (1, 12) and (0, 13) would be bytes 24 and 13 of the map if read as 12 x + y.
  for (auto [x, y] : {std::pair{1, 12}, {0, 13}, {13, 0}, {255, 5}, {5, 255}, {-1, 3}, {3, -1}}) {
    EXPECT_EQ(MapGet(map, x, y), 0) << x << ", " << y;
    SetPanel(map, x, y, 200);
  }
  EXPECT_EQ(map, before);
}

TEST(OffTheMap, CreaturesWalkOffTheFieldReadingCodeZero) {
  // The player walks down column 1 and an enemy down column 3, off the bottom of
  // the map. Read as 12 x + y, their cells (1, 12), (1, 13), (3, 12) and (3, 13)
  // would be the jar at (2, 0), the red arrow at (2, 1), the leaf at (4, 0) and
  // the red arrow at (4, 1); none of them may act.
  Harness h;
  TStageData s = MakeStage({}, 0, {{1, 2, 8}});
  MapSet(s.Map, 1, 9, 16);
  MapSet(s.Map, 3, 9, 3);
  MapSet(s.Map, 2, 0, 42);
  MapSet(s.Map, 2, 1, 24);
  MapSet(s.Map, 4, 0, 45);
  MapSet(s.Map, 4, 1, 24);
  h.LoadStage(s);
  h.SkipToPlay();
  const TMap start = h.Shell.StartMap;
  int lastY = h.Shell.Player.PixelY;
  for (int i = 0; i < 300; ++i) {
    h.Frames(1);
    ASSERT_EQ(h.Shell.Player.PixelY, lastY + 2);
    lastY = h.Shell.Player.PixelY;
  }
  // From y 256: 52 steps to the end of GO!!, then 300 more; the last corner it
  // stood on was y 928, row 30 of a map that has 12.
  EXPECT_EQ(h.Shell.Player.PixelY, 960);
  EXPECT_EQ(h.Shell.Player.CellY, 30);
  EXPECT_EQ(h.Shell.Stage.Map, start);
  EXPECT_EQ(h.Shell.Player.Score, 0);
  EXPECT_EQ(h.Shell.Player.Speed, 2.0);
  EXPECT_EQ(h.Shell.Player.StepY, 2.0);
  EXPECT_FALSE(h.Shell.Enemies[1].Erased);
  EXPECT_EQ(h.Shell.Enemies[1].StepY, 2.0);
  EXPECT_EQ(h.Shell.Enemies[1].PixelY, h.Shell.Player.PixelY);
  EXPECT_EQ(h.Shell.GameState, gsPlay);
}

// ---------------------------------------------------------------------------
// Creature records.

TEST(CreatureRecords, AnimationPeriodFollowsTheSpeedBand) {
  struct Case {
    double speed, period;  // period -1: unchanged
  };
  const Case cases[] = {{0.0, 0.0}, {0.8, 4.0}, {1.0, 5.0}, {1.9, 9.5}, {2.0, 4.0}, {3.5, 7.0},
                        {4.0, 4.0}, {9.5, 9.5}, {10.0, -1}, {25.0, -1}, {-1.0, -1}};
  for (const Case& c : cases) {
    TLife p;
    p.AnimPeriod = 123.0;
    p.SetSpeed(c.speed);
    EXPECT_EQ(p.Speed, c.speed);
    EXPECT_EQ(p.AnimPeriod, c.period < 0 ? 123.0 : c.period) << c.speed;
  }
}

TEST(CreatureRecords, EnemyKindSetsTheSpeedOrKeepsIt) {
  struct Case {
    int kind;
    double speed, period;
  };
  // From a red enemy (4.0): kinds 1, 4 and 5 walk at 2.0, 2 at 0.8, 3 at 4.0; any
  // other kind keeps the speed it had.
  const Case cases[] = {{1, 2.0, 4.0}, {2, 0.8, 4.0}, {3, 4.0, 4.0}, {4, 2.0, 4.0},
                        {5, 2.0, 4.0}, {0, 4.0, 4.0}, {6, 4.0, 4.0}, {-1, 4.0, 4.0}};
  for (const Case& c : cases) {
    TLifeEnemy e;
    e.Place(0, 0, 3);
    e.Active = true;
    e.Place(64, 96, c.kind);
    EXPECT_EQ(e.Kind, c.kind);
    EXPECT_EQ(e.Speed, c.speed) << c.kind;
    EXPECT_EQ(e.AnimPeriod, c.period) << c.kind;
    EXPECT_TRUE(e.Active);
  }
}

TEST(CreatureRecords, PlaceResetsTheWalkButKeepsScoreLivesAndLatches) {
  TLife p;
  p.PosX = p.PosY = p.StepX = p.StepY = p.AnimClock = 7;
  p.FallBase = 17;
  p.PixelX = p.PixelY = 99;
  p.CellX = p.CellY = 4;
  p.Frame = 19;
  p.Entered = false;
  p.Fallen = p.Boosted = p.OnGoal = p.HasBlossom = p.HasSwan = p.HasWaves = p.HasCrescent = true;
  p.Active = p.TenThousandLifeGiven = p.ThirtyThousandLifeGiven = true;
  p.Score = 4321;
  p.HiScore = 99999;
  p.Lives = 5;
  p.SetSpeed(4.0);
  p.Place(160, -32, 2.0);
  EXPECT_EQ(p.PosX, 160.0);
  EXPECT_EQ(p.PosY, -32.0);
  EXPECT_EQ(p.Speed, 2.0);
  EXPECT_EQ(p.AnimPeriod, 4.0);
  EXPECT_TRUE(p.Entered);
  EXPECT_EQ(p.StepX, 0.0);
  EXPECT_EQ(p.StepY, 0.0);
  EXPECT_EQ(p.AnimClock, 0.0);
  EXPECT_EQ(p.FallBase, 0);
  EXPECT_EQ(p.Frame, 0);
  EXPECT_EQ(p.PixelX, 0);  // not the rounded position: the first update sees cell (1, 1)
  EXPECT_EQ(p.PixelY, 0);
  EXPECT_EQ(p.CellX, 0);
  EXPECT_EQ(p.CellY, 0);
  EXPECT_FALSE(p.Fallen || p.Boosted || p.OnGoal || p.HasBlossom || p.HasSwan || p.HasWaves || p.HasCrescent);
  EXPECT_TRUE(p.Active && p.TenThousandLifeGiven && p.ThirtyThousandLifeGiven);
  EXPECT_EQ(p.Score, 4321);
  EXPECT_EQ(p.HiScore, 99999);
  EXPECT_EQ(p.Lives, 5);

  TLifeEnemy e;
  e.Place(0, 0, 1);
  e.FadeClock = e.AnimClock = e.StepX = 3;
  e.Frame = 12;
  e.Fallen = e.Erased = true;
  e.PixelX = e.PixelY = 50;
  e.CellX = e.CellY = 2;
  e.Entered = false;
  e.Place(32, 64, 2);
  EXPECT_EQ(e.FadeClock, 0.0);
  EXPECT_EQ(e.AnimClock, 0.0);
  EXPECT_EQ(e.StepX, 0.0);
  EXPECT_EQ(e.Frame, 0);
  EXPECT_FALSE(e.Fallen || e.Erased);
  EXPECT_EQ(e.PixelX, 0);
  EXPECT_EQ(e.CellX, 0);
  EXPECT_TRUE(e.Entered);
}

TEST(CreatureRecords, PositionsRoundToTheNearestPixelTiesToEven) {
  struct Case {
    double v;
    int pixel;
  };
  const Case cases[] = {{2.5, 2},   {3.5, 4},    {-0.5, 0},  {-1.5, -2}, {0.4999, 0},
                        {95.6, 96}, {-63.6, -64}, {4294967301.0, 5},  // beyond 32 bits: wraps
                        {2147483648.0, -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(RoundPixel(c.v), c.pixel) << c.v;
}

TEST(StageStart, EnemyCountAboveTenIsReadAsTen) {
  // Twelve enemies listed: the ten slots take part, the tenth one blocks its cell.
  Harness h;
  TStageData s = MakeStage({}, 60, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0},
                                    {1, 5, 0}, {1, 6, 0}, {1, 7, 0}, {1, 8, 0}, {2, 9, 9}});
  s.EnemyCount = 12;
  MapSet(s.Map, 10, 10, 4);
  MapSet(s.Map, 5, 5, 17);
  h.LoadStage(s);
  h.Frames(2);
  EXPECT_EQ(h.Shell.EnemyCount(), 10);
  EXPECT_EQ(h.Shell.Enemies[10].CellX, 10);
  EXPECT_EQ(h.Shell.Enemies[10].CellY, 10);
  h.Shell.FieldClick(TMouseButton::mbLeft, 9 * 32 + 5, 9 * 32 + 5);
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 0);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 10, 10), 4);
}
