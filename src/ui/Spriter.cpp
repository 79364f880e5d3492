// TSpriter: cutting a strip into frames and drawing them with white transparent.
#include "ui/Spriter.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  if (w <= 0 || h <= 0) return;  // nothing of it lands on the target
  for (int row = 0; row < h; ++row) {
    const Pixel* src = image.Row(top + row) + left;
    Pixel* dst = target.Row(dy + row) + dx;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: where the frame is white the target's own pixel
    // goes back, elsewhere the frame's.
    const __m128i white = _mm_set1_epi32(static_cast<int>(kWhite));
    for (; i + 4 <= w; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      const __m128i clear = _mm_cmpeq_epi32(s, white);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                       _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, s)));
    }
#endif
    for (; i < w; ++i)
      if (src[i] != kWhite) dst[i] = src[i];
  }
}

TSpriter::TSpriter(Bitmap& target, PictureSource& source, std::string_view fileName,
                   int frameWidth, int frameHeight, int frameTotal)
    : Target(&target), FrameWidth(std::max(frameWidth, 0)), FrameHeight(std::max(frameHeight, 0)),
      FrameTotal(std::clamp(frameTotal, 0, kMaxFrames)) {
  const Bitmap strip = LoadBuiltInPicture(source, PictureNameFromFile(fileName));
  // The frames one under another, so that each row of a frame follows the one
  // before in memory (in the strip they lie a whole strip's width apart). A
  // frame starts white: the parts of its rectangle beyond the strip stay white.
  Frames.SetSize(FrameWidth, FrameHeight * FrameTotal, kWhite);
  for (int i = 0; i < FrameTotal; ++i) {
    FrameRects[i] = {i * FrameWidth, 0, (i + 1) * FrameWidth, FrameHeight};
    CopyRect(Frames, 0, i * FrameHeight, strip, FrameRects[i].Left, 0, FrameWidth, FrameHeight);
  }
}

void TSpriter::Draw(int index, int x, int y) const {
  if (index < 0 || index >= FrameTotal) return;
  DrawTransparent(*Target, x, y, Frames, {0, index * FrameHeight, FrameWidth, (index + 1) * FrameHeight});
}

Bitmap TSpriter::Frame(int index) const {
  if (index < 0 || index >= FrameTotal) return {};
  Bitmap frame(FrameWidth, FrameHeight, kWhite);
  CopyRect(frame, 0, 0, Frames, 0, index * FrameHeight, FrameWidth, FrameHeight);
  return frame;
}

}  // namespace quillane
