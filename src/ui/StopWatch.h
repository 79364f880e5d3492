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

  // True once now is more than interval milliseconds after the start (unsigned
  // difference, so the tick count's wrap does not disturb a running phase).
  bool Passed(std::uint32_t now, std::int32_t interval) {
    if (Armed) {
      StartTime = now;
      Armed = false;
    }
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(now - StartTime)) > interval;
  }

  bool Armed = true;
  std::uint32_t StartTime = 0;
};

}  // namespace quillane
