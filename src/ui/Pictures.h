// The built-in pictures the game needs, with their sizes, and a picture source
// that makes stand-ins of those sizes for the tests.
#pragma once

#include <string_view>

#include "ui/Spriter.h"

namespace quillane {

struct BuiltInPicture {
  const char* Name;  // as the game asks for it; matched without regard to case
  int Width, Height;
};

inline constexpr BuiltInPicture kBuiltInPictures[] = {
    {"y11", 736, 128},      {"MOE1", 512, 32},     {"MOE2", 512, 32},    {"MOE3", 512, 32},
    {"ORORO1", 1024, 32},   {"LOGOSF", 1000, 24},  {"LOGOSF1", 300, 24}, {"SMLLOGOS", 289, 16},
    {"title1", 352, 320},   {"header", 320, 35},   {"COUNTER2", 80, 16}, {"COUNTERL2", 121, 15},
    {"panelshd", 35, 35},   {"QCFG", 68, 17},      {"allclear", 240, 200}, {"icon", 32, 32},
    {"hand", 32, 32},
};

// The size of a built-in picture, or nullptr for a name the game does not know.
const BuiltInPicture* FindBuiltInPicture(std::string_view name);

// Stand-in pictures of the right sizes: every pixel tells its picture, x and y, so
// that copies can be checked; one column in sixteen is pure white (transparent).
class PatternPictures : public PictureSource {
 public:
  bool LoadPicture(std::string_view name, Bitmap& out) override;
  // The pixel a pattern picture holds at (x, y).
  static Pixel PatternPixel(int index, int x, int y);
};

}  // namespace quillane
