// TStopWatch: a polled timer for the shell's timed phases. The first check after
// a reset starts it; later checks tell whether more than an interval has passed.
#pragma once

#include <cstdint>

namespace quillane {

class TStopWatch {
 public:
  void Reset() {
    Armed = true;
    StartTime = 0;
  }

  // True once now is more than interval milliseconds after the start. The
  // difference is taken modulo 2^32, so the tick count's wrap does not disturb a
  // running phase, and read as signed: a step that read the clock before a step
  // nested inside it started the watch sees a start in its future, which has not
  // passed anything yet.
  bool Passed(std::uint32_t now, std::int32_t interval) {
    if (Armed) {
      StartTime = now;
      Armed = false;
    }
    const auto elapsed = static_cast<std::int32_t>(now - StartTime);
    return elapsed > interval;
  }

  bool Armed = true;
  std::uint32_t StartTime = 0;
};

}  // namespace quillane
