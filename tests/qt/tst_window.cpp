// The game window from start-up to play: layout, menus, the opening and the
// title through the frame pump, a game through READY and GO, clicks on the
// playfield, the counters and symbol panel, questions, the all-clear window,
// activation, and the settings kept between runs.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QPainter>
#include <QTest>

#include "Crisp.h"
#include "Dialogs.h"
#include "GameFixture.h"
#include "QtPictures.h"
#include "Widgets.h"
#include "replay/Settings.h"
#include "ui/FieldDraw.h"

using namespace quillane;
using namespace quillane::testing;

namespace {

QImage Picture(std::string_view name) {
  ResourcePictures pictures;
  Bitmap bitmap;
  if (!pictures.LoadPicture(name, bitmap)) return {};
  return ToImage(bitmap);
}

// What the playfield widget shows, as rendered.
QImage FieldOnScreen(MainWindow& window) {
  return window.Field()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The panel of a cell as the sheet draws it.
QImage Tile(const QImage& sheet, int code) {
  const TRect r = TileRect(code);
  return sheet.copy(r.Left, r.Top, r.Width(), r.Height());
}

QImage CellOf(const QImage& field, int column, int row) {
  return field.copy(32 * (column - 1), 32 * (row - 1), 32, 32);
}

// True when every non-white pixel of the sprite frame shows at (x, y) of image.
bool ShowsSprite(const QImage& image, const Bitmap& frame, int x, int y) {
  int opaque = 0;
  for (int sy = 0; sy < frame.Height(); ++sy)
    for (int sx = 0; sx < frame.Width(); ++sx) {
      const Pixel p = frame.At(sx, sy);
      if (p == kWhite) continue;
      ++opaque;
      if ((image.pixel(x + sx, y + sy) | 0xFF000000u) != p) return false;
    }
  return opaque > 0;
}

int StateOf(TestGame& game) { return game.Shell().GameState; }

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void clientAreaAndPieces();
  void menusAtStart_data();
  void menusAtStart();
  void menusFollowTheGame();
  void openingThenTitleThroughThePump();
  void gameStartThroughReadyAndGo();
  void clicksTurnArrows_data();
  void clicksTurnArrows();
  void countersAndSymbolPanel();
  void question_data();
  void question();
  void replayInformationRunsTheGameBehindIt();
  void allClearHoldsTheFramePump();
  void deactivationPausesPlay();
  void restingGameWaitsForEvents();
  void secondTimerCountsDown();
  void settingsWrittenAtCloseAndReadAtStart();
  void exitClosesAndWritesOnce();
  void placeOnAScreen_data();
  void placeOnAScreen();
  void placeOnNoScreenIsKept_data();
  void placeOnNoScreenIsKept();
  void quittingDuringAPlayAsksAndKeepsIt_data();
  void quittingDuringAPlayAsksAndKeepsIt();
};

void WindowTest::clientAreaAndPieces() {
  TestGame game;
  MainWindow& w = *game.window;
  QCOMPARE(w.windowTitle(), QStringLiteral("Quillane"));
  QCOMPARE(w.Client()->size(), QSize(371, 381));
  // Nothing but the menu bar is added to the client area.
  QCOMPARE(w.size(), QSize(371, w.menuBar()->height() + 381));
  QCOMPARE(w.Client()->mapTo(&w, QPoint(0, 0)), QPoint(0, w.menuBar()->height()));
  QCOMPARE(w.Client()->palette().color(QPalette::Window), QColor(Qt::black));
  QVERIFY(!w.windowIcon().isNull());
  // System menu and minimize in the title bar; it cannot be maximized.
  QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(w.windowFlags() & Qt::WindowSystemMenuHint);
  QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));

  QCOMPARE(w.Header()->geometry(), QRect(24, 8, 321, 35));
  QCOMPARE(w.Header()->Picture().size(), QSize(320, 35));
  QCOMPARE(w.Field()->geometry(), QRect(10, 52, 353, 321));
  QCOMPARE(w.InfoBox()->geometry(), QRect(232, 8, 35, 35));

  // The counters stand where their labels are.
  TStatusPanel& s = game.Shell().Status;
  for (TBitmapLabel* label : {&s.HiScoreLab, &s.ScoreLab, &s.LifeLab, &s.TimeLab, &s.StageLab}) {
    CounterView* view = w.CounterFor(*label);
    QVERIFY(view != nullptr);
    QCoreApplication::processEvents();  // a label that sized itself is followed after its paint
    QCOMPARE(view->geometry(), QRect(label->Left, label->Top, label->Width, label->Height));
  }
  QCOMPARE(s.StageLab.Caption(), std::string("-"));
  QCOMPARE(s.HiScoreLab.Caption(), std::string("50000"));

  // The link label is there but hidden.
  QLabel* url = w.Url();
  QCOMPARE(url->text(), QStringLiteral("URL"));
  QCOMPARE(url->geometry(), QRect(328, 248, 22, 12));
  QVERIFY(!url->isVisible());
  QVERIFY(url->font().underline());
  QCOMPARE(url->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  QCOMPARE(url->cursor().hotSpot(), QPoint(10, 1));
}

