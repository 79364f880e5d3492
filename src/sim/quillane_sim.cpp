// quillane-sim: plays a stage or a replay file through the real game shell on a
// virtual clock, without a window, and prints what happened.
//
//   quillane-sim [--frames N] [--trace] [--draw] FILE|CODE
//   quillane-sim --code FILE
//   quillane-sim --verify PATH...      (pack folders, .qpk files or stage files)
//   quillane-sim --coverage PATH...
//   quillane-sim --version
//
// FILE of at least 1108 bytes is read as a replay record; of 272 to 1107 bytes as
// a stage, played with an empty click log. A CODE (a stage or replay as one line
// of text, QS1... or QR1...) plays exactly as the file it was made from; --code
// prints that code for a file. --verify plays every stage's proof (NNN.qrp beside
// NNN.qst; a .qpk is read in memory, nothing is extracted) and prints one line
// per stage; --coverage lists the stages that have no proof. Their exit status
// is 0 when every stage held, 1 when one did not, 2 when a path cannot be read. The run is what the Replay menu's Load
// does in a freshly started program, followed frame step by frame step. Frames
// are neither composed nor drawn unless --draw asks for it; the run is the same.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "app/Headless.h"
#include "app/PackProofs.h"
#include "replay/Codes.h"
#include "replay/Packs.h"
#include "ui/Pictures.h"

using namespace quillane;

namespace {

constexpr const char kUsage[] =
    "usage: quillane-sim [--frames N] [--trace] [--draw] FILE|CODE, quillane-sim --code FILE, "
    "quillane-sim --verify|--coverage PATH..., quillane-sim --version";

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

// A path as a pack: a folder, a .qpk archive, or one stage file with the proof
// of the same name beside it. "" on success, else the problem.
std::string ReadPackPath(const std::string& path, Pack& pack, bool& single) {
  namespace fs = std::filesystem;
  std::error_code ec;
  single = false;
  if (fs::is_directory(path, ec)) return ReadPackFolder(path, pack);
  std::string ext = fs::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".qpk") return ReadPackArchiveFile(path, pack);
  // One stage file: read as a pack of one stage with its proof beside it.
  single = true;
  TReplayData record;
  bool isReplay = false;
  if (std::string m = ReadRecordFile(path.c_str(), record, isReplay); !m.empty()) return m;
  pack = Pack{};
  PackStage stage;
  stage.Number = 1;
  stage.Stage = record.Stage;
  for (const char* proofExt : {".qrp", ".QRP", ".Qrp"}) {
    const std::string proofPath = fs::path(path).replace_extension(proofExt).string();
    if (proofPath == path || !fs::is_regular_file(proofPath, ec)) continue;
    TReplayData proof;
    bool proofIsReplay = false;
    if (std::string m = ReadRecordFile(proofPath.c_str(), proof, proofIsReplay); !m.empty()) return m;
    if (!proofIsReplay) return proofPath + " is too short for a replay";
    stage.Proof = proof;
    break;
  }
  pack.Stages.push_back(std::move(stage));
  return "";
}

// --verify and --coverage over their paths.
int VerifyPaths(const std::vector<std::string>& paths, bool coverageOnly) {
  ProofChecker checker;
  bool allHeld = true, unreadable = false;
  std::string line;
  for (const std::string& path : paths) {
    Pack pack;
    bool single = false;
    if (const std::string m = ReadPackPath(path, pack, single); !m.empty()) {
      std::fprintf(stderr, "quillane-sim: %s: %s\n", path.c_str(), m.c_str());
      unreadable = true;
      continue;
    }
    for (const PackStage& s : pack.Stages) {
      char number[8];
      std::snprintf(number, sizeof number, "%03d", s.Number);
      const std::string where = single ? path : path + " " + number;
      if (coverageOnly) {
        if (s.Proof) continue;
        line = where + " has no proof\n";
        allHeld = false;
      } else {
        const ProofCheck c = checker.Check(s);
        const bool held = c.Outcome == ProofOutcome::Clears;
        allHeld = allHeld && held;
        line = where + (held ? " ok: " : " FAILED: ") + ProofLine(c) + "\n";
      }
      std::fwrite(line.data(), 1, line.size(), stdout);
    }
  }
  std::fflush(stdout);
  return unreadable ? 2 : allHeld ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("quillane-sim %s\n", QUILLANE_VERSION);
    return 0;
  }
  if (argc >= 2 && (std::strcmp(argv[1], "--verify") == 0 || std::strcmp(argv[1], "--coverage") == 0)) {
    if (argc < 3) return Fail(std::string(argv[1]) + " needs a pack folder, a .qpk file or a stage file");
    return VerifyPaths(std::vector<std::string>(argv + 2, argv + argc), std::strcmp(argv[1], "--coverage") == 0);
  }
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
  TGameShell shell(platform);
  shell.Drawing = draw;
  shell.StartUp("./", "");

  // What the Replay menu's Load does: single-stage mode, then the replay-file load.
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
