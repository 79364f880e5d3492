// The stage editor end to end (Qt Test, offscreen): files round-trip byte for
// byte, edits survive a save and an open, undo and redo give back the very
// records, texts that cannot be held are refused, a playtest leaves the record
// alone and its clear becomes a proof the simulator agrees with, Prove finds the
// shipped stages solvable and can be stopped, and the game's stage loader lists
// the player's stages.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <array>
#include <functional>
#include <memory>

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

namespace {

QString StagesFolder() { return QStringLiteral(QUILLANE_SOURCE_DIR "/data/system/stages"); }
QString ShippedStage(int n) { return StagesFolder() + QStringLiteral("/%1.qst").arg(n, 3, 10, QLatin1Char('0')); }

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Bytes(const TStageData& s) {
  std::array<std::uint8_t, TStageData::kSize> b{};
  s.Write(b);
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

int Px(int cell) { return 32 * (cell - 1) + 16; }

// The editor with its questions answered by the test.
struct Editor {
  QTemporaryDir dir;
  std::unique_ptr<EditorWindow> window;
  bool answer = true;
  QStringList asked, told;

  Editor() {
    EditorWindow::Setup setup;
    setup.appDir = QStringLiteral(QUILLANE_BUILD_DIR "/").toStdString();
    setup.stagesFolder = dir.filePath(QStringLiteral("stages")).toStdString();
    setup.sound = false;
    setup.realPacing = false;
    setup.pumpPlaytest = false;
    window = std::make_unique<EditorWindow>(setup);
    window->show();
    window->activateWindow();
    Questions& q = window->Ask();
    q.YesNo = [this](const QString& text) {
      asked << text;
      return answer;
    };
    q.SaveChanges = [this](const QString& text) {
      asked << text;
      return answer ? Questions::Keep::Discard : Questions::Keep::Cancel;
    };
    q.Inform = [this](const QString& text) { told << text; };
    q.ChooseFile = [](bool, const QString&, const QString&) { return QString(); };
  }
  EditorWindow* operator->() { return window.get(); }
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  // One frame step of the playtest, as the pump makes it.
  void Frame() {
    bool done = false;
    window->Game()->Platform().RunIdle(done);
  }
  bool FramesUntil(const std::function<bool()>& condition, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }
};

// A short stage: the start arrow sends the creature right over the four symbols
// to a cyan arrow that points up, off the field; one right click turns it towards
// the goal just after it.
TStageData OneClickStage() {
  using namespace panel;
  TStageData s;
  s.TimeLimit = 30;
  s.Designer.Assign("Tester");
  s.DesignerComment.Assign("one click");
  MapSet(s.Map, 1, 1, kStartArrow + kRight);
  MapSet(s.Map, 2, 1, kBlossom);
  MapSet(s.Map, 3, 1, kSwan);
  MapSet(s.Map, 4, 1, kWaves);
  MapSet(s.Map, 5, 1, kCrescent);
  MapSet(s.Map, 6, 1, kCyanArrow + kUp);
  MapSet(s.Map, 7, 1, kGoal);
  return s;
}

bool WriteStage(const QString& path, const TStageData& s) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(Bytes(s)) == TStageData::kSize;
}

}  // namespace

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
  void playerStartShownWhereTheGameStarts();
  void playtestLeavesTheRecordUnchanged();
  void playtestClearBecomesAProofTheSimulatorAgreesWith();
  void proveFindsShippedStagesSolvable();
  void proveCanBeCancelledAndTheWindowAnswers();
  void replayOpensItsStageWithItsProof();
  void stageLoaderListsThePlayersStages();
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
  QVERIFY(doubled->text().contains(QStringLiteral("swan")));
  e->SelectCode(-1);
  e->PressCell(2, 7, Qt::LeftButton);  // on the start
  e->ReleaseCell();
  QVERIFY(findingAt(2, 7));
  QVERIFY(findingAt(2, 7)->text().contains(QStringLiteral("start")));
  const QColor plain = e->Canvas()->grab().toImage().pixelColor(3 * 32 + 1, 3 * 32 + 14);
  e->Findings()->setCurrentItem(findingAt(4, 4));
  const QColor marked = e->Canvas()->grab().toImage().pixelColor(3 * 32 + 1, 3 * 32 + 14);
  QVERIFY(plain != marked);
  QVERIFY(marked.red() > 200 && marked.blue() < 100);
  e->Undo().undo();
  e->Undo().undo();
  QCOMPARE(e->Findings()->count(), 1);
}

