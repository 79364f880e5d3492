// The fuzz entries of codes and pack archives: each refuses quietly what it may
// refuse and stops the process on a read that breaks its promise.
#include "ShareEntries.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "replay/Codes.h"
#include "replay/Packs.h"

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

void ReadPackArchiveBytes(const std::uint8_t* data, std::size_t size) {
  Pack pack;
  if (!ReadPackArchive(data, size, "fuzz", pack).empty()) return;
  if (pack.Stages.empty() || pack.Stages.size() > kMaxPackStages) Broken("a pack read with no stage or too many");
  for (std::size_t i = 0; i < pack.Stages.size(); ++i) {
    if (pack.Stages[i].Number != static_cast<int>(i) + 1) Broken("a pack's stages are not numbered from 001");
    if (pack.Stages[i].StageBytes.size() < TStageData::kSize) Broken("a pack's stage is not a whole record");
  }
  // Written again and read back, the pack is the same.
  const std::vector<std::uint8_t> again = PackArchiveBytes(pack);
  Pack back;
  if (!ReadPackArchive(again.data(), again.size(), "fuzz", back).empty()) Broken("a pack the game wrote does not read");
  if (back.Stages.size() != pack.Stages.size() || back.Name != pack.Name) Broken("a pack does not read back as written");
}

}  // namespace quillane::fuzz
