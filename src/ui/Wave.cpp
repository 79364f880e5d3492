// TWave: name buffers and the flags of a play.
#include "ui/Wave.h"

#include <algorithm>
#include <cstring>

namespace quillane {

namespace {
// Copies at most kBufferSize - 1 characters and always ends them with a terminator, so a
// 300-character name keeps its first 255. Only text.size() bytes are read, so the view need not be
// terminated itself.
void CopyName(char (&buffer)[TWave::kBufferSize], std::string_view text) {
  const std::size_t n = std::min(text.size(), TWave::kBufferSize - 1);  // longer names are cut
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}
}  // namespace

TWave::TWave() { CopyName(TypeBuffer, "WAVE"); }

void TWave::SetWaveName(std::string_view name) { CopyName(NameBuffer, name); }

void TWave::SetResourceType(std::string_view type) { CopyName(TypeBuffer, type); }

bool TWave::Play() {
  // Flags are rebuilt from nothing on each Play: the sync choice first, since sndSync is 0, then
  // the other bits are ORed in. The default options woSync | woNoDefault | woNoStop give 0 | 2 |
  // 16 = 18.
  Flags = (Options & woSync) ? sndSync : sndAsync;
  if (Options & woNoDefault) Flags |= sndNoDefault;
  if (Options & woLoop) Flags |= sndLoop;
  if (Options & woNoStop) Flags |= sndNoStop;
  if (Output == nullptr) return false;
  if (WhereWave == wwInExe) return Output->PlayResource(NameBuffer, Flags);
  return Output->PlayFile(NameBuffer, Flags);
}

}  // namespace quillane
