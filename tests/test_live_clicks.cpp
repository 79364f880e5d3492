// One click path: a play made with the mouse and the playback of its log are the
// same play. Every shipped solution and demonstration is made again as a player
// would make it, each click offered between the steps at the frame its entry
// names; a play made by hand with doubled, refused and late clicks is kept and
// played back. Step for step, the live play and the playback must agree on
// everything the simulator traces, and the kept log must trace byte for byte as
// the log it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "app/Headless.h"
#include "app/PlayCore.h"
#include "kit/Solver.h"

using namespace quillane;
using quillane::test::Harness;
using quillane::test::ReadReplayFile;
using quillane::test::ShippedPlays;
namespace fs = std::filesystem;

namespace {

constexpr long kLimit = 30000;

// A trace line with its click counter left out: a playback counts the entries it
// has passed (empty ones too, one a step once its clicks are done), a live play
// the clicks it has logged.
std::string WithoutClickCount(const std::string& line) {
  std::size_t at = 0;
  for (int field = 0; field < 5; ++field) at = line.find(' ', at) + 1;
  const std::size_t end = line.find(' ', at);
  return line.substr(0, at) + "#" + line.substr(end);
}

// The playback of a record from a fresh start, as the simulator plays it: its
// trace lines with the click counter left out.
std::vector<std::string> PlaybackLines(const TReplayData& record) {
  Harness h;
  h.Shell.Drawing = false;
  std::vector<std::string> lines;
  PlayRecord(h.Shell, h.Platform, record, kLimit, [&](long k) {
    std::string line;
    AppendTraceLine(k, h.Shell, h.Platform, line);
    lines.push_back(WithoutClickCount(line));
  });
  return lines;
}

// The simulator's whole trace of a record.
std::string SimTrace(const TReplayData& record) {
  Harness h;
  h.Shell.Drawing = false;
  return TraceOfRecord(h.Shell, h.Platform, record, kLimit);
}

struct LivePlay {
  std::vector<std::string> Lines;  // trace lines, click counter left out
  std::vector<bool> Taken;         // what OfferClick answered, click by click
  bool Kept = false;               // the play ended and became the last play
  TReplayData Record;              // the last play, as the game keeps it
};

// The record's stage played alone as the Game menu loads it; before every step,
// `offer` may make clicks through OfferClick, as the mouse makes them between
// two steps. Runs until the play ends.
template <typename Offer>
LivePlay PlayLive(const TStageData& stage, Offer&& offer) {
  Harness h;
  h.Shell.Drawing = false;
  h.LoadStage(stage);
  LivePlay live;
  for (long k = 0; k < kLimit; ++k) {
    offer(h.Shell, live.Taken);
    h.Platform.Step(h.Shell);  // StepFrame, with the step's sounds noted afresh
    std::string line;
    AppendTraceLine(k, h.Shell, h.Platform, line);
    live.Lines.push_back(WithoutClickCount(line));
    if (OutcomeOf(h.Shell) != PlayOutcome::Running) break;
  }
  live.Kept = h.Shell.HaveLastPlay;
  live.Record = h.Shell.LastPlay;
  return live;
}

// Offers the record's clicks at the frames they name, in the order of the log.
auto ClicksOf(const TReplayData& record) {
  return [&record, next = 0](TGameShell& shell, std::vector<bool>& taken) mutable {
    const int count = std::clamp(record.ClickCount, 0, kLogEntries);
    while (next < count && record.Clicks[next].ClickFrame == shell.FrameCount) {
      const TClickEntry& e = record.Clicks[next++];
      taken.push_back(OfferClick(shell, e.ClickX, e.ClickY,
                                 e.Button == 1 ? TMouseButton::mbLeft : TMouseButton::mbRight));
    }
  };
}

}  // namespace

TEST(LiveClicks, EveryShippedPlayMadeAgainWithTheMouseIsTheSamePlay) {
  for (const fs::path& file : ShippedPlays()) {
    SCOPED_TRACE(file.filename().string());
    const TReplayData record = ReadReplayFile(file);
    const int count = std::clamp(record.ClickCount, 0, kLogEntries);
    const LivePlay live = PlayLive(record.Stage, ClicksOf(record));
    // Every click of the log was offered, and the live path took each one.
    EXPECT_EQ(live.Taken, std::vector<bool>(static_cast<std::size_t>(count), true));
    EXPECT_EQ(live.Lines, PlaybackLines(record));
    // The game kept the play with the very log it was made from.
    ASSERT_TRUE(live.Kept);
    EXPECT_EQ(live.Record.ClickCount, record.ClickCount);
    EXPECT_TRUE(std::equal(record.Clicks.begin(), record.Clicks.begin() + count, live.Record.Clicks.begin()));
    EXPECT_EQ(SimTrace(live.Record), SimTrace(record));
  }
}

