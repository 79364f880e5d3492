// The game shell on the virtual clock: the opening, the title and its
// demonstrations, READY / GO / play, pausing, the menu's questions, and how a
// stage ends (clear, fall, caught, time up) in a game and alone.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Harness.h"
#include "ui/FieldDraw.h"

using namespace quillane;
using quillane::test::Harness;
using quillane::test::MakeStage;
using quillane::test::WriteStageFile;
using quillane::test::WriteDemoFile;
namespace fs = std::filesystem;

namespace {

constexpr int kPanelPic = 0, kPlayerPic = 4, kLogoPic = 5, kGameOverPic = 6;
Pixel Pattern(int picture, int x, int y) { return PatternPictures::PatternPixel(picture, x, y); }
// Column 0 of each big sign, drawn at (76, 148).
Pixel SignPixel(int sign, int u = 0, int v = 0) { return Pattern(kLogoPic, 200 * sign + u, v); }

// The player walks the top row to the right: four symbols, then the goal (cell 6).
TStageData ClearStage(int timeLimit = 300) {
  return MakeStage({"17 19 20 21 22 18 70 70 70 70 70"}, timeLimit);
}
// A pit in cell 6 of the top row.
TStageData PitStage() { return MakeStage({"17 70 70 70 70 9 70 70 70 70 70"}); }
// A small loop in the top left corner that the player walks for ever.
TStageData LoopStage(int timeLimit) { return MakeStage({"17 3", "1 2"}, timeLimit); }
// A green enemy standing in cell 6 of the top row, in the player's way.
TStageData CatchStage() {
  return MakeStage({"17 70 70 70 70 70 70 70 70 70 70"}, 300, {TEnemyStart{1, 5, 0}});
}

void WriteGameStage(const Harness& h, int n, const TStageData& s) {
  WriteStageFile(h.Dir / "system/stages" / (ThreeDigits(n) + ".qst"), s);
}

void WriteReplayFile(const fs::path& path, const TReplayData& r) {
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  r.Write(bytes);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Steps until cond holds after a step; the virtual time at which that step ran.
std::uint32_t StepUntil(Harness& h, const std::function<bool()>& cond, int limit = 3000) {
  for (int i = 0; i < limit; ++i) {
    const std::uint32_t t = h.Platform.Now;
    h.Platform.Step(h.Shell);
    if (cond()) return t;
  }
  ADD_FAILURE() << "the awaited moment never came";
  return 0;
}
std::uint32_t StepUntilState(Harness& h, int state, int limit = 3000) {
  return StepUntil(h, [&] { return h.Shell.GameState == state; }, limit);
}

// The sound cues of the last step.
bool StepPlayed(const VirtualPlatform& p, const std::string& name) {
  for (int i = 0; i < p.StepSoundCount; ++i)
    if (name == p.StepSounds[i].data()) return true;
  return false;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

Bitmap FieldPicture(const Harness& h, const TMap& map) {
  Bitmap b(352, 320);
  DrawField(b, h.Shell.PanelSheet, map);
  return b;
}

}  // namespace

// ---------------------------------------------------------------------------
// Opening, title and demonstrations

TEST(Shell, StartUpLeavesTheOpeningOfTheTitleMode) {
  Harness h;
  EXPECT_EQ(h.Shell.GameMode, gmTitle);
  EXPECT_EQ(h.Shell.GameState, gsOpening);
  EXPECT_TRUE(h.Shell.Running);
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_FALSE(h.Shell.Replaying);
  EXPECT_FALSE(h.Shell.DemoHeld);
  EXPECT_EQ(h.Shell.DemoNo, 0);
  EXPECT_EQ(h.Shell.StageNo, 1);
  EXPECT_EQ(h.Shell.Status.StageLab.Caption(), "-");
  EXPECT_EQ(h.Shell.Status.HiScoreLab.Caption(), "50000");
  // The opening shows the maker's logo field, drawn by start-up into the frame.
  TMap logo{};
  FillLogoField(logo);
  EXPECT_EQ(h.Shell.FrameBmp, FieldPicture(h, logo));
  h.Frames(50);
  EXPECT_EQ(h.Shell.GameState, gsOpening);
  EXPECT_EQ(h.Shell.FrameBmp, FieldPicture(h, logo));
  EXPECT_EQ(h.Platform.LastFrame, &h.Shell.FrameBmp);
}

TEST(Shell, TheOpeningLasts2500MsAndTheTitle10sBeforeTheFirstDemonstration) {
  Harness h;
  WriteDemoFile(h.Dir, 1, ClearStage());
  // The first step, at time 0, starts the opening's watch.
  const std::uint32_t tTitle = StepUntilState(h, gsTitle);
  EXPECT_GT(tTitle, 2500u);
  EXPECT_LE(tTitle, 2524u);
  EXPECT_EQ(h.Shell.FrameBmp, h.Shell.TitleBmp);
  EXPECT_FALSE(h.Shell.Playing);

  const std::uint32_t tDemo = StepUntilState(h, gsReady);
  EXPECT_GT(tDemo - tTitle, 10000u);
  EXPECT_LE(tDemo - tTitle, 10024u);
  EXPECT_EQ(h.Shell.DemoNo, 1);
  EXPECT_EQ(h.Shell.GameMode, gmTitle);
  EXPECT_TRUE(h.Shell.Replaying);
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_EQ(h.Shell.Stage.Map, ClearStage().Map);
  EXPECT_TRUE(h.Platform.Messages.empty());
}

// A demonstration file that is missing or cannot be read is passed over: the
// title stays, nobody is told, and the next demonstration comes 10 s later.
struct BrokenDemo {
  const char* Name;
  void (*Make)(const fs::path& file);
};

class SkippedDemonstration : public ::testing::TestWithParam<BrokenDemo> {};

TEST_P(SkippedDemonstration, LeavesTheTitleAndTheNextOneFollows10sLater) {
  Harness h;
  GetParam().Make(h.Dir / "system/demos/1.QRP");
  WriteDemoFile(h.Dir, 2, ClearStage());
  const std::uint32_t tTitle = StepUntilState(h, gsTitle);
  // 10 s on, demonstration 1 has had its turn and the title is still there.
  while (h.Platform.Now - tTitle < 10100) h.Frames(1);
  EXPECT_EQ(h.Shell.DemoNo, 1);
  EXPECT_EQ(h.Shell.GameState, gsTitle);
  EXPECT_EQ(h.Shell.GameMode, gmTitle);
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_FALSE(h.Shell.Replaying);
  EXPECT_EQ(h.Shell.FrameBmp, h.Shell.TitleBmp);
  EXPECT_TRUE(h.Platform.Messages.empty());
  // Another 10 s and demonstration 2 plays.
  const std::uint32_t tNext = StepUntilState(h, gsReady, 600);
  EXPECT_GT(tNext - tTitle, 20000u);
  EXPECT_LE(tNext - tTitle, 20048u);
  EXPECT_EQ(h.Shell.DemoNo, 2);
  EXPECT_TRUE(h.Shell.Replaying);
  EXPECT_EQ(h.Shell.Stage.Map, ClearStage().Map);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, SkippedDemonstration,
    ::testing::Values(BrokenDemo{"Missing", [](const fs::path&) {}},
                      BrokenDemo{"Short", [](const fs::path& f) {
                                   std::ofstream(f, std::ios::binary) << std::string(300, 'x');
                                 }},
                      BrokenDemo{"Folder", [](const fs::path& f) { fs::create_directories(f); }}),
    [](const ::testing::TestParamInfo<BrokenDemo>& demo) { return std::string(demo.param.Name); });

TEST(Shell, ADemonstrationPlaysItsStageAndTheTitleReturnsAfterItsClear) {
  Harness h;
  const TStageData stage = ClearStage();
  WriteDemoFile(h.Dir, 1, stage);
  WriteDemoFile(h.Dir, 2, stage);
  h.LoadStage(ClearStage(30));  // a different stage in the replay record
  h.Frames(20);          // READY's watch is running
  h.Shell.TitleCommand();  // a single stage: no question
  EXPECT_TRUE(h.Platform.Questions.empty());
  EXPECT_EQ(h.Shell.GameState, gsTitle);
  const std::uint32_t tBack = h.Platform.Now;

  // The title's 10 s start afresh, not from READY's start.
  const std::uint32_t tDemo = StepUntilState(h, gsReady, 600);
  EXPECT_GT(tDemo - tBack, 10000u);
  EXPECT_LE(tDemo - tBack, 10024u);
  EXPECT_EQ(h.Shell.DemoNo, 1);
  EXPECT_EQ(h.Shell.Stage, stage);
  EXPECT_EQ(h.Shell.FieldBmp, FieldPicture(h, stage.Map));
  EXPECT_TRUE(h.Platform.Messages.empty());

  // The demonstration clears its stage; 3.2 s later the title is back with the
  // score board cleared, and the next demonstration follows 10 s after that.
  // The corner mark: REPLAY during READY and GO!!, DEMONSTRATION in play, none after the clear.
  const Pixel demonstration = Pattern(7, 0, 0), replay = Pattern(7, 144, 0);
  h.Frames(1);
  EXPECT_EQ(h.Shell.FrameBmp.At(208, 300), replay);
  StepUntilState(h, gsGo);
  h.Frames(1);
  EXPECT_EQ(h.Shell.FrameBmp.At(208, 300), replay);
  StepUntilState(h, gsPlay);
  h.Frames(1);
  EXPECT_EQ(h.Shell.FrameBmp.At(208, 300), demonstration);
  const std::uint32_t tClear = StepUntilState(h, gsClear);
  EXPECT_FALSE(h.Shell.Replaying);
  EXPECT_GT(h.Shell.Player.Score, 0);
  h.Frames(1);
  EXPECT_EQ(h.Shell.FrameBmp.At(208, 300), h.Shell.FieldBmp.At(208, 300));
  const std::uint32_t tTitle = StepUntilState(h, gsTitle);
  EXPECT_GT(tTitle - tClear, 3200u);
  EXPECT_LE(tTitle - tClear, 3224u);
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_EQ(h.Shell.Player.Score, 0);
  // The title's 10 s run from its first step after the demonstration gave way.
  const std::uint32_t tNext = StepUntilState(h, gsReady, 600);
  EXPECT_GT(tNext - tTitle, 10000u);
  EXPECT_LE(tNext - tTitle, 10048u);
  EXPECT_EQ(h.Shell.DemoNo, 2);
}

// ---------------------------------------------------------------------------
// READY, GO!!, play

TEST(Shell, ReadyLastsOneSecondThenGoOnePointTwoSecondsThenPlay) {
  Harness h;
  h.LoadStage(ClearStage(60));
  EXPECT_EQ(h.Shell.GameState, gsReady);
  EXPECT_EQ(h.Shell.GameMode, gmSingle);
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_EQ(h.Shell.StageNo, 0);
  EXPECT_EQ(h.Shell.TimeLeft, 61);
  EXPECT_EQ(h.Shell.Status.TimeLab.Caption(), "60");
  const std::uint32_t t0 = h.Platform.Now;

  // READY: the creatures are frozen; FrameCount counts two per frame.
  h.Frames(10);
  EXPECT_EQ(h.Shell.GameState, gsReady);
  EXPECT_FALSE(h.Shell.Player.Active);
  EXPECT_EQ(h.Shell.Player.PixelX, 0);
  EXPECT_EQ(h.Shell.FrameCount, 20);
  EXPECT_FALSE(h.Platform.TimerRunning);

  const std::uint32_t tGo = StepUntilState(h, gsGo);
  EXPECT_GT(tGo - t0, 1000u);
  EXPECT_LE(tGo - t0, 1024u);
  // The step that ends READY already moves the creatures, counts from 0 again,
  // starts the countdown and plays "pokopoko".
  EXPECT_TRUE(h.Shell.Player.Active);
  EXPECT_EQ(h.Shell.Player.PixelX, 2);
  EXPECT_EQ(h.Shell.FrameCount, 1);
  EXPECT_TRUE(h.Platform.TimerRunning);
  EXPECT_EQ(h.Platform.TimerNextDue, tGo + 1000);
  EXPECT_TRUE(StepPlayed(h.Platform, "pokopoko.wav"));

  const std::uint32_t tPlay = StepUntilState(h, gsPlay);
  EXPECT_GT(tPlay - tGo, 1200u);
  EXPECT_LE(tPlay - tGo, 1224u);
  EXPECT_EQ(h.Shell.TimeLeft, 60);  // one tick fell into GO!!
  EXPECT_TRUE(h.Shell.Playing);
}

TEST(Shell, TheFrameThatEndsReadyShowsReadyUnderGoAndTheFrameThatEndsGoStillShowsGo) {
  Harness h;
  h.LoadStage(ClearStage());
  StepUntilState(h, gsGo);
  const Bitmap& frame = h.Shell.FrameBmp;
  const Bitmap& field = h.Shell.FieldBmp;
  // READY's column 7 is opaque where GO!!'s (strip column 207) is white, and
  // GO!!'s column 15 is opaque where READY's is white.
  for (int v = 0; v < 24; ++v) {
    EXPECT_EQ(frame.At(76 + 7, 148 + v), SignPixel(0, 7, v));
    EXPECT_EQ(frame.At(76 + 15, 148 + v), SignPixel(1, 15, v));
    EXPECT_EQ(frame.At(76 + 0, 148 + v), SignPixel(1, 0, v));  // GO!! drawn over READY
  }
  h.Frames(1);  // GO!! alone: READY's pixels are gone
  for (int v = 0; v < 24; ++v) {
    EXPECT_EQ(frame.At(76 + 7, 148 + v), field.At(76 + 7, 148 + v));
    EXPECT_EQ(frame.At(76 + 0, 148 + v), SignPixel(1, 0, v));
  }
  StepUntilState(h, gsPlay);
  EXPECT_EQ(frame.At(76, 148), SignPixel(1));
  EXPECT_EQ(frame.At(274, 171), SignPixel(1, 198, 23));
  h.Frames(1);
  EXPECT_EQ(frame.At(76, 148), field.At(76, 148));
  EXPECT_EQ(frame.At(274, 171), field.At(274, 171));
}

// ---------------------------------------------------------------------------
// Losing and regaining the focus

TEST(Shell, LosingTheFocusInPlayShowsPauseAndStopsEverythingUntilItComesBack) {
  Harness h;
  h.LoadStage(LoopStage(60));
  h.SkipToPlay();
  h.Frames(60);
  const std::int32_t time = h.Shell.TimeLeft;
  const std::int32_t x = h.Shell.Player.PixelX, y = h.Shell.Player.PixelY;
  const std::int32_t frames = h.Shell.FrameCount;
  const long shown = h.Platform.FramesShown;

  h.Shell.WindowDeactivated();
  EXPECT_EQ(h.Shell.GameState, gsPlay);
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_FALSE(h.Shell.Running);
  EXPECT_EQ(h.Platform.FramesShown, shown + 1);  // the PAUSE sign went to the screen
  EXPECT_EQ(h.Shell.FrameBmp.At(76, 148), SignPixel(2));
  EXPECT_EQ(h.Shell.FrameBmp.At(275, 171), SignPixel(2, 199, 23));
  const Bitmap paused = h.Shell.FrameBmp;

  h.Frames(150);  // 3.6 s: timer ticks arrive but do not count
  EXPECT_EQ(h.Shell.TimeLeft, time);
  EXPECT_EQ(h.Shell.Player.PixelX, x);
  EXPECT_EQ(h.Shell.Player.PixelY, y);
  EXPECT_EQ(h.Shell.FrameCount, frames);
  EXPECT_EQ(h.Shell.FrameBmp, paused);
  EXPECT_EQ(h.Shell.GameState, gsPlay);

  h.Shell.WindowActivated();
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_TRUE(h.Shell.Running);
  h.Frames(50);
  EXPECT_LT(h.Shell.TimeLeft, time);
  EXPECT_GE(h.Shell.TimeLeft, time - 2);
  EXPECT_NE(h.Shell.FrameCount, frames);
  EXPECT_NE(h.Shell.FrameBmp.At(76, 148), SignPixel(2));
}

TEST(Shell, LosingTheFocusOnTheTitleHoldsTheDemonstrationsUntilItComesBack) {
  Harness h;
  WriteDemoFile(h.Dir, 1, ClearStage());
  StepUntilState(h, gsTitle);
  h.Frames(100);
  h.Shell.WindowDeactivated();
  EXPECT_TRUE(h.Shell.DemoHeld);
  EXPECT_FALSE(h.Shell.Running);
  EXPECT_EQ(h.Shell.GameState, gsTitle);
  h.Frames(1100);  // 26 s
  EXPECT_EQ(h.Shell.DemoNo, 0);
  EXPECT_EQ(h.Shell.GameState, gsTitle);

  h.Shell.WindowActivated();
  EXPECT_FALSE(h.Shell.DemoHeld);
  EXPECT_TRUE(h.Shell.Running);
  const std::uint32_t t = h.Platform.Now;
  const std::uint32_t tDemo = StepUntilState(h, gsReady, 500);
  EXPECT_LE(tDemo - t, 10024u);
  EXPECT_EQ(h.Shell.DemoNo, 1);
}

TEST(Shell, LosingTheFocusDuringADemonstrationEndsItWithTheScoreBoardCleared) {
  Harness h;
  WriteDemoFile(h.Dir, 1, ClearStage());
  StepUntilState(h, gsReady, 600);  // the first demonstration
  h.SkipToPlay();
  h.Shell.Player.Score = 700;
  h.Shell.Player.Lives = 2;
  h.Shell.TimeLeft = 9;
  h.Shell.TimeLimited = true;
  h.Shell.WindowDeactivated();
  EXPECT_EQ(h.Shell.GameMode, gmTitle);
  EXPECT_EQ(h.Shell.GameState, gsTitle);
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_FALSE(h.Shell.Running);
  EXPECT_TRUE(h.Shell.DemoHeld);
  EXPECT_EQ(h.Shell.Player.Score, 0);
  EXPECT_EQ(h.Shell.Player.Lives, 0);
  EXPECT_EQ(h.Shell.TimeLeft, 0);
  EXPECT_FALSE(h.Shell.TimeLimited);
  EXPECT_EQ(h.Shell.Status.ScoreLab.Caption(), "0");
  EXPECT_EQ(h.Shell.Status.LifeLab.Caption(), "0");
  h.Frames(1);
  EXPECT_EQ(h.Shell.FrameBmp, h.Shell.TitleBmp);
  EXPECT_EQ(h.Shell.Status.TimeLab.Caption(), "0");
}

TEST(Shell, LosingTheFocusDuringReadyGoOrTheDyingAnimationChangesNothing) {
  Harness h;
  h.LoadStage(CatchStage());
  h.Frames(3);
  auto deactivateAndCheck = [&](int state) {
    ASSERT_EQ(h.Shell.GameState, state);
    const bool playing = h.Shell.Playing;
    h.Shell.WindowDeactivated();
    EXPECT_EQ(h.Shell.GameState, state);
    EXPECT_EQ(h.Shell.Playing, playing);
    EXPECT_TRUE(h.Shell.Running);
    EXPECT_FALSE(h.Shell.DemoHeld);
    EXPECT_EQ(h.Shell.GameMode, gmSingle);
  };
  deactivateAndCheck(gsReady);
  StepUntilState(h, gsGo);
  h.Frames(2);
  deactivateAndCheck(gsGo);
  // The sequence runs on into play, unpaused.
  StepUntilState(h, gsPlay);
  h.Frames(1);
  EXPECT_TRUE(h.Shell.Playing);
  StepUntilState(h, gsDying);
  h.Frames(1);
  deactivateAndCheck(gsDying);
  EXPECT_EQ(StepUntilState(h, gsLost) > 0, true);
}

// ---------------------------------------------------------------------------
// The Game menu's questions

namespace {

// A platform that notes the last sound heard when a question comes up, and can
// answer the tick count from a script.
struct AskingPlatform : VirtualPlatform {
  using VirtualPlatform::VirtualPlatform;
  bool AskQuestion(const std::string& text) override {
    soundBefore.push_back(AllSounds.empty() ? std::string() : AllSounds.back());
    return VirtualPlatform::AskQuestion(text);
  }
  std::uint32_t TickCount() override {
    if (ticks.empty()) return Now;
    const std::uint32_t t = ticks.front();
    ticks.pop_front();
    return t;
  }
  std::vector<std::string> soundBefore;
  std::deque<std::uint32_t> ticks;
};

struct AskingShell {
  AskingShell() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("quillane-ask-" + std::to_string(rd()));
    fs::create_directories(dir / "system/stages");
    fs::create_directories(dir / "system/demos");
    WriteStageFile(dir / "system/stages/001.qst", LoopStage(200));
    WriteStageFile(dir / "single.qst", ClearStage());
    shell.StartUp(dir.string() + "/", "");
    platform.RecordAllSounds = true;
  }
  ~AskingShell() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) platform.Step(shell);
  }
  void StepsToState(int state) {
    for (int i = 0; i < 3000 && shell.GameState != state; ++i) platform.Step(shell);
    ASSERT_EQ(shell.GameState, state);
  }
  fs::path dir;
  PatternPictures pictures;
  AskingPlatform platform{pictures};
  TGameShell shell{platform};
};

}  // namespace

