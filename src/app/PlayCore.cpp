// The one way into a play: starting, stepping, clicking, asking and rewinding.
#include "app/PlayCore.h"

#include "app/GameShell.h"

namespace quillane {

const char* OutcomeName(PlayOutcome outcome) {
  switch (outcome) {
    case PlayOutcome::Clear: return "clear";
    case PlayOutcome::Lost: return "lost";
    case PlayOutcome::Fell: return "fell";
    case PlayOutcome::Running: break;
  }
  // Running, and any value outside the four listed, gives "running".
  return "running";
}

void TPlaySnapshot::MoveClockTo(std::uint32_t now) {
  // Unsigned arithmetic wraps: with Clock.Now 0xFFFFFF00 and now 0x100, shift is 0x200, and adding
  // it wraps Now to 0x100.
  const std::uint32_t shift = now - Clock.Now;  // modulo 2^32, as the clock runs
  Clock.Now += shift;
  Clock.TimerNextDue += shift;
  // Only a stopwatch whose Armed flag is clear has its StartTime moved.
  for (TStopWatch* w : {&State.StateWatch, &State.BonusWatch})
    if (!w->Armed) w->StartTime += shift;
}

bool StartStagePlay(TGameShell& shell, const std::string& fileName) {
  return shell.OpenStageFile(fileName);
}

void StartStagePlay(TGameShell& shell, const TStageData& stage) {
  shell.GameMode = gmSingle;
  shell.Player.ResetScoreBoard();
  shell.StartStage(false, shell.CurrentFile, &stage);
}

void StartReplayPlay(TGameShell& shell, const TReplayData& record) {
  shell.GameMode = gmSingle;
  shell.ReplayRec = record;
  shell.Player.ResetScoreBoard();
  shell.StartStage(true, shell.CurrentFile);
}

void StepFrame(TGameShell& shell) {
  // The clock calls ClockTick for each countdown tick due, and FrameStep for the step itself.
  shell.P.Clock().RunStep([&shell] { shell.ClockTick(); }, [&shell] { shell.FrameStep(); });
}

bool OfferClick(TGameShell& shell, int x, int y, TMouseButton button) {
  // Cells are 32 pixels and 1-based: cell (1, 1) becomes pixel (0, 0), and cell (11, 10) becomes
  // (320, 288).
  return shell.FieldClick(button, 32 * (x - 1), 32 * (y - 1));
}

PlayOutcome OutcomeOf(const TGameShell& shell) {
  if (shell.GameState == gsClear) return PlayOutcome::Clear;
  if (shell.GameState == gsLost) return PlayOutcome::Lost;
  // The game state is checked first, so a clear or a loss wins over a fall.
  if (shell.Player.Fallen) return PlayOutcome::Fell;
  return PlayOutcome::Running;
}

void TakeSnapshot(const TGameShell& shell, TPlaySnapshot& out) {
  // Assigning the shell to the TPlayState copies only its TPlayState base.
  out.State = shell;  // the play state part of the shell
  out.Clock = shell.P.Clock();
  out.Shown = shell.Status.Shown;
}

void RestoreSnapshot(TGameShell& shell, const TPlaySnapshot& snapshot) {
  // This copies the creatures' Host pointers as the snapshot's source held them, so the lines
  // below point them back at this shell.
  static_cast<TPlayState&>(shell) = snapshot.State;
  // The creatures answer to the shell they play in.
  shell.Player.Host = &shell;
  for (TLifeEnemy& e : shell.Enemies) e.Host = &shell;
  shell.P.Clock() = snapshot.Clock;
  shell.Status.ShowAll(snapshot.Shown);
  if (shell.Drawing) {
    shell.DrawAllCells();
    shell.ComposePlayfield();
  }
}

}  // namespace quillane
