// The stage checker: reports what a stage holds (time limit, enemies, symbols,
// start, goal, panel groups) and warns of what may make it unsolvable or unfair:
// no start or more than one, an enemy that catches the creature within a second
// of the start (played through the real rules) or stands on a panel it sets off,
// a symbol missing or doubled, no goal or more than one, too many enemies, codes
// without a tile, anything in the border ring, something on cell (1, 1), no time
// limit, no designer or comment, a start whose path ends in a pit, off the field
// or in a circle before the player can steer, and a symbol or goal the creature
// cannot reach from the start. Each finding says what is wrong, where and what
// to do, in English for the tools and in Japanese for the editor to translate. quillane-stagecheck prints it; the stage editor lists the
// warnings beside the field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "field/StageData.h"

namespace quillane::stages {

// A value a finding names: its English words for the tools and, where it is a
// name the editor translates, its Japanese source text (context "Palette").
struct Arg {
  std::string En;
  const char* Ja = nullptr;
};

// One finding: what is wrong, where, and what to do. Text is the English the tools
// print; Template is the Japanese source text the editor translates (context
// "Finding"), with %1, %2 ... standing for Args. X and Y are the cell it points at
// (column 0..12, row 0..11), or -1 when it is about the stage as a whole.
struct Warning {
  std::string Text;
  int X = -1, Y = -1;
  const char* Template = "";
  std::vector<Arg> Args;
  bool Impossible = false;  // the finding proves that the stage cannot be cleared
  bool HasCell() const { return X >= 0 && Y >= 0; }
};

struct Report {
  std::vector<std::string> Lines;  // what the stage holds
  std::vector<Warning> Warnings;
};

Report Check(const TStageData& stage);

// A text with %1, %2 ... filled in from the arguments' English words.
std::string Fill(std::string_view text, const std::vector<Arg>& args);

}  // namespace quillane::stages
