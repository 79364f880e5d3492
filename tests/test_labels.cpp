// The digit labels and the status panel above the playfield.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/BitmapLabel.h"
#include "ui/Pictures.h"
#include "ui/StatusPanel.h"

using namespace quillane;

namespace {

constexpr int kCounterPic = 10, kStagePic = 11, kSymbolPic = 13;
const Pixel kRed = Rgb(255, 0, 0);

Pixel Pattern(int picture, int x, int y) { return PatternPictures::PatternPixel(picture, x, y); }

// A glyph strip whose every pixel is different.
Bitmap Strip(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, Rgb(77, static_cast<unsigned>(x), static_cast<unsigned>(y)));
  return b;
}
Pixel StripPixel(int x, int y) { return Rgb(77, static_cast<unsigned>(x), static_cast<unsigned>(y)); }

struct Repaints : LabelObserver, SymbolDisplay {
  void LabelInvalidated(TBitmapLabel&, bool eraseParent) override { erase.push_back(eraseParent); }
  void ShowSymbolPanel(const Bitmap& panel) override {
    ++shows;
    shown = panel;
  }
  std::vector<bool> erase;
  int shows = 0;
  Bitmap shown;
};

// Paints as the window does: a paint that resizes the label asks for another one.
LabelPaint PaintSettled(TBitmapLabel& l) {
  for (int i = 0; i < 4; ++i) {
    const int w = l.Width, h = l.Height;
    LabelPaint p = l.Paint();
    if (l.Width == w && l.Height == h) return p;
  }
  ADD_FAILURE() << "the label never settles";
  return l.Paint();
}

// The painted picture shows these strip glyphs side by side.
void ExpectGlyphs(const LabelPaint& p, const std::vector<int>& glyphs, int gw, int gh) {
  ASSERT_EQ(p.Picture.Width(), gw * static_cast<int>(glyphs.size()));
  ASSERT_EQ(p.Picture.Height(), gh);
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    for (int y = 0; y < gh; ++y)
      for (int u = 0; u < gw; ++u)
        ASSERT_EQ(p.Picture.At(static_cast<int>(i) * gw + u, y), StripPixel(glyphs[i] * gw + u, y))
            << "glyph " << i << " pixel " << u << "," << y;
}

struct Label {
  Label(int stripW, int stripH, const std::string& alphabet, int w, int h) {
    l.Observer = &rec;
    l.SetBounds(0, 0, w, h);
    l.SetBaseBitmap(Strip(stripW, stripH));
    l.SetBitmapString(alphabet);
    rec.erase.clear();
  }
  TBitmapLabel l;
  Repaints rec;
};

}  // namespace

TEST(BitmapLabel, EachCharacterShowsItsGlyphAndTheLabelFitsThem) {
  Label d(80, 16, "0123456789", 8, 16);
  EXPECT_EQ(d.l.GlyphWidth, 8);
  EXPECT_EQ(d.l.GlyphHeight, 16);
  d.l.SetCaption("305");
  // The first paint still has the old width: glyphs beyond it are cut off and
  // the rest of the picture is the label's colour; it then resizes the label.
  LabelPaint first = d.l.Paint();
  ASSERT_EQ(first.Picture.Width(), 24);
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(first.Picture.At(0, y), StripPixel(24, y));
    EXPECT_EQ(first.Picture.At(8, y), kBlack);
    EXPECT_EQ(first.Picture.At(23, y), kBlack);
  }
  EXPECT_EQ(d.l.Width, 24);
  EXPECT_EQ(d.l.Height, 16);
  LabelPaint p = PaintSettled(d.l);
  ExpectGlyphs(p, {3, 0, 5}, 8, 16);
  EXPECT_EQ(p.Output, (TRect{0, 0, 24, 16}));

  // Characters outside the alphabet take no room.
  d.l.SetCaption("1x2");
  p = PaintSettled(d.l);
  ExpectGlyphs(p, {1, 2}, 8, 16);
  EXPECT_EQ(d.l.Width, 16);
  d.l.SetCaption("-12");
  p = PaintSettled(d.l);
  ExpectGlyphs(p, {1, 2}, 8, 16);
}