TEST(Shell, DuringAGameTheCommandsPlayReverseAskAndOnCancelChangeNothing) {
  struct Command {
    const char* question;
    void (TGameShell::*click)();
  };
  const Command commands[] = {
      {"現在のゲームをやめてステージをロードしますか？", &TGameShell::LoadStageCommand},
      {"最初のステージからやり直しになります。よろしいですか？", &TGameShell::GameStartCommand},
      {"タイトル画面に戻ります。よろしいですか？", &TGameShell::TitleCommand},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.question);
    AskingShell s;
    s.shell.GameStartCommand();
    s.StepsToState(gsPlay);
    s.Steps(20);
    s.shell.Player.Score = 1234;
    s.shell.Player.Lives = 2;

    const TStageData stage = s.shell.Stage;
    const std::int32_t time = s.shell.TimeLeft;
    const std::size_t sounds = s.platform.AllSounds.size();
    s.platform.QuestionAnswers.push_back(false);
    (s.shell.*c.click)();
    ASSERT_EQ(s.platform.Questions.size(), 1u);
    EXPECT_EQ(s.platform.Questions[0], c.question);
    EXPECT_EQ(s.platform.soundBefore[0], "reverse.wav");
    EXPECT_EQ(s.platform.AllSounds.size(), sounds + 1);  // the cue and nothing else
    EXPECT_TRUE(s.platform.FileDialogs.empty());
    EXPECT_EQ(s.shell.GameMode, gmGame);
    EXPECT_EQ(s.shell.GameState, gsPlay);
    EXPECT_TRUE(s.shell.Playing);
    EXPECT_EQ(s.shell.StageNo, 1);
    EXPECT_EQ(s.shell.Player.Score, 1234);
    EXPECT_EQ(s.shell.Player.Lives, 2);
    EXPECT_EQ(s.shell.TimeLeft, time);
    EXPECT_EQ(s.shell.Stage, stage);
    s.Steps(5);  // the game goes on
    EXPECT_EQ(s.shell.GameState, gsPlay);

    s.platform.QuestionAnswers.push_back(true);
    s.platform.FileAnswers.push_back((s.dir / "single.qst").string());
    (s.shell.*c.click)();
    ASSERT_EQ(s.platform.Questions.size(), 2u);
    EXPECT_EQ(s.platform.Questions[1], c.question);
    EXPECT_EQ(s.platform.soundBefore[1], "reverse.wav");
    if (c.click == &TGameShell::LoadStageCommand) {
      EXPECT_EQ(s.shell.GameMode, gmSingle);
      EXPECT_EQ(s.shell.GameState, gsReady);
      EXPECT_EQ(s.shell.CurrentFile, (s.dir / "single.qst").string());
      EXPECT_EQ(s.shell.Player.Score, 0);
    } else if (c.click == &TGameShell::GameStartCommand) {
      EXPECT_EQ(s.shell.GameMode, gmGame);
      EXPECT_EQ(s.shell.GameState, gsReady);
      EXPECT_EQ(s.shell.StageNo, 1);
      EXPECT_EQ(s.shell.Player.Lives, 3);
      EXPECT_EQ(s.shell.Player.Score, 0);
    } else {
      EXPECT_EQ(s.shell.GameMode, gmTitle);
      EXPECT_EQ(s.shell.GameState, gsTitle);
      EXPECT_FALSE(s.shell.Playing);
      EXPECT_EQ(s.shell.Player.Score, 0);
    }
  }
}

