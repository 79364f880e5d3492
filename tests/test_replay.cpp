// Replays: when the playback applies a logged click, what a saved replay file
// holds, that a saved play plays back frame for frame, and loading files that are
// missing or too short.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Harness.h"
#include "ui/FieldDraw.h"

using namespace quillane;
using namespace quillane::test;

namespace {

int Px(int cell) { return 32 * (cell - 1) + 16; }

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteRecord(const std::filesystem::path& path, const TReplayData& r, std::size_t size = TReplayData::kSize) {
  std::array<std::uint8_t, TReplayData::kSize> b{};
  r.Write(b);
  std::vector<std::uint8_t> bytes(b.begin(), b.end());
  bytes.resize(size, 0x5C);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Loads a replay file through the Replay menu.
void LoadReplay(Harness& h, const std::filesystem::path& path) {
  h.Platform.FileAnswers.push_back(path.string());
  h.Shell.LoadReplayCommand();
}

// Saves the replay record through the Replay menu.
void SaveReplay(Harness& h, const std::filesystem::path& path, const std::string& name = "Rin") {
  h.Platform.NameAnswers.push_back(name);
  h.Platform.FileAnswers.push_back(path.string());
  h.Shell.SaveReplayCommand();
}

TReplayData Record(const TStageData& stage, std::initializer_list<TClickEntry> clicks) {
  TReplayData r;
  r.Stage = stage;
  int i = 0;
  for (const TClickEntry& c : clicks) r.Clicks[i++] = c;
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// The replay step.

TEST(ReplayStep, ClickIsAppliedInTheStepWhoseFirstCountReachesItsStamp) {
  // Before READY ends step k counts 2k + 1 first; READY ends in step 42, which sets
  // the count to 0, so from step 43 on step k counts 2 (k - 42) first.
  //   entry 0, stamp 40: step 20 (41); entry 1, also 40: step 21;
  //   entry 2, stamp 100: not during READY (85 at most), then step 92 (100);
  //   entries 3 to 99 (stamp 0, no button): one per step from step 93.
  Harness h;
  TStageData s = MakeStage({}, 60);
  MapSet(s.Map, 4, 4, 4);
  MapSet(s.Map, 5, 5, 4);
  MapSet(s.Map, 6, 6, 4);
  WriteRecord(h.Dir / "t.qrp", Record(s, {{4, 4, 1, 0, 40}, {5, 5, 2, 0, 40}, {6, 6, 1, 0, 100}}));
  LoadReplay(h, h.Dir / "t.qrp");
  ASSERT_TRUE(h.Shell.Replaying);
  const auto at = [&](int x, int y) { return MapGet(h.Shell.Stage.Map, x, y); };
  h.Frames(20);  // steps 0 .. 19
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 0);
  EXPECT_EQ(at(4, 4), 4);
  h.Frames(1);  // step 20
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 1);
  EXPECT_EQ(at(4, 4), 1);
  Bitmap fresh(352, 320);
  DrawField(fresh, h.Shell.PanelSheet, h.Shell.Stage.Map);
  EXPECT_EQ(fresh, h.Shell.FieldBmp);  // the turned arrow is redrawn
  EXPECT_EQ(at(5, 5), 4);
  h.Frames(1);  // step 21
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 2);
  EXPECT_EQ(at(5, 5), 3);
  h.Frames(70);  // steps 22 .. 91
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 2);
  EXPECT_EQ(at(6, 6), 4);
  h.Frames(1);  // step 92
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 3);
  EXPECT_EQ(at(6, 6), 1);
  h.Frames(10);  // steps 93 .. 102
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 13);
  h.Frames(200);
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 100);  // and no further
}

TEST(ReplayStep, ClickMadeJustAfterReadyIsAppliedDuringThePlaybacksReady) {
  // The second click was made 5 steps after READY of the play (count 10); its
  // stamp is reached again in step 11 of the playback, still in READY.
  Harness h;
  TStageData s = MakeStage({}, 60);
  MapSet(s.Map, 4, 4, 4);
  MapSet(s.Map, 5, 5, 4);
  WriteRecord(h.Dir / "t.qrp", Record(s, {{4, 4, 1, 0, 20}, {5, 5, 1, 0, 10}}));
  LoadReplay(h, h.Dir / "t.qrp");
  h.Frames(11);  // steps 0 .. 10
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 4, 4), 1);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 5, 5), 4);
  h.Frames(1);  // step 11
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 5, 5), 1);
  EXPECT_EQ(h.Shell.GameState, gsReady);
}

