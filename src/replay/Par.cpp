// Reading a series' par file.
#include "replay/Par.h"

#include <charconv>

#include "replay/FileIo.h"

namespace quillane {

namespace {

// The text without the blanks around it.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A whole non-negative decimal number of at most six digits.
bool Number(std::string_view s, int& out) {
  // Six digits keep any accepted value within int range. from_chars takes no '+' sign, and the out
  // >= 0 test turns away a parsed "-5". Trailing characters fail the end check, so "12x" is not a
  // number.
  if (s.empty() || s.size() > 6) return false;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  return error == std::errc() && end == s.data() + s.size() && out >= 0;
}

}  // namespace

ParTable ParseParTable(std::string_view text) {
  ParTable table;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // When no '\n' is left, end is npos and substr keeps the rest, so a last line without a line
    // end is still read.
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view value = Trimmed(line.substr(eq + 1));
    // A value ending in '*' is a best known, not proven. For "012=34 *" the value "34 *" loses the
    // star and its blank and gives 34, unproven. An empty value counts as proven but then fails
    // Number.
    const bool proven = value.empty() || value.back() != '*';
    if (!proven) value = Trimmed(value.substr(0, value.size() - 1));
    int stage = 0, clicks = 0;
    // Stage 0, a non-numeric side or a '#' or ';' line (its name fails Number) skips the line. A
    // later line for the same stage overwrites the earlier one.
    if (!Number(Trimmed(line.substr(0, eq)), stage) || !Number(value, clicks) || stage == 0) continue;
    table[stage] = {clicks, proven};
  }
  return table;
}

ParTable ReadParTable(const std::string& path) {
  std::string text;
  // Any result other than Ok, a missing file included, gives an empty table. The read is given a
  // limit of 1u << 16 bytes.
  if (ReadWholeFile(path, text, nullptr, 1u << 16) != ReadResult::Ok) return {};
  return ParseParTable(text);
}

}  // namespace quillane
