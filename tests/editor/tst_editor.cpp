// The stage editor end to end (Qt Test, offscreen): files round-trip byte for
// byte, edits survive a save and an open, undo and redo give back the very
// records, texts that cannot be held are refused, mirrors and the stage as text
// work on every shipped stage, and the game's stage loader lists
// the player's stages.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTableWidget>
#include <QComboBox>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "EditorFixture.h"
#include "EditorWindow.h"
#include "FramePump.h"
#include "MainWindow.h"
#include "QtPlatform.h"
#include "StageEdits.h"
#include "Widgets.h"
#include "app/GameShell.h"
#include "replay/Cp932.h"

using namespace quillane;
using namespace quillane::editor;
using namespace quillane::editor::testing;

class EditorTest : public QObject {
  Q_OBJECT

 private slots:
  void shippedStagesSaveByteIdentical();
  void editsRoundTripThroughSaveAndOpen_data();
  void editsRoundTripThroughSaveAndOpen();
  void undoAndRedoRestoreExactRecords();
  void aDragIsOneUndoStep();
  void textsThatDoNotFitAreRefused_data();
  void textsThatDoNotFitAreRefused();
  void enemyLimitsAndPicks();
  void modifiedMarkAndQuestionBeforeLosingChanges();
  void findingsPointAtTheirCells();
  void stageLoaderListsThePlayersStages();
  void scriptedMakerRebuildsStageFive();
  void undoKeysInATextFieldUndoTheFieldFirst();
  void toolKeysLeaveLettersToInputBoxes_data();
  void toolKeysLeaveLettersToInputBoxes();
  void mirrorsTwiceGiveEveryShippedStageBack();
  void mirroredStageIsClearedByTheMirroredSolution_data();
  void mirroredStageIsClearedByTheMirroredSolution();
  void stageTextPastesBackAsOneStep();
};

void EditorTest::shippedStagesSaveByteIdentical() {
  Editor e;
  for (int n = 1; n <= kLastStage; ++n) {
    const QString from = ShippedStage(n);
    QVERIFY2(e->OpenFile(from), qPrintable(from));
    QVERIFY(!e->IsModified());
    const QString to = e.Path("copy.qst");
    QVERIFY(e->SaveTo(to));
    QCOMPARE(ReadAll(to), ReadAll(from));
  }
}

void EditorTest::editsRoundTripThroughSaveAndOpen_data() {
  QTest::addColumn<int>("kind");  // which edit
  QTest::newRow("paint a red arrow") << 0;
  QTest::newRow("paint over the start with a goal") << 1;
  QTest::newRow("place an enemy") << 2;
  QTest::newRow("move an enemy by dragging it") << 3;
  QTest::newRow("re-kind an enemy") << 4;
  QTest::newRow("remove the first of two enemies") << 5;
  QTest::newRow("Japanese designer and comment") << 6;
  QTest::newRow("time limit") << 7;
  QTest::newRow("untimed") << 8;
}

