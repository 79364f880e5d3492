// The stage checker: reports what a stage holds (time limit, enemies, symbols,
// start, goal, panel groups) and warns of what may make it unsolvable or unfair:
// no start or more than one, an enemy on or near the start or on a panel it sets
// off, a symbol missing or doubled, no goal or more than one, too many enemies,
// codes without a tile, anything in the border ring, something on cell (1, 1),
// no time limit, no designer or comment, and a symbol or goal the creature cannot
// reach from the start. quillane-stagecheck prints it; the stage editor lists the
// warnings beside the field.
#pragma once

#include <string>
#include <vector>

#include "field/StageData.h"

namespace quillane::stages {

// One warning; X and Y are the cell it points at (column 0..12, row 0..11), or -1
// when it is about the stage as a whole.
struct Warning {
  std::string Text;
  int X = -1, Y = -1;
  bool HasCell() const { return X >= 0 && Y >= 0; }
};

struct Report {
  std::vector<std::string> Lines;  // what the stage holds
  std::vector<Warning> Warnings;
};

Report Check(const TStageData& stage);

}  // namespace quillane::stages
