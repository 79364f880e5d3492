// Names that match without regard to case: built-in pictures, sound files,
// settings sections and keys.
#pragma once

#include <array>
#include <string_view>

namespace quillane {

// Only A-Z and a-z are folded, whatever locale the program runs in: a name's
// other bytes (UTF-8 or code page 932) match only themselves. A table, since the
// settings reader folds a character of nearly every line it looks at.
inline constexpr auto kFoldedAscii = [] {
  std::array<char, 256> folded{};
  for (int c = 0; c < 256; ++c)
    folded[static_cast<std::size_t>(c)] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return folded;
}();
constexpr char FoldedAscii(char c) { return kFoldedAscii[static_cast<unsigned char>(c)]; }

constexpr bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
  return true;
}

}  // namespace quillane
