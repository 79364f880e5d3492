// Quillane: starts the window, runs the game and keeps its settings.
//
//   quillane [FILE]
//
// FILE, when given, is opened right after the window appears: a replay (.qrp)
// is watched as Replay > Load starts it, any other file is played alone as a
// stage, as Game > Load plays it.
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "Crisp.h"
#include "DisplayCheck.h"
#include "MainWindow.h"
#include "PackCommands.h"
#include "Paths.h"
#include "PlainText.h"
#include "QtPictures.h"
#include "SoundBank.h"
#include "StartupLog.h"
#include "Widgets.h"
#include "replay/Codes.h"

using namespace quillane;

namespace {
const char kUsage[] =
    "Usage: quillane [FILE]\n"
    "\n"
    "A panel action puzzle game. FILE, when given, is opened at once:\n"
    "  a replay file (.qrp) is watched, a stage file (.qst) is played alone,\n"
    "  a pack file (.qpk) is installed. FILE may also be a code (QS1... for a\n"
    "  stage, QR1... for a replay), played or watched as its file.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n";

// What the command line asks for: nothing wrong, or an exit status.
struct Arguments {
  std::string file;
  int exitStatus = -1;  // -1: run the game
};

// A file name from the command line made absolute, byte for byte.
std::string AbsoluteName(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  char here[PATH_MAX];
  if (::getcwd(here, sizeof here) == nullptr) return name;
  return std::string(here) + "/" + name;
}

Arguments ReadArguments(int argc, char* argv[]) {
  Arguments args;
  bool optionsOver = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!optionsOver && (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0)) {
      std::fputs(kUsage, stdout);
      args.exitStatus = 0;
      return args;
    }
    if (!optionsOver && std::strcmp(a, "--version") == 0) {
      std::printf("quillane %s\n", QUILLANE_VERSION);
      args.exitStatus = 0;
      return args;
    }
    if (!optionsOver && std::strcmp(a, "--") == 0) {
      optionsOver = true;
      continue;
    }
    if (!optionsOver && a[0] == '-' && a[1] != '\0') {
      std::fprintf(stderr, "quillane: unknown option %s\n\n%s", a, kUsage);
      args.exitStatus = 2;
      return args;
    }
    if (!args.file.empty()) {
      std::fprintf(stderr, "quillane: one file at a time\n\n%s", kUsage);
      args.exitStatus = 2;
      return args;
    }
    args.file = a;
  }
  return args;
}
}  // namespace

int main(int argc, char* argv[]) {
  startup::Begin();
  // Options are read before Qt sees them, so that --help works without a display.
  const Arguments args = ReadArguments(argc, argv);
  if (args.exitStatus >= 0) return args.exitStatus;

  // Pixel art is enlarged by whole factors only: a 150 % screen draws it 1 : 1, 200 % doubles it.
  UseWholeScaleFactors();
  SendPicturesThroughTheConnection();
  SoundBank::SilenceMissingDeviceWarnings();
  // Without a display: one line that says so, and exit 1.
  std::optional<DisplayCheck> displayCheck(std::in_place, "quillane");
  QApplication app(argc, argv);
  displayCheck.reset();
  ReachAccessibilityEarly();
  // The pictures decode on a thread of their own while the window is built.
  ResourcePictures::DecodeAhead();
  startup::Mark("application made");
  QApplication::setApplicationName(QStringLiteral("Quillane"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quillane"));
  MainWindow::UseGameFont();
  startup::Mark("font chosen");

  MainWindow::Setup setup;
  setup.appDir = DataFolder();
  setup.settingsPath = SettingsPathForThisProgram();
  setup.keptPlaysFolder = PlayerFolder("replays");
  setup.stagesFolder = PlayerFolder("stages");
  setup.packsFolder = PlayerFolder("packs");
  setup.pastedFolder = PlayerFolder("pasted");
  setup.recordsFile = PlayerFolder("records.ini");
  setup.recordPlaysFolder = PlayerFolder("records");
  std::unique_ptr<MainWindow> window;
  try {
    window = std::make_unique<MainWindow>(setup);
  } catch (const std::exception& e) {
    ShowCannotStart(nullptr, e.what());
    return 1;
  }
  startup::Mark("main window built");
  startup::WatchFirstPaint(window->Field());
  window->show();
  if (args.file.empty()) {
    window->Shell().ShowFirstFrame();
  } else if (!QFileInfo::exists(QString::fromLocal8Bit(args.file.c_str())) && LooksLikeCode(args.file)) {
    // A code: played or watched as the file it was made from.
    window->Shell().ShowFirstFrame();
    window->Packs().OpenCode(QString::fromStdString(args.file));
  } else if (QString::fromLocal8Bit(args.file.c_str()).endsWith(QStringLiteral(".qpk"), Qt::CaseInsensitive)) {
    // A pack file: installed, and its first stage offered.
    window->Shell().ShowFirstFrame();
    window->Packs().OpenPackFile(QFileInfo(QString::fromLocal8Bit(args.file.c_str())).absoluteFilePath());
  } else {
    // A relative name is taken from the folder the game was started in. The
    // pump's first step shows the file's first frame, so a replay opened here
    // takes exactly the steps the simulator takes.
    // The name stays the bytes it was given, UTF-8 or not.
    window->Shell().OpenAtStart(AbsoluteName(args.file));
  }
  window->StartPump();
  startup::Mark("window shown, first frame step done");
  const int status = QApplication::exec();
  window->Shutdown();
  return status;
}
