// The platform of the real game: the clock, the event pump, the window's
// pictures, dialogs, menus and sounds, all through Qt.
#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>

#include "app/FrameSchedule.h"
#include "app/GameClock.h"
#include "app/Platform.h"
#include "app/PlayerProgress.h"
#include "replay/Records.h"

class QMessageBox;

namespace quillane {

class MainWindow;
class FramePump;
class SoundBank;
class TGameShell;

class QtPlatform : public Platform {
 public:
  QtPlatform(PictureSource& pictures, SoundBank& sounds);
  // Connects the window, the game shell and the pump (all made after the platform).
  void Attach(MainWindow& window, TGameShell& shell, FramePump& pump);

  // One call of the game's IdleStep, the way the pump and the question box make
  // it. A step of the running game is a frame step on game time: the countdown's
  // ticks due by now come first, and game time moves on after it. A resting game's
  // step (paused, or the title without the focus) takes no game time.
  void RunIdle(bool& done);

  // The game clock: TickCount reads it, the countdown runs on it.
  GameClock& Clock() override { return clock_; }
  bool TimerActive() const { return clock_.TimerRunning; }

  // Paints the frame a step showed, if it waits for its paint (a dialog opened
  // inside the step).
  void PresentShownFrame();
  // Tests step frames as fast as they like: the next step is due at once, and
  // the pending events are handled once after each step.
  void SetRealPacing(bool on) { realPacing_ = on; }
  bool RealPacing() const { return realPacing_; }
  // Nanoseconds of real time until the next step of the running game is due (0: now).
  FrameSchedule::Nanoseconds UntilNextStep() const;
  // Waits, with the event loop running, until the next step is due (the question
  // box's loop); the last fraction of a millisecond is slept out.
  void WaitForNextStep();
  // Sleeps out the last fraction of a millisecond before the next step, which the
  // event loop's timers cannot time.
  void SleepUntilNextStep() const;
  // A test hook for a slow machine: every frame step takes this much longer.
  void SetStepDelay(int ms) { stepDelayMs_ = ms; }

  // --- Platform
  std::uint32_t TickCount() override;
  void StartTimer() override;
  void StopTimer() override;
  void ShowFrame(const Bitmap& frame, const BlockMarks& drawn) override;
  bool AskQuestion(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> ChooseFile(FileDialog dialog, const std::string& initialDir) override;
  std::optional<std::string> AskPlayerName(const std::string& lastName) override;
  void ShowAllClear() override;
  void ShowAbout() override;
  void SetMenuEnabled(MenuItem item, bool enabled) override;
  void MoveWindow(int left, int top) override;
  void WindowPosition(int& left, int& top) override;
  void Quit() override;
  void KeepPlay(const TReplayData& play, const KeptPlayInfo& info) override;
  void StageReached(const TStageData& stage, int stageNo) override;
  void GameEnded(const GameSummary& summary) override;
  void MarkContinuedGame(bool continued) override;
  // The player's records file and the folder of the plays behind their bests
  // ("" keeps no records). A records file that cannot be read is reported once and
  // left as it is.
  void SetRecords(const std::string& file, const std::string& playsFolder);
  const Records& PlayerRecords() const { return progress_.Kept(); }
  const std::string& RecordPlaysFolder() const { return progress_.PlaysFolder(); }
  // The folder of the player's kept plays ("" keeps none).
  void SetKeptPlaysFolder(const std::string& folder) { keptPlays_ = folder; }
  const std::string& KeptPlaysFolder() const { return keptPlays_; }
  // The folder of the player's own stages, listed in the stage loader's side bar ("" lists none).
  void SetStagesFolder(const std::string& folder) { stages_ = folder; }

  bool LoadPicture(std::string_view name, Bitmap& out) override;
  bool PlayFile(const char* name, std::uint16_t flags) override;
  void OpenAddress(const std::string& target) override;
  void CopyText(const std::string& text) override;
  void LabelInvalidated(TBitmapLabel& label, bool eraseParent) override;
  void ShowSymbolPanel(const Bitmap& panel) override;

  // The filters and default suffix of a file dialog.
  static QString FilterOf(FileDialog dialog);
  static QString SuffixOf(FileDialog dialog);
  // The address OpenAddress opens for a target, or an invalid one when it opens nothing.
  static QUrl UrlFor(const std::string& target);

 private:
  PictureSource& pictures_;
  SoundBank& sounds_;
  MainWindow* window_ = nullptr;
  TGameShell* shell_ = nullptr;
  FramePump* pump_ = nullptr;
  GameClock clock_;
  FrameSchedule schedule_;  // real time, for pacing the steps only
  bool realPacing_ = true;
  int stepDelayMs_ = 0;
  std::string keptPlays_;
  PlayerProgress progress_;
  // Shows an information box and runs the game behind it, step by step from
  // outside, until it is answered or closed.
  void RunGameBehind(QMessageBox& box);
  // What went wrong while keeping the records goes to standard error; the game goes on.
  void TellProgressProblems();
  std::string stages_;
};

}  // namespace quillane
