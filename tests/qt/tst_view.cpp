// The window's keys, the player's pause, play by keyboard, the View menu (zoom,
// full screen, sound, language) and the window in English.
#include <QPainter>
#include <QAction>
#include <QScreen>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "GameFixture.h"
#include "Language.h"
#include "Widgets.h"
#include "replay/Settings.h"

using namespace quillane;
using namespace quillane::testing;

// Lets the data slots below put a set of modifier keys into a test column; QTest::addColumn and
// QFETCH both need the type registered with the meta-type system.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Takes the addresses the desktop is asked to open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Every URL handed to open, in the order it came; keysCarryOutTheirMenuCommands counts them
  // after the Help key.
  QList<QUrl> urls;
 public slots:
  // Invoked by name: setUrlHandler is given the string "open", so this must stay a slot with this
  // exact name and a QUrl parameter.
  void open(const QUrl& url) { urls << url; }
};

// Looks a menu action up by its object name through the window; callers check the result against
// nullptr where a missing action matters.
QAction* Command(TestGame& game, const char* name) {
  return game.window->Command(QString::fromLatin1(name));
}

// Where a game pixel of the field lies in the playfield widget.
QPoint OnField(MainWindow& w, int x, int y) { return {x * w.Scale() + w.Scale() / 2, y * w.Scale() + w.Scale() / 2}; }

// One replay click cut down to what a mouse game and a keyboard game must share; the defaulted ==
// compares all four fields, so whole logs compare with vector ==.
struct LoggedClick {
  int x, y, button, frame;
  bool operator==(const LoggedClick&) const = default;
};

// Copies the first ClickCount entries of the replay record's click array, in recorded order.
std::vector<LoggedClick> ClickLog(TGameShell& shell) {
  std::vector<LoggedClick> log;
  for (int i = 0; i < shell.ReplayRec.ClickCount; ++i) {
    const TClickEntry& e = shell.ReplayRec.Clicks[i];
    log.push_back({e.ClickX, e.ClickY, e.Button, e.ClickFrame});
  }
  return log;
}

}  // namespace

// Each slot ending in _data feeds its rows to the slot of the same name without the suffix; QTest
// runs the slots in the order they are declared.
class ViewTest : public QObject {
  Q_OBJECT
 private slots:
  void keysCarryOutTheirMenuCommands_data();
  void keysCarryOutTheirMenuCommands();
  void keysOfDisabledItemsDoNothing();
  void keysAskTheSameQuestions_data();
  void keysAskTheSameQuestions();
  void pauseKeyHoldsFramesAndCountdown();
  void clickEndingAPauseTurnsNothing();
  void keyboardCursorClicksAreMouseClicks();
  void cursorIsDrawnOverTheFrameNotIntoIt();
  void cursorStaysAwayWhileNoPlayTakesClicks();
  void zoomEnlargesAndMapsClicks_data();
  void zoomEnlargesAndMapsClicks();
  void stepsRepaintOnlyWhatChanged();
  void fullScreenFactor_data();
  void fullScreenFactor();
  void fullScreenCentresAndMapsClicks();
  void soundKeySilencesCues();
  void viewKeptAcrossRuns();
  void offeredZoomsFitTheScreen();
  void viewMenuSitsBetweenReplayAndAbout();
  void languageAuto_data();
  void languageAuto();
  void englishMenus_data();
  void englishMenus();
  void englishQuestionsAndInformation();
  void japaneseButtonsFromQt();
};

// ---------------------------------------------------------------------------
// Keys

void ViewTest::keysCarryOutTheirMenuCommands_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("opensDialog");
  // Modifier sets are stored in the column as Qt::KeyboardModifiers, so each row names the full
  // combination the key needs.
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  QTest::newRow("F2") << int(Qt::Key_F2) << none << "GameStart" << false;
  QTest::newRow("F5") << int(Qt::Key_F5) << none << "ResetStage" << false;
  QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << "LoadStage" << true;
  QTest::newRow("Ctrl+Shift+O") << int(Qt::Key_O) << ctrlShift << "LoadReplay" << true;
  QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << "SaveReplay" << true;
  QTest::newRow("Ctrl+I") << int(Qt::Key_I) << ctrl << "ReplayInfo" << true;
  QTest::newRow("F1") << int(Qt::Key_F1) << none << "Help" << false;
  QTest::newRow("M") << int(Qt::Key_M) << none << "Sound" << false;
  // The plus key is typed with Shift on common layouts, so Ctrl++ arrives as Key_Plus with Shift;
  // the Ctrl+= row checks that the unshifted key reaches the same zoom.
  QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << ctrlShift << "Zoom2" << false;
  QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << "Zoom2" << false;
  QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << "Zoom1" << false;
  QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << ctrl << "Zoom1" << false;
  QTest::newRow("F11") << int(Qt::Key_F11) << none << "FullScreen" << false;
  QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << ctrl << "Exit" << false;
}

