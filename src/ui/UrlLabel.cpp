// TUrlLabel: the target choice of a click and the pressed colour.
#include "ui/UrlLabel.h"

namespace quillane {

bool HasNonBlank(const std::string& text) {
  for (unsigned char c : text)
    if (c > ' ') return true;
  return false;
}

void TUrlLabel::Click() {
  const std::string& target = HasNonBlank(URL) ? URL : Caption;
  if (HasNonBlank(target) && Opener) Opener->OpenAddress(target);  // handed on untrimmed
}

void TUrlLabel::MouseDown(bool left) {
  if (!left) return;
  SavedColor = FontColor;
  FontColor = ActiveColor;
}

void TUrlLabel::MouseUp(bool left) {
  if (left) FontColor = SavedColor;
}

}  // namespace quillane
