// libFuzzer target: stage.
#include "FuzzEntries.h"

// libFuzzer calls this once per input; the bytes go unchanged to the stage entry.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  quillane::fuzz::PlayStageBytes(data, size);
  return 0;
}
