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

void DrawTransparent(Bitmap& target, int x, int y, const Bitmap& image, const TRect& from) {
  // The part of `from` that the image holds, and where its corner lands.
  int left = std::max(from.Left, 0), top = std::max(from.Top, 0);
  const int right = std::min(from.Right, image.Width()), bottom = std::min(from.Bottom, image.Height());
  int dx = x + (left - from.Left), dy = y + (top - from.Top);
  // Clipped to the target, moving both corners together.
  if (dx < 0) { left -= dx; dx = 0; }
  if (dy < 0) { top -= dy; dy = 0; }
  const int w = std::min(right - left, target.Width() - dx);
  const int h = std::min(bottom - top, target.Height() - dy);
  for (int row = 0; row < h; ++row) {
    const Pixel* src = image.Row(top + row) + left;
    Pixel* dst = target.Row(dy + row) + dx;
    for (int i = 0; i < w; ++i)
      if (src[i] != kWhite) dst[i] = src[i];
  }
}

TSpriter::TSpriter(Bitmap& target, PictureSource& source, std::string_view fileName,
                   int frameWidth, int frameHeight, int frameTotal)
    : Target(&target), FrameWidth(frameWidth), FrameHeight(frameHeight),
      FrameTotal(std::clamp(frameTotal, 0, kMaxFrames)),
      Strip(LoadBuiltInPicture(source, PictureNameFromFile(fileName))) {
  for (int i = 0; i < FrameTotal; ++i) FrameRects[i] = {i * FrameWidth, 0, (i + 1) * FrameWidth, FrameHeight};
}

void TSpriter::Draw(int index, int x, int y) const {
  if (index < 0 || index >= FrameTotal) return;
  DrawTransparent(*Target, x, y, Strip, FrameRects[index]);
}

Bitmap TSpriter::Frame(int index) const {
  if (index < 0 || index >= FrameTotal) return {};
  // A frame starts white; the parts of its rectangle beyond the strip stay white.
  Bitmap frame(FrameWidth, FrameHeight, kWhite);
  CopyRect(frame, 0, 0, Strip, FrameRects[index].Left, FrameRects[index].Top, FrameWidth, FrameHeight);
  return frame;
}

}  // namespace quillane
