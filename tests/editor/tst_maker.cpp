// What a stage maker meets beyond drawing (Qt Test, offscreen on a large screen):
// a file that is not quite a stage is named value by value and put right only
// with consent; a file that cannot be read fails with the error icon; a proof
// beside a changed stage is renamed or removed as the maker chooses; stale red
// words go; zooms fit the screen and the window shrinks back; and a test play
// goes on from a chosen frame of the last test or of the proof; a stage goes
// out as a code and a code comes in as a new stage not saved yet.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <array>
#include <functional>
#include <memory>
#include <random>

#include "EditorFixture.h"
#include "EditorWindow.h"
#include "MainWindow.h"
#include "Playtest.h"
#include "QtPlatform.h"
#include "StageEdits.h"
#include "app/GameShell.h"
#include "field/PanelCodes.h"
#include "replay/Codes.h"

using namespace quillane;
using namespace quillane::editor;
using namespace quillane::editor::testing;


class MakerTest : public QObject {
  Q_OBJECT

 private slots:
  void fileThatIsNotAStageIsNamedAndClampedOnlyWithConsent_data();
  void fileThatIsNotAStageIsNamedAndClampedOnlyWithConsent();
  void unreadableFilesFailWithTheErrorIcon();
  void staleProofBesideAChangedStage_data();
  void staleProofBesideAChangedStage();
  void staleRedWordsGo();
  void zoomsFitTheScreenAndTheWindowShrinksBack();
  void playOnFromAFrameOfTheLastTest();
  void playOnFromAFrameOfTheProof();
  void codesCarryStagesToAndFromTheGame();
};

void MakerTest::fileThatIsNotAStageIsNamedAndClampedOnlyWithConsent_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QStringList>("named");  // what the warning says
  QTest::addColumn<bool>("clampable");
  // A record with every value out of range.
  TStageData bad = OneClickStage();
  bad.EnemyCount = 12;
  bad.EnemyStarts[0] = {47, 1, 1};
  bad.EnemyStarts[1] = {2, 12, 11};
  for (int i = 2; i < 10; ++i) bad.EnemyStarts[i] = {1, static_cast<std::uint8_t>(i), 5};
  bad.TimeLimit = 100000;
  QTest::newRow("values out of range")
      << Bytes(bad) << QStringList{QStringLiteral("12"), QStringLiteral("47"), QStringLiteral("(13, 12)"), QStringLiteral("100000")}
      << true;
  // Random bytes, 5,000 of them (the same every run).
  QByteArray noise(5000, '\0');
  std::mt19937 random(23);
  for (char& c : noise) c = static_cast<char>(random() & 0xFF);
  QTest::newRow("5,000 random bytes") << noise << QStringList{QStringLiteral("5000"), QStringLiteral("272")} << true;
  // A good record with bytes after it: only the size is wrong.
  QTest::newRow("a stage with more after it")
      << Bytes(OneClickStage()) + QByteArray(10, 'x') << QStringList{QStringLiteral("282")} << false;
}

void MakerTest::fileThatIsNotAStageIsNamedAndClampedOnlyWithConsent() {
  QFETCH(QByteArray, file);
  QFETCH(QStringList, named);
  QFETCH(bool, clampable);
  Editor e;
  const QString path = e.Path("odd.qst");
  QVERIFY(WriteAll(path, file));
  TStageData raw;
  raw.Read(std::span<const std::uint8_t, TStageData::kSize>(reinterpret_cast<const std::uint8_t*>(file.data()),
                                                           TStageData::kSize));
  QVERIFY(e->OpenFile(ShippedStage(2)));
  const QByteArray two = Bytes(e->Record());
  // Not opened: the stage in the editor stays.
  e.choice = -1;
  QVERIFY(!e->OpenFile(path));
  QCOMPARE(Bytes(e->Record()), two);
  QCOMPARE(e.asked.size(), 1);
  for (const QString& word : named) QVERIFY2(e.asked.first().contains(word), qPrintable(e.asked.first() + " / " + word));
  QVERIFY(e.failed.isEmpty());
  QCOMPARE(e.offered.size(), clampable ? 3 : 2);
  // Opened as it is: the file's own values, nothing changed, nothing to save.
  e.choice = clampable ? 1 : 0;
  QVERIFY(e->OpenFile(path));
  QCOMPARE(Bytes(e->Record()), Bytes(raw));
  QVERIFY(!e->IsModified());
  if (!clampable) return;
  // Put right: one step of its own, values in range, the file's values one undo away.
  e.choice = 0;
  QVERIFY(e->OpenFile(path));
  QCOMPARE(Bytes(e->Record()), Bytes(Clamped(raw)));
  QVERIFY(OutOfRangeIn(e->Record()).empty());
  QVERIFY(e->IsModified());
  e->Undo().undo();
  QCOMPARE(Bytes(e->Record()), Bytes(raw));
}

