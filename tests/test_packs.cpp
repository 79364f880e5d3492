// Packs: the shipped stages as a pack folder, to a .qpk and back, installed and
// listed; hostile archives refused with nothing written; the verifier's lines and
// exit status over a pack with a wrong proof and a stage without one.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Harness.h"
#include "ShareEntries.h"
#include "replay/Packs.h"

using namespace quillane;
using namespace quillane::test;

namespace {

namespace fs = std::filesystem;
const fs::path kSource = QUILLANE_SOURCE_DIR;

class Scratch {
 public:
  Scratch() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("quillane-packs-test-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  // Every path under the scratch folder, relative to it.
  std::vector<std::string> Listing() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(path))
      out.push_back(fs::relative(e.path(), path).string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path path;
};

// One entry of a handmade zip: a plain file, a folder, a symbolic or a hard link.
struct Entry {
  std::string name;
  std::vector<std::uint8_t> bytes;
  enum Kind { File, Folder, Symlink, Hardlink } kind = File;
  std::string target = {};
};

std::vector<std::uint8_t> Zip(const std::vector<Entry>& entries) {
  std::vector<std::uint8_t> out;
  archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  archive_write_set_bytes_per_block(a, 0);
  archive_write_open(
      a, &out, nullptr,
      [](archive*, void* c, const void* b, size_t n) -> la_ssize_t {
        auto* v = static_cast<std::vector<std::uint8_t>*>(c);
        v->insert(v->end(), static_cast<const std::uint8_t*>(b), static_cast<const std::uint8_t*>(b) + n);
        return static_cast<la_ssize_t>(n);
      },
      nullptr);
  for (const Entry& e : entries) {
    archive_entry* x = archive_entry_new();
    archive_entry_set_pathname(x, e.name.c_str());
    archive_entry_set_perm(x, 0644);
    switch (e.kind) {
      case Entry::File:
        archive_entry_set_filetype(x, AE_IFREG);
        archive_entry_set_size(x, static_cast<la_int64_t>(e.bytes.size()));
        break;
      case Entry::Folder: archive_entry_set_filetype(x, AE_IFDIR); break;
      case Entry::Symlink:
        archive_entry_set_filetype(x, AE_IFLNK);
        archive_entry_set_symlink(x, e.target.c_str());
        break;
      case Entry::Hardlink:
        archive_entry_set_filetype(x, AE_IFREG);
        archive_entry_set_hardlink(x, e.target.c_str());
        break;
    }
    archive_write_header(a, x);
    if (e.kind == Entry::File) archive_write_data(a, e.bytes.data(), e.bytes.size());
    archive_entry_free(x);
  }
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

std::vector<std::uint8_t> ShippedStage(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.qst", n);
  return ReadBytes(kSource / "data/system/stages" / name);
}
std::vector<std::uint8_t> ShippedProof(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.qrp", n);
  return ReadBytes(kSource / "tests/solutions" / name);
}

// Runs the simulator with these arguments.
CommandRun RunSim(const std::string& args) { return RunCommand(Quote(QUILLANE_SIM) + " " + args); }

void Write(const fs::path& p, const std::vector<std::uint8_t>& b) {
  fs::create_directories(p.parent_path());
  FILE* f = std::fopen(p.c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

// A pack folder of the first three shipped stages with their solutions.
fs::path ThreeStagePack(const fs::path& dir) {
  for (int n = 1; n <= 3; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d", n);
    Write(dir / (std::string(name) + ".qst"), ShippedStage(n));
    Write(dir / (std::string(name) + ".qrp"), ShippedProof(n));
  }
  const std::string ini = "[PACK]\nNAME=三つの面\nAUTHOR=Tester\nDESCRIPTION=The first three\n";
  Write(dir / "pack.ini", std::vector<std::uint8_t>(ini.begin(), ini.end()));
  return dir;
}

}  // namespace

TEST(Packs, TheShippedStagesReadAsAPackAndTravelAsAQpkUnchanged) {
  Pack shipped;
  ASSERT_EQ(ReadPackFolder((kSource / "data/system/stages").string(), shipped), "");
  ASSERT_EQ(shipped.Stages.size(), 30u);
  EXPECT_EQ(shipped.Name, "stages");
  shipped.Name = "Quillane";
  const std::vector<std::uint8_t> zip = PackArchiveBytes(shipped);
  Pack back;
  ASSERT_EQ(ReadPackArchive(zip.data(), zip.size(), "x", back), "");
  EXPECT_EQ(back.Name, "Quillane");
  ASSERT_EQ(back.Stages.size(), 30u);
  for (std::size_t i = 0; i < 30; ++i) {
    EXPECT_EQ(back.Stages[i].Number, static_cast<int>(i) + 1);
    EXPECT_EQ(back.Stages[i].StageBytes, shipped.Stages[i].StageBytes);
    EXPECT_FALSE(back.Stages[i].Proof.has_value());
  }
  // The same pack makes the same file.
  EXPECT_EQ(PackArchiveBytes(shipped), zip);
}

TEST(Packs, InstallListsThePackAndReplacesOnlyWhenAsked) {
  Scratch s;
  const fs::path source = ThreeStagePack(s.path / "source");
  Pack pack;
  ASSERT_EQ(ReadPackFolder(source.string(), pack), "");
  EXPECT_EQ(pack.Name, "三つの面");
  EXPECT_EQ(pack.Author, "Tester");
  EXPECT_EQ(pack.ProvenCount(), 3);
  ASSERT_EQ(WritePackArchive(pack, (s.path / "three.qpk").string()), "");

  const std::string packs = (s.path / "data/quillane/packs").string();
  Pack fromFile;
  ASSERT_EQ(ReadPackArchiveFile((s.path / "three.qpk").string(), fromFile), "");
  EXPECT_FALSE(PackIsInstalled(packs, fromFile));
  ASSERT_EQ(InstallPack(packs, fromFile, false), "");
  EXPECT_TRUE(PackIsInstalled(packs, fromFile));
  const auto listed = ListInstalledPacks(packs);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(fs::path(listed[0].Folder).filename().string(), "三つの面");
  EXPECT_EQ(listed[0].Contents.Stages.size(), 3u);
  EXPECT_EQ(listed[0].Contents.Stages[1].ProofBytes, ShippedProof(2));

  // Installing again: refused unless replacing; a replaced pack is the new one whole.
  fromFile.Stages.pop_back();
  EXPECT_NE(InstallPack(packs, fromFile, false), "");
  EXPECT_EQ(ListInstalledPacks(packs)[0].Contents.Stages.size(), 3u);
  ASSERT_EQ(InstallPack(packs, fromFile, true), "");
  EXPECT_EQ(ListInstalledPacks(packs)[0].Contents.Stages.size(), 2u);
  // Nothing of the work is left beside the pack.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(packs)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"三つの面"});
}

TEST(Packs, AFolderWithAGapOrAStrayProofIsRefusedWithTheFileNamed) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a gap", {"001.qst", "002.qst", "004.qst"}, "stage 003 is missing"},
      {"no first stage", {"002.qst"}, "stage 001 is missing"},
      {"no stage at all", {"pack.ini"}, "no stage"},
      {"a proof without its stage", {"001.qst", "002.qrp"}, "002.qrp"},
      {"a short proof", {"001.qst", "001.qrp:short"}, "too short for a replay"},
      {"a short stage", {"001.qst:short"}, "too short for a stage"},
  };
  for (const Case& c : cases) {
    Scratch s;
    for (std::string f : c.files) {
      const bool isShort = f.ends_with(":short");
      if (isShort) f.resize(f.size() - 6);
      std::vector<std::uint8_t> bytes = f.ends_with(".qrp") ? ShippedProof(1) : ShippedStage(1);
      if (isShort) bytes.resize(100);
      Write(s.path / f, bytes);
    }
    Pack p;
    const std::string e = ReadPackFolder(s.path.string(), p);
    EXPECT_NE(e.find(c.expected), std::string::npos) << c.what << ": " << e;
  }
}

// Hostile archives: each is refused with its problem named, and reading and
// installing from it writes nothing anywhere.
TEST(Packs, HostileArchivesAreRefusedWithNothingWritten) {
  const std::vector<std::uint8_t> stage = ShippedStage(1);
  std::vector<Entry> many;
  for (int i = 0; i < 2100; ++i) many.push_back({'x' + std::to_string(i), {}});
  std::vector<Entry> manyStages;
  for (int i = 1; i <= 999; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "%03d.qst", i);
    manyStages.push_back({n, stage});
    std::snprintf(n, sizeof n, "%03d.QST", i);
    manyStages.push_back({std::string("dup/") + n, stage});
  }
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"climbing out with ..", Zip({{"001.qst", stage}, {"../002.qst", stage}}), "outside the pack"},
      {".. inside a folder", Zip({{"p/../../001.qst", stage}}), "outside the pack"},
      {"an absolute name", Zip({{"/tmp/001.qst", stage}}), "absolute"},
      {"a drive name", Zip({{"C:/001.qst", stage}}), "absolute"},
      {"a symbolic link", Zip({{"001.qst", {}, Entry::Symlink, "/etc/passwd"}}), "link"},
      // A zip keeps no hard link: it arrives as an empty file, refused as one.
      {"a hard link", Zip({{"001.qst", stage}, {"002.qst", {}, Entry::Hardlink, "001.qst"}}), "002.qst"},
      {"a name a pack does not hold", Zip({{"001.qst", stage}, {"run.sh", {'#', '!'}}}), "not a name a pack holds"},
      // Names made on Windows have their backslashes read as separators.
      {"a backslash", Zip({{"..\\001.qst", stage}}), "outside the pack"},
      {"a sub-folder", Zip({{"a/b/001.qst", stage}}), "sub-folder"},
      {"two top folders", Zip({{"a/001.qst", stage}, {"b/002.qst", stage}}), "apart"},
      {"a file twice", Zip({{"001.qst", stage}, {"001.QST", stage}}), "twice"},
      {"a zip bomb", Zip({{"001.qst", std::vector<std::uint8_t>(20 * 1024 * 1024, 0)}}), "larger than"},
      {"thousands of entries", Zip(many), "more than"},
      {"not a zip at all", std::vector<std::uint8_t>(stage.begin(), stage.end()), "not a pack file"},
      {"a cut zip", [&] {
         auto z = Zip({{"001.qst", stage}, {"002.qst", stage}});
         z.resize(z.size() / 2);
         return z;
       }(), ""},
  };
  for (const Case& c : cases) {
    Scratch s;
    const fs::path file = s.path / "hostile.qpk";
    Write(file, c.bytes);
    const fs::path packs = s.path / "packs";
    fs::create_directories(packs);
    Pack p;
    const std::string e = ReadPackArchiveFile(file.string(), p);
    EXPECT_NE(e, "") << c.what;
    EXPECT_NE(e.find(c.expected), std::string::npos) << c.what << ": " << e;
    EXPECT_EQ(s.Listing(), (std::vector<std::string>{"hostile.qpk", "packs"})) << c.what;
  }
  // A folder of one pack at the top of the archive is fine.
  const auto ok = Zip({{"mine/", {}, Entry::Folder}, {"mine/001.qst", stage}});
  Pack p;
  EXPECT_EQ(ReadPackArchive(ok.data(), ok.size(), "mine", p), "");
  EXPECT_EQ(p.Name, "mine");
}

