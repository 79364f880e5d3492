// The settings file reader and writer.
#include "replay/Settings.h"

#include <algorithm>
#include <cctype>

#include "replay/FileIo.h"
#include "ui/Names.h"

namespace quillane {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}


// The section name of a "[name]" line, or false.
bool SectionOf(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return false;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(line.substr(1, close - 1));
  return true;
}

}  // namespace

bool ParseSettingInteger(std::string_view text, std::int32_t& out) {
  text = Trim(text);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::uint64_t v = 0;
    for (char c : text.substr(2)) {
      const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                   ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F')                   ? c - 'A' + 10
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
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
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
  bool endSeen = false;
  std::size_t start = 0;
  lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                          std::count(text.begin(), text.end(), '\r') + 1));
  while (start < text.size()) {
    auto end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines_.push_back({start, text.size() - start});
      break;
    }
    const std::size_t endLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    if (!endSeen) {
      lineEnd_ = std::string(text.substr(end, endLength));
      endSeen = true;
    }
    lines_.push_back({start, end - start});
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
  std::string out = byteOrderMark_ ? "\xEF\xBB\xBF" : "";
  std::size_t size = out.size();
  for (const Span& line : lines_) size += line.Length + lineEnd_.size();
  out.reserve(size);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    out += Line(i);
    out += lineEnd_;
  }
  return out;
}

std::string IniFile::Save(const std::string& path) const {
  const std::string text = Text();
  // Run by root, no link may lead the settings out of their folder or into another user's file.
  return WriteFileAtomically(
      path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, LinkRule::ByUser);
}

int IniFile::FindKey(std::string_view section, std::string_view key, int* sectionEnd) const {
  bool inSection = false;
  if (sectionEnd) *sectionEnd = -1;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    std::string_view name;
    if (SectionOf(Line(i), name)) {
      inSection = SameNameIgnoringCase(name, section);
      if (inSection && sectionEnd) *sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    const std::string_view line = Line(i);
    // A new key goes after the section's last line that is not blank.
    if (!Trim(line).empty() && sectionEnd) *sectionEnd = i + 1;
    const auto eq = line.find('=');
    if (eq != std::string_view::npos && SameNameIgnoringCase(Trim(line.substr(0, eq)), key)) return i;
  }
  return -1;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
  const int i = FindKey(section, key, nullptr);
  if (i < 0) return fallback;
  const std::string_view line = Line(i);
  return std::string(Trim(line.substr(line.find('=') + 1)));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  const int i = FindKey(section, key, nullptr);
  if (i < 0) return fallback;
  std::int32_t v = 0;
  return ParseSettingInteger(ReadString(section, key, ""), v) ? v : fallback;
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback, std::int32_t low, std::int32_t high) const {
  const std::int32_t v = ReadInteger(section, key, fallback);
  return v < low || v > high ? fallback : v;
}

std::vector<std::pair<std::string, std::string>> IniFile::Entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> out;
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    if (SectionOf(Line(i), name)) {
      inSection = SameNameIgnoringCase(name, section);
      continue;
    }
    if (!inSection) continue;
    const std::string_view line = Line(i);
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    out.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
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
    return Span{start, chars_.size() - start};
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
