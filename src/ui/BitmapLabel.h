// TBitmapLabel: a counter that shows its caption with glyphs cut from a strip
// picture. Setters store only a change and then ask for a repaint; Paint builds
// the label's picture and, with AutoSize, sizes the label to its glyphs.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Bitmap.h"

namespace quillane {

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TStretchBits : std::uint8_t { smHorizontal = 1, smVertical = 2 };
using TStretchMode = std::uint8_t;

class TBitmapLabel;

// Told when a label needs painting (the window repaints it later) or moved.
class LabelObserver {
 public:
  virtual ~LabelObserver() = default;
  // eraseParent: the parent must paint behind the label this time.
  virtual void LabelInvalidated(TBitmapLabel& label, bool eraseParent) = 0;
};

// What one paint produced: picture P drawn scaled into rectangle R of the label.
struct LabelPaint {
  Bitmap Picture;
  TRect Output;
};

class TBitmapLabel {
 public:
  TBitmapLabel();

  void SetAutoSize(bool value);
  void SetBaseBitmap(const Bitmap& strip);
  void SetBitmapString(const std::string& text);
  void SetCaption(const std::string& text);
  void SetStretchMode(TStretchMode mode);
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left);

  // Builds the picture of the label at its current size; may resize the label.
  LabelPaint Paint();

  bool AutoSize() const { return AutoSize_; }
  const std::string& Caption() const { return Caption_; }
  const std::string& BitmapString() const { return BitmapString_; }
  TStretchMode StretchMode() const { return StretchMode_; }
  const Bitmap& BaseBitmap() const { return BaseBitmap_; }

  int Left = 0, Top = 0, Width = 100, Height = 20;
  TAlign Align = TAlign::alNone;
  bool Visible = true;
  bool Opaque = true;
  Pixel Color = kBlack;  // the parent's colour
  int GlyphWidth = 0, GlyphHeight = 0;
  LabelObserver* Observer = nullptr;

 private:
  void Invalidate(bool eraseParent = false);
  void UpdateGlyphSize();

  bool AutoSize_ = true;
  Bitmap BaseBitmap_;
  std::string BitmapString_;
  std::string Caption_;
  TStretchMode StretchMode_ = 0;
};

}  // namespace quillane
