// Panel edits by the player: the cell under a click, the click turns, and the
// mouse handler that takes, logs and applies a click.
#include <cmath>

#include "app/Main1.h"
#include "ui/FieldDraw.h"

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

void TForm1::PaintBox1MouseDown(TMouseButton button, int x, int y) {
  CellFromPoint(x, y, ClickedX, ClickedY);
  if (Playing && !Replaying) {
    // Nobody of the stage may stand on the clicked cell.
    int free = Player.IsNotAt(ClickedX, ClickedY) ? 1 : 0;
    for (int i = 1; i <= EnemyCount(); ++i)
      if (Enemies[i].IsNotAt(ClickedX, ClickedY)) ++free;
    std::int32_t& count = ReplayRec.ClickCount;
    if (count >= kLogEntries - 1) count = kLogEntries - 1;
    if (free == EnemyCount() + 1 && (button == TMouseButton::mbLeft || button == TMouseButton::mbRight)) {
      const bool left = button == TMouseButton::mbLeft;
      TClickEntry& e = ReplayRec.Clicks[count];
      e.ClickX = ClickedX;
      e.ClickY = ClickedY;
      e.Button = left ? 1 : 2;
      e.ClickFrame = FrameCount;
      if (left) TurnAnticlockwise(ClickedX, ClickedY, Stage.Map, PanelChanged);
      else TurnClockwise(ClickedX, ClickedY, Stage.Map, PanelChanged);
      ++count;
      if (PanelChanged) Wave1.Play();
    }
  }
  DrawCell(ClickedX, ClickedY);
}

}  // namespace quillane