// Each row uses a fresh game, so commands that change state cannot affect the next row.
void ViewTest::keysCarryOutTheirMenuCommands() {
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(QString, command);
  QFETCH(bool, opensDialog);
  TestGame game;
  UrlCatcher catcher;
  // The handler is process-wide: every file URL opened through QDesktopServices goes to
  // catcher.open instead of the desktop. It must be removed again after the key press.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
  QAction* action = game.window->Command(command);
  QVERIFY(action != nullptr);
  // Forcing the action on separates the key-to-command mapping from the enabling rules;
  // keysOfDisabledItemsDoNothing tests those rules.
  action->setEnabled(true);  // Reset1 starts disabled; its enabling is tested below
  QSignalSpy triggered(action, &QAction::triggered);
  bool dialogSeen = false;
  // Only rows that must open a dialog register a callback; it records the dialog and rejects it,
  // so nothing is loaded or saved.
  if (opensDialog)
    WhenShown<QDialog>([&](QDialog* dialog) {
      dialogSeen = true;
      dialog->reject();
    });
  // The key is kept as an int in the data table and is cast back to Qt::Key here.
  QTest::keyClick(game.window.get(), Qt::Key(key), modifiers);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QCOMPARE(triggered.count(), 1);
  QCOMPARE(dialogSeen, opensDialog);
  // Only the Help command opens a file address, and it must open exactly one.
  if (command == QLatin1String("Help")) QCOMPARE(catcher.urls.size(), 1);
}

// Before a game starts, ResetStage is disabled, so F5 must not trigger it.
void ViewTest::keysOfDisabledItemsDoNothing() {
  TestGame game;
  QAction* reset = Command(game, "ResetStage");
  QVERIFY(!reset->isEnabled());
  QSignalSpy triggered(reset, &QAction::triggered);
  QTest::keyClick(game.window.get(), Qt::Key_F5);
  QCOMPARE(triggered.count(), 0);
  // In a game the replay loader is disabled, and so is its key.
  QVERIFY(game.StartGame());
  QAction* load2 = Command(game, "LoadReplay");
  QVERIFY(!load2->isEnabled());
  QSignalSpy loads(load2, &QAction::triggered);
  QTest::keyClick(game.window.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(loads.count(), 0);
  // No dialog stays up either, so the disabled command did not run its dialog by some other route.
  QVERIFY(VisibleTopLevel<QDialog>() == nullptr);
}

void ViewTest::keysAskTheSameQuestions_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<QString>("question");
  QTest::addColumn<int>("stateAfterOk");
  // The second column value is the state expected after OK. For F2 it is gsReady, because the game
  // restarts from the first stage. The Ctrl+O row expects gsPlay.
  QTest::newRow("F2") << int(Qt::Key_F2) << Qt::KeyboardModifiers(Qt::NoModifier)
                      << "最初のステージからやり直しになります。よろしいですか？" << int(gsReady);
  // After OK the stage dialog opens; cancelling it leaves the game as it was.
  QTest::newRow("Ctrl+O") << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::ControlModifier)
                          << "現在のゲームをやめてステージをロードしますか？" << int(gsPlay);
}

// There are two rounds on one running game: Cancel first, then OK. In both rounds the message box
// text must equal the row's question.
void ViewTest::keysAskTheSameQuestions() {
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(QString, question);
  QFETCH(int, stateAfterOk);
  TestGame game;
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  // A few frames are run so the game is really in play before the question is asked.
  game.Frames(5);
  QString asked;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    asked = box->text();
    box->button(QMessageBox::Cancel)->click();
  });
  QTest::keyClick(game.window.get(), Qt::Key(key), modifiers);
  QCOMPARE(asked, question);
  QCOMPARE(shell.GameMode, std::uint8_t(gmGame));
  QCOMPARE(int(shell.GameState), int(gsPlay));  // Cancel: the game goes on

  asked.clear();
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    asked = box->text();
    // This callback is registered only once the message box appears, so it waits for a dialog that
    // only OK can open. In the Ctrl+O row that is the stage file dialog, and rejecting it leaves
    // the game running.
    WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    box->button(QMessageBox::Ok)->click();
  });
  QTest::keyClick(game.window.get(), Qt::Key(key), modifiers);
  QCOMPARE(asked, question);
  QCOMPARE(int(shell.GameState), stateAfterOk);
}

// ---------------------------------------------------------------------------
// The player's pause

void ViewTest::pauseKeyHoldsFramesAndCountdown() {
  // Each of the three pause keys is tried in a fresh game, so one key's pause cannot leak into the
  // next try.
  for (const Qt::Key key : {Qt::Key_P, Qt::Key_Escape, Qt::Key_Pause}) {
    TestGame game;
    TGameShell& shell = game.Shell();
    QVERIFY(game.StartGame());
    game.Frames(20);
    // This snapshot is the 200 × 24 area where the sign is drawn. The same area is grabbed again
    // after pausing, to show that the PAUSE sign reached the picture.
    const QImage before = game.window->Field()->Frame().copy(kSignX, kSignY, 200, 24);
    QTest::keyClick(game.window.get(), key);
    // The key code is the failure message, so a failure names the key that did not pause.
    QVERIFY2(shell.PlayerPaused, qPrintable(QString::number(key)));
    // The frame counter, the countdown and the player's position are kept, to show that neither
    // frames nor clock ticks move them while paused.
    const std::int32_t frames = shell.FrameCount, time = shell.TimeLeft;
    const int x = shell.Player.PixelX;
    game.Frames(100);
    for (int i = 0; i < 3; ++i) shell.ClockTick();  // ticks of the one-second timer
    QCOMPARE(shell.FrameCount, frames);
    QCOMPARE(shell.TimeLeft, time);
    QCOMPARE(shell.Player.PixelX, x);
    // The PAUSE sign went to the screen.
    QVERIFY(game.window->Field()->Frame().copy(kSignX, kSignY, 200, 24) != before);

    // The same key resumes the game; ten frames later the player has moved again.
    QTest::keyClick(game.window.get(), key);
    QVERIFY(!shell.PlayerPaused);
    game.Frames(10);
    QVERIFY(shell.Player.PixelX != x);
  }
}

