// The editor's pack view (Qt Test, offscreen): the pack model alone (proof
// states played headless, stages added with their proofs, a new order saved
// renumbered with every proof beside its stage, a pack saved and read back, the
// texts pack.ini holds), the export that warns about exactly the stages without
// a clearing proof, and the window driven as a maker drives it: stages added,
// dragged in from a file manager and into another order, the pack named and
// saved, a stage double-clicked open in the editor.
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "EditorFixture.h"
#include "EditorWindow.h"
#include "PackModel.h"
#include "PackView.h"
#include "replay/Packs.h"

using namespace quillane;
using namespace quillane::editor;
using namespace quillane::editor::testing;

namespace {

QByteArray ReplayBytes(const TReplayData& r) {
  std::array<std::uint8_t, TReplayData::kSize> b{};
  r.Write(b);
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

TReplayData ReplayOf(const QByteArray& bytes) {
  TReplayData r;
  r.Read(std::span<const std::uint8_t, TReplayData::kSize>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                          TReplayData::kSize));
  return r;
}

// A shipped stage's solution with its clicks taken away: made on the stage, but
// it does not clear it.
QByteArray FailingProof(int n) {
  TReplayData r = ReplayOf(ReadAll(Solution(n)));
  r.Clicks = {};
  r.ClickCount = 0;
  r.ClicksAtEnd = 0;
  return ReplayBytes(r);
}

// A pack folder of stages, each with its proof beside it when one is given.
struct Piece {
  QByteArray stage, proof;
};
void MakePackFolder(const QString& folder, const std::vector<Piece>& pieces, const QByteArray& ini = {}) {
  QDir().mkpath(folder);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const QString n = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    QVERIFY(WriteAll(folder + QStringLiteral("/") + n + QStringLiteral(".qst"), pieces[i].stage));
    if (!pieces[i].proof.isEmpty())
      QVERIFY(WriteAll(folder + QStringLiteral("/") + n + QStringLiteral(".qrp"), pieces[i].proof));
  }
  if (!ini.isEmpty()) QVERIFY(WriteAll(folder + QStringLiteral("/pack.ini"), ini));
}

QByteArray Held(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::vector<ProofState> States(const PackModel& m) {
  std::vector<ProofState> s;
  for (int i = 0; i < m.Count(); ++i) s.push_back(m.At(i).State);
  return s;
}

}  // namespace

Q_DECLARE_METATYPE(quillane::editor::ProofState)

class PacksTest : public QObject {
  Q_OBJECT

 private slots:
  void proofStatesComeFromTheHeadlessGame_data();
  void proofStatesComeFromTheHeadlessGame();
  void addedFilesBringTheirProofs();
  void reorderRenumbersAndKeepsProofsWithTheirStages();
  void saveThenReloadRoundTrips();
  void textsStayOnOneLineWithinWhatPackIniHolds();
  void exportWarnsExactlyAboutUnprovedStages();
  void viewAddsReordersAndSaves();
  void doubleClickOpensTheStageInTheEditor();
};

void PacksTest::proofStatesComeFromTheHeadlessGame_data() {
  QTest::addColumn<QByteArray>("proof");
  QTest::addColumn<ProofState>("state");
  QTest::addColumn<int>("outcome");
  QTest::newRow("a proof that clears") << ReadAll(Solution(1)) << ProofState::Clears << int(ProofOutcome::Clears);
  QTest::newRow("a proof that does not clear") << FailingProof(1) << ProofState::Fails << int(ProofOutcome::Fails);
  QTest::newRow("the proof of another stage") << ReadAll(Solution(2)) << ProofState::Fails
                                              << int(ProofOutcome::OtherStage);
  QTest::newRow("no proof") << QByteArray() << ProofState::None << int(ProofOutcome::NoProof);
}

