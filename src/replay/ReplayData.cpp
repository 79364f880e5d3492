// TReplayData: the record byte by byte.
#include "replay/ReplayData.h"

#include <algorithm>

namespace quillane {

// Entry i starts at 272 + 8 * i, with X, Y, Button and Pad in its first four bytes and the frame
// little-endian at +4. Entry 99 ends at 1072, where ClickCount begins. All 100 entries are read
// whatever ClickCount says.
void TReplayData::Read(std::span<const std::uint8_t, kSize> b) {
  Stage.Read(b.subspan<kOffStage, TStageData::kSize>());
  for (int i = 0; i < kLogEntries; ++i) {
    const std::uint8_t* p = b.data() + kOffClicks + kClickSize * i;
    Clicks[i] = {p[0], p[1], p[2], p[3], ReadLE32(p + 4)};
  }
  ClickCount = ReadLE32(b.data() + kOffClickCount);
  ClicksAtEnd = ReadLE32(b.data() + kOffClicksAtEnd);
  std::copy_n(b.begin() + kOffPlayerName, PlayerName.Raw.size(), PlayerName.Raw.begin());
  // The three tail bytes are kept so Write gives them back unchanged.
  std::copy_n(b.begin() + kOffTail, 3, Pad.begin());
}

// Mirrors Read field for field, so reading bytes and writing them again reproduces the same 1108
// bytes.
void TReplayData::Write(std::span<std::uint8_t, kSize> b) const {
  Stage.Write(b.subspan<kOffStage, TStageData::kSize>());
  for (int i = 0; i < kLogEntries; ++i) {
    std::uint8_t* p = b.data() + kOffClicks + kClickSize * i;
    p[0] = Clicks[i].ClickX;
    p[1] = Clicks[i].ClickY;
    p[2] = Clicks[i].Button;
    p[3] = Clicks[i].Pad;
    WriteLE32(p + 4, Clicks[i].ClickFrame);
  }
  WriteLE32(b.data() + kOffClickCount, ClickCount);
  WriteLE32(b.data() + kOffClicksAtEnd, ClicksAtEnd);
  std::copy_n(PlayerName.Raw.begin(), PlayerName.Raw.size(), b.begin() + kOffPlayerName);
  std::copy_n(Pad.begin(), 3, b.begin() + kOffTail);
}

}  // namespace quillane
