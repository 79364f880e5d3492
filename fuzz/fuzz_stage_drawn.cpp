// libFuzzer target: stage drawn.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  quillane::fuzz::PlayStageBytesDrawn(data, size);
  return 0;
}
