// Clicks on the playfield: the cell under the mouse, the click turns, which clicks
// are taken, and the click log they are written to.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "ui/FieldDraw.h"

using namespace quillane;
using namespace quillane::test;

namespace {

// Centre pixel of a visible cell.
int Px(int cell) { return 32 * (cell - 1) + 16; }

// The click stage: the player starts on (2, 2) facing right, one enemy stands on
// the cyan down arrow at (6, 8); (4, 4) is a cyan arrow, (5, 4) a grey one.
TStageData ClickStage() {
  TStageData s = MakeStage({}, 60, {{1, 5, 7}});
  MapSet(s.Map, 2, 2, 17);
  MapSet(s.Map, 3, 2, 4);
  MapSet(s.Map, 4, 4, 4);
  MapSet(s.Map, 5, 4, 5);
  MapSet(s.Map, 6, 8, 3);
  MapSet(s.Map, 9, 9, 28);
  return s;
}

class Clicks : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Platform.RecordAllSounds = true;
    h.LoadStage(ClickStage());
    h.Frames(3);  // READY: the creatures stand on their cells, frozen
  }
  void Click(TMouseButton b, int cx, int cy) { f.FieldClick(b, Px(cx), Px(cy)); }
  // A click, then the frame step that turns its panel.
  void ClickAndStep(TMouseButton b, int cx, int cy) {
    Click(b, cx, cy);
    h.Frames(1);
  }
  std::uint8_t At(int x, int y) const { return MapGet(f.Stage.Map, x, y); }
  std::int32_t Count() const { return f.ReplayRec.ClickCount; }
  const TClickEntry& Entry(int i) const { return f.ReplayRec.Clicks[i]; }
  bool PictureShowsTheMap() const {
    Bitmap fresh(352, 320);
    DrawField(fresh, f.PanelSheet, f.Stage.Map);
    return fresh == f.FieldBmp;
  }

  Harness h;
  TGameShell& f = h.Shell;
};

}  // namespace

TEST(CellFromPoint, PixelToCellWithTheBorderRingAndByteWrap) {
  struct Case {
    int x, y, column, row;
  };
  const Case cases[] = {
      {40, 70, 2, 3},    {31, 31, 1, 1},   {32, 32, 2, 2},   {0, 0, 1, 1},   {351, 319, 11, 10},
      {352, 320, 12, 11},  // the paint box's last column and row: the border
      {-1, -1, 0, 0},    {-32, -33, 0, 0},  // trunc toward zero: -1 / 32 is 0
      {-64, 8160, 255, 0},                  // stored in a byte
  };
  for (const Case& c : cases) {
    std::uint8_t column = 99, row = 99;
    CellFromPoint(c.x, c.y, column, row);
    EXPECT_EQ(column, c.column) << c.x;
    EXPECT_EQ(row, c.row) << c.y;
  }
}

