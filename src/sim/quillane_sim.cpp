// quillane-sim: plays a stage or a replay file through the real game shell on a
// virtual clock, without a window, and prints what happened.
//
//   quillane-sim [--frames N] [--trace] [--draw] FILE|CODE
//   quillane-sim --code FILE
//
// FILE of at least 1108 bytes is read as a replay record; of 272 to 1107 bytes as
// a stage, played with an empty click log. A CODE (a stage or replay as one line
// of text, QS1... or QR1...) plays exactly as the file it was made from; --code
// prints that code for a file. The run is what the Replay menu's Load
// does in a freshly started program, followed frame step by frame step. Frames
// are neither composed nor drawn unless --draw asks for it; the run is the same.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <sys/stat.h>

#include "app/Headless.h"
#include "replay/Codes.h"
#include "ui/Pictures.h"

using namespace quillane;

namespace {

constexpr const char kUsage[] =
    "usage: quillane-sim [--frames N] [--trace] [--draw] FILE|CODE, or quillane-sim --code FILE";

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

// Reads the first record of a file: a replay record when it holds one, else a
// stage record with an empty click log. "" on success, else the message.
std::string ReadRecordFile(const char* file, TReplayData& record, bool& isReplay) {
  // Only the first record counts. Only a regular file is read: a folder, a named
  // pipe or a device is refused like a missing file, without waiting on it.
  std::uint8_t bytes[TReplayData::kSize];
  std::size_t got = 0;
  std::string reason;
  const ReadResult read = ReadPrefix(file, bytes, got, &reason);
  if (read == ReadResult::Missing || read == ReadResult::Unreadable)
    return std::string("cannot read ") + file + ": " + reason;
  if (got < TStageData::kSize) return std::string("too short for a stage: ") + file;
  record = TReplayData{};
  isReplay = got >= TReplayData::kSize;
  if (isReplay) {
    record.Read(std::span<const std::uint8_t, TReplayData::kSize>(bytes, TReplayData::kSize));
  } else {
    record.Stage.Read(std::span<const std::uint8_t, TStageData::kSize>(bytes, TStageData::kSize));
  }
  return "";
}

// True when the argument names something on disk (a file, a folder, anything).
bool Exists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 30000;
  bool trace = false;
  bool draw = false;  // frames are composed and drawn only when asked: the trace has no pixels
  bool printCode = false;
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--code") == 0) {
      printCode = true;
    } else if (std::strcmp(argv[i], "--trace") == 0) {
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

  TReplayData record;
  bool isReplay = false;
  if (printCode) {
    if (const std::string message = ReadRecordFile(file, record, isReplay); !message.empty())
      return Fail(message);
    const std::string code = (isReplay ? ReplayCode(record) : StageCode(record.Stage)) + "\n";
    std::fwrite(code.data(), 1, code.size(), stdout);
    return 0;
  }
  if (!Exists(file) && LooksLikeCode(file)) {
    // A code plays exactly as the file it was made from.
    DecodedCode decoded;
    if (const CodeProblem p = DecodeCode(file, decoded); p != CodeProblem::None)
      return Fail(std::string("cannot read the code: ") + CodeProblemText(p));
    record = decoded.Record;
  } else if (const std::string message = ReadRecordFile(file, record, isReplay); !message.empty()) {
    return Fail(message);
  }

  PatternPictures pictures;  // the pictures do not change what happens
  VirtualPlatform platform(pictures);
  TForm1 form(platform);
  form.Drawing = draw;
  form.FormCreate("./", "");

  // What the Replay menu's Load does: single-stage mode, then the replay-file load.
  std::string line;
  line.reserve(512);
  const HeadlessResult r = PlayRecord(form, platform, record, frames, [&](long k) {
    if (!trace) return;
    line.clear();
    AppendTraceLine(k, form, platform, line);
    std::fwrite(line.data(), 1, line.size(), stdout);
  });
  const std::string last = ResultLine(r);
  std::fwrite(last.data(), 1, last.size(), stdout);
  return 0;
}
