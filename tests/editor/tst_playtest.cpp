// The stage editor's playtest and proofs (Qt Test, offscreen): the field shown is
// the game's own at READY, a playtest leaves the record alone and locks it, its
// clear becomes a proof the simulator agrees with, Prove finds every shipped
// stage solvable, can be stopped while the window answers, and says why a stage
// cannot be cleared without searching; a replay opens its stage with its proof.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QShortcut>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QUndoStack>
#include <array>
#include <functional>

#include "EditorFixture.h"
#include "MainWindow.h"
#include "StageEdits.h"
#include "Widgets.h"
#include "app/GameShell.h"

using namespace quillane;
using namespace quillane::editor;
using namespace quillane::editor::testing;

class PlaytestTest : public QObject {
  Q_OBJECT

 private slots:
  void playerStartShownWhereTheGameStarts();
  void playtestLeavesTheRecordUnchanged();
  void playtestClearBecomesAProofTheSimulatorAgreesWith();
  void proveFindsShippedStagesSolvable();
  void proveCanBeCancelledAndTheWindowAnswers();
  void replayOpensItsStageWithItsProof();
  void stageIsLockedDuringPlaytest();
  void theGamesKeysReachTheGameDuringPlaytest();
  void eachKeyHasOneBindingDuringPlaytest();
  void proofOfAnImpossibleStageSaysWhyWithoutSearching();
};

void PlaytestTest::playerStartShownWhereTheGameStarts() {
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

void PlaytestTest::playtestLeavesTheRecordUnchanged() {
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

void PlaytestTest::playtestClearBecomesAProofTheSimulatorAgreesWith() {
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

void PlaytestTest::proveFindsShippedStagesSolvable() {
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

void PlaytestTest::proveCanBeCancelledAndTheWindowAnswers() {
  using namespace panel;
  Editor e;
  // A field of turnable arrows whose goal is guarded on every side by enemies that
  // never move: no check proves it impossible, so the search has much to try and
  // nothing to find.
  TStageData s;
  s.TimeLimit = 999;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) MapSet(s.Map, x, y, static_cast<Code>(kCyanArrow + (x + y) % 4));
  MapSet(s.Map, 6, 5, kStartArrow + kRight);
  for (int k = 0; k < 4; ++k) MapSet(s.Map, 2 + 2 * k, 2, static_cast<Code>(kBlossom + k));
  MapSet(s.Map, 10, 10, kGoal);
  const std::pair<int, int> guards[] = {{9, 10}, {11, 10}, {10, 9}};
  for (const auto& [x, y] : guards) {
    MapSet(s.Map, x, y, kCyanGlass);
    s.EnemyStarts[s.EnemyCount++] = {1, static_cast<std::uint8_t>(x - 1), static_cast<std::uint8_t>(y - 1)};
  }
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
  QCOMPARE(e->LastAnswer().Result, solver::Answer::Kind::Stopped);
}

void PlaytestTest::replayOpensItsStageWithItsProof() {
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

// While the stage is test played it cannot change: paint, enemies, texts and undo
// are refused with a word, and after Esc they work again.
void PlaytestTest::stageIsLockedDuringPlaytest() {
  using namespace panel;
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(5)));
  const Code corner = MapGet(e->Record().Map, 1, 1);
  e->SelectCode(kGoal);
  e->PressCell(1, 1, Qt::LeftButton);
  e->ReleaseCell();
  const QByteArray before = Bytes(e->Record());
  const int undoIndex = e->Undo().index();
  e->StartPlaytest();
  QVERIFY(e->InPlaytest());
  const std::function<void()> edits[] = {
      [&] { e->PressCell(3, 3, Qt::LeftButton), e->ReleaseCell(); },
      [&] { e->SetTimeLimit(12); },
      [&] { e->TypeDesigner(QStringLiteral("someone else")); },
      [&] { e->SelectCode(-3), e->PressCell(6, 6, Qt::LeftButton), e->ReleaseCell(); },
  };
  for (const auto& edit : edits) {
    edit();
    QCOMPARE(Bytes(e->Record()), before);
    QCOMPARE(e->Undo().index(), undoIndex);
  }
  QVERIFY(e->LastRefusal().contains(QStringLiteral("テストプレイ中")));
  for (QAction* a : e->findChildren<QAction*>())
    if (a->text() == QStringLiteral("元に戻す") || a->text() == QStringLiteral("やり直し")) {
      QVERIFY(!a->isEnabled());
      a->trigger();  // a disabled action does nothing, whatever sends it
    }
  QApplication::setActiveWindow(e.window.get());
  QVERIFY(QTest::qWaitForWindowActive(e.window.get()));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : e.window.get(), Qt::Key_Z,
                  Qt::ControlModifier);
  QCOMPARE(Bytes(e->Record()), before);
  QCOMPARE(MapGet(e->Game()->Shell().Stage.Map, 1, 1), kGoal);  // the test plays what was locked
  e->EndPlaytest();
  QVERIFY(!e->InPlaytest());
  e->SetTimeLimit(12);
  QCOMPARE(e->Record().TimeLimit, 12);
  e->Undo().undo();
  e->Undo().undo();
  QCOMPARE(MapGet(e->Record().Map, 1, 1), corner);
}

// Prove on a stage the checks prove impossible answers at once, with the finding,
// and searches nothing; the finding is in the editor's language.
void PlaytestTest::proofOfAnImpossibleStageSaysWhyWithoutSearching() {
  using namespace panel;
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(3)));
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y)
      if (MapGet(e->Record().Map, x, y) == kSwan) {
        e->SelectCode(kCyanGlass);
        e->PressCell(x, y, Qt::LeftButton);
        e->ReleaseCell();
      }
  QSignalSpy ended(e.window.get(), &EditorWindow::ProofEnded);
  e->Prove();
  QVERIFY(e->WaitForProof(20000));
  QCOMPARE(ended.size(), 1);
  QCOMPARE(ended.first().first().toBool(), false);
  QCOMPARE(e->LastAnswer().Result, solver::Answer::Kind::Impossible);
  QCOMPARE(e->LastAnswer().Nodes, 0L);
  QCOMPARE(e->ProofProgress(), 0L);
  const QString why = EditorWindow::FindingText(e->LastAnswer().Why);
  QVERIFY2(why.contains(QStringLiteral("白鳥")), qPrintable(why));  // the swan, by its palette name
  QVERIFY(e->statusBar()->currentMessage().contains(why));
  // The findings list says the same in the same words.
  bool listed = false;
  for (int i = 0; i < e->Findings()->count(); ++i) listed |= e->Findings()->item(i)->text() == why;
  QVERIFY(listed);
}

