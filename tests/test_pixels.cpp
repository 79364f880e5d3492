// Pixel work: cutting sprite sheets, drawing with white transparent, drawing the
// playfield from the panel sheet, and composing a frame with its signs.
#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Harness.h"
#include "ui/FieldDraw.h"
#include "ui/Pictures.h"
#include "ui/Spriter.h"

using namespace quillane;
using quillane::test::Harness;
using quillane::test::MakeStage;

namespace {

// Indexes of the stand-in pictures (their pixels carry index * 13 + 1 in red).
constexpr int kPanelPic = 0, kMoe1Pic = 1, kMoe2Pic = 2, kMoe3Pic = 3, kPlayerPic = 4, kLogoPic = 5,
              kGameOverPic = 6, kSmallLogoPic = 7;

Pixel Pattern(int picture, int x, int y) { return PatternPictures::PatternPixel(picture, x, y); }
unsigned Red(Pixel p) { return (p >> 16) & 0xFFu; }
unsigned SheetRed(int picture) { return static_cast<unsigned>(picture * 13 + 1); }

// One picture under one name, for hand-made strips.
struct OnePicture : PictureSource {
  OnePicture(std::string n, Bitmap p) : name(std::move(n)), picture(std::move(p)) {}
  bool LoadPicture(std::string_view asked, Bitmap& out) override {
    ++loads;
    lastAsked = std::string(asked);
    if (asked != name) return false;
    out = picture;
    return true;
  }
  std::string name;
  Bitmap picture;
  std::string lastAsked;
  int loads = 0;
};

Pixel StripPixel(int x, int y) { return Rgb(200, static_cast<unsigned>(x), static_cast<unsigned>(y)); }

const Pixel kRed = Rgb(255, 0, 0);
const Pixel kNearWhite = Rgb(254, 255, 255);
const Pixel kBlue = Rgb(0, 0, 255);

}  // namespace

// ---------------------------------------------------------------------------
// Sprite sheets

TEST(SpriteSheet, FrameIIsStripColumnsIWToIWPlusWMinus1AndFramesBeyondTheStripAreBlank) {
  // A 10 x 2 strip cut into 3 x 2 frames: frames 0-2 whole, frame 3 has one
  // column of the strip, frame 4 lies wholly beyond it.
  Bitmap strip(10, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x) strip.Set(x, y, StripPixel(x, y));
  OnePicture source("strip", strip);
  Bitmap target(4, 4);
  TSpriter sheet(target, source, "pictures\\strip.bmp", 3, 2, 5);
  EXPECT_EQ(source.lastAsked, "strip");
  ASSERT_EQ(sheet.FrameTotal, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(sheet.FrameRects[i], (TRect{3 * i, 0, 3 * i + 3, 2})) << "frame " << i;
    const Bitmap frame = sheet.Frame(i);
    ASSERT_EQ(frame.Width(), 3);
    ASSERT_EQ(frame.Height(), 2);
    // Drawn on black at (1, 1): the frame's pixels, nothing where it is white.
    target.Fill(kBlack);
    sheet.Draw(i, 1, 1);
    for (int y = 0; y < 2; ++y)
      for (int u = 0; u < 3; ++u) {
        const int x = 3 * i + u;
        const Pixel want = x < 10 ? StripPixel(x, y) : kWhite;
        EXPECT_EQ(frame.At(u, y), want) << "frame " << i << " at " << u << "," << y;
        EXPECT_EQ(target.At(1 + u, 1 + y), want == kWhite ? kBlack : want) << "frame " << i << " drawn, " << u << "," << y;
      }
  }
  EXPECT_EQ(sheet.Frame(5), Bitmap());
  EXPECT_EQ(sheet.Frame(-1), Bitmap());
  // A blank frame draws nothing.
  target.Fill(kRed);
  const Bitmap before = target;
  sheet.Draw(4, 0, 0);
  EXPECT_EQ(target, before);

  // A sheet of no frames holds none.
  TSpriter none(target, source, "strip.bmp", 3, 2, 0);
  EXPECT_EQ(none.FrameTotal, 0);
}

