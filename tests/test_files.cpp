// The game's files under faults: a named pipe or a device given as a stage,
// replay or demonstration is an error and never a hang; saves follow links, keep
// the old file whole when killed, and leave nothing behind (stale temporaries of
// a killed save go at the next start).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "replay/FileIo.h"

using namespace quillane;
using namespace quillane::test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A file that is not a regular one: a named pipe nobody writes to (opening it
// for reading in the ordinary way waits for ever), or a device.
struct Special {
  const char* name;
  std::function<fs::path(const fs::path& dir)> make;
};

const Special kSpecials[] = {
    {"named pipe",
     [](const fs::path& dir) {
       const fs::path p = dir / "pipe";
       EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
       return p;
     }},
    {"device", [](const fs::path&) { return fs::path("/dev/zero"); }},
    {"folder",
     [](const fs::path& dir) {
       fs::create_directory(dir / "folder");
       return dir / "folder";
     }},
};

}  // namespace

TEST(SpecialFiles, AreAnErrorForEveryCommandThatReadsAFileAndNothingChanges) {
  struct Command {
    const char* name;
    std::function<void(Harness&, const fs::path&)> run;
    bool keepsMode = true;  // a demonstration turns to the title's mode first
    bool told = true;       // a demonstration that cannot be read is passed over in silence
  };
  const Command commands[] = {
      {"Game > Load",
       [](Harness& h, const fs::path& p) {
         h.Platform.FileAnswers.push_back(p.string());
         h.Shell.LoadStageCommand();
       }},
      {"Replay > Load",
       [](Harness& h, const fs::path& p) {
         h.Platform.FileAnswers.push_back(p.string());
         h.Shell.LoadReplayCommand();
       }},
      {"Game > Reset of a stage that became one",
       [](Harness& h, const fs::path& p) {
         h.Shell.CurrentFile = p.string();
         h.Shell.ResetStageCommand();
       }},
      {"a demonstration",
       [](Harness& h, const fs::path& p) {
         fs::remove(h.Dir / "system/demos/1.QRP");
         fs::create_symlink(p, h.Dir / "system/demos/1.QRP");
         h.Shell.StartNextDemo();
       },
       false, false},
  };
  for (const Special& special : kSpecials) {
    for (const Command& command : commands) {
      SCOPED_TRACE(std::string(command.name) + " of a " + special.name);
      Harness h;
      const TStageData s = MakeStage({"4 4 4"}, 20);
      h.LoadStage(s);
      h.Frames(40);
      const fs::path p = special.make(h.Dir);
      const TStageData live = h.Shell.Stage;
      const TReplayData record = h.Shell.ReplayRec;
      const std::int32_t frame = h.Shell.FrameCount;
      h.Platform.Messages.clear();
      command.run(h, p);  // a hang here is the fault
      ASSERT_EQ(h.Platform.Messages.size(), command.told ? 1u : 0u);
      if (command.told) {
        EXPECT_EQ(h.Platform.Messages[0].rfind("error: ", 0), 0u) << h.Platform.Messages[0];
      }
      EXPECT_EQ(h.Shell.Stage, live);
      EXPECT_EQ(h.Shell.ReplayRec, record);
      EXPECT_EQ(h.Shell.FrameCount, frame);
      if (command.keepsMode) {
        EXPECT_EQ(h.Shell.GameMode, gmSingle);
      }
    }
  }
}

