// Codes: every shipped stage, solution and demonstration goes to a code and back
// unchanged and within the lengths a chat line takes; damaged codes are refused
// with the problem named; the simulator plays a code exactly as the file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "ShareEntries.h"
#include "replay/Codes.h"

using namespace quillane;
using namespace quillane::test;

namespace {

namespace fs = std::filesystem;

// Returns the files in dir whose extension, lower-cased, equals ext. Pass ext lower-case with its
// dot, e.g. ".qrp", which also matches the demonstration files named "3.QRP".
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string x = e.path().extension().string();
    // Going through unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(x.begin(), x.end(), x.begin(), [](unsigned char c) { return std::tolower(c); });
    if (x == ext) out.push_back(e.path());
  }
  // directory_iterator gives no fixed order, so the paths are sorted to make failures name the
  // same file on every run.
  std::sort(out.begin(), out.end());
  return out;
}

// Test data is read from the source tree whose path the build defines, so the tests do not depend
// on the working directory.
const fs::path kSource = QUILLANE_SOURCE_DIR;

// Reads only the first TStageData::kSize bytes of the file as the stage, so the file must hold at
// least that many. The rest of the record keeps its defaults, which leaves the click log empty.
TReplayData ReadStageAsRecord(const fs::path& p) {
  const std::vector<std::uint8_t> b = ReadBytes(p);
  TReplayData r;
  r.Stage.Read(std::span<const std::uint8_t, TStageData::kSize>(b.data(), TStageData::kSize));
  return r;
}

// The six check characters the game writes after a code's head (the CRC-32 of
// the head in the code's alphabet), so that tests can make codes whose check
// holds over data that is wrong.
std::string CheckFor(const std::string& head) {
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const auto crc = static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(head.data()), static_cast<uInt>(head.size())));
  std::string out;
  // Six 6-bit groups are taken from the top down, at shifts 30, 24, 18, 12, 6 and 0. The first
  // group holds only bits 31 and 30, so the first check character is always one of A to D.
  for (int s = 30; s >= 0; s -= 6) out += alphabet[(crc >> s) & 63];
  return out;
}

// The simulator's path is put in single quotes so that a build directory with spaces still runs
// through the shell.
std::string Sim(const std::string& args) { return std::string("'") + QUILLANE_SIM + "' " + args; }

}  // namespace

TEST(Codes, ShippedStagesGoToCodesAndBackWithinTheirLength) {
  const auto stages = FilesIn(kSource / "data/system/stages", ".qst");
  ASSERT_EQ(stages.size(), 30u);
  for (const auto& p : stages) {
    const TReplayData r = ReadStageAsRecord(p);
    const std::string code = StageCode(r.Stage);
    EXPECT_LT(code.size(), 250u) << p;
    // rfind with position 0 only matches at the start, so this checks that the code begins with
    // "QS1.".
    EXPECT_EQ(code.rfind("QS1.", 0), 0u);
    DecodedCode d;
    ASSERT_EQ(DecodeCode(code, d), CodeProblem::None) << p;
    EXPECT_EQ(d.Kind, CodeKind::Stage);
    EXPECT_EQ(d.Record, r) << p;  // the stage exact, the click log empty
  }
}

TEST(Codes, ShippedSolutionsAndDemonstrationsGoToCodesAndBack) {
  auto replays = FilesIn(kSource / "tests/solutions", ".qrp");
  ASSERT_EQ(replays.size(), 30u);
  // The demonstrations are added after the 30 solutions and must decode just as well.
  for (const auto& p : FilesIn(kSource / "data/system/demos", ".qrp")) replays.push_back(p);
  for (const auto& p : replays) {
    const TReplayData r = ReadReplayFile(p);
    const std::string code = ReplayCode(r);
    EXPECT_LT(code.size(), 400u) << p;
    DecodedCode d;
    ASSERT_EQ(DecodeCode(code, d), CodeProblem::None) << p;
    EXPECT_EQ(d.Kind, CodeKind::Replay);
    EXPECT_EQ(d.Record, r) << p;
  }
}

TEST(Codes, BlanksLineBreaksAndALinkAroundACodeAreIgnored) {
  const TReplayData r = ReadReplayFile(kSource / "tests/solutions/007.qrp");
  const std::string code = ReplayCode(r);
  std::string wrapped;
  // Every 40 characters gets a CRLF and two spaces, the way a chat client might wrap a long line.
  for (std::size_t i = 0; i < code.size(); i += 40) wrapped += code.substr(i, 40) + "\r\n  ";
  for (const std::string& text : {"  " + code + "\n", wrapped, "https://example.org/play#" + code}) {
    DecodedCode d;
    ASSERT_EQ(DecodeCode(text, d), CodeProblem::None) << text;
    EXPECT_EQ(d.Record, r);
    EXPECT_TRUE(LooksLikeCode(text));
  }
  EXPECT_FALSE(LooksLikeCode("stages/001.qst"));
  EXPECT_FALSE(LooksLikeCode("QSomething.qst"));
}