void EditorTest::playerStartShownWhereTheGameStarts() {
  using namespace panel;
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(12)));
  // The picture is the game's own: the first frame of READY that shows the
  // creatures placed (its second, after the one the window's first paint makes)
  // shows the same field.
  const QImage edit = e->Canvas()->Picture();
  e->StartPlaytest();
  QVERIFY(e->InPlaytest());
  e.Frame();
  TGameShell& f = e->Game()->Shell();
  QCOMPARE(f.GameState, std::uint8_t(gsReady));
  QCOMPARE(f.Player.PixelX, 32 * 1);
  QCOMPARE(f.Player.PixelY, 32 * 7);
  const QImage game = e->Game()->Field()->Frame();
  QCOMPARE(edit.copy(0, 0, 352, 140), game.copy(0, 0, 352, 140));  // above the READY sign
  e->EndPlaytest();
  // With two start arrows the game starts on the last in column order, and so does the view.
  e->SelectCode(kStartArrow + kDown);
  e->PressCell(9, 9, Qt::LeftButton);
  e->ReleaseCell();
  const QImage two = e->Canvas()->Picture();
  QVERIFY(two.copy(8 * 32, 8 * 32, 32, 32) != edit.copy(8 * 32, 8 * 32, 32, 32));
  QVERIFY(two.copy(1 * 32, 7 * 32, 32, 32) != edit.copy(1 * 32, 7 * 32, 32, 32));
}

void EditorTest::playtestLeavesTheRecordUnchanged() {
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(5)));
  e->SetTimeLimit(50);
  const QByteArray before = Bytes(e->Record());
  const int undoIndex = e->Undo().index();
  e->StartPlaytest();
  QVERIFY(e->InPlaytest());
  TGameShell& f = e->Game()->Shell();
  QVERIFY(e.FramesUntil([&] { return f.GameState == gsPlay; }));
  // Clicks turn the game's arrows, enemies walk, time runs: none of it reaches the record.
  int clicks = 0;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y)
      if (panel::InGroup(MapGet(e->Record().Map, x, y), panel::kCyanArrow) && f.Player.IsNotAt(x, y)) {
        f.FieldClick(TMouseButton::mbLeft, Px(x), Px(y));
        e.Frame();
        ++clicks;
      }
  QVERIFY(clicks > 0);
  QVERIFY(f.Stage.Map != e->Record().Map);
  QTest::keyClick(e->Game(), Qt::Key_Escape);
  QVERIFY(!e->InPlaytest());
  QCOMPARE(Bytes(e->Record()), before);
  QCOMPARE(e->Undo().index(), undoIndex);
  QVERIFY(e.asked.isEmpty());  // no clear, no proof to offer
  QTRY_VERIFY(e->findChildren<MainWindow*>().isEmpty());
}

void EditorTest::playtestClearBecomesAProofTheSimulatorAgreesWith() {
  Editor e;
  const QString stagePath = e.Path("mine.qst");
  QVERIFY(WriteStage(stagePath, OneClickStage()));
  QVERIFY(e->OpenFile(stagePath));
  QVERIFY(!e->Proof());
  e->StartPlaytest();
  TGameShell& f = e->Game()->Shell();
  QVERIFY(e.FramesUntil([&] { return f.GameState == gsGo; }));
  f.FieldClick(TMouseButton::mbRight, Px(6), Px(1));
  QVERIFY(e.FramesUntil([&] { return f.GameState == gsClear; }));
  e->EndPlaytest();
  QTRY_VERIFY(e->Proof() != nullptr);
  QCOMPARE(e.asked.size(), 1);
  QCOMPARE(e->Proof()->ClickCount, 1);
  QCOMPARE(Bytes(e->Proof()->Stage), Bytes(e->Record()));
  // Saving the stage offers its proof, which goes beside it.
  e.asked.clear();
  QVERIFY(e->SaveTo(stagePath));
  QCOMPARE(e.asked.size(), 1);
  const QString proofPath = e.Path("mine.qrp");
  QCOMPARE(ReadAll(proofPath).size(), qsizetype(TReplayData::kSize));
  QProcess sim;
  sim.start(QStringLiteral(QUILLANE_SIM), {proofPath});
  QVERIFY(sim.waitForFinished(30000));
  const QString out = QString::fromUtf8(sim.readAllStandardOutput());
  QVERIFY2(out.contains(QStringLiteral("clear")), qPrintable(out));
  // A change to the stage leaves the proof behind; undoing it brings the proof back.
  e->SetTimeLimit(31);
  QVERIFY(!e->Proof());
  e->Undo().undo();
  QVERIFY(e->Proof());
  // Opened again, the stage finds its proof beside it.
  Editor again;
  QVERIFY(again->OpenFile(stagePath));
  QVERIFY(again->Proof());
}

