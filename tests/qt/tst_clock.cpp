// The game clock in the real window, under Qt's own event loop: modal windows,
// an open menu and a stalled machine hold the game and its countdown; the
// question box lets it run; a live play kept on its end plays the same in the
// headless simulator, even when every step comes late.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include "Dialogs.h"
#include "GameFixture.h"
#include "Widgets.h"
#include "app/Headless.h"

using namespace quillane;
using namespace quillane::testing;

namespace {

struct Held {
  std::int32_t frameCount, timeLeft;
  std::uint32_t now, stateStart, bonusStart;
  bool stateArmed;
  bool operator==(const Held&) const = default;
};

Held HeldOf(MainWindow& w) {
  TGameShell& f = w.Shell();
  return {f.FrameCount, f.TimeLeft, w.Platform().Clock().Now, f.StateWatch.StartTime,
          f.BonusWatch.StartTime, f.StateWatch.Armed};
}

TStageData TimedStage(int seconds) {
  TStageData stage = TestStage();
  stage.TimeLimit = seconds;
  return stage;
}

// The real pump at the real pace, in play.
void PlayAtRealPace(TestGame& game) {
  QVERIFY(game.StartGame());
  game.window->Platform().SetRealPacing(true);
  game.window->StartPump();
  const long steps = game.window->Pump().Steps();
  QVERIFY(QTest::qWaitFor([&] { return game.window->Pump().Steps() > steps + 5; }, 5000));
}

QPoint CellCentre(int column, int row) { return {32 * (column - 1) + 16, 32 * (row - 1) + 16}; }

}  // namespace

class ClockTest : public QObject {
  Q_OBJECT
 private slots:
  void modalWindowHoldsTheGameAndItsCountdown();
  void stalledEventLoopNeitherLosesTimeNorCatchesUp();
  void openMenuHoldsTheGame();
  void questionBoxLetsTheGameRun();
  void keptLivePlayPlaysTheSameInTheSimulatorOnASlowMachine();
};

void ClockTest::modalWindowHoldsTheGameAndItsCountdown() {
  TestGame game(TimedStage(60));
  PlayAtRealPace(game);
  MainWindow& w = *game.window;
  // The version box stays open for 3 s of real time.
  WhenShown<AboutDialog>([](AboutDialog* box) { QTimer::singleShot(3000, box, &QDialog::accept); });
  const Held before = HeldOf(w);
  w.findChild<QAction*>(QStringLiteral("Version"))->trigger();
  QCOMPARE(HeldOf(w), before);
  // The game goes on from there.
  QVERIFY(QTest::qWaitFor([&] { return w.Shell().FrameCount > before.frameCount; }, 2000));
  QCOMPARE(w.Shell().GameState, std::uint8_t(gsPlay));
}

void ClockTest::stalledEventLoopNeitherLosesTimeNorCatchesUp() {
  TestGame game(TimedStage(60));
  PlayAtRealPace(game);
  MainWindow& w = *game.window;
  const Held before = HeldOf(w);
  const long steps = w.Pump().Steps();
  QThread::msleep(3000);  // the machine stalls; no event is handled
  QCOMPARE(HeldOf(w), before);
  QElapsedTimer real;
  real.start();
  QTest::qWait(240);
  const qint64 elapsed = real.elapsed();
  const long taken = w.Pump().Steps() - steps;
  // No burst to catch up: never more than one step per 24 ms of real time.
  QVERIFY2(taken <= elapsed / 24 + 1, qPrintable(QStringLiteral("%1 steps in %2 ms").arg(taken).arg(elapsed)));
  // Game time went on by the steps taken only, and the countdown with it.
  QCOMPARE(w.Platform().Clock().Now - before.now, std::uint32_t(taken) * GameClock::kStep);
  QVERIFY(before.timeLeft - w.Shell().TimeLeft <= 1);
}

void ClockTest::openMenuHoldsTheGame() {
  TestGame game(TimedStage(60));
  PlayAtRealPace(game);
  MainWindow& w = *game.window;
  QMenu* menu = w.findChild<QMenu*>(QStringLiteral("GameMenu"));
  QVERIFY(menu);
  menu->popup(w.mapToGlobal(QPoint(10, 10)));
  QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
  QTest::qWait(50);  // a step under way when the menu opened ends
  const Held before = HeldOf(w);
  QTest::qWait(500);
  QCOMPARE(HeldOf(w), before);
  menu->close();
  QVERIFY(QTest::qWaitFor([&] { return w.Shell().FrameCount > before.frameCount + 4; }, 2000));
}

