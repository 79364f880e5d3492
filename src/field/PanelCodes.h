// The table of panels: for every code of the map its kind, its designer's token,
// its names, whether a click turns it, whether it has a picture of its own and
// where that picture sits in the panel sheet, and what it does to a creature's
// pace. The rules, the stage kit (checker, solver, stage sources), the editor's
// palette and the help page's panel tables all read this one table. Inside every
// arrow kind the four codes point up, left, down, right (base + 0, 1, 2, 3).
#pragma once

#include <array>
#include <cstdint>

// Marks a text for the translators: Qt's tools collect it from here, and the
// program keeps the Japanese source text until a window translates it.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace quillane::panel {

using Code = std::uint8_t;

inline constexpr Code kCyanGlass = 0;
inline constexpr Code kCyanArrow = 1;        // 1..4, turned by clicks
inline constexpr Code kGreyArrow = 5;        // 5..8, fixed
inline constexpr Code kBluePit = 9, kBluePitShaded = 10;
inline constexpr Code kWhiteTile1 = 11, kWhiteTile2 = 12;
inline constexpr Code kBlank = 13;           // what taken symbols, jars and leaves become
inline constexpr Code kStartArrow = 14;      // 14..17, the player's start
inline constexpr Code kGoal = 18;
inline constexpr Code kBlossom = 19, kSwan = 20, kWaves = 21, kCrescent = 22;
inline constexpr Code kGreyPlain = 23;
inline constexpr Code kRedArrow = 24;        // 24..27, turn anticlockwise when entered
inline constexpr Code kRedFramed = 28;       // 28..31
inline constexpr Code kGreenPit = 32, kGreenPitShaded = 33;
inline constexpr Code kWhiteTile3 = 34, kWhiteTile4 = 35;
inline constexpr Code kSlowThree = 36, kSlowTwo = 37, kSlowOne = 38;
inline constexpr Code kFastOne = 39, kFastTwo = 40, kFastThree = 41;
inline constexpr Code kYellowJar = 42, kGreenJar = 43, kRedJar = 44;
inline constexpr Code kLeaf = 45;
inline constexpr Code kGreyGlass = 46;
inline constexpr Code kGreenArrow = 47;      // 47..50, turn clockwise when entered
inline constexpr Code kGreenFramed = 51;     // 51..54
inline constexpr Code kRedPit = 55, kRedPitShaded = 56;
inline constexpr Code kWhiteTile5 = 57, kWhiteTile6 = 58;
inline constexpr Code kReverseCyan = 59, kReverseRed = 60, kReverseGreen = 61;
inline constexpr Code kReverseGrey = 62, kReverseAll = 63;
inline constexpr Code kBlank2 = 64, kHeart = 65, kNote = 66, kSmile = 67, kFrown = 68;
inline constexpr Code kBlack = 69;
inline constexpr Code kEmpty = 70;           // fills the built-in fields
inline constexpr Code kLogoBanner = 71;      // 71..73
inline constexpr Code kNotFoundBanner = 74;  // 74..76
inline constexpr Code kNoticeBanner = 77;    // 77..79
inline constexpr Code kLastTile = 91;        // codes above have no tile

// Direction an arrow code points, or -1: 0 up, 1 left, 2 down, 3 right.
enum Dir : int { kNone = -1, kUp = 0, kLeft = 1, kDown = 2, kRight = 3 };

constexpr bool InGroup(Code c, Code base) { return c >= base && c < base + 4; }

// What a panel is. The order is the order in which the help page and the editor's
// palette show them.
enum class Kind : std::uint8_t {
  Floor,        // glass, grey plain, empty, black
  Blank,        // blank panels: what taken items become
  Start,        // the player's start arrows
  CyanArrow,
  GreyArrow,
  RedArrow,
  GreenArrow,
  RedFramed,
  GreenFramed,
  BluePit,
  GreenPit,
  RedPit,
  Symbol,
  Goal,
  Jar,
  Leaf,
  Slow,
  Fast,
  Reverse,
  Decoration,   // white tiles, heart, note, faces: floor with a picture
  Banner,       // the built-in fields' banners and the sheet's spare tiles
  NoTile,       // above 91: drawn as cyan glass
};
inline constexpr int kKinds = static_cast<int>(Kind::NoTile) + 1;