void MakerTest::unreadableFilesFailWithTheErrorIcon() {
  Editor e;
  const QString empty = e.Path("empty.qst");
  QVERIFY(WriteAll(empty, QByteArray()));
  const QString folder = e.Path("folder.qst");
  QVERIFY(QDir().mkpath(folder));
  for (const QString& path : {empty, folder, e.Path("missing.qst")}) {
    e.failed.clear();
    QVERIFY(!e->OpenFile(path));
    QCOMPARE(e.failed.size(), 1);
    QVERIFY(e.failed.first().contains(path));
    QVERIFY(e.told.isEmpty());  // not an information box
  }
}

void MakerTest::staleProofBesideAChangedStage_data() {
  QTest::addColumn<int>("choice");  // 0 rename, 1 remove, 2 keep
  QTest::newRow("renamed") << 0;
  QTest::newRow("removed") << 1;
  QTest::newRow("kept") << 2;
}

void MakerTest::staleProofBesideAChangedStage() {
  QFETCH(int, choice);
  Editor e;
  const QString stage = e.Path("seven.qst"), proof = e.Path("seven.qrp");
  QVERIFY(WriteAll(stage, ReadAll(ShippedStage(7))));
  QVERIFY(WriteAll(proof, ReadAll(Solution(7))));
  QVERIFY(e->OpenFile(stage));
  QVERIFY(e->Proof());
  // Saved unchanged: the proof beside it still proves it; nothing asked about it.
  e.answer = false;  // the proof is not saved again
  QVERIFY(e->SaveTo(stage));
  QCOMPARE(e.asked.size(), 1);  // only whether to save the proof
  e.asked.clear();
  e->SetTimeLimit(e->Record().TimeLimit + 1);
  QVERIFY(!e->Proof());
  e.choice = choice;
  QVERIFY(e->SaveTo(stage));
  QCOMPARE(e.asked.size(), 1);
  QVERIFY(e.asked.first().contains(proof));
  const QString old = e.Path("seven.old.qrp");
  QCOMPARE(QFileInfo::exists(proof), choice == 2);
  QCOMPARE(QFileInfo::exists(old), choice == 0);
  if (choice == 0) QCOMPARE(ReadAll(old), ReadAll(Solution(7)));
  QCOMPARE(ReadAll(stage), Bytes(e->Record()));
}

void MakerTest::staleRedWordsGo() {
  using namespace panel;
  Editor e;
  e->NewStage();
  auto* words = e->findChild<QLabel*>(QStringLiteral("Refusal"));
  QVERIFY(words);
  QVERIFY(!e->TypeComment(QString(60, QLatin1Char('c'))));
  QVERIFY(!words->text().isEmpty());
  e->SelectCode(kGoal);
  e->PressCell(4, 4, Qt::LeftButton);
  e->ReleaseCell();
  QVERIFY(words->text().isEmpty());
  QVERIFY(e->LastRefusal().isEmpty());
  QVERIFY(!e->TypeDesigner(QString(30, QLatin1Char('d'))));
  QVERIFY(!words->text().isEmpty());
  e->NewStage();
  QVERIFY(words->text().isEmpty());
}

void MakerTest::zoomsFitTheScreenAndTheWindowShrinksBack() {
  Editor e;
  QVERIFY(QTest::qWaitForWindowExposed(e.window.get()));
  QCOMPARE(e->screen()->availableGeometry().size(), QSize(2560, 1600));
  QCOMPARE(e->MaxZoom(), 3);
  const QSize one = e->size();
  e->SetZoom(3);
  QCOMPARE(e->Canvas()->Zoom(), 3);
  QTRY_VERIFY(e->size().width() > 3 * 352 && e->size().height() > 3 * 320);
  e->SetZoom(1);
  QTRY_COMPARE(e->size(), one);
}

void MakerTest::playOnFromAFrameOfTheLastTest() {
  Editor e;
  const QString path = e.Path("mine.qst");
  QVERIFY(WriteAll(path, Bytes(OneClickStage())));
  QVERIFY(e->OpenFile(path));
  QVERIFY(!e->StartPlaytestFrom());  // nothing to play on from yet
  QVERIFY(!e->InPlaytest());
  // A test play with the right click, left before the clear.
  e->StartPlaytest();
  TGameShell& f = e->Game()->Shell();
  QVERIFY(e.FramesUntil([&] { return f.GameState == gsGo; }));
  f.FieldClick(TMouseButton::mbRight, Px(6), Px(1));
  const int clicked = f.FrameCount;
  QVERIFY(e.FramesUntil([&] { return f.GameState == gsPlay; }));
  for (int i = 0; i < 10; ++i) e.Frame();
  QCOMPARE(f.GameState, std::uint8_t(gsPlay));
  e->EndPlaytest();
  QVERIFY(e->LastTest());
  QCOMPARE(e->LastTest()->ClickCount, 1);
  // Played on from a frame after the click: the stage is locked, and the clear
  // (with the click of the first test kept) is offered as the proof.
  QVERIFY(e->StartPlaytestFrom());
  QVERIFY(e->InPlaytest());
  PlaytestPage* page = e->PlayPage();
  auto* slider = page->findChild<QSlider*>(QStringLiteral("PlaySlider"));
  QVERIFY(slider && slider->isVisible());
  QVERIFY(page->LastFrame() > clicked);
  slider->setValue(clicked + 20);
  QCOMPARE(page->Frame(), clicked + 20);
  e->TypeDesigner(QStringLiteral("locked"));
  QVERIFY(e->LastRefusal().contains(QStringLiteral("テストプレイ中")));
  QVERIFY(page->PlayFromHere());
  QVERIFY(!slider->isVisible());
  TGameShell& g = e->Game()->Shell();
  QVERIFY(e.FramesUntil([&] { return g.GameState == gsClear; }));
  e->EndPlaytest();
  QTRY_VERIFY(e->Proof() != nullptr);
  QCOMPARE(e->Proof()->ClickCount, 1);
  QCOMPARE(int(e->Proof()->Clicks[0].ClickX), 6);
  QVERIFY(Proves(*e->Proof(), e->Record()));
}

