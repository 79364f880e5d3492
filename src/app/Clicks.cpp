// Clicks on the playfield. A click the player makes is checked when it is made
// and written to the click log stamped with the frame; the frame step then
// applies the log's due entries, the player's own and a replay's alike, so a
// live play and the replay of its log turn the same panels in the same steps.
#include <algorithm>

#include "app/GameShell.h"

namespace quillane {

bool TGameShell::FieldClick(TMouseButton button, int x, int y) {
  CellFromPoint(x, y, ClickedX, ClickedY);
  bool taken = false;
  if (Playing && !Replaying) {
    // Nobody of the stage may stand on the clicked cell, as they stand now.
    int free = Player.IsNotAt(ClickedX, ClickedY) ? 1 : 0;
    for (int i = 1; i <= EnemyCount(); ++i)
      if (Enemies[i].IsNotAt(ClickedX, ClickedY)) ++free;
    std::int32_t& count = ReplayRec.ClickCount;
    if (count >= kLogEntries - 1) count = kLogEntries - 1;
    if (count < 0) count = 0;
    if (free == EnemyCount() + 1 && (button == TMouseButton::mbLeft || button == TMouseButton::mbRight)) {
      TClickEntry& e = ReplayRec.Clicks[count];
      e.ClickX = ClickedX;
      e.ClickY = ClickedY;
      e.Button = button == TMouseButton::mbLeft ? 1 : 2;
      e.ClickFrame = FrameCount;
      // A full log writes its last entry again: that click comes due once more.
      if (ClicksApplied > count) ClicksApplied = count;
      ++count;
      taken = true;
    }
  }
  DrawCell(ClickedX, ClickedY);
  return taken;
}

void TGameShell::PlayDueClick() {
  // A playback runs through the whole log; a live play up to the player's last click.
  std::int32_t& cursor = Replaying ? ReplayRec.ClickCount : ClicksApplied;
  const std::int32_t end = Replaying ? kLogEntries : std::min(ReplayRec.ClickCount, kLogEntries);
  if (cursor < 0 || cursor >= end) return;
  const TClickEntry& e = ReplayRec.Clicks[cursor];
  if (e.ClickFrame > FrameCount) return;
  ++cursor;
  ClicksApplied = cursor;
  ApplyClick(e);
}

void TGameShell::ApplyClick(const TClickEntry& e) {
  if (e.Button == 1) {
    TurnAnticlockwise(e.ClickX, e.ClickY, Stage.Map, PanelChanged);
    if (PanelChanged) Sounds.Play();
  } else if (e.Button == 2) {
    TurnClockwise(e.ClickX, e.ClickY, Stage.Map, PanelChanged);
    if (PanelChanged) Sounds.Play();
  }
  DrawCell(e.ClickX, e.ClickY);
}

}  // namespace quillane