// The editor's one-letter tool keys are off while the stage is test played: P
// pauses the game, as it does in the game's own window, and the tool stays.
void PlaytestTest::theGamesKeysReachTheGameDuringPlaytest() {
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(5)));
  e->SetTool(EditorWindow::Tool::Line);
  e->StartPlaytest();
  TGameShell& f = e->Game()->Shell();
  QVERIFY(e.FramesUntil([&] { return f.GameState == gsPlay; }));
  QVERIFY(!f.PlayerPaused);
  QTest::keyClick(e->Game()->Field(), Qt::Key_P);
  QVERIFY(f.PlayerPaused);
  QTest::keyClick(e->Game()->Field(), Qt::Key_E);  // the eraser's key
  QCOMPARE(e->CurrentTool(), EditorWindow::Tool::Line);
  e->EndPlaytest();
  QVERIFY(e.Action(QStringLiteral("消しゴム(&E)"))->isEnabled());
  e.Action(QStringLiteral("消しゴム(&E)"))->trigger();
  QCOMPARE(e->CurrentTool(), EditorWindow::Tool::Eraser);
}

// The game inside the editor has keys of its own; a key both bind would be
// refused as ambiguous by both. Ctrl+Shift+C copies the stage as text, as the
// editor's menu says, and no key has two live bindings.
void PlaytestTest::eachKeyHasOneBindingDuringPlaytest() {
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(5)));
  e->StartPlaytest();
  TGameShell& f = e->Game()->Shell();
  QVERIFY(e.FramesUntil([&] { return f.GameState == gsPlay; }));
  QApplication::setActiveWindow(e.window.get());
  QVERIFY(QTest::qWaitForWindowActive(e.window.get()));
  QWidget* field = e->Game()->Field();
  field->setFocus();
  QTRY_VERIFY(field->hasFocus());
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(StageAsText(e->Record())));

  QHash<QString, QStringList> bound;  // key -> who binds it, enabled now
  for (const QAction* a : e->findChildren<QAction*>())
    if (a->isEnabled())
      for (const QKeySequence& key : a->shortcuts()) bound[key.toString()] << a->objectName() + a->text();
  for (const QShortcut* s : e->findChildren<QShortcut*>())
    if (s->isEnabled())
      for (const QKeySequence& key : s->keys()) bound[key.toString()] << QStringLiteral("shortcut");
  for (auto it = bound.cbegin(); it != bound.cend(); ++it)
    QVERIFY2(it.value().size() == 1, qPrintable(it.key() + QStringLiteral(": ") + it.value().join(QLatin1Char(','))));
  // The game's own keys still reach it.
  QTest::keyClick(field, Qt::Key_P);
  QVERIFY(f.PlayerPaused);
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PlaytestTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_playtest.moc"