void WindowTest::menusAtStart_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("menu");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("ResetStage") << "ResetStage" << "リセット(&R)" << "&Game" << false;
  QTest::newRow("LoadStage") << "LoadStage" << "ロード(&L)" << "&Game" << true;
  QTest::newRow("GameStart") << "GameStart" << "ゲームスタート(&S)" << "&Game" << true;
  QTest::newRow("TitleScreen") << "TitleScreen" << "タイトル画面(&T)" << "&Game" << true;
  QTest::newRow("Exit") << "Exit" << "終了(&X)" << "&Game" << true;
  QTest::newRow("PlayReplay") << "PlayReplay" << "再生(&P)" << "&Replay" << false;
  QTest::newRow("LoadReplay") << "LoadReplay" << "ロード(&L)" << "&Replay" << true;
  QTest::newRow("SaveReplay") << "SaveReplay" << "セーブ(&S)" << "&Replay" << true;
  QTest::newRow("ReplayInfo") << "ReplayInfo" << "リプレイ情報(&A)" << "&Replay" << true;
  QTest::newRow("Help") << "Help" << "ヘルプ(&H)" << "&About" << true;
  QTest::newRow("Version") << "Version" << "バージョン情報(&V)" << "&About" << true;
  QTest::newRow("Quillane") << "Quillane" << "Quillaneホームページ(&Q)" << "インターネット" << true;
  QTest::newRow("Mail") << "Mail" << "メールサポート(&E)" << "インターネット" << true;
  QTest::newRow("Wexley") << "Wexley" << "Wexley(&W)" << "インターネット" << true;
}

void WindowTest::menusAtStart() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(QString, menu);
  QFETCH(bool, enabled);
  TestGame game;
  auto* action = game.window->findChild<QAction*>(name);
  QVERIFY(action != nullptr);
  QCOMPARE(action->text(), caption);
  QCOMPARE(action->isEnabled(), enabled);
  QVERIFY(action->shortcut().isEmpty());
  QMenu* owner = nullptr;
  for (QMenu* m : game.window->findChildren<QMenu*>())
    if (m->actions().contains(action)) owner = m;
  QVERIFY(owner != nullptr);
  QCOMPARE(owner->title(), menu);
}

void WindowTest::menusFollowTheGame() {
  TestGame game;
  MainWindow& w = *game.window;
  QVERIFY(game.StartGame());
  QVERIFY(!w.Action(MenuItem::ResetStage)->isEnabled());
  QVERIFY(!w.Action(MenuItem::PlayReplay)->isEnabled());
  QVERIFY(!w.Action(MenuItem::LoadReplay)->isEnabled());
  // Back to the title (after saying OK): the replay loader is offered again.
  WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
  w.findChild<QAction*>(QStringLiteral("TitleScreen"))->trigger();
  game.Frames(2);
  QCOMPARE(StateOf(game), int(gsTitle));
  QVERIFY(w.Action(MenuItem::LoadReplay)->isEnabled());
  QVERIFY(!w.Action(MenuItem::PlayReplay)->isEnabled());
}

