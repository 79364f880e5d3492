// Clicks on the playfield: the mouse handler that takes, logs and applies a
// click on a panel.
#include "app/GameShell.h"

namespace quillane {

void TGameShell::FieldClick(TMouseButton button, int x, int y) {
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
      if (PanelChanged) Sounds.Play();
    }
  }
  DrawCell(ClickedX, ClickedY);
}

}  // namespace quillane
