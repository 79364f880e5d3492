// The settings file: an initialisation file beside the program (section lines in
// brackets, key=value lines). Sections and keys match without regard to case;
// writing a key changes only its line, so every other line of the file is kept.
// A UTF-8 byte order mark is accepted and kept, lines may end in CR LF, LF or CR,
// and the file is written back with the line end it had.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "replay/FileIo.h"

namespace quillane {

class IniFile {
 public:
  // Parses text; an empty text is an empty file.
  void Parse(std::string_view text);
  // Reads the file (a regular file only). A missing file reads as empty and gives
  // Missing; any other failure leaves the file empty and gives its reason.
  ReadResult Load(const std::string& path, std::string* reason = nullptr);
  std::string Text() const;
  // Writes the file safely; "" on success, otherwise the reason.
  std::string Save(const std::string& path) const;

  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& fallback) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t fallback) const;
  // As ReadInteger; a number outside low..high also gives the fallback.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback,
                           std::int32_t low, std::int32_t high) const;
  bool HasKey(std::string_view section, std::string_view key) const {
    return FindKey(section, key, nullptr) >= 0;
  }
  // Every key=value line of a section, in file order (keys and values trimmed).
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

 private:
  // Index of the key's line, or -1; sectionEnd is where a new key of the section goes.
  int FindKey(std::string_view section, std::string_view key, int* sectionEnd) const;
  // What a line is, found once when the line is read or written so that looking up
  // a key walks the lines without reading their characters again.
  enum class LineKind : std::uint8_t { Blank, Section, Key, Other };
  // A line: where its characters lie in chars_ (without its line end), its kind, and
  // for a section its name, for a key its name and value (trimmed, within the line).
  struct Span {
    std::size_t Offset = 0, Length = 0;
    LineKind Kind = LineKind::Blank;
    std::uint32_t NameStart = 0, NameLength = 0, ValueStart = 0, ValueLength = 0;
  };
  Span Indexed(std::size_t offset, std::size_t length) const;
  std::string_view Line(std::size_t i) const {
    return std::string_view(chars_.data() + lines_[i].Offset, lines_[i].Length);
  }
  std::string_view NameOf(const Span& line) const {
    return std::string_view(chars_.data() + line.Offset + line.NameStart, line.NameLength);
  }
  std::string_view ValueOf(const Span& line) const {
    return std::string_view(chars_.data() + line.Offset + line.ValueStart, line.ValueLength);
  }
  std::string chars_;
  std::vector<Span> lines_;
  std::string_view lineEnd_ = "\n";  // the file's own, taken from its first line end
  bool byteOrderMark_ = false;
};

// Decimal, or hexadecimal after "0x" / "0X" (more than two characters); false when
// not a number or outside the signed 32-bit range (0x80000000 and above included).
bool ParseSettingInteger(std::string_view text, std::int32_t& out);

// The settings file's name: the program's path with its extension replaced by ".ini".
std::string SettingsPathFor(const std::string& programPath);

}  // namespace quillane
