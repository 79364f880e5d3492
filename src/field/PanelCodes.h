// Panel codes of the map and their groups. Inside every arrow group the four
// codes point up, left, down, right (base + 0, 1, 2, 3).
#pragma once

#include <cstdint>

namespace quillane::panel {

using Code = std::uint8_t;

inline constexpr Code kCyanGlass = 0;
inline constexpr Code kCyanArrow = 1;        // 1..4, turned by clicks
inline constexpr Code kGreyArrow = 5;        // 5..8, fixed
inline constexpr Code kBluePit = 9, kBluePitShaded = 10;
inline constexpr Code kBlank = 13;           // what taken symbols, jars and leaves become
inline constexpr Code kStartArrow = 14;      // 14..17, the player's start
inline constexpr Code kGoal = 18;
inline constexpr Code kBlossom = 19, kSwan = 20, kWaves = 21, kCrescent = 22;
inline constexpr Code kGreyPlain = 23;
inline constexpr Code kRedArrow = 24;        // 24..27, turn anticlockwise when entered
inline constexpr Code kRedFramed = 28;       // 28..31
inline constexpr Code kGreenPit = 32, kGreenPitShaded = 33;
inline constexpr Code kSlowThree = 36, kSlowTwo = 37, kSlowOne = 38;
inline constexpr Code kFastOne = 39, kFastTwo = 40, kFastThree = 41;
inline constexpr Code kYellowJar = 42, kGreenJar = 43, kRedJar = 44;
inline constexpr Code kLeaf = 45;
inline constexpr Code kGreyGlass = 46;
inline constexpr Code kGreenArrow = 47;      // 47..50, turn clockwise when entered
inline constexpr Code kGreenFramed = 51;     // 51..54
inline constexpr Code kRedPit = 55, kRedPitShaded = 56;
inline constexpr Code kReverseCyan = 59, kReverseRed = 60, kReverseGreen = 61;
inline constexpr Code kReverseGrey = 62, kReverseAll = 63;
inline constexpr Code kHeart = 65, kNote = 66;
inline constexpr Code kBlack = 69;
inline constexpr Code kEmpty = 70;           // fills the built-in fields
inline constexpr Code kLogoBanner = 71;      // 71..73
inline constexpr Code kNotFoundBanner = 74;  // 74..76
inline constexpr Code kNoticeBanner = 77;    // 77..79
inline constexpr Code kLastTile = 91;        // codes above have no tile

// Direction an arrow code points, or -1: 0 up, 1 left, 2 down, 3 right.
enum Dir : int { kNone = -1, kUp = 0, kLeft = 1, kDown = 2, kRight = 3 };

constexpr bool InGroup(Code c, Code base) { return c >= base && c < base + 4; }

constexpr bool IsPit(Code c) {
  return c == kBluePit || c == kBluePitShaded || c == kGreenPit || c == kGreenPitShaded ||
         c == kRedPit || c == kRedPitShaded;
}

// Direction of the arrows that every creature obeys (not the blue start arrows).
constexpr int ArrowDir(Code c) {
  for (Code base : {kCyanArrow, kGreyArrow, kRedArrow, kRedFramed, kGreenArrow, kGreenFramed})
    if (InGroup(c, base)) return c - base;
  return kNone;
}

// Direction for the player creature, who also obeys the blue start arrows.
constexpr int PlayerArrowDir(Code c) {
  return InGroup(c, kStartArrow) ? c - kStartArrow : ArrowDir(c);
}

// The turn a red arrow makes when entered: a quarter anticlockwise (28..31 likewise).
constexpr Code RedTurn(Code c) {
  const Code base = c >= kRedFramed ? kRedFramed : kRedArrow;
  return static_cast<Code>(base + (c - base + 1) % 4);
}

// The turn a green arrow makes when entered: a quarter clockwise (51..54 likewise).
constexpr Code GreenTurn(Code c) {
  const Code base = c >= kGreenFramed ? kGreenFramed : kGreenArrow;
  return static_cast<Code>(base + (c - base + 3) % 4);
}

constexpr bool IsRedTurning(Code c) { return c >= kRedArrow && c <= kRedFramed + 3; }
constexpr bool IsGreenTurning(Code c) { return c >= kGreenArrow && c <= kGreenFramed + 3; }
constexpr bool IsReverse(Code c) { return c >= kReverseCyan && c <= kReverseAll; }
constexpr bool IsJar(Code c) { return c >= kYellowJar && c <= kRedJar; }
constexpr bool IsSymbol(Code c) { return c >= kBlossom && c <= kCrescent; }
constexpr bool IsSpeedPanel(Code c) { return c >= kSlowThree && c <= kFastThree; }

}  // namespace quillane::panel
