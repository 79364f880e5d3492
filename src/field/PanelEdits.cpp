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
// The clickable groups: cyan 1..4, red 24..27, green 47..50.
bool Clickable(std::uint8_t code, std::uint8_t& base) {
  for (std::uint8_t b : {panel::kCyanArrow, panel::kRedArrow, panel::kGreenArrow})
    if (panel::InGroup(code, b)) {
      base = b;
      return true;
    }
  return false;
}

void Turn(int column, int row, TMap& map, bool& changed, int quarter) {
  std::uint8_t base = 0;
  const std::uint8_t code = MapGet(map, column, row);
  changed = InMap(column, row) && Clickable(code, base);
  if (changed) MapSet(map, column, row, static_cast<std::uint8_t>(base + (code - base + quarter) % 4));
}
}  // namespace

void TurnAnticlockwise(int column, int row, TMap& map, bool& changed) { Turn(column, row, map, changed, 1); }

void TurnClockwise(int column, int row, TMap& map, bool& changed) { Turn(column, row, map, changed, 3); }

}  // namespace quillane
