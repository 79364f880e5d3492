// TSpriter: cutting a strip into frames and drawing them with white transparent.
#include "ui/Spriter.h"

#include <algorithm>

namespace quillane {

std::string PictureNameFromFile(std::string_view fileName) {
  const auto cut = fileName.find_last_of("\\:/");
  if (cut != std::string_view::npos) fileName.remove_prefix(cut + 1);
  if (fileName.size() >= 4) fileName.remove_suffix(4);
  else fileName = {};
  return std::string(fileName);
}

Bitmap LoadBuiltInPicture(PictureSource& source, std::string_view name) {
  Bitmap picture;
  if (!source.LoadPicture(name, picture)) throw ResourceNotFound(std::string(name));
  return picture;
}

void MakeMask(const Bitmap& image, Bitmap& mask) {
  mask.SetSize(image.Width(), image.Height(), kBlack);
  for (int y = 0; y < image.Height(); ++y) {
    const Pixel* in = image.Row(y);
    Pixel* out = mask.Row(y);
    for (int x = 0; x < image.Width(); ++x) out[x] = in[x] == kWhite ? kBlack : kWhite;
  }
}

void DrawMasked(Bitmap& target, int x, int y, const Bitmap& image, const Bitmap& mask) {
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(image.Width(), target.Width() - x);
  const int y1 = std::min(image.Height(), target.Height() - y);
  for (int sy = y0; sy < y1; ++sy) {
    const Pixel* src = image.Row(sy);
    const Pixel* msk = mask.Row(sy);
    Pixel* dst = target.Row(y + sy) + x;
    // Mask white: the frame's pixel replaces the target's; mask black: the target stays.
    for (int sx = x0; sx < x1; ++sx)
      if (msk[sx] != kBlack) dst[sx] = src[sx];
  }
}

TSpriter::TSpriter(Bitmap& target, PictureSource& source, std::string_view fileName,
                   int frameWidth, int frameHeight, int frameTotal)
    : Target(&target), FrameWidth(frameWidth), FrameHeight(frameHeight),
      FrameTotal(std::clamp(frameTotal, 0, kMaxFrames)) {
  const Bitmap strip = LoadBuiltInPicture(source, PictureNameFromFile(fileName));
  for (int i = 0; i < FrameTotal; ++i) {
    FrameRects[i] = {i * FrameWidth, 0, (i + 1) * FrameWidth, FrameHeight};
    // A frame starts white; the parts of its rectangle beyond the strip stay white.
    Images[i].SetSize(FrameWidth, FrameHeight, kWhite);
    CopyRect(Images[i], 0, 0, strip, FrameRects[i].Left, 0, FrameWidth, FrameHeight);
    MakeMask(Images[i], Masks[i]);
  }
}

void TSpriter::Draw(int index, int x, int y) const {
  if (index < 0 || index >= FrameTotal) return;
  DrawMasked(*Target, x, y, Images[index], Masks[index]);
}

}  // namespace quillane