TEST(ClickTurns, LeftTurnsAnticlockwiseRightClockwiseWithinTheThreeGroups) {
  struct Case {
    int code, left, right;
  };
  const Case cases[] = {
      {1, 2, 4},    {2, 3, 1},    {3, 4, 2},    {4, 1, 3},    {24, 25, 27}, {25, 26, 24},
      {26, 27, 25}, {27, 24, 26}, {47, 48, 50}, {48, 49, 47}, {49, 50, 48}, {50, 47, 49},
  };
  for (const Case& c : cases) {
    TMap map{};
    MapSet(map, 3, 7, static_cast<std::uint8_t>(c.code));
    bool changed = false;
    TurnAnticlockwise(3, 7, map, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(MapGet(map, 3, 7), c.left) << c.code;
    MapSet(map, 3, 7, static_cast<std::uint8_t>(c.code));
    changed = false;
    TurnClockwise(3, 7, map, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(MapGet(map, 3, 7), c.right) << c.code;
  }
  // Every other code stays, framed, grey and blue arrows among them.
  for (int code = 0; code <= 255; ++code) {
    if ((code >= 1 && code <= 4) || (code >= 24 && code <= 27) || (code >= 47 && code <= 50)) continue;
    TMap map{};
    MapSet(map, 3, 7, static_cast<std::uint8_t>(code));
    const TMap before = map;
    bool changed = true;
    TurnAnticlockwise(3, 7, map, changed);
    EXPECT_FALSE(changed) << code;
    changed = true;
    TurnClockwise(3, 7, map, changed);
    EXPECT_FALSE(changed) << code;
    EXPECT_EQ(map, before) << code;
  }
}

TEST(ClickTurns, CellsOffTheMapTurnNothingEvenWhereTheirIndexFallsInside) {
  // (0, 13) and (1, 12) would be bytes 13 and 24 of the map, the cells (1, 1) and (2, 0).
  TMap map{};
  MapSet(map, 1, 1, 1);
  MapSet(map, 2, 0, 24);
  const TMap before = map;
  for (auto [x, y] : {std::pair{0, 13}, {1, 12}, {13, 0}, {255, 1}, {-1, 14}}) {
    bool changed = true;
    TurnAnticlockwise(x, y, map, changed);
    EXPECT_FALSE(changed);
    changed = true;
    TurnClockwise(x, y, map, changed);
    EXPECT_FALSE(changed);
  }
  EXPECT_EQ(map, before);
}

TEST_F(Clicks, TakenClicksAreLoggedWithTheFrameCountAndTurnTheArrowInTheNextStep) {
  ASSERT_EQ(f.FrameCount, 6);  // three READY frames, two counts each
  h.Platform.AllSounds.clear();
  Click(TMouseButton::mbLeft, 4, 4);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Entry(0), (TClickEntry{4, 4, 1, 0, 6}));
  EXPECT_EQ(At(4, 4), 4);  // logged now, turned by the step
  EXPECT_TRUE(h.Platform.AllSounds.empty());
  h.Frames(1);
  EXPECT_EQ(At(4, 4), 1);
  EXPECT_TRUE(PictureShowsTheMap());
  EXPECT_EQ(h.Platform.AllSounds, (std::vector<std::string>{"rivuzi.wav"}));
  ClickAndStep(TMouseButton::mbRight, 4, 4);
  EXPECT_EQ(At(4, 4), 4);
  EXPECT_TRUE(PictureShowsTheMap());
  EXPECT_EQ(Entry(1), (TClickEntry{4, 4, 2, 0, 8}));
  // A grey arrow does not turn, but the click is logged all the same, silently.
  ClickAndStep(TMouseButton::mbLeft, 5, 4);
  EXPECT_EQ(At(5, 4), 5);
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(Entry(2), (TClickEntry{5, 4, 1, 0, 10}));
  // So does a framed arrow, and a plain panel; two clicks between the same two
  // steps are applied in two steps, as their playback applies them.
  Click(TMouseButton::mbRight, 9, 9);
  Click(TMouseButton::mbLeft, 10, 10);
  EXPECT_EQ(Entry(3).ClickFrame, 12);
  EXPECT_EQ(Entry(4).ClickFrame, 12);
  EXPECT_EQ(f.ClicksApplied, 3);
  h.Frames(1);
  EXPECT_EQ(f.ClicksApplied, 4);
  h.Frames(1);
  EXPECT_EQ(f.ClicksApplied, 5);
  EXPECT_EQ(At(9, 9), 28);
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(h.Platform.AllSounds.size(), 2u);
  // Four left clicks on a red right arrow come round again: 24, 25, 26, 27.
  MapSet(f.Stage.Map, 7, 7, 27);
  std::vector<int> codes;
  for (int i = 0; i < 4; ++i) {
    ClickAndStep(TMouseButton::mbLeft, 7, 7);
    codes.push_back(At(7, 7));
  }
  EXPECT_EQ(codes, (std::vector<int>{24, 25, 26, 27}));
  MapSet(f.Stage.Map, 7, 7, 1);
  codes.clear();
  for (int i = 0; i < 4; ++i) {
    ClickAndStep(TMouseButton::mbRight, 7, 7);
    codes.push_back(At(7, 7));
  }
  EXPECT_EQ(codes, (std::vector<int>{4, 3, 2, 1}));
  ASSERT_EQ(f.GameState, gsReady);
}

TEST_F(Clicks, CellOfACreatureOfTheStageIsRefused) {
  struct Case {
    TMouseButton button;
    int x, y;
  };
  const Case refused[] = {
      {TMouseButton::mbLeft, 2, 2},   {TMouseButton::mbRight, 2, 2},  // the player
      {TMouseButton::mbLeft, 6, 8},   {TMouseButton::mbRight, 6, 8},  // the enemy
      {TMouseButton::mbMiddle, 4, 4},                                // the middle button anywhere
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const TMap map = f.Stage.Map;
    const auto log = f.ReplayRec.Clicks;
    f.ReplayRec.ClickCount = 7;
    f.FieldClick(c.button, Px(c.x), Px(c.y));
    EXPECT_EQ(Count(), 7);
    EXPECT_EQ(f.Stage.Map, map);
    EXPECT_EQ(f.ReplayRec.Clicks, log);
    // A full log is still lowered to 99 by a refused click.
    f.ReplayRec.ClickCount = 100;
    f.FieldClick(c.button, Px(c.x), Px(c.y));
    EXPECT_EQ(Count(), 99);
    EXPECT_EQ(f.ReplayRec.Clicks, log);
  }
}

TEST_F(Clicks, EnemySlotBeyondTheStagesCountNeverBlocks) {
  f.Enemies[3].CellX = 4;
  f.Enemies[3].CellY = 4;
  f.Enemies[3].PixelX = 96;
  f.Enemies[3].PixelY = 96;
  ClickAndStep(TMouseButton::mbLeft, 4, 4);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(At(4, 4), 1);
}

TEST_F(Clicks, CreatureBlocksTheLastCellItWasAlignedWith) {
  // The player walks right from (2, 2) once READY is over; past the corner of (3, 2)
  // it still stands on (3, 2) until it is aligned with (4, 2).
  for (int i = 0; i < 200 && f.Player.CellX != 3; ++i) h.Frames(1);
  h.Frames(5);
  ASSERT_EQ(f.Player.CellX, 3);
  ASSERT_NE(f.Player.PixelX % 32, 0);
  const std::int32_t before = Count();
  Click(TMouseButton::mbLeft, 4, 2);  // the cell it walks into: taken
  EXPECT_EQ(Count(), before + 1);
  Click(TMouseButton::mbLeft, 3, 2);  // the cell it was last aligned with: refused
  EXPECT_EQ(Count(), before + 1);
  EXPECT_EQ(At(3, 2), 4);
}

TEST_F(Clicks, LogKeepsAHundredEntriesAndTheLastClickOverwritesEntry99) {
  for (int i = 0; i < 120; ++i) Click(TMouseButton::mbLeft, 1 + i % 11, 10);
  EXPECT_EQ(Count(), 100);
  for (int i = 0; i < 99; ++i) EXPECT_EQ(Entry(i).ClickX, 1 + i % 11) << i;
  EXPECT_EQ(Entry(99).ClickX, 1 + 119 % 11);
  EXPECT_EQ(Entry(99).ClickY, 10);
}

TEST_F(Clicks, PastAHundredClicksEveryClickStillTurnsItsPanel) {
  // 99 clicks made and applied; the hundredth fills the log, and each one after
  // it is written over the last entry and comes due again.
  f.ReplayRec.ClickCount = 99;
  f.ClicksApplied = 99;
  for (int turn = 1; turn <= 4; ++turn) {
    ClickAndStep(TMouseButton::mbLeft, 4, 4);
    EXPECT_EQ(At(4, 4), turn % 4 == 0 ? 4 : turn) << turn;
    EXPECT_EQ(Count(), 100);
  }
}

TEST_F(Clicks, ClickOnTheLastPixelColumnAddressesTheBorder) {
  MapSet(f.Stage.Map, 12, 5, 1);
  MapSet(f.Stage.Map, 4, 11, 24);
  const Bitmap field = f.FieldBmp;
  f.FieldClick(TMouseButton::mbLeft, 352, 4 * 32 + 5);
  f.FieldClick(TMouseButton::mbRight, 100, 320);
  h.Frames(2);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Entry(0), (TClickEntry{12, 5, 1, 0, 6}));
  EXPECT_EQ(Entry(1), (TClickEntry{4, 11, 2, 0, 6}));
  EXPECT_EQ(MapGet(f.Stage.Map, 12, 5), 2);
  EXPECT_EQ(MapGet(f.Stage.Map, 4, 11), 27);
  EXPECT_EQ(f.FieldBmp, field);  // the redraw falls outside the field picture
}

