// When the window takes its next frame step, in real time. Step k falls due at
// t0 + 24k ms on a monotonic clock counted in nanoseconds, so the steps' own
// work and the event loop's delays do not add up into a slower game: a step
// that comes a little late is followed by the next one on schedule. A step
// later than a whole frame (a stopped process, a modal dialog, an open menu, a
// game that rested) starts the schedule afresh from that step, so no burst of
// frames follows to catch up. The game clock itself stays frame time; this only
// says when the frames are shown.
#pragma once

#include <cstdint>

namespace quillane {

class FrameSchedule {
 public:
  using Nanoseconds = std::int64_t;
  static constexpr Nanoseconds kFrame = 24'000'000;  // an ordinary step
  static constexpr Nanoseconds kMillisecond = 1'000'000;

  // Notes a step taken at now, which holds the game for period ns of real time
  // (a frame, or the dying animation's half-second hold): the next step falls due
  // that long after this step's own due time.
  void Took(Nanoseconds now, Nanoseconds period = kFrame) {
    if (!started_ || now - due_ >= kFrame) due_ = now;  // first step, or a stall: t0 moves
    started_ = true;
    due_ += period;
  }

  // Forgets the schedule: the next step starts it afresh.
  void Restart() { started_ = false; }

  // Nanoseconds until the next step is due (0 when it is due or overdue).
  Nanoseconds Until(Nanoseconds now) const {
    if (!started_ || due_ <= now) return 0;
    return due_ - now;
  }

  bool Started() const { return started_; }
  // The due time of the next step (meaningful once started).
  Nanoseconds Due() const { return due_; }

 private:
  bool started_ = false;
  Nanoseconds due_ = 0;
};

}  // namespace quillane
