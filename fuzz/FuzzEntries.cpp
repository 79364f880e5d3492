// Fuzz entries: each builds a fresh headless game and pushes the bytes through
// the same paths a shared file or the mouse takes in the program.
#include "FuzzEntries.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Main1.h"
#include "app/VirtualPlatform.h"
#include "ui/Pictures.h"

namespace quillane::fuzz {

namespace {

constexpr int kFrames = 2000;

// A private folder for the files a run writes.
std::filesystem::path ScratchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("quillane-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                               static_cast<std::streamsize>(size));
}

// The stand-in pictures are made once and handed out as copies.
class CachedPictures : public PictureSource {
 public:
  bool LoadPicture(std::string_view name, Bitmap& out) override {
    for (auto& [key, picture] : cache_)
      if (key == name) {
        out = picture;
        return true;
      }
    if (!source_.LoadPicture(name, out)) return false;
    cache_.emplace_back(std::string(name), out);
    return true;
  }

 private:
  PatternPictures source_;
  std::vector<std::pair<std::string, Bitmap>> cache_;
};

CachedPictures& SharedPictures() {
  static CachedPictures pictures;
  return pictures;
}

struct Game {
  VirtualPlatform platform{SharedPictures()};
  TForm1 form{platform};
  explicit Game(const std::string& settings = "") {
    form.FormCreate(ScratchDir().string() + "/", settings);
  }
  // Plays until the stage ends or the frames run out.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      platform.Step(form);
      if (form.GameState == gsClear || form.GameState == gsLost || form.Player.Fallen) break;
    }
  }
};

}  // namespace

void PlayStageBytes(const std::uint8_t* data, std::size_t size) {
  const auto path = ScratchDir() / "fuzz.qst";
  WriteFile(path, data, size);
  Game game;
  game.platform.FileAnswers.push_back(path.string());
  game.form.Load1Click();
  game.Play(kFrames);
}

void PlayReplayBytes(const std::uint8_t* data, std::size_t size) {
  const auto path = ScratchDir() / "fuzz.qrp";
  WriteFile(path, data, size);
  Game game;
  game.platform.FileAnswers.push_back(path.string());
  game.form.Load2Click();
  game.Play(kFrames);
  game.form.Replay2Click();  // and once more from the record
  game.Play(200);
}

void ReadWriteSettingsBytes(const std::uint8_t* data, std::size_t size) {
  const auto path = ScratchDir() / "fuzz.ini";
  WriteFile(path, data, size);
  Game game(path.string());
  game.Play(3);
  game.form.FormDestroy();
}

void ClickStageBytes(const std::uint8_t* data, std::size_t size) {
  if (size < TStageData::kSize) return;
  const auto path = ScratchDir() / "clicks.qst";
  WriteFile(path, data, TStageData::kSize);
  Game game;
  game.platform.FileAnswers.push_back(path.string());
  game.form.Load1Click();
  // Five bytes a click: button, then x and y as signed 16-bit numbers.
  for (std::size_t at = TStageData::kSize; at + 5 <= size; at += 5) {
    const auto button = static_cast<TMouseButton>(1 + data[at] % 3);
    const auto x = static_cast<std::int16_t>(data[at + 1] | data[at + 2] << 8);
    const auto y = static_cast<std::int16_t>(data[at + 3] | data[at + 4] << 8);
    game.form.PaintBox1MouseDown(button, x, y);
    game.platform.Step(game.form);
  }
  game.Play(300);
}

}  // namespace quillane::fuzz