void EditorTest::editsRoundTripThroughSaveAndOpen() {
  QFETCH(int, kind);
  using namespace panel;
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(12)));  // one green enemy at (10, 2), start at (2, 8)
  const TStageData before = e->Record();
  TStageData want = before;
  switch (kind) {
    case 0:
      e->SelectCode(kRedArrow + kLeft);
      e->PressCell(4, 4, Qt::LeftButton);
      e->ReleaseCell();
      MapSet(want.Map, 4, 4, kRedArrow + kLeft);
      break;
    case 1:
      e->SelectCode(kGoal);
      e->PressCell(2, 8, Qt::LeftButton);
      e->ReleaseCell();
      MapSet(want.Map, 2, 8, kGoal);
      break;
    case 2:
      e->SelectCode(-3);
      e->PressCell(7, 9, Qt::LeftButton);
      e->ReleaseCell();
      want.EnemyCount = 2;
      want.EnemyStarts[1] = {3, 6, 8};
      break;
    case 3:
      e->SelectCode(-2);
      e->PressCell(10, 2, Qt::LeftButton);
      e->DragCell(9, 2);
      e->DragCell(9, 3);
      e->ReleaseCell();
      want.EnemyStarts[0].Column = 8;
      want.EnemyStarts[0].Row = 2;
      break;
    case 4:
      QVERIFY(e->SetEnemyKindAt(0, 3));
      want.EnemyStarts[0].Kind = 3;
      break;
    case 5:
      e->SelectCode(-2);
      e->PressCell(3, 3, Qt::LeftButton);
      e->ReleaseCell();
      QVERIFY(e->RemoveEnemyAt(0));
      want.EnemyStarts[0] = {2, 2, 2};
      want.EnemyStarts[1] = {};
      break;
    case 6:
      QVERIFY(e->TypeDesigner(QStringLiteral("ウェクスリー")));
      QVERIFY(e->TypeComment(QStringLiteral("矢印を回してゴールへ")));
      want.Designer.Assign(Utf8ToCp932("ウェクスリー", 24));
      want.DesignerComment.Assign(Utf8ToCp932("矢印を回してゴールへ", 48));
      QCOMPARE(want.Designer.Length(), std::size_t{12});
      break;
    case 7:
      e->SetTimeLimit(123);
      want.TimeLimit = 123;
      break;
    case 8:
      e->SetTimeLimit(0);
      want.TimeLimit = 0;
      break;
  }
  QVERIFY(e->IsModified());
  QCOMPARE(Bytes(e->Record()), Bytes(want));
  const QString path = e.Path("edited.qst");
  QVERIFY(e->SaveTo(path));
  QCOMPARE(ReadAll(path), Bytes(want));
  Editor again;
  QVERIFY(again->OpenFile(path));
  QCOMPARE(Bytes(again->Record()), Bytes(want));
}

void EditorTest::undoAndRedoRestoreExactRecords() {
  using namespace panel;
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(29)));
  std::vector<QByteArray> states{Bytes(e->Record())};
  const std::vector<std::function<void()>> edits = {
      [&] { e->SelectCode(kFastTwo); e->PressCell(5, 5, Qt::LeftButton); e->ReleaseCell(); },
      [&] { e->SelectCode(-1); e->PressCell(6, 6, Qt::LeftButton); e->ReleaseCell(); },
      [&] { e->SetEnemyKindAt(e->Record().EnemyCount - 1, 3); },
      [&] { e->TypeDesigner(QStringLiteral("someone")); },
      [&] { e->TypeComment(QStringLiteral("波と三日月")); },
      [&] { e->SetTimeLimit(5); },
      [&] { e->RemoveEnemyAt(0); },
      [&] { e->SelectCode(kEmpty); e->PressCell(1, 1, Qt::LeftButton); e->ReleaseCell(); },
  };
  for (const auto& edit : edits) {
    edit();
    states.push_back(Bytes(e->Record()));
    QVERIFY(states.back() != states[states.size() - 2]);
  }
  QCOMPARE(e->Undo().count(), static_cast<int>(edits.size()));
  for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i) {
    e->Undo().undo();
    QCOMPARE(Bytes(e->Record()), states[i]);
  }
  QVERIFY(!e->IsModified());
  for (std::size_t i = 1; i < states.size(); ++i) {
    e->Undo().redo();
    QCOMPARE(Bytes(e->Record()), states[i]);
  }
  // The views follow: the texts show what the record holds.
  QCOMPARE(e->findChild<QLabel*>(QStringLiteral("DesignerCount"))->text(), QStringLiteral("7 / 24"));
}

void EditorTest::aDragIsOneUndoStep() {
  using namespace panel;
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(1)));
  const QByteArray start = Bytes(e->Record());
  e->SelectCode(kGreyPlain);
  e->PressCell(1, 1, Qt::LeftButton);
  for (int x = 2; x <= 11; ++x) e->DragCell(x, 1);
  e->ReleaseCell();
  e->PressCell(1, 10, Qt::LeftButton);  // a second stroke
  e->ReleaseCell();
  for (int x = 1; x <= 11; ++x) QCOMPARE(int(MapGet(e->Record().Map, x, 1)), int(kGreyPlain));
  QCOMPARE(e->Undo().count(), 2);
  e->Undo().undo();
  QCOMPARE(int(MapGet(e->Record().Map, 11, 1)), int(kGreyPlain));
  e->Undo().undo();
  QCOMPARE(Bytes(e->Record()), start);
  // The border ring cannot be painted.
  e->PressCell(0, 0, Qt::LeftButton);
  e->PressCell(12, 5, Qt::LeftButton);
  QCOMPARE(Bytes(e->Record()), start);
}

