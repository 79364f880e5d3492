// The keys of a watched replay in the real window, and the overlay that tells
// where it stands: drawn over the playfield, never into the game's frame.
#include <QAction>
#include <QFileDialog>
#include <QTest>

#include "Crisp.h"
#include "GameFixture.h"
#include "Widgets.h"

using namespace quillane;
using namespace quillane::testing;

class ReplayKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void keysPauseJumpSpeedAndTakeOverAndTheOverlayLiesOverTheFrame();
};

namespace {
void Key(TestGame& game, int key) { QTest::keyClick(game.window.get(), Qt::Key(key)); }
}  // namespace

void ReplayKeysTest::keysPauseJumpSpeedAndTakeOverAndTheOverlayLiesOverTheFrame() {
  TestGame game;
  MainWindow& w = *game.window;
  TGameShell& shell = w.Shell();
  const QString file = QStringLiteral(QUILLANE_SOURCE_DIR "/tests/solutions/001.qrp");
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();
  });
  w.findChild<QAction*>(QStringLiteral("LoadReplay"))->trigger();
  QVERIFY(shell.WatchingReplay());
  const QSize windowSize = w.size();
  game.Frames(100);
  QCOMPARE(shell.WatchFrame, 100);

  Key(game, Qt::Key_Space);
  QVERIFY(shell.WatchPaused);
  game.Frames(10);
  QCOMPARE(shell.WatchFrame, 100);
  Key(game, Qt::Key_Period);
  QCOMPARE(shell.WatchFrame, 101);
  Key(game, Qt::Key_Comma);
  QCOMPARE(shell.WatchFrame, 100);
  Key(game, Qt::Key_Right);
  QCOMPARE(shell.WatchFrame, 100 + 5000 / 24);
  Key(game, Qt::Key_Left);
  QCOMPARE(shell.WatchFrame, 100);

  // The overlay: over the field's top-left corner on screen, not in the game's frame.
  QCoreApplication::processEvents();
  const QImage frame = w.Field()->Frame();
  QCOMPARE(frame, ToImage(shell.FrameBmp));
  const QImage shown = w.Field()->grab().toImage().convertToFormat(frame.format());
  QVERIFY(shown.copy(2, 2, 40, 10) != frame.copy(2, 2, 40, 10));
  QCOMPARE(shown.copy(0, 200, 352, 100), frame.copy(0, 200, 352, 100));
  QCOMPARE(w.size(), windowSize);

  // Faster: two steps a frame.
  Key(game, Qt::Key_BracketRight);
  Key(game, Qt::Key_Space);
  QVERIFY(!shell.WatchPaused);
  game.Frames(10);
  QCOMPARE(shell.WatchFrame, 120);
  Key(game, Qt::Key_BracketLeft);
  QCOMPARE(shell.WatchSpeed, 1);

  // The end, the start, and a take-over.
  Key(game, Qt::Key_End);
  QCOMPARE(shell.WatchFrame, shell.WatchLast);
  Key(game, Qt::Key_Home);
  QCOMPARE(shell.WatchFrame, 1);
  game.Frames(200);
  Key(game, Qt::Key_Return);
  QVERIFY(!shell.WatchingReplay());
  QVERIFY(!shell.Replaying);
  QCOMPARE(shell.GameState, std::uint8_t(gsPlay));
  // Now the arrow keys move the panel frame again.
  Key(game, Qt::Key_Right);
  QVERIFY(w.Field()->CursorShown());
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ReplayKeysTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_replay_keys.moc"
