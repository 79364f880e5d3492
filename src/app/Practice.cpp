// Practice aids of a stage played alone: rewind and the stranded notice.
#include "app/Practice.h"

#include "app/GameShell.h"
#include "field/PanelCodes.h"

namespace quillane {

bool PracticeOpen(const TGameShell& shell) {
  if (shell.GameMode != gmSingle || !shell.LivePlay || shell.LivePlayEnded || shell.Replaying) return false;
  return shell.GameState == gsReady || shell.GameState == gsGo || shell.GameState == gsPlay;
}

bool PlayerStranded(const TGameShell& shell) {
  if (!PracticeOpen(shell) || shell.GameState != gsPlay) return false;
  const TLife& p = shell.Player;
  if (p.Fallen) return false;
  if (p.PixelX >= 0 && p.PixelX <= kFieldWidth - 32 && p.PixelY >= 0 && p.PixelY <= kFieldHeight - 32) return false;
  // Off the eleven by ten cells, and nothing on its way out there (the border of
  // the map, then nothing at all) could turn it back: every cell ahead is empty.
  const auto cellOf = [](std::int32_t pixel) { return pixel >= 0 ? pixel / 32 + 1 : (pixel - 31) / 32 + 1; };
  int x = cellOf(p.PixelX), y = cellOf(p.PixelY);
  const int dx = p.StepX > 0 ? 1 : p.StepX < 0 ? -1 : 0;
  const int dy = p.StepY > 0 ? 1 : p.StepY < 0 ? -1 : 0;
  for (int k = 0; k < kMapColumns + kMapRows && InMap(x, y); ++k, x += dx, y += dy) {
    const std::uint8_t code = MapGet(shell.Stage.Map, x, y);
    if (code != 0 && code != panel::kBlank) return false;
    if (dx == 0 && dy == 0) break;
  }
  return true;
}

void TRewind::Note(const TGameShell& shell) {
  if (!PracticeOpen(shell)) return;
  if (ring_.empty()) ring_.resize(kKept);  // once, after a frame step, never inside one
  const std::uint32_t now = shell.P.Clock().Now;
  if (count_ > 0 && now - At(count_ - 1).Clock.Now < kEveryMs) return;
  if (count_ == kKept) {
    first_ = (first_ + 1) % kKept;
    --count_;
  }
  TakeSnapshot(shell, At(count_));
  ++count_;
}

bool TRewind::Back(TGameShell& shell) {
  if (!PracticeOpen(shell) || count_ == 0) return false;
  const std::uint32_t now = shell.P.Clock().Now;
  // The last note at least kBackMs before now, or the oldest.
  std::size_t i = count_ - 1;
  while (i > 0 && now - At(i).Clock.Now < kBackMs) --i;
  count_ = i + 1;
  // A paused play stays paused at its new moment.
  const bool paused = shell.PlayerPaused;
  if (paused) shell.ResumeFromPause();
  RestoreSnapshot(shell, At(i));
  shell.LivePlayAssisted = true;
  if (paused) shell.PauseKey();
  else shell.ShowFrame();
  return true;
}

}  // namespace quillane
