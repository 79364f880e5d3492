// The player's records: a play's end of each kind updates its stage's figures,
// an edited stage is a stage of its own, two games saving into one file lose
// nothing, a file that cannot be read is never written over, and the table of the
// ten best games keeps its order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Harness.h"
#include "replay/Records.h"

using namespace quillane;
using namespace quillane::test;

namespace {

namespace fs = std::filesystem;

// A scratch folder of its own for each test.
struct Scratch {
  // Named from the process id and the running test's name, so two test processes, or two tests in
  // one process, do not share a folder.
  fs::path Dir;
  Scratch() {
    Dir = fs::temp_directory_path() /
          ("quillane-records-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Whatever an earlier run left under the same name is removed first, so each test starts from
    // an empty folder.
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  // The folder goes away with the test, records file included.
  ~Scratch() { fs::remove_all(Dir); }
  std::string File() const { return (Dir / "records.ini").string(); }
};

// Builds a play's end for the stage labelled "001" with a fixed date; it is unassisted and has no
// play name unless the caller passes them.
RecordedPlay Outcome(PlayEnd end, int score, int left, int clicks, bool assisted = false,
                    const std::string& play = "") {
  RecordedPlay o;
  o.Label = "001";
  o.End = end;
  o.Score = score;
  o.TimeLeft = left;
  o.Clicks = clicks;
  o.Assisted = assisted;
  o.Date = "20261216-210000";
  o.Play = play;
  return o;
}

// For every kind of end, one play is counted, but only a clear adds to the clears and sets the
// score and click bests; an unset click best reads as -1.
TEST(PlayerRecords, EachKindOfEndCountsAndOnlyAClearSetsBests) {
  struct Case {
    PlayEnd End;
    int Clears;
  };
  const Case cases[] = {{PlayEnd::Clear, 1}, {PlayEnd::Caught, 0}, {PlayEnd::Fell, 0}, {PlayEnd::TimeUp, 0}};
  const TStageData stage = WalkedClearStage();
  for (const Case& c : cases) {
    Records records;
    records.AddPlay(stage, Outcome(c.End, 1500, 40, 3));
    const StageRecord r = records.Find(stage);
    EXPECT_EQ(r.Plays, 1) << PlayEndName(c.End);
    EXPECT_EQ(r.Clears, c.Clears) << PlayEndName(c.End);
    EXPECT_EQ(r.Score.Set(), c.Clears == 1) << PlayEndName(c.End);
    EXPECT_EQ(r.Clicks.Value, c.Clears == 1 ? 3 : -1) << PlayEndName(c.End);
  }
}

TEST(PlayerRecords, EachBestKeepsItsOwnPlay) {
  const TStageData stage = WalkedClearStage();
  Records records;
  // AddPlay gives true only when the play betters some best. Here c ties a's score and time and
  // b's two clicks, so it betters none.
  EXPECT_TRUE(records.AddPlay(stage, Outcome(PlayEnd::Clear, 1500, 40, 5, false, "a.qrp")));
  EXPECT_TRUE(records.AddPlay(stage, Outcome(PlayEnd::Clear, 1200, 30, 2, false, "b.qrp")));  // fewer clicks
  EXPECT_FALSE(records.AddPlay(stage, Outcome(PlayEnd::Clear, 1500, 40, 2, false, "c.qrp")));  // only ties
  // d betters the time, 50 against 40, and the clicks, 1 against 2, while being assisted, so those
  // two bests carry its flag.
  EXPECT_TRUE(records.AddPlay(stage, Outcome(PlayEnd::Clear, 1000, 50, 1, true, "d.qrp")));   // assisted
  const StageRecord r = records.Find(stage);
  EXPECT_EQ(r.Clears, 4);
  EXPECT_EQ(r.Score.Value, 1500);
  EXPECT_EQ(r.Score.Play, "a.qrp");
  EXPECT_EQ(r.Time.Value, 50);
  EXPECT_EQ(r.Time.Play, "d.qrp");
  EXPECT_TRUE(r.Time.Assisted);
  EXPECT_EQ(r.Clicks.Value, 1);
  EXPECT_TRUE(r.Clicks.Assisted);
  EXPECT_EQ(r.FairClicks, 2);  // the medal goes by the fewest clicks without help
}

TEST(PlayerRecords, AnEditedStageIsAStageOfItsOwn) {
  const TStageData stage = WalkedClearStage();
  TStageData edited = stage;
  // Flipping the low bit of one map byte, or adding a second to the time limit, changes the key; a
  // fresh copy of the same stage gives the same key, so the key follows the stage's content.
  edited.Map[40] = static_cast<std::uint8_t>(edited.Map[40] ^ 1);
  TStageData retimed = stage;
  retimed.TimeLimit += 1;
  EXPECT_NE(StageKey(stage), StageKey(edited));
  EXPECT_NE(StageKey(stage), StageKey(retimed));
  EXPECT_EQ(StageKey(stage), StageKey(WalkedClearStage()));

  Scratch scratch;
  Records records;
  // The file does not exist yet, so the result of this load is not checked. Save then has to
  // report no error.
  records.Load(scratch.File());
  records.AddPlay(stage, Outcome(PlayEnd::Clear, 1500, 40, 3));
  records.AddPlay(edited, Outcome(PlayEnd::Fell, 0, 0, 1));
  ASSERT_EQ(records.Save(), "");
  Records again;
  ASSERT_EQ(again.Load(scratch.File()), ReadResult::Ok);
  EXPECT_EQ(again.Find(stage).Clears, 1);
  EXPECT_EQ(again.Find(edited).Clears, 0);
  EXPECT_EQ(again.Find(edited).Plays, 1);
  // The retimed stage was never played, so looking it up finds no plays.
  EXPECT_EQ(again.Find(retimed).Plays, 0);
}

TEST(PlayerRecords, TwoGamesSavingLoseNothing) {
  Scratch scratch;
  const TStageData stage = WalkedClearStage();
  TStageData other = stage;
  other.TimeLimit = 99;
  {
    Records first;
    first.Load(scratch.File());
    first.AddPlay(stage, Outcome(PlayEnd::Clear, 1000, 20, 4));
    ASSERT_EQ(first.Save(), "");
  }
  // Two games start from the same file.
  Records a, b;
  a.Load(scratch.File());
  b.Load(scratch.File());
  a.AddPlay(stage, Outcome(PlayEnd::Clear, 1800, 25, 6, false, "a.qrp"));
  a.AddPlay(stage, Outcome(PlayEnd::Caught, 0, 0, 1));
  a.AddGame({9000, 3, "Ana", "20261216-210000"});
  b.AddPlay(stage, Outcome(PlayEnd::Clear, 1200, 45, 2, false, "b.qrp"));
  b.MarkReached(other, "002");
  b.AddGame({12000, 4, "Ben", "20261216-210500"});
  ASSERT_EQ(a.Save(), "");
  ASSERT_EQ(b.Save(), "");
  // Saving a again must not add its plays a second time: 1 + 2 + 1 gives the 4 plays below, and 1
  // + 1 + 1 gives the 3 clears.
  ASSERT_EQ(a.Save(), "");  // nothing new: writes nothing twice

  Records both;
  ASSERT_EQ(both.Load(scratch.File()), ReadResult::Ok);
  const StageRecord r = both.Find(stage);
  EXPECT_EQ(r.Plays, 4);
  EXPECT_EQ(r.Clears, 3);
  EXPECT_EQ(r.Score.Value, 1800);
  EXPECT_EQ(r.Score.Play, "a.qrp");
  EXPECT_EQ(r.Time.Value, 45);
  EXPECT_EQ(r.Clicks.Value, 2);
  EXPECT_EQ(r.Clicks.Play, "b.qrp");
  EXPECT_TRUE(both.Find(other).Reached);
  // The table is ordered by score, so Ben's 12000 comes before Ana's 9000.
  ASSERT_EQ(both.TopTen().size(), 2u);
  EXPECT_EQ(both.TopTen()[0].Name, "Ben");
  EXPECT_EQ(both.TopTen()[1].Name, "Ana");
  // And the file reads as text: one line per stage, naming it.
  const std::string text = ReadText(scratch.File());
  EXPECT_NE(text.find(StageKey(stage) + "=stage 001; plays 4; clears 3; score 1800 "), std::string::npos) << text;
}

TEST(PlayerRecords, AFileThatCannotBeReadIsLeftAlone) {
  Scratch scratch;
  const TStageData stage = WalkedClearStage();
  struct Case {
    const char* Name;
    bool Folder;
    std::size_t Bytes;
  };
  // The two cases are a folder standing where the file should be, and a file of 3u << 20 = 3145728
  // bytes, which is too long to be read.
  const Case cases[] = {{"a folder", true, 0}, {"too long", false, 3u << 20}};
  for (const Case& c : cases) {
    // Clears whatever the previous case left at the path, whether folder or file.
    fs::remove_all(scratch.File());
    if (c.Folder) {
      fs::create_directory(scratch.File());
    } else {
      std::ofstream(scratch.File()) << std::string(c.Bytes, 'x');
    }
    // A folder has no file size, so its size counts as 0.
    const auto before = fs::is_directory(scratch.File()) ? 0 : fs::file_size(scratch.File());
    Records records;
    std::string reason;
    EXPECT_NE(records.Load(scratch.File(), &reason), ReadResult::Ok) << c.Name;
    // After a failed load the records are blocked. Save still reports no error, but it writes
    // nothing: the folder stays a folder and the file keeps its size.
    EXPECT_TRUE(records.Blocked()) << c.Name;
    records.AddPlay(stage, Outcome(PlayEnd::Clear, 1500, 40, 3));
    EXPECT_EQ(records.Save(), "") << c.Name;
    EXPECT_EQ(fs::is_directory(scratch.File()), c.Folder) << c.Name;
    if (!c.Folder) {
      EXPECT_EQ(fs::file_size(scratch.File()), before) << c.Name;
    }
  }
}

TEST(PlayerRecords, LinesReadBackAndDamagedOnesArePassedOver) {
  StageRecord r;
  r.Label = "my stage;1";
  r.Reached = true;
  r.Plays = 7;
  r.Clears = 2;
  r.Score = {1500, "20261216-210000", "x.qrp", false};
  r.Clicks = {3, "20261216-210000", "", true};
  r.FairClicks = 4;
  StageRecord back;
  // The formatted line has to parse back; the label comes back changed, as the next lines expect.
  ASSERT_TRUE(ParseStageRecord(FormatStageRecord(r), back)) << FormatStageRecord(r);
  r.Label = "my_stage_1";  // blanks and ';' cannot stand in a word
  EXPECT_EQ(back, r);

  // Each of these lines is expected to be refused: an empty line, no stage word, a count that is
  // not a number, a score with only its value, a negative count, and a score too big for an int.
  const char* damaged[] = {"", "plays 3", "stage 001; plays x", "stage 001; score 12", "stage 001; clears -1",
                           "stage 001; score 99999999999 - -"};
  for (const char* line : damaged) EXPECT_FALSE(ParseStageRecord(line, back)) << line;

  // The ';' in the name cannot stand in the line, so it comes back as a blank.
  TopGame g{23400, 12, "Wexley; the first", "20261216-210000"}, gb;
  ASSERT_TRUE(ParseTopGame(FormatTopGame(g), gb));
  EXPECT_EQ(gb.Score, 23400);
  EXPECT_EQ(gb.Stage, 12);
  EXPECT_EQ(gb.Name, "Wexley  the first");
  // A line without a score is refused.
  EXPECT_FALSE(ParseTopGame("stage 3; name x", gb));
}

TEST(PlayerRecords, TheTenBestGamesInOrder) {
  std::vector<TopGame> table;
  // Scores 1000 to 10000 each win a place, and the table keeps the highest first.
  for (int i = 0; i < 10; ++i) EXPECT_GT(InsertTopGame(table, {1000 * (i + 1), i + 1, "p", ""}), 0);
  ASSERT_EQ(table.size(), 10u);
  EXPECT_EQ(table.front().Score, 10000);
  // 500 is below the tenth, 1000, so it gets no place (0). A second 1000 only ties the tenth and
  // stays out too.
  EXPECT_EQ(InsertTopGame(table, {500, 1, "late", ""}), 0);        // below the tenth
  EXPECT_EQ(InsertTopGame(table, {1000, 1, "tie", ""}), 0);        // ties the tenth: the earlier stays
  // 5000 lands at place 7, index 6, just after the 5000 already there. The 1000 drops off the end,
  // so the last is now 2000.
  EXPECT_EQ(InsertTopGame(table, {5000, 5, "mid", ""}), 7);         // after the earlier 5000
  EXPECT_EQ(table.size(), 10u);
  EXPECT_EQ(table[6].Name, "mid");
  EXPECT_EQ(table.back().Score, 2000);
}

}  // namespace
