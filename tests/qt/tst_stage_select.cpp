// The stage select in the real window: F3 opens it, the arrow keys and Enter
// play an open stage alone, a locked stage cannot be chosen, and a click on a
// reached stage and on "Game from Here" starts a continued game there.
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "GameFixture.h"
#include "StageSelect.h"
#include "replay/Records.h"

using namespace quillane;
using namespace quillane::testing;

class StageSelectTest : public QObject {
  Q_OBJECT

 private slots:
  void keysPlayAnOpenStageAlone();
  void mouseStartsAContinuedGameAtAReachedStage();
};

namespace {

// Stage n of the test series: the test stage with its own time limit, so each
// stage is a stage of its own for the records.
TStageData SeriesStage(int n) {
  TStageData stage = TestStage();
  stage.TimeLimit = 60 + n;
  return stage;
}

// A game whose folder holds stages 1..3 and whose records say stage 2 was reached.
void SetUp(TestGame& game) {
  for (int n = 1; n <= 3; ++n)
    WriteStageFile(game.dir.filePath(QStringLiteral("system/stages/%1.qst").arg(n, 3, 10, QLatin1Char('0'))),
                   SeriesStage(n));
  const QString records = game.dir.filePath(QStringLiteral("records.ini"));
  QFile file(records);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(("[STAGES]\n" + StageKey(SeriesStage(2)) + "=stage 002; reached; plays 1; clears 0\n").c_str());
  file.close();
  game.window->Platform().SetRecords(records.toStdString(), game.dir.filePath(QStringLiteral("records")).toStdString());
}

QPushButton* Button(StageSelectDialog* d, const char* name) { return d->findChild<QPushButton*>(QLatin1String(name)); }

}  // namespace

void StageSelectTest::keysPlayAnOpenStageAlone() {
  TestGame game;
  SetUp(game);
  bool checked = false;
  WhenShown<StageSelectDialog>([&](StageSelectDialog* d) {
    auto* list = d->findChild<QListWidget*>(QStringLiteral("Stages"));
    QCOMPARE(list->count(), kLastStage);
    QCOMPARE(d->CurrentStage(), 2);  // the furthest stage reached comes selected
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(d->CurrentStage(), 3);
    QVERIFY(!Button(d, "PlayAlone")->isEnabled());  // stage 3 was never reached
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(d->isVisible());
    QTest::keyClick(list, Qt::Key_Left);
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(d->CurrentStage(), 1);
    QVERIFY(Button(d, "PlayAlone")->isEnabled());
    checked = true;
    QTest::keyClick(list, Qt::Key_Return);
  });
  QTest::keyClick(game.window.get(), Qt::Key_F3);
  QVERIFY(checked);
  QCOMPARE(game.Shell().GameMode, gmSingle);
  QVERIFY(game.Shell().CurrentFile.ends_with("001.qst"));
  QVERIFY(game.FramesUntil([&] { return game.Shell().GameState == gsPlay; }));
}

void StageSelectTest::mouseStartsAContinuedGameAtAReachedStage() {
  TestGame game;
  SetUp(game);
  bool checked = false;
  WhenShown<StageSelectDialog>([&](StageSelectDialog* d) {
    auto* list = d->findChild<QListWidget*>(QStringLiteral("Stages"));
    list->setCurrentRow(0);
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(d->CurrentStage(), 2);
    checked = true;
    QTest::mouseClick(Button(d, "StartGame"), Qt::LeftButton);
  });
  game.window->findChild<QAction*>(QStringLiteral("StageSelect"))->trigger();
  QVERIFY(checked);
  QCOMPARE(game.Shell().GameMode, gmGame);
  QCOMPARE(int(game.Shell().StageNo), 2);
  QVERIFY(game.Shell().ContinuedGame);
  QVERIFY(game.window->windowTitle().contains(QStringLiteral("続き")));
  QVERIFY(game.FramesUntil([&] { return game.Shell().GameState == gsPlay; }));
}

QTEST_MAIN(StageSelectTest)
#include "tst_stage_select.moc"
