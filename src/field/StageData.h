// TStageData: the 272-byte stage record (time limit, designer texts, enemy starts
// and the 13 x 12 map with its border ring), its byte layout, the map access, the
// built-in fields and the player's start rule.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "field/PanelCodes.h"

namespace quillane {

// A length byte followed by up to Cap characters (code page 932). The raw bytes
// are kept whole so that a record is written back exactly as it was read.
template <std::size_t Cap>
struct ShortString {
  static constexpr std::size_t kCapacity = Cap;
  static constexpr std::size_t kSize = Cap + 1;
  std::array<std::uint8_t, kSize> Raw{};

  std::size_t Length() const { return Raw[0] > Cap ? Cap : Raw[0]; }
  std::string_view Text() const {
    return {reinterpret_cast<const char*>(Raw.data() + 1), Length()};
  }
  // Stores at most Cap bytes of text; the bytes after it are cleared.
  void Assign(std::string_view text) {
    Raw.fill(0);
    const std::size_t n = text.size() < Cap ? text.size() : Cap;
    Raw[0] = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < n; ++i) Raw[1 + i] = static_cast<std::uint8_t>(text[i]);
  }
  friend bool operator==(const ShortString&, const ShortString&) = default;
};

struct TEnemyStart {
  std::uint8_t Kind = 0;
  std::uint8_t Column = 0;  // 0 = leftmost visible column
  std::uint8_t Row = 0;     // 0 = top visible row
  friend bool operator==(const TEnemyStart&, const TEnemyStart&) = default;
};

inline constexpr int kMapColumns = 13;
inline constexpr int kMapRows = 12;
inline constexpr int kMapBytes = kMapColumns * kMapRows;  // 156
inline constexpr int kMaxEnemies = 10;

using TMap = std::array<std::uint8_t, kMapBytes>;

// Map access by cell. Cells outside columns 0..12 or rows 0..11 read as code 0
// and are never written, so nothing outside the 156 map bytes is touched.
inline constexpr bool InMap(int x, int y) {
  return x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows;
}
// The cells shown and played on: columns 1..11, rows 1..10 (the ring around them is the border).
inline constexpr bool InField(int x, int y) { return x >= 1 && x <= 11 && y >= 1 && y <= 10; }
inline std::uint8_t MapGet(const TMap& map, int x, int y) {
  return InMap(x, y) ? map[12 * x + y] : 0;
}
inline void MapSet(TMap& map, int x, int y, std::uint8_t code) {
  if (InMap(x, y)) map[12 * x + y] = code;
}

struct TStageData {
  // Byte layout on disk.
  static constexpr std::size_t kOffHeadByte = 0;
  static constexpr std::size_t kOffTimeLimit = 4;
  static constexpr std::size_t kOffDesigner = kOffTimeLimit + 4;
  static constexpr std::size_t kOffComment = kOffDesigner + ShortString<24>::kSize;
  static constexpr std::size_t kOffEnemyCount = kOffComment + ShortString<48>::kSize;
  static constexpr std::size_t kOffEnemyStarts = kOffEnemyCount + 1;
  static constexpr std::size_t kOffMap = kOffEnemyStarts + 3 * kMaxEnemies;
  static constexpr std::size_t kOffTail = kOffMap + kMapBytes;
  static constexpr std::size_t kSize = kOffTail + 3;

  std::uint8_t HeadByte = 0;
  std::array<std::uint8_t, 3> Pad1{};
  std::int32_t TimeLimit = 0;  // seconds; 0 or less: no limit
  ShortString<24> Designer;
  ShortString<48> DesignerComment;
  std::uint8_t EnemyCount = 0;
  std::array<TEnemyStart, kMaxEnemies> EnemyStarts{};
  TMap Map{};
  std::array<std::uint8_t, 3> Pad2{};

  // Number of enemy slots in use: a count above 10 is read as 10.
  int ActiveEnemies() const { return EnemyCount > kMaxEnemies ? kMaxEnemies : EnemyCount; }

  void Read(std::span<const std::uint8_t, kSize> bytes);
  void Write(std::span<std::uint8_t, kSize> bytes) const;
  friend bool operator==(const TStageData&, const TStageData&) = default;
};

static_assert(TStageData::kOffDesigner == 8);
static_assert(TStageData::kOffComment == 33);
static_assert(TStageData::kOffEnemyCount == 82);
static_assert(TStageData::kOffEnemyStarts == 83);
static_assert(TStageData::kOffEnemyStarts + 3 * 1 == 80 + 3 * 2);  // slot i at 80 + 3i
static_assert(TStageData::kOffMap == 113);
static_assert(TStageData::kSize == 272);

// Little-endian helpers shared by the records.
inline std::int32_t ReadLE32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                   static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}
inline void WriteLE32(std::uint8_t* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// The built-in fields: every visible cell empty, with a three-tile banner at
// cells (5, 5) to (7, 5). Nothing else of the record changes.
void FillLogoField(TMap& map);
void FillNotFoundField(TMap& map);

// The player's start pixel: the last blue start arrow in column-by-column order
// over columns 0..11, or (0, 0) when there is none.
struct TPoint {
  int X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};
TPoint FindPlayerStart(const TMap& map);

}  // namespace quillane
