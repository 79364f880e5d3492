// Built-in picture sizes and the pattern stand-ins.
#include "ui/Pictures.h"

#include "ui/Names.h"

namespace quillane {

const BuiltInPicture* FindBuiltInPicture(std::string_view name) {
  // The first entry whose name matches without regard to case is answered.
  for (const BuiltInPicture& p : kBuiltInPictures)
    if (SameNameIgnoringCase(p.Name, name)) return &p;
  return nullptr;
}

Pixel PatternPictures::PatternPixel(int index, int x, int y) {
  // Column 15 of each 16 is pure white, which DrawTransparent skips.
  if (x % 16 == 15) return kWhite;
  // Each pixel is built from the picture's table index and its own x and y.
  return Rgb(static_cast<unsigned>(index * 13 + 1), static_cast<unsigned>(x), static_cast<unsigned>(y));
}

bool PatternPictures::LoadPicture(std::string_view name, Bitmap& out) {
  const BuiltInPicture* p = FindBuiltInPicture(name);
  if (p == nullptr) return false;
  // The index is the picture's place in kBuiltInPictures, which tells pattern pictures apart.
  const int index = static_cast<int>(p - kBuiltInPictures);
  out.SetSize(p->Width, p->Height);
  for (int y = 0; y < p->Height; ++y)
    for (int x = 0; x < p->Width; ++x) out.Set(x, y, PatternPixel(index, x, y));
  return true;
}

}  // namespace quillane
