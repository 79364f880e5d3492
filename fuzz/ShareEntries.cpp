// The fuzz entries of codes and pack archives: each refuses quietly what it may
// refuse and stops the process on a read that breaks its promise.
#include "ShareEntries.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "replay/Codes.h"

namespace quillane::fuzz {

namespace {
[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}
}  // namespace

void DecodeCodeBytes(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DecodedCode first;
  if (DecodeCode(text, first) != CodeProblem::None) return;
  const std::string again =
      first.Kind == CodeKind::Stage ? StageCode(first.Record.Stage) : ReplayCode(first.Record);
  DecodedCode second;
  if (DecodeCode(again, second) != CodeProblem::None) Broken("a code written by the game does not read");
  if (!(second.Record == first.Record) || second.Kind != first.Kind)
    Broken("a code does not read back as the record it was written from");
}

}  // namespace quillane::fuzz