// A kind's names: the checker's plural in English and the palette's heading in
// Japanese (the source text of the translation, in the context "PanelKind").
struct KindInfo {
  const char* Plural;
  const char* Heading;
};
inline constexpr std::array<KindInfo, kKinds> kKindInfo{{
    {"floor panels", QT_TRANSLATE_NOOP("PanelKind", "床")},
    {"blank panels", QT_TRANSLATE_NOOP("PanelKind", "無地")},
    {"start arrows", QT_TRANSLATE_NOOP("PanelKind", "スタートの矢印")},
    {"cyan arrows", QT_TRANSLATE_NOOP("PanelKind", "水色の矢印")},
    {"grey arrows", QT_TRANSLATE_NOOP("PanelKind", "灰色の矢印")},
    {"red arrows", QT_TRANSLATE_NOOP("PanelKind", "赤の矢印")},
    {"green arrows", QT_TRANSLATE_NOOP("PanelKind", "緑の矢印")},
    {"red framed arrows", QT_TRANSLATE_NOOP("PanelKind", "赤枠の矢印")},
    {"green framed arrows", QT_TRANSLATE_NOOP("PanelKind", "緑枠の矢印")},
    {"blue pits", QT_TRANSLATE_NOOP("PanelKind", "青い穴")},
    {"green pits", QT_TRANSLATE_NOOP("PanelKind", "緑の穴")},
    {"red pits", QT_TRANSLATE_NOOP("PanelKind", "赤い穴")},
    {"symbols", QT_TRANSLATE_NOOP("PanelKind", "シンボル")},
    {"goal", QT_TRANSLATE_NOOP("PanelKind", "ゴール")},
    {"jars", QT_TRANSLATE_NOOP("PanelKind", "つぼ")},
    {"leaves", QT_TRANSLATE_NOOP("PanelKind", "葉")},
    {"slow panels", QT_TRANSLATE_NOOP("PanelKind", "遅くするパネル")},
    {"fast panels", QT_TRANSLATE_NOOP("PanelKind", "速くするパネル")},
    {"reverse panels", QT_TRANSLATE_NOOP("PanelKind", "反転パネル")},
    {"white tiles and pictures", QT_TRANSLATE_NOOP("PanelKind", "白いタイルと絵")},
    {"banner tiles", QT_TRANSLATE_NOOP("PanelKind", "看板")},
    {"codes without a tile", QT_TRANSLATE_NOOP("PanelKind", "絵のないコード")},
}};

// One panel code.
struct PanelInfo {
  Kind Group = Kind::NoTile;   // what it is
  const char* Token = "";      // the designer's two-character mnemonic, or "" (written as a number)
  const char* Name = nullptr;  // English name for reports, or null (reports say "panel N")
  const char* ShortName = nullptr;  // the palette's Japanese name (context "Palette"), or null ("コード N")
  bool Clickable = false;      // a click turns it
  bool Visible = false;        // has a picture of its own on the field
  bool Placeable = false;      // offered by the editor's palette
  std::uint8_t PictureColumn = 0, PictureRow = 0;  // its cell in the panel sheet (23 to a row)
  double PaceX = 1, PaceY = 1;  // a speed panel's factor on a horizontal / vertical step
  double JarPace = 0;           // a jar: the pace of the player who eats it
  int JarEnemyKind = 0;         // a jar: the kind an enemy that eats it becomes
};

