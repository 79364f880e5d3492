// A frame is composed again only where something was drawn: where the creatures
// and signs were, and the panels redrawn since. Checked against frames copied
// whole, frame for frame, through every shipped play, seeks, pauses, the title's
// demonstrations and a game with clicks; and the blocks handed to the window with
// each frame cover every pixel that changed since the frame before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "app/Headless.h"
#include "ui/Pictures.h"

using namespace quillane;
using quillane::test::Harness;
using quillane::test::PumpFrame;
using quillane::test::ShippedPlays;
namespace fs = std::filesystem;

namespace {

constexpr int kB = BlockMarks::kBlock;

// A picture of distinct pixels, so that any misplaced copy shows.
Bitmap Numbered(int width, int height, Pixel base) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.Set(x, y, base + static_cast<Pixel>(y * width + x));
  return b;
}

// The blocks of a frame of 11 x 10 blocks, as a text row by row ("." or "#").
std::string Blocks(const BlockMarks& m) {
  std::string s;
  for (int by = 0; by < 10; ++by) {
    for (int bx = 0; bx < 11; ++bx) s += m.Has(bx, by) ? '#' : '.';
    s += '\n';
  }
  return s;
}

// Blocks at which two frames of one size differ.
BlockMarks Differing(const Bitmap& a, const Bitmap& b) {
  BlockMarks d;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.At(x, y) != b.At(x, y)) d.Mark({x, y, x + 1, y + 1});
  return d;
}

}  // namespace

TEST(BlockMarks, MarksTheBlocksARectangleTouches) {
  struct Case {
    TRect r;
    std::vector<std::pair<int, int>> blocks;  // (bx, by)
  } cases[] = {
      {{0, 0, 32, 32}, {{0, 0}}},                                 // one panel exactly
      {{31, 31, 33, 33}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},       // across both edges
      {{40, 70, 72, 102}, {{1, 2}, {2, 2}, {1, 3}, {2, 3}}},      // a creature between panels
      {{-10, -40, 20, 5}, {{0, 0}}},                              // above and left of the field
      {{330, 300, 362, 332}, {{10, 9}, {11, 9}, {10, 10}, {11, 10}}},  // past the field's edge
      {{64, 64, 64, 96}, {}},                                     // no width
      {{-64, 0, 0, 32}, {}},                                      // wholly left of the picture
      {{76, 148, 276, 172}, {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {2, 5}, {3, 5},
                              {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}}},  // a sign
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.Left << "," << c.r.Top << " " << c.r.Right << "," << c.r.Bottom);
    BlockMarks m;
    m.Mark(c.r);
    BlockMarks expected;
    for (auto [bx, by] : c.blocks) expected.Mark({bx * kB, by * kB, bx * kB + 1, by * kB + 1});
    for (int by = 0; by < BlockMarks::kMaxDown; ++by) EXPECT_EQ(m.Row(by), expected.Row(by)) << "row " << by;
    EXPECT_EQ(m.Any(), !c.blocks.empty());
    EXPECT_FALSE(m.All());
  }
  BlockMarks far;
  far.Mark({500, 500, 520, 520});  // beyond what is told block by block: everything
  EXPECT_TRUE(far.All());
  EXPECT_TRUE(far.Has(0, 0));
  far.Clear();
  EXPECT_FALSE(far.Any());
}

TEST(BlockMarks, CopyMarkedBlocksCopiesThoseBlocksAndNoOther) {
  const Bitmap src = Numbered(352, 320, 0xFF000000u);
  BlockMarks m;
  m.Mark({0, 0, 1, 1});         // a corner
  m.Mark({64, 96, 160, 97});    // a run of three blocks side by side
  m.Mark({330, 300, 340, 310});  // the last block of the field, by the edge
  m.Mark({340, 100, 380, 101});  // running off the right edge
  Bitmap dst(352, 320, kBlack);
  CopyMarkedBlocks(dst, src, m);
  EXPECT_EQ(Blocks(Differing(dst, Bitmap(352, 320, kBlack))), Blocks(m));
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 352; ++x)
      if (m.Has(x / kB, y / kB)) {
        ASSERT_EQ(dst.At(x, y), src.At(x, y)) << x << "," << y;
      }
  BlockMarks all;
  all.MarkAll();
  CopyMarkedBlocks(dst, src, all);
  EXPECT_EQ(dst, src);
}

