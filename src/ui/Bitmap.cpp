// Bitmap: storage, fill, the clipped rectangle copy and enlarging by a whole factor.
#include "ui/Bitmap.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// The first of the factor rows of one source row: each pixel written factor
// times side by side. Four pixels at a time where the processor has SSE2, as
// every x86-64 one does; the rest one by one.
void EnlargeRow(const Pixel* src, int width, int factor, Pixel* dst) {
  int x = 0;
#if defined(__SSE2__)
  switch (factor) {
    case 2:
      for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * x), _mm_unpacklo_epi32(p, p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * x + 4), _mm_unpackhi_epi32(p, p));
      }
      break;
    case 3:
      for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * x), _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * x + 4), _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * x + 8), _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2)));
      }
      break;
    case 4:
      for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * x), _mm_shuffle_epi32(p, 0x00));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * x + 4), _mm_shuffle_epi32(p, 0x55));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * x + 8), _mm_shuffle_epi32(p, 0xAA));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * x + 12), _mm_shuffle_epi32(p, 0xFF));
      }
      break;
    default:
      break;
  }
#endif
  for (; x < width; ++x)
    for (int k = 0; k < factor; ++k) dst[x * factor + k] = src[x];
}

}  // namespace

void Enlarge(const Pixel* from, int width, int height, std::ptrdiff_t fromStride, int factor, Pixel* to,
             std::ptrdiff_t toStride) {
  if (width <= 0 || height <= 0 || factor < 1) return;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(factor) * sizeof(Pixel);
  for (int y = 0; y < height; ++y) {
    const Pixel* src = from + y * fromStride;
    Pixel* first = to + static_cast<std::ptrdiff_t>(y) * factor * toStride;
    // The first of the factor rows pixel by pixel; the others are copies of it.
    if (factor == 1)
      std::memcpy(first, src, rowBytes);
    else
      EnlargeRow(src, width, factor, first);
    for (int k = 1; k < factor; ++k) std::memcpy(first + k * toStride, first, rowBytes);
  }
}

int CopyChangedBlocks(const Bitmap& from, Pixel* to, std::ptrdiff_t toStride, int block,
                      std::uint8_t* changed) {
  if (from.Empty() || block < 1) return 0;
  const int across = BlocksAcross(from.Width(), block);
  const int down = BlocksAcross(from.Height(), block);
  std::fill(changed, changed + across * down, std::uint8_t{0});
  const std::size_t rowBytes = static_cast<std::size_t>(from.Width()) * sizeof(Pixel);
  int count = 0;
  for (int y = 0; y < from.Height(); ++y) {
    const Pixel* src = from.Row(y);
    Pixel* dst = to + static_cast<std::ptrdiff_t>(y) * toStride;
    // Most rows are as they were: one comparison of the whole row passes them.
    if (std::memcmp(dst, src, rowBytes) == 0) continue;
    std::uint8_t* marks = changed + (y / block) * across;
    for (int bx = 0; bx < across; ++bx) {
      const int x = bx * block;
      const std::size_t bytes = static_cast<std::size_t>(std::min(block, from.Width() - x)) * sizeof(Pixel);
      if (std::memcmp(dst + x, src + x, bytes) == 0) continue;
      std::memcpy(dst + x, src + x, bytes);
      if (!marks[bx]) ++count;
      marks[bx] = 1;
    }
  }
  return count;
}

}  // namespace quillane
