// The headless simulator: whole plays traced frame by frame and kept as golden
// files (tests/golden/*.trace, compared line by line; QUILLANE_UPDATE_GOLDEN=1
// writes them anew), the lines of a trace worked out by hand, and its error cases.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"

using namespace quillane;
using namespace quillane::test;

namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("quillane-sim-test-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

struct SimRun {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

SimRun Sim(const TempDir& dir, const std::string& args) {
  const fs::path out = dir.path / "stdout", err = dir.path / "stderr";
  // A hang is a fault too: timeout ends it with status 124.
  const std::string cmd =
      std::string("timeout 60 '") + QUILLANE_SIM + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int rc = std::system(cmd.c_str());
  SimRun r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = Slurp(out);
  r.err = Slurp(err);
  return r;
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A stage or replay record as file bytes, cut to `size` or padded with 0xA7.
template <typename Record>
std::vector<std::uint8_t> Bytes(const Record& record, std::size_t size = Record::kSize) {
  std::array<std::uint8_t, Record::kSize> b{};
  record.Write(b);
  std::vector<std::uint8_t> v(size, 0xA7);
  std::copy_n(b.begin(), std::min(size, b.size()), v.begin());
  return v;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// FNV-1a over the 156 map bytes, as the trace prints it.
std::string MapHash(const TMap& map) {
  std::uint32_t h = 0x811c9dc5u;
  for (std::uint8_t b : map) {
    h ^= b;
    h *= 0x01000193u;
  }
  char text[9];
  std::snprintf(text, sizeof text, "%08x", h);
  return text;
}

// Compares a trace with its golden file line by line, or writes the golden file
// when QUILLANE_UPDATE_GOLDEN=1.
void ExpectGolden(const std::string& name, const std::string& trace) {
  const fs::path golden = fs::path(QUILLANE_SOURCE_DIR) / "tests/golden" / (name + ".trace");
  const char* update = std::getenv("QUILLANE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << trace;
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; run with QUILLANE_UPDATE_GOLDEN=1";
  const auto want = Lines(Slurp(golden));
  const auto got = Lines(trace);
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i)
    ASSERT_EQ(got[i], want[i]) << name << ".trace, line " << i + 1;
  ASSERT_EQ(got.size(), want.size()) << name << ".trace";
}

// --- the plays

// The player walks right along row 3 over the four symbols, a red !! and onto the
// goal; an enemy reaches the red arrow at (11, 8) in the frame of the clear.
TStageData ClearStage() { return WalkedClearStage(); }

// The player walks right into the pit at (3, 5).
TStageData FallStage() { return MakeStage({"", "", "", "", "17 . 9"}, 60); }

// The player walks right along row 5 and an enemy walks left towards it.
TStageData MeetStage() { return MakeStage({"", "", "", "", "17 . . . . . . 2 . . 2"}, 60, {{1, 10, 4}}); }

// The same with a logged click that turns the arrow at (8, 5) down before the enemy
// gets there, so the two pass each other.
TReplayData DodgeReplay() {
  TReplayData r;
  r.Stage = MeetStage();
  r.Clicks[0] = {8, 5, 1, 0, 30};
  r.ClickCount = 1;
  r.PlayerName.Assign("tester");
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Golden traces.

TEST(SimGolden, StageWalkedToItsClear) {
  TempDir dir;
  WriteBytes(dir.path / "clear.qst", Bytes(ClearStage()));
  const SimRun run = Sim(dir, "--trace '" + (dir.path / "clear.qst").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectGolden("clear", run.out);

  // Lines worked out by hand. Step 0: READY, the count at 2, 61 seconds, the first
  // empty log entry applied, the player on (1, 3) and the enemy on (1, 8), frozen,
  // the map as loaded, no sound.
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 204u);
  EXPECT_EQ(lines[0], "0 2 2 61 0 1 P 0 64 0 0 0 E 0 224 1 0 0 0 M " + MapHash(ClearStage().Map) + " S -");
  // Step 42 ends READY: the count starts again at 0 (1 at the end of the step), the
  // creatures move, "pokopoko".
  EXPECT_EQ(lines[42].substr(0, 9), "42 3 1 61");
  EXPECT_NE(lines[42].find(" P 2 64 "), std::string::npos);
  EXPECT_NE(lines[42].find(" E 2 224 "), std::string::npos);
  EXPECT_EQ(lines[42].substr(lines[42].size() - 10), "S pokopoko");
  // Step 202: the clear, 4 symbols and 58 seconds x 30; count 2 (202 - 42) + 1; the
  // enemy turned the red arrow and moved on once before being erased.
  TMap cleared = ClearStage().Map;
  for (int x = 2; x <= 5; ++x) MapSet(cleared, x, 3, 13);
  MapSet(cleared, 11, 8, 25);
  EXPECT_EQ(lines[202], "202 7 321 58 5740 100 P 192 64 5 0 0 E 322 224 1 7 0 1 M " + MapHash(cleared) + " S cls,auto");
  EXPECT_EQ(lines[203], "result clear frames 203 score 5740 time 58 clicks 100");
}

TEST(SimGolden, PlayerFallsIntoAPit) {
  TempDir dir;
  WriteBytes(dir.path / "fall.qst", Bytes(FallStage()));
  const SimRun run = Sim(dir, "--trace '" + (dir.path / "fall.qst").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectGolden("fell", run.out);
  // On the pit at (3, 5) in step 42 + 32, still in GO!!; no tick yet (the first falls
  // due at 2008 ms). The walking picture turned every second step (odd steps) only
  // while the player stood on its start arrow, steps 1 to 57: 29 turns from 0 give 6;
  // the fall's first picture waits for the next animation step.
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 76u);
  EXPECT_EQ(lines[75], "result fell frames 75 score 0 time 61 clicks 75");
  EXPECT_EQ(lines[74].substr(0, lines[74].find(" M ")), "74 3 65 61 0 75 P 64 128 6 1 1");
}

TEST(SimGolden, EnemyCatchesThePlayer) {
  TempDir dir;
  WriteBytes(dir.path / "meet.qst", Bytes(MeetStage()));
  const SimRun run = Sim(dir, "--trace '" + (dir.path / "meet.qst").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectGolden("caught", run.out);
  // After m moves the two are 320 - 4 m apart: 20 pixels, within 22, at m = 75,
  // step 116, which shows picture 21; pictures 22 to 31 follow in steps 117 to 126
  // (the half-second hold in the step that shows 22 and plays "over"), and step 127
  // goes to LOST. The timer stopped at the catch after one tick.
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 129u);
  // The enemy idles every odd step: 58 idle steps by step 115, picture 58 mod 3 = 1.
  EXPECT_EQ(lines[115].substr(0, lines[115].find(" M ")), "115 4 147 60 0 100 P 148 128 6 0 1 E 172 128 1 1 0 0");
  EXPECT_EQ(lines[116].substr(0, lines[116].find(" M ")), "116 5 149 60 0 100 P 150 128 21 0 1 E 170 128 1 1 0 0");
  EXPECT_EQ(lines[116].substr(lines[116].size() - 8), "S ninten");
  EXPECT_EQ(lines[118].substr(lines[118].size() - 6), "S over");
  EXPECT_EQ(lines[128], "result lost frames 128 score 0 time 60 clicks 100");
}

TEST(SimGolden, ReplayedClickTurnsTheEnemyAway) {
  TempDir dir;
  WriteBytes(dir.path / "dodge.qrp", Bytes(DodgeReplay()));
  const SimRun run = Sim(dir, "--frames 160 --trace '" + (dir.path / "dodge.qrp").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectGolden("dodge", run.out);
  // The click, stamped 30, is applied in step 15 (count 31); the enemy goes down at
  // (8, 5) in step 90 and the player walks past above it.
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 161u);
  EXPECT_EQ(lines[14].substr(0, 12), "14 2 30 61 0");
  EXPECT_EQ(lines[14].substr(12, 3), " 0 ");
  EXPECT_EQ(lines[15].substr(0, 15), "15 2 32 61 0 1 ");
  EXPECT_EQ(lines[15].substr(lines[15].size() - 8), "S rivuzi");
  EXPECT_EQ(lines[160], "result running frames 160 score 0 time 59 clicks 100");
}

// ---------------------------------------------------------------------------
// Files.

TEST(SimFiles, BytesBeyondTheRecordAreIgnored) {
  TempDir dir;
  WriteBytes(dir.path / "a.qrp", Bytes(DodgeReplay()));
  WriteBytes(dir.path / "b.qrp", Bytes(DodgeReplay(), 1200));
  WriteBytes(dir.path / "a.qst", Bytes(MeetStage()));
  WriteBytes(dir.path / "b.qst", Bytes(MeetStage(), 300));
  for (const char* ext : {".qrp", ".qst"}) {
    const SimRun a = Sim(dir, "--frames 150 --trace '" + (dir.path / (std::string("a") + ext)).string() + "'");
    const SimRun b = Sim(dir, "--frames 150 --trace '" + (dir.path / (std::string("b") + ext)).string() + "'");
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out) << ext;
    EXPECT_FALSE(a.out.empty());
  }
}

TEST(SimFiles, MissingUnreadableOrTooShortFileGivesExitTwoAndNothingOnStdout) {
  TempDir dir;
  const std::vector<std::uint8_t> stage = Bytes(ClearStage());
  WriteBytes(dir.path / "271.qst", {stage.begin(), stage.begin() + 271});
  WriteBytes(dir.path / "0.qst", {});
  WriteBytes(dir.path / "272.qst", stage);
  fs::create_directories(dir.path / "folder.qst");  // exists, but cannot be read as a file
  for (const char* name : {"missing.qst", "271.qst", "0.qst", "folder.qst"}) {
    SCOPED_TRACE(name);
    const SimRun run = Sim(dir, "--trace '" + (dir.path / name).string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(Lines(run.err).size(), 1u);
  }
  const SimRun ok = Sim(dir, "--frames 3 '" + (dir.path / "272.qst").string() + "'");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "result running frames 3 score 0 time 61 clicks 3\n");
}

TEST(SimFiles, ANamedPipeADeviceOrAFolderIsRefusedWithoutWaiting) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path / "pipe.qrp").c_str(), 0644), 0);
  fs::create_directories(dir.path / "folder.qrp");
  for (const std::string& file : {(dir.path / "pipe.qrp").string(), std::string("/dev/zero"),
                                 (dir.path / "folder.qrp").string()}) {
    SCOPED_TRACE(file);
    const SimRun run = Sim(dir, "--trace '" + file + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  }
}

TEST(SimUsage, NumbersThatDoNotFitAndMissingValuesAreUsageErrors) {
  TempDir dir;
  const std::string stage = "'" + (dir.path / "s.qst").string() + "'";
  WriteBytes(dir.path / "s.qst", Bytes(ClearStage()));
  struct Case {
    std::string args;
    int status;
  };
  const Case cases[] = {
      {"--frames 99999999999999999999 " + stage, 2},  // more than any count of frames
      {"--frames 9223372036854775808 " + stage, 2},
      {"--frames -5 " + stage, 2},
      {"--frames 0 " + stage, 2},
      {"--frames 12x " + stage, 2},
      {"--frames '' " + stage, 2},
      {"--frames ' 7' " + stage, 2},
      {stage + " --frames", 2},  // a trailing option without its value is not a file
      {"--frames", 2},
      {"--trace", 2},
      {"", 2},
      {stage + " " + stage, 2},
      {"--frames 9223372036854775807 --frames 4 " + stage, 0},  // the largest number fits; the last one counts
      {"--frames 4 --draw " + stage, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const SimRun run = Sim(dir, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 2) {
      EXPECT_TRUE(run.out.empty());
      EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    } else {
      EXPECT_EQ(run.out, "result running frames 4 score 0 time 61 clicks 4\n");
    }
  }
}

TEST(SimUsage, VersionIsPrintedAloneAndIsNoFileBesideOthers) {
  TempDir dir;
  const SimRun alone = Sim(dir, "--version");
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(alone.out, "quillane-sim " QUILLANE_VERSION "\n");
  // Beside a file it is an unknown option, as before: the file's contract is unchanged.
  WriteBytes(dir.path / "s.qst", Bytes(ClearStage()));
  const SimRun mixed = Sim(dir, "--version '" + (dir.path / "s.qst").string() + "'");
  EXPECT_EQ(mixed.status, 2);
  EXPECT_TRUE(mixed.out.empty());
}

TEST(SimDraw, DrawingOnChangesNothingInTheTrace) {
  TempDir dir;
  WriteBytes(dir.path / "a.qrp", Bytes(DodgeReplay()));
  const std::string file = "'" + (dir.path / "a.qrp").string() + "'";
  const SimRun plain = Sim(dir, "--frames 400 --trace " + file);
  const SimRun drawn = Sim(dir, "--draw --frames 400 --trace " + file);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(Lines(plain.out).size(), 401u);
  EXPECT_EQ(plain.out, drawn.out);
}
