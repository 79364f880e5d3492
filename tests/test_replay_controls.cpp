// Watching a replay: a seek lands on the very frame a straight play shows there
// (rules and pixels), a step back and forth returns to it, fast play ends where
// normal play does, and a take-over makes a record that plays the taken-over
// play again exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Harness.h"

using namespace quillane;
using quillane::test::Harness;
using quillane::test::PumpFrame;
using quillane::test::ReadReplayFile;
using quillane::test::WriteReplayFile;
namespace fs = std::filesystem;

namespace {

const fs::path kSolutions = fs::path(QUILLANE_SOURCE_DIR) / "tests/solutions";


// Everything the simulator's trace tells of a frame, and the frame's pixels.
struct Frame {
  std::vector<std::int64_t> state;
  Bitmap picture;
  bool operator==(const Frame&) const = default;
};

Frame Capture(const TGameShell& f) {
  Frame fr;
  auto& s = fr.state;
  s = {f.GameState, f.FrameCount, f.TimeLeft, f.Player.Score, f.ReplayRec.ClickCount,
       f.Player.PixelX, f.Player.PixelY, f.Player.Frame, f.Player.Fallen, f.Player.Active};
  for (int i = 1; i <= f.EnemyCount(); ++i) {
    const TLifeEnemy& e = f.Enemies[i];
    s.insert(s.end(), {e.PixelX, e.PixelY, e.Kind, e.Frame, e.Fallen, e.Erased});
  }
  s.insert(s.end(), f.Stage.Map.begin(), f.Stage.Map.end());
  fr.picture = f.FrameBmp;
  return fr;
}

void Watch(Harness& h, const fs::path& file) {
  h.Platform.FileAnswers.push_back(file.string());
  h.Shell.LoadReplayCommand();
  ASSERT_TRUE(h.Shell.WatchingReplay());
}

// The straight play: every frame the pump shows, from the first.
std::vector<Frame> StraightPlay(const fs::path& file, int frames) {
  Harness h;
  Watch(h, file);
  std::vector<Frame> shown;
  for (int k = 1; k <= frames; ++k) {
    PumpFrame(h);
    EXPECT_EQ(h.Shell.WatchFrame, k);
    shown.push_back(Capture(h.Shell));
  }
  return shown;
}

}  // namespace

TEST(ReplayControls, ASeekShowsTheFrameAStraightPlayShowsThere) {
  for (const char* name : {"001.qrp", "012.qrp", "021.qrp"}) {
    SCOPED_TRACE(name);
    const fs::path file = kSolutions / name;
    Harness h;
    Watch(h, file);
    const int last = h.Shell.WatchLast;
    ASSERT_GT(last, 200);
    const std::vector<Frame> straight = StraightPlay(file, last + 50);
    // Out of order, forwards and backwards, over READY, play, the end and beyond.
    for (int k : {last, 1, 137, 2, 400, 41, 42, 90, last - 1, 300, last - 30, last - 12, 55}) {
      SCOPED_TRACE(k);
      h.Shell.SeekReplay(k);
      ASSERT_EQ(h.Shell.WatchFrame, k);
      EXPECT_EQ(Capture(h.Shell), straight[k - 1]);
    }
    // And on from a seek, the pump shows what the straight play showed next.
    h.Shell.SeekReplay(200);
    for (int k = 201; k <= 260; ++k) PumpFrame(h);
    EXPECT_EQ(Capture(h.Shell), straight[259]);
    // The end, and the frames after it.
    h.Shell.SeekReplay(last);
    for (int k = 0; k < 50; ++k) PumpFrame(h);
    EXPECT_EQ(Capture(h.Shell), straight[last + 49]);
  }
}

TEST(ReplayControls, AStepBackAndAStepForwardReturnToTheFrame) {
  const fs::path file = kSolutions / "005.qrp";
  Harness h;
  Watch(h, file);
  for (int k = 0; k < 300; ++k) PumpFrame(h);
  const Frame here = Capture(h.Shell);
  h.Shell.ToggleWatchPause();
  ASSERT_TRUE(h.Shell.WatchPaused);
  // Paused, the pump takes no steps and no game time.
  const std::uint32_t now = h.Platform.Now;
  for (int k = 0; k < 20; ++k) PumpFrame(h);
  EXPECT_EQ(h.Platform.Now, now);
  EXPECT_EQ(Capture(h.Shell), here);
  h.Shell.StepWatchBack();
  EXPECT_EQ(h.Shell.WatchFrame, 299);
  EXPECT_NE(Capture(h.Shell).state, here.state);
  h.Shell.StepWatchForward();
  EXPECT_EQ(h.Shell.WatchFrame, 300);
  EXPECT_EQ(Capture(h.Shell), here);
  // Five seconds on and back again.
  h.Shell.SeekBySeconds(5);
  EXPECT_EQ(h.Shell.WatchFrame, 300 + 5000 / 24);
  h.Shell.SeekBySeconds(-5);
  EXPECT_EQ(Capture(h.Shell), here);
}

