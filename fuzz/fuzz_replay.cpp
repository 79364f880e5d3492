// libFuzzer target: replay.
#include "FuzzEntries.h"

// libFuzzer calls this once per input; the bytes go unchanged to the replay entry.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  quillane::fuzz::PlayReplayBytes(data, size);
  return 0;
}
