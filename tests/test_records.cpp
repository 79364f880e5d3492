// The stage and replay records byte by byte, stage files, the player's start rule,
// the built-in fields and the stage file names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "field/StageData.h"
#include "replay/ReplayData.h"

using namespace quillane;
using namespace quillane::test;

namespace {

// Byte i holds i * 7 + seed, cut to 8 bits, so neighbouring bytes differ and a field read from the
// wrong offset shows; with seed 3, byte 36 is 255 and byte 37 wraps to 6.
template <std::size_t N>
std::array<std::uint8_t, N> Pattern(int seed) {
  std::array<std::uint8_t, N> b{};
  for (std::size_t i = 0; i < N; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return b;
}

// An empty vector still creates the file, with zero bytes.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Serialises a stage into its kSize-byte record and hands it back as a vector, so a test can cut
// it short or pad it.
std::vector<std::uint8_t> StageBytes(const TStageData& s) {
  std::array<std::uint8_t, TStageData::kSize> b{};
  s.Write(b);
  return {b.begin(), b.end()};
}

}  // namespace

// ---------------------------------------------------------------------------
// Byte layout.

TEST(StageRecord, FieldsLieAtTheirOffsetsAndARecordIsWrittenBackUnchanged) {
  // As the checks below trace it, the record is: head byte 0, pad 1..3, time limit 4..7, designer
  // 8..32 (length byte then 24 characters), comment 33..81, enemy count 82, ten 3-byte enemy
  // starts from 83, map 113..268, pad 269..271.
  auto b = Pattern<272>(3);
  const std::uint8_t limit[4] = {0xFB, 0xFF, 0xFF, 0xFF};  // -5, little-endian
  std::copy(limit, limit + 4, b.begin() + 4);
  const std::string name = "Wexly";
  b[8] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), b.begin() + 9);
  b[82] = 3;
  b[83] = 2, b[84] = 10, b[85] = 9;     // slot 1 at 80 + 3
  b[110] = 1, b[111] = 0, b[112] = 4;   // slot 10 at 80 + 30

  TStageData s;
  s.Read(b);
  EXPECT_EQ(s.HeadByte, b[0]);
  EXPECT_EQ(s.Pad1, (std::array<std::uint8_t, 3>{b[1], b[2], b[3]}));
  EXPECT_EQ(s.TimeLimit, -5);
  EXPECT_EQ(s.Designer.Text(), "Wexly");
  // Raw[24] is the designer's last character byte, at 8 + 24 = 32.
  EXPECT_EQ(s.Designer.Raw[24], b[32]);
  EXPECT_EQ(s.DesignerComment.Raw[0], b[33]);
  // The comment spans 49 raw bytes, its Raw[48] at 33 + 48 = 81.
  EXPECT_EQ(s.DesignerComment.Raw[48], b[81]);
  EXPECT_EQ(s.EnemyCount, 3);
  EXPECT_EQ(s.EnemyStarts[0], (TEnemyStart{2, 10, 9}));
  // Slot 5 lies at 83 + 4 * 3 = 95 and keeps the pattern bytes, so unused slots are read too.
  EXPECT_EQ(s.EnemyStarts[4], (TEnemyStart{b[95], b[96], b[97]}));
  EXPECT_EQ(s.EnemyStarts[9], (TEnemyStart{1, 0, 4}));
  // The map is stored by columns of 12: cell (x, y) sits at 113 + 12x + y, so (1, 1) is byte 126
  // and (12, 11) is byte 268, the last map byte.
  for (int x = 0; x <= 12; ++x)
    for (int y = 0; y <= 11; ++y) EXPECT_EQ(MapGet(s.Map, x, y), b[113 + 12 * x + y]) << x << ", " << y;
  EXPECT_EQ(MapGet(s.Map, 1, 1), b[126]);
  EXPECT_EQ(MapGet(s.Map, 12, 11), b[268]);
  EXPECT_EQ(s.Pad2, (std::array<std::uint8_t, 3>{b[269], b[270], b[271]}));

  // Writing back must reproduce every byte, pads and unused slots included.
  std::array<std::uint8_t, 272> out{};
  s.Write(out);
  EXPECT_EQ(out, b);
}

