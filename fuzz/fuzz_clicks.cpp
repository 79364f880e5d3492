// libFuzzer target: clicks.
#include "FuzzEntries.h"

// libFuzzer calls this once per input; the bytes go unchanged to the click entry.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  quillane::fuzz::ClickStageBytes(data, size);
  return 0;
}