void EditorTest::textsThatDoNotFitAreRefused_data() {
  QTest::addColumn<bool>("designer");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("fits");
  QTest::addColumn<QString>("why");
  const QString ascii24 = QString(24, QLatin1Char('w'));
  const QString ascii48 = QString(48, QLatin1Char('c'));
  QTest::newRow("designer of 24 bytes") << true << ascii24 << true << QString();
  QTest::newRow("designer of 25 bytes") << true << ascii24 + QLatin1Char('x') << false << QStringLiteral("24");
  QTest::newRow("12 Japanese characters") << true << QString(12, QChar(0x3042)) << true << QString();
  QTest::newRow("13 Japanese characters") << true << QString(13, QChar(0x3042)) << false << QStringLiteral("26");
  QTest::newRow("half-width kana take one byte") << true << QString(24, QChar(0xFF71)) << true << QString();
  QTest::newRow("designer outside code page 932") << true << QStringLiteral("Zoë") << false << QStringLiteral("932");
  QTest::newRow("emoji in the comment") << false << QStringLiteral("fun \U0001F600") << false << QStringLiteral("932");
  QTest::newRow("comment of 48 bytes") << false << ascii48 << true << QString();
  QTest::newRow("comment of 49 bytes") << false << ascii48 + QLatin1Char('!') << false << QStringLiteral("48");
  QTest::newRow("a typed question mark is kept") << false << QStringLiteral("why?") << true << QString();
}

void EditorTest::textsThatDoNotFitAreRefused() {
  QFETCH(bool, designer);
  QFETCH(QString, text);
  QFETCH(bool, fits);
  QFETCH(QString, why);
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(3)));
  const QByteArray before = Bytes(e->Record());
  const bool taken = designer ? e->TypeDesigner(text) : e->TypeComment(text);
  QCOMPARE(taken, fits);
  if (fits) {
    const auto& s = designer ? e->Record().Designer.Text() : e->Record().DesignerComment.Text();
    QCOMPARE(QString::fromStdString(Cp932ToUtf8(s)), text);
    QVERIFY(e->LastRefusal().isEmpty());
  } else {
    QCOMPARE(Bytes(e->Record()), before);
    QVERIFY(!e->IsModified());
    QVERIFY2(e->LastRefusal().contains(why), qPrintable(e->LastRefusal()));
    // The box shows the text the record holds again.
    auto* box = e->findChild<QLineEdit*>(designer ? QStringLiteral("Designer") : QStringLiteral("Comment"));
    QVERIFY(box->text() != text);
  }
}

void EditorTest::enemyLimitsAndPicks() {
  using namespace panel;
  Editor e;
  e->NewStage();
  e->SelectCode(-2);
  for (int i = 0; i < 10; ++i) {
    e->PressCell(1 + i, 3, Qt::LeftButton);
    e->ReleaseCell();
  }
  QCOMPARE(int(e->Record().EnemyCount), 10);
  const QByteArray ten = Bytes(e->Record());
  e->PressCell(1, 5, Qt::LeftButton);  // an eleventh
  QCOMPARE(Bytes(e->Record()), ten);
  QVERIFY(!e->LastRefusal().isEmpty());
  e->PressCell(3, 3, Qt::LeftButton);  // onto another enemy's cell: no second enemy there
  e->DragCell(4, 3);
  QCOMPARE(Bytes(e->Record()), ten);
  e->ReleaseCell();
  // The right button picks an enemy's kind, and with an enemy kind chosen removes one.
  QVERIFY(e->SetEnemyKindAt(4, 3));
  e->SelectCode(kGoal);
  e->PressCell(5, 3, Qt::RightButton);
  QCOMPARE(e->SelectedCode(), -3);
  e->PressCell(5, 3, Qt::RightButton);
  QCOMPARE(int(e->Record().EnemyCount), 9);
  QCOMPARE(int(e->Record().EnemyStarts[4].Column), 5);  // the next slot moved up
  QCOMPARE(int(e->Record().EnemyStarts[9].Kind), 0);    // the freed slot is cleared
  // It picks a panel's code, too.
  e->SelectCode(kLeaf);
  e->PressCell(7, 7, Qt::LeftButton);
  e->ReleaseCell();
  e->SelectCode(kCyanGlass);
  e->PressCell(7, 7, Qt::RightButton);
  QCOMPARE(e->SelectedCode(), int(kLeaf));
}

