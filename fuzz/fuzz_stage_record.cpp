// libFuzzer target: stage record.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  quillane::fuzz::ParseStageBytes(data, size);
  return 0;
}
