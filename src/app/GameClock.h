// Game time. The game's tick count is frame time: it starts at 0 and moves on
// only when a frame step has been taken, 24 ms after an ordinary step and 500 ms
// after the step that holds the dying animation. The one-second countdown falls
// due on this clock, so whatever stops the frames (a menu, a dialog, a stalled
// machine) stops the countdown with them, and a replay meets every tick in the
// same frame as the play it was made from. The window and the headless simulator
// both run the game on it; the window only paces the steps to real time.
#pragma once

#include <cstdint>

namespace quillane {

class GameClock {
 public:
  static constexpr std::uint32_t kStep = 24;   // ms of game time per frame step
  static constexpr std::uint32_t kHold = 500;  // ms of game time of the dying hold
  static constexpr std::uint32_t kSecond = 1000;

  // Starts (or restarts) the one-second countdown: its ticks fall due a whole
  // second of game time after now, and every second after that.
  void StartTimer() {
    TimerRunning = true;  // a restart drops the old schedule
    TimerNextDue = Now + kSecond;
  }
  void StopTimer() { TimerRunning = false; }

  // Takes the next tick of the countdown off the schedule when it is due by now.
  bool TakeDueTick() {
    if (!TimerRunning || static_cast<std::int32_t>(Now - TimerNextDue) < 0) return false;
    TimerNextDue += kSecond;
    return true;
  }

  // The step under way holds the game (the dying animation's pause).
  void Hold() { Held = true; }

  // One frame step on game time: the countdown's ticks due by now (tick), the
  // step itself, then game time moves on. Steps may nest (the question box runs
  // the game behind it from inside a step); each one counts on its own.
  template <class Tick, class StepFn>
  void RunStep(Tick&& tick, StepFn&& step) {
    while (TakeDueTick()) tick();
    const bool outerHeld = Held;
    Held = false;
    ++depth_;
    step();
    --depth_;
    Now += Held ? kHold : kStep;
    if (depth_ > 0) Held = outerHeld;  // after the outermost step, Held tells of it
  }

  std::uint32_t Now = 0;
  bool TimerRunning = false;
  std::uint32_t TimerNextDue = 0;
  bool Held = false;  // the step under way (or the last one) held the dying animation

 private:
  int depth_ = 0;
};

}  // namespace quillane