void WindowTest::openingThenTitleThroughThePump() {
  TestGame game;
  MainWindow& w = *game.window;
  TGameShell& shell = game.Shell();

  // The opening: the maker's logo on empty panels.
  Bitmap logo(kFieldWidth, kFieldHeight);
  TMap logoMap{};
  FillLogoField(logoMap);
  DrawField(logo, shell.PanelSheet, logoMap);
  QCOMPARE(w.Field()->Frame(), ToImage(logo));

  const std::uint32_t start = game.Now();
  w.StartPump();
  for (int i = 0; i < 100000 && game.Now() - start < 2400; ++i) QCoreApplication::processEvents();
  QCOMPARE(StateOf(game), int(gsOpening));
  QCOMPARE(w.Field()->Frame(), ToImage(logo));
  QVERIFY(w.Pump().Steps() >= 2400 / kFramePeriod);

  for (int i = 0; i < 100000 && shell.GameState == gsOpening; ++i) QCoreApplication::processEvents();
  QCOMPARE(StateOf(game), int(gsTitle));
  const std::uint32_t opening = game.Now() - start;
  QVERIFY2(opening > 2500 && opening <= 2500 + 3 * kFramePeriod, qPrintable(QString::number(opening)));
  QCoreApplication::processEvents();
  const QImage title = Picture("title1");
  QCOMPARE(w.Field()->Frame(), title);
  // On screen: the frame at the playfield's top-left; its last column and row stay black.
  const QImage shown = FieldOnScreen(w);
  QCOMPARE(shown.size(), QSize(353, 321));
  // The window lays its offer of the stage select over the title's top-left corner
  // (never into the frame); everywhere else the title shows exactly.
  QVERIFY(w.Field()->Overlay().Lines().join(QString()).contains(QStringLiteral("F3")));
  const QRect offer = w.Field()->Overlay().DrawnBox();
  QVERIFY(!offer.isEmpty() && offer.top() >= 0 && offer.bottom() < 24);
  QImage onScreen = shown.copy(0, 0, 352, 320).convertToFormat(QImage::Format_RGB32);
  QImage expected = title.convertToFormat(QImage::Format_RGB32);
  QVERIFY(onScreen.copy(offer) != expected.copy(offer));
  for (QImage* image : {&onScreen, &expected}) {
    QPainter blank(image);
    blank.fillRect(offer, Qt::magenta);
  }
  QCOMPARE(onScreen, expected);
  QCOMPARE(QColor(shown.pixel(352, 100)), QColor(Qt::black));
  QCOMPARE(QColor(shown.pixel(100, 320)), QColor(Qt::black));
}

void WindowTest::gameStartThroughReadyAndGo() {
  TestGame game;
  MainWindow& w = *game.window;
  TGameShell& shell = game.Shell();
  QVERIFY(!w.Platform().TimerActive());
  w.findChild<QAction*>(QStringLiteral("GameStart"))->trigger();
  game.Frame();
  QCOMPARE(StateOf(game), int(gsReady));
  QCOMPARE(shell.GameMode, std::uint8_t(gmGame));
  QCOMPARE(shell.Status.StageLab.Caption(), std::string("1"));
  QCOMPARE(shell.Status.LifeLab.Caption(), std::string("3"));

  // Stage 1 is on the field, with READY over it, and the clock not yet running.
  const QImage sheet = Picture("y11");
  const QImage shown = FieldOnScreen(w);
  const QRect sign(kSignX, kSignY, 200, 24);
  const QRect player(shell.Player.PixelX, shell.Player.PixelY, 32, 32);
  int checked = 0;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) {
      const QRect cell(32 * (x - 1), 32 * (y - 1), 32, 32);
      if (cell.intersects(sign) || cell.intersects(player)) continue;
      QCOMPARE(CellOf(shown, x, y), Tile(sheet, MapGet(shell.Stage.Map, x, y)));
      ++checked;
    }
  QVERIFY(checked > 80);
  QVERIFY(ShowsSprite(shown, shell.LogoSprites->Frame(lgReady), kSignX, kSignY));
  QVERIFY(!w.Platform().TimerActive());

  QVERIFY(game.FramesUntil([&] { return shell.GameState == gsGo; }, 60));
  QVERIFY(w.Platform().TimerActive());
  game.Frame();
  QVERIFY(ShowsSprite(FieldOnScreen(w), shell.LogoSprites->Frame(lgGo), kSignX, kSignY));

  QVERIFY(game.FramesUntil([&] { return shell.GameState == gsPlay; }, 80));
  const int x0 = shell.Player.PixelX;
  game.Frames(10);
  QVERIFY(shell.Player.PixelX > x0);  // the player runs along the top row
  // A frame shows the player where it stood when the frame was composed.
  const int x = shell.Player.PixelX, y = shell.Player.PixelY, look = shell.Player.Frame;
  game.Frame();
  QVERIFY(ShowsSprite(FieldOnScreen(w), shell.PlayerSprites->Frame(look), x, y));
}

