// Files made to hurt the game: the stage tools against folders, pipes and
// devices; a game run by root against links and other users' files; kept plays
// pruned with a clock set behind their names; texts of records as they are shown.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "replay/Cp932.h"
#include "replay/FileIo.h"
#include "replay/KeptPlays.h"
#include "replay/Settings.h"

#ifndef QUILLANE_STAGECHECK
#define QUILLANE_STAGECHECK QUILLANE_BUILD_DIR "/quillane-stagecheck"
#endif
#ifndef QUILLANE_SOLVE
#define QUILLANE_SOLVE QUILLANE_BUILD_DIR "/quillane-solve"
#endif
#ifndef QUILLANE_STAGE_COMPILER
#define QUILLANE_STAGE_COMPILER QUILLANE_BUILD_DIR "/quillane-stage"
#endif

using namespace quillane;
namespace fs = std::filesystem;

namespace {

using test::CommandRun;
using test::Quote;
using test::RunCommand;

// A tool that hangs on a hostile file shows as status 124 instead of stopping the tests.
constexpr int kTimeLimit = 20;

// A scratch folder of its own, removed afterwards.
struct Scratch {
  fs::path Dir;
  explicit Scratch(const char* what) {
    Dir = fs::temp_directory_path() / ("quillane-" + std::string(what) + "-" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};


std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// ---------------------------------------------------------------------------
// The stage tools read through the game's reader: a folder, a named pipe, a
// device or a huge file is refused at once with the reason, never aborts or hangs.

TEST(StageToolsOnHostileFiles, RefuseFoldersPipesDevicesAndHugeFilesAtOnce) {
  Scratch s("tools");
  const fs::path fifo = s.Dir / "pipe.qst";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = s.Dir / "folder.qst";
  fs::create_directories(folder);
  const fs::path shortFile = s.Dir / "five.qst";
  WriteText(shortFile, "12345");
  // A stage source far over the size a source can have, as a sparse file.
  const fs::path huge = s.Dir / "huge.stage";
  { std::ofstream(huge) << "x"; }
  fs::resize_file(huge, std::uintmax_t{4} << 30);
  const fs::path out = s.Dir / "out.qrp";

  struct Case {
    std::string tool;   // the command line up to the file
    fs::path file;
    std::string reason;  // what the tool says
  };
  const std::string check = Quote(QUILLANE_STAGECHECK) + " ";
  const std::string solve = Quote(QUILLANE_SOLVE) + " ";
  const std::string compile = Quote(QUILLANE_STAGE_COMPILER) + " ";
  const Case cases[] = {
      {check, folder, "a folder, not a file"},
      {check, fifo, "not a regular file"},
      {check, "/dev/zero", "not a regular file"},
      {check, "/dev/null", "not a regular file"},
      {check, shortFile, "holds 5 bytes, fewer than a stage's 272"},
      {check, s.Dir / "missing.qst", "No such file or directory"},
      {solve, folder, "a folder, not a file"},
      {solve, fifo, "not a regular file"},
      {solve, "/dev/zero", "not a regular file"},
      {compile, folder, "a folder, not a file"},
      {compile, fifo, "not a regular file"},
      {compile, "/dev/zero", "not a regular file"},
      {compile, huge, "too large"},
  };
  for (const Case& c : cases) {
    const bool solving = c.tool == solve;
    const bool compiling = c.tool == compile;
    std::string command = c.tool + Quote(c.file);
    if (solving) command += ' ' + Quote(out);
    if (compiling) command.append(" -o ").append(Quote(out));
    const CommandRun run = RunCommand(command, kTimeLimit);
    EXPECT_EQ(run.Status, 2) << command << "\n" << run.Out;
    EXPECT_NE(run.Out.find(c.reason), std::string::npos) << command << "\n" << run.Out;
    EXPECT_FALSE(fs::exists(out)) << command;
  }
}

TEST(StageToolsOnHostileFiles, TheSolverRefusesToWriteIntoAPipe) {
  Scratch s("solve-out");
  const fs::path stage = s.Dir / "stage.qst";
  test::WriteStageFile(stage, test::WalkedClearStage());
  const fs::path fifo = s.Dir / "out.qrp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const CommandRun run = RunCommand(Quote(QUILLANE_SOLVE) + " " + Quote(stage) + " " + Quote(fifo) + " --quiet", kTimeLimit);
  EXPECT_EQ(run.Status, 2) << run.Out;
  EXPECT_NE(run.Out.find("not a regular file"), std::string::npos) << run.Out;
}

TEST(StageToolsOnHostileFiles, VersionIsPrinted) {
  for (const char* tool : {QUILLANE_STAGECHECK, QUILLANE_SOLVE}) {
    const CommandRun run = RunCommand(Quote(tool) + " --version", kTimeLimit);
    EXPECT_EQ(run.Status, 0) << run.Out;
    EXPECT_NE(run.Out.find(" " QUILLANE_VERSION "\n"), std::string::npos) << run.Out;
  }
}

// ---------------------------------------------------------------------------
// Saving run by root: a link is followed only inside its folder, to a file of
// the writer's own; a replaced file keeps its owner, group and permissions.

TEST(SafeSaves, ALinkOutOfItsFolderIsRefusedUnderTheStrictRule) {
  Scratch s("links");
  fs::create_directories(s.Dir / "settings");
  fs::create_directories(s.Dir / "elsewhere");
  const fs::path victim = s.Dir / "elsewhere/passwd";
  WriteText(victim, "root:x:0:0::/root:/bin/sh\n");
  struct Case {
    const char* what;
    std::string link;  // the link's text
  };
  const Case cases[] = {
      {"absolute", victim.string()},
      {"relative, up and out", "../elsewhere/passwd"},
      {"relative, into a subfolder", "./passwd"},
  };
  for (const Case& c : cases) {
    const fs::path ini = s.Dir / "settings/quillane.ini";
    fs::remove(ini);
    fs::create_symlink(c.link, ini);
    const std::string error = WriteFileAtomically(ini.string(), Bytes("[GAME]\nHISCORE=1\n"), LinkRule::StayHome);
    EXPECT_EQ(error, "a link that leads out of its folder") << c.what;
    EXPECT_EQ(ReadAll(victim), "root:x:0:0::/root:/bin/sh\n") << c.what;
    EXPECT_TRUE(fs::is_symlink(ini)) << c.what;
  }
}

TEST(SafeSaves, ALinkInsideItsFolderToOwnFileIsFollowedAndStays) {
  Scratch s("homelink");
  WriteText(s.Dir / "real.ini", "old\n");
  fs::create_symlink("real.ini", s.Dir / "quillane.ini");
  EXPECT_EQ(WriteFileAtomically((s.Dir / "quillane.ini").string(), Bytes("new\n"), LinkRule::StayHome), "");
  EXPECT_TRUE(fs::is_symlink(s.Dir / "quillane.ini"));
  EXPECT_EQ(ReadAll(s.Dir / "real.ini"), "new\n");
}

TEST(SafeSaves, RootLeavesOtherUsersFilesTheirsAndFollowsNoLinkToThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
  Scratch s("root");
  constexpr uid_t kPlayer = 4242;
  constexpr gid_t kPlayerGroup = 4343;
  const fs::path settings = s.Dir / "quillane";
  fs::create_directories(settings);
  ASSERT_EQ(::chown(settings.c_str(), kPlayer, kPlayerGroup), 0);

  // The player's own settings file: replaced with its owner, group and mode kept.
  const fs::path ini = settings / "quillane.ini";
  WriteText(ini, "[GAME]\nHISCORE=50000\n");
  ASSERT_EQ(::chown(ini.c_str(), kPlayer, kPlayerGroup), 0);
  ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
  IniFile file;
  ASSERT_EQ(file.Load(ini.string()), ReadResult::Ok);
  file.WriteInteger("GAME", "HISCORE", 60000);
  ASSERT_EQ(file.Save(ini.string()), "");  // the settings write, by default rule
  struct stat st {};
  ASSERT_EQ(::stat(ini.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kPlayer);
  EXPECT_EQ(st.st_gid, kPlayerGroup);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_NE(ReadAll(ini).find("HISCORE=60000"), std::string::npos);

  // A link to a file of another user, even inside the folder: refused, untouched.
  const fs::path theirs = settings / "theirs.ini";
  WriteText(theirs, "keep\n");
  ASSERT_EQ(::chown(theirs.c_str(), kPlayer, kPlayerGroup), 0);
  fs::remove(ini);
  fs::create_symlink("theirs.ini", ini);
  EXPECT_EQ(file.Save(ini.string()), "a link to a file of another user");
  EXPECT_EQ(ReadAll(theirs), "keep\n");

  // A link out of the folder (to a copy of a system file): refused, untouched.
  const fs::path passwd = s.Dir / "passwd";
  WriteText(passwd, "root:x:0:0::/root:/bin/sh\n");
  fs::remove(ini);
  fs::create_symlink(passwd, ini);
  EXPECT_EQ(file.Save(ini.string()), "a link that leads out of its folder");
  EXPECT_EQ(ReadAll(passwd), "root:x:0:0::/root:/bin/sh\n");
}

// ---------------------------------------------------------------------------
// Kept plays: only the game's own names are pruned, oldest file first by its
// time, never the play just written; a clock set behind the names changes nothing.

TEST(KeptPlaysPruning, NamesOfTheGameAlone) {
  struct Case {
    const char* name;
    bool ours;
  };
  const Case cases[] = {
      {"20261216-153012-s021-fell.qrp", true},
      {"20261216-153012-my_stage-2-caught.qrp", true},
      {"20261216-153012-s001-clear-2.qrp", true},
      {"20261216-153012-s001-timeup-999.qrp", true},
      {"20240101-000000-my-best-run.qrp", false},  // a player's own name
      {"20261216-153012-s001-won.qrp", false},
      {"20261216-153012--clear.qrp", false},
      {"20261216-153012-s001-clear-1.qrp", false},
      {"20261216-153012-s001-clear-02.qrp", false},
      {"20261216-153012-s001-clear-1000.qrp", false},
      {"20261316-153012-s001-clear.qrp", false},  // month 13
      {"20261216-253012-s001-clear.qrp", false},  // hour 25
      {"20261216-153012-a.b-clear.qrp", false},
      {"20261216-153012-s001-clear.qrp.qrp", false},
      {"20261216-153012-abcdefghijklmnopqrstuvwxy-clear.qrp", false},  // a label of 25
  };
  for (const Case& c : cases) EXPECT_EQ(IsKeptPlayName(c.name), c.ours) << c.name;
}

TEST(KeptPlaysPruning, AClockBehindTheNamesKeepsTheNewPlayAndThePlayersFiles) {
  Scratch s("prune");
  const fs::path folder = s.Dir / "replays";
  fs::create_directories(folder);
  const auto now = fs::file_time_type::clock::now();
  // Plays kept while the clock ran years ahead: their names are "newer" than
  // the play about to be kept, their files older.
  const char* const ahead[] = {"20991231-235957-s001-clear.qrp", "20991231-235958-s002-fell.qrp",
                               "20991231-235959-s003-caught.qrp"};
  int age = 300;
  for (const char* name : ahead) {
    WriteText(folder / name, "x");
    fs::last_write_time(folder / name, now - std::chrono::seconds(age));
    age -= 100;  // the first named is the oldest
  }
  // The player's own replay, far older than all of them, and a link of our naming.
  WriteText(folder / "20240101-000000-my-best-run.qrp", "mine");
  fs::last_write_time(folder / "20240101-000000-my-best-run.qrp", now - std::chrono::hours(24 * 365));
  fs::create_symlink(folder / "20991231-235959-s003-caught.qrp", folder / "20000101-000000-s009-clear.qrp");

  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 1;
  TReplayData play;
  ASSERT_EQ(KeepPlay(folder.string(), play, {4, "", PlayEnd::Clear}, when, 2), "");

  EXPECT_TRUE(fs::exists(folder / "20260101-000000-s004-clear.qrp")) << "the play just kept";
  EXPECT_TRUE(fs::exists(folder / "20991231-235959-s003-caught.qrp")) << "the newest file before it";
  EXPECT_FALSE(fs::exists(folder / "20991231-235957-s001-clear.qrp"));
  EXPECT_FALSE(fs::exists(folder / "20991231-235958-s002-fell.qrp"));
  EXPECT_EQ(ReadAll(folder / "20240101-000000-my-best-run.qrp"), "mine");
  EXPECT_TRUE(fs::is_symlink(folder / "20000101-000000-s009-clear.qrp"));
}

TEST(KeptPlaysPruning, ALimitOfOneKeepsOnlyTheNewPlay) {
  Scratch s("prune-one");
  std::tm when{};
  when.tm_year = 126;
  when.tm_mday = 1;
  TReplayData play;
  for (int second = 0; second < 3; ++second) {
    when.tm_sec = second;
    ASSERT_EQ(KeepPlay(s.Dir.string(), play, {1, "", PlayEnd::Fell}, when, 1), "");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(s.Dir)) names.push_back(e.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], KeptPlayFileName(when, {1, "", PlayEnd::Fell}));
  }
}

// ---------------------------------------------------------------------------
// Texts of records and file names as a box shows them: control characters as
// their pictures, nothing that starts a line or turns the text around.

TEST(ShownTexts, ControlsShowAsPicturesAndBadBytesAsReplacements) {
  struct Case {
    std::string in, shown;
  };
  const Case cases[] = {
      {"Mika", "Mika"},
      {"<b>bold</b>", "<b>bold</b>"},
      {"a\r\nPlayerName : x", "a\xE2\x90\x8D\xE2\x90\x8APlayerName : x"},  // ␍␊
      {"bell\x07", "bell\xE2\x90\x87"},
      {"\x1B[31mred", "\xE2\x90\x9B[31mred"},
      {"del\x7F", "del\xE2\x90\xA1"},
      {"\xE2\x80\xAEright-to-left", "\xEF\xBF\xBDright-to-left"},  // U+202E
      {"line\xE2\x80\xA8sep", "line\xEF\xBF\xBDsep"},               // U+2028
      {"\xC2\x85next", "\xEF\xBF\xBDnext"},                         // C1 NEL
      {"bad\xFF", "bad\xEF\xBF\xBD"},
      {"cut\xE3\x81", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xC0\xAFover", "\xEF\xBF\xBD\xEF\xBF\xBDover"},  // an overlong '/'
      {"日本語", "日本語"},
      {"\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.in), c.shown) << c.in;
}

TEST(ShownTexts, TheReplayInformationKeepsItsThreeLines) {
  test::Harness h;
  TReplayData record;
  record.PlayerName.Assign("a\r\nDesigner : fake");
  record.Stage = test::WalkedClearStage();
  record.Stage.Designer.Assign("<img src=/dev/zero>");
  record.Stage.DesignerComment.Assign("<a href=\"file:///etc/passwd\">x</a>\n");
  test::WriteReplayFile(h.Dir / "hostile.qrp", record);
  ASSERT_TRUE(h.Shell.OpenReplayFile((h.Dir / "hostile.qrp").string()));
  h.Platform.Messages.clear();
  h.Shell.ReplayInfoCommand();
  ASSERT_EQ(h.Platform.Messages.size(), 1u);
  EXPECT_EQ(h.Platform.Messages[0],
            "info: PlayerName : a\xE2\x90\x8D\xE2\x90\x8A" "Designer : fake\r\n"
            "Designer : <img src=/dev/zero>\r\n"
            "DesignerComment : <a href=\"file:///etc/passwd\">x</a>\xE2\x90\x8A");
}
