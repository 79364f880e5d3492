// The stage checker's findings against the game: enemies placed around the start
// are warned of exactly where quillane-sim, playing the stage with no clicks,
// loses the creature within its first second of walking; a start whose path ends
// before the player can steer names the panel that ends it; and the proof
// search's three answers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "field/PanelCodes.h"
#include "kit/Solver.h"
#include "kit/StageCheck.h"
#include "kit/StageSource.h"

namespace quillane {
namespace {

namespace fs = std::filesystem;
using namespace panel;

// A scratch folder removed with the fixture.
class StageChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("quillane-checks-" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The frame steps after GO!! at which quillane-sim's creature is caught when it
  // plays the stage file with no clicks, or -1 (caught in READY counts as 0).
  int SimCatchAfterGo(const TStageData& stage, int limit) {
    const fs::path file = dir_ / "stage.qst";
    std::array<std::uint8_t, TStageData::kSize> bytes{};
    stage.Write(bytes);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    FILE* pipe = popen(("'" + std::string(QUILLANE_SIM) + "' --frames 400 --trace '" + file.string() + "'").c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr) return -2;
    std::string out;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
    std::istringstream lines(out);
    std::string line;
    int go = -1;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::string first;
      int state = 0;
      if (!(words >> first >> state) || first == "result") continue;
      const int k = std::stoi(first);
      if (go < 0 && (state == 3 || state == 4)) go = k;
      if (go >= 0 && k - go > limit) return -1;
      if (state == 5) {
        std::string rest;
        std::getline(words, rest);
        return go < 0 ? 0 : k - go;
      }
    }
    return -1;
  }

  fs::path dir_;
};

// A field with the start at (6, 5) facing right along a row of glass, the symbols
// and the goal far off on the bottom row.
TStageData Open() {
  TStageData s;
  s.TimeLimit = 60;
  s.Designer.Assign("Tester");
  s.DesignerComment.Assign("around the start");
  MapSet(s.Map, 6, 5, kStartArrow + kRight);
  MapSet(s.Map, 2, 10, kBlossom);
  MapSet(s.Map, 3, 10, kSwan);
  MapSet(s.Map, 4, 10, kWaves);
  MapSet(s.Map, 5, 10, kCrescent);
  MapSet(s.Map, 6, 10, kGoal);
  return s;
}

// Placements around the start: still enemies on every cell up to three columns and
// two rows away, and walking ones coming along grey arrows from further off.
TEST_F(StageChecks, EnemyNearTheStartIsWarnedOfExactlyWhereTheGameLosesInTheFirstSecond) {
  struct Placement {
    int Dx, Dy;
    int Kind;
    Code Under;  // the panel under the enemy
  };
  std::vector<Placement> table;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -3; dx <= 4; ++dx) table.push_back({dx, dy, 1, kCyanGlass});
  for (int dx = 2; dx <= 5; ++dx) {
    table.push_back({dx, 0, 1, kGreyArrow + kLeft});  // green, walking towards the start
    table.push_back({dx, 0, 3, kGreyArrow + kLeft});  // red, twice as fast
    table.push_back({dx, 0, 2, kGreyArrow + kLeft});  // yellow, slow
  }
  table.push_back({0, -3, 3, kGreyArrow + kDown});    // red, coming down onto the creature's line
  table.push_back({2, -2, 3, kGreyArrow + kDown});
  int warned = 0;
  for (const Placement& p : table) {
    TStageData s = Open();
    const int x = 6 + p.Dx, y = 5 + p.Dy;
    s.EnemyCount = 1;
    s.EnemyStarts[0] = {static_cast<std::uint8_t>(p.Kind), static_cast<std::uint8_t>(x - 1),
                        static_cast<std::uint8_t>(y - 1)};
    if (p.Dx != 0 || p.Dy != 0) MapSet(s.Map, x, y, p.Under);
    const stages::Report report = stages::Check(s);
    bool warns = false;
    for (const auto& w : report.Warnings)
      if (w.Text.find("within a second of the start") != std::string::npos) {
        warns = true;
        EXPECT_EQ(w.X, x);
        EXPECT_EQ(w.Y, y);
      }
    const int caught = SimCatchAfterGo(s, 42);
    EXPECT_EQ(warns, caught >= 0) << "enemy of kind " << p.Kind << " at (" << x << ", " << y << ") on code "
                                  << int(p.Under) << ": the game catches the creature "
                                  << (caught >= 0 ? std::to_string(caught) + " frames after GO!!" : "not in time");
    warned += warns;
  }
  // The table holds both answers.
  EXPECT_GT(warned, 3);
  EXPECT_LT(warned, static_cast<int>(table.size()) - 3);
}