void WindowTest::clicksTurnArrows_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("button");
  QTest::addColumn<QPoint>("inCell");  // where in the cell the click lands
  QTest::addColumn<int>("before");
  QTest::addColumn<int>("after");
  using namespace panel;
  QTest::newRow("left on cyan turns anticlockwise")
      << kCyanColumn << kCyanRow << int(Qt::LeftButton) << QPoint(16, 16) << kCyanArrow + kUp
      << kCyanArrow + kLeft;
  QTest::newRow("right on cyan turns clockwise, at the cell's top-left")
      << kCyanColumn << kCyanRow << int(Qt::RightButton) << QPoint(0, 0) << kCyanArrow + kUp
      << kCyanArrow + kRight;
  QTest::newRow("left on red, at the cell's bottom-right")
      << kRedColumn << kRedRow << int(Qt::LeftButton) << QPoint(31, 31) << kRedArrow + kLeft
      << kRedArrow + kDown;
  QTest::newRow("middle turns nothing")
      << kRedColumn << kRedRow << int(Qt::MiddleButton) << QPoint(16, 16) << kRedArrow + kLeft
      << kRedArrow + kLeft;
  QTest::newRow("blank stays blank") << 3 << 6 << int(Qt::LeftButton) << QPoint(8, 8) << int(kBlank)
                                     << int(kBlank);
}

void WindowTest::clicksTurnArrows() {
  QFETCH(int, column);
  QFETCH(int, row);
  QFETCH(int, button);
  QFETCH(QPoint, inCell);
  QFETCH(int, before);
  QFETCH(int, after);
  TestGame game;
  MainWindow& w = *game.window;
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  QCOMPARE(int(MapGet(shell.Stage.Map, column, row)), before);

  const QPoint at(32 * (column - 1) + inCell.x(), 32 * (row - 1) + inCell.y());
  const int clicks = shell.ReplayRec.ClickCount;
  QTest::mouseClick(w.Field(), Qt::MouseButton(button), {}, at);
  game.Frame();  // the step that turns the clicked panel
  QCOMPARE(int(MapGet(shell.Stage.Map, column, row)), after);
  QCOMPARE(int(shell.ClickedX), column);
  QCOMPARE(int(shell.ClickedY), row);
  if (button != Qt::MiddleButton) QCOMPARE(shell.ReplayRec.ClickCount, clicks + 1);

  // The next frame shows the cell's new panel.
  game.Frame();
  QCOMPARE(CellOf(FieldOnScreen(w), column, row), Tile(Picture("y11"), after));
}

void WindowTest::countersAndSymbolPanel() {
  TestGame game;
  MainWindow& w = *game.window;
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  const QImage shadeOnly = w.InfoBox()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  CounterView* score = w.CounterFor(shell.Status.ScoreLab);
  QCOMPARE(score->width(), 8);  // "0"

  // The player runs over the blossom: 1000 points and the first symbol lights up.
  QVERIFY(game.FramesUntil([&] { return shell.Player.HasBlossom; }, 400));
  QCOMPARE(shell.Status.ScoreLab.Caption(), std::string("1000"));
  QCoreApplication::processEvents();  // paint: the label sizes itself to four digits
  QCoreApplication::processEvents();  // and the widget follows
  QCOMPARE(score->geometry(), QRect(shell.Status.ScoreLab.Left, shell.Status.ScoreLab.Top, 32, 16));

  // The counter shows the digit glyphs of the strip, side by side.
  const QImage strip = Picture("counter2");
  const QImage digits = score->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(digits.copy(0, 0, 8, 16), strip.copy(8, 0, 8, 16));   // "1"
  QCOMPARE(digits.copy(8, 0, 8, 16), strip.copy(0, 0, 8, 16));   // "0"
  QCOMPARE(digits.copy(24, 0, 8, 16), strip.copy(0, 0, 8, 16));  // "0"

  // The symbol panel shows the game's symbol picture, now with the blossom in it.
  const QImage panelNow = w.InfoBox()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(panelNow, ToImage(shell.Status.SymbolBmp));
  QVERIFY(panelNow.copy(0, 0, 17, 17) != shadeOnly.copy(0, 0, 17, 17));
  QCOMPARE(panelNow.copy(18, 18, 17, 17), shadeOnly.copy(18, 18, 17, 17));
}

