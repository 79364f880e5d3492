// Code page 932 (Shift-JIS) texts of the records: shown converted to UTF-8, and
// a UTF-8 name stored in at most a given number of bytes without cutting a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillane {

// Converts code page 932 bytes to UTF-8; bytes that are not valid show as '?'.
std::string Cp932ToUtf8(std::string_view bytes);
// A UTF-8 text from a file or the player as it may be shown in a line of a box:
// control characters become their pictures ("\n" shows as U+240A), and bytes
// that are not UTF-8, C1 controls, line separators and direction overrides
// become U+FFFD, so that a name can neither start a line of its own nor turn
// the text that follows it around.
std::string ShownText(std::string_view utf8);
// Converts UTF-8 to code page 932, keeping whole characters within maxBytes;
// characters with no code page 932 form become '?'.
std::string Utf8ToCp932(std::string_view text, std::size_t maxBytes);

}  // namespace quillane
