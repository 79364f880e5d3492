// Par for the shipped stages: par.ini names every stage, each fewest-click play
// in tests/par clears its stage as shipped in the simulator with exactly par
// clicks, and where par is proven the solver, searching by increasing click
// count but allowed one click fewer, comes back having found nothing. The par
// file's reader takes only well-formed lines.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Harness.h"
#include "field/StageData.h"
#include "replay/Par.h"
#include "replay/ReplayData.h"

#ifndef QUILLANE_SOLVER
#define QUILLANE_SOLVER QUILLANE_BUILD_DIR "/quillane-solve"
#endif

using namespace quillane;
using namespace quillane::test;

namespace {

namespace fs = std::filesystem;

constexpr int kStages = 30;


const ParTable& ShippedPar() {
  static const ParTable table = ReadParTable((SourceDir() / "data/system/stages/par.ini").string());
  return table;
}

TEST(ParFile, ReadsOnlyWellFormedLines) {
  const ParTable t = ParseParTable(
      "# note\r\n[PAR]\n001=3\n002 = 12*\r\n003=\n004=x\n005=-1\n000=4\n; 006=2\n007=5 *\n008=99999999\n009=4**\n");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t.at(1).Clicks, 3);
  EXPECT_TRUE(t.at(1).Proven);
  EXPECT_EQ(t.at(2).Clicks, 12);
  EXPECT_FALSE(t.at(2).Proven);
  EXPECT_EQ(t.at(7).Clicks, 5);
  EXPECT_FALSE(t.at(7).Proven);
  EXPECT_TRUE(ReadParTable((SourceDir() / "no-such-par.ini").string()).empty());
}

TEST(ParFile, MedalsAtOrUnderPar) {
  EXPECT_TRUE(EarnsMedal(3, {3, true}));
  EXPECT_TRUE(EarnsMedal(2, {3, false}));
  EXPECT_FALSE(EarnsMedal(4, {3, true}));
  EXPECT_FALSE(EarnsMedal(0, {0, false}));  // no par known: no medal
}

TEST(ShippedPar, NamesEveryStage) {
  EXPECT_EQ(ShippedPar().size(), static_cast<std::size_t>(kStages));
  for (int n = 1; n <= kStages; ++n) EXPECT_TRUE(ShippedPar().count(n)) << StageName(n);
}

class StagePar : public ::testing::TestWithParam<int> {};

// The kept play is made for the stage as shipped, holds exactly par clicks and
// clears in the simulator.
TEST_P(StagePar, FewestClickPlayClearsWithParClicks) {
  const std::string name = StageName(GetParam());
  ASSERT_TRUE(ShippedPar().count(GetParam()));
  const ParEntry par = ShippedPar().at(GetParam());
  const fs::path stageFile = SourceDir() / "data/system/stages" / (name + ".qst");
  const fs::path play = SourceDir() / "tests/par" / (name + ".qrp");
  const auto stageBytes = ReadBytes(stageFile);
  const auto bytes = ReadBytes(play);
  ASSERT_EQ(bytes.size(), TReplayData::kSize) << play;
  ASSERT_EQ(stageBytes.size(), TStageData::kSize);
  EXPECT_TRUE(std::equal(stageBytes.begin(), stageBytes.end(), bytes.begin())) << play << " is for another stage";

  TReplayData rec;
  rec.Read(std::span<const std::uint8_t, TReplayData::kSize>(bytes.data(), TReplayData::kSize));
  EXPECT_EQ(rec.ClickCount, par.Clicks) << name;
  // Nothing but the par clicks: every entry after them is empty.
  int made = 0;
  for (const TClickEntry& e : rec.Clicks) made += e.Button != 0;
  EXPECT_EQ(made, par.Clicks) << name;

  const auto [status, out] = RunCommand(Quote(QUILLANE_SIM) + " " + Quote(play));
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("result clear "), std::string::npos) << name << ":\n" << out;
}

// Searching by increasing click count with one click fewer than a proven par
// runs to its end and finds no clear.
TEST_P(StagePar, NoClearBelowProvenPar) {
  const std::string name = StageName(GetParam());
  ASSERT_TRUE(ShippedPar().count(GetParam()));
  const ParEntry par = ShippedPar().at(GetParam());
  if (!par.Proven) GTEST_SKIP() << name << ": par is only the best known";
  const fs::path out = fs::temp_directory_path() / ("quillane-par-" + name + "-" + std::to_string(getpid()) + ".qrp");
  const auto [status, text] =
      RunCommand(Quote(QUILLANE_SOLVER) + " --quiet --fewest-clicks --steer-enemies --nodes 100000000 --max-clicks " +
          std::to_string(par.Clicks - 1) + " " + Quote(SourceDir() / "data/system/stages" / (name + ".qst")) + " " +
          Quote(out));
  const bool written = fs::exists(out);
  fs::remove(out);
  EXPECT_EQ(status, 1) << text;
  EXPECT_NE(text.find("(proven"), std::string::npos) << name << ":\n" << text;
  EXPECT_FALSE(written) << name;
}

INSTANTIATE_TEST_SUITE_P(Series, StagePar, ::testing::Range(1, kStages + 1),
                         [](const ::testing::TestParamInfo<int>& param) { return "Stage" + StageName(param.param); });

}  // namespace
