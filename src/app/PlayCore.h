// The one way into a play. Every driver of the game (the window's pump, the
// headless simulator, the tests, replay seeking, the solver, the editor's
// playtest, the fuzz targets) starts, steps, clicks, asks and rewinds a play
// through these few calls, and reads the rest of the shell only to look at it.
//
//   StartStagePlay / StartReplayPlay   begin a play in a mode
//   StepFrame                          one frame step on the game clock
//   OfferClick                         a click on a cell, as the player makes it
//   OutcomeOf                          how the play has come out so far
//   TakeSnapshot / RestoreSnapshot     the play as a value, and back again
#pragma once

#include <cstdint>
#include <string>

#include "app/GameClock.h"
#include "app/PlayState.h"
#include "ui/StatusPanel.h"

namespace quillane {

class TGameShell;

// How a play has come out so far.
enum class PlayOutcome : std::uint8_t { Running, Clear, Lost, Fell };
// The outcome as the simulator prints it: "running", "clear", "lost" or "fell".
const char* OutcomeName(PlayOutcome outcome);

// A play at one moment: its state, the game clock it runs on and what the status
// panel shows. Restoring it puts the game back exactly; stepping a restored
// snapshot gives what stepping the original gave.
struct TPlaySnapshot {
  TPlayState State;
  GameClock Clock;
  TStatusShown Shown;
  // Moves every game-time value (the clock, its countdown, the stopwatches) so
  // that the snapshot's now is `now`: the same play, later or earlier on the clock.
  void MoveClockTo(std::uint32_t now);
};

// A stage file played alone, as Game > Load starts it. False when the file cannot
// be read (reported; nothing changes).
bool StartStagePlay(TGameShell& shell, const std::string& fileName);
// A stage record played alone, as Game > Load starts it once the file is read.
void StartStagePlay(TGameShell& shell, const TStageData& stage);
// A replay record played back, as Replay > Load starts it (not watched: no look-ahead).
void StartReplayPlay(TGameShell& shell, const TReplayData& record);
// One frame step on the game clock: the countdown's ticks due by now, then the step.
void StepFrame(TGameShell& shell);
// A click on cell (x, y) (1..11, 1..10) offered now, between two steps, as the
// player makes it with the mouse: checked now, logged with the frame count, and
// its panel turned by the next StepFrame. True when the play took it into its log.
bool OfferClick(TGameShell& shell, int x, int y, TMouseButton button);
// How the play has come out so far.
PlayOutcome OutcomeOf(const TGameShell& shell);
// The play as it is now.
void TakeSnapshot(const TGameShell& shell, TPlaySnapshot& out);
// Puts the play back as the snapshot has it, clock and status panel included;
// with drawing on the field is drawn again from the restored map.
void RestoreSnapshot(TGameShell& shell, const TPlaySnapshot& snapshot);

}  // namespace quillane
