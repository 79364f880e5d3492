// TReplayData: the 1108-byte replay record (the stage as the play found it, the
// click log of 100 entries, the counters and the player's name), and its files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "field/StageData.h"
#include "replay/FileIo.h"

namespace quillane {

struct TClickEntry {
  std::uint8_t ClickX = 0;
  std::uint8_t ClickY = 0;
  std::uint8_t Button = 0;   // 1 left (anticlockwise), 2 right (clockwise)
  std::uint8_t Pad = 0;      // carried along
  std::int32_t ClickFrame = 0;
  friend bool operator==(const TClickEntry&, const TClickEntry&) = default;
};

inline constexpr int kLogEntries = 100;

struct TReplayData {
  static constexpr std::size_t kOffStage = 0;
  static constexpr std::size_t kOffClicks = kOffStage + TStageData::kSize;
  static constexpr std::size_t kClickSize = 8;
  static constexpr std::size_t kOffClickCount = kOffClicks + kClickSize * kLogEntries;
  static constexpr std::size_t kOffClicksAtEnd = kOffClickCount + 4;
  static constexpr std::size_t kOffPlayerName = kOffClicksAtEnd + 4;
  static constexpr std::size_t kOffTail = kOffPlayerName + ShortString<24>::kSize;
  static constexpr std::size_t kSize = kOffTail + 3;

  TStageData Stage;
  std::array<TClickEntry, kLogEntries> Clicks{};
  std::int32_t ClickCount = 0;
  std::int32_t ClicksAtEnd = 0;
  ShortString<24> PlayerName;
  std::array<std::uint8_t, 3> Pad{};

  void Read(std::span<const std::uint8_t, kSize> bytes);
  void Write(std::span<std::uint8_t, kSize> bytes) const;
  friend bool operator==(const TReplayData&, const TReplayData&) = default;
};

static_assert(TReplayData::kOffClicks == 272);
static_assert(TReplayData::kOffClickCount == 1072);
static_assert(TReplayData::kOffClicksAtEnd == 1076);
static_assert(TReplayData::kOffPlayerName == 1080);
static_assert(TReplayData::kSize == 1108);

}  // namespace quillane
