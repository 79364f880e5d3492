// Built-in picture sizes and the pattern stand-ins.
#include "ui/Pictures.h"

#include <cctype>

namespace quillane {

namespace {
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

const BuiltInPicture* FindBuiltInPicture(std::string_view name) {
  for (const BuiltInPicture& p : kBuiltInPictures)
    if (SameName(p.Name, name)) return &p;
  return nullptr;
}

Pixel PatternPictures::PatternPixel(int index, int x, int y) {
  if (x % 16 == 15) return kWhite;
  return Rgb(static_cast<unsigned>(index * 13 + 1), static_cast<unsigned>(x), static_cast<unsigned>(y));
}

bool PatternPictures::LoadPicture(std::string_view name, Bitmap& out) {
  const BuiltInPicture* p = FindBuiltInPicture(name);
  if (p == nullptr) return false;
  const int index = static_cast<int>(p - kBuiltInPictures);
  out.SetSize(p->Width, p->Height);
  for (int y = 0; y < p->Height; ++y)
    for (int x = 0; x < p->Width; ++x) out.Set(x, y, PatternPixel(index, x, y));
  return true;
}

}  // namespace quillane
