// The main window: the menu bar over a fixed 371 x 381 black client area that
// holds the header, the counters, the symbol panel and the playfield. It owns the
// game shell (TForm1) and the platform and pump that drive it.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "FramePump.h"
#include "QtPlatform.h"
#include "SoundBank.h"
#include "app/Main1.h"

class QAction;

namespace quillane {

class CounterView;
class FieldView;
class PictureBox;
class SymbolBox;
class UrlView;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  struct Setup {
    std::string appDir;                    // the game's folder, ending with "/"
    std::string settingsPath;              // "" reads and writes no settings
    PictureSource* pictures = nullptr;     // nullptr: the embedded pictures
    bool sound = true;                     // false: no sound device is looked for
    bool realPacing = true;                // false: see QtPlatform::SetRealPacing
    std::string keptPlaysFolder;           // the player's kept plays; "" keeps none
    std::string stagesFolder;              // the player's own stages; "" lists none
  };

  static constexpr int kClientWidth = 371, kClientHeight = 381;

  // The captions are Japanese: the application font becomes IPA P Gothic at
  // 12 pixels when it is installed. True when it was.
  static bool UseGameFont();

  // Builds the window and runs the game's FormCreate (which may throw ResourceNotFound).
  explicit MainWindow(const Setup& setup, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Starts the frame pump; the first frame step runs once the event loop does.
  void StartPump() { pump_.Start(); }
  // Runs the game's FormDestroy (settings are written) once; later calls do nothing.
  void Shutdown();
  bool IsShutDown() const { return shutDown_; }

  TForm1& Form() { return form_; }
  QtPlatform& Platform() { return platform_; }
  FramePump& Pump() { return pump_; }
  SoundBank& Sounds() { return sounds_; }
  QWidget* Client() const { return client_; }
  FieldView* Field() const { return field_; }
  SymbolBox* InfoBox() const { return infoBox_; }
  PictureBox* Header() const { return header_; }
  UrlView* Url() const { return url_; }
  CounterView* CounterFor(const TBitmapLabel& label) const;
  QAction* Action(MenuItem item) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption,
                      void (TForm1::*command)());

  std::unique_ptr<PictureSource> ownPictures_;
  PictureSource& pictures_;
  SoundBank sounds_;
  QtPlatform platform_;
  TForm1 form_;
  FramePump pump_;

  QWidget* client_ = nullptr;
  PictureBox* header_ = nullptr;
  FieldView* field_ = nullptr;
  SymbolBox* infoBox_ = nullptr;
  UrlView* url_ = nullptr;
  std::array<CounterView*, 5> counters_{};
  std::array<QAction*, 3> menuItems_{};  // Reset1, Replay2, Load2
  bool created_ = false;
  bool shutDown_ = false;
};

}  // namespace quillane