TEST(Codes, DamagedCodesAreRefusedWithTheirProblemNamed) {
  const std::string good = StageCode(ReadStageAsRecord(kSource / "data/system/stages/012.qst").Stage);
  // The data lies between the four-character tag "QS1." and the last dot. The suffix from lastDot,
  // the dot and its check, is reused below to build codes with a different tag.
  const std::size_t lastDot = good.rfind('.');
  const std::string data = good.substr(4, lastDot - 4);
  std::string flipped = good;
  // Character 10 sits inside the data. Swapping between 'A' and 'B' always changes it, whatever it
  // was.
  flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::string text;
    CodeProblem expected;
  };
  const std::vector<Case> cases = {
      {"empty", "", CodeProblem::Empty},
      {"blanks only", " \n\t ", CodeProblem::Empty},
      {"another tag", "QX1." + data + good.substr(lastDot), CodeProblem::UnknownTag},
      {"a file name", "stage.qst", CodeProblem::UnknownTag},
      {"lower-case tag", "qs1." + data + good.substr(lastDot), CodeProblem::UnknownTag},
      {"a later version", "QS2." + data + good.substr(lastDot), CodeProblem::UnknownVersion},
      {"no version", "QS." + data + good.substr(lastDot), CodeProblem::UnknownVersion},
      {"tag alone", "QS1", CodeProblem::Truncated},
      {"no checksum", good.substr(0, lastDot), CodeProblem::Truncated},
      {"checksum cut short", good.substr(0, good.size() - 2), CodeProblem::Truncated},
      {"cut in the data", good.substr(0, 40) + good.substr(lastDot), CodeProblem::ChecksumMismatch},
      {"one character changed", flipped, CodeProblem::ChecksumMismatch},
      {"a character added", good.substr(0, 20) + "x" + good.substr(20), CodeProblem::ChecksumMismatch},
      {"a character from outside", good.substr(0, 20) + "+" + good.substr(21), CodeProblem::BadCharacter},
      {"a stage code called a replay", "QR" + good.substr(2), CodeProblem::ChecksumMismatch},
      {"far too long", "QS1." + std::string(5000, 'A') + ".AAAAAA", CodeProblem::TooLong},
  };
  // The stage code called a replay fails its check, so the check covers the tag as well as the
  // data. The 5000-character text is refused for its length before anything else is read.
  for (const Case& c : cases) {
    DecodedCode d;
    EXPECT_EQ(DecodeCode(c.text, d), c.expected) << c.what << ": " << c.text;
  }
  std::size_t where = 0;
  DecodedCode d;
  // The '+' replaces the character at offset 20 of the text passed in, and where reports that same
  // offset.
  ASSERT_EQ(DecodeCode(good.substr(0, 20) + "+" + good.substr(21), d, &where), CodeProblem::BadCharacter);
  EXPECT_EQ(where, 20u);
}

