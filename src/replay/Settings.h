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
#include "ui/Names.h"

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
  // A longer text reads as empty; no reader passes more than a megabyte.
  static constexpr std::size_t kLongestText = std::size_t{1} << 30;
  // Index of the key's line, or -1; sectionEnd is where a new key of the section goes,
  // value (when asked) the key's value.
  int FindKey(std::string_view section, std::string_view key, int* sectionEnd,
              std::string_view* value = nullptr) const;
  // A line: where its characters lie in chars_ (without its line end); its first
  // character that is not blank, ASCII letters folded, by which a lookup passes
  // most lines; and whether chars_ holds the file's line end right after it, so
  // that lines which follow one another there are written back by one copy. What
  // else a line holds is read when a lookup reaches it: only the lines of the
  // sections looked up.
  static constexpr std::int16_t kBlankLine = -1;  // a line of nothing but blanks
  static constexpr std::int16_t LeadOf(char c) {
    return static_cast<unsigned char>(FoldedAscii(c));
  }
  struct Span {
    std::uint32_t Offset = 0, Length = 0;
    std::int16_t Lead = kBlankLine;  // as an unsigned char, or kBlankLine
    bool FileEnd = false;
  };
  // A line that opens a section: its index in lines_, the section's name (trimmed)
  // in chars_, and the name as a number by which most sections are passed in one
  // comparison.
  struct Head {
    std::uint32_t Line = 0, NameOffset = 0, NameLength = 0;
    std::uint64_t NameKey = 0;
  };

  // Where a new key of the section goes: after its last line that is not blank.
  std::size_t SectionEnd(const Head& head) const;
  // The sections named name (whose number is key), in file order: the one after
  // head (the first when head is null), or null.
  const Head* NextNamed(const Head* head, std::string_view name, std::uint64_t key) const;
  // The line of chars_ from offset, of length characters, whose first character
  // that is not blank is at lead (at or past its end when there is none).
  Span SpanAt(std::size_t offset, std::size_t length, std::size_t lead, bool fileEnd) const;
  // Whether the line from lead (a "[") to stop opens a section, and its name.
  bool OpensSection(std::size_t lead, std::size_t stop, Head& head) const;
  // Adds the line to the end; a section's line goes on the list of sections.
  void AddLine(std::size_t offset, std::size_t length, std::size_t lead, bool fileEnd);
  // A line of new text put at index at, in place of the line there or before it.
  void PutLine(std::size_t at, std::string_view text, bool replace);
  std::string_view Line(std::size_t i) const {
    return std::string_view(chars_.data() + lines_[i].Offset, lines_[i].Length);
  }
  std::string_view NameOf(const Head& head) const {
    return std::string_view(chars_.data() + head.NameOffset, head.NameLength);
  }
  // The lines of the h-th section (after its own line) end before this index in lines_.
  std::size_t SectionStop(std::size_t h) const {
    return h + 1 < heads_.size() ? heads_[h + 1].Line : lines_.size();
  }
  std::string chars_;
  std::vector<Span> lines_;
  std::vector<Head> heads_;  // the lines that open sections, in file order
  std::string_view lineEnd_ = "\n";  // the file's own, taken from its first line end
  bool byteOrderMark_ = false;
  // The lines are as they were read, each but the last followed in chars_ by the
  // file's own line end: the text is written back by one copy.
  bool asRead_ = true;
};

// Decimal, or hexadecimal after "0x" / "0X" (more than two characters); false when
// not a number or outside the signed 32-bit range (0x80000000 and above included).
bool ParseSettingInteger(std::string_view text, std::int32_t& out);

// The settings file's name: the program's path with its extension replaced by ".ini".
std::string SettingsPathFor(const std::string& programPath);

}  // namespace quillane
