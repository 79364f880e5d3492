// The status panel: counters and the collected-symbol picture.
#include "ui/StatusPanel.h"

namespace quillane {

void TStatusPanel::InitLabels(PictureSource& pictures, LabelObserver* observer) {
  const Bitmap green = LoadBuiltInPicture(pictures, "COUNTER2");
  const Bitmap blue = LoadBuiltInPicture(pictures, "COUNTERL2");
  struct Layout {
    TBitmapLabel* label;
    int left, top, width, height;
    const Bitmap* strip;
    const char* alphabet;
    const char* caption;
  };
  const Layout layout[] = {
      {&TimeLab, 298, 27, 8, 16, &green, "0123456789", "0"},
      {&LifeLab, 298, 8, 8, 16, &green, "0123456789", "0"},
      {&HiScoreLab, 138, 8, 8, 16, &green, "0123456789", "0"},
      {&ScoreLab, 138, 27, 8, 16, &green, "0123456789", "0"},
      {&StageLab, 55, 18, 11, 15, &blue, "0123456789-", "-"},
  };
  for (const Layout& l : layout) {
    l.label->Observer = observer;
    // SetBounds comes first; the later setters then only change the picture, not the place.
    l.label->SetBounds(l.left, l.top, l.width, l.height);
    // Each setter works out the glyph size again, so after both calls it comes from this strip and
    // this alphabet.
    l.label->SetBaseBitmap(*l.strip);  // the strip is read before the alphabet
    l.label->SetBitmapString(l.alphabet);
    l.label->SetCaption(l.caption);
  }
}

void TStatusPanel::InitStatusPanel(PictureSource& pictures, SymbolDisplay* display) {
  Display = display;
  // The shade picture must be loaded before ResetSymbols, which copies it into SymbolBmp, and
  // SymbolRect takes its size.
  ShadeBmp = LoadBuiltInPicture(pictures, "panelshd");
  SymbolBmp.SetSize(kInfoBoxWidth, kInfoBoxHeight);
  SymbolRect = {0, 0, ShadeBmp.Width(), ShadeBmp.Height()};
  ResetSymbols();
  // "qcfg.bmp" selects the 68 x 17 picture QCFG, cut into four 17 x 17 frames drawn onto
  // SymbolBmp.
  SymbolSprites = std::make_unique<TSpriter>(SymbolBmp, pictures, "qcfg.bmp", 17, 17, 4);
  ShowSymbols();
}

void TStatusPanel::FreeStatusPanel() {
  // The spriter draws into SymbolBmp, so it goes first.
  SymbolSprites.reset();
  ShadeBmp = Bitmap();
  SymbolBmp = Bitmap();
}

void TStatusPanel::ShowSymbols() {
  if (Display) Display->ShowSymbolPanel(SymbolBmp);
}

void TStatusPanel::ResetSymbols() {
  Shown.Symbols = 0;
  CopyRect(SymbolBmp, 0, 0, ShadeBmp, 0, 0, SymbolRect.Width(), SymbolRect.Height());
  ShowSymbols();
}

void TStatusPanel::LightSymbol(std::uint8_t kind) {
  struct Place {
    int x, y;
  };
  // The four symbols form a 2 x 2 grid of 17-pixel frames set 18 pixels apart.
  static constexpr Place kPlace[4] = {{0, 0}, {18, 0}, {0, 18}, {18, 18}};
  // Symbol kind k sets bit k - 1: kind 3 sets the value 4; kinds outside 1..4 change nothing.
  if (kind >= 1 && kind <= 4) Shown.Symbols = static_cast<std::uint8_t>(Shown.Symbols | 1 << (kind - 1));
  if (kind >= 1 && kind <= 4 && SymbolSprites)
    SymbolSprites->Draw(kind - 1, kPlace[kind - 1].x, kPlace[kind - 1].y);
  ShowSymbols();
}

void TStatusPanel::ShowStage(std::int32_t value) {
  Shown.Stage = value;
  // A two-digit stage starts 6 pixels further left than a one-digit stage.
  StageLab.SetLeft(value >= 10 ? 50 : 56);
  // Stage 0 shows the "-" glyph.
  StageLab.SetCaption(value == 0 ? "-" : Decimal(value));
}

void TStatusPanel::ShowAll(const TStatusShown& shown) {
  ShowHiScore(shown.HiScore);
  ShowScore(shown.Score);
  ShowTime(shown.Time);
  ShowLives(shown.Lives);
  ShowStage(shown.Stage);
  // The symbols are cleared back to the shade, then each bit of shown.Symbols lights its symbol
  // again.
  ResetSymbols();
  for (std::uint8_t kind = 1; kind <= 4; ++kind)
    if (shown.Symbols & 1 << (kind - 1)) LightSymbol(kind);
}

}  // namespace quillane