TEST(BitmapLabel, ACounterGrowsAndShrinksToTheRightAndShrinkingLetsTheParentShow) {
  Label d(80, 16, "0123456789", 8, 16);
  d.l.SetBounds(138, 27, 8, 16);
  d.l.SetCaption("100");
  PaintSettled(d.l);
  EXPECT_EQ(d.l.Width, 24);
  EXPECT_EQ(d.l.Left, 138);
  d.rec.erase.clear();
  d.l.SetCaption("99");
  LabelPaint p = PaintSettled(d.l);
  EXPECT_EQ(d.l.Width, 16);
  EXPECT_EQ(d.l.Height, 16);
  EXPECT_EQ(d.l.Left, 138);
  ExpectGlyphs(p, {9, 9}, 8, 16);
  // The caption change, then the resize, which has the parent paint the freed pixels.
  ASSERT_EQ(d.rec.erase.size(), 2u);
  EXPECT_FALSE(d.rec.erase[0]);
  EXPECT_TRUE(d.rec.erase[1]);

  // An empty caption: an empty picture in a 5 x 20 label.
  d.l.SetCaption("");
  p = PaintSettled(d.l);
  EXPECT_EQ(p.Picture.Width(), 0);
  EXPECT_EQ(d.l.Width, 5);
  EXPECT_EQ(d.l.Height, 20);
}

TEST(BitmapLabel, GlyphsOfTheStageStripAndAStripWiderThanItsAlphabet) {
  Label stage(121, 15, "0123456789-", 11, 15);
  EXPECT_EQ(stage.l.GlyphWidth, 11);
  stage.l.SetCaption("-");
  LabelPaint p = PaintSettled(stage.l);
  ExpectGlyphs(p, {10}, 11, 15);  // columns 110 to 120
  EXPECT_EQ(p.Picture.At(10, 14), StripPixel(120, 14));
  EXPECT_EQ(stage.l.Width, 11);
  EXPECT_EQ(stage.l.Height, 15);

  // 82 columns for ten characters: 8-pixel glyphs, columns 80 and 81 never shown.
  Label wide(82, 16, "0123456789", 8, 16);
  EXPECT_EQ(wide.l.GlyphWidth, 8);
  wide.l.SetCaption("9876543210");
  p = PaintSettled(wide.l);
  ExpectGlyphs(p, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 8, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < p.Picture.Width(); ++x) {
      ASSERT_NE(p.Picture.At(x, y), StripPixel(80, y));
      ASSERT_NE(p.Picture.At(x, y), StripPixel(81, y));
    }
}

TEST(BitmapLabel, TheGlyphSizeIsWorkedOutOnlyOnceThereIsAnAlphabet) {
  TBitmapLabel l;
  EXPECT_TRUE(l.AutoSize());
  EXPECT_EQ(l.Width, 100);
  EXPECT_EQ(l.Height, 20);
  l.SetBaseBitmap(Strip(80, 16));  // read before the alphabet, as the layout does
  EXPECT_EQ(l.GlyphWidth, 0);
  EXPECT_EQ(l.GlyphHeight, 0);
  l.SetBitmapString("0123456789");
  EXPECT_EQ(l.GlyphWidth, 8);
  EXPECT_EQ(l.GlyphHeight, 16);
  l.SetBaseBitmap(Strip(121, 15));
  EXPECT_EQ(l.GlyphWidth, 12);
  EXPECT_EQ(l.GlyphHeight, 15);
  l.SetBitmapString("");  // no alphabet: the last size stays
  EXPECT_EQ(l.GlyphWidth, 12);
  EXPECT_EQ(l.GlyphHeight, 15);
  // The label keeps its own copy of the strip.
  Bitmap strip = Strip(20, 4);
  l.SetBaseBitmap(strip);
  strip.Fill(kRed);
  EXPECT_EQ(l.BaseBitmap().At(3, 2), StripPixel(3, 2));
}

TEST(BitmapLabel, SettersThatChangeNothingRequestNoRepaint) {
  Label d(80, 16, "0123456789", 8, 16);
  d.l.SetCaption("42");
  d.l.SetStretchMode(smVertical);
  d.l.SetAutoSize(false);
  d.rec.erase.clear();

  d.l.SetCaption("42");
  d.l.SetBitmapString("0123456789");
  d.l.SetAutoSize(false);
  d.l.SetStretchMode(smVertical);
  d.l.SetBaseBitmap(d.l.BaseBitmap());  // its very own picture
  EXPECT_TRUE(d.rec.erase.empty());

  // Each real change asks once.
  d.l.SetCaption("43");
  EXPECT_EQ(d.rec.erase.size(), 1u);
  d.l.SetBitmapString("0123456789-");
  EXPECT_EQ(d.rec.erase.size(), 2u);
  d.l.SetBaseBitmap(Strip(88, 16));
  EXPECT_EQ(d.rec.erase.size(), 3u);
  d.l.SetStretchMode(smHorizontal);
  EXPECT_EQ(d.rec.erase.size(), 4u);
  d.l.SetAutoSize(true);
  EXPECT_EQ(d.rec.erase.size(), 5u);
}