TEST(ReplayStep, FullCountAppliesNothing) {
  Harness h;
  TStageData s = MakeStage({}, 60);
  MapSet(s.Map, 4, 4, 4);
  TReplayData r = Record(s, {});
  for (TClickEntry& e : r.Clicks) e = {4, 4, 1, 0, 0};
  WriteRecord(h.Dir / "t.qrp", r);
  LoadReplay(h, h.Dir / "t.qrp");
  h.Shell.ReplayRec.ClickCount = 100;
  h.Frames(150);
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 100);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 4, 4), 4);
}

TEST(ReplayStep, ButtonsOtherThanOneAndTwoTurnNothingButCount) {
  Harness h;
  h.Platform.RecordAllSounds = true;
  TStageData s = MakeStage({}, 60);
  MapSet(s.Map, 4, 4, 4);
  WriteRecord(h.Dir / "t.qrp", Record(s, {{4, 4, 3, 0, 0}, {4, 4, 0, 0, 0}, {4, 4, 255, 0, 0}, {4, 4, 2, 0, 0}}));
  LoadReplay(h, h.Dir / "t.qrp");
  h.Platform.AllSounds.clear();
  h.Frames(3);
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 3);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 4, 4), 4);
  EXPECT_TRUE(h.Platform.AllSounds.empty());
  h.Frames(1);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 4, 4), 3);
  EXPECT_EQ(h.Platform.AllSounds, (std::vector<std::string>{"rivuzi.wav"}));
}

// ---------------------------------------------------------------------------
// Saving.

TEST(ReplaySave, RightAfterStartUpThereIsNothingToSave) {
  Harness h;
  SaveReplay(h, h.Dir / "empty.qrp", "Rin");
  EXPECT_FALSE(std::filesystem::exists(h.Dir / "empty.qrp"));
  EXPECT_TRUE(h.Platform.FileDialogs.empty());  // no name asked, no file dialog
  ASSERT_EQ(h.Platform.Messages.size(), 1u);
  EXPECT_EQ(h.Platform.Messages[0].rfind("info: ", 0), 0u);
  EXPECT_EQ(h.Shell.ReplayRec.PlayerName.Text(), std::string());
}

TEST(ReplaySave, PlayWithThreeClicksStoresTheStageAsItBeganAndThreeEntries) {
  Harness h;
  TStageData s = MakeStage({}, 30);
  MapSet(s.Map, 4, 4, 4);
  MapSet(s.Map, 9, 9, 24);
  h.LoadStage(s);
  h.Frames(5);
  h.Shell.FieldClick(TMouseButton::mbLeft, Px(4), Px(4));  // count 10
  h.Frames(2);
  h.Shell.FieldClick(TMouseButton::mbRight, Px(9), Px(9));  // count 14
  h.Shell.FieldClick(TMouseButton::mbLeft, Px(7), Px(2));   // count 14, a plain panel
  h.Frames(1);
  SaveReplay(h, h.Dir / "three.qrp", std::string(30, 'n'));
  const auto bytes = ReadAll(h.Dir / "three.qrp");
  ASSERT_EQ(bytes.size(), 1108u);
  TReplayData r;
  r.Read(std::span<const std::uint8_t, 1108>(bytes.data(), 1108));
  EXPECT_EQ(r.Stage, s);  // the arrows as they were before the clicks
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 4, 4), 1);
  EXPECT_EQ(r.ClickCount, 3);
  EXPECT_EQ(r.Clicks[0], (TClickEntry{4, 4, 1, 0, 10}));
  EXPECT_EQ(r.Clicks[1], (TClickEntry{9, 9, 2, 0, 14}));
  EXPECT_EQ(r.Clicks[2], (TClickEntry{7, 2, 1, 0, 14}));
  for (int i = 3; i < 100; ++i) EXPECT_EQ(r.Clicks[i], (TClickEntry{})) << i;
  EXPECT_EQ(r.PlayerName.Text(), std::string(24, 'n'));
}

