// The platform interface: everything the game core needs from the outside world.
// The Qt window implements it for play; a virtual-clock double implements it for
// the headless simulator and the tests. The core never reads a clock of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/GameClock.h"
#include "replay/KeptPlays.h"
#include "replay/ReplayData.h"
#include "ui/BitmapLabel.h"
#include "ui/Spriter.h"
#include "ui/StatusPanel.h"
#include "ui/UrlLabel.h"
#include "ui/Wave.h"

namespace quillane {

// The menu items whose enabling changes during play.
enum class MenuItem { ResetStage, PlayReplay, LoadReplay };

// How a game ended: its final score, the stage it reached, whether it was a
// continued game, and the player's name for the table of the ten best.
struct GameSummary {
  std::int32_t Score = 0;
  int StageReached = 0;
  bool AllClear = false;
  bool Continued = false;
  std::string Name;
};

// The three file dialogs of the window.
enum class FileDialog {
  OpenStage,   // "ロード" under Game: stage files (and replay files as stages)
  OpenReplay,  // "ロード" under Replay
  SaveReplay,  // "セーブ" under Replay, asks before replacing a file
};

class Platform : public PictureSource,
                 public SoundOutput,
                 public Desktop,
                 public LabelObserver,
                 public SymbolDisplay {
 public:
  // Milliseconds since some start, wrapping at 32 bits: game time, read from Clock().
  virtual std::uint32_t TickCount() = 0;
  // The game clock the tick count and the one-second timer run on. The shell
  // steps on it itself only to rebuild a replay's frame (seeking).
  virtual GameClock& Clock() = 0;
  // Starts (or restarts) the repeating one-second timer; its ticks call ClockTick.
  virtual void StartTimer() = 0;
  virtual void StopTimer() = 0;
  // Copies the 352 x 320 frame to the playfield. drawn holds the blocks drawn on
  // since the frame was last shown; the others are as they were then.
  virtual void ShowFrame(const Bitmap& frame, const BlockMarks& drawn) = 0;

  // An information box with OK and Cancel: true for OK.
  virtual bool AskQuestion(const std::string& text) = 0;
  // An information box with OK alone.
  virtual void ShowInformation(const std::string& text) = 0;
  // The error box for a file that could not be read or written.
  virtual void ShowError(const std::string& text) = 0;
  // A file dialog starting in initialDir; nothing when cancelled.
  virtual std::optional<std::string> ChooseFile(FileDialog dialog, const std::string& initialDir) = 0;
  // Asks the player's name for a saved replay, offering the last one; nothing when cancelled.
  virtual std::optional<std::string> AskPlayerName(const std::string& lastName) = 0;
  virtual void ShowAllClear() = 0;  // modal, only OK closes it
  virtual void ShowAbout() = 0;     // modal

  virtual void SetMenuEnabled(MenuItem item, bool enabled) = 0;
  virtual void MoveWindow(int left, int top) = 0;
  virtual void WindowPosition(int& left, int& top) = 0;
  // Ends the event loop; the window then closes as after its close box.
  virtual void Quit() = 0;

  // Keeps a live play of the player's that has ended among the player's own
  // plays. Never interrupts the game: a play that cannot be kept is only told of.
  virtual void KeepPlay(const TReplayData& play, const KeptPlayInfo& info) = 0;

  // A game reached stage stageNo (the player's records open it in the stage select).
  virtual void StageReached(const TStageData& stage, int stageNo) = 0;
  // A game ended, at game over or after the all-clear.
  virtual void GameEnded(const GameSummary& summary) = 0;
  // Marks the window while the game under way is a continued one.
  virtual void MarkContinuedGame(bool continued) = 0;
};

}  // namespace quillane
