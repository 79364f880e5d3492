// The player's own plays and game time: what Replay > Save saves, the plays
// kept when they end, files opened at start, and stopwatches under steps that
// nest inside a step (the question box runs the game behind it).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Harness.h"
#include "app/GameClock.h"
#include "replay/KeptPlays.h"
#include "ui/StopWatch.h"

using namespace quillane;
using quillane::test::Harness;
using quillane::test::MakeStage;
using quillane::test::ReadBytes;
using quillane::test::ReadReplayFile;
using quillane::test::WriteReplayFile;
using quillane::test::WriteStageFile;
namespace fs = std::filesystem;

namespace {

// The player walks the top row to the right: four symbols, then the goal.
TStageData ClearStage() { return MakeStage({"17 19 20 21 22 18 70 70 70 70 70"}, 300); }
// A pit in cell 6 of the top row.
TStageData PitStage() { return MakeStage({"17 70 70 70 70 9 70 70 70 70 70"}); }
// A green enemy in the player's way.
TStageData CatchStage() {
  return MakeStage({"17 70 70 70 70 70 70 70 70 70 70"}, 300, {TEnemyStart{1, 5, 0}});
}
// A small loop the player walks for ever, on a stage of two seconds.
TStageData TimeUpStage() { return MakeStage({"17 3", "1 2"}, 2); }

int Px(int cell) { return 32 * (cell - 1) + 16; }

// One step the way the window's pump makes it: the step, then the ended play is kept.
void PumpStep(Harness& h) {
  h.Platform.RunStep([&] { h.Shell.ClockTick(); }, [&] {
    bool done = false;
    h.Shell.IdleStep(done);
  });
}

bool PumpUntil(Harness& h, const std::function<bool()>& condition, int limit = 3000) {
  for (int i = 0; i < limit && !condition(); ++i) PumpStep(h);
  return condition();
}

void Save(Harness& h, const fs::path& path, const std::string& name = "Rin") {
  h.Platform.NameAnswers.push_back(name);
  h.Platform.FileAnswers.push_back(path.string());
  h.Shell.SaveReplayCommand();
}

// Plays a record in a fresh game, as Replay > Load does, to its end.
struct Outcome {
  int state, frameCount, timeLeft, score;
  bool fallen;
  TMap map;
  bool operator==(const Outcome&) const = default;
};
Outcome Ending(const TGameShell& f) {
  return {f.GameState, f.FrameCount, f.TimeLeft, f.Player.Score, f.Player.Fallen, f.Stage.Map};
}
bool Ended(const TGameShell& f) { return f.GameState == gsClear || f.GameState == gsDying || f.Player.Fallen; }
Outcome PlayBack(const TReplayData& record) {
  Harness h;
  WriteReplayFile(h.Dir / "kept.qrp", record);
  h.Platform.FileAnswers.push_back((h.Dir / "kept.qrp").string());
  h.Shell.LoadReplayCommand();
  for (int i = 0; i < 20000 && !Ended(h.Shell); ++i) h.Platform.Step(h.Shell);
  return Ending(h.Shell);
}

}  // namespace

// ---------------------------------------------------------------------------
// Every live play that ends is kept, with the map it began from and all its clicks,
// and plays back to the same end.

