// TStageData: reading and writing the record byte by byte, the built-in fields
// and the start rule.
#include "field/StageData.h"

#include <algorithm>

namespace quillane {

// Each field is copied from its fixed offset, with the time limit read little-endian; the pad
// bytes are kept so that Write can reproduce the record byte for byte.
void TStageData::Read(std::span<const std::uint8_t, kSize> b) {
  HeadByte = b[kOffHeadByte];
  std::copy_n(b.begin() + 1, 3, Pad1.begin());
  TimeLimit = ReadLE32(b.data() + kOffTimeLimit);
  std::copy_n(b.begin() + kOffDesigner, Designer.Raw.size(), Designer.Raw.begin());
  std::copy_n(b.begin() + kOffComment, DesignerComment.Raw.size(), DesignerComment.Raw.begin());
  EnemyCount = b[kOffEnemyCount];
  // Each enemy slot takes three bytes (kind, column, row) at kOffEnemyStarts + 3i, so slot 2
  // starts at byte 89. All 10 slots are read, whatever EnemyCount says.
  for (int i = 0; i < kMaxEnemies; ++i) {
    const std::size_t o = kOffEnemyStarts + 3 * i;
    EnemyStarts[i] = {b[o], b[o + 1], b[o + 2]};
  }
  std::copy_n(b.begin() + kOffMap, kMapBytes, Map.begin());
  std::copy_n(b.begin() + kOffTail, 3, Pad2.begin());
}

// Write mirrors Read field by field, so a record that is read and then written gives back the same
// 272 bytes.
void TStageData::Write(std::span<std::uint8_t, kSize> b) const {
  b[kOffHeadByte] = HeadByte;
  std::copy_n(Pad1.begin(), 3, b.begin() + 1);
  WriteLE32(b.data() + kOffTimeLimit, TimeLimit);
  std::copy_n(Designer.Raw.begin(), Designer.Raw.size(), b.begin() + kOffDesigner);
  std::copy_n(DesignerComment.Raw.begin(), DesignerComment.Raw.size(), b.begin() + kOffComment);
  b[kOffEnemyCount] = EnemyCount;
  for (int i = 0; i < kMaxEnemies; ++i) {
    const std::size_t o = kOffEnemyStarts + 3 * i;
    b[o] = EnemyStarts[i].Kind;
    b[o + 1] = EnemyStarts[i].Column;
    b[o + 2] = EnemyStarts[i].Row;
  }
  std::copy_n(Map.begin(), kMapBytes, b.begin() + kOffMap);
  std::copy_n(Pad2.begin(), 3, b.begin() + kOffTail);
}

namespace {
// Only columns 1..11 and rows 1..10 are cleared, so the border ring keeps its codes.
void FillBuiltInField(TMap& map, panel::Code banner) {
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) MapSet(map, x, y, panel::kEmpty);
  for (int i = 0; i < 3; ++i) MapSet(map, 5 + i, 5, static_cast<std::uint8_t>(banner + i));
}
}  // namespace

void FillLogoField(TMap& map) { FillBuiltInField(map, panel::kLogoBanner); }
void FillNotFoundField(TMap& map) { FillBuiltInField(map, panel::kNotFoundBanner); }

TPoint FindPlayerStart(const TMap& map) {
  TPoint start;
  // Later hits overwrite earlier ones, so the last arrow found wins. Cell (3, 2) gives the pixel
  // (64, 32).
  for (int x = 0; x <= 11; ++x)
    for (int y = 0; y <= 11; ++y)
      if (panel::InGroup(MapGet(map, x, y), panel::kStartArrow)) start = {(x - 1) * 32, (y - 1) * 32};
  return start;
}

}  // namespace quillane
