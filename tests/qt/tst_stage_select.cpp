// The stage select in the real window: F3 opens it, the arrow keys and Enter
// play an open stage alone, a locked stage cannot be chosen, and a click on a
// reached stage and on "Game from Here" starts a continued game there. The
// records it shows are fed by the window: a play that ends is written to the
// records file, and a game's end is shown beside the game and enters the best
// ten, unless it was a continued game.
#include <QListWidget>
#include <QMessageBox>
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
  void aPlayThatEndsIsWrittenToTheRecords();
  void aContinuedGameNeverEntersTheBestTen();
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

namespace {

// The summary box of the game that ended last, or nullptr.
QMessageBox* Summary() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("GameSummary") && w->isVisible()) return qobject_cast<QMessageBox*>(w);
  return nullptr;
}

// Stages 1..3 with a time limit of one second: every life runs out of time.
void ShortSeries(TestGame& game) {
  for (int n = 1; n <= 3; ++n) {
    TStageData stage = SeriesStage(n);
    stage.TimeLimit = 1;
    WriteStageFile(game.dir.filePath(QStringLiteral("system/stages/%1.qst").arg(n, 3, 10, QLatin1Char('0'))), stage);
  }
  game.window->Platform().SetRecords(game.dir.filePath(QStringLiteral("records.ini")).toStdString(),
                                     game.dir.filePath(QStringLiteral("records")).toStdString());
}

QString RecordsText(TestGame& game) {
  QFile file(game.dir.filePath(QStringLiteral("records.ini")));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

void StageSelectTest::aPlayThatEndsIsWrittenToTheRecords() {
  TestGame game;
  ShortSeries(game);
  QVERIFY(game.Shell().OpenStageFile(game.dir.filePath(QStringLiteral("system/stages/002.qst")).toStdString()));
  QVERIFY(game.FramesUntil([&] { return game.Shell().LivePlayEnded; }, 3000));
  game.Frame();
  const QString text = RecordsText(game);
  const QString key = QString::fromStdString(StageKey(game.Shell().ReplayRec.Stage));
  QVERIFY2(text.contains(key + QStringLiteral("=stage 002; plays 1; clears 0")), qPrintable(text));
  QVERIFY(!text.contains(QStringLiteral("reached")));  // played alone, never reached in a game
  QCOMPARE(game.window->Platform().PlayerRecords().Find(game.Shell().ReplayRec.Stage).Plays, 1);
}

void StageSelectTest::aContinuedGameNeverEntersTheBestTen() {
  TestGame game;
  ShortSeries(game);
  game.Shell().Player.HiScore = 0;
  game.Shell().StartGameAt(1);
  QVERIFY(game.FramesUntil([&] { return Summary() != nullptr; }, 6000));
  QVERIFY(Summary()->text().contains(QStringLiteral("ゲームオーバー")));
  QVERIFY(Summary()->text().contains(QStringLiteral("ステージ 1")));
  QCOMPARE(game.window->Platform().PlayerRecords().TopTen().size(), std::size_t{1});
  Summary()->close();
  QVERIFY(RecordsText(game).contains(QStringLiteral("reached")));
  // The GAME OVER sign stays its four seconds, then the title.
  QVERIFY(game.FramesUntil([&] { return game.Shell().GameMode == gmTitle; }, 1000));

  const std::int32_t high = 500;  // below what the continued game makes
  game.Shell().Player.HiScore = high;
  game.Shell().ContinueFrom(2);
  QVERIFY(game.window->windowTitle().contains(QStringLiteral("続き")));
  QVERIFY(game.FramesUntil([&] { return Summary() != nullptr; }, 6000));
  QVERIFY(Summary()->text().contains(QStringLiteral("ステージ 2")));
  QVERIFY(Summary()->text().contains(QStringLiteral("続きからのゲーム")));
  QCOMPARE(game.window->Platform().PlayerRecords().TopTen().size(), std::size_t{1});
  QVERIFY(!game.window->windowTitle().contains(QStringLiteral("続き")));
  QVERIFY(game.Shell().Player.Score > high);  // the blossom, once a life
  QCOMPARE(game.Shell().Player.HiScore, high);
  QVERIFY(game.FramesUntil([&] { return game.Shell().GameMode == gmTitle; }, 1000));
}

QTEST_MAIN(StageSelectTest)
#include "tst_stage_select.moc"