// The click that ends a pause is used up. It turns no arrow, and the replay logs no click for it.
void ViewTest::clickEndingAPauseTurnsNothing() {
  TestGame game;
  TGameShell& shell = game.Shell();
  MainWindow& w = *game.window;
  QVERIFY(game.StartGame());
  QTest::keyClick(&w, Qt::Key_P);
  QVERIFY(shell.PlayerPaused);
  // Columns and rows are 1-based and 32 game pixels wide, so column c starts at 32 × (c − 1). For
  // the cyan cell (5, 5) the point is (138, 138), inside the cell.
  const QPoint cyan = OnField(w, 32 * (kCyanColumn - 1) + 10, 32 * (kCyanRow - 1) + 10);
  const int before = MapGet(shell.Stage.Map, kCyanColumn, kCyanRow);
  QTest::mouseClick(w.Field(), Qt::LeftButton, {}, cyan);
  QVERIFY(!shell.PlayerPaused);
  QVERIFY(shell.Playing);
  QCOMPARE(int(MapGet(shell.Stage.Map, kCyanColumn, kCyanRow)), before);
  QCOMPARE(shell.ReplayRec.ClickCount, 0);
  // The next click turns the arrow, in the step after it.
  QTest::mouseClick(w.Field(), Qt::LeftButton, {}, cyan);
  game.Frame();
  QVERIFY(int(MapGet(shell.Stage.Map, kCyanColumn, kCyanRow)) != before);
  QCOMPARE(shell.ReplayRec.ClickCount, 1);
}

// ---------------------------------------------------------------------------
// Play by keyboard

void ViewTest::keyboardCursorClicksAreMouseClicks() {
  // Two games run in step: one is played by mouse, the other by the keyboard cursor. After the
  // same frames, their click logs and maps must be identical.
  TestGame byMouse, byKeys;
  QVERIFY(byMouse.StartGame());
  QVERIFY(byKeys.StartGame());
  byMouse.Frames(7);
  byKeys.Frames(7);
  MainWindow& m = *byMouse.window;
  // The point is off-centre in the cell, at (3, 29). The logs still match the keyboard click, so
  // where the mouse lands inside a cell does not change what is logged.
  QTest::mouseClick(m.Field(), Qt::LeftButton, {}, OnField(m, 32 * (kCyanColumn - 1) + 3, 32 * (kCyanRow - 1) + 29));
  MainWindow& k = *byKeys.window;
  QVERIFY(!k.Field()->CursorShown());
  QTest::keyClick(&k, Qt::Key_Left);  // the first arrow key only shows the cursor
  QVERIFY(k.Field()->CursorShown());
  // The cursor first appears on cell (6, 5). One more Left reaches the cyan cell, so that cell is
  // (5, 5).
  QCOMPARE(k.Field()->CursorCell(), QPoint(6, 5));
  QTest::keyClick(&k, Qt::Key_Left);
  QCOMPARE(k.Field()->CursorCell(), QPoint(kCyanColumn, kCyanRow));
  // Z is the keyboard's left button, pressed on the same frame as the mouse's left click.
  QTest::keyClick(&k, Qt::Key_Z);

  byMouse.Frames(11);
  byKeys.Frames(11);
  QTest::mouseClick(m.Field(), Qt::RightButton, {}, OnField(m, 32 * (kRedColumn - 1) + 16, 32 * (kRedRow - 1) + 16));
  // From (5, 5), three Right presses and two Down presses reach the red cell. X then stands for
  // the right button used on it by mouse.
  for (int i = 0; i < 3; ++i) QTest::keyClick(&k, Qt::Key_Right);
  for (int i = 0; i < 2; ++i) QTest::keyClick(&k, Qt::Key_Down);
  QCOMPARE(k.Field()->CursorCell(), QPoint(kRedColumn, kRedRow));
  QTest::keyClick(&k, Qt::Key_X);
  // Clicks on a creature's cell are refused alike: the player starts at (1, 1).
  byMouse.Frames(1);
  byKeys.Frames(1);
  const int px = byMouse.Shell().Player.CellX, py = byMouse.Shell().Player.CellY;
  QTest::mouseClick(m.Field(), Qt::LeftButton, {}, OnField(m, 32 * (px - 1) + 16, 32 * (py - 1) + 16));
  // Ten presses each way bring the cursor to (1, 1) from any cell it can be on here. Then px − 1
  // Right presses and py − 1 Down presses reach the player's cell.
  for (int i = 0; i < 10; ++i) QTest::keyClick(&k, Qt::Key_Left);
  for (int i = 0; i < 10; ++i) QTest::keyClick(&k, Qt::Key_Up);
  for (int i = 1; i < px; ++i) QTest::keyClick(&k, Qt::Key_Right);
  for (int i = 1; i < py; ++i) QTest::keyClick(&k, Qt::Key_Down);
  QCOMPARE(k.Field()->CursorCell(), QPoint(px, py));
  QTest::keyClick(&k, Qt::Key_Z);

  const std::vector<LoggedClick> expected = ClickLog(byMouse.Shell());
  // The mouse log holds only the cyan and red clicks; the keyboard log must match it entry for
  // entry, frames included.
  QCOMPARE(int(expected.size()), 2);  // the click on the creature was refused
  QVERIFY(ClickLog(byKeys.Shell()) == expected);
  QVERIFY(byKeys.Shell().Stage.Map == byMouse.Shell().Stage.Map);
}