TEST(Packs, FolderNamesKeepTheNameAndLoseWhatCouldClimbOrHide) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"My Pack", "My Pack"},      {"三つの面", "三つの面"}, {"../../etc", "_._.._etc"},
      {".hidden", "_hidden"},      {"a/b\\c", "a_b_c"},      {"", "pack"},
      {std::string("x\0y", 3), "x_y"}, {"\xff\xfe", "__"},   {std::string(100, 'a'), std::string(64, 'a')},
  };
  for (const auto& [name, folder] : cases) EXPECT_EQ(PackFolderName(name), folder) << name;
}

TEST(Packs, VerifierPassesAGoodPackAndFailsAWrongProof) {
  Scratch s;
  const fs::path dir = ThreeStagePack(s.path / "three");
  const CommandRun good = RunSim("--verify '" + dir.string() + "'");
  EXPECT_EQ(good.Status, 0) << good.Out;
  EXPECT_NE(good.Out.find(dir.string() + " 001 ok: clears in"), std::string::npos) << good.Out;
  EXPECT_EQ(std::count(good.Out.begin(), good.Out.end(), '\n'), 3);

  // As a .qpk, read without extracting: the same lines under the file's name.
  Pack pack;
  ASSERT_EQ(ReadPackFolder(dir.string(), pack), "");
  ASSERT_EQ(WritePackArchive(pack, (s.path / "three.qpk").string()), "");
  const CommandRun packed = RunSim("--verify '" + (s.path / "three.qpk").string() + "'");
  EXPECT_EQ(packed.Status, 0) << packed.Out;
  EXPECT_EQ(std::count(packed.Out.begin(), packed.Out.end(), '\n'), 3);

  // Stage 2's proof is stage 3's solution; stage 3's proof loses its clicks.
  Write(dir / "002.qrp", ShippedProof(3));
  TReplayData lazy = ReadReplayFile(dir / "003.qrp");
  for (auto& c : lazy.Clicks) c = TClickEntry{};
  lazy.ClickCount = 0;
  WriteReplayFile(dir / "003.qrp", lazy);
  const CommandRun wrong = RunSim("--verify '" + dir.string() + "'");
  EXPECT_EQ(wrong.Status, 1);
  EXPECT_NE(wrong.Out.find(" 001 ok:"), std::string::npos) << wrong.Out;
  EXPECT_NE(wrong.Out.find(" 002 FAILED: its proof is of another stage"), std::string::npos) << wrong.Out;
  EXPECT_NE(wrong.Out.find(" 003 FAILED: its proof ends"), std::string::npos) << wrong.Out;

  // Coverage lists the stage without a proof, and only it.
  fs::remove(dir / "002.qrp");
  const CommandRun coverage = RunSim("--coverage '" + dir.string() + "'");
  EXPECT_EQ(coverage.Status, 1);
  EXPECT_EQ(coverage.Out, dir.string() + " 002 has no proof\n");
  const CommandRun verifyMissing = RunSim("--verify '" + dir.string() + "'");
  EXPECT_NE(verifyMissing.Out.find(" 002 FAILED: has no proof"), std::string::npos);

  // A single stage file with its proof beside it; a path that cannot be read.
  Write(s.path / "one.qst", ShippedStage(5));
  Write(s.path / "one.qrp", ShippedProof(5));
  const CommandRun one = RunSim("--verify '" + (s.path / "one.qst").string() + "'");
  EXPECT_EQ(one.Status, 0) << one.Out;
  EXPECT_EQ(RunSim("--verify /nonexistent.qpk").Status, 2);
}

