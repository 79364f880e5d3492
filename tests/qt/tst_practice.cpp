// The practice aids in the real window: a creature that walks off the field is
// told of over the field in that very frame, with F5 named; H says when no clear
// is left, Backspace goes back and drops the hint; a game of the
// series gets no aids; and the title offers the stage select, by F3 and by a
// press on its words.
#include <QTest>

#include "GameFixture.h"
#include "StageSelect.h"
#include "Widgets.h"
#include "app/Practice.h"

using namespace quillane;
using namespace quillane::testing;

class PracticeTest : public QObject {
  Q_OBJECT

 private slots:
  void strandedIsToldInTheFrameItHappens();
  void hintSaysNoClearAndBackspaceGoesBack();
  void noAidsInAGame();
  void titleOffersTheStageSelect();
};

namespace {

// The creature sets off rightwards along row 3 over nothing that turns it.
TStageData OffTheEdge() {
  using namespace panel;
  TStageData stage;
  stage.TimeLimit = 99;
  MapSet(stage.Map, 1, 3, static_cast<Code>(kStartArrow + kRight));
  MapSet(stage.Map, 6, 9, kGoal);
  return stage;
}

QString Shown(TestGame& game) { return game.window->Field()->Overlay().Lines().join(QLatin1Char('\n')); }

}  // namespace

void PracticeTest::strandedIsToldInTheFrameItHappens() {
  TestGame game(OffTheEdge());
  QVERIFY(game.Shell().OpenStageFile(game.StagePath().toStdString()));
  QVERIFY(game.FramesUntil([&] { return game.Shell().GameState == gsPlay; }));
  QVERIFY(!Shown(game).contains(QStringLiteral("F5")));
  QVERIFY(game.FramesUntil([&] { return PlayerStranded(game.Shell()); }, 3000));
  // The frame step that took it off the field has shown its frame: the words are there.
  QVERIFY(Shown(game).contains(QStringLiteral("フィールドの外")));
  QVERIFY(Shown(game).contains(QStringLiteral("F5")));
  // H now says no clear is left.
  QTest::keyClick(game.window.get(), Qt::Key_H);
  QVERIFY(game.Shell().LivePlayAssisted);
  // F5 starts again: the notice goes.
  QTest::keyClick(game.window.get(), Qt::Key_F5);
  game.Frame();
  QVERIFY(!Shown(game).contains(QStringLiteral("フィールドの外")));
}

void PracticeTest::hintSaysNoClearAndBackspaceGoesBack() {
  // The test stage's ring holds one symbol of four and no goal: the creature goes
  // round for ever, and the hint finds that no clear is left.
  TStageData stage = TestStage();
  stage.TimeLimit = 99;
  TestGame game(stage);
  QVERIFY(game.Shell().OpenStageFile(game.StagePath().toStdString()));
  QVERIFY(game.FramesUntil([&] { return game.Shell().GameState == gsPlay; }));
  game.Frames(8 * 42);
  QVERIFY(!game.Shell().LivePlayAssisted);
  QTest::keyClick(game.window.get(), Qt::Key_H);
  QCOMPARE(game.window->Field()->Overlay().CurrentHint().Kind, PracticeOverlay::HintKind::NoClear);
  QVERIFY(Shown(game).contains(QStringLiteral("もうクリアできません")));
  QVERIFY(Shown(game).contains(QStringLiteral("F5")));
  QVERIFY(game.Shell().LivePlayAssisted);

  const std::int32_t before = game.Shell().FrameCount;
  QTest::keyClick(game.window.get(), Qt::Key_Backspace);
  QVERIFY(game.Shell().FrameCount <= before - 5 * 1000 / 24);
  game.Frame();
  QCOMPARE(game.window->Field()->Overlay().CurrentHint().Kind, PracticeOverlay::HintKind::None);
}

void PracticeTest::noAidsInAGame() {
  TestGame game(OffTheEdge());
  QVERIFY(game.StartGame());
  game.Frames(7 * 42);
  const std::int32_t before = game.Shell().FrameCount;
  QTest::keyClick(game.window.get(), Qt::Key_Backspace);
  QTest::keyClick(game.window.get(), Qt::Key_H);
  QCOMPARE(game.Shell().FrameCount, before);
  QCOMPARE(game.window->Field()->Overlay().CurrentHint().Kind, PracticeOverlay::HintKind::None);
  QVERIFY(!game.Shell().LivePlayAssisted);
  QVERIFY(game.FramesUntil([&] { return game.Shell().Player.PixelX > kFieldWidth; }, 3000));
  QVERIFY(!Shown(game).contains(QStringLiteral("F5")));
}

void PracticeTest::titleOffersTheStageSelect() {
  TestGame game;
  QVERIFY(game.FramesUntil([&] { return game.Shell().GameState == gsTitle; }));
  game.Frame();
  QVERIFY(Shown(game).contains(QStringLiteral("F3")));
  FieldView* field = game.window->Field();
  field->repaint();  // lays the words out where the press will find them
  bool shown = false;
  WhenShown<StageSelectDialog>([&](StageSelectDialog* d) {
    shown = true;
    d->reject();
  });
  const int zoom = field->Zoom();
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(8 * zoom, 6 * zoom));
  QVERIFY(shown);
  QCOMPARE(game.Shell().GameMode, gmTitle);
}

QTEST_MAIN(PracticeTest)
#include "tst_practice.moc"
