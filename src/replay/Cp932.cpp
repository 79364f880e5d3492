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
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in.substr(0, maxBytes));
  std::string out;
  std::size_t pos = 0;
  while (pos < in.size()) {
    // The length of the next input character.
    std::size_t len = 1;
    const auto lead = static_cast<unsigned char>(in[pos]);
    if (utf8Input) {
      len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    } else if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
      len = 2;
    }
    if (pos + len > in.size()) len = in.size() - pos;
    char buffer[8];
    char* src = const_cast<char*>(in.data() + pos);
    std::size_t srcLeft = len;
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    std::string piece;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
      piece = "?";
    else
      piece.assign(buffer, sizeof buffer - dstLeft);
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

std::string Utf8ToCp932(std::string_view text, std::size_t maxBytes) {
  return Convert("CP932", "UTF-8", text, maxBytes, true);
}

}  // namespace quillane
