// The settings file reader and writer.
#include "replay/Settings.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "replay/FileIo.h"
#include "ui/Names.h"

namespace quillane {

namespace {

// Blanks as the C locale has them (space, tab, LF, VT, FF, CR), whatever locale the
// program runs in; looked up in a table, as every character of the file is.
constexpr auto kBlanks = [] {
  std::array<bool, 256> blank{};
  for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) blank[c] = true;
  return blank;
}();
constexpr bool IsBlank(char c) { return kBlanks[static_cast<unsigned char>(c)]; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The name and value of a "name=value" line (both trimmed), or false.
bool KeyOf(std::string_view line, std::string_view& name, std::string_view& value) {
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  name = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

}  // namespace

bool ParseSettingInteger(std::string_view text, std::int32_t& out) {
  text = Trim(text);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::uint64_t v = 0;
    for (char c : text.substr(2)) {
      const int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
      if (d < 0) return false;
      v = v * 16 + static_cast<unsigned>(d);
      if (v > 0x7FFFFFFFull) return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
  }
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

std::string SettingsPathFor(const std::string& programPath) {
  const auto slash = programPath.find_last_of('/');
  const auto dot = programPath.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    return programPath.substr(0, dot) + ".ini";
  return programPath + ".ini";
}

void IniFile::Parse(std::string_view text) {
  lines_.clear();
  sections_.clear();
  lineEnd_ = "\n";
  byteOrderMark_ = text.substr(0, 3) == "\xEF\xBB\xBF";
  if (byteOrderMark_) text.remove_prefix(3);
  // The lines stay where they are in one copy of the text: no string per line.
  // With room for the keys the game writes back.
  chars_.clear();
  chars_.reserve(text.size() + 256);
  chars_.append(text);
  text = chars_;
  // Room for a line in every 4 characters, up to 4,096 lines; more make room as they come.
  lines_.reserve(std::min<std::size_t>(text.size() / 4 + 8, 4096));
  sections_.reserve(8);
  // The next LF and the next CR are each searched for with the library's memchr
  // once they are passed, so the text is searched once over for each of them.
  constexpr auto npos = std::string_view::npos;
  std::size_t nextLineFeed = text.find('\n');
  std::size_t nextReturn = text.find('\r');
  bool endSeen = false;
  std::size_t start = 0;
  while (start < text.size()) {
    if (nextLineFeed < start) nextLineFeed = text.find('\n', start);
    if (nextReturn < start) nextReturn = text.find('\r', start);
    const std::size_t end = std::min(nextLineFeed, nextReturn);
    if (end == npos) {
      AddLine(start, text.size() - start, false);
      break;
    }
    const std::string_view thisEnd = end == nextLineFeed ? "\n"
                                     : nextLineFeed == end + 1 ? "\r\n"
                                                               : "\r";
    if (!endSeen) {
      lineEnd_ = thisEnd;
      endSeen = true;
    }
    AddLine(start, end - start, thisEnd.size() == lineEnd_.size() && thisEnd[0] == lineEnd_[0]);
    start = end + thisEnd.size();
  }
}

ReadResult IniFile::Load(const std::string& path, std::string* reason) {
  std::string text;
  const ReadResult result = ReadWholeFile(path, text, reason);
  Parse(result == ReadResult::Ok ? text : std::string());
  return result;
}

std::string IniFile::Text() const {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t size = byteOrderMark_ ? kByteOrderMark.size() : 0;
  for (const Span& line : lines_) size += line.Length + lineEnd_.size();
  // Sized once and filled by copies: the text is written in one pass.
  std::string out(size, '\0');
  char* to = out.data();
  const auto put = [&to](std::string_view part) {
    std::memcpy(to, part.data(), part.size());
    to += part.size();
  };
  if (byteOrderMark_) put(kByteOrderMark);
  // Lines that follow one another in chars_, each with the file's line end after
  // it, go in one copy: a file as it was read is written back by a single copy.
  for (std::size_t i = 0; i < lines_.size();) {
    const std::size_t first = lines_[i].Offset;
    std::size_t stop = first + lines_[i].Length;
    while (lines_[i].FileEnd && i + 1 < lines_.size() &&
           lines_[i + 1].Offset == stop + lineEnd_.size()) {
      ++i;
      stop = lines_[i].Offset + lines_[i].Length;
    }
    put(std::string_view(chars_.data() + first, stop - first));
    put(lineEnd_);
    ++i;
  }
  return out;
}

std::string IniFile::Save(const std::string& path) const {
  const std::string text = Text();
  // Run by root, no link may lead the settings out of their folder or into another user's file.
  return WriteFileAtomically(
      path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, LinkRule::ByUser);
}

IniFile::Span IniFile::Classified(std::size_t offset, std::size_t length, bool fileEnd) const {
  Span span{offset, length};
  span.FileEnd = fileEnd;
  // A section's line: "[name]", blanks around it and anything after the "]" aside.
  // Most lines are told apart by their first character that is not blank.
  std::string_view line(chars_.data() + offset, length);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  if (line.size() < 2 || line.front() != '[') return span;
  line = Trim(line);
  const auto close = line.find(']');
  if (line.size() < 2 || close == std::string_view::npos) return span;
  const std::string_view name = Trim(line.substr(1, close - 1));
  span.Section = true;
  span.NameStart = static_cast<std::uint32_t>(name.data() - (chars_.data() + offset));
  span.NameLength = static_cast<std::uint32_t>(name.size());
  return span;
}

void IniFile::AddLine(std::size_t offset, std::size_t length, bool fileEnd) {
  const Span span = Classified(offset, length, fileEnd);
  if (span.Section) sections_.push_back(lines_.size());
  lines_.push_back(span);
}

void IniFile::PutLine(std::size_t at, std::string_view text, bool replace) {
  // The line's characters go to the end of chars_.
  const std::size_t offset = chars_.size();
  chars_.append(text);
  const Span span = Classified(offset, text.size(), false);
  if (replace) {
    lines_[at] = span;  // a key's line: it opened no section
  } else {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), span);
    for (std::size_t& head : sections_)
      if (head >= at) ++head;  // the sections after it move down by one line
  }
  // A key whose name reads as a section's line opens a section, as it will when read again.
  if (span.Section) sections_.insert(std::lower_bound(sections_.begin(), sections_.end(), at), at);
}

int IniFile::FindKey(std::string_view section, std::string_view key, int* sectionEnd,
                     std::string_view* value) const {
  if (sectionEnd) *sectionEnd = -1;
  // Only the sections of that name are read; a section may appear more than once.
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const std::size_t head = sections_[s];
    if (!SameNameIgnoringCase(NameOf(lines_[head]), section)) continue;
    if (sectionEnd) *sectionEnd = static_cast<int>(head + 1);
    for (std::size_t i = head + 1; i < SectionStop(s); ++i) {
      std::string_view line = Line(i);
      while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
      if (line.empty()) continue;
      // A new key goes after the section's last line that is not blank.
      if (sectionEnd) *sectionEnd = static_cast<int>(i + 1);
      // Most lines are passed by their first character.
      if (!key.empty() && FoldedAscii(line.front()) != FoldedAscii(key.front())) continue;
      std::string_view name, found;
      if (KeyOf(line, name, found) && SameNameIgnoringCase(name, key)) {
        if (value) *value = found;
        return static_cast<int>(i);
      }
    }
  }
  return -1;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
  std::string_view value;
  return FindKey(section, key, nullptr, &value) < 0 ? fallback : std::string(value);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  std::string_view value;
  std::int32_t v = 0;
  if (FindKey(section, key, nullptr, &value) < 0) return fallback;
  return ParseSettingInteger(value, v) ? v : fallback;
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback, std::int32_t low, std::int32_t high) const {
  const std::int32_t v = ReadInteger(section, key, fallback);
  return v < low || v > high ? fallback : v;
}

std::vector<std::pair<std::string, std::string>> IniFile::Entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    if (!SameNameIgnoringCase(NameOf(lines_[sections_[s]]), section)) continue;
    for (std::size_t i = sections_[s] + 1; i < SectionStop(s); ++i) {
      std::string_view name, value;
      if (KeyOf(Line(i), name, value)) out.emplace_back(name, value);
    }
  }
  return out;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  int sectionEnd = -1;
  const int i = FindKey(section, key, &sectionEnd);
  std::string line;
  line.reserve(key.size() + 1 + value.size());
  line.append(key).append("=").append(value);
  if (i >= 0) {
    PutLine(static_cast<std::size_t>(i), line, true);
  } else if (sectionEnd >= 0) {
    PutLine(static_cast<std::size_t>(sectionEnd), line, false);
  } else {
    // A new section at the end.
    std::string head;
    head.reserve(section.size() + 2);
    head.append("[").append(section).append("]");
    PutLine(lines_.size(), head, false);
    PutLine(lines_.size(), line, false);
  }
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

}  // namespace quillane