TEST(SpriteSheet, ThePictureNameDropsTheFolderAndTheExtensionAndAMissingOneIsAnError) {
  const std::pair<const char*, const char*> names[] = {
      {"MOE1.bmp", "MOE1"},          {"logosF.bmp", "logosF"},   {"qcfg.bmp", "qcfg"},
      {"c:\\pics\\ororo1.bmp", "ororo1"}, {"d:smllogos.bmp", "smllogos"}, {"a/b/title.bmp", "title"},
  };
  for (const auto& [file, picture] : names) EXPECT_EQ(PictureNameFromFile(file), picture) << file;

  // The built-in pictures are found without regard to case: logosF finds LOGOSF.
  PatternPictures pictures;
  Bitmap target(10, 10);
  TSpriter logos(target, pictures, "logosF.bmp", 200, 24, 5);
  EXPECT_EQ(logos.Frame(1).At(0, 0), Pattern(kLogoPic, 200, 0));
  EXPECT_THROW(TSpriter(target, pictures, "nothing.bmp", 32, 32, 1), ResourceNotFound);
}

TEST(SpriteSheet, TheGamesSheetsHaveTheirFramesAndTheEnemiesFrame16IsBlank) {
  Harness h;
  for (int kind = 1; kind <= 3; ++kind) {
    const TSpriter& s = *h.Shell.EnemySprites[kind];
    ASSERT_EQ(s.FrameTotal, 17);
    EXPECT_EQ(s.FrameRects[16], (TRect{512, 0, 544, 32}));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        ASSERT_EQ(s.Frame(16).At(x, y), kWhite);
        // Frame 15 is the strip's last 32 columns.
        ASSERT_EQ(s.Frame(15).At(x, y), Pattern(kind, 480 + x, y));
      }
  }
  EXPECT_EQ(h.Shell.PlayerSprites->FrameTotal, 32);
  EXPECT_EQ(h.Shell.PlayerSprites->Frame(31).At(3, 7), Pattern(kPlayerPic, 992 + 3, 7));
  EXPECT_EQ(h.Shell.LogoSprites->FrameTotal, 5);
  EXPECT_EQ(h.Shell.LogoSprites->Frame(4).At(199, 23), Pattern(kLogoPic, 999, 23));
  EXPECT_EQ(h.Shell.GameOverSprite->FrameTotal, 1);
  EXPECT_EQ(h.Shell.GameOverSprite->Frame(0).At(299, 0), Pattern(kGameOverPic, 299, 0));
  // The small logos: REPLAY is columns 144 to 287; the last column is never used.
  EXPECT_EQ(h.Shell.SmallLogoSprites->FrameTotal, 2);
  EXPECT_EQ(h.Shell.SmallLogoSprites->Frame(1).At(143, 15), Pattern(kSmallLogoPic, 287, 15));
}

TEST(MaskedDraw, A2x2SpriteOnA3x3CanvasAtEveryOffsetAroundIt) {
  // The sprite: red | white
  //             near-white | black
  // only pure white is transparent. It is the rectangle (1, 1)-(3, 3) of a
  // picture whose other pixels are blue, so that drawing past the rectangle shows.
  Bitmap image(4, 4, kBlue);
  image.Set(1, 1, kRed);
  image.Set(2, 1, kWhite);
  image.Set(1, 2, kNearWhite);
  image.Set(2, 2, kBlack);
  const TRect sprite{1, 1, 3, 3};

  auto canvasPixel = [](int x, int y) { return Rgb(10, 20 + x, 30 + y); };
  struct Case {
    int x, y;
    const char* rows[3];  // '.' canvas kept, 'r' red, 'n' near-white, 'k' black
  };
  const Case cases[] = {
      {0, 0, {"r..", "nk.", "..."}},
      {1, 1, {"...", ".r.", ".nk"}},
      {-1, -1, {"k..", "...", "..."}},
      {-1, 0, {"...", "k..", "..."}},
      {0, -1, {"nk.", "...", "..."}},
      {2, 2, {"...", "...", "..r"}},
      {2, -1, {"..n", "...", "..."}},
      {-1, 2, {"...", "...", "..."}},  // only the transparent pixel would land inside
      {1, -1, {".nk", "...", "..."}},
      {-2, 0, {"...", "...", "..."}},
      {3, 0, {"...", "...", "..."}},
      {0, 3, {"...", "...", "..."}},
      {-2, -2, {"...", "...", "..."}},
      {100, -100, {"...", "...", "..."}},
      {5, 0, {"...", "...", "..."}},
      {0, 5, {"...", "...", "..."}},
      {-100, 1, {"...", "...", "..."}},
  };
  for (const Case& c : cases) {
    Bitmap canvas(3, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) canvas.Set(x, y, canvasPixel(x, y));
    DrawTransparent(canvas, c.x, c.y, image, sprite);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        const char k = c.rows[y][x];
        const Pixel want = k == 'r' ? kRed : k == 'n' ? kNearWhite : k == 'k' ? kBlack : canvasPixel(x, y);
        EXPECT_EQ(canvas.At(x, y), want) << "sprite at " << c.x << "," << c.y << " pixel " << x << "," << y;
      }
    // Drawing the same frame again at the same place changes nothing more.
    const Bitmap once = canvas;
    DrawTransparent(canvas, c.x, c.y, image, sprite);
    EXPECT_EQ(canvas, once);
  }
}

