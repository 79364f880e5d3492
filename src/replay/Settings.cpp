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
// program runs in; looked up in a table.
constexpr auto kBlanks = [] {
  std::array<bool, 256> blank{};
  for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) blank[c] = true;
  return blank;
}();
constexpr bool IsBlank(char c) { return kBlanks[static_cast<unsigned char>(c)]; }

// The first character at or after from that is not blank (the same six). The text
// ends in a NUL (a std::string's characters do), which stops the library's strspn.
std::size_t SkipBlanks(const char* text, std::size_t from) {
  return from + std::strspn(text + from, " \t\n\v\f\r");
}

std::string_view Trim(const char* begin, const char* end) {
  while (begin != end && IsBlank(*begin)) ++begin;
  while (end != begin && IsBlank(end[-1])) --end;
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

std::string_view Trim(std::string_view s) { return Trim(s.data(), s.data() + s.size()); }

// A name as one number, for finding sections by one comparison each: its first
// eight characters (fewer when it is shorter) with ASCII letters folded, and the
// length of a name shorter than eight in the top byte. Names shorter than eight
// match without regard to case exactly when their lengths and these numbers are
// equal; longer ones are compared in full when the numbers are equal. The letters
// are folded eight at a time, with no test per character.
std::uint64_t NameKey(std::string_view name) {
  std::uint64_t bytes = 0;
  if (!name.empty()) std::memcpy(&bytes, name.data(), std::min<std::size_t>(name.size(), sizeof bytes));
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x80 * kOnes;
  // For each byte below 0x80, its high bit is set from A on, and from past Z on.
  const std::uint64_t low = bytes & ~kHighBits;
  const std::uint64_t fromA = low + (0x80 - 'A') * kOnes;
  const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;
  // The letters A-Z: from A on, not past Z, and a byte below 0x80 to begin with.
  const std::uint64_t capitals = (fromA & ~pastZ) & ~bytes & kHighBits;
  const std::uint64_t folded = bytes | (capitals >> 2);  // 0x80 >> 2 is the case bit, 0x20
  if (name.size() >= sizeof bytes) return folded;
  return folded | (static_cast<std::uint64_t>(name.size()) << 56);  // the top byte was empty
}

// Whether two names, given with their numbers (NameKey), match without regard to
// case: most names differ in their numbers, and names shorter than eight with the
// same number and length are the same.
bool SameName(std::string_view a, std::uint64_t aKey, std::string_view b, std::uint64_t bKey) {
  if (aKey != bKey || a.size() != b.size()) return false;
  return a.size() < sizeof aKey || SameNameIgnoringCase(a, b);
}

// The name and value of a "name=value" line (both trimmed), or false.
bool KeyOf(std::string_view line, std::string_view& name, std::string_view& value) {
  const char* const begin = line.data();
  const auto* const eq = static_cast<const char*>(std::memchr(begin, '=', line.size()));
  if (eq == nullptr) return false;
  name = Trim(begin, eq);
  value = Trim(eq + 1, begin + line.size());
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

IniFile::Span IniFile::SpanAt(std::size_t offset, std::size_t length, std::size_t lead,
                              bool fileEnd) const {
  Span span;
  span.Offset = static_cast<std::uint32_t>(offset);
  span.Length = static_cast<std::uint32_t>(length);
  span.FileEnd = fileEnd;
  if (lead < offset + length) span.Lead = LeadOf(chars_.data()[lead]);
  return span;
}

bool IniFile::OpensSection(std::size_t lead, std::size_t stop, Head& head) const {
  // "[name]", blanks around it and anything after the "]" aside.
  const std::string_view line = Trim(chars_.data() + lead, chars_.data() + stop);
  if (line.size() < 2) return false;
  const auto* const close = static_cast<const char*>(std::memchr(line.data(), ']', line.size()));
  if (close == nullptr) return false;
  const std::string_view name = Trim(line.data() + 1, close);
  head.NameOffset = static_cast<std::uint32_t>(name.data() - chars_.data());
  head.NameLength = static_cast<std::uint32_t>(name.size());
  head.NameKey = NameKey(name);
  return true;
}

void IniFile::AddLine(std::size_t offset, std::size_t length, std::size_t lead, bool fileEnd) {
  const Span span = SpanAt(offset, length, lead, fileEnd);
  Head head;
  if (span.Lead == '[' && OpensSection(lead, offset + length, head)) {
    head.Line = static_cast<std::uint32_t>(lines_.size());
    heads_.push_back(head);
  }
  lines_.push_back(span);
}

void IniFile::Parse(std::string_view text) {
  lines_.clear();
  heads_.clear();
  lineEnd_ = "\n";
  asRead_ = true;
  byteOrderMark_ = text.substr(0, 3) == "\xEF\xBB\xBF";
  if (byteOrderMark_) text.remove_prefix(3);
  // Every reader stops far below this; the lines keep 32-bit offsets.
  if (text.size() > kLongestText) text = {};
  // The lines stay where they are in one copy of the text: no string per line.
  // With room for the keys the game writes back.
  chars_.clear();
  chars_.reserve(text.size() + 256);
  chars_.append(text);
  const char* const base = chars_.data();
  const std::size_t size = chars_.size();
  // Room for a line in every two characters; more make room as they come.
  lines_.reserve(size / 2 + 8);
  // Where the next line's first character that is not blank lies: found once for
  // a run of blank lines, however long.
  std::size_t lead = 0;
  const auto add = [&](std::size_t start, std::size_t length, bool fileEnd) {
    if (lead < start) lead = SkipBlanks(base, start);
    AddLine(start, length, lead, fileEnd);
  };
  const auto* const firstReturn = static_cast<const char*>(std::memchr(base, '\r', size));
  if (firstReturn == nullptr) {
    // Lines that end in LF alone, the usual file: each found by the library's memchr.
    std::size_t start = 0;
    for (;;) {
      const auto* const end = static_cast<const char*>(std::memchr(base + start, '\n', size - start));
      if (end == nullptr) break;
      add(start, static_cast<std::size_t>(end - base) - start, true);
      start = static_cast<std::size_t>(end - base) + 1;
    }
    if (start < size) add(start, size - start, false);
    return;
  }
  // Lines that end in CR LF, CR or a mixture: the library's strcspn finds the next
  // CR or LF, or a NUL (which a line may hold) or the text's end.
  constexpr std::string_view kEnds[] = {"\n", "\r\n", "\r"};
  int fileEnd = -1;  // which of kEnds is the file's own, once one is seen
  std::size_t start = 0;
  for (std::size_t from = 0; start < size;) {
    const std::size_t end = from + std::strcspn(base + from, "\r\n");
    if (end == size) {
      add(start, size - start, false);
      break;
    }
    if (base[end] == '\0') {  // within the line
      from = end + 1;
      continue;
    }
    const int thisEnd = base[end] == '\n' ? 0 : base[end + 1] == '\n' ? 1 : 2;
    if (fileEnd < 0) {
      fileEnd = thisEnd;
      lineEnd_ = kEnds[thisEnd];
    }
    if (thisEnd != fileEnd) asRead_ = false;
    add(start, end - start, thisEnd == fileEnd);
    start = from = end + kEnds[thisEnd].size();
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
  std::string out;
  if (lines_.empty()) {
    if (byteOrderMark_) out = kByteOrderMark;
    return out;
  }
  const Span& last = lines_.back();
  if (asRead_) {
    // As read: the text up to the end of the last line, which gets a line end.
    const std::string_view lines(chars_.data(), last.Offset + last.Length);
    out.reserve(kByteOrderMark.size() + lines.size() + lineEnd_.size());
    if (byteOrderMark_) out.append(kByteOrderMark);
    out.append(lines).append(lineEnd_);
    return out;
  }
  std::size_t size = byteOrderMark_ ? kByteOrderMark.size() : 0;
  for (const Span& line : lines_) size += line.Length + lineEnd_.size();
  // Sized once and filled by copies: the text is written in one pass.
  out.resize(size);
  char* to = out.data();
  const auto put = [&to](const char* from, std::size_t count) {
    std::memcpy(to, from, count);
    to += count;
  };
  if (byteOrderMark_) put(kByteOrderMark.data(), kByteOrderMark.size());
  // Lines that follow one another in chars_, each with the file's line end after
  // it, go in one copy.
  const Span* const stop = lines_.data() + lines_.size();
  for (const Span* line = lines_.data(); line != stop;) {
    const std::size_t first = line->Offset;
    std::size_t end = first + line->Length;
    for (; line->FileEnd && line + 1 != stop && line[1].Offset == end + lineEnd_.size(); ++line)
      end = line[1].Offset + line[1].Length;
    put(chars_.data() + first, end - first);
    put(lineEnd_.data(), lineEnd_.size());
    ++line;
  }
  return out;
}

std::string IniFile::Save(const std::string& path) const {
  const std::string text = Text();
  // Run by root, no link may lead the settings out of their folder or into another user's file.
  return WriteFileAtomically(
      path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, LinkRule::ByUser);
}

void IniFile::PutLine(std::size_t at, std::string_view text, bool replace) {
  // The line's characters go to the end of chars_.
  const std::size_t offset = chars_.size();
  chars_.append(text);
  const std::size_t lead = SkipBlanks(chars_.data(), offset);
  const Span span = SpanAt(offset, text.size(), lead, false);
  asRead_ = false;
  if (replace) {
    lines_[at] = span;  // a key's line: it opened no section
  } else {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), span);
    for (Head& head : heads_)
      if (head.Line >= at) ++head.Line;  // the sections after it move down by one line
  }
  // A key whose name reads as a section's line opens a section, as it will when read again.
  Head head;
  if (span.Lead == '[' && OpensSection(lead, offset + text.size(), head)) {
    head.Line = static_cast<std::uint32_t>(at);
    heads_.insert(std::lower_bound(heads_.begin(), heads_.end(), head,
                                   [](const Head& a, const Head& b) { return a.Line < b.Line; }),
                  head);
  }
}

const IniFile::Head* IniFile::NextNamed(const Head* head, std::string_view name,
                                        std::uint64_t key) const {
  const Head* const stop = heads_.data() + heads_.size();
  for (head = head ? head + 1 : heads_.data(); head != stop; ++head) {
    if (SameName(NameOf(*head), head->NameKey, name, key)) return head;
  }
  return nullptr;
}

int IniFile::FindKey(std::string_view section, std::string_view key, int* sectionEnd,
                     std::string_view* value) const {
  // Most lines are passed by their first character; an empty key is looked for
  // on every line.
  const bool anyLead = key.empty();
  const std::int16_t keyLead = anyLead ? kBlankLine : LeadOf(key.front());
  const std::uint64_t keyKey = NameKey(key);
  // Only the sections of that name are read; a section may appear more than once.
  const std::uint64_t sectionKey = NameKey(section);
  const Head* last = nullptr;
  for (const Head* head = NextNamed(nullptr, section, sectionKey); head;
       head = NextNamed(head, section, sectionKey)) {
    last = head;
    const Span* const stop = lines_.data() + SectionStop(static_cast<std::size_t>(head - heads_.data()));
    for (const Span* line = lines_.data() + head->Line + 1; line != stop; ++line) {
      if (line->Lead != keyLead && !anyLead) continue;
      // "name=value": the name is compared as a number, and the value trimmed once found.
      const char* const begin = chars_.data() + line->Offset;
      const auto* const eq = static_cast<const char*>(std::memchr(begin, '=', line->Length));
      if (eq == nullptr) continue;
      const std::string_view name = Trim(begin, eq);
      if (!SameName(name, NameKey(name), key, keyKey)) continue;
      if (value) *value = Trim(eq + 1, begin + line->Length);
      return static_cast<int>(line - lines_.data());
    }
  }
  // A new key goes into the last section of that name.
  if (sectionEnd) *sectionEnd = last ? static_cast<int>(SectionEnd(*last)) : -1;
  return -1;
}

std::size_t IniFile::SectionEnd(const Head& head) const {
  std::size_t end = SectionStop(static_cast<std::size_t>(&head - heads_.data()));
  while (end > head.Line + 1 && lines_[end - 1].Lead == kBlankLine) --end;
  return end;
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
  const std::uint64_t sectionKey = NameKey(section);
  for (const Head* head = NextNamed(nullptr, section, sectionKey); head;
       head = NextNamed(head, section, sectionKey)) {
    const std::size_t stop = SectionStop(static_cast<std::size_t>(head - heads_.data()));
    for (std::size_t i = head->Line + 1; i < stop; ++i) {
      std::string_view name, value;
      if (lines_[i].Lead != kBlankLine && KeyOf(Line(i), name, value)) out.emplace_back(name, value);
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
