// Texts from hostile files in the window's boxes: every field of a replay and a
// stage, and a file's own name, shown literally, with no link opened, no
// picture loaded and no memory taken.
#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <sys/stat.h>

#include <array>
#include <fstream>

#include "GameFixture.h"
#include "HelpWindow.h"
#include "PlainText.h"
#include "replay/Cp932.h"
#include "replay/ReplayData.h"

using namespace quillane;
using namespace quillane::testing;

namespace {

// Records every address anything asks the desktop to open.
class Opener : public QObject {
  Q_OBJECT
 public:
  // Each address handed to the desktop, in the order it came; one test object runs every test, so
  // the list builds up across tests unless something clears it.
  QList<QUrl> opened;
 public slots:
  // QDesktopServices calls this slot by its name, given as "open" in initTestCase, in place of
  // launching any program.
  void open(const QUrl& url) { opened.append(url); }
};

// Resident memory of this process in kilobytes.
long ResidentKb() {
  // Linux's per-process status file, where the line "VmRSS: <n> kB" gives the resident size; when
  // no such line is read, the result is -1.
  std::ifstream status("/proc/self/status");
  std::string word;
  // Reads word by word, so the number right after the "VmRSS:" label is the kilobyte count.
  while (status >> word)
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  return -1;
}

}  // namespace

class HostileTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase();
  void replayInformationIsPlain_data();
  void replayInformationIsPlain();
  void aFileNameInAnErrorBoxIsPlain();
  void plainMessageAnswers();
  void errorBoxesSayWhy_data();
  void errorBoxesSayWhy();
  void helpOpensInItsOwnWindow_data();
  void helpOpensInItsOwnWindow();

 private:
  Opener opener_;
};

// Runs before any test, so any address of these six schemes that anything asks the desktop to open
// ends in opener_.opened.
void HostileTest::initTestCase() {
  for (const char* scheme : {"file", "http", "https", "mailto", "ftp", "data"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opener_, "open");
}

// Undoes initTestCase's handlers once every test has run.
void HostileTest::cleanupTestCase() {
  for (const char* scheme : {"file", "http", "https", "mailto", "ftp", "data"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// Each row is markup, control bytes or entities that would act or change if a box read it as rich
// text.
void HostileTest::replayInformationIsPlain_data() {
  QTest::addColumn<QByteArray>("text");  // within 24 bytes, so that it fits every field
  QTest::newRow("bold") << QByteArray("<b>bold</b>");
  QTest::newRow("picture of a device") << QByteArray("<img src=/dev/zero>");
  QTest::newRow("picture of a file") << QByteArray("<img src=/etc/passwd>");
  QTest::newRow("link to a file") << QByteArray("<a href=/etc/hosts>x</a>");
  QTest::newRow("link to the web") << QByteArray("<a href=http://x>x</a>");
  QTest::newRow("table") << QByteArray("<table width=99999>");
  QTest::newRow("control characters") << QByteArray("a\x07\x1b[2J\r\nb");
  QTest::newRow("entity") << QByteArray("&lt;&#65;&amp;");
}

void HostileTest::replayInformationIsPlain() {
  QFETCH(QByteArray, text);
  // A fresh game for each field; the field's index is also the line of the information box that
  // must hold the text.
  for (int field = 0; field < 3; ++field) {
    TestGame game;
    // The text in one field at a time: the player, the designer, the comment.
    TReplayData record;
    record.Stage = TestStage();
    const std::string bytes = text.toStdString();
    if (field == 0) record.PlayerName.Assign(bytes);
    if (field == 1) record.Stage.Designer.Assign(bytes);
    if (field == 2) record.Stage.DesignerComment.Assign(bytes);
    // The whole record is written out at its full size, the same number of bytes a load reads.
    std::array<std::uint8_t, TReplayData::kSize> raw{};
    record.Write(raw);
    const QString path = game.dir.filePath(QStringLiteral("hostile.qrp"));
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(reinterpret_cast<const char*>(raw.data()), raw.size());
    }
    // Steps five frames after the load before the information is asked for.
    QVERIFY(game.Shell().OpenReplayFile(path.toStdString()));
    game.Frames(5);

    // Taken just before the box: trigger() returns only after the box's own loop has run the
    // WhenShown callback and closed it, so the difference covers showing the box.
    const long before = ResidentKb();
    QString shown;
    // The starting values are the failing ones, so a box that never showed fails the checks below.
    Qt::TextFormat format = Qt::AutoText;
    bool linksOpen = true;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      shown = box->text();
      // The message box's own label when found, otherwise the box's setting.
      format = label ? label->textFormat() : box->textFormat();
      linksOpen = label == nullptr || label->openExternalLinks();
      // A click anywhere on the text follows nothing.
      if (label) QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
      // Lets a click's effects, such as a link being opened, happen while opener_ is still
      // watching, before the box closes.
      QApplication::processEvents();
      box->button(QMessageBox::Ok)->click();
    });
    game.window->findChild<QAction*>(QStringLiteral("ReplayInfo"))->trigger();
    const long grown = ResidentKb() - before;

    QCOMPARE(format, Qt::PlainText);
    QVERIFY(!linksOpen);
    // The text as written, control characters as their pictures.
    const QString expected = QString::fromUtf8(ShownText(bytes));
    // value() gives an empty string when there are fewer lines, so a missing line fails the check
    // below instead of going out of range.
    const QString line = shown.split(QLatin1Char('\n')).value(field);
    QVERIFY2(line.endsWith(expected), qPrintable(line + QStringLiteral(" / ") + expected));
    QCOMPARE(shown.count(QLatin1Char('\n')), 2);  // three lines, whatever the texts hold
    QVERIFY2(opener_.opened.isEmpty(), qPrintable(opener_.opened.value(0).toString()));
    // Nothing loaded: a picture of /dev/zero would take gigabytes.
    QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("grew by %1 kB").arg(grown)));
  }
}