TEST(ReplayRecord, FieldsLieAtTheirOffsetsAndARecordIsWrittenBackUnchanged) {
  // The replay record is the 272-byte stage, then 100 click entries of 8 bytes from 272, the click
  // count at 1072, ClicksAtEnd at 1076, the player name at 1080..1104 and a pad at 1105..1107.
  auto b = Pattern<1108>(11);
  // Entry 0: cell (4, 4), left, frame 1000; entry 99 at 272 + 792: frame -2.
  const std::uint8_t e0[8] = {4, 4, 1, 0x5A, 0xE8, 0x03, 0, 0};
  // An entry is x, y, button, pad, then the frame as a little-endian int32: E8 03 00 00 is 1000.
  std::copy(e0, e0 + 8, b.begin() + 272);
  // Entry 99 starts at 272 + 99 * 8 = 1064; FE FF FF FF is -2.
  const std::uint8_t e99[8] = {12, 11, 2, 0, 0xFE, 0xFF, 0xFF, 0xFF};
  std::copy(e99, e99 + 8, b.begin() + 1064);
  // Two little-endian int32s: ClickCount 3, then ClicksAtEnd 100.
  const std::uint8_t counts[8] = {3, 0, 0, 0, 100, 0, 0, 0};
  std::copy(counts, counts + 8, b.begin() + 1072);
  b[1080] = 30;  // a name length above the capacity

  TReplayData r;
  r.Read(b);
  std::array<std::uint8_t, 272> stage{};
  std::copy(b.begin(), b.begin() + 272, stage.begin());
  TStageData s;
  s.Read(stage);
  EXPECT_EQ(r.Stage, s);
  EXPECT_EQ(r.Clicks[0], (TClickEntry{4, 4, 1, 0x5A, 1000}));
  EXPECT_EQ(r.Clicks[99], (TClickEntry{12, 11, 2, 0, -2}));
  // Entry 50 starts at 272 + 50 * 8 = 672; its pad is the fourth byte, 675.
  EXPECT_EQ(r.Clicks[50].ClickX, b[672]);
  EXPECT_EQ(r.Clicks[50].Pad, b[675]);
  EXPECT_EQ(r.ClickCount, 3);
  EXPECT_EQ(r.ClicksAtEnd, 100);
  // The stored length 30 is read as the capacity 24.
  EXPECT_EQ(r.PlayerName.Length(), 24u);
  EXPECT_EQ(r.PlayerName.Raw[24], b[1104]);
  EXPECT_EQ(r.Pad, (std::array<std::uint8_t, 3>{b[1105], b[1106], b[1107]}));

  // The length byte 30 itself survives the write, since out must equal b byte for byte.
  std::array<std::uint8_t, 1108> out{};
  r.Write(out);
  EXPECT_EQ(out, b);
}

// Length is the stored byte clamped to the capacity, and Text takes that many characters from
// Raw[1].
TEST(StageRecord, ShortStringLengthAboveItsCapacityIsReadAsTheCapacity) {
  ShortString<24> designer;
  designer.Raw[0] = 30;
  for (int i = 1; i <= 24; ++i) designer.Raw[i] = static_cast<std::uint8_t>('a' + i - 1);
  EXPECT_EQ(designer.Length(), 24u);
  EXPECT_EQ(designer.Text(), "abcdefghijklmnopqrstuvwx");
  // Only the first n characters count.
  designer.Raw[0] = 3;
  EXPECT_EQ(designer.Text(), "abc");
  // Assigning keeps at most the capacity.
  designer.Assign(std::string(30, 'z'));
  EXPECT_EQ(designer.Raw[0], 24);
  EXPECT_EQ(designer.Text(), std::string(24, 'z'));
}