TEST(ReplaySave, HundredAndTwentyClicksKeepTheLastInEntry99) {
  // Every visible cell gets clicked, so the player starts on the border, out of the way.
  Harness h;
  TStageData s = MakeStage({}, 30);
  MapSet(s.Map, 0, 5, 17);
  h.LoadStage(s);
  h.Frames(2);
  for (int i = 0; i < 120; ++i) {
    h.Shell.FieldClick(TMouseButton::mbLeft, Px(1 + i % 11), Px(1 + i / 11 % 10));
    if (i % 7 == 0) h.Frames(1);
  }
  SaveReplay(h, h.Dir / "many.qrp");
  const auto bytes = ReadAll(h.Dir / "many.qrp");
  ASSERT_EQ(bytes.size(), 1108u);
  TReplayData r;
  r.Read(std::span<const std::uint8_t, 1108>(bytes.data(), 1108));
  EXPECT_EQ(r.ClickCount, 100);
  // Click 119: cell (1 + 119 mod 11, 1 + 10 mod 10) = (10, 1), made after 17 more
  // frames (one after each of the clicks 0, 7, ..., 112).
  EXPECT_EQ(r.Clicks[99].ClickX, 10);
  EXPECT_EQ(r.Clicks[99].ClickY, 1);
  EXPECT_EQ(r.Clicks[99].ClickFrame, 2 * (2 + 17));
  EXPECT_EQ(r.Clicks[98].ClickX, 1 + 98 % 11);
}

TEST(ReplaySave, RecordedStartClearsOnlyTheCellsOfOldEntries) {
  // A replay with many clicks is loaded, then a stage is played: the entries keep
  // the old buttons and stamps but point at the hidden corner (0, 0). Played back,
  // they turn an arrow that lies in that corner.
  Harness h;
  TStageData s = MakeStage({}, 60);
  MapSet(s.Map, 0, 0, 1);
  TReplayData old = Record(s, {});
  for (TClickEntry& e : old.Clicks) e = {5, 5, 1, 7, 0};
  WriteRecord(h.Dir / "old.qrp", old);
  LoadReplay(h, h.Dir / "old.qrp");
  h.LoadStage(s);
  for (const TClickEntry& e : h.Shell.ReplayRec.Clicks) EXPECT_EQ(e, (TClickEntry{0, 0, 1, 7, 0}));
  h.Frames(1);
  SaveReplay(h, h.Dir / "new.qrp");
  LoadReplay(h, h.Dir / "new.qrp");
  h.Frames(4);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 0, 0), 1);  // four left turns come round
  h.Frames(1);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 0, 0), 2);
}

// ---------------------------------------------------------------------------
// A saved play plays back as it was played.