void ViewTest::cursorIsDrawnOverTheFrameNotIntoIt() {
  TestGame game;
  MainWindow& w = *game.window;
  QVERIFY(game.StartGame());
  QTest::keyClick(&w, Qt::Key_Down);
  game.Frame();
  // The game's frame and the picture the view keeps are untouched ...
  const QImage kept = w.Field()->Frame();
  // Every fifth column and seventh row is sampled. OR-ing in 0xFF000000 forces alpha to opaque, so
  // only the colour is compared.
  for (int y = 0; y < kFieldHeight; y += 7)
    for (int x = 0; x < kFieldWidth; x += 5)
      QCOMPARE(kept.pixel(x, y) | 0xFF000000u, game.Shell().FrameBmp.At(x, y) | 0xFF000000u);
  // ... while the screen shows the cursor's edge on cell (6, 5).
  const QImage shown = w.Field()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // At scale 1, cell (6, 5) starts at (160, 128). The point 8 pixels along its top edge shows the
  // cursor's yellow, while the cell's centre still shows the kept frame.
  const QPoint corner(32 * 5, 32 * 4);
  QCOMPARE(QColor(shown.pixel(corner + QPoint(8, 0))), QColor(255, 224, 0));
  QVERIFY(shown.pixel(corner + QPoint(16, 16)) == kept.pixel(corner + QPoint(16, 16)));
  // A moving mouse hides it.
  QTest::mouseMove(w.Field(), QPoint(20, 20));
  QTest::mouseMove(w.Field(), QPoint(60, 40));
  QVERIFY(!w.Field()->CursorShown());
}

void ViewTest::cursorStaysAwayWhileNoPlayTakesClicks() {
  TestGame game;
  MainWindow& w = *game.window;
  // Drawn at scale 1, the top edge of cell (6, 5) lies at y 128, and 8 pixels in along it is x
  // 168.
  const QPoint edge(32 * 5 + 8, 32 * 4);  // the top edge of cell (6, 5)
  const auto frameShown = [&] {
    const QImage shown = w.Field()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return QColor(shown.pixel(edge)) == QColor(255, 224, 0);
  };
  // Over the title the arrow keys take no panel: no frame.
  QTest::keyClick(&w, Qt::Key_Down);
  // The cursor is checked twice: once by the field's own flag, and once by the pixel actually
  // grabbed from the screen.
  QVERIFY(!w.Field()->CursorVisible());
  QVERIFY(!frameShown());
  QVERIFY(game.StartGame());
  QVERIFY(w.Field()->CursorVisible());
  QVERIFY(frameShown());
  // Paused, the play takes no clicks (the press only goes on): no frame; back again after.
  QTest::keyClick(&w, Qt::Key_P);
  QVERIFY(game.Shell().PlayerPaused);
  QVERIFY(!frameShown());
  QTest::keyClick(&w, Qt::Key_P);
  QVERIFY(!game.Shell().PlayerPaused);
  QVERIFY(frameShown());
}

// ---------------------------------------------------------------------------
// Zoom and full screen

void ViewTest::zoomEnlargesAndMapsClicks_data() {
  // One row for each zoom from x1 to x4.
  QTest::addColumn<int>("zoom");
  for (int z = 1; z <= 4; ++z) QTest::addRow("x%d", z) << z;
}