TEST_F(Clicks, NextPanelClickAfterACueSoundsTheClick) {
  h.RunUntilState(gsGo);
  EXPECT_STREQ(f.Sounds.WaveName(), "rivuzi.wav");
  ASSERT_FALSE(h.Platform.AllSounds.empty());
  EXPECT_EQ(h.Platform.AllSounds.back(), "pokopoko.wav");
  const std::size_t before = h.Platform.AllSounds.size();
  ClickAndStep(TMouseButton::mbLeft, 4, 4);
  ASSERT_GT(h.Platform.AllSounds.size(), before);
  EXPECT_EQ(h.Platform.AllSounds[before], "rivuzi.wav");  // the step's first sound
}

// ---------------------------------------------------------------------------
// Which states take clicks.

namespace {

// A left click on the cyan arrow at (4, 4): true when it was taken (logged, and
// turned by the next step).
bool ClickTaken(Harness& h) {
  const std::int32_t before = h.Shell.ReplayRec.ClickCount;
  const std::uint8_t code = MapGet(h.Shell.Stage.Map, 4, 4);
  const bool answered = h.Shell.FieldClick(TMouseButton::mbLeft, Px(4), Px(4));
  const bool logged = h.Shell.ReplayRec.ClickCount == before + 1;
  EXPECT_EQ(answered, logged);
  h.Frames(1);
  const bool turned = MapGet(h.Shell.Stage.Map, 4, 4) != code;
  EXPECT_EQ(logged, turned);
  return logged;
}

// The next frame finds the stage cleared.
void ClearNow(TGameShell& f) {
  f.Player.HasBlossom = f.Player.HasSwan = f.Player.HasWaves = f.Player.HasCrescent = true;
  f.Player.OnGoal = true;
}

}  // namespace