// A start that walks into a pit, off the field or round a circle of fixed arrows
// before the player can steer gets one finding that names where, and it is the one
// that proves the stage impossible; the other symbols are not listed one by one.
TEST_F(StageChecks, ABlockedStartNamesThePanelThatBlocksIt) {
  struct Case {
    const char* Name;
    void (*Build)(TStageData&);
    const char* Says;
    int X, Y;
  };
  const Case cases[] = {
      {"pit", [](TStageData& s) { MapSet(s.Map, 9, 5, kRedPit); },
       "walks straight into the red pit at (9, 5)", 9, 5},
      {"edge", [](TStageData&) {}, "walks off the field past (11, 5)", 11, 5},
      {"circle",
       [](TStageData& s) {
         MapSet(s.Map, 8, 5, kGreyArrow + kUp);
         MapSet(s.Map, 8, 3, kGreyArrow + kLeft);
         MapSet(s.Map, 6, 3, kGreyArrow + kDown);
         MapSet(s.Map, 6, 4, kGreyArrow + kDown);
       },
       "round and round on fixed arrows", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TStageData s = Open();
    c.Build(s);
    const stages::Report report = stages::Check(s);
    int impossible = 0;
    const stages::Warning* blocked = nullptr;
    for (const auto& w : report.Warnings) {
      impossible += w.Impossible;
      if (w.Text.find("From the start") != std::string::npos) blocked = &w;
      EXPECT_EQ(w.Text.find("cannot be reached"), std::string::npos) << w.Text;
    }
    ASSERT_NE(blocked, nullptr);
    EXPECT_NE(blocked->Text.find(c.Says), std::string::npos) << blocked->Text;
    EXPECT_TRUE(blocked->Impossible);
    EXPECT_EQ(impossible, 1);
    if (c.X > 0) {
      EXPECT_EQ(std::make_pair(blocked->X, blocked->Y), std::make_pair(c.X, c.Y));
    }
  }
}

// The three answers of a proof: a clear, a stage the checks prove impossible (not
// searched at all), and a search that runs out of budget.
TEST_F(StageChecks, ProofAnswersClearedImpossibleOrNotFoundWithinTheBudget) {
  TStageData solvable;
  std::string why;
  ASSERT_TRUE(stages::ReadStageFile(std::string(QUILLANE_SOURCE_DIR) + "/data/system/stages/001.qst", solvable, why))
      << why;
  solver::Options quick;
  quick.Quiet = true;

  const solver::Answer cleared = solver::Prove(solvable, quick);
  EXPECT_EQ(cleared.Result, solver::Answer::Kind::Cleared);
  EXPECT_EQ(cleared.Text(), "cleared (" + std::to_string(cleared.Clicks.size()) + " click" +
                                (cleared.Clicks.size() == 1 ? ")" : "s)"));
  EXPECT_STREQ(solver::Verify(solvable, cleared.Clicks).Result, "clear");

  TStageData boxed = solvable;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y)
      if (KindOf(MapGet(boxed.Map, x, y)) == Kind::Goal) MapSet(boxed.Map, x, y, kCyanGlass);
  long searched = -1;
  const solver::Answer impossible = solver::Prove(boxed, quick, [&](long n) {
    searched = n;
    return true;
  });
  EXPECT_EQ(impossible.Result, solver::Answer::Kind::Impossible);
  EXPECT_EQ(impossible.Text().rfind("impossible: No goal", 0), 0u) << impossible.Text();
  EXPECT_EQ(impossible.Nodes, 0);
  EXPECT_EQ(searched, -1) << "a stage proven impossible is searched";

  TStageData hard;
  ASSERT_TRUE(stages::ReadStageFile(std::string(QUILLANE_SOURCE_DIR) + "/data/system/stages/029.qst", hard, why));  // about 2,500 nodes
  solver::Options tiny = quick;
  tiny.Nodes = 50;
  const solver::Answer budget = solver::Prove(hard, tiny);
  EXPECT_EQ(budget.Result, solver::Answer::Kind::NotFound);
  EXPECT_FALSE(budget.Exhausted);
  EXPECT_EQ(budget.Nodes, 50);
  EXPECT_EQ(budget.Text().rfind("not found within the search budget (50 nodes, ", 0), 0u) << budget.Text();

  // Stopped by the one who asked: neither an answer nor a clear.
  const solver::Answer stopped = solver::Prove(hard, quick, [](long) { return false; });
  EXPECT_EQ(stopped.Result, solver::Answer::Kind::Stopped);
  EXPECT_TRUE(stopped.Clicks.empty());
}

}  // namespace
}  // namespace quillane