void ViewTest::zoomEnlargesAndMapsClicks() {
  QFETCH(int, zoom);
  TestGame game;
  MainWindow& w = *game.window;
  TGameShell& shell = game.Shell();
  // Every size below is the x1 layout multiplied by the zoom. At x3 the client is 1113 × 1143 and
  // the field sits at (30, 156), sized 1059 × 963.
  Command(game, qPrintable(QStringLiteral("Zoom%1").arg(zoom)))->trigger();
  QCOMPARE(w.Scale(), zoom);
  QCOMPARE(w.Client()->size(), QSize(371 * zoom, 381 * zoom));
  QCOMPARE(w.width(), 371 * zoom);
  QCOMPARE(w.Field()->geometry(), QRect(10 * zoom, 52 * zoom, 353 * zoom, 321 * zoom));
  QCOMPARE(w.CounterFor(shell.Status.TimeLab)->geometry().topLeft(), QPoint(298 * zoom, 27 * zoom));
  QVERIFY(game.StartGame());

  // The last device pixel of a cell still belongs to it; the next is the next cell's.
  const QPoint cell(32 * (kCyanColumn - 1), 32 * (kCyanRow - 1));
  // At x2 the cyan cell covers device x 256 to 319. The click at 319 still maps to column 5, and
  // the click at 320 below maps to column 6.
  QTest::mouseClick(w.Field(), Qt::LeftButton, {}, cell * zoom + QPoint(32 * zoom - 1, 32 * zoom - 1));
  QCOMPARE(int(shell.ClickedX), kCyanColumn);
  QCOMPARE(int(shell.ClickedY), kCyanRow);
  QTest::mouseClick(w.Field(), Qt::LeftButton, {}, cell * zoom + QPoint(32 * zoom, 0));
  QCOMPARE(int(shell.ClickedX), kCyanColumn + 1);
  QCOMPARE(int(shell.ClickedY), kCyanRow);

  // Every game pixel of the frame is a zoom x zoom square on screen.
  game.Frame();
  const QImage shown = w.Field()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage& frame = w.Field()->Frame();
  // Three sample points are used, two of them the field's corners. Each must fill a zoom × zoom
  // block of identical device pixels.
  for (const QPoint p : {QPoint(0, 0), QPoint(161, 97), QPoint(351, 319)})
    for (int dy = 0; dy < zoom; ++dy)
      for (int dx = 0; dx < zoom; ++dx)
        QCOMPARE(shown.pixel(p.x() * zoom + dx, p.y() * zoom + dy), frame.pixel(p));
}

// At x3, with the cursor over the field: a step repaints only the frame pixels
// that changed (bounded block by block), and a picture painted that way, step
// after step, is the picture a whole repaint gives.
void ViewTest::stepsRepaintOnlyWhatChanged() {
  TestGame game;
  MainWindow& w = *game.window;
  Command(game, "Zoom3")->trigger();
  QVERIFY(game.StartGame());
  QTest::keyClick(&w, Qt::Key_Down);
  game.Frame();
  // The cursor was moved onto the field just before, so it is shown during the steps being
  // measured.
  StepwisePaint stepwise(*w.Field());
  // This is the whole field in device pixels at x3; every repainted rectangle must lie inside it.
  const QRect whole(QPoint(0, 0), w.Field()->Frame().size() * 3);
  int partial = 0, offBlockEdges = 0;
  for (int i = 0; i < 80; ++i) {
    const QRegion changed = stepwise.Step(game);
    for (const QRect& r : changed) {
      // Multiples of 3 at x3 mean the rectangle starts and ends on whole frame pixels.
      QCOMPARE(r.x() % 3, 0);  // whole frame pixels
      QCOMPARE(r.y() % 3, 0);
      QCOMPARE(r.width() % 3, 0);
      QCOMPARE(r.height() % 3, 0);
      QVERIFY(whole.contains(r));
      // A block is 32 game pixels, which is 96 device pixels. A rectangle from x 96 to 191 counts
      // as whole blocks; one starting at 99 counts as off the block edges.
      if (r.x() % (32 * 3) != 0 || r.right() % (32 * 3) != 32 * 3 - 1) ++offBlockEdges;
    }
    // This counts steps that repainted something, but not the whole field.
    if (!changed.isEmpty() && changed != QRegion(whole)) ++partial;
  }
  QVERIFY(partial > 40);  // the creature moves; the rest of the field stays
  QVERIFY(offBlockEdges > 0);  // less than whole blocks
  // The picture built up from partial repaints over 80 steps must equal a single full repaint.
  QCOMPARE(stepwise.Picture(), stepwise.Whole());
}

void ViewTest::fullScreenFactor_data() {
  QTest::addColumn<QSize>("available");
  QTest::addColumn<int>("factor");
  // The factor is the smaller of width ÷ 371 and height ÷ 381, rounded down. For 1920 × 1050 that
  // is min(5, 2) = 2; for 3840 × 2130 it is min(10, 5) = 5.
  QTest::newRow("1920 x 1080 less a menu bar") << QSize(1920, 1050) << 2;
  QTest::newRow("3840 x 2160") << QSize(3840, 2130) << 5;
  // 742 × 762 is exactly twice 371 × 381, so one pixel less on either side drops the factor to 1.
  QTest::newRow("exactly twice") << QSize(742, 762) << 2;
  QTest::newRow("a pixel short in width") << QSize(741, 762) << 1;
  QTest::newRow("a pixel short in height") << QSize(742, 761) << 1;
  // A screen smaller than the game still gets factor 1, never 0.
  QTest::newRow("smaller than the game") << QSize(300, 200) << 1;
}

void ViewTest::fullScreenFactor() {
  QFETCH(QSize, available);
  QFETCH(int, factor);
  QCOMPARE(MainWindow::FullScreenFactor(available), factor);
}