TEST(ReplayControls, EverySpeedEndsWhereNormalPlayEnds) {
  const fs::path file = kSolutions / "014.qrp";
  std::vector<Frame> ends;
  for (int speed : {1, 2, 4, 8}) {
    SCOPED_TRACE(speed);
    Harness h;
    h.Platform.RecordAllSounds = true;
    Watch(h, file);
    h.Shell.SetWatchSpeed(speed);
    const int last = h.Shell.WatchLast;
    int frames = 0;
    while (h.Shell.WatchFrame < last && frames < 20000) {
      PumpFrame(h);
      ++frames;
    }
    // x8 takes an eighth of the pump's frames, and lands on the end exactly.
    EXPECT_EQ(frames, (last + speed - 1) / speed);
    h.Shell.SeekReplay(last);
    ends.push_back(Capture(h.Shell));
    if (speed > 2) {
      EXPECT_EQ(h.SoundCount("getin.wav"), 0);  // no cues at x4 and x8
    } else {
      EXPECT_GT(h.SoundCount("getin.wav"), 0);
    }
  }
  for (const Frame& end : ends) EXPECT_EQ(end, ends[0]);
}

// A take-over early in a replay, and one late enough that playback has passed so
// many empty entries that the log would be full (stage 9's log fills at frame 762).
struct TakeOverCase {
  const char* file;
  int frame;
};
class TakeOverAt : public ::testing::TestWithParam<TakeOverCase> {};
INSTANTIATE_TEST_SUITE_P(ReplayControls, TakeOverAt,
                         ::testing::Values(TakeOverCase{"003.qrp", 250}, TakeOverCase{"009.qrp", 800}));

TEST_P(TakeOverAt, ARecordThatPlaysTheTakenOverPlayAgain) {
  const fs::path file = kSolutions / GetParam().file;
  Harness h;
  Watch(h, file);
  const int k = GetParam().frame;
  h.Shell.SeekReplay(k);
  const Frame atTakeOver = Capture(h.Shell);
  // The replay's own clicks applied so far; the empty entries passed after them are none.
  int applied = h.Shell.ReplayRec.ClickCount;
  while (applied > 0 && h.Shell.ReplayRec.Clicks[applied - 1] == TClickEntry{}) --applied;
  ASSERT_TRUE(h.Shell.TakeOver());
  EXPECT_FALSE(h.Shell.Replaying);
  EXPECT_FALSE(h.Shell.WatchingReplay());
  // The player plays on: two clicks of their own, then to the end of the play.
  int taken = 0;
  const auto play = [&](int n) {
    for (int i = 0; i < n; ++i, ++taken) PumpFrame(h);
  };
  play(30);
  h.Shell.FieldClick(TMouseButton::mbLeft, 32 * 5 + 16, 32 * 8 + 16);
  play(30);
  h.Shell.FieldClick(TMouseButton::mbRight, 32 * 9 + 16, 32 * 2 + 16);
  for (int i = 0; i < 20000 && h.Platform.Kept.empty(); ++i) play(1);
  ASSERT_EQ(h.Platform.Kept.size(), 1u);
  const TReplayData record = h.Platform.Kept[0].Play;
  // The player's two clicks follow the replay's own, each in an entry of its own.
  EXPECT_EQ(record.ClickCount, applied + 2);
  EXPECT_EQ(record.Clicks[applied].Button, 1);
  EXPECT_EQ(record.Clicks[applied + 1].Button, 2);
  EXPECT_EQ(record.Stage, ReadReplayFile(file).Stage);
  const Frame liveEnd = Capture(h.Shell);

  // The new record, watched: the original's frame at the take-over, then, as many
  // frames on as the player played, the state the player's play ended in.
  // Playback counts every entry it passes, the empty ones too: the click counter aside.
  const auto withoutCounter = [](std::vector<std::int64_t> state) {
    state.erase(state.begin() + 4);
    return state;
  };
  WriteReplayFile(h.Dir / "taken.qrp", record);
  Harness again;
  Watch(again, h.Dir / "taken.qrp");
  again.Shell.SeekReplay(k);
  EXPECT_EQ(withoutCounter(Capture(again.Shell).state), withoutCounter(atTakeOver.state));
  for (int i = 0; i < taken; ++i) PumpFrame(again);
  EXPECT_EQ(withoutCounter(Capture(again.Shell).state), withoutCounter(liveEnd.state));
}

TEST(ReplayControls, NothingToTakeOverOnceTheReplayHasEnded) {
  Harness h;
  Watch(h, kSolutions / "002.qrp");
  h.Shell.SeekReplay(h.Shell.WatchLast);
  EXPECT_FALSE(h.Shell.TakeOver());
  EXPECT_TRUE(h.Shell.WatchingReplay());
}

TEST(ReplayControls, DemonstrationsHaveNoControls) {
  Harness h;
  fs::copy_file(kSolutions / "001.qrp", h.Dir / "system/demos/1.QRP");
  h.Shell.StartNextDemo();
  EXPECT_FALSE(h.Shell.WatchingReplay());
  EXPECT_EQ(h.Shell.StepsPerFrame(), 1);
  h.Shell.ToggleWatchPause();
  EXPECT_FALSE(h.Shell.WatchPaused);
  h.Shell.CycleWatchSpeed(true);
  EXPECT_EQ(h.Shell.StepsPerFrame(), 1);
  EXPECT_FALSE(h.Shell.TakeOver());
}

TEST(ReplayControls, TheSpeedKeysStopAtX1AndX8) {
  Harness h;
  Watch(h, kSolutions / "001.qrp");
  // Up from x1 goes x2, x4, x8 and stays; down comes back to x1 and stays.
  const struct {
    bool up;
    int speed;
  } presses[] = {{true, 2}, {true, 4}, {true, 8}, {true, 8}, {false, 4}, {false, 2}, {false, 1}, {false, 1}};
  for (const auto& press : presses) {
    h.Shell.CycleWatchSpeed(press.up);
    EXPECT_EQ(h.Shell.WatchSpeed, press.speed);
  }
}
