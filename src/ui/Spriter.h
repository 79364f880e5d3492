// TSpriter: a strip picture cut into numbered frames, each drawn onto one fixed
// target bitmap with pure white as the transparent colour. The frames are kept
// in one picture, one under another, and drawn straight from it (no masks);
// drawing allocates nothing.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/Bitmap.h"

namespace quillane {

// Where built-in pictures come from (the program's embedded pictures, or a test's).
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // Loads the built-in picture of that name, matched without regard to case.
  virtual bool LoadPicture(std::string_view name, Bitmap& out) = 0;
};

// Raised when a built-in picture is missing: the program cannot go on without it.
class ResourceNotFound : public std::runtime_error {
 public:
  explicit ResourceNotFound(const std::string& name)
      : std::runtime_error("built-in picture not found: " + name) {}
};

// The picture name a sheet's file name selects: no folder part, no 4-character extension.
std::string PictureNameFromFile(std::string_view fileName);

// Loads a built-in picture or raises ResourceNotFound.
Bitmap LoadBuiltInPicture(PictureSource& source, std::string_view name);

// Draws the rectangle `from` of image with its top-left corner at (x, y) of
// target, clipped to both. Pure white is transparent, and so is any part of
// `from` that lies beyond the image.
void DrawTransparent(Bitmap& target, int x, int y, const Bitmap& image, const TRect& from);

class TSpriter {
 public:
  static constexpr int kMaxFrames = 32;

  // Cuts frameTotal frames of frameWidth x frameHeight from the strip that fileName selects.
  TSpriter(Bitmap& target, PictureSource& source, std::string_view fileName, int frameWidth,
           int frameHeight, int frameTotal);

  // Draws frame index with its top-left corner at (x, y) of the target; an index
  // outside the sheet draws nothing.
  void Draw(int index, int x, int y) const;
  // Frame index as a picture of its own, white where it lies beyond the strip;
  // an index outside the sheet gives an empty picture.
  Bitmap Frame(int index) const;

  Bitmap* Target;
  int FrameWidth;
  int FrameHeight;
  int FrameTotal;
  // Frame i is the rows i * FrameHeight to (i + 1) * FrameHeight - 1.
  Bitmap Frames;
  std::array<TRect, kMaxFrames> FrameRects{};
};

}  // namespace quillane