void WindowTest::question_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("state");  // the state right after the answer
  QTest::addColumn<QString>("text");
  const QString restart = QStringLiteral("最初のステージからやり直しになります。よろしいですか？");
  const QString title = QStringLiteral("タイトル画面に戻ります。よろしいですか？");
  QTest::newRow("game start, Cancel") << "GameStart" << "cancel" << int(gsPlay) << restart;
  QTest::newRow("game start, OK") << "GameStart" << "ok" << int(gsReady) << restart;
  QTest::newRow("title, OK") << "TitleScreen" << "ok" << int(gsTitle) << title;
  QTest::newRow("title, Escape") << "TitleScreen" << "escape" << int(gsPlay) << title;
  QTest::newRow("title, closed") << "TitleScreen" << "close" << int(gsPlay) << title;
}

void WindowTest::question() {
  QFETCH(QString, command);
  QFETCH(QString, answer);
  QFETCH(int, state);
  QFETCH(QString, text);
  TestGame game;
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  game.Frames(5);
  const std::int32_t framesBefore = shell.FrameCount;
  const int xBefore = shell.Player.PixelX;

  QString seenText, seenTitle;
  QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons seenButtons;
  // Answer only after the game has gone on for a while behind the question.
  WhenShown<QMessageBox>(
      [&](QMessageBox* box) {
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenIcon = box->icon();
        seenButtons = box->standardButtons();
        if (answer == QLatin1String("ok")) box->button(QMessageBox::Ok)->click();
        else if (answer == QLatin1String("cancel")) box->button(QMessageBox::Cancel)->click();
        else if (answer == QLatin1String("escape")) QTest::keyClick(box, Qt::Key_Escape);
        else box->close();
      },
      [&] { return shell.FrameCount >= framesBefore + 40; });
  game.window->findChild<QAction*>(command)->trigger();

  QCOMPARE(seenTitle, QStringLiteral("情報"));
  QCOMPARE(seenText, text);
  QCOMPARE(seenIcon, QMessageBox::Information);
  QCOMPARE(seenButtons, QMessageBox::Ok | QMessageBox::Cancel);
  QVERIFY(VisibleTopLevel<QMessageBox>() == nullptr);
  QCOMPARE(StateOf(game), state);
  if (state == gsPlay) {
    QVERIFY(shell.Player.PixelX > xBefore);  // the game went on behind the question
    QCOMPARE(shell.GameMode, std::uint8_t(gmGame));
  }
}

void WindowTest::replayInformationRunsTheGameBehindIt() {
  // As the question box, the replay's information box leaves the game running
  // behind it until it is closed.
  TestGame game;
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  game.Frames(5);
  const std::int32_t framesBefore = shell.FrameCount;
  const int xBefore = shell.Player.PixelX;
  QString seenName;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    seenName = box->objectName();
    box->button(QMessageBox::Ok)->click();
  }, [&] { return shell.FrameCount >= framesBefore + 40; });
  game.window->findChild<QAction*>(QStringLiteral("ReplayInfo"))->trigger();
  QCOMPARE(seenName, QStringLiteral("InformationBox"));
  QVERIFY(VisibleTopLevel<QMessageBox>() == nullptr);
  QVERIFY(shell.FrameCount >= framesBefore + 40);
  QVERIFY(shell.Player.PixelX > xBefore);
  QCOMPARE(StateOf(game), int(gsPlay));
}