TEST(Shell, OutsideAGameTheCommandsActAtOnceWithoutSoundOrQuestion) {
  AskingShell s;
  s.Steps(3);
  s.shell.TitleCommand();  // from the opening
  EXPECT_EQ(s.shell.GameState, gsTitle);
  s.platform.FileAnswers.push_back((s.dir / "single.qst").string());
  s.shell.LoadStageCommand();  // from the title
  EXPECT_EQ(s.shell.GameMode, gmSingle);
  s.StepsToState(gsPlay);
  s.shell.GameStartCommand();  // from a single stage
  EXPECT_EQ(s.shell.GameMode, gmGame);
  s.shell.TitleCommand();  // in a game: asks (OK)
  EXPECT_EQ(s.platform.Questions.size(), 1u);
  s.platform.FileAnswers.push_back((s.dir / "single.qst").string());
  s.shell.LoadStageCommand();
  s.Steps(3);
  s.shell.TitleCommand();  // from a single stage
  EXPECT_EQ(s.shell.GameState, gsTitle);
  WriteDemoFile(s.dir, 1, ClearStage());
  s.StepsToState(gsReady);  // a demonstration
  s.platform.FileAnswers.push_back((s.dir / "single.qst").string());
  s.shell.LoadStageCommand();  // replaces it
  EXPECT_EQ(s.shell.GameMode, gmSingle);
  EXPECT_FALSE(s.shell.Replaying);
  s.shell.ResetStageCommand();
  EXPECT_EQ(s.shell.GameState, gsReady);

  EXPECT_EQ(s.platform.Questions.size(), 1u);
  EXPECT_EQ(std::count(s.platform.AllSounds.begin(), s.platform.AllSounds.end(), "reverse.wav"), 1);

  // Exit in a game ends the program without a question.
  s.shell.GameStartCommand();
  s.shell.ExitCommand();
  EXPECT_TRUE(s.platform.QuitRequested);
  EXPECT_EQ(s.platform.Questions.size(), 1u);
}

