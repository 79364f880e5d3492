// Timestamped notes on the sound output, on stderr, for measuring it.
#include "SoundLog.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quillane::sound_log {

bool On() {
  static const bool on = std::getenv("QUILLANE_SOUND_LOG") != nullptr;
  return on;
}

void Note(const char* what, const char* detail) {
  if (!On()) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "sound %.3f %s%s%s\n", static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6,
               what, detail ? " " : "", detail ? detail : "");
}

}  // namespace quillane::sound_log