TEST(MaskedDraw, WideFramesLeaveOutEveryWhitePixelWhateverTheClipping) {
  // An 11 x 3 rectangle inside a larger picture, with white pixels at every place
  // of a run of four and at either end: drawn four pixels at a time and then one
  // by one, each white pixel must still let the canvas show.
  Bitmap image(13, 5, kBlue);
  const TRect from{1, 1, 12, 4};
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 12; ++x) image.Set(x, y, (x * 3 + y) % 4 == 0 ? kWhite : Rgb(x, y, 77));
  auto canvasPixel = [](int x, int y) { return Rgb(200, x, y); };
  // Offsets that clip nothing, the left, the right, the top and the bottom, and
  // leave widths of 11, 10, 9, 8, 5, 4, 3 and 1 columns.
  const std::pair<int, int> offsets[] = {{0, 0},  {2, 1},  {-1, 0}, {-2, 0}, {-3, 1}, {-6, 0}, {-7, 2},
                                         {-8, 0}, {-10, 0}, {6, 0}, {9, -1}, {11, 2}, {3, -2}, {0, 4}};
  for (const auto& [ox, oy] : offsets) {
    Bitmap canvas(14, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 14; ++x) canvas.Set(x, y, canvasPixel(x, y));
    DrawTransparent(canvas, ox, oy, image, from);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 14; ++x) {
        const int u = x - ox + from.Left, v = y - oy + from.Top;
        const bool inside = u >= from.Left && u < from.Right && v >= from.Top && v < from.Bottom;
        const Pixel want = inside && image.At(u, v) != kWhite ? image.At(u, v) : canvasPixel(x, y);
        ASSERT_EQ(canvas.At(x, y), want) << "drawn at " << ox << "," << oy << " pixel " << x << "," << y;
      }
  }
}

TEST(MaskedDraw, ASheetFrameDrawnHalfOutsideShowsItsOtherHalf) {
  PatternPictures pictures;
  Bitmap target(64, 64, Rgb(1, 1, 1));
  TSpriter sheet(target, pictures, "MOE1.bmp", 32, 32, 17);
  sheet.Draw(0, -32, -32);
  EXPECT_EQ(target, Bitmap(64, 64, Rgb(1, 1, 1)));
  sheet.Draw(2, -16, 0);  // the right half of frame 2 at the left edge
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Pixel want = Rgb(1, 1, 1);
      if (x < 16 && y < 32) {
        const Pixel p = Pattern(kMoe1Pic, 64 + 16 + x, y);
        if (p != kWhite) want = p;
      }
      ASSERT_EQ(target.At(x, y), want) << x << "," << y;
    }
  // Column 15 of the target is the frame's column 31, pure white: the target shows.
  EXPECT_EQ(target.At(15, 3), Rgb(1, 1, 1));
  EXPECT_EQ(target.At(14, 3), Pattern(kMoe1Pic, 94, 3));
}

// ---------------------------------------------------------------------------
// Playfield drawing

TEST(FieldDrawing, TileRectFollowsTheSheetsRowsOf23) {
  struct Case {
    int code;
    TRect rect;
  };
  const Case cases[] = {
      {0, {0, 0, 32, 32}},       {22, {704, 0, 736, 32}},   {23, {0, 32, 32, 64}},
      {45, {704, 32, 736, 64}},  {46, {0, 64, 32, 96}},     {69, {0, 96, 32, 128}},
      {70, {32, 96, 64, 128}},   {71, {64, 96, 96, 128}},   {72, {96, 96, 128, 128}},
      {73, {128, 96, 160, 128}}, {74, {160, 96, 192, 128}}, {75, {192, 96, 224, 128}},
      {76, {224, 96, 256, 128}}, {91, {704, 96, 736, 128}},
      // No tile: drawn as tile 0, nothing outside the sheet is read.
      {92, {0, 0, 32, 32}},      {255, {0, 0, 32, 32}},
  };
  for (const Case& c : cases) EXPECT_EQ(TileRect(c.code), c.rect) << "code " << c.code;
}