void EditorTest::proveFindsShippedStagesSolvable() {
  Editor e;
  for (int n = 1; n <= kLastStage; ++n) {
    QVERIFY(e->OpenFile(ShippedStage(n)));
    e.answer = false;  // not watched
    e->Prove();
    QVERIFY(e->Proving());
    QVERIFY2(e->WaitForProof(120000), qPrintable(QStringLiteral("stage %1").arg(n)));
    QVERIFY2(e->Proof(), qPrintable(QStringLiteral("stage %1 not proved").arg(n)));
    const QString out = e.Path("proof.qrp");
    QVERIFY(e->SaveProofTo(out));
    QProcess sim;
    sim.start(QStringLiteral(QUILLANE_SIM), {out});
    QVERIFY(sim.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(sim.readAllStandardOutput()).contains(QStringLiteral("clear")));
  }
  // A found proof plays in the editor window.
  e->WatchProof();
  QVERIFY(e->InPlaytest());
  TGameShell& f = e->Game()->Shell();
  QVERIFY(e.FramesUntil([&] { return f.GameState == gsClear; }));
  e->EndPlaytest();
  QVERIFY(e.asked.size() >= kLastStage);
}

void EditorTest::proveCanBeCancelledAndTheWindowAnswers() {
  using namespace panel;
  Editor e;
  // A field of turnable arrows and no goal: the search has much to try and nothing to find.
  TStageData s;
  s.TimeLimit = 999;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) MapSet(s.Map, x, y, static_cast<Code>(kCyanArrow + (x + y) % 4));
  MapSet(s.Map, 6, 5, kStartArrow + kRight);
  for (int k = 0; k < 4; ++k) MapSet(s.Map, 2 + 2 * k, 2, static_cast<Code>(kBlossom + k));
  const QString path = e.Path("hard.qst");
  QVERIFY(WriteStage(path, s));
  QVERIFY(e->OpenFile(path));
  QSignalSpy ended(e.window.get(), &EditorWindow::ProofEnded);
  e->Prove();
  // The window goes on: edits are taken while the search runs.
  QTRY_VERIFY(e->ProofProgress() > 0);
  e->SetTimeLimit(998);
  QCOMPARE(e->Record().TimeLimit, 998);
  e->CancelProof();
  QVERIFY(e->WaitForProof(20000));
  QCOMPARE(ended.size(), 1);
  QCOMPARE(ended.first().first().toBool(), false);
  QVERIFY(!e->Proof());
}

void EditorTest::replayOpensItsStageWithItsProof() {
  Editor e;
  const QString solution = QStringLiteral(QUILLANE_SOURCE_DIR "/tests/solutions/007.qrp");
  QVERIFY(e->OpenFile(solution));
  QCOMPARE(Bytes(e->Record()), ReadAll(ShippedStage(7)));
  QVERIFY(e->FilePath().isEmpty());  // saved, it becomes a stage file of its own
  QVERIFY(e->Proof());
  std::array<std::uint8_t, TReplayData::kSize> proof{};
  e->Proof()->Write(proof);
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(proof.data()), TReplayData::kSize), ReadAll(solution));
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

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  EditorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_editor.moc"
