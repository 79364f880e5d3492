// The Pack menu in the real window: a pasted stage code is checked and played, a
// pasted replay code is told to clear and watched, a damaged code is refused with
// its problem; a .qpk is installed, asks before replacing, and plays as a game;
// the game's own menus keep their order with the Pack menu before About; the
// stage select chooses an installed pack, shows its own records and starts its
// games and plays.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>

#include "GameFixture.h"
#include "PackCommands.h"
#include "StageSelect.h"
#include "replay/Codes.h"
#include "replay/Packs.h"
#include "replay/Records.h"

using namespace quillane;
using namespace quillane::testing;

class PacksTest : public QObject {
  Q_OBJECT
 private slots:
  void theGamesMenusKeepTheirOrderWithThePackMenuBeforeAbout();
  void aPastedStageCodeIsCheckedAndPlayedAndCopiesBackTheSame();
  void aPastedReplayCodeIsToldToClearAndWatched();
  void aDamagedCodeIsRefusedWithItsProblem();
  void aPackFileInstallsAsksBeforeReplacingAndPlaysAsAGame();
  void theStageSelectChoosesAPackWithItsOwnRecords();
};

namespace {

// A window over a game folder with the test stage, a packs folder and a folder for pasted codes.
struct PackGame {
  TestGame base{true};
  std::unique_ptr<MainWindow> window;
  QStringList told;
  bool answer = true;
  PackGame() {
    base.window.reset();
    MainWindow::Setup setup;
    setup.appDir = (base.dir.path() + QLatin1Char('/')).toStdString();
    setup.settingsPath = base.SettingsPath().toStdString();
    setup.sound = false;
    setup.realPacing = false;
    setup.packsFolder = base.dir.filePath(QStringLiteral("data/packs")).toStdString();
    setup.pastedFolder = base.dir.filePath(QStringLiteral("data/pasted")).toStdString();
    window = std::make_unique<MainWindow>(setup);
    window->show();
    window->Shell().ShowFirstFrame();
    // What the event loop does before the pump's first step: the window is shown
    // and laid out, and takes the focus.
    QCoreApplication::processEvents();
    window->Packs().Tell = [this](bool, const QString& text) {
      told << text;
      return answer;
    };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      bool done = false;
      window->Platform().RunIdle(done);
    }
  }
  void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
  }
};

TReplayData Solution(int n) {
  QFile f(QStringLiteral(QUILLANE_SOURCE_DIR "/tests/solutions/%1.qrp").arg(n, 3, 10, QLatin1Char('0')));
  f.open(QIODevice::ReadOnly);
  const QByteArray b = f.readAll();
  TReplayData r;
  r.Read(std::span<const std::uint8_t, TReplayData::kSize>(reinterpret_cast<const std::uint8_t*>(b.constData()),
                                                           TReplayData::kSize));
  return r;
}

}  // namespace

void PacksTest::theGamesMenusKeepTheirOrderWithThePackMenuBeforeAbout() {
  PackGame g;
  QStringList names;
  for (QAction* a : g.window->menuBar()->actions())
    if (a->menu()) names << a->menu()->objectName();
  QCOMPARE(names, (QStringList{"GameMenu", "ReplayMenu", "ViewMenu", "RecordsMenu", "PackMenu", "AboutMenu"}));
}

void PacksTest::aPastedStageCodeIsCheckedAndPlayedAndCopiesBackTheSame() {
  PackGame g;
  const TStageData stage = Solution(4).Stage;
  g.Paste(QString::fromStdString(StageCode(stage)));
  QCOMPARE(g.told.size(), 1);
  QVERIFY(g.told[0].contains(QStringLiteral("ステージチェッカー")));
  TGameShell& form = g.window->Shell();
  QCOMPARE(form.GameMode, std::uint8_t{gmSingle});
  QVERIFY(form.Stage == stage);
  QVERIFY(QFileInfo::exists(g.base.dir.filePath(QStringLiteral("data/pasted/pasted.qst"))));
  g.Frames(50);
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(g.window.get(), Qt::Key_C, Qt::ControlModifier);
  DecodedCode back;
  QCOMPARE(DecodeCode(QGuiApplication::clipboard()->text().toStdString(), back), CodeProblem::None);
  QVERIFY(back.Record.Stage == stage);
}