void HostileTest::aFileNameInAnErrorBoxIsPlain() {
  TestGame game;
  // A replay that is too short, under a name that is markup.
  const QString path = game.dir.filePath(QStringLiteral("<b><img src=x.png><a href=mailto:x>y.qrp"));
  {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Five bytes, too few for a replay, so the load fails and shows its error box.
    file.write("12345");
  }
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    shown = box->text();
    format = label ? label->textFormat() : box->textFormat();
    if (label) QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    box->button(QMessageBox::Ok)->click();
  });
  // The box is shown and answered inside the call, so its text and format are known when the call
  // returns.
  QVERIFY(!game.Shell().OpenReplayFile(path.toStdString()));
  QCOMPARE(format, Qt::PlainText);
  // The markup name must appear in full, as written.
  QVERIFY2(shown.contains(path), qPrintable(shown));
  QVERIFY(opener_.opened.isEmpty());
}

void HostileTest::plainMessageAnswers() {
  // The plain box the stage editor asks with gives the button pressed.
  for (const auto press : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
    Qt::TextFormat format = Qt::AutoText;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      format = box->textFormat();
      // press is read when the box shows; PlainMessage's modal loop runs the timer within the same
      // iteration.
      box->button(press)->click();
    });
    // No parent, so the box is a top-level window that VisibleTopLevel finds.
    const auto answer = PlainMessage(nullptr, QMessageBox::Question, QStringLiteral("t"),
                                     QStringLiteral("<b>x</b>"),
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(answer, press);
    QCOMPARE(format, Qt::PlainText);
  }
}

void HostileTest::errorBoxesSayWhy_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("kind");  // what the file is
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("why");
  // Adds the five kinds of bad file for one language; the first line is the same for all five,
  // only the reason differs.
  const auto rows = [](const char* language, const char* first, const char* missing, const char* folder,
                       const char* shortFile, const char* pipe, const char* loop) {
    const QString l = QString::fromLatin1(language);
    QTest::addRow("%s, missing", language) << l << "missing" << first << missing;
    QTest::addRow("%s, a folder", language) << l << "folder" << first << folder;
    QTest::addRow("%s, five bytes", language) << l << "short" << first << shortFile;
    QTest::addRow("%s, a pipe", language) << l << "pipe" << first << pipe;
    QTest::addRow("%s, a loop of links", language) << l << "loop" << first << loop;
  };
  // Japanese, then English: the five-byte row's numbers follow from the five bytes
  // errorBoxesSayWhy writes.
  rows("ja", "リプレイファイルを読み込めません:", "ファイルがありません", "ファイルではなくフォルダです",
       "5 バイトしかありません (1108 バイト必要です)", "普通のファイルではありません (パイプやデバイスなど)",
       "リンクが多すぎるか、循環しています");
  rows("en", "Could not read the replay file:", "The file does not exist.", "It is a folder, not a file.",
       "It holds only 5 bytes (1108 are needed).", "It is not a regular file (a pipe, a device or the like).",
       "Too many levels of links, or a loop of links.");
}

