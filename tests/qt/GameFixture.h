// A game window stepped by the test: a temporary game folder with a small stage
// 1, and helpers that step frames (on game time, without waiting for real time)
// and answer dialogs.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "MainWindow.h"
#include "field/StageData.h"

namespace quillane::testing {

// Cells of the test stage (map columns 1..11 and rows 1..10 are on the field).
// The player starts at (1, 1) heading right and runs round the field's edge on
// fixed grey arrows; a blossom lies on the way at (6, 1). Inside the ring are a
// cyan arrow at (5, 5) and a red arrow at (8, 7), which clicks turn.
inline constexpr int kBlossomColumn = 6, kBlossomRow = 1;
inline constexpr int kCyanColumn = 5, kCyanRow = 5;
inline constexpr int kRedColumn = 8, kRedRow = 7;

inline TStageData TestStage() {
  using namespace panel;
  TStageData stage;
  stage.Designer.Assign("Wexley");
  stage.DesignerComment.Assign("round and round");
  const auto set = [&stage](int x, int y, int code) {
    MapSet(stage.Map, x, y, static_cast<Code>(code));
  };
  for (int x = 0; x < kMapColumns; ++x)
    for (int y = 0; y < kMapRows; ++y) set(x, y, kBlank);
  set(1, 1, kStartArrow + kRight);
  set(11, 1, kGreyArrow + kDown);
  set(11, 10, kGreyArrow + kLeft);
  set(1, 10, kGreyArrow + kUp);
  set(kBlossomColumn, kBlossomRow, kBlossom);
  set(kCyanColumn, kCyanRow, kCyanArrow + kUp);
  set(kRedColumn, kRedRow, kRedArrow + kLeft);
  return stage;
}

inline bool WriteStageFile(const QString& path, const TStageData& stage) {
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  stage.Write(bytes);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size()) ==
         static_cast<qint64>(bytes.size());
}

struct TestGame {
  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;

  // A game folder with the test stage as stage 1 (or with no stages at all).
  // The window speaks Japanese, the game's own language, whatever the system's.
  explicit TestGame(bool withStage = true, const char* language = "ja") {
    if (withStage) WriteStageFile(StagePath(), TestStage());
    WriteLanguage(language);
    Open(SettingsPath());
  }
  explicit TestGame(const TStageData& stage) {
    WriteStageFile(StagePath(), stage);
    WriteLanguage("ja");
    Open(SettingsPath());
  }

  void WriteLanguage(const char* language) {
    QFile file(SettingsPath());
    if (file.open(QIODevice::WriteOnly))
      file.write(QByteArray("[VIEW]\nLANGUAGE=") + language + "\n");
  }

  QString StagePath() const { return dir.filePath(QStringLiteral("system/stages/001.qst")); }
  QString SettingsPath() const { return dir.filePath(QStringLiteral("quillane.ini")); }

  void Open(const QString& settingsPath) {
    MainWindow::Setup setup;
    setup.appDir = (dir.path() + QLatin1Char('/')).toStdString();
    setup.settingsPath = settingsPath.toStdString();
    setup.sound = false;
    setup.realPacing = false;
    window = std::make_unique<MainWindow>(setup);
    window->show();
    window->Shell().ShowFirstFrame();
    // What the event loop does before the pump's first step: the window is shown
    // and laid out, and takes the focus.
    QCoreApplication::processEvents();
  }

  TGameShell& Shell() { return window->Shell(); }

  // Game time: the game clock's tick count.
  std::uint32_t Now() { return window->Platform().Clock().Now; }

  // One frame step as the pump makes it.
  void Frame() {
    bool done = false;
    window->Platform().RunIdle(done);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Steps until the condition holds; false when it did not within limit frames.
  bool FramesUntil(const std::function<bool()>& condition, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }
  // Starts a game from the Game menu and steps into play.
  bool StartGame() {
    window->findChild<QAction*>(QStringLiteral("GameStart"))->trigger();
    return FramesUntil([this] { return Shell().GameState == gsPlay; });
  }
};

// The visible top-level widget of type T, or nullptr.
template <class T>
T* VisibleTopLevel() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}

// Acts on the next dialog of type T to show, as soon as ready() holds. The check
// runs from the event loop, so it also runs inside a dialog's own loop.
template <class T>
void WhenShown(std::function<void(T*)> act, std::function<bool()> ready = {}) {
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act, ready] {
    T* dialog = VisibleTopLevel<T>();
    if (dialog == nullptr || (ready && !ready())) return;
    timer->stop();
    timer->deleteLater();
    act(dialog);
  });
  timer->start();
}

// The playfield painted step by step, each step only where Qt repainted it, next
// to the same playfield painted whole: a step that leaves a part of the screen
// out of date shows as a difference between the two.
class StepwisePaint : public QObject {
 public:
  explicit StepwisePaint(QWidget& view) : view_(view), picture_(view.size(), QImage::Format_RGB32) {
    QPainter painter(&picture_);
    view_.render(&painter);
    view_.installEventFilter(this);
  }
  ~StepwisePaint() override { view_.removeEventFilter(this); }
  // A step of the game (and the events it posted); gives the part repainted.
  QRegion Step(TestGame& game) {
    painted_ = QRegion();
    game.Frame();
    QCoreApplication::processEvents();
    // render puts the region's corner at the offset it is given.
    QPainter painter(&picture_);
    view_.render(&painter, painted_.boundingRect().topLeft(), painted_);
    return painted_;
  }
  const QImage& Picture() const { return picture_; }
  QImage Whole() const {
    QImage whole(view_.size(), QImage::Format_RGB32);
    QPainter painter(&whole);
    view_.render(&painter);
    return whole;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &view_ && event->type() == QEvent::Paint)
      painted_ += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& view_;
  QImage picture_;
  QRegion painted_;
};

}  // namespace quillane::testing