void ViewTest::fullScreenCentresAndMapsClicks() {
  TestGame game;
  MainWindow& w = *game.window;
  TGameShell& shell = game.Shell();
  // This is the windowed position that the settings must keep once full screen has moved the
  // window.
  const QPoint windowed(40, 30);
  w.move(windowed);
  QTest::keyClick(&w, Qt::Key_F11);
  QVERIFY(shell.View.FullScreen);
  QVERIFY(w.windowState() & Qt::WindowFullScreen);
  // The screen's area (800 x 600 on the offscreen test screen), then a larger one:
  // each time the largest whole factor, centred on black.
  QTRY_VERIFY(w.ViewArea()->width() > 371);
  for (int pass = 0; pass < 2; ++pass) {
    // Resizing the view area directly stands in for a larger screen. For 1200 × 980 the factor is
    // 2, so the 742 × 762 client sits at (229, 109).
    if (pass == 1) w.ViewArea()->resize(1200, 980);
    const QSize area = w.ViewArea()->size();
    const int f = MainWindow::FullScreenFactor(area);
    QCOMPARE(w.Scale(), f);
    QCOMPARE(w.Client()->size(), QSize(371 * f, 381 * f));
    const QRect centred(QPoint((area.width() - 371 * f) / 2, (area.height() - 381 * f) / 2), w.Client()->size());
    QCOMPARE(w.Client()->geometry(), centred);
  }
  QCOMPARE(w.Scale(), 2);
  QCOMPARE(w.ViewArea()->palette().color(QPalette::Window), QColor(Qt::black));

  QVERIFY(game.StartGame());
  QTest::mouseClick(w.Field(), Qt::RightButton, {},
                    OnField(w, 32 * (kRedColumn - 1) + 31, 32 * (kRedRow - 1) + 31));
  QCOMPARE(int(shell.ClickedX), kRedColumn);
  QCOMPARE(int(shell.ClickedY), kRedRow);
  QCOMPARE(shell.ReplayRec.ClickCount, 1);

  // The place kept for the settings is the window's place before full screen.
  int left = 0, top = 0;
  // Even in full screen, the position reported for the settings is the one from before F11.
  w.Platform().WindowPosition(left, top);
  QCOMPARE(QPoint(left, top), windowed);
  QTest::keyClick(&w, Qt::Key_F11);
  QVERIFY(!shell.View.FullScreen);
  // Leaving full screen brings back the saved zoom and puts the client back at the origin, without
  // centring.
  QCOMPARE(w.Scale(), shell.View.Zoom);
  QCOMPARE(w.Client()->pos(), QPoint(0, 0));
}

// ---------------------------------------------------------------------------
// Sound, settings, menus and languages

void ViewTest::soundKeySilencesCues() {
  // The M key turns sound off in three places: the menu check, the view setting and the shell's
  // sound switch.
  TestGame game;
  TGameShell& shell = game.Shell();
  QAction* sound = Command(game, "Sound");
  QVERIFY(sound->isChecked());
  QTest::keyClick(game.window.get(), Qt::Key_M);
  QVERIFY(!sound->isChecked());
  QVERIFY(!shell.View.Sound);
  QVERIFY(!shell.SoundSwitch.On);
  // With sound off, the bank's Play call returns false.
  QVERIFY(!shell.Sounds.Play());  // nothing reaches the sound output
  QTest::keyClick(game.window.get(), Qt::Key_M);
  QVERIFY(shell.SoundSwitch.On);
}

void ViewTest::offeredZoomsFitTheScreen() {
  TestGame game;
  MainWindow& w = *game.window;
  const QSize available = w.screen()->availableGeometry().size();
  const int largest = w.LargestZoomOnScreen();
  // The screens the tests run on: 1280 x 1024 takes x2 at most, 2560 x 1600 every zoom.
  if (available == QSize(1280, 1024)) QCOMPARE(largest, 2);
  if (available == QSize(2560, 1600)) QCOMPARE(largest, 4);
  // Only zooms up to the largest that fits the screen are enabled in the menu.
  for (int z = 1; z <= 4; ++z)
    QCOMPARE(Command(game, qPrintable(QStringLiteral("Zoom%1").arg(z)))->isEnabled(), z <= largest);
  // Ctrl++ stops at the largest zoom offered, and that window fits.
  for (int i = 0; i < 4; ++i) QTest::keyClick(&w, Qt::Key_Equal, Qt::ControlModifier);
  QCOMPARE(w.Scale(), largest);
  QVERIFY(w.frameGeometry().width() <= available.width());
  QVERIFY(w.frameGeometry().height() <= available.height());
  // Of the fixed sizes, and in arithmetic: what one more step of zoom would need.
  QCOMPARE(MainWindow::LargestZoomThatFits(QSize(1280, 1024), QSize(0, 30)), 2);
  // 1113 × 1143 is exactly three times the window, so one pixel less in height gives 2.
  QCOMPARE(MainWindow::LargestZoomThatFits(QSize(1113, 1143), QSize(0, 0)), 3);
  QCOMPARE(MainWindow::LargestZoomThatFits(QSize(1113, 1142), QSize(0, 0)), 2);
  QCOMPARE(MainWindow::LargestZoomThatFits(QSize(300, 300), QSize(0, 0)), 1);
  // A zoom saved on a larger screen opens at the largest that fits this one.
  game.window->SetZoom(4);
  QVERIFY(game.window->close());
  game.window.reset();
  game.Open(game.SettingsPath());
  QCOMPARE(game.window->Scale(), std::min(4, largest));
}