TEST(BlockMarks, OnlyTheCandidateBlocksAreComparedAndOnlyWhatDiffersIsCopied) {
  const Bitmap from = Numbered(352, 320, 0xFF100000u);
  Bitmap to(352, 320, kBlack);
  BlockMarks candidates;
  candidates.Mark({32, 32, 33, 33});
  candidates.Mark({320, 288, 352, 320});
  std::vector<TRect> changed(BlockCount(from, kB), TRect{1, 2, 3, 4});
  EXPECT_EQ(CopyChangedBlocks(from, to.Data(), 352, candidates, changed.data()), 2);
  EXPECT_EQ(Blocks(Differing(to, Bitmap(352, 320, kBlack))), Blocks(candidates));  // nothing else copied
  for (int by = 0; by < 10; ++by)
    for (int bx = 0; bx < 11; ++bx)
      EXPECT_EQ(changed[by * 11 + bx],
                (candidates.Has(bx, by) ? TRect{bx * kB, by * kB, bx * kB + kB, by * kB + kB} : TRect{}));
  // Candidates that are already alike are neither counted nor given bounds.
  EXPECT_EQ(CopyChangedBlocks(from, to.Data(), 352, candidates, changed.data()), 0);
  for (const TRect& r : changed) EXPECT_EQ(r, TRect{});

  // A few pixels changed across a block edge: each block gives the bounds of its
  // own, and only those are copied.
  Bitmap moved = from;
  moved.Fill({30, 40, 35, 42}, kWhite);  // over blocks (0, 1) and (1, 1)
  moved.Set(33, 60, kWhite);             // and lower in (1, 1)
  Bitmap shown = from;
  BlockMarks all;
  all.MarkAll();
  EXPECT_EQ(CopyChangedBlocks(moved, shown.Data(), 352, all, changed.data()), 2);
  EXPECT_EQ(shown, moved);
  EXPECT_EQ(changed[1 * 11 + 0], (TRect{30, 40, 32, 42}));
  EXPECT_EQ(changed[1 * 11 + 1], (TRect{32, 40, 35, 61}));
  EXPECT_EQ(std::count(changed.begin(), changed.end(), TRect{}), 110 - 2);
}

