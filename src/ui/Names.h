// Names that match without regard to case: built-in pictures, sound files,
// settings sections and keys.
#pragma once

#include <string_view>

namespace quillane {

// Only A-Z and a-z are folded, whatever locale the program runs in: a name's
// other bytes (UTF-8 or code page 932) match only themselves.
constexpr char FoldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
  return true;
}

}  // namespace quillane
