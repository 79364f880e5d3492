// A platform on game time alone, for the headless simulator and the tests. Time
// moves only with the frame steps the driver takes (the game clock); dialogs
// answer from a script; sounds are recorded by name.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameClock.h"
#include "app/Platform.h"

namespace quillane {

class TGameShell;

class VirtualPlatform : public Platform, public GameClock {
 public:
  explicit VirtualPlatform(PictureSource& pictures) : pictures_(pictures) {}

  // --- driving
  // Runs frame step k at the current virtual time, after the timer events due by then;
  // afterwards the clock moves on 24 ms, or 500 ms after the dying hold.
  void Step(TGameShell& shell);
  // Back to a freshly made platform (clock at 0, no timer, no scripted answers).
  void Reset();

  // --- Platform
  std::uint32_t TickCount() override { return Now; }
  GameClock& Clock() override { return *this; }
  void StartTimer() override { GameClock::StartTimer(); }
  void StopTimer() override { GameClock::StopTimer(); }
  void ShowFrame(const Bitmap& frame, const BlockMarks& drawn) override {
    LastFrame = &frame;
    Drawn |= drawn;
    ++FramesShown;
  }
  bool AskQuestion(const std::string& text) override;
  void ShowInformation(const std::string& text) override { Messages.push_back("info: " + text); }
  void ShowError(const std::string& text) override { Messages.push_back("error: " + text); }
  std::optional<std::string> ChooseFile(FileDialog dialog, const std::string& initialDir) override;
  std::optional<std::string> AskPlayerName(const std::string& lastName) override;
  void ShowAllClear() override { ++AllClearShown; }
  void ShowAbout() override { ++AboutShown; }
  void SetMenuEnabled(MenuItem item, bool enabled) override {
    MenuEnabled[static_cast<int>(item)] = enabled;
  }
  void MoveWindow(int left, int top) override { Left = left; Top = top; }
  void WindowPosition(int& left, int& top) override { left = Left; top = Top; }
  void Quit() override { QuitRequested = true; }
  void KeepPlay(const TReplayData& play, const KeptPlayInfo& info) override {
    Kept.push_back({play, info});
  }
  void StageReached(const TStageData&, int stageNo) override { Reached.push_back(stageNo); }
  void GameEnded(const GameSummary& summary) override { Games.push_back(summary); }
  void MarkContinuedGame(bool continued) override { ContinuedMark = continued; }
  bool LoadPicture(std::string_view name, Bitmap& out) override {
    return pictures_.LoadPicture(name, out);
  }
  bool PlayFile(const char* name, std::uint16_t flags) override;
  void OpenAddress(const std::string& target) override { Opened.push_back(target); }
  void CopyText(const std::string& text) override { Clipboard = text; }
  void LabelInvalidated(TBitmapLabel&, bool) override { ++LabelRepaints; }
  void ShowSymbolPanel(const Bitmap&) override { ++SymbolPanelShows; }

  // --- state (the clock's Now, TimerRunning, TimerNextDue and Held are the game clock's)
  bool SoundDevice = false;      // PlayFile answers false without one
  const Bitmap* LastFrame = nullptr;
  BlockMarks Drawn;  // the blocks drawn on in the frames shown since a test last cleared it
  long FramesShown = 0;

  // Sounds played during the current step, in order (names as given, at most 64).
  std::array<std::array<char, 32>, 64> StepSounds{};
  int StepSoundCount = 0;
  std::vector<std::string> AllSounds;  // every sound, when RecordAllSounds
  bool RecordAllSounds = false;

  std::deque<bool> QuestionAnswers;                   // default: OK
  std::function<void()> WhileAsking;                  // runs while a question is open
  std::deque<std::optional<std::string>> FileAnswers;  // default: cancelled
  std::deque<std::optional<std::string>> NameAnswers;  // default: cancelled
  std::vector<std::string> Questions, Messages, Opened;
  std::vector<std::pair<FileDialog, std::string>> FileDialogs;
  std::string Clipboard;
  std::array<bool, 3> MenuEnabled{true, true, true};
  int Left = 0, Top = 0;
  int AllClearShown = 0, AboutShown = 0;
  long LabelRepaints = 0, SymbolPanelShows = 0;
  bool QuitRequested = false;
  struct KeptPlay {
    TReplayData Play;
    KeptPlayInfo Info;
  };
  std::vector<KeptPlay> Kept;  // every play handed over to be kept
  std::vector<int> Reached;    // the stages games reached, in order
  std::vector<GameSummary> Games;  // every game that ended
  bool ContinuedMark = false;

 private:
  PictureSource& pictures_;
};

}  // namespace quillane
