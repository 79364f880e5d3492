// Bitmap: storage, fill, the clipped rectangle copy and enlarging by a whole factor.
#include "ui/Bitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillane {

// Negative sizes are clamped to zero and give an empty bitmap. Every pixel is set to fill, so
// nothing of the old picture is kept.
void Bitmap::SetSize(int width, int height, Pixel fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

void Bitmap::Fill(const TRect& r, Pixel p) {
  const int l = std::max(r.Left, 0), t = std::max(r.Top, 0);
  const int rr = std::min(r.Right, width_), b = std::min(r.Bottom, height_);
  // The end column is at least l, so a rectangle wholly left of the bitmap gives an empty range
  // rather than a reversed one. For example, {-5, 0, 3, 2} fills columns 0 to 2 of rows 0 and 1.
  for (int y = t; y < b; ++y) std::fill(Row(y) + l, Row(y) + std::max(l, rr), p);
}

void CopyRect(Bitmap& dst, int dx, int dy, const Bitmap& src, int sx, int sy, int w, int h) {
  // Clip against the source, then against the destination, moving both corners together.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  // After both origins are made non-negative, the size is cut to what remains of each bitmap. With
  // a source 20 wide, sx 15 and w 10, w becomes 5.
  w = std::min({w, src.Width() - sx, dst.Width() - dx});
  h = std::min({h, src.Height() - sy, dst.Height() - dy});
  if (w <= 0 || h <= 0) return;
  // Whole rows of bitmaps of one width lie end to end: one copy for them all.
  if (w == src.Width() && w == dst.Width()) {
    // w can equal the source width only when sx is 0, and likewise dx for the destination, so the
    // h rows are contiguous in both.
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
  // The vector loops and the tail share x, so the tail starts at the first pixel not yet written.
  // With width 10 and factor 2, x is 8 and the tail writes pixels 8 and 9. Factors other than 2, 3
  // and 4 use only the tail.
  int x = 0;
#if defined(__SSE2__)
  switch (factor) {
    case 2:
      for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        // Unpacking p with itself gives p0 p0 p1 p1 and then p2 p2 p3 p3: eight pixels from four.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * x), _mm_unpacklo_epi32(p, p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * x + 4), _mm_unpackhi_epi32(p, p));
      }
      break;
    case 3:
      for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        // The three shuffles give p0 p0 p0 p1, then p1 p1 p2 p2, then p2 p3 p3 p3: twelve pixels
        // from four.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * x), _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * x + 4), _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * x + 8), _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2)));
      }
      break;
    case 4:
      for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        // Each shuffle repeats one lane four times: 0x00 gives p0, 0x55 p1, 0xAA p2 and 0xFF p3.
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
    // Source row y lands on destination row y * factor, so with factor 3 source row 2 starts at
    // row 6. The product is taken in ptrdiff_t.
    Pixel* first = to + static_cast<std::ptrdiff_t>(y) * factor * toStride;
    // The first of the factor rows pixel by pixel; the others are copies of it.
    if (factor == 1)
      std::memcpy(first, src, rowBytes);
    else
      EnlargeRow(src, width, factor, first);
    // Each of the factor rows needs room for rowBytes.
    for (int k = 1; k < factor; ++k) std::memcpy(first + k * toStride, first, rowBytes);
  }
}

void CopyMarkedBlocks(Bitmap& dst, const Bitmap& src, const BlockMarks& marks) {
  if (marks.All()) {
    CopyWhole(dst, src);
    return;
  }
  constexpr int kBlock = BlockMarks::kBlock;
  const int width = std::min(dst.Width(), src.Width()), height = std::min(dst.Height(), src.Height());
  // The marks cover only 16 rows of blocks, so lower blocks are never copied here.
  const int down = std::min(BlocksAcross(height, kBlock), BlockMarks::kMaxDown);
  for (int by = 0; by < down; ++by) {
    std::uint32_t row = marks.Row(by);
    const int y0 = by * kBlock, y1 = std::min(y0 + kBlock, height);
    // Runs of marked blocks side by side go as one copy per pixel row.
    while (row != 0) {
      // For row 0x76: first is 1 and run is 2, so x runs from 32 to 95. Clearing those bits leaves
      // 0x70, which gives a run of 3 from block 4.
      const int first = std::countr_zero(row);
      const int run = std::countr_one(row >> first);
      row &= ~(((1u << run) - 1) << first);
      const int x0 = first * kBlock, x1 = std::min((first + run) * kBlock, width);
      // Later runs lie further right, so once a run starts at or past the width, none of the rest
      // can be copied either.
      if (x0 >= x1) break;
      const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(Pixel);
      for (int y = y0; y < y1; ++y) std::memcpy(dst.Row(y) + x0, src.Row(y) + x0, bytes);
    }
  }
}

int CopyChangedBlocks(const Bitmap& from, Pixel* to, std::ptrdiff_t toStride, const BlockMarks& candidates,
                      TRect* changed) {
  constexpr int kBlock = BlockMarks::kBlock;
  if (from.Empty()) return 0;
  const int across = BlocksAcross(from.Width(), kBlock);
  const int down = BlocksAcross(from.Height(), kBlock);
  // Every block's entry starts empty, so blocks that are skipped or alike read as empty
  // rectangles.
  std::fill(changed, changed + across * down, TRect{});
  // The marks cannot tell apart blocks beyond 16 across or down, so a larger picture is compared
  // whole.
  const bool all = candidates.All() || across > BlockMarks::kMaxAcross || down > BlockMarks::kMaxDown;
  int count = 0;
  for (int by = 0; by < down; ++by) {
    const int y0 = by * kBlock, y1 = std::min(y0 + kBlock, from.Height());
    for (int bx = 0; bx < across; ++bx) {
      if (!all && !candidates.Has(bx, by)) continue;
      const int x0 = bx * kBlock, width = std::min(kBlock, from.Width() - x0);
      const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(Pixel);
      // Left starts at width and Right at 0, so the first differing row sets both through min and
      // max. Bottom stays 0 while no row differs.
      TRect box{width, 0, 0, 0};  // the differing pixels' bounds, within the block
      for (int y = y0; y < y1; ++y) {
        Pixel* dst = to + static_cast<std::ptrdiff_t>(y) * toStride + x0;
        const Pixel* src = from.Row(y) + x0;
        // The rows are known to differ, so both scans stop inside the row. They find the first and
        // the last differing pixel.
        if (std::memcmp(dst, src, bytes) == 0) continue;
        int left = 0, right = width;
        while (dst[left] == src[left]) ++left;
        while (dst[right - 1] == src[right - 1]) --right;
        std::memcpy(dst + left, src + left, static_cast<std::size_t>(right - left) * sizeof(Pixel));
        if (box.Bottom == 0) box.Top = y;
        box.Bottom = y + 1;
        box.Left = std::min(box.Left, left);
        box.Right = std::max(box.Right, right);
      }
      if (box.Bottom == 0) continue;
      // The columns are moved from block to picture coordinates; the rows are already in them. For
      // block 2, with left 3 and right 10, the columns run from 67 to 74.
      changed[by * across + bx] = {x0 + box.Left, box.Top, x0 + box.Right, box.Bottom};
      ++count;
    }
  }
  return count;
}

}  // namespace quillane
