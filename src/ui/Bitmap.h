// Bitmap: a 32-bit pixel picture (0xAARRGGBB, alpha always 0xFF) and the few
// copies the game's drawing is built from: a plain rectangle copy with clipping
// and a fill. All the game's pictures (field, frame, sprites, labels) are these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillane {

using Pixel = std::uint32_t;

inline constexpr Pixel kWhite = 0xFFFFFFFFu;  // the transparent colour of sprites
inline constexpr Pixel kBlack = 0xFF000000u;

// Makes an opaque pixel from its three channels.
constexpr Pixel Rgb(unsigned r, unsigned g, unsigned b) {
  return 0xFF000000u | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}

// A rectangle with exclusive right and bottom edges, as the game's layout gives them.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  // New bitmaps are white, like the platform's.
  Bitmap(int width, int height, Pixel fill = kWhite) { SetSize(width, height, fill); }

  void SetSize(int width, int height, Pixel fill = kWhite);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  Pixel At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void Set(int x, int y, Pixel p) { pixels_[static_cast<std::size_t>(y) * width_ + x] = p; }
  Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* Data() const { return pixels_.data(); }
  Pixel* Data() { return pixels_.data(); }

  // Fills the part of the rectangle that lies inside the bitmap.
  void Fill(const TRect& r, Pixel p);
  void Fill(Pixel p) { Fill({0, 0, width_, height_}, p); }

  friend bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// Plain copy of src's rectangle (sx, sy, w, h) to dst at (dx, dy). Pixels that
// fall outside either bitmap are neither read nor written.
void CopyRect(Bitmap& dst, int dx, int dy, const Bitmap& src, int sx, int sy, int w, int h);

// Plain copy of the whole of src to dst at (0, 0), clipped to both.
inline void CopyWhole(Bitmap& dst, const Bitmap& src) {
  CopyRect(dst, 0, 0, src, 0, 0, src.Width(), src.Height());
}

// Enlarges width x height pixels (rows fromStride pixels apart) by a whole
// factor into to (rows toStride pixels apart, room for width * factor by
// height * factor): every pixel becomes a factor x factor square, as the zoomed
// window shows the game's pictures.
void Enlarge(const Pixel* from, int width, int height, std::ptrdiff_t fromStride, int factor, Pixel* to,
             std::ptrdiff_t toStride);

constexpr int BlocksAcross(int width, int block) { return (width + block - 1) / block; }
inline int BlockCount(const Bitmap& picture, int block) {
  return BlocksAcross(picture.Width(), block) * BlocksAcross(picture.Height(), block);
}

// Which 32 x 32 blocks of a picture were drawn on: the panels' own squares, so a
// creature marks at most four. Pictures up to 512 x 512 pixels are told block by
// block; a rectangle reaching beyond that marks the whole picture.
class BlockMarks {
 public:
  static constexpr int kBlock = 32;
  static constexpr int kMaxAcross = 16, kMaxDown = 16;

  // Marks every block the rectangle touches (nothing for an empty one or one
  // wholly above or left of the picture).
  void Mark(const TRect& r) {
    if (r.Right <= 0 || r.Bottom <= 0 || r.Right <= r.Left || r.Bottom <= r.Top) return;
    if (r.Right > kMaxAcross * kBlock || r.Bottom > kMaxDown * kBlock) {
      all_ = true;
      return;
    }
    const int left = r.Left > 0 ? r.Left / kBlock : 0, right = (r.Right - 1) / kBlock;
    const int top = r.Top > 0 ? r.Top / kBlock : 0, bottom = (r.Bottom - 1) / kBlock;
    const auto bits = static_cast<std::uint16_t>(((2u << right) - 1) & ~((1u << left) - 1));
    for (int by = top; by <= bottom; ++by) rows_[by] |= bits;
  }
  void MarkAll() { all_ = true; }
  void Clear() {
    rows_ = {};
    all_ = false;
  }
  bool All() const { return all_; }
  bool Any() const {
    if (all_) return true;
    for (std::uint16_t row : rows_)
      if (row != 0) return true;
    return false;
  }
  bool Has(int bx, int by) const {
    return all_ || (bx >= 0 && bx < kMaxAcross && by >= 0 && by < kMaxDown && (rows_[by] >> bx & 1u) != 0);
  }
  // The marked blocks of one row of blocks, one bit each from the left.
  std::uint16_t Row(int by) const { return all_ ? std::uint16_t{0xFFFF} : rows_[by]; }
  BlockMarks& operator|=(const BlockMarks& o) {
    all_ = all_ || o.all_;
    for (int by = 0; by < kMaxDown; ++by) rows_[by] |= o.rows_[by];
    return *this;
  }

 private:
  std::array<std::uint16_t, kMaxDown> rows_{};
  bool all_ = false;
};

// Copies the marked blocks of src to dst at the same places (both one size), or
// the whole of src when every block is marked.
void CopyMarkedBlocks(Bitmap& dst, const Bitmap& src, const BlockMarks& marks);

// Brings to (a picture as large as from, rows toStride pixels apart) up to date
// with from, in blocks of 32 x 32 (the last ones cut at the edges). Only the
// candidate blocks may have changed: the others are taken to be as to has them
// and are not compared. For each block, row of blocks by row of blocks (at least
// BlockCount(from, BlockMarks::kBlock) of them), it gives the bounds of the
// pixels that differed (in from's coordinates; an empty rectangle for a block
// alike or not compared), and only those pixels are copied. Returns how many
// blocks differed.
int CopyChangedBlocks(const Bitmap& from, Pixel* to, std::ptrdiff_t toStride, const BlockMarks& candidates,
                      TRect* changed);

}  // namespace quillane