TEST(FieldDrawing, DrawCellChangesExactlyItsSquareWithAPlainCopy) {
  PatternPictures pictures;
  Bitmap sheet;
  ASSERT_TRUE(pictures.LoadPicture("y11", sheet));
  TMap map{};
  MapSet(map, 1, 1, 22);    // tile at (704, 0)
  MapSet(map, 11, 10, 69);  // tile at (0, 96)
  MapSet(map, 6, 4, 91);    // tile at (704, 96)
  MapSet(map, 3, 7, 200);   // no tile: tile 0
  struct Case {
    int x, y, sheetLeft, sheetTop;
  };
  const Case cases[] = {{1, 1, 704, 0}, {11, 10, 0, 96}, {6, 4, 704, 96}, {3, 7, 0, 0}};
  const Pixel sentinel = Rgb(3, 2, 1);
  for (const Case& c : cases) {
    Bitmap target(352, 320, sentinel);
    DrawCell(target, sheet, map, c.x, c.y);
    const int left = 32 * (c.x - 1), top = 32 * (c.y - 1);
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 352; ++x) {
        const bool inside = x >= left && x < left + 32 && y >= top && y < top + 32;
        // White tile pixels are copied like any other colour.
        const Pixel want = inside ? Pattern(kPanelPic, c.sheetLeft + x - left, c.sheetTop + y - top) : sentinel;
        ASSERT_EQ(target.At(x, y), want) << "cell " << c.x << "," << c.y << " pixel " << x << "," << y;
      }
  }
}

TEST(FieldDrawing, TheLogoFieldShowsItsBannerWholeInTheFifthRow) {
  PatternPictures pictures;
  Bitmap sheet;
  ASSERT_TRUE(pictures.LoadPicture("y11", sheet));
  TMap map{};
  FillLogoField(map);
  Bitmap target(352, 320);
  DrawField(target, sheet, map);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 352; ++x) {
      const bool banner = x >= 128 && x < 224 && y >= 128 && y < 160;
      // The banner is the sheet's columns 64 to 159 of row 3; elsewhere the empty panel 70.
      const Pixel want = banner ? Pattern(kPanelPic, 64 + x - 128, 96 + y - 128)
                                : Pattern(kPanelPic, 32 + x % 32, 96 + y % 32);
      ASSERT_EQ(target.At(x, y), want) << x << "," << y;
    }
}

TEST(FieldDrawing, CellByCellAfterEveryMapChangeEqualsTheWholeFieldAndBordersNeverShow) {
  PatternPictures pictures;
  Bitmap sheet;
  ASSERT_TRUE(pictures.LoadPicture("y11", sheet));
  std::mt19937 random(7);
  TMap map{};
  for (auto& b : map) b = static_cast<std::uint8_t>(random() % 92);
  Bitmap live(352, 320);
  DrawField(live, sheet, map);
  for (int i = 0; i < 400; ++i) {
    const int x = 1 + static_cast<int>(random() % 11), y = 1 + static_cast<int>(random() % 10);
    MapSet(map, x, y, static_cast<std::uint8_t>(random() % 92));
    DrawCell(live, sheet, map, x, y);
  }
  Bitmap whole(352, 320);
  DrawField(whole, sheet, map);
  EXPECT_EQ(live, whole);

  Bitmap allCells(352, 320, kBlack);
  DrawAllCells(allCells, sheet, map);
  EXPECT_EQ(allCells, whole);

  // Whatever the border ring holds, the picture is the same.
  TMap bordered = map;
  for (int x = 0; x <= 12; ++x) {
    MapSet(bordered, x, 0, 22);
    MapSet(bordered, x, 11, 91);
  }
  for (int y = 0; y <= 11; ++y) {
    MapSet(bordered, 0, y, 69);
    MapSet(bordered, 12, y, 255);
  }
  Bitmap borderedPicture(352, 320);
  DrawField(borderedPicture, sheet, bordered);
  EXPECT_EQ(borderedPicture, whole);
  DrawAllCells(borderedPicture, sheet, bordered);
  EXPECT_EQ(borderedPicture, whole);
}

// ---------------------------------------------------------------------------
// Frame composition