void PacksTest::aPastedReplayCodeIsToldToClearAndWatched() {
  PackGame g;
  const TReplayData solution = Solution(2);
  g.Paste(QString::fromStdString(ReplayCode(solution)));
  QCOMPARE(g.told.size(), 1);
  QVERIFY2(g.told[0].contains(QStringLiteral("クリアします")), qPrintable(g.told[0]));
  QVERIFY(g.window->Shell().WatchingReplay());
  // The stage start counts the log's clicks from 0 again; the rest is the record.
  TReplayData started = solution;
  started.ClickCount = 0;
  QVERIFY(g.window->Shell().WatchedRecord() == started);
  // Copying the watched replay gives a code of the same play.
  QTest::keyClick(g.window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), ReplayCode(started));

  // A replay that does not clear is said not to.
  TReplayData idle = solution;
  for (auto& c : idle.Clicks) c = TClickEntry{};
  idle.ClickCount = 0;
  g.Paste(QString::fromStdString(ReplayCode(idle)));
  QVERIFY2(g.told.last().contains(QStringLiteral("クリアしません")), qPrintable(g.told.last()));
}

void PacksTest::aDamagedCodeIsRefusedWithItsProblem() {
  PackGame g;
  const std::string code = StageCode(Solution(1).Stage);
  const std::uint8_t mode = g.window->Shell().GameMode;
  g.Paste(QString::fromStdString(code.substr(0, code.size() - 3)));
  QCOMPARE(g.told.size(), 1);
  QVERIFY2(g.told[0].contains(QStringLiteral("途中で切れています")), qPrintable(g.told[0]));
  g.Paste(QStringLiteral("hello"));
  QVERIFY(g.told.last().contains(QStringLiteral("コードではありません")));
  QCOMPARE(g.window->Shell().GameMode, mode);
}

void PacksTest::aPackFileInstallsAsksBeforeReplacingAndPlaysAsAGame() {
  PackGame g;
  Pack pack;
  pack.Name = QStringLiteral("二つの面").toStdString();
  for (int n = 1; n <= 2; ++n) {
    PackStage s;
    s.Number = n;
    s.Stage = Solution(n).Stage;
    s.Proof = Solution(n);
    pack.Stages.push_back(s);
  }
  const QString file = g.base.dir.filePath(QStringLiteral("two.qpk"));
  QCOMPARE(QString::fromStdString(WritePackArchive(pack, file.toStdString())), QString());
  g.answer = true;  // play it now
  QVERIFY(g.window->Packs().OpenPackFile(file));
  QVERIFY2(g.told.last().contains(QStringLiteral("インストールしました")), qPrintable(g.told.last()));
  TGameShell& form = g.window->Shell();
  QCOMPARE(form.GameMode, std::uint8_t{gmGame});
  QCOMPARE(int(form.StageNo), 1);
  QCOMPARE(form.SeriesLast, 2);
  QVERIFY(form.Stage == pack.Stages[0].Stage);

  // Again: it asks before replacing; No leaves the installed pack alone.
  g.answer = false;
  const int before = g.told.size();
  QVERIFY(g.window->Packs().OpenPackFile(file));
  QCOMPARE(g.told.size(), before + 1);
  QVERIFY(g.told.last().contains(QStringLiteral("置き換えますか")));
  QCOMPARE(ListInstalledPacks(g.window->Packs().PacksFolder()).size(), std::size_t{1});

  // The Play menu lists it.
  QMenu* play = g.window->findChild<QMenu*>(QStringLiteral("PlayPackMenu"));
  emit g.window->findChild<QMenu*>(QStringLiteral("PackMenu"))->aboutToShow();
  QCOMPARE(play->actions().size(), 3);  // the shipped stages, a line, the pack
}

