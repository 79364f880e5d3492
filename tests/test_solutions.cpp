// The stage series: every stage is cleared by its solution replay under the
// simulator with a fifth of its time to spare, no stage clears itself, the five
// demonstrations clear without a click in READY, the stage files are what their
// sources compile to, the stage checker finds nothing to warn of in the series
// (and does warn of a broken stage), and the series uses every panel group.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "field/PanelCodes.h"
#include "field/StageData.h"
#include "replay/ReplayData.h"

#ifndef QUILLANE_STAGECHECK
#define QUILLANE_STAGECHECK QUILLANE_BUILD_DIR "/quillane-stagecheck"
#endif
#ifndef QUILLANE_STAGE_COMPILER
#define QUILLANE_STAGE_COMPILER QUILLANE_BUILD_DIR "/quillane-stage"
#endif

using namespace quillane;
using namespace quillane::test;

namespace {

namespace fs = std::filesystem;

constexpr int kStages = 30;
constexpr int kDemos = 5;


bool ReadStage(const fs::path& p, TStageData& out) {
  const auto bytes = ReadBytes(p);
  if (bytes.size() < TStageData::kSize) return false;
  out.Read(std::span<const std::uint8_t, TStageData::kSize>(bytes.data(), TStageData::kSize));
  return true;
}


// The simulator's last line: result <what> frames <n> score <n> time <n> clicks <n>.
struct SimResult {
  std::string Result;
  long Frames = -1;
  long Time = -1;
};

SimResult Simulate(const fs::path& file) {
  const CommandRun run = RunCommand(Quote(QUILLANE_SIM) + " " + Quote(file));
  SimResult r;
  EXPECT_EQ(run.Status, 0) << run.Out;
  const std::size_t at = run.Out.rfind("result ");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no result line from the simulator for " << file << ":\n" << run.Out;
    return r;
  }
  std::istringstream line(run.Out.substr(at));
  std::string word, score, time, clicks;
  long scoreValue = 0, clicksValue = 0;
  line >> word >> r.Result >> word >> r.Frames >> score >> scoreValue >> time >> r.Time >> clicks >> clicksValue;
  EXPECT_EQ(time, "time") << run.Out;
  return r;
}

// ---------------------------------------------------------------------------
// One test per stage: its solution replay.

class StageSolution : public ::testing::TestWithParam<int> {};

TEST_P(StageSolution, ClearsWithAFifthOfTheTimeLeft) {
  const std::string name = StageName(GetParam());
  const fs::path stageFile = SourceDir() / "data/system/stages" / (name + ".qst");
  const fs::path replayFile = SourceDir() / "tests/solutions" / (name + ".qrp");
  const auto stageBytes = ReadBytes(stageFile);
  const auto replayBytes = ReadBytes(replayFile);
  ASSERT_EQ(stageBytes.size(), TStageData::kSize) << stageFile;
  ASSERT_EQ(replayBytes.size(), TReplayData::kSize) << replayFile;

  // The solution plays the stage as it is shipped, not an older draft of it.
  EXPECT_TRUE(std::equal(stageBytes.begin(), stageBytes.end(), replayBytes.begin()))
      << replayFile << " was made for another version of " << stageFile;

  TStageData stage;
  ASSERT_TRUE(ReadStage(stageFile, stage));
  ASSERT_GT(stage.TimeLimit, 0) << name << " has no time limit";

  const SimResult played = Simulate(replayFile);
  EXPECT_EQ(played.Result, "clear") << name;
  EXPECT_GE(played.Time * 5, stage.TimeLimit)
      << name << ": " << played.Time << " s left of " << stage.TimeLimit;

  // And the stage is a puzzle: left alone, the creature does not clear it.
  const SimResult alone = Simulate(stageFile);
  EXPECT_NE(alone.Result, "clear") << name << " clears without a single click";
}

INSTANTIATE_TEST_SUITE_P(Series, StageSolution, ::testing::Range(1, kStages + 1),
                         [](const ::testing::TestParamInfo<int>& param) { return "Stage" + StageName(param.param); });

// The compiler writes each stage file back as a source that compiles to the same bytes.
TEST_P(StageSolution, PrintsBackToASourceOfTheSameStage) {
  const std::string name = StageName(GetParam());
  const fs::path stageFile = SourceDir() / "data/system/stages" / (name + ".qst");
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("quillane-stage-print-" + std::to_string(rd()));
  fs::create_directories(dir);
  const fs::path printed = dir / (name + ".stage"), compiled = dir / (name + ".qst");

  const CommandRun print = RunCommand(Quote(QUILLANE_STAGE_COMPILER) + " --print " + Quote(stageFile) + " >" +
                                Quote(printed));
  const CommandRun compile = RunCommand(Quote(QUILLANE_STAGE_COMPILER) + " " + Quote(printed) + " -o " + Quote(compiled));
  const auto again = ReadBytes(compiled);
  fs::remove_all(dir);
  EXPECT_EQ(print.Status, 0) << print.Out;
  EXPECT_EQ(compile.Status, 0) << compile.Out;
  EXPECT_EQ(again, ReadBytes(stageFile)) << name;
}

