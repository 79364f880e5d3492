// The play as a value: a snapshot taken anywhere in a shipped solution or
// demonstration, restored into another shell (or into its own after the play has
// gone on), plays on exactly as the original did; the outcome is a typed value;
// a watched replay shows the high score it has reached, not the one it will reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "app/Headless.h"
#include "app/PlayCore.h"

using namespace quillane;
using quillane::test::Harness;
using quillane::test::ReadReplayFile;
using quillane::test::ShippedPlays;
namespace fs = std::filesystem;

namespace {

// Steps on until the play ends or `limit` steps have run, one trace line per step
// (numbered from `first`), the status panel's numbers at the end.
std::vector<std::string> PlayOn(Harness& h, long first, long limit) {
  std::vector<std::string> lines;
  for (long k = first; k < limit; ++k) {
    std::string line;
    h.Platform.Step(h.Shell);
    AppendTraceLine(k, h.Shell, h.Platform, line);
    lines.push_back(line);
    if (OutcomeOf(h.Shell) != PlayOutcome::Running) break;
  }
  const TStatusShown& s = h.Shell.Status.Shown;
  lines.push_back("status " + std::to_string(s.HiScore) + " " + std::to_string(s.Score) + " " +
                  std::to_string(s.Time) + " " + std::to_string(s.Lives) + " " +
                  std::to_string(s.Stage) + " " + std::to_string(s.Symbols) + " clock " +
                  std::to_string(h.Platform.Now));
  return lines;
}

}  // namespace

TEST(PlayState, ASnapshotRestoredAnywherePlaysOnAsTheOriginal) {
  constexpr long kLimit = 30000;
  const long kAt[] = {0, 1, 57, 200, 777, 1500};
  for (const fs::path& file : ShippedPlays()) {
    SCOPED_TRACE(file.filename().string());
    const TReplayData record = ReadReplayFile(file);
    Harness original;
    original.Shell.Drawing = false;
    StartReplayPlay(original.Shell, record);
    // Straight play, with a snapshot before each of the frames.
    std::vector<TPlaySnapshot> snapshots(std::size(kAt));
    std::vector<std::string> straight;
    for (long k = 0; k < kLimit; ++k) {
      for (std::size_t i = 0; i < std::size(kAt); ++i)
        if (kAt[i] == k) TakeSnapshot(original.Shell, snapshots[i]);
      const std::vector<std::string> line = PlayOn(original, k, k + 1);
      straight.push_back(line.front());
      if (OutcomeOf(original.Shell) != PlayOutcome::Running) {
        straight.push_back(line.back());
        break;
      }
    }
    ASSERT_NE(OutcomeOf(original.Shell), PlayOutcome::Running);

    for (std::size_t i = 0; i < std::size(kAt) && kAt[i] < static_cast<long>(straight.size()) - 1; ++i) {
      SCOPED_TRACE(kAt[i]);
      const std::vector<std::string> expected(straight.begin() + kAt[i], straight.end());
      // Into a shell that never played this record (drawing on or off)...
      Harness other;
      other.Shell.Drawing = i % 2 == 0;
      RestoreSnapshot(other.Shell, snapshots[i]);
      EXPECT_EQ(PlayOn(other, kAt[i], kLimit), expected);
      // ...and back into the original, after its play has ended.
      RestoreSnapshot(original.Shell, snapshots[i]);
      EXPECT_EQ(PlayOn(original, kAt[i], kLimit), expected);
    }
  }
}

TEST(PlayState, TheOutcomeIsTypedAndNamedAsTheSimulatorPrintsIt) {
  const struct {
    PlayOutcome outcome;
    const char* name;
  } cases[] = {{PlayOutcome::Running, "running"},
               {PlayOutcome::Clear, "clear"},
               {PlayOutcome::Lost, "lost"},
               {PlayOutcome::Fell, "fell"}};
  for (const auto& c : cases) EXPECT_STREQ(OutcomeName(c.outcome), c.name);
  // The solution of stage 1 clears; cut short, it is still running.
  const TReplayData record =
      ReadReplayFile(fs::path(QUILLANE_SOURCE_DIR) / "tests/solutions/001.qrp");
  Harness h;
  StartReplayPlay(h.Shell, record);
  EXPECT_EQ(OutcomeOf(h.Shell), PlayOutcome::Running);
  PlayOn(h, 0, 30000);
  EXPECT_EQ(OutcomeOf(h.Shell), PlayOutcome::Clear);
}

TEST(PlayState, AWatchedReplayShowsTheHighScoreItHasReachedNotItsFutureOne) {
  // The high score is below what the replay will score: loading it must not show
  // the score of its clear before the play gets there.
  Harness h;
  h.Shell.Player.HiScore = 100;
  h.Shell.Status.ShowHiScore(100);
  h.Platform.FileAnswers.push_back((fs::path(QUILLANE_SOURCE_DIR) / "tests/solutions/001.qrp").string());
  h.Shell.LoadReplayCommand();
  ASSERT_TRUE(h.Shell.WatchingReplay());
  EXPECT_EQ(h.Shell.Status.HiScoreLab.Caption(), "100");
  EXPECT_EQ(h.Shell.Player.HiScore, 100);
  // It rises as the replay reaches the clear.
  PlayOn(h, 0, 30000);
  EXPECT_EQ(OutcomeOf(h.Shell), PlayOutcome::Clear);
  EXPECT_GT(h.Shell.Player.HiScore, 100);
  EXPECT_EQ(h.Shell.Status.HiScoreLab.Caption(), std::to_string(h.Shell.Player.HiScore));
  // A seek back before the clear shows the high score of that frame again.
  h.Shell.SeekReplay(10);
  EXPECT_EQ(h.Shell.Status.HiScoreLab.Caption(), "100");
}
