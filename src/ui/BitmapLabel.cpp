// TBitmapLabel: property setters and the paint algorithm.
#include "ui/BitmapLabel.h"

namespace quillane {

TBitmapLabel::TBitmapLabel() = default;

// Without an Observer a change is only stored and nothing is told to repaint.
void TBitmapLabel::Invalidate(bool eraseParent) {
  if (Observer) Observer->LabelInvalidated(*this, eraseParent);
}

void TBitmapLabel::UpdateGlyphSize() {
  // An empty alphabet leaves the glyph size as it was, which also avoids dividing by zero below.
  if (BitmapString_.empty()) return;
  GlyphHeight = BaseBitmap_.Height();
  // Glyphs are the strip's width split evenly over the alphabet: an 80-pixel strip with the
  // alphabet "0123456789" gives glyphs 8 pixels wide.
  GlyphWidth = BaseBitmap_.Width() / static_cast<int>(BitmapString_.size());
}

void TBitmapLabel::SetAutoSize(bool value) {
  if (value == AutoSize_) return;
  // AutoSize and a stretch mode exclude each other; SetStretchMode keeps the same rule from the
  // other side.
  if (value && StretchMode_ != 0) StretchMode_ = 0;
  AutoSize_ = value;
  Invalidate();
}

void TBitmapLabel::SetBaseBitmap(const Bitmap& strip) {
  if (&strip == &BaseBitmap_) return;
  BaseBitmap_ = strip;
  UpdateGlyphSize();
  Invalidate();
}

void TBitmapLabel::SetBitmapString(const std::string& text) {
  if (text == BitmapString_) return;
  BitmapString_ = text;
  UpdateGlyphSize();
  Invalidate();
}

void TBitmapLabel::SetCaption(const std::string& text) {
  if (text == Caption_) return;
  Caption_ = text;
  Invalidate();
}

void TBitmapLabel::SetStretchMode(TStretchMode mode) {
  if (mode == StretchMode_) return;
  if (mode != 0) AutoSize_ = false;
  StretchMode_ = mode;
  // Opaque is false only while the observer is told, so the parent paints behind the label before
  // the new stretch shows.
  Opaque = false;
  Invalidate(true);
  Opaque = true;
}

void TBitmapLabel::SetBounds(int left, int top, int width, int height) {
  if (left == Left && top == Top && width == Width && height == Height) return;
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  Invalidate(true);
}

void TBitmapLabel::SetLeft(int left) { SetBounds(left, Top, Width, Height); }

LabelPaint TBitmapLabel::Paint() {
  // A label smaller than 5 x 5 is grown to 5 x 10 before its picture is made.
  if (Width < 5 && Height < 5) {
    Width = 5;
    Height = 10;
  }
  LabelPaint out;
  Bitmap& p = out.Picture;
  p.SetSize(Width, Height, Color);
  if (BitmapString_.empty()) {
    out.Output = {0, 0, Width, Height};
    return out;
  }
  // Glyphs side by side; characters outside the alphabet take no room.
  int left = 0;
  for (char c : Caption_) {
    const auto k = BitmapString_.find(c);
    // The first place of the character in the alphabet picks its glyph; an unknown character draws
    // nothing and moves nothing.
    if (k == std::string::npos) continue;
    CopyRect(p, left, 0, BaseBitmap_, static_cast<int>(k) * GlyphWidth, 0, GlyphWidth, GlyphHeight);
    left += GlyphWidth;
  }
  // Cut the picture to the glyphs drawn (height first, then width).
  const int w = left;
  // For caption "12" with 8-pixel glyphs, w is 16, so the picture becomes 16 x GlyphHeight.
  Bitmap cut(w, GlyphHeight, Color);
  CopyRect(cut, 0, 0, p, 0, 0, w, GlyphHeight);
  p = std::move(cut);
  TRect r{0, 0, w, GlyphHeight};
  if (AutoSize_ && Align == TAlign::alNone) {
    // SetBounds only invalidates on a real change, so the next Paint, which finds the size already
    // fitting, asks for no further repaint.
    if (Caption_.empty()) SetBounds(Left, Top, 5, 20);
    else SetBounds(Left, Top, w, GlyphHeight);
  } else {
    if (StretchMode_ & smVertical) r = {0, 0, p.Width(), Height};
    if (StretchMode_ & smHorizontal) r = {0, 0, Width, r.Bottom};
  }
  out.Output = r;
  return out;
}

}  // namespace quillane
