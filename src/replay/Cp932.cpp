// Code page 932 conversions through glibc's iconv.
#include "replay/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace quillane {

namespace {

// Converts one character (or byte run) at a time so that bad input is replaced, not fatal.
std::string Convert(const char* to, const char* from, std::string_view in, std::size_t maxBytes,
                    bool utf8Input) {
  iconv_t cd = iconv_open(to, from);
  // When the converter cannot be opened, the input is returned unconverted, only cut to maxBytes.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in.substr(0, maxBytes));
  std::string out;
  std::size_t pos = 0;
  while (pos < in.size()) {
    // The length of the next input character.
    std::size_t len = 1;
    const auto lead = static_cast<unsigned char>(in[pos]);
    if (utf8Input) {
      // The length comes from the lead byte alone: 0xE3 gives 3. A stray continuation byte (0x80
      // to 0xBF) counts as 1, fails to convert and becomes '?'.
      len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    } else if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
      // Bytes 0x81 to 0x9F and 0xE0 to 0xFC lead a two-byte code page 932 character.
      len = 2;
    }
    // A lead byte near the end takes only what is left, so iconv sees an incomplete character and
    // it becomes '?'.
    if (pos + len > in.size()) len = in.size() - pos;
    char buffer[8];
    char* src = const_cast<char*>(in.data() + pos);
    std::size_t srcLeft = len;
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    std::string piece;
    // Resets the converter's state, so a failed character leaves nothing behind that changes the
    // next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Input left over in srcLeft means the character was only partly converted, and it counts as
    // bad.
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
      piece = '?';
    else
      piece.assign(buffer, sizeof buffer - dstLeft);
    // A piece that would pass maxBytes ends the text whole: with maxBytes 5, four bytes written
    // and a three-byte piece next, the result stays at four bytes.
    if (out.size() + piece.size() > maxBytes) break;
    out += piece;
    pos += len;
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
  return Convert("UTF-8", "CP932", bytes, std::string::npos, false);
}

std::string ShownText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto put = [&out](char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  constexpr char32_t kReplacement = 0xFFFD;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    // Length 0 marks a byte that cannot begin a sequence: a continuation byte, or 0xF8 and above.
    std::size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    char32_t c = len == 1 ? lead : len == 2 ? lead & 0x1F : len == 3 ? lead & 0x0F : lead & 0x07;
    bool good = len != 0 && pos + len <= utf8.size();
    for (std::size_t i = 1; good && i < len; ++i) {
      const auto next = static_cast<unsigned char>(utf8[pos + i]);
      good = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast is indexed by length: C0 80 decodes to 0, below 0x80, so it is rejected. A length of
    // 0 has already made good false.
    if (good && (c < kLeast[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) good = false;
    if (!good) {
      put(kReplacement);
      // Only one byte is passed over, so the bytes after it are read again as possible leads.
      ++pos;
      continue;
    }
    pos += len;
    if (c < 0x20) {
      put(0x2400 + c);  // the picture of a control character
    } else if (c == 0x7F) {
      put(0x2421);
    } else if ((c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
               (c >= 0x2066 && c <= 0x2069)) {
      put(kReplacement);
    } else if (c >= 0x10000) {
      // put writes at most three bytes, so a four-byte character is copied from the input as it
      // came.
      out.append(utf8.substr(pos - len, len));
    } else {
      put(c);
    }
  }
  return out;
}

std::string Utf8ToCp932(std::string_view text, std::size_t maxBytes) {
  return Convert("CP932", "UTF-8", text, maxBytes, true);
}

}  // namespace quillane
