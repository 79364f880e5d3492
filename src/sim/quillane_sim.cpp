// quillane-sim: plays a stage or a replay file through the real game shell on a
// virtual clock, without a window, and prints what happened.
//
//   quillane-sim [--frames N] [--trace] [--draw] FILE
//
// FILE of at least 1108 bytes is read as a replay record; of 272 to 1107 bytes as
// a stage, played with an empty click log. The run is what the Replay menu's Load
// does in a freshly started program, followed frame step by frame step. Frames
// are neither composed nor drawn unless --draw asks for it; the run is the same.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "app/Headless.h"
#include "ui/Pictures.h"

using namespace quillane;

namespace {

constexpr const char kUsage[] = "usage: quillane-sim [--frames N] [--trace] [--draw] FILE";

// One line on standard error and exit status 2.
int Fail(const std::string& message) {
  std::fprintf(stderr, "quillane-sim: %s (%s)\n", message.c_str(), kUsage);
  return 2;
}

// A whole number of at least 1 that fits a long; false otherwise.
bool ParseFrames(const char* text, long& out) {
  if (text[0] < '0' || text[0] > '9') return false;  // no sign, no blanks
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (errno == ERANGE || *end != '\0' || v < 1) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 30000;
  bool trace = false;
  bool draw = false;  // frames are composed and drawn only when asked: the trace has no pixels
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--trace") == 0) {
      trace = true;
    } else if (std::strcmp(argv[i], "--draw") == 0) {
      draw = true;
    } else if (std::strcmp(argv[i], "--frames") == 0) {
      if (i + 1 >= argc) return Fail("--frames needs a number");
      if (!ParseFrames(argv[++i], frames))
        return Fail(std::string("--frames takes a whole number from 1 to ") +
                    std::to_string(std::numeric_limits<long>::max()) + ", not " + argv[i]);
    } else if (file == nullptr) {
      file = argv[i];
    } else {
      return Fail("one file only");
    }
  }
  if (file == nullptr) return Fail("no file given");

  // Only the first record counts. Only a regular file is read: a folder, a named
  // pipe or a device is refused like a missing file, without waiting on it.
  std::uint8_t bytes[TReplayData::kSize];
  std::size_t got = 0;
  std::string reason;
  const ReadResult read = ReadPrefix(file, bytes, got, &reason);
  if (read == ReadResult::Missing || read == ReadResult::Unreadable)
    return Fail(std::string("cannot read ") + file + ": " + reason);
  if (got < TStageData::kSize) return Fail(std::string("too short for a stage: ") + file);

  PatternPictures pictures;  // the pictures do not change what happens
  VirtualPlatform platform(pictures);
  TGameShell shell(platform);
  shell.Drawing = draw;
  shell.StartUp("./", "");

  // What the Replay menu's Load does: single-stage mode, then the replay-file load.
  TReplayData record;
  if (got >= TReplayData::kSize) {
    record.Read(std::span<const std::uint8_t, TReplayData::kSize>(bytes, TReplayData::kSize));
  } else {
    record.Stage.Read(std::span<const std::uint8_t, TStageData::kSize>(bytes, TStageData::kSize));
  }
  std::string line;
  line.reserve(512);
  const HeadlessResult r = PlayRecord(shell, platform, record, frames, [&](long k) {
    if (!trace) return;
    line.clear();
    AppendTraceLine(k, shell, platform, line);
    std::fwrite(line.data(), 1, line.size(), stdout);
  });
  const std::string last = ResultLine(r);
  std::fwrite(last.data(), 1, last.size(), stdout);
  return 0;
}
