// Fuzz entries: the record parsers on their own, and whole plays through the
// same paths a shared file or the mouse takes in the program.
#include "FuzzEntries.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/Main1.h"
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

// A private folder for the files a run writes, removed when the process ends.
const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("quillane-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return d;
  }();
  return dir;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

// One headless game per process and kind, restarted for every input.
struct Game {
  PatternPictures pictures;
  VirtualPlatform platform{pictures};
  TForm1 form{platform};
  explicit Game(bool drawing) {
    form.Drawing = drawing;
    form.FormCreate(ScratchDir().string() + "/", "");
  }
  TForm1& Fresh(const std::string& settings = "") {
    platform.Reset();
    form.Restart(settings);
    return form;
  }
  // Plays until the stage ends or the frames run out.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      platform.Step(form);
      if (form.GameState == gsClear || form.GameState == gsLost || form.Player.Fallen) break;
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
  static const std::string path = (ScratchDir() / "fuzz.qst").string();
  WriteFile(path, data, size);
  TForm1& form = game.Fresh();
  game.platform.FileAnswers.push_back(path);
  form.Load1Click();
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
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  IniFile ini;
  ini.Parse(text);
  const std::string once = ini.Text();
  IniFile again;
  again.Parse(once);
  if (again.Text() != once) Broken("settings text changes when written back twice");
  // What start-up reads, and what closing writes.
  const std::int32_t hi = ini.ReadInteger("GAME", "HISCORE", 50000);
  ini.ReadString("FILE", "PATH1", "");
  ini.WriteInteger("FORM", "LEFT", -8);
  ini.WriteString("FILE", "PATH1", "/stages/");
  ini.WriteInteger("GAME", "HISCORE", hi == 50000 ? 77777 : 50000);
  IniFile written;
  written.Parse(ini.Text());
  if (written.ReadInteger("FORM", "LEFT", 0) != -8 || written.ReadString("FILE", "PATH1", "") != "/stages/" ||
      written.ReadInteger("GAME", "HISCORE", 0) != (hi == 50000 ? 77777 : 50000))
    Broken("a key written to the settings does not read back");
}

void PlayStageBytes(const std::uint8_t* data, std::size_t size) { PlayStage(Headless(), data, size); }

void PlayStageBytesDrawn(const std::uint8_t* data, std::size_t size) { PlayStage(Drawn(), data, size); }

void PlayReplayBytes(const std::uint8_t* data, std::size_t size) {
  static const std::string path = (ScratchDir() / "fuzz.qrp").string();
  WriteFile(path, data, size);
  Game& game = Headless();
  TForm1& form = game.Fresh();
  game.platform.FileAnswers.push_back(path);
  form.Load2Click();
  game.Play(kFrames);
  form.Replay2Click();  // and once more from the record
  game.Play(200);
}

void ReadWriteSettingsBytes(const std::uint8_t* data, std::size_t size) {
  static const std::string path = (ScratchDir() / "fuzz.ini").string();
  WriteFile(path, data, size);
  Game& game = Headless();
  TForm1& form = game.Fresh(path);
  game.Play(3);
  form.Path1 = "/stages/";  // something changed during the run
  form.WriteSettings();
}

void ClickStageBytes(const std::uint8_t* data, std::size_t size) {
  if (size < TStageData::kSize) return;
  static const std::string path = (ScratchDir() / "clicks.qst").string();
  WriteFile(path, data, TStageData::kSize);
  Game& game = Headless();
  TForm1& form = game.Fresh();
  game.platform.FileAnswers.push_back(path);
  form.Load1Click();
  // Five bytes a click: button, then x and y as signed 16-bit numbers.
  for (std::size_t at = TStageData::kSize; at + 5 <= size; at += 5) {
    const auto button = static_cast<TMouseButton>(1 + data[at] % 3);
    const auto x = static_cast<std::int16_t>(data[at + 1] | data[at + 2] << 8);
    const auto y = static_cast<std::int16_t>(data[at + 3] | data[at + 4] << 8);
    form.PaintBox1MouseDown(button, x, y);
    game.platform.Step(form);
  }
  game.Play(300);
}

}  // namespace quillane::fuzz