namespace {

struct Composer : Harness {
  Composer() {
    Shell.FieldBmp.Fill(Rgb(9, 9, 9));
    Shell.Stage.EnemyCount = 3;
    for (int i = 1; i <= 10; ++i) {
      Shell.Enemies[i].PixelX = 0;
      Shell.Enemies[i].PixelY = 400;  // out of sight unless a test moves it
      Shell.Enemies[i].Frame = 0;
      Shell.Enemies[i].Kind = 1;
    }
    Shell.Player.PixelX = 0;
    Shell.Player.PixelY = 400;
    Shell.Player.Frame = 0;
  }
  void Put(int slot, int kind, int x, int y) {
    Shell.Enemies[slot].Kind = kind;
    Shell.Enemies[slot].PixelX = x;
    Shell.Enemies[slot].PixelY = y;
  }
  unsigned RedAt(int x, int y) const { return Red(Shell.FrameBmp.At(x, y)); }
};

}  // namespace

TEST(Composition, ThePlayerIsUnderEveryEnemyAndLowerEnemiesCoverHigherOnes) {
  Composer c;
  // Player and an enemy overlapping.
  c.Shell.Player.PixelX = 100;
  c.Shell.Player.PixelY = 100;
  c.Put(1, 1, 110, 100);
  c.Shell.ComposePlayfield();
  EXPECT_EQ(c.RedAt(105, 105), SheetRed(kPlayerPic));
  EXPECT_EQ(c.RedAt(120, 105), SheetRed(kMoe1Pic));   // both opaque here: the enemy on top
  EXPECT_EQ(c.RedAt(125, 105), SheetRed(kPlayerPic)); // the enemy's white column lets the player through
  EXPECT_EQ(c.RedAt(135, 105), SheetRed(kMoe1Pic));
  EXPECT_EQ(c.RedAt(145, 105), 9u);                    // the field

  // Slot 1 lower on the field than slot 2: slot 1 covers it although drawn from a lower slot.
  c.Put(1, 1, 50, 210);
  c.Put(2, 2, 50, 200);
  c.Shell.ComposePlayfield();
  EXPECT_EQ(c.RedAt(55, 205), SheetRed(kMoe2Pic));
  EXPECT_EQ(c.RedAt(55, 215), SheetRed(kMoe1Pic));
  EXPECT_EQ(c.RedAt(55, 235), SheetRed(kMoe1Pic));

  // Equal heights: slot order, the higher slot on top, whatever the x order.
  for (int swap = 0; swap < 2; ++swap) {
    c.Put(1, swap ? 2 : 1, swap ? 210 : 200, 50);
    c.Put(2, swap ? 1 : 2, swap ? 200 : 210, 50);
    c.Put(3, 3, 0, 400);
    c.Shell.ComposePlayfield();
    const unsigned top = swap ? SheetRed(kMoe1Pic) : SheetRed(kMoe2Pic);
    EXPECT_EQ(c.RedAt(220, 55), top) << "swap " << swap;  // both opaque at 220
  }
}

TEST(Composition, EnemiesOffTheFieldsRowsShowOnlyInTheDyingFrameWhereThePlayerIsOnTop) {
  Composer c;
  c.Put(1, 3, 300, -10);  // above the top edge
  c.Put(2, 2, 100, 100);
  c.Put(3, 1, 110, 100);
  c.Shell.Player.PixelX = 105;
  c.Shell.Player.PixelY = 100;
  c.Shell.Player.Frame = 21;

  c.Shell.ComposePlayfield();
  for (int y = 0; y < 22; ++y)
    for (int x = 300; x < 332; ++x) ASSERT_EQ(c.RedAt(x, y), 9u) << x << "," << y;
  EXPECT_EQ(c.RedAt(112, 105), SheetRed(kMoe1Pic));  // in play the enemies cover the player

  c.Shell.ComposeDyingFrame();
  EXPECT_EQ(c.Shell.FrameBmp.At(305, 0), Pattern(kMoe3Pic, 5, 10));
  EXPECT_EQ(c.Shell.FrameBmp.At(305, 21), Pattern(kMoe3Pic, 5, 31));
  EXPECT_EQ(c.RedAt(305, 22), 9u);
  // Slot order, then the player last: slot 3 over slot 2, the player over both.
  EXPECT_EQ(c.RedAt(103, 105), SheetRed(kMoe2Pic));
  EXPECT_EQ(c.Shell.FrameBmp.At(112, 105), Pattern(kPlayerPic, 21 * 32 + 7, 5));
  EXPECT_EQ(c.RedAt(140, 105), SheetRed(kMoe1Pic));
}