void EditorTest::modifiedMarkAndQuestionBeforeLosingChanges() {
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(2)));
  QVERIFY(!e->isWindowModified());
  QVERIFY(e->windowTitle().contains(QStringLiteral("002.qst")));
  e->SetTimeLimit(99);
  QVERIFY(e->isWindowModified());
  e.answer = false;  // Cancel
  QVERIFY(!e->MayDiscardChanges());
  QCOMPARE(e.asked.size(), 1);
  QCOMPARE(e->Record().TimeLimit, 99);
  e.answer = true;  // Discard
  QVERIFY(e->MayDiscardChanges());
  // Back to where it was saved: nothing to lose, nothing asked.
  e->Undo().undo();
  QVERIFY(!e->isWindowModified());
  e.asked.clear();
  QVERIFY(e->MayDiscardChanges());
  QVERIFY(e.asked.isEmpty());
}

void EditorTest::findingsPointAtTheirCells() {
  using namespace panel;
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(1)));
  const auto findingAt = [&](int x, int y) {
    for (int i = 0; i < e->Findings()->count(); ++i)
      if (e->Findings()->item(i)->data(Qt::UserRole).toPoint() == QPoint(x, y)) return e->Findings()->item(i);
    return static_cast<QListWidgetItem*>(nullptr);
  };
  QCOMPARE(e->Findings()->count(), 1);  // nothing to say
  e->SelectCode(kSwan);
  e->PressCell(4, 4, Qt::LeftButton);  // a second swan
  e->ReleaseCell();
  QListWidgetItem* doubled = findingAt(4, 4);
  QVERIFY(doubled);
  QVERIFY2(doubled->text().contains(QStringLiteral("白鳥")), qPrintable(doubled->text()));  // the swan
  e->SelectCode(-1);
  e->PressCell(2, 7, Qt::LeftButton);  // on the start
  e->ReleaseCell();
  QVERIFY(findingAt(2, 7));
  QVERIFY2(findingAt(2, 7)->text().contains(QStringLiteral("スタート")), qPrintable(findingAt(2, 7)->text()));
  const QColor plain = e->Canvas()->grab().toImage().pixelColor(3 * 32 + 1, 3 * 32 + 14);
  e->Findings()->setCurrentItem(findingAt(4, 4));
  const QColor marked = e->Canvas()->grab().toImage().pixelColor(3 * 32 + 1, 3 * 32 + 14);
  QVERIFY(plain != marked);
  QVERIFY(marked.red() > 200 && marked.blue() < 100);
  e->Undo().undo();
  e->Undo().undo();
  QCOMPARE(e->Findings()->count(), 1);
}

void EditorTest::stageLoaderListsThePlayersStages() {
  QTemporaryDir dir;
  const QString stages = dir.filePath(QStringLiteral("stages"));
  MainWindow::Setup setup;
  setup.appDir = QStringLiteral(QUILLANE_BUILD_DIR "/").toStdString();
  setup.sound = false;
  setup.realPacing = false;
  setup.stagesFolder = stages.toStdString();
  MainWindow game(setup);
  QList<QUrl> side;
  QTimer::singleShot(0, [&] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!chooser) return;
    side = chooser->sidebarUrls();
    chooser->reject();
  });
  QVERIFY(!game.Platform().ChooseFile(FileDialog::OpenStage, "").has_value());
  QVERIFY(side.contains(QUrl::fromLocalFile(stages)));
  QVERIFY(QDir(stages).exists());
}


// In the designer or comment field the undo keys undo the field's own typing first,
// then the stage's steps; Ctrl+Y and Ctrl+Shift+Z both redo.
// A tool's key is a plain letter: with the focus in a box that takes letters the
// letter is the box's, elsewhere it picks the tool.
void EditorTest::toolKeysLeaveLettersToInputBoxes_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<bool>("toolPicked");
  QTest::newRow("enemy kind") << "enemy kind" << false;
  QTest::newRow("time limit") << "TimeLimit" << false;
  QTest::newRow("designer") << "Designer" << false;
  QTest::newRow("field") << "field" << true;
}

