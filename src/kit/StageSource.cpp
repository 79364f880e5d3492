// Stage sources: mnemonics, the reader and the writer.
#include "kit/StageSource.h"

#include <array>
#include <cctype>
#include <charconv>
#include <iterator>
#include <sstream>

#include "field/PanelCodes.h"
#include "replay/Cp932.h"
#include "replay/FileIo.h"

namespace quillane::stages {

namespace {

// Returns a view into the same text, so the string behind `s` must outlive the result; an
// all-space text gives an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Each byte goes through unsigned char before tolower, so bytes above 127 (code page 932 or UTF-8
// lead bytes) never reach it as negative values.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Splits on runs of whitespace; leading, trailing and repeated spaces make no empty words, and an
// empty or all-space text gives none. The words are views into `s`.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    const std::size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// The whole text must be a decimal long: "12" and "-5" pass, while "12x", " 12" and the empty text
// give nullopt, because from_chars must stop exactly at the end.
std::optional<long> Number(std::string_view s) {
  long v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// Stores a UTF-8 text as code page 932 in a short string; false when it does
// not fit or holds a character code page 932 lacks.
template <std::size_t Cap>
bool StoreText(std::string_view utf8, ShortString<Cap>& out, std::string& why) {
  const std::string cp = Utf8ToCp932(utf8, 4 * utf8.size() + 8);
  // Converting back and comparing catches any character code page 932 lacks, since such a
  // character does not survive the round trip.
  if (Cp932ToUtf8(cp) != utf8) {
    why = "holds a character that code page 932 cannot store";
    return false;
  }
  // The limit is in code page 932 bytes, not characters: three kanji take 6 bytes.
  if (cp.size() > Cap) {
    why = "is " + std::to_string(cp.size()) + " bytes in code page 932; at most " +
          std::to_string(Cap) + " fit";
    return false;
  }
  out.Assign(cp);
  return true;
}

}  // namespace

std::string_view Mnemonic(std::uint8_t code) { return panel::Info(code).Token; }

// The panel table is searched before numbers, so a token that matches a mnemonic never reads as a
// number; an empty token skips the table. Otherwise a decimal 0..255 names the code directly,
// which is how PrintMapGrid writes codes that have no mnemonic.
std::optional<std::uint8_t> CodeOfToken(std::string_view token) {
  if (!token.empty())
    for (int c = 0; c < 256; ++c)
      if (token == panel::kPanels[c].Token) return static_cast<std::uint8_t>(c);
  if (auto n = Number(token); n && *n >= 0 && *n <= 255) return static_cast<std::uint8_t>(*n);
  return std::nullopt;
}

std::string PanelName(std::uint8_t code) {
  if (const char* name = panel::Info(code).Name) return name;
  if (panel::Info(code).Visible) return "panel " + std::to_string(code);
  return "code " + std::to_string(code) + " (no tile)";
}

std::string EnemyKindName(int kind) {
  switch (kind) {
    case 1: return "green";
    case 2: return "yellow";
    case 3: return "red";
    default: return "kind " + std::to_string(kind);
  }
}

// Reads the text line by line as "key: value" lines, plus a block of ten map rows after "map:".
// Every error is collected with its line number rather than stopping at the first, and any error
// at all makes the result nullopt.
std::optional<TStageData> ParseStageSource(std::string_view text, std::vector<SourceError>& errors) {
  TStageData stage;
  bool haveDesigner = false, haveComment = false, haveTime = false, haveMap = false;
  int enemies = 0;
  int mapRow = 0;      // rows of the map read so far
  bool inMap = false;
  int lineNo = 0;
  const auto error = [&](std::string message) { errors.push_back({lineNo, std::move(message)}); };

  std::size_t pos = 0;
  // `<=` lets a last line without a newline be read: pos then jumps past the end. Text ending in a
  // newline yields one extra empty line, which is skipped.
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view bare = Trim(line);
    // Blank and # lines are skipped inside the map too, so they do not count as rows.
    if (bare.empty() || bare.front() == '#') continue;

    if (inMap) {
      const auto tokens = Words(bare);
      // A row with the wrong count is still counted, so the rows after it keep their places.
      if (tokens.size() != 11) {
        error("a map row holds 11 cells, this one " + std::to_string(tokens.size()));
      } else {
        for (int x = 0; x < 11; ++x) {
          const auto code = CodeOfToken(tokens[x]);
          if (!code) {
            error("unknown cell \"" + std::string(tokens[x]) + "\" in column " + std::to_string(x + 1));
            continue;
          }
          // Rows fill cells 1..11 by 1..10; the border ring is never written here.
          MapSet(stage.Map, x + 1, mapRow + 1, *code);
        }
      }
      if (++mapRow == 10) inMap = false;
      continue;
    }

    const std::size_t colon = bare.find(':');
    if (colon == std::string_view::npos) {
      error("expected \"key: value\"");
      continue;
    }
    // Keys are case-insensitive; values keep their case.
    const std::string key = Lower(Trim(bare.substr(0, colon)));
    const std::string_view value = Trim(bare.substr(colon + 1));
    std::string why;
    if (key == "designer") {
      // A duplicate is reported, yet its value is still stored over the first.
      if (haveDesigner) error("a second designer line");
      haveDesigner = true;
      if (!StoreText(value, stage.Designer, why)) error("the designer " + why);
    } else if (key == "comment") {
      if (haveComment) error("a second comment line");
      haveComment = true;
      if (!StoreText(value, stage.DesignerComment, why)) error("the comment " + why);
    } else if (key == "time") {
      if (haveTime) error("a second time line");
      haveTime = true;
      // Accepts any 32-bit value but the least one.
      const auto n = Number(value);
      if (!n || *n < -2147483647L || *n > 2147483647L)
        error("the time is a whole number of seconds");
      else
        stage.TimeLimit = static_cast<std::int32_t>(*n);
    } else if (key == "head") {
      const auto n = Number(value);
      if (!n || *n < 0 || *n > 255)
        error("the head byte is a number 0..255");
      else
        stage.HeadByte = static_cast<std::uint8_t>(*n);
    } else if (key == "enemy") {
      const auto w = Words(value);
      if (w.size() != 3) {
        error("an enemy is written \"enemy: KIND COLUMN ROW\"");
        continue;
      }
      int kind = 0;
      const std::string k = Lower(w[0]);
      if (k == "green") kind = 1;
      else if (k == "yellow") kind = 2;
      else if (k == "red") kind = 3;
      else if (auto n = Number(w[0]); n && *n >= 0 && *n <= 255) kind = static_cast<int>(*n);
      else {
        error("unknown enemy kind \"" + std::string(w[0]) + "\" (green, yellow, red or a number)");
        continue;
      }
      const auto col = Number(w[1]);
      const auto row = Number(w[2]);
      // The file's 1-based cell is stored 0-based: "enemy: red 3 2" stores column 2, row 1.
      if (!col || !row || *col < 1 || *col > 11 || *row < 1 || *row > 10) {
        error("an enemy stands on a visible cell: column 1..11, row 1..10");
        continue;
      }
      // The eleventh enemy is refused, and so is each one after it.
      if (enemies == kMaxEnemies) {
        error("at most 10 enemies");
        continue;
      }
      stage.EnemyStarts[enemies++] = {static_cast<std::uint8_t>(kind),
                                      static_cast<std::uint8_t>(*col - 1),
                                      static_cast<std::uint8_t>(*row - 1)};
    } else if (key == "map") {
      if (haveMap) error("a second map");
      // Text after "map:" is an error, yet map mode still starts, so the next ten rows are read as
      // map rows.
      if (!value.empty()) error("the map starts on the line after \"map:\"");
      haveMap = true;
      inMap = true;
      mapRow = 0;
    } else {
      error("unknown key \"" + key + "\"");
    }
  }
  lineNo = 0;
  if (inMap) error("the map holds " + std::to_string(mapRow) + " rows; it needs 10");
  if (!haveMap) error("no map");
  if (!haveTime) error("no time line");
  if (!haveDesigner) error("no designer line");
  if (!haveComment) error("no comment line");
  // Counts only the enemy lines that were accepted.
  stage.EnemyCount = static_cast<std::uint8_t>(enemies);
  if (!errors.empty()) return std::nullopt;
  return stage;
}

// Each token is padded to two characters and joined by single spaces, so one-character tokens line
// up: a code with no mnemonic, say 7, is written " 7", which CodeOfToken reads back as that code.
std::string PrintMapGrid(const TMap& map, std::string_view indent) {
  std::string out;
  for (int y = 1; y <= 10; ++y) {
    out += indent;
    for (int x = 1; x <= 11; ++x) {
      const std::uint8_t code = MapGet(map, x, y);
      std::string token(Mnemonic(code));
      if (token.empty()) token = std::to_string(code);
      if (token.size() < 2) token = " " + token;
      if (x > 1) out += ' ';
      out += token;
    }
    out += '\n';
  }
  return out;
}

// Writes the keys that ParseStageSource reads back; the head line appears only when its byte is
// nonzero, and enemy kinds other than 1..3 are written as numbers.
std::string PrintStageSource(const TStageData& stage) {
  std::ostringstream out;
  out << "designer: " << Cp932ToUtf8(stage.Designer.Text()) << "\n";
  out << "comment: " << Cp932ToUtf8(stage.DesignerComment.Text()) << "\n";
  out << "time: " << stage.TimeLimit << "\n";
  if (stage.HeadByte != 0) out << "head: " << int(stage.HeadByte) << "\n";
  for (int i = 0; i < stage.ActiveEnemies(); ++i) {
    const TEnemyStart& e = stage.EnemyStarts[i];
    const std::string kind = e.Kind >= 1 && e.Kind <= 3 ? EnemyKindName(e.Kind) : std::to_string(e.Kind);
    out << "enemy: " << kind << ' ' << int(e.Column) + 1 << ' ' << int(e.Row) + 1 << "\n";
  }
  out << "map:\n" << PrintMapGrid(stage.Map, "");
  return out.str();
}

// `why` may be null; a missing file with no reason given reports "missing".
bool ReadWholeFile(const std::string& path, std::string& out, std::string* why) {
  // The game's reader: regular files only, opened without waiting, at most 1 MiB.
  std::string reason;
  const ReadResult result = ::quillane::ReadWholeFile(path, out, &reason, kLargestSource);
  if (result == ReadResult::Ok) return true;
  if (why) *why = "cannot read " + path + ": " + (result == ReadResult::Missing && reason.empty() ? "missing" : reason);
  return false;
}

bool ReadStageFile(const std::string& path, TStageData& out, std::string& why) {
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  std::size_t got = 0;
  std::string reason;
  const ReadResult result = ReadPrefix(path, bytes, got, &reason);
  // A short file is refused with its byte count rather than read in part.
  if (result == ReadResult::Short) {
    why = path + " holds " + std::to_string(got) + " bytes, fewer than a stage's 272";
    return false;
  }
  if (result != ReadResult::Ok) {
    why = "cannot read " + path + ": " + reason;
    return false;
  }
  out.Read(bytes);
  return true;
}

// Serializes the stage to its fixed-size bytes and hands them to WriteFileAtomically, whose empty
// reply means success.
bool WriteStageFile(const std::string& path, const TStageData& stage, std::string& why) {
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  stage.Write(bytes);
  const std::string error = WriteFileAtomically(path, bytes);
  if (error.empty()) return true;
  why = "cannot write " + path + ": " + error;
  return false;
}

}  // namespace quillane::stages
