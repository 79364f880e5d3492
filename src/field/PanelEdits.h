// Panel edits by the player: the map cell under a playfield pixel and the click
// turns of the cyan, red and green arrows, shared by the mouse and the replay.
#pragma once

#include <cstdint>

#include "field/StageData.h"

namespace quillane {

// Map cell of a playfield pixel (unsigned bytes: negative pixels wrap).
void CellFromPoint(int x, int y, std::uint8_t& column, std::uint8_t& row);
// Click turns of the cyan, red and green arrows; Changed tells whether the cell changed.
void TurnAnticlockwise(int column, int row, TMap& map, bool& changed);
void TurnClockwise(int column, int row, TMap& map, bool& changed);

}  // namespace quillane