void PacksTest::proofStatesComeFromTheHeadlessGame() {
  QFETCH(QByteArray, proof);
  QFETCH(ProofState, state);
  QFETCH(int, outcome);
  QTemporaryDir dir;
  MakePackFolder(dir.filePath(QStringLiteral("p")), {{ReadAll(ShippedStage(1)), proof}});
  PackModel m;
  QCOMPARE(QString::fromStdString(m.OpenFolder(dir.filePath(QStringLiteral("p")).toStdString())), QString());
  QCOMPARE(m.Count(), 1);
  QCOMPARE(m.At(0).State, state);
  QCOMPARE(int(m.At(0).Check.Outcome), outcome);
  if (state == ProofState::Clears) QVERIFY(m.At(0).Check.Result.Frames > 0);
  QCOMPARE(m.Unproved().size(), std::size_t(state == ProofState::Clears ? 0 : 1));
  QVERIFY(!m.Modified());
}

void PacksTest::addedFilesBringTheirProofs() {
  QTemporaryDir dir;
  const QString proven = dir.filePath(QStringLiteral("proven.qst"));
  const QString stale = dir.filePath(QStringLiteral("stale.qst"));
  const QString shortFile = dir.filePath(QStringLiteral("short.qst"));
  QVERIFY(WriteAll(proven, ReadAll(ShippedStage(1))));
  QVERIFY(WriteAll(dir.filePath(QStringLiteral("proven.qrp")), ReadAll(Solution(1))));
  QVERIFY(WriteAll(stale, ReadAll(ShippedStage(3))));
  QVERIFY(WriteAll(dir.filePath(QStringLiteral("stale.qrp")), ReadAll(Solution(2))));  // of an older stage
  QVERIFY(WriteAll(shortFile, QByteArray(100, '\0')));

  PackModel m;
  QCOMPARE(QString::fromStdString(m.AddFile(proven.toStdString())), QString());
  QCOMPARE(QString::fromStdString(m.AddFile(stale.toStdString())), QString());
  QCOMPARE(QString::fromStdString(m.AddFile(Solution(5).toStdString())), QString());  // a replay: stage and proof
  QVERIFY(!m.AddFile(shortFile.toStdString()).empty());
  QVERIFY(!m.AddFile(dir.filePath(QStringLiteral("missing.qst")).toStdString()).empty());
  QCOMPARE(m.Count(), 3);
  QVERIFY(m.Modified());
  QCOMPARE(States(m), (std::vector<ProofState>{ProofState::Clears, ProofState::None, ProofState::Clears}));
  QVERIFY(!m.At(1).Stage.Proof.has_value());  // the stale proof stayed behind
  QCOMPARE(Held(m.At(2).Stage.StageBytes), ReadAll(ShippedStage(5)));
  QCOMPARE(m.At(0).Source, proven.toStdString());
  QVERIFY(m.At(2).Source.empty());
}