void EditorTest::toolKeysLeaveLettersToInputBoxes() {
  QFETCH(QString, focus);
  QFETCH(bool, toolPicked);
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(12)));  // one green enemy
  e->SetTool(EditorWindow::Tool::Pencil);
  QApplication::setActiveWindow(e.window.get());
  QVERIFY(QTest::qWaitForWindowActive(e.window.get()));
  QWidget* box = nullptr;
  if (focus == QLatin1String("enemy kind")) {
    auto* enemies = e->findChild<QTableWidget*>(QStringLiteral("Enemies"));
    QVERIFY(enemies && enemies->rowCount() == 1);
    box = qobject_cast<QComboBox*>(enemies->cellWidget(0, 0));
  } else if (focus == QLatin1String("field")) {
    box = e->Canvas();
  } else {
    box = e->findChild<QWidget*>(focus);
  }
  QVERIFY(box != nullptr);
  box->setFocus();
  QTRY_VERIFY(box->hasFocus());
  for (const Qt::Key key : {Qt::Key_E, Qt::Key_L, Qt::Key_R}) QTest::keyClick(box, key);
  QCOMPARE(e->CurrentTool(), toolPicked ? EditorWindow::Tool::Rectangle : EditorWindow::Tool::Pencil);
  // The enemy is still the one green enemy.
  QCOMPARE(int(e->Record().EnemyCount), 1);
}

void EditorTest::undoKeysInATextFieldUndoTheFieldFirst() {
  using namespace panel;
  Editor e;
  e->NewStage();
  e->SelectCode(kGoal);
  e->PressCell(4, 4, Qt::LeftButton);
  e->ReleaseCell();
  // Away from the text fields: the stage's steps, redone by either key.
  QApplication::setActiveWindow(e.window.get());
  QVERIFY(QTest::qWaitForWindowActive(e.window.get()));
  e->Canvas()->setFocus();
  const std::pair<QKeyCombination, Code> keys[] = {
      {Qt::CTRL | Qt::Key_Z, kCyanGlass},
      {Qt::CTRL | Qt::Key_Y, kGoal},
      {Qt::CTRL | Qt::Key_Z, kCyanGlass},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, kGoal},
  };
  for (const auto& [key, want] : keys) {
    QTest::keyClick(e->Canvas(), key.key(), key.keyboardModifiers());
    QCOMPARE(MapGet(e->Record().Map, 4, 4), want);
  }
  auto* designer = e->findChild<QLineEdit*>(QStringLiteral("Designer"));
  QVERIFY(designer);
  designer->setFocus();
  QTRY_VERIFY(designer->hasFocus());
  QTest::keyClicks(designer, QStringLiteral("Wexley"));
  QCOMPARE(QString::fromStdString(std::string(e->Record().Designer.Text())), QStringLiteral("Wexley"));
  // The field's own undo first: the typing goes, the painted goal stays.
  int presses = 0;
  while (designer->isUndoAvailable() && presses < 20) {
    QTest::keyClick(designer, Qt::Key_Z, Qt::ControlModifier);
    ++presses;
    QCOMPARE(QString::fromStdString(std::string(e->Record().Designer.Text())), designer->text());
    QCOMPARE(MapGet(e->Record().Map, 4, 4), kGoal);
  }
  QVERIFY(presses > 0);
  QVERIFY(designer->text().isEmpty());
  QCOMPARE(e->Record().Designer.Length(), 0u);
  // The field's own redo first too.
  QTest::keyClick(designer, Qt::Key_Y, Qt::ControlModifier);
  QVERIFY(!designer->text().isEmpty());
  QCOMPARE(QString::fromStdString(std::string(e->Record().Designer.Text())), designer->text());
  while (designer->isUndoAvailable()) QTest::keyClick(designer, Qt::Key_Z, Qt::ControlModifier);
  // With nothing left in the field, the stage's steps: the goal goes.
  QTest::keyClick(designer, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(MapGet(e->Record().Map, 4, 4), kCyanGlass);
}