// ---------------------------------------------------------------------------
// One test per demonstration.

constexpr int kDemoStages = 20;  // demonstrations come from stages 1 to 20

// The stage of the series a demonstration plays (1 to kDemoStages), or 0.
int DemoStage(int demo) {
  const auto bytes = ReadBytes(SourceDir() / "data/system/demos" / (std::to_string(demo) + ".QRP"));
  if (bytes.size() < TStageData::kSize) return 0;
  for (int n = 1; n <= kDemoStages; ++n) {
    const auto stage = ReadBytes(SourceDir() / "data/system/stages" / (StageName(n) + ".qst"));
    if (stage.size() == TStageData::kSize && std::equal(stage.begin(), stage.end(), bytes.begin())) return n;
  }
  return 0;
}

// The panel groups beyond plain arrows, symbols and the goal: what a
// demonstration can be about, with the sound each makes at work (none for pits:
// a demonstration does not fall).
struct DemoGroup {
  const char* Name;
  int From, To;  // panel codes
  const char* Cue;
};
constexpr DemoGroup kDemoGroups[] = {
    {"pits", 9, 10, nullptr},           {"red arrows", 24, 27, "auto"},    {"framed arrows", 28, 31, "auto"},
    {"green pits", 32, 33, nullptr},    {"slow panels", 36, 38, "warp"},   {"fast panels", 39, 41, "warp"},
    {"jars", 42, 44, "power"},          {"leaf", 45, 45, "power"},         {"green arrows", 47, 50, "auto"},
    {"framed arrows", 51, 54, "auto"},  {"red pits", 55, 56, nullptr},     {"reverse panels", 59, 63, "reverse"},
};

std::set<std::string> GroupsOn(const TStageData& stage) {
  std::set<std::string> groups;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y)
      for (const DemoGroup& g : kDemoGroups)
        if (MapGet(stage.Map, x, y) >= g.From && MapGet(stage.Map, x, y) <= g.To) groups.insert(g.Name);
  return groups;
}

// The sounds heard in a play: the last column of the simulator's trace.
std::set<std::string> CuesHeard(const fs::path& replay) {
  const CommandRun run = RunCommand(Quote(QUILLANE_SIM) + " --trace " + Quote(replay));
  std::set<std::string> cues;
  std::istringstream lines(run.Out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.rfind(" S ");
    if (at == std::string::npos) continue;
    std::istringstream names(line.substr(at + 3));
    for (std::string name; std::getline(names, name, ',');) cues.insert(name);
  }
  return cues;
}

// Each demonstration shows a panel group that none of the other four shows, and
// shows it at work: its sound is heard during the play.
TEST(Demonstrations, EachShowsAPanelGroupOfItsOwnAtWork) {
  std::vector<std::set<std::string>> shown(kDemos + 1);
  for (int d = 1; d <= kDemos; ++d) {
    const int n = DemoStage(d);
    ASSERT_NE(n, 0) << "demonstration " << d;
    TStageData stage;
    ASSERT_TRUE(ReadStage(SourceDir() / "data/system/stages" / (StageName(n) + ".qst"), stage));
    shown[d] = GroupsOn(stage);
  }
  for (int d = 1; d <= kDemos; ++d) {
    std::set<std::string> own = shown[d];
    for (int o = 1; o <= kDemos; ++o)
      if (o != d)
        for (const std::string& g : shown[o]) own.erase(g);
    const std::set<std::string> heard = CuesHeard(SourceDir() / "data/system/demos" / (std::to_string(d) + ".QRP"));
    bool atWork = false;
    for (const DemoGroup& g : kDemoGroups)
      if (own.count(g.Name) && g.Cue && heard.count(g.Cue)) atWork = true;
    EXPECT_FALSE(own.empty()) << "demonstration " << d << " (stage " << DemoStage(d)
                              << ") shows nothing the others do not";
    EXPECT_TRUE(atWork) << "demonstration " << d << " (stage " << DemoStage(d)
                        << "): no panel of its own is heard at work";
  }
}

class Demonstration : public ::testing::TestWithParam<int> {};

TEST_P(Demonstration, ClearsWithNoClickDuringReady) {
  const fs::path file = SourceDir() / "data/system/demos" / (std::to_string(GetParam()) + ".QRP");
  const auto bytes = ReadBytes(file);
  ASSERT_EQ(bytes.size(), TReplayData::kSize) << file;
  TReplayData rec;
  rec.Read(std::span<const std::uint8_t, TReplayData::kSize>(bytes.data(), TReplayData::kSize));

  // Entries that carry a click: a button or a cell other than the hidden corner.
  int used = 0;
  for (int i = 0; i < kLogEntries; ++i) {
    const TClickEntry& e = rec.Clicks[i];
    if (e.Button == 0 && e.ClickX == 0 && e.ClickY == 0) continue;
    ++used;
    EXPECT_GE(e.ClickFrame, 100) << file << ": entry " << i << " would land during READY";
  }
  EXPECT_GT(used, 0) << file << " shows no click at all";

  // The demonstration plays one of the first twenty stages, so the title never
  // shows the answer to the last ten.
  EXPECT_NE(DemoStage(GetParam()), 0) << file << " plays a stage that is not among stages 1 to 20";

  EXPECT_EQ(Simulate(file).Result, "clear") << file;
}