TEST(Composition, AnEnemyOfAKindWithoutASheetLooksLikeTheFirstKind) {
  Composer c;
  c.Put(1, 7, 64, 64);
  c.Shell.ComposePlayfield();
  EXPECT_EQ(c.Shell.FrameBmp.At(64, 64), Pattern(kMoe1Pic, 0, 0));
}

// ---------------------------------------------------------------------------
// Signs and marks

namespace {

// A stage whose player walks the top row only, far from every sign.
TStageData TopRowStage(int timeLimit = 300) {
  return MakeStage({"17 19 20 21 22 18 70 70 70 70 70"}, timeLimit);
}

// The sign's frame drawn at (x, y) over the field, and the field in a ring of one
// pixel around it.
void ExpectSign(const Harness& h, int picture, int sheetLeft, int w, int hgt, int x, int y,
                const char* what) {
  const Bitmap& frame = h.Shell.FrameBmp;
  const Bitmap& field = h.Shell.FieldBmp;
  int mismatches = 0;
  for (int v = -1; v <= hgt; ++v)
    for (int u = -1; u <= w; ++u) {
      const int px = x + u, py = y + v;
      if (px < 0 || py < 0 || px >= 352 || py >= 320) continue;
      const bool inside = u >= 0 && u < w && v >= 0 && v < hgt;
      Pixel want = field.At(px, py);
      if (inside) {
        const Pixel p = Pattern(picture, sheetLeft + u, v);
        if (p != kWhite) want = p;
      }
      if (frame.At(px, py) != want && ++mismatches <= 3)
        ADD_FAILURE() << what << ": pixel " << px << "," << py;
    }
  EXPECT_EQ(mismatches, 0) << what;
}

}  // namespace

TEST(Signs, EverySignAndMarkIsDrawnAtItsPlace) {
  Harness h;
  h.LoadStage(TopRowStage());
  h.Frames(1);
  ExpectSign(h, kLogoPic, 0, 200, 24, 76, 148, "READY");
  EXPECT_EQ(h.Shell.FrameBmp.At(76, 148), Pattern(kLogoPic, 0, 0));
  h.RunUntilState(gsGo);
  h.Frames(1);
  ExpectSign(h, kLogoPic, 200, 200, 24, 76, 148, "GO");
  h.SkipToPlay();
  h.Frames(2);
  h.Shell.WindowDeactivated();
  ExpectSign(h, kLogoPic, 400, 200, 24, 76, 148, "PAUSE");
  h.Shell.WindowActivated();
  ASSERT_TRUE(h.RunUntilState(gsClear));
  h.Frames(1);
  ExpectSign(h, kLogoPic, 600, 200, 24, 76, 148, "CLEAR");

  // A replay of the same stage: REPLAY in the corner, touching the right edge.
  h.Shell.PlayReplayCommand();
  h.Frames(1);
  ExpectSign(h, kSmallLogoPic, 144, 144, 16, 208, 300, "REPLAY");
}