namespace detail {
// One row of the table as it is written below.
struct Row {
  std::uint8_t Value;
  Kind Group;
  const char* Token;
  const char* Name;
  const char* ShortName;
};
// clang-format off
inline constexpr Row kRows[] = {
    {0, Kind::Floor, "..", "cyan glass", QT_TRANSLATE_NOOP("Palette", "水色ガラス")},
    {1, Kind::CyanArrow, "^c", "cyan arrow up", QT_TRANSLATE_NOOP("Palette", "水色上")},
    {2, Kind::CyanArrow, "<c", "cyan arrow left", QT_TRANSLATE_NOOP("Palette", "水色左")},
    {3, Kind::CyanArrow, "vc", "cyan arrow down", QT_TRANSLATE_NOOP("Palette", "水色下")},
    {4, Kind::CyanArrow, ">c", "cyan arrow right", QT_TRANSLATE_NOOP("Palette", "水色右")},
    {5, Kind::GreyArrow, "^x", "grey arrow up", QT_TRANSLATE_NOOP("Palette", "灰色上")},
    {6, Kind::GreyArrow, "<x", "grey arrow left", QT_TRANSLATE_NOOP("Palette", "灰色左")},
    {7, Kind::GreyArrow, "vx", "grey arrow down", QT_TRANSLATE_NOOP("Palette", "灰色下")},
    {8, Kind::GreyArrow, ">x", "grey arrow right", QT_TRANSLATE_NOOP("Palette", "灰色右")},
    {9, Kind::BluePit, "Ob", "blue pit", QT_TRANSLATE_NOOP("Palette", "青い穴")},
    {10, Kind::BluePit, "OB", "blue pit (shaded)", QT_TRANSLATE_NOOP("Palette", "青い穴(影)")},
    {11, Kind::Decoration, "w1", "white tile", QT_TRANSLATE_NOOP("Palette", "白タイル1")},
    {12, Kind::Decoration, "w2", "white tile", QT_TRANSLATE_NOOP("Palette", "白タイル2")},
    {13, Kind::Blank, "[]", "blank panel", QT_TRANSLATE_NOOP("Palette", "無地")},
    {14, Kind::Start, "^s", "start arrow up", QT_TRANSLATE_NOOP("Palette", "スタート上")},
    {15, Kind::Start, "<s", "start arrow left", QT_TRANSLATE_NOOP("Palette", "スタート左")},
    {16, Kind::Start, "vs", "start arrow down", QT_TRANSLATE_NOOP("Palette", "スタート下")},
    {17, Kind::Start, ">s", "start arrow right", QT_TRANSLATE_NOOP("Palette", "スタート右")},
    {18, Kind::Goal, "GG", "goal", QT_TRANSLATE_NOOP("Palette", "ゴール")},
    {19, Kind::Symbol, "*b", "blossom", QT_TRANSLATE_NOOP("Palette", "花")},
    {20, Kind::Symbol, "*s", "swan", QT_TRANSLATE_NOOP("Palette", "白鳥")},
    {21, Kind::Symbol, "*w", "waves", QT_TRANSLATE_NOOP("Palette", "波")},
    {22, Kind::Symbol, "*c", "crescent", QT_TRANSLATE_NOOP("Palette", "三日月")},
    {23, Kind::Floor, "##", "grey plain panel", QT_TRANSLATE_NOOP("Palette", "灰色の板")},
    {24, Kind::RedArrow, "^r", "red arrow up", QT_TRANSLATE_NOOP("Palette", "赤上")},
    {25, Kind::RedArrow, "<r", "red arrow left", QT_TRANSLATE_NOOP("Palette", "赤左")},
    {26, Kind::RedArrow, "vr", "red arrow down", QT_TRANSLATE_NOOP("Palette", "赤下")},
    {27, Kind::RedArrow, ">r", "red arrow right", QT_TRANSLATE_NOOP("Palette", "赤右")},
    {28, Kind::RedFramed, "^R", "red framed arrow up", QT_TRANSLATE_NOOP("Palette", "赤枠上")},
    {29, Kind::RedFramed, "<R", "red framed arrow left", QT_TRANSLATE_NOOP("Palette", "赤枠左")},
    {30, Kind::RedFramed, "vR", "red framed arrow down", QT_TRANSLATE_NOOP("Palette", "赤枠下")},
    {31, Kind::RedFramed, ">R", "red framed arrow right", QT_TRANSLATE_NOOP("Palette", "赤枠右")},
    {32, Kind::GreenPit, "Og", "green pit", QT_TRANSLATE_NOOP("Palette", "緑の穴")},
    {33, Kind::GreenPit, "OG", "green pit (shaded)", QT_TRANSLATE_NOOP("Palette", "緑の穴(影)")},
    {34, Kind::Decoration, "w3", "white tile", QT_TRANSLATE_NOOP("Palette", "白タイル3")},
    {35, Kind::Decoration, "w4", "white tile", QT_TRANSLATE_NOOP("Palette", "白タイル4")},
    {36, Kind::Slow, "s3", "slow panel !!!", QT_TRANSLATE_NOOP("Palette", "遅い!!!")},
    {37, Kind::Slow, "s2", "slow panel !!", QT_TRANSLATE_NOOP("Palette", "遅い!!")},
    {38, Kind::Slow, "s1", "slow panel !", QT_TRANSLATE_NOOP("Palette", "遅い!")},
    {39, Kind::Fast, "f1", "fast panel !", QT_TRANSLATE_NOOP("Palette", "速い!")},
    {40, Kind::Fast, "f2", "fast panel !!", QT_TRANSLATE_NOOP("Palette", "速い!!")},
    {41, Kind::Fast, "f3", "fast panel !!!", QT_TRANSLATE_NOOP("Palette", "速い!!!")},
    {42, Kind::Jar, "jy", "yellow jar", QT_TRANSLATE_NOOP("Palette", "黄のつぼ")},
    {43, Kind::Jar, "jg", "green jar", QT_TRANSLATE_NOOP("Palette", "緑のつぼ")},
    {44, Kind::Jar, "jr", "red jar", QT_TRANSLATE_NOOP("Palette", "赤のつぼ")},
    {45, Kind::Leaf, "lf", "leaf", QT_TRANSLATE_NOOP("Palette", "葉")},
    {46, Kind::Floor, "::", "grey glass", QT_TRANSLATE_NOOP("Palette", "灰色ガラス")},
    {47, Kind::GreenArrow, "^g", "green arrow up", QT_TRANSLATE_NOOP("Palette", "緑上")},
    {48, Kind::GreenArrow, "<g", "green arrow left", QT_TRANSLATE_NOOP("Palette", "緑左")},
    {49, Kind::GreenArrow, "vg", "green arrow down", QT_TRANSLATE_NOOP("Palette", "緑下")},
    {50, Kind::GreenArrow, ">g", "green arrow right", QT_TRANSLATE_NOOP("Palette", "緑右")},
    {51, Kind::GreenFramed, "^G", "green framed arrow up", QT_TRANSLATE_NOOP("Palette", "緑枠上")},
    {52, Kind::GreenFramed, "<G", "green framed arrow left", QT_TRANSLATE_NOOP("Palette", "緑枠左")},
    {53, Kind::GreenFramed, "vG", "green framed arrow down", QT_TRANSLATE_NOOP("Palette", "緑枠下")},
    {54, Kind::GreenFramed, ">G", "green framed arrow right", QT_TRANSLATE_NOOP("Palette", "緑枠右")},
    {55, Kind::RedPit, "Or", "red pit", QT_TRANSLATE_NOOP("Palette", "赤い穴")},
    {56, Kind::RedPit, "OR", "red pit (shaded)", QT_TRANSLATE_NOOP("Palette", "赤い穴(影)")},
    {57, Kind::Decoration, "w5", "white tile", QT_TRANSLATE_NOOP("Palette", "白タイル5")},
    {58, Kind::Decoration, "w6", "white tile", QT_TRANSLATE_NOOP("Palette", "白タイル6")},
    {59, Kind::Reverse, "Rc", "cyan reverse panel", QT_TRANSLATE_NOOP("Palette", "水色の反転")},
    {60, Kind::Reverse, "Rr", "red reverse panel", QT_TRANSLATE_NOOP("Palette", "赤の反転")},
    {61, Kind::Reverse, "Rg", "green reverse panel", QT_TRANSLATE_NOOP("Palette", "緑の反転")},
    {62, Kind::Reverse, "Rx", "grey reverse panel", QT_TRANSLATE_NOOP("Palette", "灰色の反転")},
    {63, Kind::Reverse, "Ry", "yellow reverse panel", QT_TRANSLATE_NOOP("Palette", "黄の反転")},
    {64, Kind::Blank, "bb", "blank panel", QT_TRANSLATE_NOOP("Palette", "無地2")},
    {65, Kind::Decoration, "hh", "heart panel", QT_TRANSLATE_NOOP("Palette", "ハート")},
    {66, Kind::Decoration, "nn", "note panel", QT_TRANSLATE_NOOP("Palette", "音符")},
    {67, Kind::Decoration, ":)", "smiling face", QT_TRANSLATE_NOOP("Palette", "笑顔")},
    {68, Kind::Decoration, ":(", "frowning face", QT_TRANSLATE_NOOP("Palette", "泣き顔")},
    {69, Kind::Floor, "XX", "black panel", QT_TRANSLATE_NOOP("Palette", "黒")},
    {70, Kind::Floor, "__", "empty panel", QT_TRANSLATE_NOOP("Palette", "空")},
};
// clang-format on

// The pace factors of the slow and fast panels on a horizontal and a vertical step.
inline constexpr double kPaceX[6] = {0.1, 0.2, 0.4, 2, 4, 8};
inline constexpr double kPaceY[6] = {0.1, 0.2, 0.4, 4, 8, 8};
// The jars' paces for the player and the kinds an enemy becomes (yellow, green, red).
inline constexpr double kJarPace[3] = {1.0, 2.0, 4.0};
inline constexpr int kJarEnemyKind[3] = {2, 1, 3};

// The whole table, one entry for each of the 256 codes.
constexpr std::array<PanelInfo, 256> MakeTable() {
  std::array<PanelInfo, 256> t{};
  for (int c = 0; c < 256; ++c) {
    PanelInfo& p = t[c];
    p.Visible = c <= kLastTile;
    p.Group = p.Visible ? Kind::Banner : Kind::NoTile;
    const int picture = p.Visible ? c : 0;  // a code without a tile shows cyan glass
    p.PictureColumn = static_cast<std::uint8_t>(picture % 23);
    p.PictureRow = static_cast<std::uint8_t>(picture / 23);
  }
  for (const Row& r : kRows) {
    PanelInfo& p = t[r.Value];
    p.Group = r.Group;
    p.Token = r.Token;
    p.Name = r.Name;
    p.ShortName = r.ShortName;
    p.Placeable = true;
    p.Clickable = r.Group == Kind::CyanArrow || r.Group == Kind::RedArrow || r.Group == Kind::GreenArrow;
    if (r.Group == Kind::Slow || r.Group == Kind::Fast) {
      p.PaceX = kPaceX[r.Value - kSlowThree];
      p.PaceY = kPaceY[r.Value - kSlowThree];
    }
    if (r.Group == Kind::Jar) {
      p.JarPace = kJarPace[r.Value - kYellowJar];
      p.JarEnemyKind = kJarEnemyKind[r.Value - kYellowJar];
    }
  }
  return t;
}
}  // namespace detail