TEST(OwnPlays, EveryEndIsKeptAndPlaysBackToTheSameEnd) {
  struct Case {
    const char* what;
    TStageData stage;
    PlayEnd end;
  };
  const Case cases[] = {
      {"clear", ClearStage(), PlayEnd::Clear},
      {"caught", CatchStage(), PlayEnd::Caught},
      {"fell", PitStage(), PlayEnd::Fell},
      {"time up", TimeUpStage(), PlayEnd::TimeUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.Shell.PlayerNameSetting = "Rin";
    h.LoadStage(c.stage);
    h.SkipToPlay();
    // Two clicks on plain panels of the bottom row, away from everybody.
    h.Shell.FieldClick(TMouseButton::mbLeft, Px(3), Px(10));
    h.Frames(3);
    h.Shell.FieldClick(TMouseButton::mbRight, Px(9), Px(10));
    ASSERT_TRUE(PumpUntil(h, [&] { return Ended(h.Shell); }));
    const Outcome live = Ending(h.Shell);
    PumpStep(h);  // a fall is seen by the step after it
    ASSERT_EQ(h.Platform.Kept.size(), 1u);
    const TReplayData& kept = h.Platform.Kept[0].Play;
    EXPECT_EQ(h.Platform.Kept[0].Info.End, c.end);
    EXPECT_EQ(h.Platform.Kept[0].Info.StageNo, 0);
    EXPECT_EQ(kept.Stage, c.stage);  // as the play found it
    EXPECT_EQ(kept.ClickCount, 2);
    EXPECT_EQ(kept.Clicks[1].ClickX, 9);
    EXPECT_EQ(kept.PlayerName.Text(), std::string("Rin"));
    EXPECT_EQ(PlayBack(kept), live);
    // Nothing more is kept while the ended play sits on the field.
    for (int i = 0; i < 60; ++i) PumpStep(h);
    EXPECT_EQ(h.Platform.Kept.size(), 1u);
  }
}

TEST(OwnPlays, ALaterStageOfAGamePlaysBackToTheSameEnd) {
  // Stage 1 is cleared; stage 2 begins while stage 1's countdown was still running,
  // and its kept play must run in a fresh game exactly as it ran in the game.
  Harness h;
  WriteStageFile(h.Dir / "system/stages/001.qst", ClearStage());
  WriteStageFile(h.Dir / "system/stages/002.qst", TimeUpStage());
  h.Shell.GameStartCommand();
  ASSERT_TRUE(PumpUntil(h, [&] { return h.Shell.StageNo == 2 && h.Shell.GameState == gsPlay; }));
  h.Shell.FieldClick(TMouseButton::mbLeft, Px(6), Px(9));
  ASSERT_TRUE(PumpUntil(h, [&] { return h.Shell.GameState == gsDying; }));
  ASSERT_EQ(h.Platform.Kept.size(), 2u);
  EXPECT_EQ(h.Platform.Kept[1].Info.StageNo, 2);
  EXPECT_EQ(h.Platform.Kept[1].Info.End, PlayEnd::TimeUp);
  Outcome live = Ending(h.Shell);
  Outcome back = PlayBack(h.Platform.Kept[1].Play);
  live.score = back.score = 0;  // the game's score carries stage 1's
  EXPECT_EQ(back, live);
}

TEST(OwnPlays, ALossInTheFrameOfAClearIsKeptAsTheLoss) {
  Harness h;
  h.LoadStage(ClearStage());
  ASSERT_TRUE(PumpUntil(h, [&] { return h.Shell.Player.OnGoal; }));
  ASSERT_TRUE(h.Platform.Kept.empty());
  h.Shell.TimeLeft = 0;  // the time runs out between the goal and the next frame
  PumpStep(h);
  ASSERT_EQ(h.Shell.GameState, gsDying);
  ASSERT_EQ(h.Platform.Kept.size(), 1u);
  EXPECT_EQ(h.Platform.Kept[0].Info.End, PlayEnd::TimeUp);
}

TEST(OwnPlays, DemonstrationsAndLoadedReplaysAreNeverKept) {
  Harness h;
  TReplayData demo;
  demo.Stage = ClearStage();
  WriteReplayFile(h.Dir / "system/demos/1.QRP", demo);
  h.Shell.StartNextDemo();
  ASSERT_TRUE(PumpUntil(h, [&] { return h.Shell.GameState == gsClear; }));
  WriteReplayFile(h.Dir / "loaded.qrp", demo);
  h.Platform.FileAnswers.push_back((h.Dir / "loaded.qrp").string());
  h.Shell.LoadReplayCommand();
  ASSERT_TRUE(PumpUntil(h, [&] { return h.Shell.GameState == gsClear; }));
  for (int i = 0; i < 100; ++i) PumpStep(h);
  EXPECT_TRUE(h.Platform.Kept.empty());
  EXPECT_FALSE(h.Shell.HaveLastPlay);
}

// ---------------------------------------------------------------------------
// Replay > Save saves the player's own play: the one under way, or the last that ended.

TEST(OwnPlays, SaveAfterTheStageEndedSavesThatPlayWhereverTheGameIsNow) {
  struct Case {
    const char* where;
    std::function<void(Harness&)> goThere;
  };
  const Case cases[] = {
      {"on the clear", [](Harness&) {}},
      {"on the title", [](Harness& h) {
         h.Shell.TitleCommand();
         h.Frames(5);
       }},
      {"during a demonstration", [](Harness& h) {
         h.Shell.TitleCommand();
         h.Shell.StartNextDemo();
         h.Frames(100);
         ASSERT_TRUE(h.Shell.Replaying);
       }},
      {"watching a loaded replay", [](Harness& h) {
         h.Platform.FileAnswers.push_back((h.Dir / "system/demos/1.QRP").string());
         h.Shell.LoadReplayCommand();
         h.Frames(100);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Harness h;
    TReplayData demo;
    demo.Stage = PitStage();
    demo.PlayerName.Assign("Demo");
    WriteReplayFile(h.Dir / "system/demos/1.QRP", demo);
    h.LoadStage(ClearStage());
    h.SkipToPlay();
    h.Shell.FieldClick(TMouseButton::mbLeft, Px(4), Px(6));
    ASSERT_TRUE(h.RunUntilState(gsClear));
    const TReplayData ended = h.Shell.LastPlay;
    c.goThere(h);
    Save(h, h.Dir / "mine.qrp", "Rin");
    TReplayData saved = ReadReplayFile(h.Dir / "mine.qrp");
    EXPECT_EQ(saved.Stage, ClearStage());
    EXPECT_EQ(saved.ClickCount, 1);
    EXPECT_EQ(saved.Clicks, ended.Clicks);
    EXPECT_EQ(saved.PlayerName.Text(), std::string("Rin"));
    // The running demonstration or replay keeps its own name.
    if (h.Shell.Replaying) {
      EXPECT_EQ(h.Shell.ReplayRec.PlayerName.Text(), std::string("Demo"));
    }
  }
}

TEST(OwnPlays, TheReplaysInformationNamesThePlayerOfTheirOwnPlayAndTheNameSavedUnder) {
  Harness h;
  TReplayData demo;
  demo.Stage = PitStage();
  demo.PlayerName.Assign("Demo");
  WriteReplayFile(h.Dir / "demo.qrp", demo);
  const auto shownName = [&h] {
    h.Platform.Messages.clear();
    h.Shell.ReplayInfoCommand();
    const std::string text = h.Platform.Messages.empty() ? "" : h.Platform.Messages.back();
    return text.substr(0, text.find('\r'));
  };
  // A loaded replay shows its player.
  h.Platform.FileAnswers.push_back((h.Dir / "demo.qrp").string());
  h.Shell.LoadReplayCommand();
  EXPECT_EQ(shownName(), "info: PlayerName : Demo");
  // The player's own play is not the replay's player's (no name is set yet).
  h.LoadStage(ClearStage());
  h.SkipToPlay();
  EXPECT_EQ(shownName(), "info: PlayerName : ");
  // Saved under a name, the play shows that name, and so does the next play.
  Save(h, h.Dir / "mine.qrp", "Rin");
  EXPECT_EQ(shownName(), "info: PlayerName : Rin");
  h.Shell.ResetStageCommand();
  EXPECT_EQ(shownName(), "info: PlayerName : Rin");
}

TEST(OwnPlays, SaveInTheNextStagesReadySavesTheClearedStage) {
  Harness h;
  WriteStageFile(h.Dir / "system/stages/001.qst", ClearStage());
  WriteStageFile(h.Dir / "system/stages/002.qst", PitStage());
  h.Shell.GameStartCommand();
  h.SkipToPlay();
  h.Shell.FieldClick(TMouseButton::mbLeft, Px(4), Px(6));
  ASSERT_TRUE(h.RunUntilState(gsClear));
  ASSERT_TRUE(h.RunUntilState(gsReady));
  ASSERT_EQ(h.Shell.StageNo, 2);
  Save(h, h.Dir / "stage1.qrp");
  const TReplayData saved = ReadReplayFile(h.Dir / "stage1.qrp");
  EXPECT_EQ(saved.Stage, ClearStage());
  EXPECT_EQ(saved.ClickCount, 1);
  EXPECT_EQ(h.Shell.LastPlayStageNo, 1);
}

TEST(OwnPlays, SaveDuringAPlaySavesItAsItIsNow) {
  Harness h;
  h.LoadStage(ClearStage());
  h.SkipToPlay();
  h.Shell.FieldClick(TMouseButton::mbLeft, Px(4), Px(6));
  h.Frames(2);
  h.Shell.FieldClick(TMouseButton::mbLeft, Px(4), Px(6));
  Save(h, h.Dir / "now.qrp");
  const TReplayData saved = ReadReplayFile(h.Dir / "now.qrp");
  EXPECT_EQ(saved.ClickCount, 2);
  EXPECT_EQ(saved.Stage, ClearStage());  // the arrow turned back as it began
}

TEST(OwnPlays, WithNoPlayOfOnesOwnSaveWritesNothing) {
  struct Case {
    const char* where;
    std::function<void(Harness&)> goThere;
  };
  const Case cases[] = {
      {"after start-up", [](Harness&) {}},
      {"during a demonstration", [](Harness& h) {
         h.Shell.StartNextDemo();
         h.Frames(200);
       }},
      {"in the READY of a first play", [](Harness& h) { h.LoadStage(ClearStage()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Harness h;
    TReplayData demo;
    demo.Stage = ClearStage();
    WriteReplayFile(h.Dir / "system/demos/1.QRP", demo);
    c.goThere(h);
    Save(h, h.Dir / "nothing.qrp");
    EXPECT_FALSE(fs::exists(h.Dir / "nothing.qrp"));
    EXPECT_TRUE(h.Platform.FileDialogs.empty() ||
                h.Platform.FileDialogs.back().first != FileDialog::SaveReplay);
    ASSERT_FALSE(h.Platform.Messages.empty());
    EXPECT_EQ(h.Platform.Messages.back().rfind("info: ", 0), 0u);
  }
}

// ---------------------------------------------------------------------------
// Kept plays on disk: names that sort by time and tell stage and end; the newest kept.

TEST(KeptPlays, NamesSortByTimeAndTellStageAndEnd) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 16;
  when.tm_hour = 15;
  when.tm_min = 30;
  when.tm_sec = 12;
  struct Case {
    int stageNo;
    const char* stageFile;
    PlayEnd end;
    const char* name;
  };
  const Case cases[] = {
      {21, "", PlayEnd::Fell, "20261216-153012-s021-fell.qrp"},
      {1, "", PlayEnd::Clear, "20261216-153012-s001-clear.qrp"},
      {0, "/home/rin/stages/my stage (v2).qst", PlayEnd::Caught, "20261216-153012-mystagev2-caught.qrp"},
      {0, "/tmp/../日本.qst", PlayEnd::TimeUp, "20261216-153012-stage-timeup.qrp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeptPlayFileName(when, {c.stageNo, c.stageFile, c.end}), c.name);
    EXPECT_TRUE(IsKeptPlayName(c.name));
  }
  EXPECT_FALSE(IsKeptPlayName("save.qrp"));
  EXPECT_FALSE(IsKeptPlayName("20261216-153012-s021-fell.qst"));
}

TEST(KeptPlays, TheNewestAreKeptAndOtherFilesLeftAlone) {
  const fs::path dir = fs::temp_directory_path() / ("quillane-kept-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path folder = dir / "replays";  // made by the first keep
  TReplayData play;
  play.Stage = ClearStage();
  std::tm when{};
  when.tm_year = 126;
  when.tm_mday = 1;
  for (int second = 0; second < 8; ++second) {
    if (second == 6) continue;
    when.tm_sec = second;
    ASSERT_EQ(KeepPlay(folder.string(), play, {1, "", PlayEnd::Clear}, when, 4), "");
  }
  // Twice in one second: the second one gets its own name.
  ASSERT_EQ(KeepPlay(folder.string(), play, {1, "", PlayEnd::Clear}, when, 4), "");
  std::ofstream(folder / "mine.qrp") << "x";
  ASSERT_EQ(KeepPlay(folder.string(), play, {1, "", PlayEnd::Clear}, when, 4), "");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names.back(), "mine.qrp");  // not ours: left alone
  // The four newest of ours: second 5 and the three of second 7.
  EXPECT_EQ(names[0], "20260101-000005-s001-clear.qrp");
  EXPECT_EQ(names[1], "20260101-000007-s001-clear-2.qrp");
  EXPECT_TRUE(std::none_of(names.begin(), names.end(),
                           [](const std::string& n) { return n.find("-000000-") != std::string::npos; }));
  EXPECT_EQ(ReadBytes(folder / names[0]).size(), TReplayData::kSize);
  fs::remove_all(dir);
}

TEST(KeptPlays, AFolderThatCannotBeMadeIsToldAndNothingThrows) {
  const fs::path file = fs::temp_directory_path() / ("quillane-notafolder-" + std::to_string(::getpid()));
  std::ofstream(file) << "x";
  std::tm when{};
  EXPECT_NE(KeepPlay((file / "replays").string(), TReplayData{}, {}, when), "");
  fs::remove(file);
}

// ---------------------------------------------------------------------------
// A file named on the command line.

TEST(OpenAtStart, AReplayIsWatchedAStageIsPlayedAloneAndABadFileGivesTheTitle) {
  struct Case {
    const char* name;
    int bytes;  // 0: missing
    bool replaying;
    int state;
    bool error;
  };
  const Case cases[] = {
      {"play.qrp", 1108, true, gsReady, false},
      {"PLAY.QRP", 1108, true, gsReady, false},
      {"stage.qst", 272, false, gsReady, false},
      {"short.qrp", 500, false, gsTitle, true},
      {"short.qst", 100, false, gsTitle, true},
      {"missing.qrp", 0, false, gsTitle, true},
      {"missing.qst", 0, false, gsTitle, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    const fs::path path = h.Dir / c.name;
    if (c.bytes > 0) {
      TReplayData r;
      r.Stage = ClearStage();
      std::array<std::uint8_t, TReplayData::kSize> bytes{};
      r.Write(bytes);
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), c.bytes);
    }
    h.Shell.OpenAtStart(path.string());
    EXPECT_EQ(h.Shell.GameState, c.state);
    EXPECT_EQ(h.Shell.Replaying, c.replaying);
    EXPECT_EQ(!h.Platform.Messages.empty(), c.error);
    if (c.state == gsReady) {
      EXPECT_EQ(h.Shell.GameMode, gmSingle);
      EXPECT_EQ(h.Shell.Stage, ClearStage());
      h.Frames(1);
      EXPECT_NE(h.Shell.GameState, gsOpening);
    } else {
      h.Frames(1);
      EXPECT_EQ(h.Shell.FrameBmp, h.Shell.TitleBmp);  // no opening logo
    }
  }
}

// ---------------------------------------------------------------------------
// Stopwatches and steps that nest inside a step.

TEST(StopWatch, AStartAfterTheStepsOwnReadingHasNotPassed) {
  struct Case {
    std::uint32_t start, now;
    std::int32_t interval;
    bool passed;
  };
  const Case cases[] = {
      {1000, 5001, 4000, true},
      {1000, 5000, 4000, false},
      {1000, 976, 4000, false},                // started by a nested step after now was read
      {1000, 0, 0, false},
      {0xFFFFFF00u, 0x00000E00u, 4000, false},  // the count wrapped: 3840 ms
      {0xFFFFFF00u, 0x00000EA1u, 4000, true},   // 4001 ms
  };
  for (const Case& c : cases) {
    TStopWatch w;
    w.Reset();
    EXPECT_FALSE(w.Passed(c.start, c.interval));
    EXPECT_EQ(w.Passed(c.now, c.interval), c.passed) << c.start << " " << c.now;
  }
}

TEST(StopWatch, AQuestionThatRunsTheGameBehindItDoesNotCutTheTitleShort) {
  // GAMEOVER in a game; a menu command between two steps asks its question, and
  // the game runs on behind it past the end of GAMEOVER: the title that follows
  // is timed from its own first step.
  Harness h;
  WriteStageFile(h.Dir / "system/stages/001.qst", CatchStage());
  quillane::test::WriteDemoFile(h.Dir, 1, CatchStage());  // the demonstration that follows the title
  h.Shell.GameStartCommand();
  h.Shell.Player.Lives = 1;
  ASSERT_TRUE(h.RunUntilState(gsGameOver));
  h.Frames(150);  // 3.6 s into GAMEOVER
  ASSERT_EQ(h.Shell.GameState, gsGameOver);
  h.Platform.QuestionAnswers.push_back(false);
  h.Platform.WhileAsking = [&h] {
    for (int i = 0; i < 40; ++i) h.Platform.Step(h.Shell);
  };
  h.Shell.TitleCommand();
  h.Platform.WhileAsking = nullptr;
  ASSERT_EQ(h.Platform.Questions.size(), 1u);
  EXPECT_EQ(h.Shell.GameState, gsTitle);  // not a demonstration at once
  const std::uint32_t tTitle = h.Shell.StateWatch.StartTime;
  ASSERT_TRUE(h.RunUntilState(gsReady, 1000));
  EXPECT_GT(h.Platform.Now - tTitle, 10000u);
}

TEST(GameClock, TicksFallDueOnGameTimeAndNestedStepsCountOnTheirOwn) {
  GameClock clock;
  int ticks = 0;
  const auto tick = [&] { ++ticks; };
  clock.RunStep(tick, [&] { clock.StartTimer(); });  // started at 0: due at 1000, 2000 ...
  for (int i = 0; i < 41; ++i) clock.RunStep(tick, [] {});
  EXPECT_EQ(clock.Now, 42u * 24);  // 1008
  EXPECT_EQ(ticks, 0);             // the tick due at 1000 comes before the next step
  clock.RunStep(tick, [] {});
  EXPECT_EQ(ticks, 1);
  // A step that holds takes 500 ms; a step nested in it counts its own 24 ms.
  const std::uint32_t before = clock.Now;
  clock.RunStep(tick, [&] {
    clock.Hold();
    clock.RunStep(tick, [] {});
  });
  EXPECT_EQ(clock.Now, before + 24 + 500);
  EXPECT_TRUE(clock.Held);
  clock.StopTimer();
  for (int i = 0; i < 100; ++i) clock.RunStep(tick, [] {});
  EXPECT_EQ(ticks, 1);
}
