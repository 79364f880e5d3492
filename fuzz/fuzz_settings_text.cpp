// libFuzzer target: settings text.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  quillane::fuzz::ParseSettingsText(data, size);
  return 0;
}