void MakerTest::playOnFromAFrameOfTheProof() {
  Editor e;
  QVERIFY(e->OpenFile(Solution(7)));
  QVERIFY(e->Proof());
  QVERIFY(!e->LastTest());
  QVERIFY(e->StartPlaytestFrom(1));
  PlaytestPage* page = e->PlayPage();
  QCOMPARE(page->Frame(), 1);
  const int last = page->LastFrame();
  QVERIFY(last > 100);
  // Near the end every click of the proof has been made: taken over there, the
  // play clears by itself, and that play too can be the proof.
  page->SeekTo(last - 3);
  QCOMPARE(page->Frame(), last - 3);
  QVERIFY(page->PlayFromHere());
  TGameShell& f = e->Game()->Shell();
  QVERIFY(e.FramesUntil([&] { return f.GameState == gsClear; }, 20));
  e.asked.clear();
  e->EndPlaytest();
  QTRY_COMPARE(e.asked.size(), 1);
  QVERIFY(Proves(*e->Proof(), e->Record()));
}

// The stage as a code (the key Ctrl+Alt+C) is the code the game reads; a code
// opens as a new stage that asks before it is lost, a replay code's play coming
// as the proof; a damaged code or unsaved changes the maker keeps change nothing.
void MakerTest::codesCarryStagesToAndFromTheGame() {
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(7)));
  const TStageData seven = e->Record();
  e->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(e.window.get()));
  e->Canvas()->setFocus();
  QTest::keyClick(e->Canvas(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
  const QString code = QGuiApplication::clipboard()->text();
  QCOMPARE(code, QString::fromStdString(StageCode(seven)));
  DecodedCode back;
  QCOMPARE(DecodeCode(code.toStdString(), back), CodeProblem::None);
  QCOMPARE(Bytes(back.Record.Stage), Bytes(seven));

  // Changes the maker keeps (Cancel) stop a code from replacing the stage.
  TReplayData four;
  const QByteArray proof = ReadAll(Solution(4));
  QCOMPARE(proof.size(), qsizetype{TReplayData::kSize});
  four.Read(std::span<const std::uint8_t, TReplayData::kSize>(reinterpret_cast<const std::uint8_t*>(proof.data()),
                                                            TReplayData::kSize));
  QVERIFY(e->TypeDesigner(QStringLiteral("mine")));
  e.answer = false;
  QVERIFY(!e->PasteCode(QString::fromStdString(ReplayCode(four))));
  QCOMPARE(e.asked.size(), 1);
  QCOMPARE(QString::fromStdString(std::string(e->Record().Designer.Text())), QStringLiteral("mine"));

  // Discarded: the replay's stage comes as a new stage with the play as its proof.
  e.answer = true;
  QGuiApplication::clipboard()->setText(QString::fromStdString(ReplayCode(four)) + QStringLiteral("\n"));
  e->Canvas()->setFocus();
  QTest::keyClick(e->Canvas(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
  QCOMPARE(Bytes(e->Record()), Bytes(four.Stage));
  QVERIFY(e->FilePath().isEmpty());
  QVERIFY(e->IsModified());
  QVERIFY(e->Proof() != nullptr);

  // A stage code: the stage alone, no proof.
  QVERIFY(e->PasteCode(code));
  QCOMPARE(Bytes(e->Record()), Bytes(seven));
  QVERIFY(e->Proof() == nullptr);
  QVERIFY(e->IsModified());

  // Damaged codes are refused with what is wrong; the stage stays.
  const struct {
    QString code;
    const char* named;
  } damaged[] = {
      {code.left(code.size() - 4), "途中で切れています"},
      {QStringLiteral("hello"), "コードではありません"},
      {code.left(8) + QStringLiteral("!") + code.mid(9), "使われない文字"},
  };
  for (const auto& d : damaged) {
    QVERIFY(!e->PasteCode(d.code));
    QVERIFY2(e->LastRefusal().contains(QString::fromUtf8(d.named)), qPrintable(e->LastRefusal()));
    QCOMPARE(Bytes(e->Record()), Bytes(seven));
  }
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUILLANE_SOURCE_DIR "/tests/editor/big-screen.json");
  QApplication app(argc, argv);
  MakerTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_maker.moc"