TEST(Signs, TimeUpGameOverAndTheDemonstrationMark) {
  Harness h;
  // TIMEUP: a one-second stage runs out while the player walks a small loop.
  h.LoadStage(MakeStage({"17 3", "1 2"}, 1));
  ASSERT_TRUE(h.RunUntilState(gsLost));
  h.Frames(1);
  ASSERT_EQ(h.Shell.TimeLeft, 0);
  ExpectSign(h, kLogoPic, 800, 200, 24, 76, 148, "TIMEUP");

  // GAMEOVER: the last life falls into a pit.
  quillane::test::WriteStageFile(h.Dir / "system/stages/001.qst",
                                 MakeStage({"17 70 70 70 70 9 70 70 70 70 70"}));
  h.Shell.GameStartCommand();
  h.Shell.Player.Lives = 1;
  ASSERT_TRUE(h.RunUntilState(gsFallGameOver));
  h.Frames(1);
  ExpectSign(h, kGameOverPic, 0, 300, 24, 26, 148, "GAMEOVER");

  // DEMONSTRATION during a demonstration's play.
  TReplayData demo;
  demo.Stage = TopRowStage();
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  demo.Write(bytes);
  std::ofstream(h.Dir / "system/demos/1.QRP", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  h.Shell.TitleCommand();
  h.Shell.StartNextDemo();
  h.SkipToPlay();
  h.Frames(1);
  ExpectSign(h, kSmallLogoPic, 0, 144, 16, 208, 300, "DEMONSTRATION");
}

TEST(Enlarging, EveryPixelBecomesASquareAndNothingOutsideIsTouched) {
  // Pictures 3 and 9 pixels wide (the wider one goes four pixels at a time and
  // then one by one), with a row gap in the source, enlarged by 1 to 5 into a
  // larger canvas with a row gap of its own: each target pixel takes the colour
  // of the source pixel it lies over, and the canvas around stays as it was.
  constexpr int kStride = 10, kRows = 2;
  Pixel source[kRows][kStride];
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kStride; ++x) source[y][x] = Rgb(static_cast<std::uint8_t>(1 + x + 10 * y), 0, 0);
  for (const int width : {3, 9})
    for (int factor = 1; factor <= 5; ++factor) {
      const int stride = width * factor + 2, rows = kRows * factor + 1;
      std::vector<Pixel> canvas(static_cast<std::size_t>(stride * rows), kWhite);
      Enlarge(&source[0][0], width, kRows, kStride, factor, canvas.data(), stride);
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < stride; ++x) {
          const Pixel expected = (x < width * factor && y < kRows * factor) ? source[y / factor][x / factor] : kWhite;
          ASSERT_EQ(canvas[static_cast<std::size_t>(y * stride + x)], expected)
              << "width " << width << " factor " << factor << " at " << x << "," << y;
        }
    }
}

TEST(ChangedBlocks, OnlyTheBlocksThatDifferAreCopiedAndMarked) {
  // A 70 x 40 picture in blocks of 32: three blocks across (the last 6 wide) and
  // two down (the last 8 high). The copy has a row gap of its own, which is never
  // written. Each case changes some pixels of the picture and names the blocks
  // that must be marked, row of blocks by row of blocks.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> pixels;
    std::vector<std::uint8_t> marked;
  };
  const Case cases[] = {
      {"nothing changed", {}, {0, 0, 0, 0, 0, 0}},
      {"the first pixel", {{0, 0}}, {1, 0, 0, 0, 0, 0}},
      {"the last pixel, in the cut corner block", {{69, 39}}, {0, 0, 0, 0, 0, 1}},
      {"both sides of a block edge", {{31, 31}, {32, 32}}, {1, 0, 0, 0, 1, 0}},
      {"one row across all blocks", {{5, 33}, {40, 33}, {66, 33}}, {0, 0, 0, 1, 1, 1}},
  };
  constexpr int kWidth = 70, kHeight = 40, kStride = 72;
  for (const Case& c : cases) {
    Bitmap picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) picture.Set(x, y, Rgb(static_cast<unsigned>(x), static_cast<unsigned>(y), 7));
    std::vector<Pixel> copy(static_cast<std::size_t>(kStride * kHeight), kBlack);
    for (int y = 0; y < kHeight; ++y)
      std::copy(picture.Row(y), picture.Row(y) + kWidth, copy.begin() + y * kStride);
    for (const auto& [x, y] : c.pixels) picture.Set(x, y, kWhite);
    std::vector<TRect> bounds(static_cast<std::size_t>(BlockCount(picture, 32)), TRect{1, 2, 3, 4});
    ASSERT_EQ(bounds.size(), 6u);
    BlockMarks every;
    every.MarkAll();
    const int count = CopyChangedBlocks(picture, copy.data(), kStride, every, bounds.data());
    std::vector<std::uint8_t> marks;
    for (const TRect& r : bounds) marks.push_back(r.Right > r.Left ? 1 : 0);
    EXPECT_EQ(marks, c.marked) << c.what;
    EXPECT_EQ(count, std::count(c.marked.begin(), c.marked.end(), 1)) << c.what;
    for (const auto& [x, y] : c.pixels) {
      const TRect& r = bounds[static_cast<std::size_t>(y / 32 * 3 + x / 32)];
      EXPECT_TRUE(x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) << c.what << " " << x << "," << y;
    }
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(copy[static_cast<std::size_t>(y * kStride + x)], picture.At(x, y)) << c.what;
      for (int x = kWidth; x < kStride; ++x) ASSERT_EQ(copy[static_cast<std::size_t>(y * kStride + x)], kBlack);
    }
  }
}