TEST(BitmapLabel, StretchModeAndAutoSizeExcludeEachOther) {
  Label d(80, 16, "0123456789", 8, 16);
  ASSERT_TRUE(d.l.AutoSize());
  d.l.SetStretchMode(smHorizontal);
  EXPECT_FALSE(d.l.AutoSize());
  EXPECT_EQ(d.l.StretchMode(), smHorizontal);
  // The parent erases behind the label this once; the label is opaque again after.
  ASSERT_EQ(d.rec.erase.size(), 1u);
  EXPECT_TRUE(d.rec.erase[0]);
  EXPECT_TRUE(d.l.Opaque);

  d.l.SetAutoSize(true);
  EXPECT_TRUE(d.l.AutoSize());
  EXPECT_EQ(d.l.StretchMode(), 0);

  // Switching auto size off keeps an empty stretch mode; an empty set keeps auto size.
  d.l.SetAutoSize(false);
  EXPECT_EQ(d.l.StretchMode(), 0);
  d.l.SetAutoSize(true);
  d.l.SetStretchMode(static_cast<TStretchMode>(smHorizontal | smVertical));
  d.l.SetStretchMode(0);
  EXPECT_FALSE(d.l.AutoSize());  // clearing the set does not switch it back on
}

TEST(BitmapLabel, WithoutAutoSizeTheLabelKeepsItsSizeAndStretchesAsAsked) {
  struct Case {
    TStretchMode mode;
    TRect output;
  };
  const Case cases[] = {
      {0, {0, 0, 16, 16}},  // natural size at the top left
      {smHorizontal, {0, 0, 40, 16}},
      {smVertical, {0, 0, 16, 30}},
      {smHorizontal | smVertical, {0, 0, 40, 30}},
  };
  for (const Case& c : cases) {
    Label d(80, 16, "0123456789", 40, 30);
    d.l.SetAutoSize(false);
    d.l.SetStretchMode(c.mode);
    d.l.SetCaption("12");
    LabelPaint p = d.l.Paint();
    EXPECT_EQ(p.Output, c.output) << "mode " << int(c.mode);
    ExpectGlyphs(p, {1, 2}, 8, 16);
    EXPECT_EQ(d.l.Width, 40);
    EXPECT_EQ(d.l.Height, 30);
  }

  // An aligned label does not size itself either.
  Label aligned(80, 16, "0123456789", 40, 30);
  aligned.l.Align = TAlign::alTop;
  aligned.l.SetCaption("7");
  LabelPaint p = aligned.l.Paint();
  EXPECT_EQ(p.Output, (TRect{0, 0, 8, 16}));
  EXPECT_EQ(aligned.l.Width, 40);

  // A label smaller than 5 x 5 is first made 5 x 10.
  Label tiny(80, 16, "0123456789", 3, 4);
  tiny.l.SetAutoSize(false);
  tiny.l.SetCaption("1");
  tiny.l.Paint();
  EXPECT_EQ(tiny.l.Width, 5);
  EXPECT_EQ(tiny.l.Height, 10);
  // A label lower than its glyphs shows their top rows; the rest is its colour.
  Label low(80, 16, "0123456789", 20, 6);
  low.l.SetAutoSize(false);
  low.l.SetCaption("4");
  p = low.l.Paint();
  ASSERT_EQ(p.Picture.Height(), 16);
  EXPECT_EQ(p.Picture.At(2, 5), StripPixel(34, 5));
  EXPECT_EQ(p.Picture.At(2, 6), kBlack);
}

// ---------------------------------------------------------------------------
// The status panel

namespace {
struct Panel {
  Panel() {
    status.InitLabels(pictures, &rec);
    status.InitStatusPanel(pictures, &rec);
    for (TBitmapLabel* l : {&status.HiScoreLab, &status.ScoreLab, &status.LifeLab, &status.TimeLab,
                            &status.StageLab})
      PaintSettled(*l);
  }
  PatternPictures pictures;
  Repaints rec;
  TStatusPanel status;
};
}  // namespace

TEST(StatusPanel, TheStageNumberSitsOnTheMiddleOfItsBox) {
  Panel p;
  struct Case {
    int value;
    int left;
    const char* caption;
    std::vector<int> glyphs;
  };
  const Case cases[] = {
      {9, 56, "9", {9}}, {10, 50, "10", {1, 0}}, {0, 56, "-", {10}}, {30, 50, "30", {3, 0}},
  };
  for (const Case& c : cases) {
    p.status.ShowStage(c.value);
    LabelPaint paint = PaintSettled(p.status.StageLab);
    EXPECT_EQ(p.status.StageLab.Left, c.left) << c.value;
    EXPECT_EQ(p.status.StageLab.Top, 18);
    EXPECT_EQ(p.status.StageLab.Caption(), c.caption);
    EXPECT_EQ(p.status.StageLab.Width, 11 * static_cast<int>(c.glyphs.size()));
    EXPECT_EQ(p.status.StageLab.Height, 15);
    for (std::size_t i = 0; i < c.glyphs.size(); ++i)
      EXPECT_EQ(paint.Picture.At(static_cast<int>(i) * 11 + 4, 7), Pattern(kStagePic, c.glyphs[i] * 11 + 4, 7))
          << c.value;
  }
}