void WindowTest::allClearHoldsTheFramePump() {
  TestGame game;
  MainWindow& w = *game.window;
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  // The last stage is cleared: after the clear sign the all-clear window shows,
  // from inside the frame step.
  shell.StageNo = kLastStage;
  shell.GameState = gsClear;
  shell.StateWatch.Reset();
  w.StartPump();

  long stepsAtShow = -1, stepsBeforeOk = -1;
  bool inStep = false, stayedOpen = false;
  QString title;
  Qt::WindowFlags flags;
  QRect picture, okGeometry;
  QSize size;
  QPoint middle, screenMiddle, ownerMiddle;
  WhenShown<AllClearDialog>([&](AllClearDialog* box) {
    stepsAtShow = w.Pump().Steps();
    inStep = w.Pump().InStep();
    title = box->windowTitle();
    flags = box->windowFlags();
    size = box->size();
    middle = box->geometry().center();
    screenMiddle = box->screen()->availableGeometry().center();
    ownerMiddle = box->parentWidget()->geometry().center();
    okGeometry = box->OkButton()->geometry();
    picture = box->findChild<QWidget*>(QStringLiteral("AllClearPicture"))->geometry();
    // Neither Escape nor a close request ends it, and no frame step runs meanwhile.
    QTest::keyClick(box, Qt::Key_Escape);
    box->close();
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    stayedOpen = box->isVisible();
    stepsBeforeOk = w.Pump().Steps();
    box->OkButton()->click();
  });
  for (int i = 0; i < 100000 && stepsAtShow < 0; ++i) QCoreApplication::processEvents();

  QVERIFY(stepsAtShow >= 0);
  QVERIFY(inStep);
  QVERIFY(stayedOpen);
  QCOMPARE(stepsBeforeOk, stepsAtShow);
  QCOMPARE(title, QStringLiteral("オールクリア！"));
  QCOMPARE(size, QSize(258, 250));
  QCOMPARE(picture, QRect(9, 8, 240, 200));
  QCOMPARE(okGeometry, QRect(88, 216, 81, 25));
  QVERIFY(flags & Qt::CustomizeWindowHint);
  QVERIFY(!(flags & Qt::WindowCloseButtonHint));
  // Centred on the screen, not over the main window.
  QVERIFY((ownerMiddle - screenMiddle).manhattanLength() > 40);
  QVERIFY((middle - screenMiddle).manhattanLength() <= 4);
  // After OK: the title, and the pump runs again.
  QCOMPARE(StateOf(game), int(gsTitle));
  const long after = w.Pump().Steps();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  QVERIFY(w.Pump().Steps() > after);
}

void WindowTest::deactivationPausesPlay() {
  TestGame game;
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  QVERIFY(!shell.Playing);
  QVERIFY(!shell.Running);
  QVERIFY(ShowsSprite(FieldOnScreen(*game.window), shell.LogoSprites->Frame(lgPause), kSignX, kSignY));
  const int x = shell.Player.PixelX;
  game.Frames(10);
  QCOMPARE(shell.Player.PixelX, x);
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  QVERIFY(shell.Playing);
  game.Frames(10);
  QVERIFY(shell.Player.PixelX != x);
}

void WindowTest::restingGameWaitsForEvents() {
  TestGame game;
  MainWindow& w = *game.window;
  w.StartPump();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  QVERIFY(w.Pump().Steps() >= 3);  // running: one step after another
  // Another program is active: the game rests, and the pump calls it only on events.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  QVERIFY(!game.Shell().Running);
  const long resting = w.Pump().Steps();
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  QCOMPARE(w.Pump().Steps(), resting);
  // (Below the title's offer of the stage select, which a press would open.)
  QTest::mouseClick(w.Field(), Qt::LeftButton, {}, QPoint(5, 100));
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  const long afterClick = w.Pump().Steps();
  QVERIFY(afterClick > resting);
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  QCOMPARE(w.Pump().Steps(), afterClick);
  // Back again: steps follow one another by themselves.
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  QVERIFY(w.Pump().Steps() >= afterClick + 10);
}