TEST(SpecialFiles, ReadersTellMissingFromUnreadable) {
  const fs::path dir = fs::temp_directory_path() / ("quillane-files-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::array<std::uint8_t, 4> four{};
  std::string text, reason;
  EXPECT_EQ(ReadFirstBytes((dir / "none").string(), four), ReadResult::Missing);
  EXPECT_EQ(ReadFirstBytes((dir / "none/deeper").string(), four), ReadResult::Missing);
  for (const Special& special : kSpecials) {
    SCOPED_TRACE(special.name);
    const fs::path p = special.make(dir);
    EXPECT_EQ(ReadFirstBytes(p.string(), four, &reason), ReadResult::Unreadable);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(ReadWholeFile(p.string(), text), ReadResult::Unreadable);
  }
  std::ofstream(dir / "three") << "abc";
  EXPECT_EQ(ReadFirstBytes((dir / "three").string(), four), ReadResult::Short);
  EXPECT_EQ(ReadWholeFile((dir / "three").string(), text), ReadResult::Ok);
  EXPECT_EQ(text, "abc");
  fs::remove_all(dir);
}

TEST(SafeWrites, ASavedReplayGoesThroughALinkToItsTarget) {
  Harness h;
  h.LoadStage(MakeStage({"4 4 4"}, 20));
  h.Frames(10);
  fs::create_directories(h.Dir / "replays");
  std::ofstream(h.Dir / "replays" / "best.qrp") << "old";
  fs::create_symlink("replays/best.qrp", h.Dir / "best.qrp");
  ASSERT_TRUE(h.Shell.SaveReplayFile((h.Dir / "best.qrp").string()));
  EXPECT_TRUE(fs::is_symlink(h.Dir / "best.qrp"));
  EXPECT_EQ(fs::file_size(h.Dir / "replays" / "best.qrp"), TReplayData::kSize);
  EXPECT_EQ(Names(h.Dir / "replays"), std::vector<std::string>{"best.qrp"});

  // A link whose target does not exist yet: the target is made.
  fs::create_symlink("replays/new.qrp", h.Dir / "new.qrp");
  ASSERT_TRUE(h.Shell.SaveReplayFile((h.Dir / "new.qrp").string()));
  EXPECT_TRUE(fs::is_symlink(h.Dir / "new.qrp"));
  EXPECT_EQ(fs::file_size(h.Dir / "replays" / "new.qrp"), TReplayData::kSize);
}

TEST(SafeWrites, AKilledSaveLeavesTheOldFileWholeAndNothingBesideIt) {
  const fs::path dir = fs::temp_directory_path() / ("quillane-kill-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "quillane.ini";
  const std::string a(200000, 'a'), b(300000, 'b');
  std::ofstream(target) << a;
  for (int round = 0; round < 20; ++round) {
    const pid_t child = ::fork();
    if (child == 0) {
      for (int i = 0;; ++i) {
        const std::string& text = i % 2 ? a : b;
        WriteFileAtomically(target.string(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 2));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string now = ReadText(target);
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    // Between the link and the rename a kill may leave one named temporary, which
    // the next start removes; anything else is litter.
    for (const std::string& name : Names(dir))
      if (name != "quillane.ini") {
        EXPECT_TRUE(IsOurTemporaryName(name)) << name;
      }
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path() != target) fs::remove(e.path());
  }
  fs::remove_all(dir);
}

TEST(SafeWrites, StaleTemporariesOfOursGoAtTheNextStartAndNothingElseDoes) {
  Harness first;  // only for its folder
  const fs::path dir = first.Dir;
  const fs::path ini = dir / "quillane.ini";
  auto touch = [](const fs::path& p, int ageSeconds) {
    std::ofstream(p) << "x";
    const time_t t = ::time(nullptr) - ageSeconds;
    const utimbuf times{t, t};
    ::utime(p.c_str(), &times);
  };
  fs::create_directories(dir / "saves");
  touch(dir / ".quillane.ini.quillane-a1B2c3", 3600);    // a killed save an hour ago
  touch(dir / ".quillane.ini.quillane-x9Y8z7", 1);       // perhaps another game saving now
  touch(dir / ".other.quillane-a1B2c3x", 3600);          // not our naming
  touch(dir / "notes.quillane-abcdef", 3600);            // not hidden: not ours
  touch(dir / "saves" / ".best.qrp.quillane-Q1w2E3", 3600);
  touch(dir / "saves" / "best.qrp", 3600);
  std::ofstream(ini) << "[FILE]\nPATH3=" << (dir / "saves").string() << "/\n";

  VirtualPlatform platform(first.Pictures);
  TGameShell shell(platform);
  shell.StartUp(dir.string() + "/", ini.string());
  const std::vector<std::string> kept = Names(dir);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), ".quillane.ini.quillane-a1B2c3"), 0);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), ".quillane.ini.quillane-x9Y8z7"), 1);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), ".other.quillane-a1B2c3x"), 1);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "notes.quillane-abcdef"), 1);
  EXPECT_EQ(Names(dir / "saves"), std::vector<std::string>{"best.qrp"});
}
