// Codes: the stage and replay records as one line of text (deflate, URL-safe
// base64 and a CRC-32), and the reading of such a line with a named problem.
#include "replay/Codes.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace quillane {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kCheckChars = 6;  // 36 bits: the CRC-32 with four zero bits above it

// The value of one character of the alphabet, or -1.
int AlphabetValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Bytes to base64 characters, three bytes to four characters, no padding.
void AppendBase64(const std::vector<std::uint8_t>& bytes, std::string& out) {
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
  } else if (rest == 2) {
    const std::uint32_t v = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
  }
}

// Base64 characters (already checked to be of the alphabet) back to bytes; false
// for a length no encoder gives or for stray bits in the last character.
bool DecodeBase64(std::string_view text, std::vector<std::uint8_t>& out) {
  if (text.size() % 4 == 1) return false;
  out.clear();
  out.reserve(text.size() * 3 / 4);
  std::uint32_t acc = 0;
  int bits = 0;
  for (const char c : text) {
    acc = (acc << 6) | static_cast<std::uint32_t>(AlphabetValue(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
      acc &= (1u << bits) - 1;
    }
  }
  return acc == 0;  // the bits left over must be zero, as the encoder leaves them
}

// The six check characters of a text.
std::string CheckOf(std::string_view text) {
  const auto crc = static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
  std::string out;
  for (int s = 30; s >= 0; s -= 6) out += kAlphabet[(crc >> s) & 63];
  return out;
}

// A record packed with raw deflate at the strongest level.
std::vector<std::uint8_t> Deflate(const std::uint8_t* data, std::size_t size) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(size)));
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Unpacks raw deflate into exactly `size` bytes. BadData when the stream is
// broken or has bytes after its end, WrongSize when it holds another amount.
CodeProblem Inflate(const std::vector<std::uint8_t>& in, std::uint8_t* out, std::size_t size) {
  std::array<std::uint8_t, TReplayData::kSize + 1> buffer{};
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return CodeProblem::BadData;
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = buffer.data();
  z.avail_out = static_cast<uInt>(buffer.size());
  const int rc = inflate(&z, Z_FINISH);
  const std::size_t got = z.total_out;
  const bool restLeft = z.avail_in != 0;
  inflateEnd(&z);
  // The buffer holds one byte more than the largest record: a stream that fills
  // it is too long whatever follows, and nothing more is ever unpacked.
  if (got > size) return CodeProblem::WrongSize;
  if (rc != Z_STREAM_END || restLeft) return CodeProblem::BadData;
  if (got != size) return CodeProblem::WrongSize;
  std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size), out);
  return CodeProblem::None;
}

// The code of raw record bytes under a tag.
std::string MakeCode(const char* tag, const std::uint8_t* data, std::size_t size) {
  std::string code = tag;
  code += "1.";
  AppendBase64(Deflate(data, size), code);
  const std::string check = CheckOf(code);
  code += '.';
  code += check;
  return code;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The text with a link's part up to the last '#' and all blanks taken out.
std::string Normalise(std::string_view text) {
  const std::size_t hash = text.rfind('#');
  if (hash != std::string_view::npos) text.remove_prefix(hash + 1);
  std::string out;
  out.reserve(text.size() < kMaxCodeLength ? text.size() : kMaxCodeLength);
  for (const char c : text) {
    if (IsBlank(c)) continue;
    out += c;
    if (out.size() > kMaxCodeLength) break;  // enough to say it is too long
  }
  return out;
}

}  // namespace

std::string StageCode(const TStageData& stage) {
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  stage.Write(bytes);
  return MakeCode("QS", bytes.data(), bytes.size());
}

std::string ReplayCode(const TReplayData& replay) {
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  replay.Write(bytes);
  return MakeCode("QR", bytes.data(), bytes.size());
}

bool LooksLikeCode(std::string_view text) {
  const std::string t = Normalise(text.substr(0, 64));
  return t.size() >= 4 && t[0] == 'Q' && (t[1] == 'S' || t[1] == 'R') && t[2] >= '0' &&
         t[2] <= '9' && t.find('.') != std::string::npos;
}

CodeProblem DecodeCode(std::string_view text, DecodedCode& out, std::size_t* position) {
  const std::string code = Normalise(text);
  if (code.empty()) return CodeProblem::Empty;
  if (code.size() > kMaxCodeLength) return CodeProblem::TooLong;
  if (code.size() < 2) return CodeProblem::Truncated;
  CodeKind kind;
  if (code[0] == 'Q' && code[1] == 'S') {
    kind = CodeKind::Stage;
  } else if (code[0] == 'Q' && code[1] == 'R') {
    kind = CodeKind::Replay;
  } else {
    return CodeProblem::UnknownTag;
  }
  const std::size_t firstDot = code.find('.');
  if (firstDot == std::string::npos) return code.size() <= 3 ? CodeProblem::Truncated : CodeProblem::UnknownVersion;
  if (std::string_view(code).substr(2, firstDot - 2) != "1") return CodeProblem::UnknownVersion;
  const std::size_t lastDot = code.rfind('.');
  if (lastDot == firstDot) return CodeProblem::Truncated;
  const std::string_view data = std::string_view(code).substr(firstDot + 1, lastDot - firstDot - 1);
  const std::string_view check = std::string_view(code).substr(lastDot + 1);
  for (std::size_t i = firstDot + 1; i < code.size(); ++i) {
    if (i != lastDot && AlphabetValue(code[i]) < 0) {
      if (position != nullptr) *position = i;
      return CodeProblem::BadCharacter;
    }
  }
  if (data.empty() || check.size() < kCheckChars) return CodeProblem::Truncated;
  if (check != CheckOf(std::string_view(code).substr(0, lastDot))) return CodeProblem::ChecksumMismatch;
  std::vector<std::uint8_t> packed;
  if (!DecodeBase64(data, packed)) return CodeProblem::BadData;
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  const std::size_t size = kind == CodeKind::Stage ? TStageData::kSize : TReplayData::kSize;
  if (const CodeProblem p = Inflate(packed, bytes.data(), size); p != CodeProblem::None) return p;
  out.Kind = kind;
  out.Record = TReplayData{};
  if (kind == CodeKind::Stage) {
    out.Record.Stage.Read(std::span<const std::uint8_t, TStageData::kSize>(bytes.data(), TStageData::kSize));
  } else {
    out.Record.Read(bytes);
  }
  return CodeProblem::None;
}

const char* CodeProblemText(CodeProblem problem) {
  switch (problem) {
    case CodeProblem::None: return "no problem";
    case CodeProblem::Empty: return "the code is empty";
    case CodeProblem::UnknownTag: return "not a code: a code begins with QS (a stage) or QR (a replay)";
    case CodeProblem::UnknownVersion: return "a code of a version this game does not read";
    case CodeProblem::Truncated: return "the code is cut short: a part of it is missing";
    case CodeProblem::BadCharacter: return "the code holds a character that no code has";
    case CodeProblem::ChecksumMismatch:
      return "the code's check does not match: a character was changed, lost or added";
    case CodeProblem::BadData: return "the code's data is damaged and does not unpack";
    case CodeProblem::WrongSize: return "the code's data is not one whole stage or replay";
    case CodeProblem::TooLong: return "the text is longer than any code";
  }
  return "unknown problem";
}

}  // namespace quillane