inline constexpr std::array<PanelInfo, 256> kPanels = detail::MakeTable();

// What the table says of a code.
constexpr const PanelInfo& Info(Code c) { return kPanels[c]; }
constexpr Kind KindOf(Code c) { return kPanels[c].Group; }
constexpr const KindInfo& InfoOf(Kind k) { return kKindInfo[static_cast<int>(k)]; }

// The base code of an arrow kind (its "up" code), or -1 for a kind that is no arrow.
constexpr int ArrowBase(Kind k) {
  switch (k) {
    case Kind::Start: return kStartArrow;
    case Kind::CyanArrow: return kCyanArrow;
    case Kind::GreyArrow: return kGreyArrow;
    case Kind::RedArrow: return kRedArrow;
    case Kind::GreenArrow: return kGreenArrow;
    case Kind::RedFramed: return kRedFramed;
    case Kind::GreenFramed: return kGreenFramed;
    default: return -1;
  }
}

constexpr bool IsClickable(Code c) { return kPanels[c].Clickable; }

constexpr bool IsPit(Code c) {
  const Kind k = KindOf(c);
  return k == Kind::BluePit || k == Kind::GreenPit || k == Kind::RedPit;
}

// Direction of the arrows that every creature obeys (not the blue start arrows).
constexpr int ArrowDir(Code c) {
  const Kind k = KindOf(c);
  if (k == Kind::Start) return kNone;
  const int base = ArrowBase(k);
  return base < 0 ? kNone : c - base;
}

