// A platform on a virtual clock, for the headless simulator and the tests. Time
// moves only when the driver says so; the one-second timer is a schedule of due
// times; dialogs answer from a script; sounds are recorded by name.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/Platform.h"

namespace quillane {

class TForm1;

class VirtualPlatform : public Platform {
 public:
  explicit VirtualPlatform(PictureSource& pictures) : pictures_(pictures) {}

  // --- driving
  // Runs frame step k at the current virtual time, after the timer events due by then;
  // afterwards the clock moves on 24 ms, or 500 ms after the dying hold.
  void Step(TForm1& form);
  // Handles every timer event due at or before the current time.
  void RunDueTimers(TForm1& form);
  // Back to a freshly made platform (clock at 0, no timer, no scripted answers).
  void Reset();

  // --- Platform
  std::uint32_t TickCount() override { return Now; }
  void StartTimer() override;
  void StopTimer() override { TimerRunning = false; }
  void ProcessEvents() override {}
  void PumpWait(std::uint32_t ms) override;
  void ShowFrame(const Bitmap& frame) override { LastFrame = &frame; ++FramesShown; }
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
  bool LoadPicture(std::string_view name, Bitmap& out) override {
    return pictures_.LoadPicture(name, out);
  }
  bool PlayFile(const char* name, std::uint16_t flags) override;
  void OpenAddress(const std::string& target) override { Opened.push_back(target); }
  void CopyText(const std::string& text) override { Clipboard = text; }
  void LabelInvalidated(TBitmapLabel&, bool) override { ++LabelRepaints; }
  void ShowSymbolPanel(const Bitmap&) override { ++SymbolPanelShows; }

  // --- state
  std::uint32_t Now = 0;
  bool TimerRunning = false;
  std::uint32_t TimerNextDue = 0;
  bool Held = false;             // the current step ran the half-second hold
  bool SoundDevice = false;      // PlayFile answers false without one
  const Bitmap* LastFrame = nullptr;
  long FramesShown = 0;

  // Sounds played during the current step, in order (names as given, at most 64).
  std::array<std::array<char, 32>, 64> StepSounds{};
  int StepSoundCount = 0;
  std::vector<std::string> AllSounds;  // every sound, when RecordAllSounds
  bool RecordAllSounds = false;

  std::deque<bool> QuestionAnswers;                   // default: OK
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

 private:
  PictureSource& pictures_;
};

}  // namespace quillane