void PacksTest::reorderRenumbersAndKeepsProofsWithTheirStages() {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("pack"));
  const QByteArray s1 = ReadAll(ShippedStage(1)), s2 = ReadAll(ShippedStage(2)), s3 = ReadAll(ShippedStage(3));
  const QByteArray p1 = ReadAll(Solution(1)), p3 = ReadAll(Solution(3));
  MakePackFolder(folder, {{s1, p1}, {s2, {}}, {s3, p3}});
  QVERIFY(WriteAll(folder + QStringLiteral("/notes.txt"), "a maker's notes"));

  PackModel m;
  QCOMPARE(QString::fromStdString(m.OpenFolder(folder.toStdString())), QString());
  const int id1 = m.At(0).Id, id2 = m.At(1).Id, id3 = m.At(2).Id;
  // An order that is not the pack's ids is refused whole.
  QVERIFY(!m.Reorder({id1, id1, id3}));
  QVERIFY(!m.Reorder({id1, id2}));
  QVERIFY(!m.Modified());
  QVERIFY(m.Reorder({id3, id1, id2}));
  QVERIFY(m.Modified());
  QCOMPARE(QString::fromStdString(m.Save(folder.toStdString())), QString());
  QVERIFY(!m.Modified());

  const QDir d(folder);
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("001.qst"))), s3);
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("001.qrp"))), p3);
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("002.qst"))), s1);
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("002.qrp"))), p1);
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("003.qst"))), s2);
  QVERIFY(!QFile::exists(d.filePath(QStringLiteral("003.qrp"))));  // the old third stage's proof went with it
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("notes.txt"))), QByteArray("a maker's notes"));
  QCOMPARE(QString::fromStdString(m.At(0).Source), d.filePath(QStringLiteral("001.qst")));

  // Read back, each proof still clears its own stage; one removed leaves no file behind.
  PackModel again;
  QCOMPARE(QString::fromStdString(again.OpenFolder(folder.toStdString())), QString());
  QCOMPARE(States(again), (std::vector<ProofState>{ProofState::Clears, ProofState::Clears, ProofState::None}));
  again.Remove(0);
  QVERIFY(again.Move(1, 0));
  QVERIFY(!again.Move(0, 2));
  // A save that cannot write every file (here a folder in the way of one) leaves
  // the pack folder as it was, and the pack still to be saved.
  QVERIFY(QDir(folder).mkdir(QStringLiteral(".002.qrp.pack-new")));
  QVERIFY(!again.Save(folder.toStdString()).empty());
  QVERIFY(again.Modified());
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("001.qst"))), s3);
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("002.qst"))), s1);
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("003.qst"))), s2);
  QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("pack-new")), QStringList());
  QVERIFY(QDir(folder).rmdir(QStringLiteral(".002.qrp.pack-new")));
  QCOMPARE(QString::fromStdString(again.Save(folder.toStdString())), QString());
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("001.qst"))), s2);
  QVERIFY(!QFile::exists(d.filePath(QStringLiteral("001.qrp"))));
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("002.qst"))), s1);
  QCOMPARE(ReadAll(d.filePath(QStringLiteral("002.qrp"))), p1);
  QVERIFY(!QFile::exists(d.filePath(QStringLiteral("003.qst"))));
  Pack read;
  QCOMPARE(QString::fromStdString(ReadPackFolder(folder.toStdString(), read)), QString());
  QCOMPARE(read.Stages.size(), std::size_t(2));
}

void PacksTest::saveThenReloadRoundTrips() {
  QTemporaryDir dir;
  const QString from = dir.filePath(QStringLiteral("from"));
  // A pack.ini with lines of its own, kept through the save.
  MakePackFolder(from, {{ReadAll(ShippedStage(4)), ReadAll(Solution(4))}, {ReadAll(ShippedStage(7)), {}}},
                 "[PACK]\nNAME=old\n[EXTRA]\nKEY=1\n");
  PackModel m;
  QCOMPARE(QString::fromStdString(m.OpenFolder(from.toStdString())), QString());
  QCOMPARE(QString::fromStdString(m.Name()), QStringLiteral("old"));
  m.SetName("春の小径");
  m.SetAuthor("みお");
  m.SetDescription("四つの短いステージ");
  QCOMPARE(QString::fromStdString(m.AddFile(Solution(9).toStdString())), QString());
  const QString to = dir.filePath(QStringLiteral("to"));
  QCOMPARE(QString::fromStdString(m.Save(to.toStdString())), QString());
  QCOMPARE(QString::fromStdString(m.Folder()), to);
  const QByteArray ini = ReadAll(to + QStringLiteral("/pack.ini"));
  QVERIFY(ini.contains("[EXTRA]"));
  QVERIFY(ini.contains("KEY=1"));
  const QString qpk = dir.filePath(QStringLiteral("spring.qpk"));
  QCOMPARE(QString::fromStdString(m.Export(qpk.toStdString())), QString());

  for (const bool archive : {false, true}) {
    PackModel back;
    QCOMPARE(QString::fromStdString(archive ? back.OpenArchive(qpk.toStdString()) : back.OpenFolder(to.toStdString())),
             QString());
    QCOMPARE(QString::fromStdString(back.Name()), QStringLiteral("春の小径"));
    QCOMPARE(QString::fromStdString(back.Author()), QStringLiteral("みお"));
    QCOMPARE(QString::fromStdString(back.Description()), QStringLiteral("四つの短いステージ"));
    QCOMPARE(back.Count(), m.Count());
    for (int i = 0; i < m.Count(); ++i) {
      QCOMPARE(Held(back.At(i).Stage.StageBytes), Held(m.At(i).Stage.StageBytes));
      QCOMPARE(Held(back.At(i).Stage.ProofBytes), Held(m.At(i).Stage.ProofBytes));
      QCOMPARE(back.At(i).State, m.At(i).State);
    }
    QCOMPARE(States(back), (std::vector<ProofState>{ProofState::Clears, ProofState::None, ProofState::Clears}));
    QCOMPARE(back.Folder().empty(), archive);
  }
}

