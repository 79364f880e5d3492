// The settings file reader and writer.
#include "replay/Settings.h"

#include <algorithm>
#include <cstring>

#include "replay/FileIo.h"
#include "ui/Names.h"

namespace quillane {

namespace {

// Blanks as the C locale has them, whatever locale the program runs in.
constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}


// The section name of a "[name]" line, or false.
bool SectionOf(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return false;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(std::string_view(line.data() + 1, close - 1));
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
  lineEnd_ = "\n";
  byteOrderMark_ = text.substr(0, 3) == "\xEF\xBB\xBF";
  if (byteOrderMark_) text.remove_prefix(3);
  // The lines stay where they are in one copy of the text: no string per line.
  chars_.assign(text.begin(), text.end());
  text = chars_;
  // The text is searched with the library's memchr, once over: LF from line to
  // line, CR only within the line that the next LF ends.
  constexpr auto npos = std::string_view::npos;
  std::size_t lineFeeds = 0;
  for (auto lf = text.find('\n'); lf != npos; lf = text.find('\n', lf + 1)) ++lineFeeds;
  lines_.reserve(lineFeeds + 1);
  bool endSeen = false;
  std::size_t start = 0;
  std::size_t nextLineFeed = text.find('\n');
  while (start < text.size()) {
    if (nextLineFeed != npos && nextLineFeed < start) nextLineFeed = text.find('\n', start);
    const std::size_t stop = nextLineFeed == npos ? text.size() : nextLineFeed;
    const std::size_t cr = std::string_view(text.data() + start, stop - start).find('\r');
    const std::size_t end = cr == npos ? stop : start + cr;
    if (end == text.size()) {
      lines_.push_back(Indexed(start, text.size() - start));
      break;
    }
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    const std::size_t endLength = crlf ? 2 : 1;
    if (!endSeen) {
      lineEnd_ = crlf ? "\r\n" : text[end] == '\r' ? "\r" : "\n";
      endSeen = true;
    }
    lines_.push_back(Indexed(start, end - start));
    start = end + endLength;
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
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    put(Line(i));
    put(lineEnd_);
  }
  return out;
}

std::string IniFile::Save(const std::string& path) const {
  const std::string text = Text();
  // Run by root, no link may lead the settings out of their folder or into another user's file.
  return WriteFileAtomically(
      path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, LinkRule::ByUser);
}

IniFile::Span IniFile::Indexed(std::size_t offset, std::size_t length) const {
  Span span{offset, length};
  const std::string_view line(chars_.data() + offset, length);
  // Where a part of the line lies, counted from the line's start.
  const auto within = [&line](std::string_view part) {
    return static_cast<std::uint32_t>(part.data() - line.data());
  };
  std::string_view name;
  if (SectionOf(line, name)) {
    span.Kind = LineKind::Section;
  } else if (const auto eq = line.find('='); eq != std::string_view::npos) {
    span.Kind = LineKind::Key;
    name = Trim(std::string_view(line.data(), eq));
    const std::string_view value =
        Trim(std::string_view(line.data() + eq + 1, line.size() - eq - 1));
    span.ValueStart = within(value);
    span.ValueLength = static_cast<std::uint32_t>(value.size());
  } else {
    span.Kind = Trim(line).empty() ? LineKind::Blank : LineKind::Other;
  }
  if (!name.empty()) {
    span.NameStart = within(name);
    span.NameLength = static_cast<std::uint32_t>(name.size());
  }
  return span;
}

int IniFile::FindKey(std::string_view section, std::string_view key, int* sectionEnd) const {
  bool inSection = false;
  if (sectionEnd) *sectionEnd = -1;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    const Span& line = lines_[static_cast<std::size_t>(i)];
    if (line.Kind == LineKind::Section) {
      inSection = SameNameIgnoringCase(NameOf(line), section);
      if (inSection && sectionEnd) *sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    // A new key goes after the section's last line that is not blank.
    if (line.Kind != LineKind::Blank && sectionEnd) *sectionEnd = i + 1;
    if (line.Kind == LineKind::Key && SameNameIgnoringCase(NameOf(line), key)) return i;
  }
  return -1;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
  const int i = FindKey(section, key, nullptr);
  if (i < 0) return fallback;
  return std::string(ValueOf(lines_[static_cast<std::size_t>(i)]));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  const int i = FindKey(section, key, nullptr);
  std::int32_t v = 0;
  if (i < 0) return fallback;
  return ParseSettingInteger(ValueOf(lines_[static_cast<std::size_t>(i)]), v) ? v : fallback;
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback, std::int32_t low, std::int32_t high) const {
  const std::int32_t v = ReadInteger(section, key, fallback);
  return v < low || v > high ? fallback : v;
}

std::vector<std::pair<std::string, std::string>> IniFile::Entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> out;
  bool inSection = false;
  for (const Span& line : lines_) {
    if (line.Kind == LineKind::Section) inSection = SameNameIgnoringCase(NameOf(line), section);
    else if (inSection && line.Kind == LineKind::Key) out.emplace_back(NameOf(line), ValueOf(line));
  }
  return out;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  int sectionEnd = -1;
  const int i = FindKey(section, key, &sectionEnd);
  // A new or changed line is added to the end of the characters.
  const auto append = [this](std::initializer_list<std::string_view> parts) {
    const std::size_t start = chars_.size();
    for (std::string_view part : parts) chars_.append(part);
    return Indexed(start, chars_.size() - start);
  };
  const Span line = append({key, "=", value});
  if (i >= 0) {
    lines_[static_cast<std::size_t>(i)] = line;
    return;
  }
  if (sectionEnd < 0) {
    const Span name = append({"[", section, "]"});
    lines_.push_back(name);
    lines_.push_back(line);
    return;
  }
  lines_.insert(lines_.begin() + sectionEnd, line);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

}  // namespace quillane
