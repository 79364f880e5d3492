// Pixel art on a scaled screen (run with QT_SCALE_FACTOR, which the game cuts to
// its whole factor as it starts): every game pixel is a k x k block of one
// colour, k the whole factor, and clicks land on the game pixel under them.
#include <QAction>
#include <QTest>

#include "Crisp.h"
#include "GameFixture.h"
#include "QtPictures.h"
#include "Widgets.h"

using namespace quillane;
using namespace quillane::testing;

namespace {

double requestedScale = 1.0;  // QT_SCALE_FACTOR as the test was started with

QImage Rendered(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The first place where the rendering is not picture enlarged k times (or "").
QString Mismatch(const QImage& rendered, const QImage& picture, int k) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      for (int dy = 0; dy < k; ++dy)
        for (int dx = 0; dx < k; ++dx)
          if (rendered.pixel(k * x + dx, k * y + dy) != picture.pixel(x, y))
            return QStringLiteral("game pixel (%1, %2), device pixel (%3, %4)")
                .arg(x)
                .arg(y)
                .arg(k * x + dx)
                .arg(k * y + dy);
  return {};
}

}  // namespace

class HiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void screenScaleIsWhole();
  void fieldIsEnlargedByWholeFactor();
  void headerAndCountersAreCrisp();
  void clicksLandOnTheirGamePixel();
};

void HiDpiTest::screenScaleIsWhole() {
  TestGame game;
  QCOMPARE(game.window->devicePixelRatioF(), double(WholeFactor(requestedScale)));
  QCOMPARE(game.window->Field()->devicePixelRatioF(), double(WholeFactor(requestedScale)));
}

void HiDpiTest::fieldIsEnlargedByWholeFactor() {
  TestGame game;
  FieldView* field = game.window->Field();
  const int k = WholeFactor(field->devicePixelRatioF());
  const QImage rendered = Rendered(field);
  QVERIFY(rendered.width() >= k * kFieldWidth);
  const QString where = Mismatch(rendered, field->Frame(), k);
  QVERIFY2(where.isEmpty(), qPrintable(where));
}

void HiDpiTest::headerAndCountersAreCrisp() {
  TestGame game;
  QCoreApplication::processEvents();
  const int k = WholeFactor(game.window->devicePixelRatioF());
  QString where = Mismatch(Rendered(game.window->Header()), game.window->Header()->Picture(), k);
  QVERIFY2(where.isEmpty(), qPrintable(where));

  CounterView* hiScore = game.window->CounterFor(game.Shell().Status.HiScoreLab);
  const QImage rendered = Rendered(hiScore);
  where = Mismatch(rendered, hiScore->LastPicture(), k);
  QVERIFY2(where.isEmpty(), qPrintable(where));
  QCOMPARE(hiScore->LastPicture().size(), QSize(40, 16));  // "50000"
}

void HiDpiTest::clicksLandOnTheirGamePixel() {
  TestGame game;
  TGameShell& shell = game.Shell();
  QVERIFY(game.StartGame());
  FieldView* field = game.window->Field();
  // The middle of the cyan arrow's cell, and a point half a logical pixel off it.
  const QPoint middle(32 * (kCyanColumn - 1) + 16, 32 * (kCyanRow - 1) + 16);
  QCOMPARE(field->FieldPixelAt(QPointF(middle) + QPointF(0.5, 0.75)), middle);
  QTest::mouseClick(field, Qt::LeftButton, {}, middle);
  game.Frame();  // the step that turns the clicked panel
  QCOMPARE(int(shell.ClickedX), kCyanColumn);
  QCOMPARE(int(shell.ClickedY), kCyanRow);
  QCOMPARE(int(MapGet(shell.Stage.Map, kCyanColumn, kCyanRow)), panel::kCyanArrow + panel::kLeft);
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  requestedScale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
  // As the game starts: whole scale factors for the screen.
  UseWholeScaleFactors();
  QApplication app(argc, argv);
  HiDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
