// The shell with drawing off: every shipped solution and demonstration gives the
// same trace as with drawing on, the title's demonstration cycle and a game run
// the same way, no frame is composed, and a restarted shell plays exactly as a
// freshly built one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Harness.h"
#include "app/Headless.h"
#include "ui/Pictures.h"

using namespace quillane;
namespace fs = std::filesystem;
using quillane::test::ReadReplayFile;
using quillane::test::ShippedPlays;

namespace {

struct Shell {
  explicit Shell(bool drawing, const std::string& appDir = "./") {
    game.Drawing = drawing;
    game.StartUp(appDir, "");
  }
  PatternPictures pictures;
  VirtualPlatform platform{pictures};
  TGameShell game{platform};
};

std::string Trace(bool drawing, const TReplayData& record, long* framesShown = nullptr) {
  Shell shell(drawing);
  std::string trace = TraceOfRecord(shell.game, shell.platform, record, 30000);
  if (framesShown) *framesShown = shell.platform.FramesShown;
  return trace;
}

// The state a frame step leaves, beyond what a trace line holds.
void AppendState(const TGameShell& f, const VirtualPlatform& p, std::string& out) {
  AppendTraceLine(f.FrameCount, f, p, out);
  out += std::to_string(f.GameMode) + " " + std::to_string(f.StageNo) + " " +
         std::to_string(f.Player.Lives) + " " + std::to_string(f.Player.HiScore) + " " +
         std::to_string(f.DemoNo) + " " + std::to_string(p.Now) + " " + f.Status.TimeLab.Caption() +
         " " + f.Status.ScoreLab.Caption() + " " + f.Status.LifeLab.Caption() + "\n";
}

}  // namespace

TEST(NoDraw, EveryShippedSolutionAndDemonstrationTracesAlikeWithAndWithoutDrawing) {
  for (const fs::path& play : ShippedPlays()) {
    SCOPED_TRACE(play.filename().string());
    const TReplayData record = ReadReplayFile(play);
    long drawnFrames = 0, headlessFrames = 0;
    const std::string drawn = Trace(true, record, &drawnFrames);
    const std::string headless = Trace(false, record, &headlessFrames);
    EXPECT_EQ(drawn, headless);
    EXPECT_NE(drawn.find("result clear"), std::string::npos);
    EXPECT_GT(drawnFrames, 100);
    EXPECT_EQ(headlessFrames, 0);  // nothing was composed or shown
  }
}

TEST(NoDraw, TheTitlesDemonstrationsAndAGameRunAlike) {
  // From start-up: the opening, the title, the five demonstrations in turn; then a
  // game of stage 1 without clicks (lives lost, game over, back to the title).
  const std::string appDir = std::string(QUILLANE_BUILD_DIR) + "/";
  ASSERT_TRUE(fs::exists(appDir + "system/demos/1.QRP"));
  std::string states[2];
  for (int drawing = 0; drawing < 2; ++drawing) {
    Shell shell(drawing == 1, appDir);
    std::string& out = states[drawing];
    for (int i = 0; i < 12000; ++i) {
      shell.platform.Step(shell.game);
      AppendState(shell.game, shell.platform, out);
    }
    shell.game.GameStartCommand();
    for (int i = 0; i < 12000; ++i) {
      shell.platform.Step(shell.game);
      AppendState(shell.game, shell.platform, out);
    }
    EXPECT_EQ(shell.game.GameMode, gmTitle) << "the game is over by now";
  }
  EXPECT_EQ(states[0], states[1]);
  EXPECT_NE(states[0].find("\n3 "), std::string::npos);  // a demonstration was seen playing
}

TEST(NoDraw, ARestartedShellPlaysAsAFreshOne) {
  const fs::path solutions = fs::path(QUILLANE_SOURCE_DIR) / "tests/solutions";
  const TReplayData first = ReadReplayFile(solutions / "012.qrp");
  const TReplayData second = ReadReplayFile(solutions / "007.qrp");
  for (const bool drawing : {false, true}) {
    SCOPED_TRACE(drawing ? "drawing" : "no drawing");
    Shell used(drawing);
    // A messy first run: a play, a click of the mouse, a game started halfway.
    TraceOfRecord(used.game, used.platform, first, 1500);
    used.game.FieldClick(TMouseButton::mbLeft, 100, 100);
    used.game.GameStartCommand();
    for (int i = 0; i < 300; ++i) used.platform.Step(used.game);
    used.platform.Reset();
    used.game.Restart();
    const std::string again = TraceOfRecord(used.game, used.platform, second, 30000);

    Shell fresh(drawing);
    EXPECT_EQ(again, TraceOfRecord(fresh.game, fresh.platform, second, 30000));
    if (drawing) {
      // And the picture on screen is the same.
      ASSERT_NE(used.platform.LastFrame, nullptr);
      ASSERT_NE(fresh.platform.LastFrame, nullptr);
      EXPECT_TRUE(std::equal(used.game.FrameBmp.Data(),
                             used.game.FrameBmp.Data() + 352 * 320, fresh.game.FrameBmp.Data()));
    }
  }
}
