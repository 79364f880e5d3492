// quillane-bare-window: the yardstick for the game's start-up. A bare Qt Widgets
// window with a menu bar and a black area the size of the game's, which logs
// its start-up (QUILLANE_STARTUP_LOG) the way the game does, so the two can be
// timed side by side on the same machine at the same moment.
// --size WxH makes the whole window that large instead (the black area fills
// what the menu bar leaves), to set beside a larger window such as the editor's.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "StartupLog.h"

namespace {

// A black area, painted by hand as the game's playfield is.
class BlackArea : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

}  // namespace

int main(int argc, char* argv[]) {
  quillane::startup::Begin();
  QApplication app(argc, argv);
  quillane::startup::Mark("application made");
  QMainWindow window;
  for (const char* title : {"&Game", "&Replay", "&View", "&About"}) {
    QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
    menu->addAction(QStringLiteral("Item 1"));
    menu->addAction(QStringLiteral("Item 2"));
  }
  auto* area = new BlackArea(&window);
  int width = 0, height = 0;
  if (argc == 3 && std::strcmp(argv[1], "--size") == 0 && std::sscanf(argv[2], "%dx%d", &width, &height) == 2 &&
      width > 0 && height > 0) {
    window.resize(width, height);
  } else if (argc > 1) {
    std::fprintf(stderr, "usage: quillane-bare-window [--size WxH]\n");
    return 2;
  } else {
    area->setFixedSize(371, 381);
  }
  window.setCentralWidget(area);
  quillane::startup::Mark("main window built");
  quillane::startup::WatchFirstPaint(area);
  window.show();
  return QApplication::exec();
}
