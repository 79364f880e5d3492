// quillane-editor: makes and changes stages, plays them on the spot and proves
// that they can be cleared.
//
//   quillane-editor [FILE]
//
// FILE, when given, is opened at once: a stage (.qst), or a replay (.qrp) whose
// stage is opened as a new one (and whose play, when it clears it, is its proof).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "Crisp.h"
#include "DisplayCheck.h"
#include "EditorWindow.h"
#include "Language.h"
#include "MainWindow.h"
#include "PackView.h"
#include "Paths.h"
#include "PlainText.h"
#include "QtPictures.h"
#include "SoundBank.h"
#include "StartupLog.h"

using namespace quillane;

namespace {
const char kUsage[] =
    "Usage: quillane-editor [FILE]\n"
    "\n"
    "The stage editor. FILE, when given, is opened at once: a stage file (.qst),\n"
    "or a replay file (.qrp) whose stage is opened; a pack folder or a pack file\n"
    "(.qpk) opens in the pack window.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n";
}  // namespace

int main(int argc, char* argv[]) {
  startup::Begin();
  std::string file;
  bool optionsOver = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!optionsOver && (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0)) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!optionsOver && std::strcmp(a, "--version") == 0) {
      std::printf("quillane-editor %s\n", QUILLANE_VERSION);
      return 0;
    }
    if (!optionsOver && std::strcmp(a, "--") == 0) {
      optionsOver = true;
      continue;
    }
    if ((!optionsOver && a[0] == '-' && a[1] != '\0') || !file.empty()) {
      std::fprintf(stderr, "quillane-editor: %s %s\n\n%s", file.empty() ? "unknown option" : "one file at a time:", a,
                   kUsage);
      return 2;
    }
    file = a;
  }

  UseWholeScaleFactors();
  SendPicturesThroughTheConnection();
  SoundBank::SilenceMissingDeviceWarnings();
  // Without a display: one line that says so, and exit 1.
  std::optional<DisplayCheck> displayCheck(std::in_place, "quillane-editor");
  QApplication app(argc, argv);
  displayCheck.reset();
  ReachAccessibilityEarly();
  // The pictures decode on a thread of their own while the window is built.
  ResourcePictures::DecodeAhead();
  startup::Mark("application made");
  QApplication::setApplicationName(QStringLiteral("Quillane Stage Editor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quillane-editor"));
  MainWindow::UseGameFont();
  startup::Mark("font chosen");

  editor::EditorWindow::Setup setup;
  setup.appDir = DataFolder();
  // The texts are Japanese; another language's translation is used when there is one.
  QTranslator translation;
  if (translation.load(QLocale(), QStringLiteral("quillane-editor"), QStringLiteral("_"),
                       QString::fromStdString(setup.appDir) + QStringLiteral("translations")))
    QApplication::installTranslator(&translation);
  // The game's own texts the editor shares (why a file could not be read) follow suit.
  Languages gameTexts;
  if (!translation.isEmpty()) gameTexts.Apply(TLanguage::lnEnglish);
  setup.stagesFolder = PlayerFolder("stages");
  setup.packsFolder = PlayerFolder("packs");  // where the game finds installed packs
  // The editor's own settings (its recent files) beside the game's, in a file of its own.
  const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (!configHome.isEmpty()) {
    QDir().mkpath(QDir(configHome).filePath(QStringLiteral("quillane")));
    setup.settingsFile = QDir(configHome).filePath(QStringLiteral("quillane/quillane-editor.ini")).toStdString();
  }
  setup.sound = true;  // the sound stream is looked for as long as the editor runs
  std::unique_ptr<editor::EditorWindow> window;
  try {
    window = std::make_unique<editor::EditorWindow>(setup);
  } catch (const std::exception& e) {
    PlainMessage(nullptr, QMessageBox::Critical, QStringLiteral("Quillane"),
                 QStringLiteral("ステージエディタを起動できません (cannot start):\n%1").arg(QString::fromUtf8(e.what())));
    return 1;
  }
  startup::Mark("main window built");
  startup::WatchFirstPaint(window->Canvas());
  window->show();
  if (!file.empty()) {
    const QFileInfo given(QString::fromLocal8Bit(file.c_str()));
    if (given.isDir())
      window->ShowPacks()->OpenFolder(given.absoluteFilePath());
    else if (given.suffix().compare(QLatin1String("qpk"), Qt::CaseInsensitive) == 0)
      window->ShowPacks()->OpenArchive(given.absoluteFilePath());
    else
      window->OpenFile(given.absoluteFilePath());
  }
  return QApplication::exec();
}
