// quillane-sim: plays a stage or a replay file through the real game shell on a
// virtual clock, without a window, and prints what happened.
//
//   quillane-sim [--frames N] [--trace] FILE
//
// FILE of at least 1108 bytes is read as a replay record; of 272 to 1107 bytes as
// a stage, played with an empty click log. The run is what the Replay menu's Load
// does in a freshly started program, followed frame step by frame step.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Main1.h"
#include "app/VirtualPlatform.h"
#include "ui/Pictures.h"

using namespace quillane;

namespace {

// One line on standard error and exit status 2.
int Fail(const std::string& message) {
  std::fprintf(stderr, "quillane-sim: %s (usage: quillane-sim [--frames N] [--trace] FILE)\n",
               message.c_str());
  return 2;
}

std::uint32_t MapHash(const TMap& map) {
  std::uint32_t h = 0x811c9dc5u;
  for (std::uint8_t b : map) {
    h ^= b;
    h *= 0x01000193u;
  }
  return h;
}

void PrintTrace(long k, const TForm1& f, const VirtualPlatform& p) {
  const TLife& pl = f.Player;
  std::printf("%ld %d %d %d %d %d P %d %d %d %d %d", k, f.GameState, f.FrameCount, f.TimeLeft, pl.Score,
              f.ReplayRec.ClickCount, pl.PixelX, pl.PixelY, pl.Frame, pl.Fallen ? 1 : 0, pl.Active ? 1 : 0);
  for (int i = 1; i <= f.EnemyCount(); ++i) {
    const TLifeEnemy& e = f.Enemies[i];
    std::printf(" E %d %d %d %d %d %d", e.PixelX, e.PixelY, e.Kind, e.Frame, e.Fallen ? 1 : 0,
                e.Erased ? 1 : 0);
  }
  std::printf(" M %08x S ", MapHash(f.Stage.Map));
  if (p.StepSoundCount == 0) std::fputs("-", stdout);
  for (int i = 0; i < p.StepSoundCount; ++i) {
    std::string name(p.StepSounds[i].data());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".wav") == 0) name.resize(name.size() - 4);
    std::printf("%s%s", i ? "," : "", name.c_str());
  }
  std::fputc('\n', stdout);
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 30000;
  bool trace = false;
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--trace") == 0) {
      trace = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || frames < 1) return Fail("--frames takes a whole number of at least 1");
    } else if (file == nullptr) {
      file = argv[i];
    } else {
      return Fail("one file only");
    }
  }
  if (file == nullptr) return Fail("no file given");

  // Only the first record counts. A file that opens but cannot be read (a folder,
  // a read error) is refused like a missing one.
  std::vector<std::uint8_t> bytes;
  {
    std::FILE* in = std::fopen(file, "rb");
    if (in == nullptr) return Fail(std::string("cannot read ") + file);
    std::uint8_t chunk[TReplayData::kSize];
    while (bytes.size() < TReplayData::kSize) {
      const std::size_t n = std::fread(chunk, 1, TReplayData::kSize - bytes.size(), in);
      if (n == 0) break;
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return Fail(std::string("cannot read ") + file);
  }
  if (bytes.size() < TStageData::kSize) return Fail(std::string("too short for a stage: ") + file);

  PatternPictures pictures;  // the pictures do not change what happens
  VirtualPlatform platform(pictures);
  TForm1 form(platform);
  form.FormCreate("./", "");

  // What the Replay menu's Load does: single-stage mode, then the replay-file load.
  TReplayData record;
  if (bytes.size() >= TReplayData::kSize) {
    record.Read(std::span<const std::uint8_t, TReplayData::kSize>(bytes.data(), TReplayData::kSize));
  } else {
    record.Stage.Read(std::span<const std::uint8_t, TStageData::kSize>(bytes.data(), TStageData::kSize));
  }
  form.GameMode = gmSingle;
  form.ReplayRec = record;
  form.Player.ResetScoreBoard();
  form.StartStage(true, file);

  const char* result = "running";
  long k = 0;
  for (;; ++k) {
    platform.Step(form);
    if (trace) PrintTrace(k, form, platform);
    if (form.GameState == gsClear) { result = "clear"; break; }
    if (form.GameState == gsLost) { result = "lost"; break; }
    if (form.Player.Fallen) { result = "fell"; break; }
    if (k + 1 == frames) break;
  }
  std::printf("result %s frames %ld score %d time %d clicks %d\n", result, k + 1, form.Player.Score,
              form.TimeLeft, form.ReplayRec.ClickCount);
  return 0;
}
