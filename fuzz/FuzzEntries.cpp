// Fuzz entries: the record parsers on their own, and whole plays through the
// calls every driver of the game uses (start a play, step it, offer a click).
#include "FuzzEntries.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameShell.h"
#include "app/PlayCore.h"
#include "app/VirtualPlatform.h"
#include "replay/Settings.h"
#include "ui/Pictures.h"

namespace quillane::fuzz {

namespace {

// Frames a whole play may run: about 14 seconds of play, past READY and GO.
constexpr int kFrames = 600;

// A finding: the input broke a promise of the code under test.
[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

// Where the scratch files go: under TMPDIR when it is set, else in memory
// (/dev/shm) where there is one.
const std::filesystem::path& ScratchBase() {
  static const std::filesystem::path base = [] {
    if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0)
      return std::filesystem::path("/dev/shm");
    return std::filesystem::temp_directory_path();
  }();
  return base;
}

// The settings target's folder, made for each input and removed after it; one
// left by a crashed or killed run is removed by the next run.
std::filesystem::path SettingsDir() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(ScratchBase(), ec)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("quillane-fuzz-", 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + 14, nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        std::filesystem::remove_all(e.path(), ec);
    }
    return ScratchBase() / ("quillane-fuzz-" + std::to_string(::getpid()));
  }();
  return dir;
}

// An input file that has no name in any folder: made, opened and unlinked at
// once, and reached through /proc/self/fd, so that no run leaves it behind.
// It is overwritten in place for every input.
struct InputFile {
  int fd = -1;
  std::string path;
  explicit InputFile(const char* name) {
    const std::string made = (ScratchBase() / ("quillane-fuzz-" + std::to_string(::getpid()) + "-" + name)).string();
    fd = ::open(made.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Broken("cannot make the scratch file");
    ::unlink(made.c_str());
    path = "/proc/self/fd/" + std::to_string(fd);
  }
  const std::string& Put(const std::uint8_t* data, std::size_t size) const {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) Broken("cannot write the scratch file");
      done += static_cast<std::size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) Broken("cannot size the scratch file");
    return path;
  }
};

// One headless game per process and kind, restarted for every input.
struct Game {
  PatternPictures pictures;
  VirtualPlatform platform{pictures};
  TGameShell shell{platform};
  explicit Game(bool drawing) {
    shell.Drawing = drawing;
    // A program folder without stages or demonstrations.
    shell.StartUp((ScratchBase() / "quillane-fuzz-nothing").string() + "/", "");
  }
  TGameShell& Fresh(const std::string& settings = "") {
    platform.Reset();
    shell.Restart(settings);
    return shell;
  }
  // Plays until the stage ends or the frames run out.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      StepFrame(shell);
      if (OutcomeOf(shell) != PlayOutcome::Running) break;
    }
  }
};

Game& Headless() {
  static Game game(false);
  return game;
}

Game& Drawn() {
  static Game game(true);
  return game;
}

void PlayStage(Game& game, const std::uint8_t* data, std::size_t size) {
  static const InputFile file("fuzz.qst");
  const std::string& path = file.Put(data, size);
  TGameShell& shell = game.Fresh();
  if (!StartStagePlay(shell, path)) return;  // refused (too short): nothing to play
  game.Play(kFrames);
}

}  // namespace

void ParseStageBytes(const std::uint8_t* data, std::size_t size) {
  if (size < TStageData::kSize) return;
  TStageData stage;
  stage.Read(std::span<const std::uint8_t, TStageData::kSize>(data, TStageData::kSize));
  std::array<std::uint8_t, TStageData::kSize> back{};
  stage.Write(back);
  if (!std::equal(back.begin(), back.end(), data)) Broken("a stage record does not write back as read");
  const TPoint start = FindPlayerStart(stage.Map);
  if (start.X < -32 || start.X > 320 || start.Y < -32 || start.Y > 320) Broken("start outside the map");
}

void ParseReplayBytes(const std::uint8_t* data, std::size_t size) {
  if (size < TReplayData::kSize) return;
  TReplayData replay;
  replay.Read(std::span<const std::uint8_t, TReplayData::kSize>(data, TReplayData::kSize));
  std::array<std::uint8_t, TReplayData::kSize> back{};
  replay.Write(back);
  if (!std::equal(back.begin(), back.end(), data)) Broken("a replay record does not write back as read");
}

void ParseSettingsText(const std::uint8_t* data, std::size_t size) {
  IniFile ini;
  ini.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  // What start-up reads.
  const std::int32_t hi = ini.ReadInteger("GAME", "HISCORE", 50000);
  ini.ReadInteger("FORM", "LEFT", 0, -32767, 32767);
  ini.ReadString("FILE", "PATH1", "");
  // Written back, the text reads as the same text.
  const std::string once = ini.Text();
  IniFile again;
  again.Parse(once);
  if (again.Text() != once) Broken("settings text changes when written back twice");
  // What closing writes reads back as written.
  const std::int32_t newHi = hi == 50000 ? 77777 : 50000;
  again.WriteInteger("FORM", "LEFT", -8);
  again.WriteString("FILE", "PATH1", "/stages/");
  again.WriteInteger("GAME", "HISCORE", newHi);
  if (again.ReadInteger("FORM", "LEFT", 0) != -8 || again.ReadString("FILE", "PATH1", "") != "/stages/" ||
      again.ReadInteger("GAME", "HISCORE", 0) != newHi)
    Broken("a key written to the settings does not read back");
}

void PlayStageBytes(const std::uint8_t* data, std::size_t size) { PlayStage(Headless(), data, size); }

void PlayStageBytesDrawn(const std::uint8_t* data, std::size_t size) { PlayStage(Drawn(), data, size); }

void PlayReplayBytes(const std::uint8_t* data, std::size_t size) {
  if (size < TReplayData::kSize) return;  // too short: nothing to play
  TReplayData record;
  record.Read(std::span<const std::uint8_t, TReplayData::kSize>(data, TReplayData::kSize));
  Game& game = Headless();
  TGameShell& shell = game.Fresh();
  StartReplayPlay(shell, record);
  game.Play(kFrames);
  StartReplayPlay(shell, record);  // and once more from the start
  game.Play(200);
}

void ReadWriteSettingsBytes(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path dir = SettingsDir();
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "fuzz.ini").string();
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  Game& game = Headless();
  TGameShell& shell = game.Fresh(path);
  game.Play(3);
  shell.StageFolder = "/stages/";  // something changed during the run
  shell.WriteSettings();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void ClickStageBytes(const std::uint8_t* data, std::size_t size) {
  if (size < TStageData::kSize) return;
  TStageData stage;
  stage.Read(std::span<const std::uint8_t, TStageData::kSize>(data, TStageData::kSize));
  Game& game = Headless();
  TGameShell& shell = game.Fresh();
  StartStagePlay(shell, stage);
  // Five bytes a click: button, then the cell's column and row as signed 16-bit
  // numbers (most of them off the field).
  for (std::size_t at = TStageData::kSize; at + 5 <= size; at += 5) {
    const auto button = static_cast<TMouseButton>(1 + data[at] % 3);
    const auto x = static_cast<std::int16_t>(data[at + 1] | data[at + 2] << 8);
    const auto y = static_cast<std::int16_t>(data[at + 3] | data[at + 4] << 8);
    OfferClick(shell, x, y, button);
    StepFrame(shell);
  }
  game.Play(300);
}

}  // namespace quillane::fuzz
