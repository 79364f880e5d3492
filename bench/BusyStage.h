// The busy stage of the frame-step benchmarks, shared by the native benchmark
// and the browser edition's: ten enemies run round the outer ring while the
// player circles the middle of the field, so the play goes on forever.
#pragma once

#include "app/GameShell.h"
#include "app/VirtualPlatform.h"
#include "ui/Pictures.h"

namespace quillane::bench {

// Ten enemies run round the outer ring of grey arrows while the player circles
// the middle of the field, so the play goes on forever without a catch.
inline TStageData BusyStage() {
  TStageData s;
  s.TimeLimit = 0;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) MapSet(s.Map, x, y, panel::kCyanGlass);
  // Outer ring, clockwise: right along row 1, down column 11, left along row 10, up column 1.
  for (int x = 1; x <= 10; ++x) MapSet(s.Map, x, 1, panel::kGreyArrow + panel::kRight);
  for (int y = 1; y <= 9; ++y) MapSet(s.Map, 11, y, panel::kGreyArrow + panel::kDown);
  for (int x = 2; x <= 11; ++x) MapSet(s.Map, x, 10, panel::kGreyArrow + panel::kLeft);
  for (int y = 2; y <= 10; ++y) MapSet(s.Map, 1, y, panel::kGreyArrow + panel::kUp);
  // The player's loop: a 4 x 3 square in the middle.
  MapSet(s.Map, 4, 4, panel::kStartArrow + panel::kRight);
  MapSet(s.Map, 8, 4, panel::kGreyArrow + panel::kDown);
  MapSet(s.Map, 8, 7, panel::kGreyArrow + panel::kLeft);
  MapSet(s.Map, 4, 7, panel::kGreyArrow + panel::kUp);
  s.EnemyCount = 10;
  const std::uint8_t cells[10][2] = {{1, 0}, {5, 0}, {9, 0}, {10, 3}, {10, 7},
                                     {8, 9}, {4, 9}, {0, 9}, {0, 6}, {0, 2}};
  for (int i = 0; i < 10; ++i)
    s.EnemyStarts[i] = {static_cast<std::uint8_t>(1 + i % 3), cells[i][0], cells[i][1]};
  return s;
}

// The game on the busy stage, on the virtual clock, with pattern pictures.
struct BusyGame {
  PatternPictures pictures;
  VirtualPlatform platform{pictures};
  TGameShell shell{platform};
  explicit BusyGame(bool drawing = true) {
    shell.Drawing = drawing;
    shell.StartUp("/nonexistent/", "");
    StartBusyStage();
  }
  void StartBusyStage() {
    shell.GameMode = gmSingle;
    shell.ReplayRec = TReplayData{};
    shell.ReplayRec.Stage = BusyStage();
    shell.StartStage(true, "");
  }
};

}  // namespace quillane::bench