// Each mirror, and the half turn, done twice gives every shipped stage back to the
// byte; in the editor each is one undo step.
void EditorTest::mirrorsTwiceGiveEveryShippedStageBack() {
  Editor e;
  for (int n = 1; n <= kLastStage; ++n) {
    QVERIFY(e->OpenFile(ShippedStage(n)));
    const TStageData s = e->Record();
    QCOMPARE(Bytes(Mirrored(Mirrored(s, Mirror::LeftRight), Mirror::LeftRight)), Bytes(s));
    QCOMPARE(Bytes(Mirrored(Mirrored(s, Mirror::TopBottom), Mirror::TopBottom)), Bytes(s));
    QCOMPARE(Bytes(HalfTurned(HalfTurned(s))), Bytes(s));
    QVERIFY(Bytes(Mirrored(s, Mirror::LeftRight)) != Bytes(s));
  }
  const TStageData before = e->Record();
  for (QAction* a : e->findChildren<QAction*>())
    if (a->text() == QStringLiteral("左右反転(&M)")) a->trigger();
  QCOMPARE(Bytes(e->Record()), Bytes(Mirrored(before, Mirror::LeftRight)));
  e->Undo().undo();
  QCOMPARE(Bytes(e->Record()), Bytes(before));
}

void EditorTest::mirroredStageIsClearedByTheMirroredSolution_data() {
  QTest::addColumn<int>("stage");
  QTest::addColumn<int>("how");  // 0 left-right, 1 top-bottom, 2 half turn
  QTest::newRow("stage 1 left-right") << 1 << 0;
  QTest::newRow("stage 1 top-bottom") << 1 << 1;
  QTest::newRow("stage 2 half turn") << 2 << 2;
  QTest::newRow("stage 7 left-right") << 7 << 0;
}

// A mirrored stage plays as the mirror image: the shipped solution, mirrored, clears it.
void EditorTest::mirroredStageIsClearedByTheMirroredSolution() {
  QFETCH(int, stage);
  QFETCH(int, how);
  Editor e;
  QVERIFY(e->OpenFile(QStringLiteral(QUILLANE_SOURCE_DIR "/tests/solutions/%1.qrp").arg(stage, 3, 10, QLatin1Char('0'))));
  QVERIFY(e->Proof());
  const TReplayData& play = *e->Proof();
  std::vector<solver::Click> clicks;
  for (int i = 0; i < play.ClickCount; ++i) {
    const TClickEntry& c = play.Clicks[i];
    solver::Click m{c.ClickX, c.ClickY, c.Button, c.ClickFrame};
    if (how == 0 || how == 2) MirrorClick(m.X, m.Y, m.Button, Mirror::LeftRight);
    if (how == 1 || how == 2) MirrorClick(m.X, m.Y, m.Button, Mirror::TopBottom);
    clicks.push_back(m);
  }
  const TStageData mirrored = how == 0   ? Mirrored(e->Record(), Mirror::LeftRight)
                              : how == 1 ? Mirrored(e->Record(), Mirror::TopBottom)
                                         : HalfTurned(e->Record());
  const solver::Verdict v = solver::Verify(mirrored, clicks);
  QCOMPARE(QString::fromLatin1(v.Result), QStringLiteral("clear"));
}

// The stage as text (the designers' stage source) pastes back into another stage as
// the very record, in one undo step; ten rows alone set the field only; a text that
// is no stage is refused with its line.
void EditorTest::stageTextPastesBackAsOneStep() {
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(12)));
  const TStageData twelve = e->Record();
  const QString text = QString::fromStdString(StageAsText(twelve));
  e->NewStage();
  const int undoIndex = e->Undo().index();
  QVERIFY(e->PasteText(text));
  QCOMPARE(Bytes(e->Record()), Bytes(twelve));
  QCOMPARE(e->Undo().index(), undoIndex + 1);
  e->Undo().undo();
  QCOMPARE(e->Record().Map, TStageData().Map);

  const QString grid = text.mid(text.indexOf(QStringLiteral("map:\n")) + 5);
  e->TypeDesigner(QStringLiteral("keeps"));
  QVERIFY(e->PasteText(grid));
  QCOMPARE(e->Record().Map, twelve.Map);
  QCOMPARE(QString::fromStdString(std::string(e->Record().Designer.Text())), QStringLiteral("keeps"));
  QCOMPARE(e->Record().EnemyCount, 0);

  const TStageData kept = e->Record();
  QVERIFY(!e->PasteText(QStringLiteral(".. .. ..\nzz")));
  QVERIFY2(e->LastRefusal().contains(QStringLiteral("line 1")), qPrintable(e->LastRefusal()));
  QCOMPARE(Bytes(e->Record()), Bytes(kept));
}