// Codes whose check holds but whose data is wrong: a replay record under the stage
// tag, bytes that are no deflate stream, a stream with bytes after its end, and a
// stream that unpacks to far more than a record (it is never unpacked whole).
TEST(Codes, ACorrectCheckOverWrongDataIsStillRefused) {
  const TReplayData r = ReadReplayFile(kSource / "tests/solutions/003.qrp");
  const std::string replay = ReplayCode(r);
  // This is the replay's data part without its tag or check, to be placed under other tags below.
  const std::string replayData = replay.substr(4, replay.rfind('.') - 4);
  // A run of zero bytes, packed: 64 KiB that deflate to a few hundred bytes.
  std::vector<unsigned char> zeros(65536, 0), packed(compressBound(65536));
  z_stream z{};
  // windowBits -15 gives a raw deflate stream with no zlib header, at level 9 with memLevel 9.
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  z.next_in = zeros.data();
  z.avail_in = static_cast<uInt>(zeros.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  // One Z_FINISH call is enough because the output buffer is compressBound(65536) long. packed is
  // then cut to the bytes actually written.
  deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  deflateEnd(&z);
  std::string bomb;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  for (std::size_t i = 0; i < packed.size(); i += 3) {
    std::uint32_t v = std::uint32_t{packed[i]} << 16;
    if (i + 1 < packed.size()) v |= std::uint32_t{packed[i + 1]} << 8;
    if (i + 2 < packed.size()) v |= packed[i + 2];
    // Each group of three bytes becomes up to four characters, most significant bits first, with
    // no padding. For the remaining bytes: 1 gives 8/6+1 = 2 characters, 2 gives 16/6+1 = 3, and 3
    // gives 24/6+1 = 5, capped to 4.
    const std::size_t chars = std::min<std::size_t>(4, (packed.size() - i) * 8 / 6 + 1);
    for (std::size_t k = 0; k < chars; ++k) bomb += alphabet[(v >> (18 - 6 * k)) & 63];
  }
  struct Case {
    const char* what;
    std::string head;
    CodeProblem expected;
  };
  const std::vector<Case> cases = {
      {"a replay's data under the stage tag", "QS1." + replayData, CodeProblem::WrongSize},
      {"not a deflate stream", "QS1.AAAA", CodeProblem::BadData},
      {"bytes after the stream's end", "QR1." + replayData + "AAAA", CodeProblem::BadData},
      {"a stream of 64 KiB", "QR1." + bomb, CodeProblem::WrongSize},
  };
  for (const Case& c : cases) {
    DecodedCode d;
    // Each head gets its true check appended, so decoding gets past the checksum and must refuse
    // the data itself.
    EXPECT_EQ(DecodeCode(c.head + "." + CheckFor(c.head), d), c.expected) << c.what;
  }
}

TEST(Codes, SimulatorPrintsAFilesCodeAndPlaysTheCodeExactlyAsTheFile) {
  for (const std::string file : {"tests/solutions/001.qrp", "tests/solutions/017.qrp",
                                 "data/system/demos/3.QRP", "data/system/stages/005.qst"}) {
    const std::string path = (kSource / file).string();
    // --code must print the code as one line ending in a newline. That line is passed to the shell
    // unquoted, which works because the code's characters are letters, digits, '-', '_' and '.'.
    const CommandRun code = RunCommand(Sim("--code '" + path + "'"));
    ASSERT_EQ(code.Status, 0) << code.Out;
    ASSERT_TRUE(code.Out.size() > 4 && code.Out.back() == '\n') << code.Out;
    const std::string line = code.Out.substr(0, code.Out.size() - 1);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The same 4000-frame trace is taken from the file and from its code. The code must reproduce
    // it byte for byte, including for the stage file 005.qst.
    const CommandRun fromFile = RunCommand(Sim("--trace --frames 4000 '" + path + "'"));
    const CommandRun fromCode = RunCommand(Sim("--trace --frames 4000 " + line));
    ASSERT_EQ(fromFile.Status, 0);
    EXPECT_EQ(fromCode.Status, 0);
    EXPECT_EQ(fromCode.Out, fromFile.Out) << file;
  }
}

TEST(Codes, SimulatorRefusesACodeItCannotReadWithStatusTwo) {
  const std::string good = ReplayCode(ReadReplayFile(kSource / "tests/solutions/002.qrp"));
  // Two bad codes are tried: one with the last three check characters dropped, and one with an
  // unknown version 9. Both must exit with status 2, print the message, and report no result.
  for (const std::string& bad : {good.substr(0, good.size() - 3), "QR9." + good.substr(4)}) {
    const CommandRun r = RunCommand(Sim(bad));
    EXPECT_EQ(r.Status, 2) << bad;
    EXPECT_NE(r.Out.find("cannot read the code"), std::string::npos) << r.Out;
    EXPECT_EQ(r.Out.find("result"), std::string::npos);
  }
  // A file that does not exist, given to --code, also ends with status 2.
  const CommandRun missing = RunCommand(Sim("--code /nonexistent/001.qst"));
  EXPECT_EQ(missing.Status, 2);
}

// The code fuzzer's kept inputs go through its entry as an ordinary test.
TEST(Codes, FuzzCorpusReadsWithoutFault) {
  int files = 0;
  for (const auto& e : fs::directory_iterator(kSource / "fuzz/corpus/code")) {
    const std::vector<std::uint8_t> b = ReadBytes(e.path());
    SCOPED_TRACE(e.path().string());
    // The test fails only if the entry faults, because its return value is not checked.
    quillane::fuzz::DecodeCodeBytes(b.data(), b.size());
    ++files;
  }
  // This ensures the corpus directory held at least one input, so the loop did not pass by doing
  // nothing.
  EXPECT_GT(files, 0);
}