TEST(LiveClicks, AKeptPlayMadeByHandPlaysBackAsItWasPlayed) {
  // Stage 1 played with its solution's clicks and a player's extras: a second
  // click in the same gap as each of the solution's (the two turn their panels in
  // two steps, as the playback applies them), a click on the creature's own cell
  // (refused, never logged), and a burst of clicks along the bottom row.
  const TReplayData solution = ReadReplayFile(fs::path(QUILLANE_SOURCE_DIR) / "tests/solutions/001.qrp");
  auto byTheSolution = ClicksOf(solution);
  int gaps = 0;
  int logged = 0;
  const LivePlay live = PlayLive(solution.Stage, [&](TGameShell& shell, std::vector<bool>& taken) {
    const std::size_t before = taken.size();
    byTheSolution(shell, taken);
    logged += static_cast<int>(taken.size() - before);
    ++gaps;
    if (taken.size() > before && OfferClick(shell, 11, 10, TMouseButton::mbLeft)) ++logged;
    if (gaps == 300) {
      EXPECT_FALSE(OfferClick(shell, shell.Player.CellX, shell.Player.CellY, TMouseButton::mbRight))
          << "the creature's cell";
    }
    if (gaps >= 400 && gaps < 440 && gaps % 2 == 0 && OfferClick(shell, 1 + gaps % 11, 10, TMouseButton::mbRight))
      ++logged;
  });
  ASSERT_TRUE(live.Kept);
  ASSERT_LT(logged, kLogEntries);
  EXPECT_GT(logged, static_cast<int>(live.Taken.size()) + 10);
  EXPECT_EQ(live.Record.ClickCount, logged);
  EXPECT_EQ(live.Lines, PlaybackLines(live.Record));
}

TEST(LiveClicks, AClickIsCheckedWhenMadeAndTurnsItsPanelInTheNextStep) {
  // The creature stands on (2, 2) during READY: a click there is refused even if
  // the creature has left by the next step; a click on (4, 4) is logged with the
  // frame count at once and turns its panel only in the step after it.
  TStageData stage = test::MakeStage({}, 60);
  MapSet(stage.Map, 2, 2, 17);
  MapSet(stage.Map, 4, 4, 4);
  Harness h;
  h.LoadStage(stage);
  h.Frames(3);
  TGameShell& f = h.Shell;
  EXPECT_FALSE(OfferClick(f, 2, 2, TMouseButton::mbLeft));
  EXPECT_TRUE(OfferClick(f, 4, 4, TMouseButton::mbLeft));
  EXPECT_EQ(f.ReplayRec.ClickCount, 1);
  EXPECT_EQ(f.ReplayRec.Clicks[0], (TClickEntry{4, 4, 1, 0, 6}));
  EXPECT_EQ(MapGet(f.Stage.Map, 4, 4), 4);
  h.Frames(1);
  EXPECT_EQ(MapGet(f.Stage.Map, 4, 4), 1);
  EXPECT_EQ(MapGet(f.Stage.Map, 2, 2), 17);
}

TEST(LiveClicks, WhatProveFindsIsAPlayTheMouseCanMake) {
  // The solver's clearing play of a shipped stage with enemies (it steers them too),
  // clicked one click at a time as a player would: the game takes every click and
  // the stage clears.
  for (const int n : {7, 29}) {
    SCOPED_TRACE(n);
    const std::string name = (n < 10 ? "00" : "0") + std::to_string(n);
    const TReplayData shipped = ReadReplayFile(fs::path(QUILLANE_SOURCE_DIR) / "tests/solutions" / (name + ".qrp"));
    solver::Options opt;
    opt.Quiet = true;
    opt.SteerEnemies = true;
    const solver::Answer answer = solver::Prove(shipped.Stage, opt);
    ASSERT_EQ(answer.Result, solver::Answer::Kind::Cleared) << answer.Text();
    const TReplayData found = solver::ReplayOf(shipped.Stage, answer.Clicks, "");
    const LivePlay live = PlayLive(found.Stage, ClicksOf(found));
    EXPECT_EQ(live.Taken, std::vector<bool>(answer.Clicks.size(), true));
    ASSERT_TRUE(live.Kept);
    EXPECT_EQ(SimTrace(live.Record), SimTrace(found));
    EXPECT_NE(SimTrace(found).find("result clear"), std::string::npos);
  }
}
