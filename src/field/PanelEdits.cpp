// Panel edits by the player: the cell under a click and the click turns of the
// cyan, red and green arrows.
#include <cmath>

#include "field/PanelEdits.h"

namespace quillane {

void CellFromPoint(int x, int y, std::uint8_t& column, std::uint8_t& row) {
  column = static_cast<std::uint8_t>(static_cast<std::int64_t>(std::trunc((x + 32.0) / 32.0)));
  row = static_cast<std::uint8_t>(static_cast<std::int64_t>(std::trunc((y + 32.0) / 32.0)));
}

namespace {
// Turns a clickable arrow a number of quarters anticlockwise.
void Turn(int column, int row, TMap& map, bool& changed, int quarter) {
  const std::uint8_t code = MapGet(map, column, row);
  changed = InMap(column, row) && panel::IsClickable(code);
  if (changed) MapSet(map, column, row, panel::Turned(code, quarter));
}
}  // namespace

void TurnAnticlockwise(int column, int row, TMap& map, bool& changed) { Turn(column, row, map, changed, 1); }

void TurnClockwise(int column, int row, TMap& map, bool& changed) { Turn(column, row, map, changed, 3); }

}  // namespace quillane