namespace {

// Two shells side by side: one composing from the blocks drawn on, one copying
// every frame whole. Each step, both show the same frame, and the blocks the first
// hands to the window cover every change since the frame it showed before.
class SideBySide {
 public:
  // With the shipped stages and demonstrations when withShipped.
  explicit SideBySide(bool withShipped = false) {
    whole_.Shell.ComposeWhole = true;
    if (!withShipped) return;
    const fs::path built = fs::path(QUILLANE_BUILD_DIR) / "system";
    Both([&](Harness& h) {
      fs::copy(built, h.Dir / "system", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    });
  }

  template <typename F>
  void Both(F&& f) {
    f(blocks_);
    f(whole_);
  }
  void Step() {
    Both([](Harness& h) { h.Platform.Step(h.Shell); });
    Check();
  }
  void Check() {
    ++checked_;
    ASSERT_EQ(blocks_.Shell.FrameBmp, whole_.Shell.FrameBmp) << "frame " << checked_;
    ASSERT_EQ(blocks_.Platform.FramesShown, whole_.Platform.FramesShown);
    if (blocks_.Platform.FramesShown == shownCount_) return;
    shownCount_ = blocks_.Platform.FramesShown;
    const Bitmap& now = *blocks_.Platform.LastFrame;
    if (!shown_.Empty()) {
      BlockMarks missed = Differing(shown_, now);
      const BlockMarks& drawn = blocks_.Platform.Drawn;
      for (int by = 0; by < BlockMarks::kMaxDown; ++by)
        ASSERT_EQ(missed.Row(by) & ~drawn.Row(by), 0) << "frame " << checked_ << ", block row " << by;
    }
    shown_ = now;
    blocks_.Platform.Drawn.Clear();
  }
  Harness& Blocks() { return blocks_; }
  long Checked() const { return checked_; }

 private:
  Harness blocks_, whole_;
  Bitmap shown_;
  long shownCount_ = 0;
  long checked_ = 0;
};


}  // namespace

TEST(Composing, EveryShippedPlayWatchedWithSeeksAndPausesComposesAsWholeFrames) {
  for (const fs::path& play : ShippedPlays()) {
    SCOPED_TRACE(play.filename().string());
    SideBySide s;
    s.Both([&](Harness& h) {
      h.Platform.FileAnswers.push_back(play.string());
      h.Shell.LoadReplayCommand();
    });
    ASSERT_TRUE(s.Blocks().Shell.WatchingReplay());
    const int last = s.Blocks().Shell.WatchLast;
    s.Check();
    for (int k = 0; k < last + 60 && s.Blocks().Shell.WatchingReplay(); ++k) {
      if (k == 150 || k == last / 2) {
        // A seek back, then forward past where the play was.
        s.Both([&](Harness& h) { h.Shell.SeekReplay(40); });
        s.Check();
        s.Both([&](Harness& h) { h.Shell.SeekReplay(k + 30); });
        s.Check();
      }
      if (k == 200 || k == 203) {
        s.Both([](Harness& h) { h.Shell.PauseKey(); });  // paused for three frames, then on
        s.Check();
      }
      if (k == last - 5) {
        s.Both([&](Harness& h) { h.Shell.SeekReplay(last); });  // to the end, the loss or clear shown
        s.Check();
      }
      s.Both(PumpFrame);
      s.Check();
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(s.Checked(), 200);
  }
}

TEST(Composing, TheTitleTheDemonstrationsAndAGameWithClicksComposeAsWholeFrames) {
  SideBySide s(true);
  ASSERT_TRUE(fs::exists(s.Blocks().Dir / "system/demos/1.QRP"));
  // The opening, the title, the demonstrations in turn.
  for (int i = 0; i < 9000; ++i) {
    s.Step();
    if (HasFatalFailure()) return;
  }
  // A game of the stages in order with a click now and then on the field, a
  // pause, until it is over.
  s.Both([](Harness& h) { h.Shell.GameStartCommand(); });
  for (int i = 0; i < 16000; ++i) {
    if (i % 37 == 0) {
      const int x = 16 + 32 * (i / 37 % 11), y = 16 + 32 * (i / 407 % 10);
      s.Both([&](Harness& h) { h.Shell.FieldClick(TMouseButton::mbLeft, x, y); });
      s.Check();
    }
    if (i == 600 || i == 640) {
      s.Both([](Harness& h) { h.Shell.PauseKey(); });
      s.Check();
    }
    s.Step();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(s.Blocks().Shell.GameMode, gmTitle) << "the game is over by now";
}

TEST(Composing, SheetsLeftOutOfStartUpAreMadeByTheFirstFrameThatDrawsThem) {
  const TReplayData record = quillane::test::ReadReplayFile(fs::path(QUILLANE_SOURCE_DIR) / "tests/solutions/004.qrp");
  struct Shell {
    explicit Shell(bool defer) {
      game.DeferLaterPictures = defer;
      game.StartUp("./", "");
    }
    PatternPictures pictures;
    VirtualPlatform platform{pictures};
    TGameShell game{platform};
  } deferred(true), usual(false);
  EXPECT_EQ(deferred.game.PlayerSprites, nullptr);
  EXPECT_NE(usual.game.PlayerSprites, nullptr);
  EXPECT_EQ(TraceOfRecord(deferred.game, deferred.platform, record, 30000),
            TraceOfRecord(usual.game, usual.platform, record, 30000));
  EXPECT_EQ(deferred.game.FrameBmp, usual.game.FrameBmp);
  EXPECT_NE(deferred.game.SmallLogoSprites, nullptr);
}

// A field composed with its creatures (as the stage editor shows a stage) makes
// the creature sheets and leaves the signs and the title for the first frame that
// draws one; what it draws is the same as with every sheet made at start-up.
TEST(Composing, APlayfieldMakesTheCreatureSheetsAndLeavesTheSigns) {
  PatternPictures pictures;
  VirtualPlatform platform{pictures}, usualPlatform{pictures};
  TGameShell game{platform}, usual{usualPlatform};
  game.DeferLaterPictures = true;
  game.StartUp("./", "");
  usual.StartUp("./", "");
  // The first shipped stage with an enemy on it.
  char name[16];
  for (int n = 1; n <= 30 && game.EnemyCount() == 0; ++n) {
    std::snprintf(name, sizeof name, "%03d.qst", n);
    ASSERT_TRUE(game.StartStage(false, (fs::path(QUILLANE_SOURCE_DIR) / "data/system/stages" / name).string()));
  }
  ASSERT_TRUE(usual.StartStage(false, (fs::path(QUILLANE_SOURCE_DIR) / "data/system/stages" / name).string()));
  for (TGameShell* shell : {&game, &usual}) {
    shell->FreezeCreatures();
    shell->Player.Update(shell->Stage.Map);
    for (int i = 1; i <= shell->EnemyCount(); ++i) shell->Enemies[i].Update(shell->Stage.Map);
    shell->DrawAllCells();
    shell->ComposePlayfield();
  }
  ASSERT_GT(game.EnemyCount(), 0) << "the stage should show an enemy";
  EXPECT_EQ(game.FrameBmp, usual.FrameBmp);
  for (int kind = 1; kind <= 3; ++kind) EXPECT_NE(game.EnemySprites[kind], nullptr) << kind;
  EXPECT_NE(game.PlayerSprites, nullptr);
  EXPECT_EQ(game.LogoSprites, nullptr);
  EXPECT_EQ(game.SmallLogoSprites, nullptr);
  EXPECT_EQ(game.TitleBmp.Width(), 0);
  game.FrameStep();  // READY
  EXPECT_NE(game.LogoSprites, nullptr);
  EXPECT_NE(game.SmallLogoSprites, nullptr);
  EXPECT_GT(game.TitleBmp.Width(), 0);
}

TEST(Composing, TheTitleLeftOutOfStartUpIsMadeByTheTitleFrame) {
  PatternPictures pictures;
  VirtualPlatform platform{pictures};
  TGameShell game{platform};
  game.DeferLaterPictures = true;
  game.StartUp("./", "");
  EXPECT_EQ(game.TitleBmp.Width(), 0);
  game.ShowTitle();
  const Bitmap title = LoadBuiltInPicture(pictures, "title1");
  EXPECT_EQ(game.TitleBmp, title);
  EXPECT_EQ(game.FrameBmp, title);
}