void WindowTest::secondTimerCountsDown() {
  TStageData limited = TestStage();
  limited.TimeLimit = 60;
  TestGame game(limited);
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  GameClock& clock = game.window->Platform().Clock();
  QVERIFY(clock.TimerRunning);
  // The countdown falls due on game time: its tick comes before the first step
  // that starts a whole second after the timer was started.
  const std::int32_t left = shell.TimeLeft;
  const std::uint32_t due = clock.TimerNextDue;
  QVERIFY(game.FramesUntil([&] { return shell.TimeLeft != left; }, 60));
  QCOMPARE(shell.TimeLeft, left - 1);
  QVERIFY(clock.Now - GameClock::kStep >= due);
  QVERIFY(clock.Now - 2 * GameClock::kStep < due);
  QCOMPARE(shell.Status.TimeLab.Caption(), std::to_string(shell.TimeLeft));
  // Stopping the game's countdown stops the ticks.
  game.window->Platform().StopTimer();
  QVERIFY(!game.window->Platform().TimerActive());
  game.Frames(100);
  QCOMPARE(shell.TimeLeft, left - 1);
}

void WindowTest::settingsWrittenAtCloseAndReadAtStart() {
  TestGame game;
  game.window.reset();
  const QString ini = game.dir.filePath(QStringLiteral("kept.ini"));
  {
    IniFile file;
    file.Parse("[OTHER]\nKEEP=me\n");
    QVERIFY(file.Save(ini.toStdString()).empty());
  }
  game.Open(ini);
  TGameShell& shell = game.Shell();
  shell.Player.HiScore = 76543;
  shell.PlayerNameSetting = "リン";
  shell.StageFolder = "/srv/stages/";
  game.window->move(120, 70);
  QVERIFY(game.window->close());
  QVERIFY(game.window->IsShutDown());

  IniFile written;
  written.Load(ini.toStdString());
  QCOMPARE(written.ReadInteger("GAME", "HISCORE", 0), 76543);
  QCOMPARE(written.ReadString("PLAYER", "NAME", ""), std::string("リン"));
  QCOMPARE(written.ReadString("FILE", "PATH1", ""), std::string("/srv/stages/"));
  QCOMPARE(written.ReadInteger("FORM", "LEFT", -1), 120);
  QCOMPARE(written.ReadInteger("FORM", "TOP", -1), 70);
  QCOMPARE(written.ReadString("OTHER", "KEEP", ""), std::string("me"));

  // The next start reads them back.
  game.window.reset();
  game.Open(ini);
  QCOMPARE(game.Shell().Player.HiScore, 76543);
  QCOMPARE(game.Shell().Status.HiScoreLab.Caption(), std::string("76543"));
  QCOMPARE(game.Shell().PlayerNameSetting, std::string("リン"));
  QCOMPARE(game.Shell().StageFolder, std::string("/srv/stages/"));
  QCOMPARE(game.window->pos(), QPoint(120, 70));
}

void WindowTest::exitClosesAndWritesOnce() {
  TestGame game;
  const QString ini = game.SettingsPath();
  game.Shell().Player.HiScore = 60000;
  game.window->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
  QVERIFY(!game.window->isVisible());
  QVERIFY(game.window->IsShutDown());
  IniFile written;
  written.Load(ini.toStdString());
  QCOMPARE(written.ReadInteger("GAME", "HISCORE", 0), 60000);

  // A later shut-down (as main() makes one) writes nothing again.
  QFile::remove(ini);
  game.window->Shutdown();
  game.window.reset();
  QVERIFY(!QFile::exists(ini));
}

// Two screens side by side, the left one with a panel along its top.
void WindowTest::placeOnAScreen_data() {
  QTest::addColumn<QPoint>("saved");
  QTest::addColumn<QPoint>("placed");
  QTest::newRow("on the left screen") << QPoint(100, 100) << QPoint(100, 100);
  QTest::newRow("on the right screen") << QPoint(2000, 500) << QPoint(2000, 500);
  QTest::newRow("corner off, title bar on") << QPoint(-30, -30) << QPoint(-30, -30);
  QTest::newRow("under the panel") << QPoint(100, 0) << QPoint(100, 0);
  QTest::newRow("beyond the right screen") << QPoint(5000, 200) << QPoint(3200 - 371, 200);
  QTest::newRow("below the left screen") << QPoint(500, 3000) << QPoint(500, 1080 - 400);
  QTest::newRow("left of both, above") << QPoint(-2000, -900) << QPoint(0, 30);
  QTest::newRow("below the gap under the right screen") << QPoint(2500, 1060) << QPoint(2500, 1024 - 400);
}

