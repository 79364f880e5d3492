// The platform of the real game: the clock, the event pump, the window's
// pictures, dialogs, menus and sounds, all through Qt.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <cstdint>

#include "app/Platform.h"

namespace quillane {

class MainWindow;
class FramePump;
class SoundBank;
class TForm1;

class QtPlatform : public Platform {
 public:
  QtPlatform(PictureSource& pictures, SoundBank& sounds);
  // Connects the window, the game shell and the pump (all made after the platform).
  void Attach(MainWindow& window, TForm1& form, FramePump& pump);

  // Tests run the game on their own clock: TickCount reads *now, and PumpWait
  // moves it on and handles pending events instead of sleeping.
  void UseManualClock(std::uint32_t* now) { manualClock_ = now; }
  // The one-second timer whose ticks call WMTimer.
  QTimer& SecondTimer() { return timer_; }
  bool TimerActive() const { return timer_.isActive(); }

  // --- Platform
  std::uint32_t TickCount() override;
  void StartTimer() override;
  void StopTimer() override;
  void ProcessEvents() override;
  void PumpWait(std::uint32_t ms) override;
  void ShowFrame(const Bitmap& frame) override;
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
  TForm1* form_ = nullptr;
  FramePump* pump_ = nullptr;
  QElapsedTimer clock_;
  std::uint32_t* manualClock_ = nullptr;
  QTimer timer_;
};

}  // namespace quillane