TEST(ClickStates, TakenWhileTheWorldIsLiveAndNotAPlayback) {
  Harness h;
  h.RunUntilState(gsTitle);
  const TMap logo = h.Shell.Stage.Map;
  EXPECT_FALSE(ClickTaken(h));
  EXPECT_EQ(h.Shell.Stage.Map, logo);

  h.LoadStage(ClickStage());
  h.Frames(1);
  EXPECT_TRUE(ClickTaken(h)) << "READY";
  h.RunUntilState(gsGo);
  EXPECT_TRUE(ClickTaken(h)) << "GO!!";
  h.RunUntilState(gsPlay);
  EXPECT_TRUE(ClickTaken(h)) << "play";
  h.Shell.WindowDeactivated();
  EXPECT_FALSE(ClickTaken(h)) << "paused";
  h.Shell.WindowActivated();
  EXPECT_TRUE(ClickTaken(h)) << "resumed";
  ClearNow(h.Shell);
  h.Frames(1);
  ASSERT_EQ(h.Shell.GameState, gsClear);
  EXPECT_TRUE(ClickTaken(h)) << "CLEAR!";
}

TEST(ClickStates, RefusedWhileDying) {
  Harness h;
  // The enemy starts on the player's cell (5, 4) and catches it in the first frame.
  h.LoadStage(MakeStage({"", "", "", ". . . 4 17"}, 60, {{1, 4, 3}}));
  h.Frames(1);
  ASSERT_EQ(h.Shell.GameState, gsDying);
  EXPECT_FALSE(ClickTaken(h));
  h.RunUntilState(gsLost);
  EXPECT_FALSE(ClickTaken(h));
}

TEST(ClickStates, RefusedDuringAPlaybackUntilItsClear) {
  Harness h;
  TReplayData rec;
  rec.Stage = ClickStage();
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  rec.Write(bytes);
  const auto path = h.Dir / "play.qrp";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  h.Platform.FileAnswers.push_back(path.string());
  h.Shell.LoadReplayCommand();
  ASSERT_TRUE(h.Shell.Replaying);
  h.Frames(2);
  EXPECT_FALSE(ClickTaken(h)) << "READY of a playback";
  h.RunUntilState(gsPlay);
  EXPECT_FALSE(ClickTaken(h)) << "playback";
  ClearNow(h.Shell);
  h.Frames(1);
  ASSERT_EQ(h.Shell.GameState, gsClear);
  EXPECT_FALSE(h.Shell.Replaying);
  EXPECT_TRUE(ClickTaken(h)) << "after the playback's clear";
}

TEST(ClickStates, TakenInASingleStageAfterAFall) {
  Harness h;
  TStageData s = ClickStage();
  MapSet(s.Map, 3, 2, 9);  // a pit right after the start
  h.LoadStage(s);
  while (!h.Shell.Player.Fallen) h.Frames(1);
  h.Frames(60);
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_TRUE(ClickTaken(h));
}