// Direction for the player creature, who also obeys the blue start arrows.
constexpr int PlayerArrowDir(Code c) {
  const int base = ArrowBase(KindOf(c));
  return base < 0 ? kNone : c - base;
}

// The code of the same arrow kind turned a number of quarters anticlockwise.
constexpr Code Turned(Code c, int quarters) {
  const int base = ArrowBase(KindOf(c));
  return static_cast<Code>(base + (c - base + quarters) % 4);
}

// The turn a red arrow makes when entered: a quarter anticlockwise (28..31 likewise).
constexpr Code RedTurn(Code c) { return Turned(c, 1); }

// The turn a green arrow makes when entered: a quarter clockwise (51..54 likewise).
constexpr Code GreenTurn(Code c) { return Turned(c, 3); }

constexpr bool IsRedTurning(Code c) { return KindOf(c) == Kind::RedArrow || KindOf(c) == Kind::RedFramed; }
constexpr bool IsGreenTurning(Code c) { return KindOf(c) == Kind::GreenArrow || KindOf(c) == Kind::GreenFramed; }
constexpr bool IsReverse(Code c) { return KindOf(c) == Kind::Reverse; }
constexpr bool IsJar(Code c) { return KindOf(c) == Kind::Jar; }
constexpr bool IsSymbol(Code c) { return KindOf(c) == Kind::Symbol; }
constexpr bool IsSpeedPanel(Code c) { return KindOf(c) == Kind::Slow || KindOf(c) == Kind::Fast; }

// The arrow kinds a reverse panel turns round (framed arrows never).
constexpr bool Reverses(Code reverse, Kind arrows) {
  switch (reverse) {
    case kReverseCyan: return arrows == Kind::CyanArrow;
    case kReverseRed: return arrows == Kind::RedArrow;
    case kReverseGreen: return arrows == Kind::GreenArrow;
    case kReverseGrey: return arrows == Kind::GreyArrow;
    case kReverseAll:
      return arrows == Kind::CyanArrow || arrows == Kind::RedArrow || arrows == Kind::GreenArrow ||
             arrows == Kind::GreyArrow;
    default: return false;
  }
}

static_assert(kPanels[kLastTile].Visible && !kPanels[kLastTile + 1].Visible);
static_assert(IsClickable(kCyanArrow + 3) && !IsClickable(kGreyArrow) && !IsClickable(kRedFramed));
static_assert(ArrowDir(kStartArrow + 2) == kNone && PlayerArrowDir(kStartArrow + 2) == kDown);
static_assert(RedTurn(kRedFramed + 3) == kRedFramed && GreenTurn(kGreenArrow) == kGreenArrow + 3);

}  // namespace quillane::panel