void PacksTest::textsStayOnOneLineWithinWhatPackIniHolds() {
  QCOMPARE(QString::fromStdString(PackModel::PackTextOf("  two\nlines\r\tand a tab  ")),
           QStringLiteral("two lines  and a tab"));
  QCOMPARE(PackModel::PackTextOf(" \n "), std::string());
  // Cut on a character's start: 341 whole characters of three bytes.
  std::string many;
  for (int i = 0; i < 400; ++i) many += "あ";
  const std::string cut = PackModel::PackTextOf(many);
  QCOMPARE(cut.size(), std::size_t(1023));
  QCOMPARE(QString::fromStdString(cut), QString(341, QChar(0x3042)));
  PackModel m;
  m.SetDescription("x\ny");
  QCOMPARE(QString::fromStdString(m.Description()), QStringLiteral("x y"));
  QVERIFY(m.Modified());
}

void PacksTest::exportWarnsExactlyAboutUnprovedStages() {
  Editor e;
  PackView* view = e->ShowPacks();
  const QString folder = e.Path("mixed");
  MakePackFolder(folder, {{ReadAll(ShippedStage(1)), ReadAll(Solution(1))},
                          {ReadAll(ShippedStage(2)), {}},
                          {ReadAll(ShippedStage(3)), FailingProof(3)},
                          {ReadAll(ShippedStage(4)), ReadAll(Solution(4))}});
  QVERIFY(view->OpenFolder(folder));
  const QString qpk = e.Path("mixed.qpk");

  e.answer = false;  // not without proofs
  QVERIFY(!view->Export(qpk));
  QCOMPARE(e.asked.size(), 1);
  const QString question = e.asked.first();
  QVERIFY(question.contains(QStringLiteral("002  ") + PackView::StateWord(view->Model().At(1))));
  QVERIFY(question.contains(QStringLiteral("003  ") + PackView::StateWord(view->Model().At(2))));
  QVERIFY(!question.contains(QStringLiteral("001")));
  QVERIFY(!question.contains(QStringLiteral("004")));
  QVERIFY(!QFile::exists(qpk));

  e.answer = true;
  QVERIFY(view->Export(qpk));
  Pack written;
  QCOMPARE(QString::fromStdString(ReadPackArchiveFile(qpk.toStdString(), written)), QString());
  QCOMPARE(written.Stages.size(), std::size_t(4));

  // With the two taken out, every stage is proved: no question.
  e.asked.clear();
  view->List()->clearSelection();
  view->List()->item(1)->setSelected(true);
  view->List()->item(2)->setSelected(true);
  view->RemoveSelected();
  QCOMPARE(view->Model().Count(), 2);
  QVERIFY(view->Export(e.Path("proved.qpk")));
  QVERIFY(e.asked.isEmpty());
  QVERIFY(QFile::exists(e.Path("proved.qpk")));
}