// The information message joins its lines with \r\n, so the designer line must end exactly after
// the 24 letters A..X.
TEST(StageRecord, InformationShowsTheDesignerCutToItsCapacity) {
  Harness h;
  TStageData s = MakeStage({});
  s.Designer.Raw[0] = 30;
  for (int i = 1; i <= 24; ++i) s.Designer.Raw[i] = static_cast<std::uint8_t>('A' + i - 1);
  s.DesignerComment.Assign("hello");
  h.LoadStage(s);
  h.Shell.ReplayInfoCommand();
  ASSERT_FALSE(h.Platform.Messages.empty());
  EXPECT_NE(h.Platform.Messages.back().find("Designer : ABCDEFGHIJKLMNOPQRSTUVWX\r\n"), std::string::npos);
  EXPECT_NE(h.Platform.Messages.back().find("DesignerComment : hello"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Stage files.

TEST(StageFiles, FileOfThreeHundredBytesLoadsLikeItsFirstRecord) {
  // The 28 bytes past the record are filler 0xAB; only the first 272 bytes make the stage.
  Harness h;
  TStageData s = MakeStage({"4 5 6", "", "", "", ". . . . 17"}, 45, {{2, 3, 3}});
  // HeadByte, Pad2 and the hidden corner cell are given odd values so any field the loader
  // rewrites would show.
  s.HeadByte = 0x77;
  s.Pad2 = {1, 2, 3};
  MapSet(s.Map, 0, 0, 9);
  const std::vector<std::uint8_t> record = StageBytes(s);
  std::vector<std::uint8_t> bytes(300, 0xAB);
  std::copy(record.begin(), record.end(), bytes.begin());
  WriteBytes(h.Dir / "long.qst", bytes);
  h.Platform.FileAnswers.push_back((h.Dir / "long.qst").string());
  h.Shell.LoadStageCommand();
  EXPECT_EQ(h.Shell.Stage, s);
  EXPECT_EQ(h.Shell.ReplayRec.Stage, s);
  EXPECT_EQ(h.Shell.GameState, gsReady);
  // TimeLeft starts one above the limit: 45 gives 46.
  EXPECT_EQ(h.Shell.TimeLeft, 46);
}

// A file one byte short, an empty file and a folder each give a single "error:" message and leave
// the title, the stage and CurrentFile as they were.
TEST(StageFiles, FileShorterThanARecordOrUnreadableIsReportedAndStartsNothing) {
  Harness h;
  // Reaching the title first gives a known state to compare the unchanged state against.
  h.RunUntilState(gsTitle);
  std::vector<std::uint8_t> bytes = StageBytes(MakeStage({"4"}));
  bytes.resize(271);
  WriteBytes(h.Dir / "short.qst", bytes);
  WriteBytes(h.Dir / "empty.qst", {});
  std::filesystem::create_directories(h.Dir / "folder.qst");
  const TStageData live = h.Shell.Stage;
  for (const char* name : {"short.qst", "empty.qst", "folder.qst"}) {
    SCOPED_TRACE(name);
    h.Platform.Messages.clear();
    h.Platform.FileAnswers.push_back((h.Dir / name).string());
    h.Shell.LoadStageCommand();
    ASSERT_EQ(h.Platform.Messages.size(), 1u);
    EXPECT_EQ(h.Platform.Messages[0].rfind("error:", 0), 0u);
    EXPECT_EQ(h.Shell.GameState, gsTitle);
    EXPECT_FALSE(h.Shell.Playing);
    EXPECT_EQ(h.Shell.Stage, live);
    EXPECT_TRUE(h.Shell.CurrentFile.empty());
  }
}

// Only the replay file's first 272 bytes are taken as the stage; the shell does not enter replay
// mode.
TEST(StageFiles, ReplayFileOpenedAsAStageStartsItsStageToPlay) {
  Harness h;
  TReplayData r;
  r.Stage = MakeStage({". 3"}, 20);
  r.Clicks[0] = {2, 1, 1, 0, 0};
  r.ClickCount = 1;
  std::array<std::uint8_t, TReplayData::kSize> b{};
  r.Write(b);
  WriteBytes(h.Dir / "play.qrp", {b.begin(), b.end()});
  h.Platform.FileAnswers.push_back((h.Dir / "play.qrp").string());
  h.Shell.LoadStageCommand();
  EXPECT_FALSE(h.Shell.Replaying);
  EXPECT_EQ(h.Shell.Stage, r.Stage);
  h.Frames(10);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 2, 1), 3);  // the logged click is not played
}

// Only the visible cells, columns 1..11 by rows 1..10, are replaced; the border rows and columns
// and every other field keep what the stage before had, and the play starts with no message.
TEST(StageFiles, MissingFileGivesTheNotFoundFieldWithTheRestOfTheStageBefore) {
  Harness h;
  TStageData before = MakeStage({"1 2 3 4 5 6 7 8 9 10 11"}, 45, {{2, 9, 0}, {3, 0, 9}});
  // Distinct border codes let a kept border be told apart from the fill.
  for (int x = 0; x <= 12; ++x) {
    MapSet(before.Map, x, 0, 24);
    MapSet(before.Map, x, 11, 47);
  }
  for (int y = 0; y <= 11; ++y) {
    MapSet(before.Map, 0, y, 5);
    MapSet(before.Map, 12, y, 1);
  }
  h.LoadStage(before);
  h.Frames(3);
  h.Platform.FileAnswers.push_back((h.Dir / "gone.qst").string());
  h.Shell.LoadStageCommand();
  const TStageData& s = h.Shell.Stage;
  EXPECT_EQ(s.TimeLimit, 45);
  EXPECT_EQ(s.Designer, before.Designer);
  EXPECT_EQ(s.DesignerComment, before.DesignerComment);
  EXPECT_EQ(s.EnemyCount, 2);
  EXPECT_EQ(s.EnemyStarts, before.EnemyStarts);
  for (int x = 0; x <= 12; ++x)
    for (int y = 0; y <= 11; ++y) {
      const bool visible = x >= 1 && x <= 11 && y >= 1 && y <= 10;
      // Row 5, columns 5..7 hold 74, 75, 76; for example (6, 5) expects 75, and every other
      // visible cell expects 70.
      int expect = visible ? 70 : MapGet(before.Map, x, y);
      if (y == 5 && x >= 5 && x <= 7) expect = 74 + x - 5;
      EXPECT_EQ(MapGet(s.Map, x, y), expect) << x << ", " << y;
    }
  EXPECT_EQ(h.Shell.GameState, gsReady);
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_EQ(h.Shell.CurrentFile, (h.Dir / "gone.qst").string());
  EXPECT_EQ(h.Platform.Messages.size(), 0u);
}

// Opening fills the visible cells with 70 and 71..73 in row 5, columns 5..7, while the border
// keeps 0xEE.
TEST(StageFiles, OpeningFillsTheLogoFieldAndLeavesEverythingElse) {
  Harness h;
  std::array<std::uint8_t, 272> b{};
  b.fill(0xEE);
  TStageData pattern;
  pattern.Read(b);
  h.Shell.Stage = pattern;
  h.Frames(1);
  ASSERT_EQ(h.Shell.GameState, gsOpening);
  const TStageData& s = h.Shell.Stage;
  for (int x = 0; x <= 12; ++x)
    for (int y = 0; y <= 11; ++y) {
      const bool visible = x >= 1 && x <= 11 && y >= 1 && y <= 10;
      int expect = visible ? 70 : 0xEE;
      if (y == 5 && x >= 5 && x <= 7) expect = 71 + x - 5;
      EXPECT_EQ(MapGet(s.Map, x, y), expect) << x << ", " << y;
    }
  // Copying the pattern's map in lets one comparison check that every non-map field is untouched.
  TStageData rest = s;
  rest.Map = pattern.Map;
  EXPECT_EQ(rest, pattern);
}

// TimeLeft is limit + 1, the limit applies only when it is above zero, and the caption shows the
// limit as given.
TEST(StageFiles, TimeLimitOfZeroOrLessMeansNoLimit) {
  struct Case {
    std::int32_t limit, timeLeft;
    bool limited;
    const char* shown;
  };
  // 2147483647 + 1 wraps to the lowest int32, which is at most zero, so the first frame goes
  // straight to dying.
  const Case cases[] = {
      {60, 61, true, "60"},
      {0, 1, false, "0"},
      {-5, -4, false, "-5"},
      // The seconds wrap at 32 bits: the longest limit starts with no time at all.
      {2147483647, -2147483647 - 1, true, "2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    Harness h;
    h.LoadStage(MakeStage({}, c.limit));
    EXPECT_EQ(h.Shell.TimeLeft, c.timeLeft);
    EXPECT_EQ(h.Shell.TimeLimited, c.limited);
    EXPECT_EQ(h.Shell.Status.TimeLab.Caption(), c.shown);
    h.Frames(1);
    // Dying comes on the first frame only when the limit applies and no time is left.
    EXPECT_EQ(h.Shell.GameState, c.limited && c.timeLeft <= 0 ? gsDying : gsReady);
  }
}

TEST(StageFiles, ThreeDigitNamesOfTheSeries) {
  struct Case {
    int n;
    const char* text;
  };
  // Numbers are padded with zeros to three digits; longer ones are kept whole, so 1234 stays
  // "1234".
  for (const Case c : {Case{7, "007"}, Case{30, "030"}, Case{123, "123"}, Case{0, "000"}, Case{1234, "1234"}}) {
    EXPECT_EQ(ThreeDigits(c.n), c.text);
  }
  Harness h;
  const std::string name = h.Shell.StageFileName(12);
  // The name is AppDir, then "system/stages/", then the three-digit number and ".qst".
  EXPECT_EQ(name, h.Shell.AppDir + "system/stages/012.qst");
}

// ---------------------------------------------------------------------------
// The player's start.

TEST(PlayerStart, LastBlueArrowInColumnOrderOverColumnsZeroToEleven) {
  // Columns 0..11 are scanned and, within a column, rows top to bottom; the last arrow found wins.
  // The pixel is 32 * (cell - 1), so (3, 4) gives (64, 96) and border cell (0, 5) gives (-32,
  // 128).
  struct Arrow {
    int x, y;
  };
  struct Case {
    const char* what;
    std::vector<Arrow> arrows;
    TPoint start;
  };
  const Case cases[] = {
      {"none", {}, {0, 0}},
      {"column 3 is scanned after column 2", {{3, 4}, {2, 9}}, {64, 96}},
      {"lower row of one column", {{3, 9}, {3, 4}}, {64, 256}},
      {"column 12 is not scanned", {{4, 4}, {12, 5}}, {96, 96}},
      {"only in column 12", {{12, 5}}, {0, 0}},
      {"border column 0", {{0, 5}}, {-32, 128}},
      {"border row 0", {{5, 0}}, {128, -32}},
      {"border row 11", {{5, 11}}, {128, 320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMap map{};
    // Arrows get codes 14, 15, 16, ... in list order.
    int code = 14;
    for (const Arrow& a : c.arrows) MapSet(map, a.x, a.y, static_cast<std::uint8_t>(code++));
    EXPECT_EQ(FindPlayerStart(map), c.start);
  }
}

// With no arrow the start pixel is (0, 0), the same as an arrow on cell (1, 1), so that case sets
// no arrow at all.
TEST(PlayerStart, StageStartPlacesThePlayerOnItsStartPixel) {
  struct Case {
    int x, y, pixelX, pixelY;
  };
  // No start arrow (code 0 given to cell (1, 1)): pixel (0, 0). An arrow in border
  // column 0 puts the player outside the visible field.
  for (const Case c : {Case{1, 1, 0, 0}, Case{0, 6, -32, 160}, Case{3, 4, 64, 96}}) {
    Harness h;
    TStageData s = MakeStage({});
    if (c.x != 1 || c.y != 1) MapSet(s.Map, c.x, c.y, 17);
    h.LoadStage(s);
    h.Frames(1);
    EXPECT_EQ(h.Shell.Player.PixelX, c.pixelX);
    EXPECT_EQ(h.Shell.Player.PixelY, c.pixelY);
    h.RunUntilState(gsPlay);
    // Only a start arrow moves it; without one it stays on (1, 1).
    EXPECT_EQ(h.Shell.Player.PixelX == c.pixelX, c.x == 1 && c.y == 1);
  }
}