namespace {

struct Snapshot {
  int state, frameCount, timeLeft, score;
  int x, y, frame, fallen;
  std::vector<int> enemies;
  TMap map;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Snap(const TGameShell& f) {
  Snapshot s{f.GameState, f.FrameCount, f.TimeLeft, f.Player.Score, f.Player.PixelX, f.Player.PixelY,
             f.Player.Frame, f.Player.Fallen, {}, f.Stage.Map};
  for (int i = 1; i <= f.EnemyCount(); ++i) {
    const TLifeEnemy& e = f.Enemies[i];
    s.enemies.insert(s.enemies.end(), {e.PixelX, e.PixelY, e.Kind, e.Frame, e.Fallen, e.Erased});
  }
  return s;
}

// The player walks right along row 5; three clicks send it up column 4 over the
// blossom, right along row 1 and up off the field at column 9. A red enemy runs
// along row 10 and turns on the red arrow at (6, 10).
TStageData RouteStage() {
  TStageData s = MakeStage({}, 60, {{3, 0, 9}});
  MapSet(s.Map, 1, 5, 17);
  MapSet(s.Map, 4, 5, 4);
  MapSet(s.Map, 4, 2, 19);
  MapSet(s.Map, 4, 1, 1);
  MapSet(s.Map, 9, 1, 4);
  MapSet(s.Map, 1, 10, 4);
  MapSet(s.Map, 6, 10, 24);
  return s;
}
constexpr int kRouteFrames = 300;

std::vector<Snapshot> PlayBack(Harness& h, const std::filesystem::path& file) {
  LoadReplay(h, file);
  std::vector<Snapshot> trace;
  for (int k = 0; k < kRouteFrames; ++k) {
    h.Frames(1);
    trace.push_back(Snap(h.Shell));
  }
  return trace;
}

}  // namespace

TEST(ReplayPlayback, SavedPlayLoadsAndPlaysFrameForFrame) {
  Harness h;
  h.LoadStage(RouteStage());
  std::vector<Snapshot> played;
  for (int k = 0; k < kRouteFrames; ++k) {
    // Clicks come between frame steps: one in READY, two well into the play.
    if (k == 10) h.Shell.FieldClick(TMouseButton::mbLeft, Px(4), Px(5));
    if (k == 120) h.Shell.FieldClick(TMouseButton::mbRight, Px(4), Px(1));
    if (k == 200) h.Shell.FieldClick(TMouseButton::mbLeft, Px(9), Px(1));
    h.Frames(1);
    played.push_back(Snap(h.Shell));
  }
  ASSERT_EQ(h.Shell.ReplayRec.ClickCount, 3);
  EXPECT_EQ(h.Shell.ReplayRec.Clicks[0].ClickFrame, 20);
  EXPECT_EQ(h.Shell.ReplayRec.Clicks[1].ClickFrame, 155);  // 2 (119 - 42) + 1
  EXPECT_TRUE(h.Shell.Player.HasBlossom);
  EXPECT_LT(h.Shell.Player.PixelY, 0);  // gone up at column 9
  EXPECT_EQ(h.Shell.Player.PixelX, 256);
  SaveReplay(h, h.Dir / "route.qrp");

  // In a freshly started program, and in the same one later on the clock. There the
  // one-second timer of the play is still running and ticks once in the playback's
  // READY, so only the countdown may differ: it runs by the clock, not by frames.
  Harness fresh;
  std::filesystem::copy_file(h.Dir / "route.qrp", fresh.Dir / "route.qrp");
  const std::vector<Snapshot> anew = PlayBack(fresh, fresh.Dir / "route.qrp");
  std::vector<Snapshot> again = PlayBack(h, h.Dir / "route.qrp");
  for (int k = 0; k < kRouteFrames; ++k) {
    ASSERT_EQ(anew[k], played[k]) << "frame " << k;
    Snapshot s = again[k];
    s.timeLeft = played[k].timeLeft;
    ASSERT_EQ(s, played[k]) << "frame " << k;
  }
}

// ---------------------------------------------------------------------------
// Loading.

TEST(ReplayLoad, MissingFilePlaysTheRecordAsItWas) {
  Harness h;
  h.RunUntilState(gsTitle);
  EXPECT_FALSE(h.Shell.LoadReplayFile((h.Dir / "none.qrp").string()));
  EXPECT_EQ(h.Shell.CurrentFile, (h.Dir / "none.qrp").string());
  // At start-up the record is all zero: an untimed stage of cyan glass, no enemies.
  EXPECT_EQ(h.Shell.Stage, TStageData{});
  EXPECT_TRUE(h.Shell.Replaying);
  EXPECT_EQ(h.Shell.GameState, gsReady);
  EXPECT_FALSE(h.Shell.TimeLimited);
  EXPECT_TRUE(h.Platform.Messages.empty());

  // With a recorded play in the record, that play runs again.
  const TStageData s = MakeStage({"4 4 4"}, 33);
  h.LoadStage(s);
  h.Frames(3);
  LoadReplay(h, h.Dir / "gone.qrp");
  EXPECT_EQ(h.Shell.Stage, s);
  EXPECT_TRUE(h.Shell.Replaying);
  EXPECT_EQ(h.Shell.TimeLeft, 34);
  EXPECT_EQ(h.Shell.GameMode, gmSingle);
}

TEST(ReplayLoad, FileShorterThanARecordLeavesTheRecordAndStartsNothing) {
  Harness h;
  TStageData s = MakeStage({"4"}, 20);
  WriteRecord(h.Dir / "good.qrp", Record(s, {{1, 1, 1, 0, 0}}));
  LoadReplay(h, h.Dir / "good.qrp");
  h.Frames(50);
  const TReplayData record = h.Shell.ReplayRec;
  const TStageData live = h.Shell.Stage;
  const std::uint8_t state = h.Shell.GameState;
  const std::int32_t count = h.Shell.FrameCount;

  TReplayData other = Record(MakeStage({"1 1 1"}, 5), {});
  std::filesystem::create_directories(h.Dir / "folder.qrp");  // cannot be read at all
  for (std::size_t size : {std::size_t{272}, std::size_t{1107}, std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(size);
    const auto file = h.Dir / (size == 1 ? "folder.qrp" : "short.qrp");
    if (size != 1) WriteRecord(file, other, size);
    h.Platform.Messages.clear();
    LoadReplay(h, file);
    EXPECT_EQ(h.Platform.Messages.size(), 1u);
    EXPECT_FALSE(h.Shell.LoadReplayFile(file.string()));
    EXPECT_EQ(h.Shell.ReplayRec, record);
    EXPECT_EQ(h.Shell.Stage, live);
    EXPECT_EQ(h.Shell.GameState, state);
    EXPECT_EQ(h.Shell.FrameCount, count);
  }
}

TEST(ReplayInformation, RightAfterStartUpShowsTheThreeLabelsEmpty) {
  Harness h;
  h.Platform.RecordAllSounds = true;
  h.Shell.ReplayInfoCommand();
  ASSERT_EQ(h.Platform.Messages.size(), 1u);
  EXPECT_EQ(h.Platform.Messages[0], "info: PlayerName : \r\nDesigner : \r\nDesignerComment : ");
  EXPECT_EQ(h.Platform.AllSounds, (std::vector<std::string>{"reverse.wav"}));
}

TEST(ReplayLoad, LongerFileLoadsItsFirstRecord) {
  Harness h;
  TReplayData r = Record(MakeStage({"4"}, 20), {{2, 2, 1, 0, 9}});
  r.PlayerName.Assign("Sora");
  r.ClicksAtEnd = 1;
  WriteRecord(h.Dir / "long.qrp", r, 1200);
  LoadReplay(h, h.Dir / "long.qrp");
  TReplayData loaded = h.Shell.ReplayRec;
  EXPECT_EQ(loaded.ClickCount, 0);  // the playback cursor starts at 0
  loaded.ClickCount = r.ClickCount;
  EXPECT_EQ(loaded, r);
  EXPECT_EQ(h.Shell.Stage, r.Stage);
}

TEST(ReplayLoad, ReplayCommandPlaysTheLastPlayFromTheMapItBeganWith) {
  Harness h;
  TStageData s = MakeStage({"17 19 4"}, 30);
  h.LoadStage(s);
  h.Frames(1);
  h.Shell.FieldClick(TMouseButton::mbLeft, Px(3), Px(1));  // 4 -> 1
  h.RunUntilState(gsPlay);
  h.Frames(10);
  ASSERT_TRUE(h.Shell.Player.HasBlossom);
  ASSERT_EQ(MapGet(h.Shell.Stage.Map, 2, 1), 13);
  h.Shell.PlayReplayCommand();
  EXPECT_TRUE(h.Shell.Replaying);
  EXPECT_EQ(h.Shell.Stage, s);
  EXPECT_EQ(h.Shell.Player.Score, 0);
  // The logged click, stamped 2, waits in step 0 (count 1) and comes in step 1 (3).
  h.Frames(1);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 3, 1), 4);
  h.Frames(1);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 3, 1), 1);
}