// The pack reader's fuzzer's kept inputs go through its entry as an ordinary test.
TEST(Packs, FuzzCorpusReadsWithoutFault) {
  int files = 0;
  for (const auto& e : fs::directory_iterator(kSource / "fuzz/corpus/pack")) {
    const std::vector<std::uint8_t> b = ReadBytes(e.path());
    SCOPED_TRACE(e.path().string());
    quillane::fuzz::ReadPackArchiveBytes(b.data(), b.size());
    ++files;
  }
  EXPECT_GT(files, 0);
}

// A game over a pack of three stages: each clear leads to the next file of the
// pack, the third to the all-clear and the title; Game start plays the shipped
// stages again.
TEST(Packs, APackOfThreeStagesPlaysAsASeriesToTheAllClear) {
  Harness h;
  const fs::path pack = h.Dir / "packs/three";
  fs::create_directories(pack);
  for (int n = 1; n <= 3; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.qst", n);
    TStageData s = WalkedClearStage();
    s.TimeLimit = 60 + n;  // tells the stages apart
    WriteStageFile(pack / name, s);
  }
  h.Shell.NewPackGame(pack.string(), 3);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(h.Shell.StageNo, n);
    EXPECT_EQ(h.Shell.GameMode, gmGame);
    EXPECT_EQ(h.Shell.Stage.TimeLimit, 60 + n);
    ASSERT_TRUE(h.RunUntilState(gsClear)) << "stage " << n;
    ASSERT_EQ(h.Platform.AllClearShown, 0);
    // CLEAR! for 3.2 seconds, then the next stage or the all-clear and the title.
    ASSERT_TRUE(h.RunUntilState(n < 3 ? gsReady : gsTitle)) << "after stage " << n;
  }
  EXPECT_EQ(h.Platform.AllClearShown, 1);
  EXPECT_EQ(h.Shell.GameMode, gmTitle);
  EXPECT_EQ(h.Shell.SeriesLast, kLastStage);
  h.Shell.GameStartCommand();
  EXPECT_EQ(h.Shell.StageFileName(1), h.Shell.AppDir + "system/stages/001.qst");
}