void ClockTest::questionBoxLetsTheGameRun() {
  TestGame game(TimedStage(60));
  QVERIFY(game.StartGame());
  MainWindow& w = *game.window;
  TGameShell& shell = w.Shell();
  const std::int32_t frames = shell.FrameCount, left = shell.TimeLeft;
  // The question stays open for 100 frames (2.4 s of game time), then is cancelled.
  WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); },
                         [&] { return shell.FrameCount >= frames + 200; });
  w.findChild<QAction*>(QStringLiteral("TitleScreen"))->trigger();
  QVERIFY(shell.FrameCount >= frames + 200);
  QVERIFY(shell.TimeLeft <= left - 2);
  QCOMPARE(shell.GameState, std::uint8_t(gsPlay));
  QCOMPARE(shell.GameMode, std::uint8_t(gmGame));
}

void ClockTest::keptLivePlayPlaysTheSameInTheSimulatorOnASlowMachine() {
  TestGame game(TimedStage(3));
  MainWindow& w = *game.window;
  TGameShell& shell = w.Shell();
  const QString kept = game.dir.filePath(QStringLiteral("replays"));
  w.Platform().SetKeptPlaysFolder(kept.toStdString());
  // Every step takes 30 ms of real time: more than a frame's time.
  w.Platform().SetStepDelay(30);
  PlayAtRealPace(game);
  // Two clicks during play, through the window: the cyan and the red arrow.
  QTest::mouseClick(w.Field(), Qt::LeftButton, {}, CellCentre(kCyanColumn, kCyanRow));
  QTest::qWait(300);
  QTest::mouseClick(w.Field(), Qt::RightButton, {}, CellCentre(kRedColumn, kRedRow));
  QCOMPARE(shell.ReplayRec.ClickCount, 2);
  // Time runs out: the step that begins dying is the end of the play.
  QVERIFY(QTest::qWaitFor([&] { return shell.GameState == gsDying; }, 20000));
  w.Pump().Stop();
  const std::int32_t frameCount = shell.FrameCount, timeLeft = shell.TimeLeft, score = shell.Player.Score;
  const std::uint32_t hash = MapHash(shell.Stage.Map);
  QCOMPARE(timeLeft, 0);

  const QStringList files = QDir(kept).entryList({QStringLiteral("*.qrp")}, QDir::Files);
  QCOMPARE(files.size(), 1);
  QVERIFY2(files[0].endsWith(QLatin1String("-s001-timeup.qrp")), qPrintable(files[0]));
  QFile file(QDir(kept).filePath(files[0]));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QCOMPARE(bytes.size(), qsizetype(TReplayData::kSize));
  TReplayData record;
  record.Read(std::span<const std::uint8_t, TReplayData::kSize>(
      reinterpret_cast<const std::uint8_t*>(bytes.constData()), TReplayData::kSize));
  QCOMPARE(record.ClickCount, 2);
  QCOMPARE(record.Stage, TimedStage(3));

  QProcess sim;
  sim.start(QStringLiteral(QUILLANE_SIM), {QStringLiteral("--trace"), QDir(kept).filePath(files[0])});
  QVERIFY(sim.waitForFinished(30000));
  QCOMPARE(sim.exitCode(), 0);
  const QStringList lines = QString::fromUtf8(sim.readAllStandardOutput()).split(QLatin1Char('\n'));
  qInfo("live: FrameCount %d TIME %d SCORE %d; simulator: %s", frameCount, timeLeft, score,
        qPrintable(lines.size() > 1 ? lines[lines.size() - 2] : QString()));
  QString dying;
  for (const QString& line : lines) {
    const QStringList f = line.split(QLatin1Char(' '));
    if (f.size() > 5 && f[1] == QLatin1String("5")) {
      dying = line;
      break;
    }
  }
  QVERIFY2(!dying.isEmpty(), "the simulator's play never began dying");
  const QStringList f = dying.split(QLatin1Char(' '));
  QCOMPARE(f[2].toInt(), frameCount);
  QCOMPARE(f[3].toInt(), timeLeft);
  QCOMPARE(f[4].toInt(), score);
  const int m = f.indexOf(QStringLiteral("M"));
  QVERIFY(m > 0);
  QCOMPARE(f[m + 1], QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0')));
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ClockTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_clock.moc"