void PacksTest::viewAddsReordersAndSaves() {
  Editor e;
  // The Pack menu opens the view on a new pack.
  QMenu* menu = e->findChild<QMenu*>(QStringLiteral("PackMenu"));
  QVERIFY(menu);
  QAction* fresh = e.Action(QStringLiteral("新しいパック(&N)"));
  QVERIFY(fresh);
  fresh->trigger();
  PackView* view = e->Packs();
  QVERIFY(view && view->isVisible());

  QDir().mkpath(e.Path("work"));
  QStringList files;
  for (int n : {1, 2, 3}) {
    files << e.Path("work") + QStringLiteral("/s%1.qst").arg(n);
    QVERIFY(WriteAll(files.last(), ReadAll(ShippedStage(n))));
  }
  QVERIFY(WriteAll(e.Path("work/s1.qrp"), ReadAll(Solution(1))));
  view->ChooseStageFiles = [&](const QString&) { return files; };
  QPushButton* add = nullptr;
  QPushButton* save = nullptr;
  for (QPushButton* b : view->findChildren<QPushButton*>()) {
    if (b->text() == QStringLiteral("追加(&I)...")) add = b;
    if (b->text() == QStringLiteral("保存(&S)")) save = b;
  }
  QVERIFY(add && save);
  QVERIFY(!save->isEnabled());  // nothing to save yet
  QTest::mouseClick(add, Qt::LeftButton);
  QListWidget* list = view->List();
  QCOMPARE(list->count(), 3);
  // A stage dragged in from a file manager lands at the end; other files do not.
  QMimeData dragged;
  QVERIFY(WriteAll(e.Path("work/notes.txt"), "notes"));
  dragged.setUrls({QUrl::fromLocalFile(e.Path("work/notes.txt")), QUrl::fromLocalFile(ShippedStage(9))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &enter);  // over the stages, as a person drops it
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &drop);
  QCOMPARE(list->count(), 4);
  QCOMPARE(Held(view->Model().At(3).Stage.StageBytes), ReadAll(ShippedStage(9)));
  list->clearSelection();
  list->item(3)->setSelected(true);
  view->RemoveSelected();
  QCOMPARE(list->count(), 3);
  QVERIFY(list->item(0)->text().startsWith(QStringLiteral("001\n") + PackView::StateWord(view->Model().At(0))));
  QVERIFY(!list->item(0)->icon().isNull());

  // A drop moves the first stage behind the last, as the list's drag does it.
  QVERIFY(list->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
  QCOMPARE(Held(view->Model().At(2).Stage.StageBytes), ReadAll(ShippedStage(1)));
  QVERIFY(list->item(0)->text().startsWith(QStringLiteral("001\n")));
  QVERIFY(list->item(2)->text().startsWith(QStringLiteral("003\n")));
  QCOMPARE(list->item(2)->text().section(QLatin1Char('\n'), 1), PackView::StateWord(view->Model().At(2)));
  QCOMPARE(view->Model().At(2).State, ProofState::Clears);

  QLineEdit* name = view->findChild<QLineEdit*>(QStringLiteral("PackName"));
  QVERIFY(name);
  // Typed as Japanese is typed: the input method commits the words.
  QInputMethodEvent typed;
  typed.setCommitString(QStringLiteral("小さな三つ"));
  QApplication::sendEvent(name, &typed);
  QCOMPARE(QString::fromStdString(view->Model().Name()), QStringLiteral("小さな三つ"));
  QVERIFY(view->isWindowModified());

  // Saved where the game finds packs, as the first answer offers.
  e.choice = 0;
  QTest::mouseClick(save, Qt::LeftButton);
  QVERIFY(!view->isWindowModified());
  const QString folder = QString::fromStdString(view->Model().Folder());
  QCOMPARE(QFileInfo(folder).absolutePath(), QFileInfo(e.Path("packs")).absoluteFilePath());
  Pack installed;
  QCOMPARE(QString::fromStdString(ReadPackFolder(folder.toStdString(), installed)), QString());
  QCOMPARE(QString::fromStdString(installed.Name), QStringLiteral("小さな三つ"));
  QCOMPARE(installed.Stages.size(), std::size_t(3));
  QCOMPARE(ReadAll(folder + QStringLiteral("/001.qst")), ReadAll(ShippedStage(2)));
  QCOMPARE(ReadAll(folder + QStringLiteral("/003.qst")), ReadAll(ShippedStage(1)));
  QCOMPARE(ReadAll(folder + QStringLiteral("/003.qrp")), ReadAll(Solution(1)));
  QVERIFY(!QFile::exists(folder + QStringLiteral("/001.qrp")));
  const std::vector<InstalledPack> packs = ListInstalledPacks(e.Path("packs").toStdString());
  QCOMPARE(packs.size(), std::size_t(1));

  // A change not saved: closing the window asks, a cancel keeps it open with the
  // change, and once it is discarded the editor has nothing more to ask.
  list->clearSelection();
  list->item(0)->setSelected(true);
  view->RemoveSelected();
  QVERIFY(view->isWindowModified());
  e.asked.clear();
  e.answer = false;
  QVERIFY(!view->close());
  QVERIFY(view->isVisible());
  QCOMPARE(view->Model().Count(), 2);
  e.answer = true;
  QVERIFY(view->close());
  QCOMPARE(e.asked.size(), 2);
  QVERIFY(e->close());
  QCOMPARE(e.asked.size(), 2);
  QCOMPARE(ReadPackFolder(folder.toStdString(), installed), std::string());
  QCOMPARE(installed.Stages.size(), std::size_t(3));  // the folder as it was saved
}

void PacksTest::doubleClickOpensTheStageInTheEditor() {
  Editor e;
  PackView* view = e->ShowPacks();
  const QString folder = e.Path("opened");
  MakePackFolder(folder, {{ReadAll(ShippedStage(5)), {}}, {ReadAll(ShippedStage(6)), ReadAll(Solution(6))}});
  QVERIFY(view->OpenFolder(folder));
  QListWidget* list = view->List();
  QVERIFY(QTest::qWaitForWindowExposed(view));
  list->doItemsLayout();
  list->scrollToItem(list->item(1));
  QSignalSpy spy(view, &PackView::OpenStage);
  // Chosen, then double-clicked.
  const QPoint at = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(list->currentRow(), 1);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(spy.count(), 1);
  QCOMPARE(QFileInfo(e->FilePath()).absoluteFilePath(), QFileInfo(folder + QStringLiteral("/002.qst")).absoluteFilePath());
  QVERIFY(e->Record() == StageOf(ReadAll(ShippedStage(6))));
  QVERIFY(e->Proof() != nullptr);

  // Saved in the editor, the stage's picture and proof follow when the view is back.
  TStageData changed = e->Record();
  changed.TimeLimit = changed.TimeLimit == 99 ? 98 : 99;
  e->Change(changed, QStringLiteral("time"));
  QVERIFY(e->Save());
  view->RefreshFromFiles();
  QVERIFY(view->Model().At(1).Stage.Stage == changed);
  // The proof left beside it was of the stage as it was: it fails now, as the verifier would say.
  QCOMPARE(view->Model().At(1).State, ProofState::Fails);
  QCOMPARE(view->Model().At(1).Check.Outcome, ProofOutcome::OtherStage);
  QVERIFY(!view->Model().Modified());  // the pack's own file, saved in its place

  // A stage from a pack file opens as a new stage, not saved yet.
  const QString qpk = e.Path("opened.qpk");
  QCOMPARE(QString::fromStdString(view->Model().Export(qpk.toStdString())), QString());
  e.answer = true;
  QVERIFY(view->OpenArchive(qpk));
  QVERIFY(e->OpenPackStage(0));
  QVERIFY(e->FilePath().isEmpty());
  QVERIFY(e->Record() == StageOf(ReadAll(ShippedStage(5))));
}

QTEST_MAIN(PacksTest)
#include "tst_packs.moc"