TEST(StatusPanel, CountersShowDecimalDigitsWithoutTheMinusSign) {
  Panel p;
  p.status.ShowTime(-3);
  LabelPaint paint = PaintSettled(p.status.TimeLab);
  EXPECT_EQ(p.status.TimeLab.Caption(), "-3");
  EXPECT_EQ(p.status.TimeLab.Width, 8);
  EXPECT_EQ(p.status.TimeLab.Height, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(paint.Picture.At(x, y), Pattern(kCounterPic, 24 + x, y));

  p.status.ShowScore(1000);
  PaintSettled(p.status.ScoreLab);
  EXPECT_EQ(p.status.ScoreLab.Width, 32);
  p.status.ShowScore(0);
  PaintSettled(p.status.ScoreLab);
  EXPECT_EQ(p.status.ScoreLab.Caption(), "0");
  EXPECT_EQ(p.status.ScoreLab.Width, 8);
  p.status.ShowHiScore(50000);
  PaintSettled(p.status.HiScoreLab);
  EXPECT_EQ(p.status.HiScoreLab.Width, 40);
  EXPECT_EQ(p.status.HiScoreLab.Left, 138);
  p.status.ShowLives(12);
  PaintSettled(p.status.LifeLab);
  EXPECT_EQ(p.status.LifeLab.Caption(), "12");
  EXPECT_EQ(p.status.LifeLab.Left, 298);
  EXPECT_EQ(p.status.LifeLab.Top, 8);
}

TEST(StatusPanel, LightingASymbolChangesOnlyItsSquareAndResetBringsBackTheShade) {
  Panel p;
  Bitmap shade;
  ASSERT_TRUE(p.pictures.LoadPicture("panelshd", shade));
  EXPECT_EQ(p.status.SymbolBmp, shade);  // the panel starts unlit
  EXPECT_EQ(p.status.SymbolRect, (TRect{0, 0, 35, 35}));

  struct Case {
    int kind, x, y;
  };
  const Case cases[] = {{1, 0, 0}, {2, 18, 0}, {3, 0, 18}, {4, 18, 18}};
  for (const Case& c : cases) {
    p.status.ResetSymbols();
    const int shows = p.rec.shows;
    p.status.LightSymbol(static_cast<std::uint8_t>(c.kind));
    EXPECT_EQ(p.rec.shows, shows + 1);
    for (int y = 0; y < 35; ++y)
      for (int x = 0; x < 35; ++x) {
        Pixel want = shade.At(x, y);
        if (x >= c.x && x < c.x + 17 && y >= c.y && y < c.y + 17) {
          const Pixel lit = Pattern(kSymbolPic, 17 * (c.kind - 1) + x - c.x, y - c.y);
          if (lit != kWhite) want = lit;
        }
        ASSERT_EQ(p.status.SymbolBmp.At(x, y), want) << "kind " << c.kind << " pixel " << x << "," << y;
      }
    // Lit twice looks the same as once.
    const Bitmap once = p.status.SymbolBmp;
    p.status.LightSymbol(static_cast<std::uint8_t>(c.kind));
    EXPECT_EQ(p.status.SymbolBmp, once);
  }
  // The waves symbol's white column (sheet column 47) keeps the shade.
  p.status.ResetSymbols();
  p.status.LightSymbol(3);
  EXPECT_EQ(p.status.SymbolBmp.At(13, 20), shade.At(13, 20));

  // Kinds outside 1 to 4 light nothing but still show the panel.
  for (int kind : {0, 5, 255}) {
    const Bitmap before = p.status.SymbolBmp;
    const int shows = p.rec.shows;
    p.status.LightSymbol(static_cast<std::uint8_t>(kind));
    EXPECT_EQ(p.status.SymbolBmp, before);
    EXPECT_EQ(p.rec.shows, shows + 1);
  }

  // All four lit: the separating column 17 and row 17 stay unlit; reset restores all.
  for (int kind = 1; kind <= 4; ++kind) p.status.LightSymbol(static_cast<std::uint8_t>(kind));
  for (int i = 0; i < 35; ++i) {
    EXPECT_EQ(p.status.SymbolBmp.At(17, i), shade.At(17, i));
    EXPECT_EQ(p.status.SymbolBmp.At(i, 17), shade.At(i, 17));
  }
  p.status.ResetSymbols();
  EXPECT_EQ(p.status.SymbolBmp, shade);
  EXPECT_EQ(p.rec.shown, shade);  // and it went to the screen
}
