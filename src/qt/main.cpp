// Quillane: starts the window, runs the game and keeps its settings.
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <memory>

#include "Crisp.h"
#include "MainWindow.h"
#include "Paths.h"
#include "SoundBank.h"
#include "StartupLog.h"
#include "Widgets.h"

using namespace quillane;

int main(int argc, char* argv[]) {
  startup::Begin();
  // Pixel art is enlarged by whole factors only: a 150 % screen draws it 1 : 1, 200 % doubles it.
  UseWholeScaleFactors();
  SoundBank::SilenceMissingDeviceWarnings();
  QApplication app(argc, argv);
  startup::Mark("application made");
  QApplication::setApplicationName(QStringLiteral("Quillane"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quillane"));
  MainWindow::UseGameFont();
  startup::Mark("font chosen");

  MainWindow::Setup setup;
  setup.appDir = ProgramFolder();
  setup.settingsPath = SettingsPathForThisProgram();
  std::unique_ptr<MainWindow> window;
  try {
    window = std::make_unique<MainWindow>(setup);
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("Quillane"),
                          QStringLiteral("Quillane を起動できません (cannot start):\n%1")
                              .arg(QString::fromUtf8(e.what())));
    return 1;
  }
  startup::Mark("main window built");
  startup::WatchFirstPaint(window->Field());
  window->show();
  window->Form().FormShow();
  window->StartPump();
  startup::Mark("window shown, first frame step done");
  const int status = QApplication::exec();
  window->Shutdown();
  return status;
}
