// Watching a replay: pause, single steps, seeking, speed and taking over. A
// replay is a stage and frame-stamped clicks and the rules are deterministic, so
// any frame is rebuilt by playing the record again from its start with drawing
// and sound off; only the last steps before the frame are drawn, so that the
// frame shown is the very frame a straight play shows there.
#include "app/GameShell.h"

#include <algorithm>

namespace quillane {

namespace {
// Steps drawn at the end of a seek: enough for every picture that builds on the
// frames before it (the dying animation and the TIMEUP that follows it).
constexpr int kDrawnTail = 64;
// A replay that never ends is watched up to this step.
constexpr int kWatchLimit = 30000;

bool EndsTheReplay(const TGameShell& f) {
  return f.GameState == gsClear || f.GameState == gsLost || f.Player.Fallen;
}
}  // namespace

void TGameShell::StartWatch() {
  Watching = true;
  WatchPaused = false;
  WatchSpeed = 1;
  WatchFrame = 0;
  WatchedRecord = ReplayRec;
  WatchStartPlayer = Player;
  WatchStartEnemies = Enemies;
  WatchStartBonus = BonusWatch;
  // Where the replay ends: played ahead once, then started again.
  const bool drawing = Drawing;
  const bool sound = SoundSwitch.On;
  Drawing = false;
  SoundSwitch.On = false;
  GameClock& clock = P.Clock();
  int steps = 0;
  while (steps < kWatchLimit) {
    clock.RunStep([this] { ClockTick(); }, [this] { FrameStep(); });
    ++steps;
    if (EndsTheReplay(*this)) break;
  }
  WatchLast = steps;
  Drawing = drawing;
  SoundSwitch.On = sound;
  SeekReplay(0);
}

void TGameShell::SeekReplay(int frame) {
  if (!Watching) return;
  frame = std::clamp(frame, 0, WatchLast);
  const bool drawing = Drawing;
  const bool sound = SoundSwitch.On;
  Drawing = false;
  SoundSwitch.On = false;
  // The replay's start, as the load or the Play command made it.
  Player = WatchStartPlayer;
  Enemies = WatchStartEnemies;
  BonusWatch = WatchStartBonus;
  ReplayRec = WatchedRecord;
  GameMode = gmSingle;
  StartStage(true, CurrentFile);
  Watching = true;
  Status.ShowScore(Player.Score);
  Status.ShowLives(Player.Lives);
  GameClock& clock = P.Clock();
  const int tail = std::min(frame, kDrawnTail);
  for (int k = 0; k < frame; ++k) {
    if (k == frame - tail && drawing) {
      Drawing = true;
      DrawAllCells();  // the field as the live map has it now
      CopyWhole(FrameBmp, FieldBmp);
    }
    clock.RunStep([this] { ClockTick(); }, [this] { FrameStep(); });
  }
  Drawing = drawing;
  SoundSwitch.On = sound;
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
  const bool sound = SoundSwitch.On;
  if (WatchSpeed > 2) SoundSwitch.On = false;  // too many cues to tell apart
  GameClock& clock = P.Clock();
  for (int i = 0; i < extra && WatchingReplay(); ++i)
    clock.RunStep([this] { ClockTick(); }, [this] { WatchStep(); });
  SoundSwitch.On = sound;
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
  if (up) WatchSpeed = WatchSpeed >= 8 ? 1 : WatchSpeed * 2;
  else WatchSpeed = WatchSpeed <= 1 ? 8 : WatchSpeed / 2;
}

bool TGameShell::TakeOver() {
  if (!WatchingReplay() || !Replaying) return false;
  const bool live = GameState == gsReady || GameState == gsGo || GameState == gsPlay;
  if (!live || Player.Fallen) return false;
  // The clicks applied so far stay in the log; what the replay had yet to play goes.
  const int applied = std::clamp(ReplayRec.ClickCount, 0, kLogEntries);
  for (int i = applied; i < kLogEntries; ++i) ReplayRec.Clicks[i] = TClickEntry{};
  Replaying = false;
  Watching = false;
  WatchPaused = false;
  WatchSpeed = 1;
  LivePlay = true;
  LivePlayEnded = false;
  return true;
}

}  // namespace quillane