// ---------------------------------------------------------------------------
// The frame pump

TEST(Shell, TheIdleStepTakesOneStepAndAsksForMoreOnlyWhileTheGameRuns) {
  // The platform's pump paces the steps; the idle step takes one and says
  // whether the game wants the next one at once.
  Harness h;
  h.LoadStage(LoopStage(60));
  h.Frames(3);
  ASSERT_TRUE(h.Shell.Running);
  const std::uint32_t now = h.Platform.Now;
  long shown = h.Platform.FramesShown;
  bool done = true;
  h.Shell.IdleStep(done);
  EXPECT_FALSE(done);
  EXPECT_EQ(h.Platform.FramesShown, shown + 1);
  EXPECT_EQ(h.Platform.Now, now);  // game time is the platform's to move
  // Not running (the title without the focus): one step per call, then rest.
  h.Shell.TitleCommand();
  h.Shell.WindowDeactivated();
  ASSERT_FALSE(h.Shell.Running);
  shown = h.Platform.FramesShown;
  done = false;
  h.Shell.IdleStep(done);
  EXPECT_TRUE(done);
  EXPECT_EQ(h.Platform.FramesShown, shown + 1);
}

TEST(Shell, TheDyingAnimationsHoldIsHalfASecondOfGameTimeAfterItsStep) {
  Harness h;
  h.LoadStage(CatchStage());
  ASSERT_TRUE(h.RunUntilState(gsDying));
  std::vector<std::uint32_t> steps;
  while (h.Shell.GameState == gsDying) {
    const std::uint32_t before = h.Platform.Now;
    const int frame = h.Shell.Player.Frame;
    h.Frames(1);
    if (frame == 22) EXPECT_EQ(h.Platform.Now - before, 500u);
    else EXPECT_EQ(h.Platform.Now - before, 24u) << frame;
    steps.push_back(before);
  }
  EXPECT_GT(steps.size(), 5u);
}

