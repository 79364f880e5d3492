// The virtual-clock platform.
#include "app/VirtualPlatform.h"

#include <cstring>

#include "app/GameShell.h"
#include "app/PlayCore.h"

namespace quillane {

void VirtualPlatform::Reset() {
  Now = 0;
  TimerRunning = false;
  TimerNextDue = 0;
  Held = false;
  SoundDevice = false;
  LastFrame = nullptr;
  Drawn.Clear();
  FramesShown = 0;
  StepSoundCount = 0;
  AllSounds.clear();
  RecordAllSounds = false;
  QuestionAnswers.clear();
  WhileAsking = nullptr;
  FileAnswers.clear();
  NameAnswers.clear();
  Questions.clear();
  Messages.clear();
  Opened.clear();
  FileDialogs.clear();
  Clipboard.clear();
  MenuEnabled = {true, true, true};
  Left = Top = 0;
  AllClearShown = AboutShown = 0;
  LabelRepaints = SymbolPanelShows = 0;
  QuitRequested = false;
  Kept.clear();
  Reached.clear();
  Games.clear();
  ContinuedMark = false;
}

// Zeroing the count first makes StepSounds hold only the sounds played during this one frame step.
void VirtualPlatform::Step(TGameShell& shell) {
  StepSoundCount = 0;
  StepFrame(shell);
}

bool VirtualPlatform::AskQuestion(const std::string& text) {
  Questions.push_back(text);
  // The hook runs before an answer is taken, so a test can step the game while the question is
  // open, as ConfirmQuit expects when the play ends behind its question.
  if (WhileAsking) WhileAsking();
  // Scripted answers are used in order; once they run out every question is answered OK.
  if (QuestionAnswers.empty()) return true;
  const bool answer = QuestionAnswers.front();
  QuestionAnswers.pop_front();
  return answer;
}

std::optional<std::string> VirtualPlatform::ChooseFile(FileDialog dialog, const std::string& initialDir) {
  // The dialog is recorded even when the answer is a cancel, including the cancel given by an
  // empty script.
  FileDialogs.emplace_back(dialog, initialDir);
  if (FileAnswers.empty()) return std::nullopt;
  auto answer = FileAnswers.front();
  FileAnswers.pop_front();
  return answer;
}

std::optional<std::string> VirtualPlatform::AskPlayerName(const std::string&) {
  if (NameAnswers.empty()) return std::nullopt;
  auto answer = NameAnswers.front();
  NameAnswers.pop_front();
  return answer;
}

bool VirtualPlatform::PlayFile(const char* name, std::uint16_t) {
  // Only the first 64 sounds of a step are kept, each cut to 31 characters and always terminated;
  // later ones still reach AllSounds.
  if (StepSoundCount < static_cast<int>(StepSounds.size())) {
    std::array<char, 32>& slot = StepSounds[StepSoundCount++];
    std::strncpy(slot.data(), name, slot.size() - 1);
    slot.back() = '\0';
  }
  if (RecordAllSounds) AllSounds.emplace_back(name);
  return SoundDevice;
}

}  // namespace quillane