void HostileTest::errorBoxesSayWhy() {
  QFETCH(QString, language);
  QFETCH(QString, kind);
  QFETCH(QString, first);
  QFETCH(QString, why);
  // The language picks the settings file's LANGUAGE value, so the box speaks it.
  TestGame game(true, language.toLatin1().constData());
  const QString path = game.dir.filePath(QStringLiteral("bad.qrp"));
  // A folder stands where the replay should be.
  if (kind == QLatin1String("folder")) QVERIFY(QDir().mkpath(path));
  if (kind == QLatin1String("short")) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("12345");
  }
  // A named pipe, readable and writable by the owner only: a path that is not a regular file.
  if (kind == QLatin1String("pipe")) QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
  // Two links that point at each other, so resolving either never reaches a file.
  if (kind == QLatin1String("loop")) {
    QVERIFY(QFile::link(game.dir.filePath(QStringLiteral("other.qrp")), path));
    QVERIFY(QFile::link(path, game.dir.filePath(QStringLiteral("other.qrp"))));
  }
  QString shown;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  // A file named at start goes the way of every replay load.
  game.Shell().OpenAtStart(path.toStdString());
  // Three lines: the lead, the path on its own line, then the reason.
  const QStringList lines = shown.split(QLatin1Char('\n'));
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines[0], first);
  QCOMPARE(lines[1], path);
  QCOMPARE(lines[2], why);
  if (language == QLatin1String("ja")) {
    // Wholly Japanese, but for the file's name and numbers.
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    // Only the lead and the reason are checked, as the path line holds Latin letters from the
    // folder's name.
    QVERIFY2(!lines[0].contains(latin) && !lines[2].contains(latin), qPrintable(shown));
  }
}

void HostileTest::helpOpensInItsOwnWindow_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("page");
  // The page expected in the help window for each language.
  QTest::newRow("Japanese") << "ja" << "help-ja.htm";
  QTest::newRow("English") << "en" << "help.htm";
}

void HostileTest::helpOpensInItsOwnWindow() {
  QFETCH(QString, language);
  QFETCH(QString, page);
  TestGame game(true, language.toLatin1().constData());
  // A small help folder: a picture, a part of the page, and links of every kind.
  const QDir help(game.dir.filePath(QStringLiteral("help")));
  // Makes the help folder and its images folder together.
  QVERIFY(help.mkpath(QStringLiteral("images")));
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QVERIFY(picture.save(help.filePath(QStringLiteral("images/dot.png"))));
  // Both pages exist whatever the language, so the test sees which one the window picks; each
  // page's heading is its own name, checked below.
  for (const QString& name : {QStringLiteral("help.htm"), QStringLiteral("help-ja.htm")}) {
    QFile file(help.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>" + name.toUtf8() + "</h1><img src=\"images/dot.png\">"
               "<img src=\"file:///dev/zero\"><p><a href=\"#end\">down</a></p>"
               "<p id=\"end\">end</p></body></html>");
  }
  // Earlier tests may have left addresses in the list.
  opener_.opened.clear();
  // F1 as the menu's Help.
  game.window->findChild<QAction*>(QStringLiteral("Help"))->trigger();
  auto* window = game.window->findChild<HelpWindow*>(QStringLiteral("HelpWindow"));
  QVERIFY(window != nullptr);
  QVERIFY(window->isVisible());
  HelpBrowser* browser = window->Browser();
  // The file the browser shows tells which language's page it chose.
  QCOMPARE(QFileInfo(browser->source().toLocalFile()).fileName(), page);
  QVERIFY(browser->toPlainText().contains(page));
  QVERIFY(opener_.opened.isEmpty());  // no browser needed
  // The picture of the help folder is there, /dev/zero is not.
  const auto image = [browser](const char* name) {
    return browser->loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name))).value<QImage>();
  };
  QCOMPARE(image("images/dot.png").size(), QSize(4, 4));
  // Neither as a file address nor as a bare path does the device give a picture.
  QVERIFY(image("file:///dev/zero").isNull());
  QVERIFY(image("/dev/zero").isNull());
  // A relative path out of the help folder gives no page.
  QVERIFY(browser->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("../quillane.ini")))
              .toString()
              .isEmpty());

  // Links: web and mail go out, nothing else does; a local file elsewhere is not shown.
  const QUrl before = browser->source();
  // Each address is sent as if clicked; the web address comes before the mail address, as the list
  // compared below expects.
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x", "smb://host/share",
                           "../quillane.ini", "https://example.org/quillane", "mailto:help@example.org"})
    emit browser->anchorClicked(QUrl(QString::fromLatin1(link)));
  // An unchanged source means no link was followed inside the help window.
  QCOMPARE(browser->source(), before);
  QCOMPARE(opener_.opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/quillane")),
                                        QUrl(QStringLiteral("mailto:help@example.org"))}));
  // The page itself in the browser: handed to the desktop as the local file.
  window->BrowserButton()->click();
  // The page is the third address handed out, after the two links.
  QCOMPARE(opener_.opened.size(), 3);
  // The canonical path resolves links and relative parts, so the page's path compares equal
  // however the temporary folder was named.
  QCOMPARE(opener_.opened.last().toLocalFile(), QFileInfo(before.toLocalFile()).canonicalFilePath());
  window->close();
}

// Unlike the other test mains, this one leaves the platform plugin to the environment.
QTEST_MAIN(HostileTest)
#include "tst_hostile.moc"