TEST(Shell, ClosingTheWindowDuringPlayStopsTheCreaturesFirst) {
  Harness h;
  h.LoadStage(CatchStage());
  h.SkipToPlay();
  ASSERT_TRUE(h.Shell.Player.Active);
  h.Shell.ShutDown();
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_FALSE(h.Shell.Player.Active);
  for (int i = 1; i <= 10; ++i) EXPECT_FALSE(h.Shell.Enemies[i].Active);
  EXPECT_TRUE(fs::exists(h.Dir / "quillane.ini"));
}

// ---------------------------------------------------------------------------
// How a stage ends in a game

TEST(Shell, AClearInAGameChecksTheBonusFrom1800MsAndStartsTheNextStageAt3200Ms) {
  Harness h;
  WriteGameStage(h, 1, ClearStage(300));
  const TStageData second = MakeStage({"70 17 19 20 21 22 18"}, 45);
  WriteGameStage(h, 2, second);
  h.Shell.GameStartCommand();
  EXPECT_EQ(h.Shell.Player.Lives, 3);
  EXPECT_EQ(h.Shell.Status.StageLab.Caption(), "1");

  const std::uint32_t tClear = StepUntilState(h, gsClear);
  const std::int32_t time = h.Shell.TimeLeft;
  // Four symbols, the time bonus and the stage bonus: a score between 10000 and
  // 29999, which earns the first extra life, but only at the bonus check.
  EXPECT_EQ(h.Shell.Player.Score, 4 * 1000 + 30 * time + 1 * 1000);
  ASSERT_GE(h.Shell.Player.Score, 10000);
  EXPECT_EQ(h.Shell.Player.Lives, 3);
  EXPECT_FALSE(h.Shell.Player.Active);
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(h.Shell.Enemies[i].Erased);

  const std::uint32_t tLife = StepUntil(h, [&] { return h.Shell.Player.Lives == 4; });
  EXPECT_GT(tLife - tClear, 1800u);
  EXPECT_LE(tLife - tClear, 1824u);
  EXPECT_EQ(h.Shell.Status.LifeLab.Caption(), "4");
  EXPECT_EQ(h.Shell.GameState, gsClear);
  EXPECT_EQ(h.Shell.TimeLeft, time);  // no countdown during CLEAR!

  const std::uint32_t tNext = StepUntilState(h, gsReady);
  EXPECT_GT(tNext - tClear, 3200u);
  EXPECT_LE(tNext - tClear, 3224u);
  EXPECT_EQ(h.Shell.StageNo, 2);
  EXPECT_EQ(h.Shell.GameMode, gmGame);
  EXPECT_EQ(h.Shell.Stage.Map, second.Map);
  EXPECT_EQ(h.Shell.TimeLeft, 46);
  EXPECT_EQ(h.Shell.Player.Lives, 4);
  EXPECT_EQ(h.Shell.Status.StageLab.Caption(), "2");
  // The countdown of stage 1 stopped with the new stage: none of its ticks falls
  // into this READY, so the stage starts with its full time, as its replay does.
  EXPECT_FALSE(h.Platform.TimerRunning);
  StepUntilState(h, gsGo);
  EXPECT_EQ(h.Shell.TimeLeft, 46);
}

TEST(Shell, ASingleStageClearLeavesClearOnTheScreen) {
  Harness h;
  h.LoadStage(ClearStage());
  StepUntilState(h, gsClear);
  h.Frames(300);
  EXPECT_EQ(h.Shell.GameState, gsClear);
  EXPECT_EQ(h.Shell.GameMode, gmSingle);
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_EQ(h.Shell.FrameBmp.At(76, 148), SignPixel(3));
  EXPECT_EQ(h.Shell.Player.Lives, 0);  // no extra life outside a game
}

TEST(Shell, AFallInASingleStageLeavesTheStageRunningWithTheCountdownStopped) {
  Harness h;
  // An enemy walks a small loop of arrows below the player's row.
  h.LoadStage(MakeStage({"17 70 70 70 70 9 70 70 70 70 70", "70", "4 3", "1 2"}, 300,
                        {TEnemyStart{1, 0, 2}}));
  StepUntil(h, [&] { return h.Shell.Player.Fallen; });
  h.Frames(1);
  const std::int32_t time = h.Shell.TimeLeft, frames = h.Shell.FrameCount;
  const std::int32_t ex = h.Shell.Enemies[1].PixelX, ey = h.Shell.Enemies[1].PixelY;
  h.Frames(100);
  EXPECT_TRUE(h.Shell.Enemies[1].PixelX != ex || h.Shell.Enemies[1].PixelY != ey);
  EXPECT_EQ(h.Shell.GameState, gsPlay);
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_TRUE(h.Shell.Player.Fallen);
  EXPECT_EQ(h.Shell.TimeLeft, time);
  EXPECT_EQ(h.Shell.FrameCount, frames + 200);
}

