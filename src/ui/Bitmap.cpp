// Bitmap: storage, fill and the clipped rectangle copy.
#include "ui/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace quillane {

void Bitmap::SetSize(int width, int height, Pixel fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

void Bitmap::Fill(const TRect& r, Pixel p) {
  const int l = std::max(r.Left, 0), t = std::max(r.Top, 0);
  const int rr = std::min(r.Right, width_), b = std::min(r.Bottom, height_);
  for (int y = t; y < b; ++y) std::fill(Row(y) + l, Row(y) + std::max(l, rr), p);
}

void CopyRect(Bitmap& dst, int dx, int dy, const Bitmap& src, int sx, int sy, int w, int h) {
  // Clip against the source, then against the destination, moving both corners together.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min({w, src.Width() - sx, dst.Width() - dx});
  h = std::min({h, src.Height() - sy, dst.Height() - dy});
  if (w <= 0 || h <= 0) return;
  // Whole rows of bitmaps of one width lie end to end: one copy for them all.
  if (w == src.Width() && w == dst.Width()) {
    std::memcpy(dst.Row(dy), src.Row(sy), static_cast<std::size_t>(w) * h * sizeof(Pixel));
    return;
  }
  for (int y = 0; y < h; ++y)
    std::memcpy(dst.Row(dy + y) + dx, src.Row(sy + y) + sx, static_cast<std::size_t>(w) * sizeof(Pixel));
}

}  // namespace quillane
