// libFuzzer target: codes of stages and replays.
#include "ShareEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  quillane::fuzz::DecodeCodeBytes(data, size);
  return 0;
}
