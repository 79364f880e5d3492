// Watching a replay: pause, single steps, seeking, speed and taking over. A
// replay is a stage and frame-stamped clicks and the rules are deterministic, so
// the look-ahead that finds where the replay ends also keeps a snapshot of the
// play about every second; any frame is rebuilt from the nearest snapshot before
// it, stepping on with drawing and sound off. Only the steps that the picture
// builds on are drawn, so that the frame shown is the very frame a straight play
// shows there.
#include "app/GameShell.h"

#include <algorithm>

#include "app/PlayCore.h"

namespace quillane {

namespace {
// A replay that never ends is watched up to this step.
constexpr int kWatchLimit = 30000;
// A snapshot every this many steps of the look-ahead (about a second of play).
constexpr int kSnapshotEvery = 40;

bool EndsTheReplay(const TGameShell& f) {
  return f.GameState == gsClear || f.GameState == gsLost || f.Player.Fallen;
}
}  // namespace

void TGameShell::StartWatch() {
  Watching = true;
  WatchPaused = false;
  WatchSpeed = 1;
  WatchFrame = 0;
  // Where the replay ends: played ahead once with a snapshot every second or so,
  // then put back at its start by a seek.
  {
    const DrawingAndSoundOff quiet(*this, true, true);
    WatchSnapshots.clear();
    WatchSnapshots.reserve(kWatchLimit / kSnapshotEvery + 1);
    WatchNotPlayingFrom = kWatchLimit + 1;
    int steps = 0;
    while (steps < kWatchLimit) {
      if (steps % kSnapshotEvery == 0) TakeSnapshot(*this, WatchSnapshots.emplace_back());
      StepFrame(*this);
      ++steps;
      if (!Playing && WatchNotPlayingFrom > steps) WatchNotPlayingFrom = steps;
      if (EndsTheReplay(*this)) break;
    }
    WatchLast = steps;
  }
  SeekReplay(0);
}

void TGameShell::SeekReplay(int frame) {
  if (!Watching || WatchSnapshots.empty()) return;
  frame = std::clamp(frame, 0, WatchLast);
  // A played frame is composed whole from the field and the creatures, so its last
  // step alone is drawn; the frames after play stopped (the dying animation, the
  // TIMEUP over it) build on the ones before, so those are drawn from the last
  // played one on.
  const int drawFrom = frame < WatchNotPlayingFrom ? frame - 1 : std::max(0, WatchNotPlayingFrom - 2);
  const int from = std::clamp(std::max(drawFrom, 0) / kSnapshotEvery, 0,
                              static_cast<int>(WatchSnapshots.size()) - 1);
  {
    const DrawingAndSoundOff quiet(*this, true, true);
    // The snapshot, moved to the clock's now: seeking never turns game time back.
    SeekScratch = WatchSnapshots[from];
    SeekScratch.MoveClockTo(P.Clock().Now);
    RestoreSnapshot(*this, SeekScratch);
    ResumeFromPause();
    for (int k = from * kSnapshotEvery; k < frame; ++k) {
      if (k == drawFrom && quiet.DrawingWasOn()) {
        Drawing = true;
        DrawAllCells();  // the field as the live map has it now
        ResetFrameToField();
      }
      StepFrame(*this);
    }
  }
  if (frame == 0 && Drawing) {
    DrawAllCells();
    ComposePlayfield();
    ShowFrame();
  }
  WatchFrame = frame;
}

void TGameShell::WatchStep() {
  if (Watching) ++WatchFrame;
  FrameStep();
}

int TGameShell::StepsPerFrame() const {
  return WatchingReplay() && !WatchPaused ? WatchSpeed : 1;
}

bool TGameShell::TakesGameTime() const { return Running && !(WatchingReplay() && WatchPaused); }

void TGameShell::RunFastSteps() {
  const int extra = StepsPerFrame() - 1;
  if (extra <= 0) return;
  const DrawingAndSoundOff quiet(*this, false, WatchSpeed > 2);  // too many cues to tell apart
  GameClock& clock = P.Clock();
  for (int i = 0; i < extra && WatchingReplay(); ++i)
    clock.RunStep([this] { ClockTick(); }, [this] { WatchStep(); });
}

void TGameShell::ToggleWatchPause() {
  if (WatchingReplay()) WatchPaused = !WatchPaused;
}

void TGameShell::StepWatchForward() {
  if (!WatchingReplay() || !WatchPaused) return;
  P.Clock().RunStep([this] { ClockTick(); }, [this] { WatchStep(); });
}

void TGameShell::StepWatchBack() {
  if (WatchingReplay() && WatchPaused && WatchFrame > 1) SeekReplay(WatchFrame - 1);
}

void TGameShell::SeekBySeconds(int seconds) {
  if (!WatchingReplay()) return;
  const int target = std::min(WatchFrame, WatchLast) + seconds * 1000 / kFramePeriod;
  SeekReplay(std::clamp(target, 1, WatchLast));
}

void TGameShell::SetWatchSpeed(int speed) {
  if (WatchingReplay() && (speed == 1 || speed == 2 || speed == 4 || speed == 8)) WatchSpeed = speed;
}

void TGameShell::CycleWatchSpeed(bool up) {
  if (!WatchingReplay()) return;
  // The speeds go x1, x2, x4, x8 and stop at either end.
  if (up) WatchSpeed = std::min(WatchSpeed * 2, 8);
  else WatchSpeed = std::max(WatchSpeed / 2, 1);
}

bool TGameShell::TakeOver() {
  if (!WatchingReplay() || !Replaying) return false;
  const bool live = GameState == gsReady || GameState == gsGo || GameState == gsPlay;
  if (!live || Player.Fallen) return false;
  // The clicks applied so far stay in the log; what the replay had yet to play goes.
  int applied = std::clamp(ReplayRec.ClickCount, 0, kLogEntries);
  // Playback passes one empty entry a frame once the replay's own clicks are
  // done; those are no clicks, so the player's clicks go where they began. Kept,
  // they would fill the log and every click of the player's would land on its
  // last entry.
  while (applied > 0 && ReplayRec.Clicks[applied - 1] == TClickEntry{}) --applied;
  ReplayRec.ClickCount = applied;
  ClicksApplied = applied;
  for (int i = applied; i < kLogEntries; ++i) ReplayRec.Clicks[i] = TClickEntry{};
  Replaying = false;
  Watching = false;
  WatchPaused = false;
  WatchSpeed = 1;
  LivePlay = true;
  LivePlayEnded = false;
  LivePlayAssisted = true;  // the replay played its part
  return true;
}

}  // namespace quillane