TEST(Shell, AFallCostsALifeOneSecondLaterAndTheLastLifeEndsInGameOver) {
  Harness h;
  WriteGameStage(h, 1, PitStage());
  h.Shell.GameStartCommand();
  // The player falls while it moves; the next step sees it, stops the countdown
  // and starts the second that the fall costs.
  const std::uint32_t tFall = StepUntil(h, [&] { return h.Shell.Player.Fallen; });
  EXPECT_EQ(h.Shell.GameState, gsPlay);
  EXPECT_EQ(h.Shell.Player.Lives, 3);
  h.Frames(1);
  EXPECT_FALSE(h.Platform.TimerRunning);
  const std::int32_t time = h.Shell.TimeLeft;
  h.Frames(30);
  EXPECT_EQ(h.Shell.TimeLeft, time);

  const std::uint32_t tRestart = StepUntilState(h, gsReady);
  EXPECT_GT(tRestart - tFall, 1024u);
  EXPECT_LE(tRestart - tFall, 1048u);
  EXPECT_EQ(h.Shell.Player.Lives, 2);
  EXPECT_EQ(h.Shell.Status.LifeLab.Caption(), "2");
  EXPECT_FALSE(h.Shell.Player.Fallen);
  EXPECT_EQ(h.Shell.StageNo, 1);
  // The countdown stopped at the fall: the restarted READY keeps the full time.
  StepUntilState(h, gsGo);
  EXPECT_EQ(h.Shell.TimeLeft, 61);  // the pit stage allows 60 seconds

  h.Shell.Player.Lives = 1;
  const std::uint32_t tFall2 = StepUntil(h, [&] { return h.Shell.Player.Fallen; });
  const std::uint32_t tOver = StepUntilState(h, gsFallGameOver);
  EXPECT_GT(tOver - tFall2, 1024u);
  EXPECT_LE(tOver - tFall2, 1048u);
  EXPECT_EQ(h.Shell.Player.Lives, 0);
  EXPECT_TRUE(h.Shell.Playing);
  h.Frames(10);
  EXPECT_FALSE(h.Shell.Player.Fallen);  // counts as not fallen again
  EXPECT_EQ(h.Shell.FrameBmp.At(26, 148), Pattern(kGameOverPic, 0, 0));

  const std::uint32_t tGameOver = StepUntilState(h, gsGameOver);
  EXPECT_GT(tGameOver - tOver, 4000u);
  EXPECT_LE(tGameOver - tOver, 4024u);
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_EQ(h.Shell.GameMode, gmTitle);
  // The next 4 s are timed from the first step of the frozen GAMEOVER.
  const std::uint32_t tTitle = StepUntilState(h, gsTitle);
  EXPECT_GT(tTitle - tGameOver, 4000u);
  EXPECT_LE(tTitle - tGameOver, 4048u);
  h.Frames(1);  // the title picture follows in the next step
  EXPECT_EQ(h.Shell.FrameBmp, h.Shell.TitleBmp);
}