TEST(ReplaySave, ClicksAtEndIsSetByAClearAndByDyingButNotByAFall) {
  struct Case {
    const char* what;
    TStageData stage;
    int expect;
  };
  // The player starts on (2, 2) facing right: a pit next to it, an enemy on it, or
  // neither (the clear is then made by hand).
  TStageData fall = MakeStage({". 17 9"}, 60);
  TStageData caught = MakeStage({". 17"}, 60, {{1, 1, 0}});
  TStageData clear = MakeStage({". 17"}, 60);
  for (const Case& c : {Case{"fall", fall, 0}, Case{"caught", caught, 2}, Case{"clear", clear, 2}}) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.LoadStage(c.stage);
    h.Shell.ReplayRec.ClicksAtEnd = 0;
    h.Shell.FieldClick(TMouseButton::mbLeft, Px(5), Px(5));
    h.Shell.FieldClick(TMouseButton::mbLeft, Px(6), Px(5));
    if (std::string(c.what) == "clear") {
      TLife& p = h.Shell.Player;
      p.HasBlossom = p.HasSwan = p.HasWaves = p.HasCrescent = p.OnGoal = true;
    }
    h.Frames(80);
    EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 2);
    EXPECT_EQ(h.Shell.ReplayRec.ClicksAtEnd, c.expect);
  }
}
