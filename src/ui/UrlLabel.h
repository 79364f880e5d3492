// TUrlLabel: a link label. A click hands its address (or, when the address is
// blank, its caption) to the desktop to open; its popup's "Copy" copies the caption.
#pragma once

#include <string>

#include "ui/Bitmap.h"

namespace quillane {

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual void OpenAddress(const std::string& target) = 0;  // a web page, mailto: or a file
  virtual void CopyText(const std::string& text) = 0;       // to the clipboard
};

class TUrlLabel {
 public:
  void Click();
  void CopyClick() { if (Opener) Opener->CopyText(Caption); }
  void MouseDown(bool left);
  void MouseUp(bool left);

  std::string URL;
  std::string Caption = "URL";
  Pixel ActiveColor = Rgb(128, 0, 128);
  Pixel FontColor = Rgb(0, 0, 255);
  Pixel SavedColor = Rgb(0, 0, 255);
  bool Visible = false;
  Desktop* Opener = nullptr;
};

// True when the text holds something other than blanks and control characters.
bool HasNonBlank(const std::string& text);

}  // namespace quillane