void ViewTest::viewKeptAcrossRuns() {
  TestGame game;
  MainWindow* w = game.window.get();
  Command(game, "Zoom3")->trigger();
  Command(game, "Sound")->trigger();
  Command(game, "LanguageEnglish")->trigger();
  QVERIFY(w->close());
  IniFile written;
  written.Load(game.SettingsPath().toStdString());
  // Each default is the opposite of the value expected, so a key missing from the file fails the
  // check instead of passing by accident.
  QCOMPARE(written.ReadInteger("VIEW", "ZOOM", 0), 3);
  QCOMPARE(written.ReadInteger("VIEW", "SOUND", 1), 0);
  QCOMPARE(written.ReadInteger("VIEW", "FULLSCREEN", 1), 0);
  QCOMPARE(written.ReadString("VIEW", "LANGUAGE", ""), std::string("en"));

  game.window.reset();
  game.Open(game.SettingsPath());
  QCOMPARE(game.window->Scale(), 3);
  QVERIFY(Command(game, "Zoom3")->isChecked());
  QVERIFY(!Command(game, "Sound")->isChecked());
  QVERIFY(!game.Shell().SoundSwitch.On);
  QVERIFY(Command(game, "LanguageEnglish")->isChecked());
  // This caption shows the reopened window came up in English.
  QCOMPARE(Command(game, "GameStart")->text(), QStringLiteral("&Start a Game"));
  // Japanese is restored before the full-screen round.
  game.window->SetLanguage(TLanguage::lnJapanese);

  // A run that ended in full screen starts in full screen.
  game.window->SetFullScreen(true);
  QVERIFY(game.window->close());
  game.window.reset();
  game.Open(game.SettingsPath());
  QVERIFY(game.window->windowState() & Qt::WindowFullScreen);
  QVERIFY(Command(game, "FullScreen")->isChecked());
  QTRY_VERIFY(game.window->ViewArea()->width() > 371);
  // A run reopened in full screen uses the factor for its view area, not the saved zoom.
  QCOMPARE(game.window->Scale(), MainWindow::FullScreenFactor(game.window->ViewArea()->size()));
}

void ViewTest::viewMenuSitsBetweenReplayAndAbout() {
  TestGame game;
  QStringList titles;
  for (QAction* a : game.window->menuBar()->actions()) titles << a->text();
  // The menu titles come out in mixed languages, one of them still in Japanese.
  QCOMPARE(titles, QStringList({"&Game", "&Replay", "&View", "記録(&K)", "&Pack", "&About"}));
  for (const char* name : {"Zoom1", "Zoom2", "Zoom3", "Zoom4", "FullScreen", "Sound", "LanguageAuto",
                           "LanguageJapanese", "LanguageEnglish"}) {
    QAction* item = Command(game, name);
    QVERIFY2(item != nullptr, name);
    QVERIFY(item->isCheckable());
    // None of these items has a shortcut of its own. Their keys, such as M, F11 and Ctrl+=, are
    // handled by the window and still trigger them.
    QVERIFY(item->shortcut().isEmpty());
  }
  // A fresh settings file starts at x1, in Japanese.
  QVERIFY(Command(game, "Zoom1")->isChecked());
  QVERIFY(Command(game, "LanguageJapanese")->isChecked());
}

void ViewTest::languageAuto_data() {
  QTest::addColumn<int>("setting");
  QTest::addColumn<QStringList>("uiLanguages");
  QTest::addColumn<QString>("locale");
  QTest::addColumn<bool>("japanese");
  const int automatic = int(TLanguage::lnAuto);
  // In automatic mode the first UI language decides: Japanese first gives Japanese even with an
  // English locale, and English first gives English even with a Japanese locale.
  QTest::newRow("English system") << automatic << QStringList{"en-US", "en"} << "en_US" << false;
  QTest::newRow("French system") << automatic << QStringList{"fr-FR"} << "fr_FR" << false;
  QTest::newRow("Japanese system") << automatic << QStringList{"ja-JP", "ja"} << "ja_JP" << true;
  QTest::newRow("Japanese first, English locale") << automatic << QStringList{"ja", "en-US"} << "en_US" << true;
  QTest::newRow("English first, Japanese locale") << automatic << QStringList{"en-GB", "ja"} << "ja_JP" << false;
  // The C and POSIX locales give Japanese in automatic mode, whatever UI languages are listed.
  QTest::newRow("C locale") << automatic << QStringList{"en-US"} << "C" << true;
  QTest::newRow("POSIX locale") << automatic << QStringList{} << "POSIX" << true;
  // An explicit choice of language overrides both the UI languages and the locale.
  QTest::newRow("ja chosen on an English system") << int(TLanguage::lnJapanese) << QStringList{"en-US"} << "en_US" << true;
  QTest::newRow("en chosen on a Japanese system") << int(TLanguage::lnEnglish) << QStringList{"ja-JP"} << "ja_JP" << false;
  QTest::newRow("en chosen in the C locale") << int(TLanguage::lnEnglish) << QStringList{} << "C" << false;
}

