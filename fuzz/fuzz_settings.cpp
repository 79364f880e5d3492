// libFuzzer target: settings.
#include "FuzzEntries.h"

// libFuzzer calls this once per input; the bytes go unchanged to the settings entry.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  quillane::fuzz::ReadWriteSettingsBytes(data, size);
  return 0;
}