TEST(Shell, CaughtThePlayerShrinksThroughFrames21To31WithAHalfSecondHoldAt22) {
  Harness h;
  WriteGameStage(h, 1, CatchStage());
  h.Shell.GameStartCommand();
  StepUntilState(h, gsDying);
  EXPECT_EQ(h.Shell.Player.Frame, 21);
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_FALSE(h.Platform.TimerRunning);
  EXPECT_TRUE(StepPlayed(h.Platform, "ninten.wav"));

  std::vector<int> drawn;
  std::uint32_t tLast = 0;
  while (h.Shell.GameState == gsDying && drawn.size() < 20) {
    const int f = h.Shell.Player.Frame;
    tLast = h.Platform.Now;
    h.Platform.Step(h.Shell);
    drawn.push_back(f);
    // The dying frame shows that frame of the player, on top of everything.
    const int px = h.Shell.Player.PixelX, py = h.Shell.Player.PixelY;
    EXPECT_EQ(h.Shell.FrameBmp.At(px + 3, py + 5), Pattern(kPlayerPic, f * 32 + 3, 5)) << "frame " << f;
    EXPECT_EQ(h.Platform.Held, f == 22) << "frame " << f;
    EXPECT_EQ(StepPlayed(h.Platform, "over.wav"), f == 22) << "frame " << f;
  }
  EXPECT_EQ(drawn, (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
  EXPECT_EQ(h.Shell.GameState, gsLost);
  EXPECT_EQ(h.Shell.Player.Frame, 31);
  EXPECT_NE(h.Shell.FrameBmp.At(76, 148), SignPixel(4));  // time is left: no TIMEUP

  const std::uint32_t tRestart = StepUntilState(h, gsReady);
  EXPECT_GT(tRestart - tLast, 1000u);
  EXPECT_LE(tRestart - tLast, 1024u);
  EXPECT_EQ(h.Shell.Player.Lives, 2);
  EXPECT_EQ(h.Shell.GameMode, gmGame);
  EXPECT_EQ(h.Shell.StageNo, 1);

  // The last life: GAMEOVER over the frozen field for 4 s, then the title.
  h.Shell.Player.Lives = 1;
  StepUntilState(h, gsLost);
  const std::uint32_t tOver = StepUntilState(h, gsGameOver);
  EXPECT_EQ(h.Shell.Player.Lives, 0);
  EXPECT_EQ(h.Shell.FrameBmp.At(26, 148), Pattern(kGameOverPic, 0, 0));
  const std::uint32_t tTitle = StepUntilState(h, gsTitle);
  EXPECT_GT(tTitle - tOver, 4000u);
  EXPECT_LE(tTitle - tOver, 4048u);
  EXPECT_EQ(h.Shell.GameMode, gmTitle);
}

TEST(Shell, ALossRecomposesTheFrameWithoutTheSignsDrawnBeforeIt) {
  // An enemy on the player's start cell catches it in the first frame of READY:
  // the contact test does not ask whether the creatures are active.
  {
    Harness h;
    h.LoadStage(MakeStage({"17"}, 300, {TEnemyStart{1, 0, 0}}));
    h.Frames(1);
    EXPECT_EQ(h.Shell.GameState, gsDying);
    EXPECT_EQ(h.Shell.Player.Frame, 21);
    for (int v = 0; v < 24; ++v)
      EXPECT_EQ(h.Shell.FrameBmp.At(76 + 7, 148 + v), h.Shell.FieldBmp.At(76 + 7, 148 + v));
  }
  // Caught during GO!!: GO!! shows until the frame of the loss, which has none.
  {
    Harness h;
    h.LoadStage(MakeStage({"17 70 70 70 70"}, 300, {TEnemyStart{1, 2, 0}}));
    StepUntilState(h, gsGo);
    h.Frames(1);
    EXPECT_EQ(h.Shell.FrameBmp.At(76, 148), SignPixel(1));
    StepUntil(h, [&] { return h.Shell.GameState != gsGo; });
    EXPECT_EQ(h.Shell.GameState, gsDying);
    EXPECT_EQ(h.Shell.FrameBmp.At(76, 148), h.Shell.FieldBmp.At(76, 148));
    // The loss frame shows the creatures where this frame's move left them.
    const int px = h.Shell.Player.PixelX;
    const Pixel p = h.Shell.FrameBmp.At(px + 1, 5);
    EXPECT_TRUE(p == Pattern(kPlayerPic, 32 * 6 + 1, 5) || p == Pattern(kPlayerPic, 32 * 7 + 1, 5))
        << "a walking-right frame at the player's new place";
  }
}

TEST(Shell, ClearingStage30ShowsTheAllClearWindowAndReturnsToTheTitle) {
  Harness h;
  for (int n = 1; n <= 30; ++n) WriteGameStage(h, n, ClearStage());
  // Stage 31 is never read, however broken its file.
  std::ofstream(h.Dir / "system/stages/031.qst") << "short";
  h.Platform.RecordAllSounds = true;
  h.Shell.GameStartCommand();
  for (int n = 1; n <= 30; ++n) {
    ASSERT_EQ(h.Shell.StageNo, n);
    ASSERT_EQ(h.Shell.Status.StageLab.Caption(), std::to_string(n));
    StepUntilState(h, gsClear);
    if (n < 30) StepUntilState(h, gsReady);
  }
  StepUntil(h, [&] { return h.Platform.AllClearShown > 0; });
  EXPECT_EQ(h.Platform.AllClearShown, 1);
  EXPECT_TRUE(Contains(h.Platform.AllSounds, "final.wav"));
  EXPECT_EQ(h.Shell.StageNo, 31);
  EXPECT_EQ(h.Shell.GameMode, gmTitle);
  EXPECT_EQ(h.Shell.GameState, gsTitle);
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_EQ(h.Shell.Player.Score, 0);
  EXPECT_TRUE(h.Platform.Questions.empty());
  EXPECT_TRUE(h.Platform.Messages.empty());
  h.Frames(5);
  EXPECT_EQ(h.Shell.FrameBmp, h.Shell.TitleBmp);
  EXPECT_EQ(h.Shell.StageNo, 31);
  EXPECT_EQ(h.Platform.AllClearShown, 1);
}

// ---------------------------------------------------------------------------
// Stage files

TEST(Shell, AMissingStageFileStartsOnTheFileNotFoundFieldWithTheRestOfTheStageBefore) {
  Harness h;
  TStageData before = MakeStage({"17"}, 77, {TEnemyStart{2, 4, 4}});
  before.Designer.Assign("someone");
  h.LoadStage(before);
  h.Frames(3);
  h.Shell.TitleCommand();
  h.Shell.GameStartCommand();  // there is no 001.qst
  EXPECT_EQ(h.Shell.GameState, gsReady);
  EXPECT_EQ(h.Shell.GameMode, gmGame);
  EXPECT_TRUE(h.Platform.Messages.empty());
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) {
      const int want = y == 5 && x >= 5 && x <= 7 ? 74 + x - 5 : 70;
      EXPECT_EQ(MapGet(h.Shell.Stage.Map, x, y), want) << x << "," << y;
    }
  EXPECT_EQ(h.Shell.Stage.TimeLimit, 77);
  EXPECT_EQ(h.Shell.TimeLeft, 78);
  EXPECT_EQ(h.Shell.Stage.EnemyCount, 1);
  EXPECT_EQ(h.Shell.Stage.EnemyStarts[0], (TEnemyStart{2, 4, 4}));
  EXPECT_EQ(h.Shell.Stage.Designer.Text(), "someone");
  // The banner is drawn from the sheet's columns 160 to 255 of row 3.
  for (int u = 0; u < 96; u += 5)
    EXPECT_EQ(h.Shell.FieldBmp.At(128 + u, 140), Pattern(kPanelPic, 160 + u, 96 + 12));
}

TEST(Shell, AStageFileShorterThanARecordIsReportedByNameAndNothingChanges) {
  Harness h;
  WriteGameStage(h, 1, LoopStage(60));
  h.Shell.GameStartCommand();
  h.SkipToPlay();
  h.Frames(5);

  const fs::path cut = h.Dir / "cut.qst";
  WriteStageFile(cut, ClearStage());
  fs::resize_file(cut, 271);
  const TStageData stage = h.Shell.Stage;
  const std::int32_t time = h.Shell.TimeLeft;
  h.Platform.FileAnswers.push_back(cut.string());
  h.Shell.LoadStageCommand();  // asked, and OK
  ASSERT_EQ(h.Platform.Messages.size(), 1u);
  EXPECT_EQ(h.Platform.Messages[0].rfind("error: ", 0), 0u);
  EXPECT_NE(h.Platform.Messages[0].find(cut.string()), std::string::npos);
  EXPECT_EQ(h.Shell.Stage, stage);
  EXPECT_EQ(h.Shell.GameMode, gmGame);
  EXPECT_EQ(h.Shell.GameState, gsPlay);
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_EQ(h.Shell.StageNo, 1);
  EXPECT_EQ(h.Shell.TimeLeft, time);
  EXPECT_EQ(h.Shell.CurrentFile, "");
  EXPECT_FALSE(h.Platform.MenuEnabled[static_cast<int>(MenuItem::ResetStage)]);
  h.Frames(5);
  EXPECT_EQ(h.Shell.GameState, gsPlay);

  // Reset of a loaded stage whose file has been cut short since.
  const fs::path good = h.Dir / "good.qst";
  WriteStageFile(good, LoopStage(90));
  h.Platform.FileAnswers.push_back(good.string());
  h.Shell.LoadStageCommand();
  h.SkipToPlay();
  h.Frames(5);
  fs::resize_file(good, 100);
  const TStageData loaded = h.Shell.Stage;
  const std::int32_t loadedTime = h.Shell.TimeLeft;
  h.Shell.ResetStageCommand();
  ASSERT_EQ(h.Platform.Messages.size(), 2u);
  EXPECT_NE(h.Platform.Messages[1].find(good.string()), std::string::npos);
  EXPECT_EQ(h.Shell.Stage, loaded);
  EXPECT_EQ(h.Shell.GameState, gsPlay);
  EXPECT_EQ(h.Shell.GameMode, gmSingle);
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_TRUE(h.Shell.TimeLimited);
  EXPECT_EQ(h.Shell.TimeLeft, loadedTime);

  // A file longer than a record loads as its first 272 bytes.
  const fs::path longer = h.Dir / "longer.qst";
  WriteStageFile(longer, ClearStage(33));
  std::ofstream(longer, std::ios::binary | std::ios::app) << std::string(28, '\xEE');
  h.Platform.FileAnswers.push_back(longer.string());
  h.Shell.LoadStageCommand();
  EXPECT_EQ(h.Platform.Messages.size(), 2u);
  EXPECT_EQ(h.Shell.Stage, ClearStage(33));
  EXPECT_EQ(h.Shell.GameState, gsReady);
}

// ---------------------------------------------------------------------------
// The countdown

TEST(Shell, RunningOutOfTimeOnATimedStageShowsTimeUpForASecond) {
  Harness h;
  h.LoadStage(LoopStage(3));
  EXPECT_EQ(h.Shell.TimeLeft, 4);
  EXPECT_TRUE(h.Shell.TimeLimited);
  EXPECT_EQ(h.Shell.Status.TimeLab.Caption(), "3");
  StepUntil(h, [&] { return h.Shell.TimeLeft == 0; });
  // The loss comes in the very step whose tick brought the time to 0.
  EXPECT_EQ(h.Shell.GameState, gsDying);
  EXPECT_EQ(h.Shell.Status.TimeLab.Caption(), "0");

  const std::uint32_t tLost = StepUntilState(h, gsLost);
  EXPECT_EQ(h.Shell.FrameBmp.At(76, 148), SignPixel(4));
  h.Frames(20);
  EXPECT_EQ(h.Shell.FrameBmp.At(76, 148), SignPixel(4));
  // Alone, nothing follows; one second on the field is composed again over the sign.
  const std::uint32_t tWiped = StepUntil(h, [&] { return h.Shell.FrameBmp.At(76, 148) != SignPixel(4); });
  EXPECT_GT(tWiped - tLost, 1000u);
  EXPECT_LE(tWiped - tLost, 1024u);
  EXPECT_EQ(h.Shell.FrameBmp.At(76, 148), h.Shell.FieldBmp.At(76, 148));
  h.Frames(100);
  EXPECT_EQ(h.Shell.GameState, gsLost);
  EXPECT_EQ(h.Shell.GameMode, gmSingle);
  EXPECT_EQ(h.Shell.FrameBmp.At(76, 148), h.Shell.FieldBmp.At(76, 148));
}

TEST(Shell, CaughtOnAnUntimedStageJustAsTheCountdownIsAtZeroShowsTimeUp) {
  Harness h;
  // Untimed: the countdown starts at 1 and is 0 from the first tick to the second.
  // The enemy in cell 5 catches the player about 1.25 s into GO!!.
  h.LoadStage(MakeStage({"17 70 70 70 70 70"}, 0, {TEnemyStart{1, 4, 0}}));
  StepUntilState(h, gsDying);
  ASSERT_EQ(h.Shell.TimeLeft, 0);
  StepUntilState(h, gsLost);
  EXPECT_EQ(h.Shell.FrameBmp.At(76, 148), SignPixel(4));
}

TEST(Shell, WithoutATimeLimitTheCountdownGoesBelowZeroAndTheCounterSeemsToCountUp) {
  for (int limit : {0, -5}) {
    SCOPED_TRACE(limit);
    Harness h;
    h.LoadStage(LoopStage(limit));
    EXPECT_FALSE(h.Shell.TimeLimited);
    EXPECT_EQ(h.Shell.TimeLeft, limit + 1);
    StepUntil(h, [&] { return h.Shell.TimeLeft == limit - 2; });
    EXPECT_EQ(h.Shell.GameState, gsPlay);
    EXPECT_TRUE(h.Shell.Playing);
    EXPECT_EQ(h.Shell.Status.TimeLab.Caption(), std::to_string(limit - 2));
    // The digits alone, without the minus sign.
    TBitmapLabel& lab = h.Shell.Status.TimeLab;
    for (int i = 0; i < 3; ++i) lab.Paint();
    EXPECT_EQ(lab.Width, 8 * static_cast<int>(std::to_string(2 - limit).size()));
  }
}

// ---------------------------------------------------------------------------
// Menu items that change their enabling

TEST(Shell, ResetReplayAndReplayLoadAreEnabledAsTheGameGoesOn) {
  Harness h;
  auto enabled = [&](MenuItem m) { return h.Platform.MenuEnabled[static_cast<int>(m)]; };
  EXPECT_FALSE(enabled(MenuItem::ResetStage));
  EXPECT_FALSE(enabled(MenuItem::PlayReplay));
  EXPECT_TRUE(enabled(MenuItem::LoadReplay));

  h.Shell.ResetStageCommand();  // nothing placed yet: nothing happens
  EXPECT_EQ(h.Shell.GameState, gsOpening);
  EXPECT_FALSE(h.Shell.Playing);

  h.LoadStage(ClearStage());
  EXPECT_TRUE(enabled(MenuItem::ResetStage));
  EXPECT_TRUE(enabled(MenuItem::PlayReplay));
  EXPECT_TRUE(enabled(MenuItem::LoadReplay));

  h.Shell.TitleCommand();
  h.Frames(1);
  EXPECT_TRUE(enabled(MenuItem::ResetStage));  // the title leaves it alone
  EXPECT_FALSE(enabled(MenuItem::PlayReplay));
  EXPECT_TRUE(enabled(MenuItem::LoadReplay));

  h.Shell.GameStartCommand();
  EXPECT_FALSE(enabled(MenuItem::ResetStage));
  EXPECT_FALSE(enabled(MenuItem::PlayReplay));
  EXPECT_FALSE(enabled(MenuItem::LoadReplay));
  h.Frames(100);
  EXPECT_FALSE(enabled(MenuItem::LoadReplay));

  h.Shell.TitleCommand();  // asked, and OK
  h.Frames(1);
  EXPECT_FALSE(enabled(MenuItem::ResetStage));
  EXPECT_FALSE(enabled(MenuItem::PlayReplay));
  EXPECT_TRUE(enabled(MenuItem::LoadReplay));

  TReplayData replay;
  replay.Stage = ClearStage();
  const fs::path file = h.Dir / "play.qrp";
  WriteReplayFile(file, replay);
  h.Platform.FileAnswers.push_back(file.string());
  h.Shell.LoadReplayCommand();
  EXPECT_TRUE(h.Shell.Replaying);
  EXPECT_TRUE(enabled(MenuItem::ResetStage));
  EXPECT_TRUE(enabled(MenuItem::PlayReplay));
  EXPECT_TRUE(enabled(MenuItem::LoadReplay));
}

TEST(Shell, AGameEndsAtTheTitleWhenItsNextStageFileCannotBeRead) {
  for (const bool afterClear : {true, false}) {
    SCOPED_TRACE(afterClear ? "next stage after a clear" : "same stage after a lost life");
    Harness h;
    WriteGameStage(h, 1, afterClear ? ClearStage() : LoopStage(60));
    if (afterClear) {
      std::ofstream(h.Dir / "system/stages/002.qst") << "short";
    }
    h.Shell.GameStartCommand();
    if (!afterClear) {
      h.SkipToPlay();
      fs::resize_file(h.Dir / "system/stages/001.qst", 10);
      h.Shell.TimeLeft = 0;  // time up: dying, lost, then the restart of stage 1
    }
    StepUntil(h, [&] { return !h.Platform.Messages.empty(); });
    h.Frames(200);
    EXPECT_EQ(h.Platform.Messages.size(), 1u) << "reported once";
    EXPECT_EQ(h.Shell.GameMode, gmTitle);
    EXPECT_EQ(h.Shell.GameState, gsTitle);
    EXPECT_EQ(h.Shell.StageNo, afterClear ? 2 : 1) << "no stage skipped";
  }
}