void ViewTest::languageAuto() {
  QFETCH(int, setting);
  QFETCH(QStringList, uiLanguages);
  QFETCH(QString, locale);
  QFETCH(bool, japanese);
  QCOMPARE(Languages::IsJapanese(TLanguage(setting), uiLanguages, locale), japanese);
}

void ViewTest::englishMenus_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::newRow("ResetStage") << "ResetStage" << "&Reset";
  QTest::newRow("LoadStage") << "LoadStage" << "&Load...";
  QTest::newRow("GameStart") << "GameStart" << "&Start a Game";
  QTest::newRow("TitleScreen") << "TitleScreen" << "&Title Screen";
  QTest::newRow("Exit") << "Exit" << "E&xit";
  QTest::newRow("PlayReplay") << "PlayReplay" << "&Play";
  QTest::newRow("LoadReplay") << "LoadReplay" << "&Load...";
  QTest::newRow("SaveReplay") << "SaveReplay" << "&Save...";
  QTest::newRow("ReplayInfo") << "ReplayInfo" << "Replay Inform&ation";
  QTest::newRow("Zoom2") << "Zoom2" << "Zoom ×&2";
  QTest::newRow("FullScreen") << "FullScreen" << "&Full Screen";
  QTest::newRow("Sound") << "Sound" << "S&ound";
  QTest::newRow("LanguageJapanese") << "LanguageJapanese" << "日本語 (&Japanese)";
  QTest::newRow("Help") << "Help" << "&Help";
  QTest::newRow("Quillane") << "Quillane" << "&Quillane Home Page";
  QTest::newRow("Version") << "Version" << "&Version Information";
}

void ViewTest::englishMenus() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  TestGame game(true, "en");
  QCOMPARE(game.window->Command(name)->text(), caption);
  // Back in Japanese at once, as the game's own captions.
  game.window->SetLanguage(TLanguage::lnJapanese);
  // Switching to Japanese changes the captions at once, on the same window.
  QVERIFY(game.window->Command(name)->text() != caption);
}

void ViewTest::englishQuestionsAndInformation() {
  TestGame game(true, "en");
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  QString question, title, cancel;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    question = box->text();
    title = box->windowTitle();
    // The button caption may carry a mnemonic marker, so the ampersand is removed before comparing
    // it.
    cancel = box->button(QMessageBox::Cancel)->text();
    box->button(QMessageBox::Cancel)->click();
  });
  Command(game, "TitleScreen")->trigger();
  QCOMPARE(question, QStringLiteral("Going back to the title screen. Is that all right?"));
  QCOMPARE(title, QStringLiteral("Information"));
  QCOMPARE(cancel.remove(QLatin1Char('&')), QStringLiteral("Cancel"));

  QString information;
  // The name is set both in the setting and in the replay record; the information text below shows
  // "Rin". The designer's name and comment come from the stage the test game plays.
  shell.PlayerNameSetting = "Rin";
  shell.ReplayRec.PlayerName.Assign("Rin");
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    information = box->text();
    box->accept();
  });
  Command(game, "ReplayInfo")->trigger();
  QCOMPARE(information, QStringLiteral("Player: Rin\nDesigner: Wexley\nThe designer says: round and round"));

  // The file dialog filter text follows the current language; switching to Japanese changes it
  // with no new window.
  QCOMPARE(QtPlatform::FilterOf(FileDialog::OpenReplay), QStringLiteral("Quillane replay files (*.qrp) (*.qrp)"));
  game.window->SetLanguage(TLanguage::lnJapanese);
  QCOMPARE(QtPlatform::FilterOf(FileDialog::OpenReplay),
           QStringLiteral("Quillaneリプレイファイル (*.qrp) (*.qrp)"));
}

void ViewTest::japaneseButtonsFromQt() {
  TestGame game;
  QVERIFY(game.StartGame());
  QString ok, cancel;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    ok = box->button(QMessageBox::Ok)->text();
    cancel = box->button(QMessageBox::Cancel)->text();
    box->button(QMessageBox::Cancel)->click();
  });
  Command(game, "TitleScreen")->trigger();
  QCOMPARE(ok, QStringLiteral("OK"));
  // The Cancel label is checked with contains, because it may carry a mnemonic around the Japanese
  // text.
  QVERIFY2(cancel.contains(QStringLiteral("キャンセル")), qPrintable(cancel));
}

int main(int argc, char** argv) {
  // The offscreen platform is used only when the environment names no other platform, so the tests
  // run without a display. It must be set before QApplication is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ViewTest test;
  // The test's own arguments go to qExec, so test names and options on the command line still
  // select what runs.
  return QTest::qExec(&test, argc, argv);
}

#include "tst_view.moc"