void PacksTest::theStageSelectChoosesAPackWithItsOwnRecords() {
  PackGame g;
  // An installed pack of three stages of its own (the shipped ones with other
  // time limits, so that no record of a shipped stage is theirs).
  Pack pack;
  pack.Name = QStringLiteral("三つの面").toStdString();
  for (int n = 1; n <= 3; ++n) {
    PackStage s;
    s.Number = n;
    s.Stage = Solution(n).Stage;
    s.Stage.TimeLimit = 70 + n;
    pack.Stages.push_back(s);
  }
  const std::string packs = g.window->Packs().PacksFolder();
  QCOMPARE(QString::fromStdString(InstallPack(packs, pack, false)), QString());
  const std::string folder = InstalledPackFolder(packs, pack);
  // Its stage 2 was reached in an earlier game.
  const QString records = g.base.dir.filePath(QStringLiteral("records.ini"));
  QFile file(records);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(("[STAGES]\n" + StageKey(pack.Stages[1].Stage) + "=stage 002; reached; plays 1; clears 0\n").c_str());
  file.close();
  g.window->Platform().SetRecords(records.toStdString(), g.base.dir.filePath(QStringLiteral("records")).toStdString());

  const auto button = [](StageSelectDialog* d, const char* name) {
    return d->findChild<QPushButton*>(QLatin1String(name));
  };
  bool checked = false;
  WhenShown<StageSelectDialog>([&](StageSelectDialog* d) {
    auto* box = d->findChild<QComboBox*>(QStringLiteral("Series"));
    auto* list = d->findChild<QListWidget*>(QStringLiteral("Stages"));
    QCOMPARE(box->count(), 2);  // the shipped stages, the pack
    QCOMPARE(d->ShownSeries(), std::size_t{0});
    QCOMPARE(list->count(), kLastStage);
    QCOMPARE(d->CurrentStage(), 1);  // nothing of the shipped series was reached
    box->setCurrentIndex(1);
    QCOMPARE(list->count(), 3);
    QVERIFY(box->currentText().contains(QStringLiteral("三つの面")));
    QCOMPARE(d->CurrentStage(), 2);  // the pack's furthest stage comes selected
    QVERIFY(button(d, "Continue")->text().contains(QStringLiteral("ステージ 2")));
    QVERIFY(!list->item(0)->icon().isNull());
    d->SelectStage(3);
    QVERIFY(!button(d, "PlayAlone")->isEnabled());  // never reached
    checked = true;
    QTest::mouseClick(button(d, "Continue"), Qt::LeftButton);
  });
  QTest::keyClick(g.window.get(), Qt::Key_F3);
  QVERIFY(checked);
  TGameShell& form = g.window->Shell();
  QCOMPARE(form.GameMode, std::uint8_t{gmGame});
  QCOMPARE(int(form.StageNo), 2);
  QCOMPARE(form.SeriesLast, 3);
  QVERIFY(form.ContinuedGame);
  QVERIFY(form.Stage == pack.Stages[1].Stage);
  QCOMPARE(QString::fromStdString(form.StageFileName(3)),
           QString::fromStdString(folder + "/003.qst"));

  // At the title the stage select comes back on the pack chosen last; the
  // shipped stages are one choice away and play alone from the game's folder.
  form.ReturnToTitle();
  checked = false;
  WhenShown<StageSelectDialog>([&](StageSelectDialog* d) {
    QCOMPARE(d->ShownSeries(), std::size_t{1});
    d->ShowSeries(0);
    QCOMPARE(d->findChild<QListWidget*>(QStringLiteral("Stages"))->count(), kLastStage);
    QCOMPARE(d->CurrentStage(), 1);
    checked = true;
    QTest::mouseClick(button(d, "PlayAlone"), Qt::LeftButton);
  });
  QTest::keyClick(g.window.get(), Qt::Key_F3);
  QVERIFY(checked);
  QCOMPARE(form.GameMode, std::uint8_t{gmSingle});
  QVERIFY(form.SeriesFiles.empty());
  QVERIFY(form.CurrentFile.ends_with("system/stages/001.qst"));
}

QTEST_MAIN(PacksTest)
#include "tst_packs.moc"