// A stage maker with a script builds stage 5 again from an empty field as a person
// would with the mouse: each panel picked once from the palette, each straight run
// of one panel painted with one stroke, the enemy placed, the texts typed, the time
// set, then Prove and Save. The stage saved is the shipped one to the byte; the
// steps and the seconds are reported (they are the maker's measure, not a limit).
void EditorTest::scriptedMakerRebuildsStageFive() {
  using namespace panel;
  QElapsedTimer clock;
  clock.start();
  Editor e;
  const QString shipped = ShippedStage(5);
  QFile file(shipped);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QCOMPARE(bytes.size(), qsizetype(TStageData::kSize));
  TStageData want;
  want.Read(std::span<const std::uint8_t, TStageData::kSize>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                             TStageData::kSize));
  int steps = 0;
  e->NewStage();
  ++steps;

  // Strokes: straight runs of one code, longest first, over cells not yet painted.
  struct Stroke {
    Code Panel = 0;
    std::vector<std::pair<int, int>> Cells;
  };
  std::vector<Stroke> strokes;
  std::array<std::array<bool, 12>, 13> done{};
  for (;;) {
    Stroke best;
    for (int x = 1; x <= 11; ++x)
      for (int y = 1; y <= 10; ++y) {
        const Code c = MapGet(want.Map, x, y);
        if (done[x][y] || c == MapGet(e->Record().Map, x, y)) continue;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
          Stroke run{c, {}};
          for (int cx = x, cy = y; cx <= 11 && cy <= 10 && !done[cx][cy] && MapGet(want.Map, cx, cy) == c;
               cx += dx, cy += dy)
            run.Cells.emplace_back(cx, cy);
          if (run.Cells.size() > best.Cells.size()) best = run;
        }
      }
    if (best.Cells.empty()) break;
    for (auto [x, y] : best.Cells) done[x][y] = true;
    strokes.push_back(best);
  }
  std::stable_sort(strokes.begin(), strokes.end(), [](const Stroke& a, const Stroke& b) { return a.Panel < b.Panel; });
  for (const Stroke& stroke : strokes) {
    if (e->SelectedCode() != stroke.Panel) {
      e->SelectCode(stroke.Panel);
      ++steps;
    }
    e->PressCell(stroke.Cells.front().first, stroke.Cells.front().second, Qt::LeftButton);
    for (std::size_t i = 1; i < stroke.Cells.size(); ++i) e->DragCell(stroke.Cells[i].first, stroke.Cells[i].second);
    e->ReleaseCell();
    ++steps;
  }
  for (int i = 0; i < want.ActiveEnemies(); ++i) {
    const TEnemyStart& enemy = want.EnemyStarts[i];
    if (e->SelectedCode() != -enemy.Kind) {
      e->SelectCode(-enemy.Kind);
      ++steps;
    }
    e->PressCell(enemy.Column + 1, enemy.Row + 1, Qt::LeftButton);
    e->ReleaseCell();
    ++steps;
  }
  QVERIFY(e->TypeDesigner(QString::fromStdString(Cp932ToUtf8(want.Designer.Text()))));
  QVERIFY(e->TypeComment(QString::fromStdString(Cp932ToUtf8(want.DesignerComment.Text()))));
  e->SetTimeLimit(want.TimeLimit);
  steps += 3;

  e.answer = false;  // the proof is not watched
  e->Prove();
  ++steps;
  QVERIFY(e->WaitForProof(120000));
  QVERIFY(e->Proof());
  const QString out = e.Path("005.qst");
  QVERIFY(e->SaveTo(out));
  ++steps;
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  QCOMPARE(ReadAll(out), bytes);
  qInfo("scripted maker: stage 5 from an empty field in %d steps (%zu strokes), %.2f s", steps, strokes.size(),
        seconds);

  // The same with the stage's text pasted (as from the designers' source): new, paste,
  // prove, save.
  clock.restart();
  e.answer = true;  // nothing to keep
  e->NewStage();
  e.answer = false;
  QVERIFY(e->PasteText(QString::fromStdString(StageAsText(want))));
  e->Prove();
  QVERIFY(e->WaitForProof(120000));
  QVERIFY(e->Proof());
  QVERIFY(e->SaveTo(out));
  QCOMPARE(ReadAll(out), bytes);
  qInfo("scripted maker: stage 5 pasted as text in 4 steps, %.2f s", static_cast<double>(clock.nsecsElapsed()) / 1e9);
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  EditorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_editor.moc"