INSTANTIATE_TEST_SUITE_P(Title, Demonstration, ::testing::Range(1, kDemos + 1),
                         [](const ::testing::TestParamInfo<int>& param) { return "Demo" + std::to_string(param.param); });

// ---------------------------------------------------------------------------
// The series as a whole.

std::string SeriesFiles() {
  std::string files;
  for (int n = 1; n <= kStages; ++n) files += ' ' + Quote(SourceDir() / "data/system/stages" / (StageName(n) + ".qst"));
  return files;
}

TEST(StageSeries, CheckerFindsNothingToWarnOf) {
  const CommandRun run = RunCommand(Quote(QUILLANE_STAGECHECK) + SeriesFiles());
  EXPECT_EQ(run.Status, 0) << run.Out;
  EXPECT_EQ(run.Out.find("warning:"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("30 stages, 0 with warnings"), std::string::npos) << run.Out;
}

TEST(StageSeries, StageFilesAreWhatTheirSourcesCompileTo) {
  const CommandRun run = RunCommand(Quote(QUILLANE_STAGE_COMPILER) + " --check --root " + Quote(SourceDir()));
  EXPECT_EQ(run.Status, 0) << run.Out;
  EXPECT_NE(run.Out.find("all 30 stage files match their sources"), std::string::npos) << run.Out;
}

TEST(StageSeries, UsesEveryPanelGroupAndEveryStartArrow) {
  std::set<int> used;
  for (int n = 1; n <= kStages; ++n) {
    TStageData stage;
    ASSERT_TRUE(ReadStage(SourceDir() / "data/system/stages" / (StageName(n) + ".qst"), stage)) << n;
    for (int x = 1; x <= 11; ++x)
      for (int y = 1; y <= 10; ++y) used.insert(MapGet(stage.Map, x, y));
  }
  // Every arrow of every group, every pit, symbol, speed panel, jar, the leaf,
  // every reverse panel and the four start arrows.
  std::vector<int> wanted;
  for (int c = 1; c <= 10; ++c) wanted.push_back(c);
  for (int c = 14; c <= 22; ++c) wanted.push_back(c);
  for (int c = 24; c <= 33; ++c) wanted.push_back(c);
  for (int c = 36; c <= 45; ++c) wanted.push_back(c);
  for (int c = 47; c <= 56; ++c) wanted.push_back(c);
  for (int c = 59; c <= 63; ++c) wanted.push_back(c);
  for (int c : wanted) EXPECT_TRUE(used.count(c)) << "no stage uses panel code " << c;
}

// The checker is not silent by nature: a stage with its faults is reported.
TEST(StageChecker, WarnsOfABrokenStage) {
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("quillane-stagecheck-" + std::to_string(rd()));
  fs::create_directories(dir);
  const fs::path file = dir / "broken.qst";

  TStageData s;
  s.TimeLimit = 60;
  s.Designer.Assign("Wexley");
  s.DesignerComment.Assign("broken on purpose");
  MapSet(s.Map, 2, 5, panel::kStartArrow + 3);  // start, facing right
  MapSet(s.Map, 3, 5, panel::kCyanArrow + 3);   // where the player steers
  MapSet(s.Map, 4, 5, panel::kBlossom);
  MapSet(s.Map, 6, 5, panel::kBlossom);         // a second blossom
  MapSet(s.Map, 8, 5, panel::kSwan);
  MapSet(s.Map, 9, 5, panel::kBluePit);
  MapSet(s.Map, 10, 5, panel::kWaves);           // behind the pit
  MapSet(s.Map, 5, 8, panel::kCrescent);         // off the creature's line
  MapSet(s.Map, 3, 3, 99);                       // no tile
  s.EnemyCount = 11;
  for (auto& e : s.EnemyStarts) e = {2, 1, 4};  // all on the start cell (2, 5)
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  s.Write(bytes);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  const CommandRun run = RunCommand(Quote(QUILLANE_STAGECHECK) + " " + Quote(file));
  fs::remove_all(dir);
  EXPECT_EQ(run.Status, 1) << run.Out;
  EXPECT_NE(run.Out.find("warning: No goal"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("warning: 2 blossom panels"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("warning: The file counts 11 enemies"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("The yellow enemy at (2, 5) catches the creature within a second"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("warning: (3, 3) holds code 99, which has no picture"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("The waves at (10, 5) cannot be reached"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("The crescent at (5, 8) cannot be reached"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find("The swan at (8, 5) cannot be reached"), std::string::npos) << run.Out;
}

}  // namespace
