// libFuzzer target: .qpk pack archives.
#include "ShareEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  quillane::fuzz::ReadPackArchiveBytes(data, size);
  return 0;
}