void WindowTest::placeOnAScreen() {
  QFETCH(QPoint, saved);
  QFETCH(QPoint, placed);
  const QList<MainWindow::ScreenArea> screens = {
      {QRect(0, 0, 1920, 1080), QRect(0, 30, 1920, 1050)},
      {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)},
  };
  QCOMPARE(MainWindow::OnScreen(saved, QSize(371, 400), screens), placed);
}

// A place saved on a screen that is gone: the window opens on this screen, and
// the saved place stays in the settings unless the player moves the window.
void WindowTest::placeOnNoScreenIsKept_data() {
  QTest::addColumn<QPoint>("saved");
  QTest::addColumn<bool>("moved");
  QTest::newRow("right of the screen") << QPoint(9000, 300) << false;
  QTest::newRow("above and left of it") << QPoint(-3000, -2000) << false;
  QTest::newRow("below it, then moved") << QPoint(200, 30000) << true;
}

void WindowTest::placeOnNoScreenIsKept() {
  QFETCH(QPoint, saved);
  QFETCH(bool, moved);
  TestGame game;
  game.window.reset();
  const QString ini = game.dir.filePath(QStringLiteral("placed.ini"));
  {
    IniFile file;
    file.WriteInteger("FORM", "LEFT", saved.x());
    file.WriteInteger("FORM", "TOP", saved.y());
    QVERIFY(file.Save(ini.toStdString()).empty());
  }
  game.Open(ini);
  MainWindow& w = *game.window;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QVERIFY2(screen.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2").arg(w.x()).arg(w.y())));
  if (moved) w.move(300, 200);
  QVERIFY(w.close());

  IniFile written;
  written.Load(ini.toStdString());
  const QPoint kept = moved ? QPoint(300, 200) : saved;
  QCOMPARE(written.ReadInteger("FORM", "LEFT", 0, -100000, 100000), kept.x());
  QCOMPARE(written.ReadInteger("FORM", "TOP", 0, -100000, 100000), kept.y());
}

void WindowTest::quittingDuringAPlayAsksAndKeepsIt_data() {
  QTest::addColumn<bool>("byKey");  // Ctrl+Q, or the window's close button
  QTest::addColumn<bool>("yes");
  QTest::newRow("Ctrl+Q, Cancel") << true << false;
  QTest::newRow("Ctrl+Q, OK") << true << true;
  QTest::newRow("close button, Cancel") << false << false;
  QTest::newRow("close button, OK") << false << true;
}

void WindowTest::quittingDuringAPlayAsksAndKeepsIt() {
  QFETCH(bool, byKey);
  QFETCH(bool, yes);
  TestGame game;
  const QString kept = game.dir.filePath(QStringLiteral("replays"));
  game.window->Platform().SetKeptPlaysFolder(kept.toStdString());
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  game.Frames(5);
  QString seenText;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    seenText = box->text();
    box->button(yes ? QMessageBox::Ok : QMessageBox::Cancel)->click();
  });
  if (byKey) QTest::keyClick(game.window.get(), Qt::Key_Q, Qt::ControlModifier);
  else game.window->close();
  QCOMPARE(seenText, QStringLiteral("プレイの途中です。終了しますか？"));
  const QStringList files = QDir(kept).entryList({QStringLiteral("*.qrp")}, QDir::Files);
  if (!yes) {
    // The play goes on, and nothing is kept yet.
    QVERIFY(game.window->isVisible());
    QVERIFY(!game.window->IsShutDown());
    QCOMPARE(StateOf(game), int(gsPlay));
    QVERIFY(files.isEmpty());
    return;
  }
  QVERIFY(!game.window->isVisible());
  QVERIFY(game.window->IsShutDown());
  // The unfinished play is kept among the player's own.
  QCOMPARE(files.size(), 1);
  QVERIFY2(files[0].endsWith(QLatin1String("-s001-quit.qrp")), qPrintable(files[0]));
  QCOMPARE(shell.LastPlayEnd, PlayEnd::Quit);
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_window.moc"
