// The keys of a watched replay in the real window, and the overlay that tells
// where it stands: drawn over the playfield, never into the game's frame.
#include <QAction>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTest>

#include "Crisp.h"
#include "GameFixture.h"
#include "Widgets.h"

using namespace quillane;
using namespace quillane::testing;

class ReplayKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void theReplaysBoxIsRepaintedWithItsCounter();
  void keysPauseJumpSpeedAndTakeOverAndTheOverlayLiesOverTheFrame();
  void replayKeysOnlyWhileAReplayIsWatched_data();
  void replayKeysOnlyWhileAReplayIsWatched();
};

namespace {
void Key(TestGame& game, int key) { QTest::keyClick(game.window.get(), Qt::Key(key)); }

// Watches the replay of stage 1's solution.
void WatchSolution(TestGame& game) {
  const QString file = QStringLiteral(QUILLANE_SOURCE_DIR "/tests/solutions/001.qrp");
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();
  });
  game.window->findChild<QAction*>(QStringLiteral("LoadReplay"))->trigger();
}
}  // namespace

// The box of a watched replay follows its counter at every step, though a step
// repaints only what changed: painted step by step, through a pause, a change of
// speed and the end, the field is what a whole repaint gives; after the replay
// the box is gone.
void ReplayKeysTest::theReplaysBoxIsRepaintedWithItsCounter() {
  TestGame game;
  MainWindow& w = *game.window;
  WatchSolution(game);
  QVERIFY(w.Shell().WatchingReplay());
  game.Frame();
  StepwisePaint stepwise(*w.Field());
  for (int i = 0; i < 30; ++i) stepwise.Step(game);
  QCOMPARE(stepwise.Picture(), stepwise.Whole());
  Key(game, Qt::Key_Space);  // pause
  for (int i = 0; i < 3; ++i) stepwise.Step(game);
  QCOMPARE(stepwise.Picture(), stepwise.Whole());
  Key(game, Qt::Key_Space);
  Key(game, Qt::Key_BracketRight);  // faster
  Key(game, Qt::Key_BracketRight);
  for (int i = 0; i < 20; ++i) stepwise.Step(game);
  QCOMPARE(stepwise.Picture(), stepwise.Whole());
  Key(game, Qt::Key_End);  // to the end: the box has three lines
  for (int i = 0; i < 5; ++i) stepwise.Step(game);
  QCOMPARE(stepwise.Picture(), stepwise.Whole());
  Key(game, Qt::Key_Escape);
  game.FramesUntil([&] { return !w.Shell().WatchingReplay(); });
  for (int i = 0; i < 5; ++i) stepwise.Step(game);
  QCOMPARE(stepwise.Picture(), stepwise.Whole());
}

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

// Each key of a watched replay: off in a live play (where the key does the live
// play's work, or nothing), on while a replay is watched.
void ReplayKeysTest::replayKeysOnlyWhileAReplayIsWatched_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<QString>("watchKey");
  QTest::addColumn<QString>("liveKey");  // what the key is in a live play ("" nothing)
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  QTest::newRow("Space") << int(Qt::Key_Space) << none << "WatchPauseKey" << "";
  QTest::newRow("Esc") << int(Qt::Key_Escape) << none << "WatchPauseKey" << "PauseKey";
  QTest::newRow("P") << int(Qt::Key_P) << none << "WatchPauseKey" << "PauseKey";
  QTest::newRow(".") << int(Qt::Key_Period) << none << "WatchStepKey" << "";
  QTest::newRow("Shift+.") << int(Qt::Key_Period) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "WatchStepKey"
                           << "";
  QTest::newRow(",") << int(Qt::Key_Comma) << none << "WatchStepBackKey" << "";
  QTest::newRow("Left") << int(Qt::Key_Left) << none << "WatchBackKey" << "CursorLeftKey";
  QTest::newRow("Right") << int(Qt::Key_Right) << none << "WatchForwardKey" << "CursorRightKey";
  QTest::newRow("Home") << int(Qt::Key_Home) << none << "WatchStartKey" << "";
  QTest::newRow("End") << int(Qt::Key_End) << none << "WatchEndKey" << "";
  QTest::newRow("]") << int(Qt::Key_BracketRight) << none << "WatchFasterKey" << "";
  QTest::newRow("[") << int(Qt::Key_BracketLeft) << none << "WatchSlowerKey" << "";
  QTest::newRow("Return") << int(Qt::Key_Return) << none << "TakeOverKey" << "";
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "TakeOverKey"
                                << "";
}

void ReplayKeysTest::replayKeysOnlyWhileAReplayIsWatched() {
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(QString, watchKey);
  QFETCH(QString, liveKey);

  // A live play: the replay's key is off and changes nothing of the play.
  {
    TestGame game;
    MainWindow& w = *game.window;
    TGameShell& shell = w.Shell();
    QAction* watch = w.Key(watchKey);
    QVERIFY(watch != nullptr);
    QAction* live = liveKey.isEmpty() ? nullptr : w.Key(liveKey);
    QVERIFY(liveKey.isEmpty() || live != nullptr);
    QVERIFY(game.StartGame());
    game.Frames(20);
    QVERIFY(!watch->isEnabled());
    if (live) QVERIFY(live->isEnabled());
    QSignalSpy watchPresses(watch, &QAction::triggered);
    QSignalSpy livePresses(live ? live : watch, &QAction::triggered);
    const std::int32_t frame = shell.FrameCount;
    QTest::keyClick(&w, Qt::Key(key), modifiers);
    QCOMPARE(watchPresses.count(), 0);
    if (live) QCOMPARE(livePresses.count(), 1);
    QVERIFY(!shell.WatchingReplay());
    QCOMPARE(shell.FrameCount, frame);
    QCOMPARE(shell.WatchSpeed, 1);
    QCOMPARE(int(shell.GameState), int(gsPlay));
    QCOMPARE(shell.PlayerPaused, liveKey == QLatin1String("PauseKey"));
  }

  // Watching a replay: the replay's key is on and takes the key; the live key is off.
  TestGame game;
  MainWindow& w = *game.window;
  TGameShell& shell = w.Shell();
  QAction* watch = w.Key(watchKey);
  QAction* live = liveKey.isEmpty() ? nullptr : w.Key(liveKey);
  WatchSolution(game);
  QVERIFY(shell.WatchingReplay());
  game.Frames(300);
  QVERIFY(watch->isEnabled());
  if (live) QVERIFY(!live->isEnabled());
  QSignalSpy watchPresses(watch, &QAction::triggered);
  QSignalSpy livePresses(live ? live : watch, &QAction::triggered);
  QTest::keyClick(&w, Qt::Key(key), modifiers);
  QCOMPARE(watchPresses.count(), 1);
  if (live) QCOMPARE(livePresses.count(), 0);

  // Taken over, the play is live again and the replay's keys are off.
  if (shell.WatchingReplay()) {
    if (shell.WatchFrame >= shell.WatchLast) Key(game, Qt::Key_Home);
    QVERIFY(shell.TakeOver());
  }
  game.Frame();
  QVERIFY(!shell.WatchingReplay());
  QVERIFY(!watch->isEnabled());
  if (live) QVERIFY(live->isEnabled());
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ReplayKeysTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_replay_keys.moc"
