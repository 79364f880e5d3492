// TPlayState: everything the rules read and write while a stage is played, as
// one plain value: the live stage and its map, the creatures, the counters, the
// stopwatches on game time, the mode and state, the click log and its cursor.
// Copying it and stepping the copy gives what stepping the original gives; the
// program around a play (view, settings, folders, pictures, dialogs, the player's
// kept plays, the watched replay) lives in the game shell beside it.
#pragma once

#include <array>
#include <cstdint>

#include "creatures/Life.h"
#include "field/StageData.h"
#include "replay/ReplayData.h"
#include "ui/StopWatch.h"

namespace quillane {

enum TGameMode : std::uint8_t { gmSingle = 0, gmGame = 1, gmTitle = 3 };

enum TGameState : std::uint8_t {
  gsOpening = 0,
  gsTitle = 1,
  gsReady = 2,
  gsGo = 3,
  gsPlay = 4,
  gsDying = 5,
  gsLost = 6,
  gsClear = 7,
  gsGameOver = 8,
  gsFallGameOver = 9,
};

enum class TMouseButton : std::uint8_t { mbLeft = 1, mbRight = 2, mbMiddle = 3 };

struct TPlayState {
  // The live stage record (its map changes as panels turn), and the replay record:
  // the stage as it started, the click log and the cursor of the next entry.
  TStageData Stage;
  TReplayData ReplayRec;
  TMap StartMap{};

  // Mode, state and counters.
  bool DemoHeld = false;
  std::uint8_t DemoNo = 0;
  std::int32_t FrameCount = 0;
  bool Replaying = false;
  double PlayerSpeed = 2.0;
  bool Running = false;
  bool Playing = false;
  std::uint8_t GameMode = gmTitle;
  std::uint8_t GameState = gsOpening;
  bool TimeLimited = false;
  std::int32_t TimeLeft = 0;
  std::uint8_t StageNo = 0;

  // The player's own play: it is live (not a replay or a demonstration) and
  // whether it has ended.
  bool LivePlay = false;
  bool LivePlayEnded = false;

  // How many entries of the click log the frame steps have applied. During a
  // playback the log's count is its cursor and this follows it; in a live play
  // the count is where the player's next click is written, and the entries from
  // here up to it are clicks made since the last step, applied by the next one.
  std::int32_t ClicksApplied = 0;

  // The last click's cell and whether it turned a panel.
  bool CreaturesPlaced = false;
  bool PanelChanged = false;
  std::uint8_t ClickedX = 0, ClickedY = 0;

  // The timed phases, the creatures.
  TStopWatch StateWatch, BonusWatch;
  TLife Player;
  std::array<TLifeEnemy, kMaxEnemies + 1> Enemies;  // slots 1..10
};

}  // namespace quillane
