// libFuzzer target: replay record.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  quillane::fuzz::ParseReplayBytes(data, size);
  return 0;
}
