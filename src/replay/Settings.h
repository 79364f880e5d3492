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
  // Index of the key's line, or -1; sectionEnd is where a new key of the section goes,
  // value (when asked) the key's value.
  int FindKey(std::string_view section, std::string_view key, int* sectionEnd,
              std::string_view* value = nullptr) const;
  // A line: where its characters lie in chars_ (without its line end); whether it
  // opens a section, and then the section's name (trimmed, within the line); and
  // whether chars_ holds the file's line end right after it, so that lines which
  // follow one another there are written back by one copy. What else a line holds
  // is read when a lookup reaches it: only the lines of the sections looked up.
  struct Span {
    std::size_t Offset = 0, Length = 0;
    std::uint32_t NameStart = 0, NameLength = 0;
    bool Section = false;
    bool FileEnd = false;
  };
  Span Classified(std::size_t offset, std::size_t length, bool fileEnd) const;
  // Adds the line at offset to the end; a section's line goes on the list of sections.
  void AddLine(std::size_t offset, std::size_t length, bool fileEnd);
  // A line of new text put at index at, in place of the line there or before it.
  void PutLine(std::size_t at, std::string_view text, bool replace);
  std::string_view Line(std::size_t i) const {
    return std::string_view(chars_.data() + lines_[i].Offset, lines_[i].Length);
  }
  std::string_view NameOf(const Span& line) const {
    return std::string_view(chars_.data() + line.Offset + line.NameStart, line.NameLength);
  }
  // The lines of the i-th section (after its own line), as indices in lines_.
  std::size_t SectionStop(std::size_t i) const {
    return i + 1 < sections_.size() ? sections_[i + 1] : lines_.size();
  }
  std::string chars_;
  std::vector<Span> lines_;
  std::vector<std::size_t> sections_;  // indices in lines_ of the lines that open sections
  std::string_view lineEnd_ = "\n";  // the file's own, taken from its first line end
  bool byteOrderMark_ = false;
};

// Decimal, or hexadecimal after "0x" / "0X" (more than two characters); false when
// not a number or outside the signed 32-bit range (0x80000000 and above included).
bool ParseSettingInteger(std::string_view text, std::int32_t& out);

// The settings file's name: the program's path with its extension replaced by ".ini".
std::string SettingsPathFor(const std::string& programPath);

}  // namespace quillane
