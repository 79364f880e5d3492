// The window's services one by one: embedded pictures, sounds, addresses and
// the clipboard, the dialogs and their files, the settings file's place, and
// the whole-factor pixel mapping.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontInfo>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <vector>

#include "Crisp.h"
#include "Dialogs.h"
#include "GameFixture.h"
#include "Paths.h"
#include "QtPictures.h"
#include "SoundBank.h"
#include "Widgets.h"
#include "app/Addresses.h"
#include "replay/ReplayData.h"
#include "ui/Pictures.h"

using namespace quillane;
using namespace quillane::testing;

namespace {

// Every message that gets through the game's filter while a Recording lasts.
QStringList logged;
// Appends each message that reaches it; nothing is printed, so a test can compare the whole list
// against what it expects to get through.
void Record(QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; }

// Stays in scope for one test: it empties the list, puts Record in as the message handler, and
// puts the earlier handler back when it ends.
struct Recording {
  // Record goes in before the silencing step, so whatever that step sets up runs with Record as
  // the current handler; missingDeviceNoiseIsFiltered relies on exactly that setup.
  Recording() {
    logged.clear();
    // qInstallMessageHandler returns the handler it replaces; that value is kept in before so the
    // destructor can restore it.
    before = qInstallMessageHandler(Record);
    SoundBank::SilenceMissingDeviceWarnings();  // as the game does at start-up
  }
  // Puts the earlier handler back so later tests do not keep logging into the shared list.
  ~Recording() { qInstallMessageHandler(before); }
  QtMessageHandler before;
};

// Takes the addresses the desktop is asked to open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Kept in the order the desktop was asked, because aboutMenuOpensAddresses compares the whole
  // list, order included.
  QList<QUrl> urls;
 public slots:
  // A slot named open that takes a QUrl: setUrlHandler is given this object and the method name
  // "open", and QDesktopServices calls it by that name instead of starting a real browser or mail
  // program.
  void open(const QUrl& url) { urls << url; }
};

// A short sound file: 20 ms of 8-bit mono silence.
void WriteWave(const QString& path) {
  // 160 bytes of 0x80, the midpoint of unsigned 8-bit PCM and so silence; at 8000 samples a second
  // that is 160 / 8000 = 20 ms.
  QByteArray data(160, char(0x80));
  QByteArray wav;
  // Writes a 32-bit value least significant byte first, as RIFF headers require.
  auto le32 = [&wav](quint32 v) {
    for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xFF));
  };
  auto le16 = [&wav](quint16 v) {
    wav.append(char(v & 0xFF));
    wav.append(char(v >> 8));
  };
  wav.append("RIFF");
  // The RIFF size counts everything after this field: the 4 bytes of "WAVE" plus the 24-byte fmt
  // chunk plus the 8-byte data chunk header make 36, then the samples.
  le32(36 + data.size());
  wav.append("WAVEfmt ");
  // fmt chunk length 16, then PCM format 1 and one channel, as the standard layout sets them out.
  le32(16);
  le16(1);
  le16(1);
  // Sample rate and byte rate are both 8000, because each sample of mono 8-bit sound is one byte;
  // block align 1 and 8 bits follow.
  le32(8000);
  le32(8000);
  le16(1);
  le16(8);
  wav.append("data");
  le32(data.size());
  wav.append(data);
  QFile file(path);
  // QVERIFY inside a void helper only returns from the helper; the calling test still goes on even
  // if the file could not be written.
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(wav);
}

// Looks up a menu command by its object name among the window's children; the callers pass names
// such as "Help" or "SaveReplay".
QAction* Command(TestGame& game, const char* name) {
  return game.window->findChild<QAction*>(QString::fromLatin1(name));
}

// Reads the filter list as the dialog shows it, from the child combo named "fileTypeCombo"; if the
// dialog has no such child, the list stays empty and the comparison in fileDialogs fails instead
// of crashing.
QStringList ComboItems(QFileDialog* dialog) {
  QStringList items;
  if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

}  // namespace

// Each slot gets a fresh TestGame or temporary folder where it needs one; only the decoded-picture
// state is shared across slots, which is why the picture-decoding test is declared first.
class PiecesTest : public QObject {
  Q_OBJECT

 private slots:
  // First: it needs the pictures untouched by any test before it.
  void picturesDecodeAsFarAsAskedFor();
  // The _data slots build a table of rows, and QTest runs the slot of the same name once per row.
  void picturesByNameInAnyCase_data();
  void picturesByNameInAnyCase();
  void pictureWithoutThatName();
  void picturePixelsBecomeOpaqueWords_data();
  void picturePixelsBecomeOpaqueWords();
  void soundFilesByBareNameInAnyCase_data();
  void soundFilesByBareNameInAnyCase();
  void noSoundDeviceMeansQuietFalse();
  void missingDeviceNoiseIsFiltered();
  void soundWithDeviceCutsThePrevious();
  void soundDeviceThatAppearsLaterIsUsed();
  void soundsWaitForTheFirstFrame();
  void addressesOpened_data();
  void addressesOpened();
  void aboutMenuOpensAddresses();
  void copyFromTheLinkLabel();
  void japaneseFont();
  void aboutBox();
  void informationBoxShowsLineBreaks();
  void fileDialogs_data();
  void fileDialogs();
  void replayLoaderStartsInTheKeptPlays();
  void saverAndStageLoaderStartWhereThePlayersFilesAre();
  void loadingAStageFromTheMenu();
  void unreadableStageIsReported();
  void savingAsksBeforeReplacing();
  void settingsFilePlace_data();
  void settingsFilePlace();
  void dataFolderPlace();
  void wholeFactors_data();
  void wholeFactors();
  void wholeScaleVariables_data();
  void wholeScaleVariables();
  void crispDrawing_data();
  void crispDrawing();
};

// ---------------------------------------------------------------------------
// Pictures

void PiecesTest::picturesDecodeAsFarAsAskedFor() {
  // IsDecoded is static, so what it reports belongs to the whole process and not to this object;
  // that is why the test must run before any other picture test.
  ResourcePictures pictures;
  // Unasked, the pictures of the first frame, and not one after them.
  QTRY_VERIFY(ResourcePictures::IsDecoded("qcfg"));
  QVERIFY(ResourcePictures::IsDecoded("y11"));
  QVERIFY(!ResourcePictures::IsDecoded("ororo1"));
  // An enemy's sheet: the sheets before it too, but no sign, title or all-clear.
  Bitmap sheet;
  // Asking for one enemy sheet in upper case decodes it and every sheet before it, but none of the
  // pictures that come later.
  QVERIFY(pictures.LoadPicture("MOE3", sheet));
  QVERIFY(ResourcePictures::IsDecoded("ororo1"));
  QVERIFY(!ResourcePictures::IsDecoded("logosf"));
  QVERIFY(!ResourcePictures::IsDecoded("title1"));
  QVERIFY(!ResourcePictures::IsDecoded("allclear"));
  // Let go, it decodes them all without being asked.
  ResourcePictures::DecodeRest();
  QTRY_VERIFY(ResourcePictures::IsDecoded("allclear"));
  QVERIFY(ResourcePictures::IsDecoded("title1"));
}

void PiecesTest::picturesByNameInAnyCase_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QSize>("size");
  // Three rows for each built-in picture: the stored name, the name in upper case, and the name in
  // lower case with ".png" added; all must find the same size.
  for (const BuiltInPicture& p : kBuiltInPictures) {
    const QString name = QString::fromLatin1(p.Name);
    QTest::newRow(qPrintable(name)) << name << QSize(p.Width, p.Height);
    QTest::newRow(qPrintable(name.toUpper())) << name.toUpper() << QSize(p.Width, p.Height);
    QTest::newRow(qPrintable(name.toLower() + ".png")) << name.toLower() + ".png" << QSize(p.Width, p.Height);
  }
  // A mixed-case name that the loop does not produce, checked against a fixed size.
  QTest::newRow("logosF") << "logosF" << QSize(1000, 24);
}

void PiecesTest::picturesByNameInAnyCase() {
  QFETCH(QString, name);
  QFETCH(QSize, size);
  ResourcePictures pictures;
  Bitmap bitmap;
  // Any of the name forms in the row must load into the Bitmap.
  QVERIFY(pictures.LoadPicture(name.toStdString(), bitmap));
  QCOMPARE(QSize(bitmap.Width(), bitmap.Height()), size);
  // The pixels are those of the file, decoded apart by Qt's own reader, and opaque.
  const QImage file = QImage(pictures.PathOf(name.toStdString())).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(file.size(), size);
  // Each bitmap pixel must equal the file pixel with full alpha ORed in, because the loader stores
  // every pixel as an opaque word.
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.At(x, y) != (0xFF000000u | file.pixel(x, y)))
        QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3 against %4 in the file")
                             .arg(x).arg(y).arg(bitmap.At(x, y), 8, 16).arg(file.pixel(x, y), 8, 16)));
  // Asked for again, the picture is decoded again, to the same pixels.
  Bitmap again;
  // A second load must decode again and give an equal Bitmap, not some stale or half-filled one.
  QVERIFY(pictures.LoadPicture(name.toStdString(), again));
  QCOMPARE(again, bitmap);
}

void PiecesTest::pictureWithoutThatName() {
  ResourcePictures pictures;
  // The bitmap starts as a known 3 x 3 black image, so the final comparison proves that failed
  // loads leave it untouched.
  Bitmap bitmap(3, 3, kBlack);
  // "moe4" is not among the built-in names; the empty name must fail as well.
  QVERIFY(!pictures.LoadPicture("moe4", bitmap));
  QVERIFY(!pictures.LoadPicture("", bitmap));
  QCOMPARE(bitmap, Bitmap(3, 3, kBlack));
}

void PiecesTest::picturePixelsBecomeOpaqueWords_data() {
  QTest::addColumn<QImage>("image");
  QTest::addColumn<uint>("pixel");
  // Only pixel (1, 0) is set and checked in each image; pixel (0, 0) of the non-indexed formats is
  // left as it was allocated.
  QImage rgb32(2, 1, QImage::Format_RGB32);
  rgb32.setPixel(1, 0, qRgb(0x12, 0x34, 0x56));
  QTest::newRow("rgb32") << rgb32 << 0xFF123456u;
  // An ARGB pixel that is already opaque must come through unchanged, with alpha 0xFF.
  QImage argb(2, 1, QImage::Format_ARGB32);
  argb.setPixel(1, 0, qRgba(0xAB, 0xCD, 0xEF, 0xFF));
  QTest::newRow("argb32 opaque") << argb << 0xFFABCDEFu;
  QImage rgb888(2, 1, QImage::Format_RGB888);
  rgb888.setPixel(1, 0, qRgb(0xFF, 0xFF, 0xFF));
  QTest::newRow("rgb888 white") << rgb888 << 0xFFFFFFFFu;
  // For an indexed image the pixel holds index 1, so the result must be colour-table entry 1
  // (0x800040) with full alpha, giving 0xFF800040.
  QImage indexed(2, 1, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(0, 0, 0), qRgb(0x80, 0x00, 0x40)});
  indexed.setPixel(0, 0, 0);
  indexed.setPixel(1, 0, 1);
  QTest::newRow("indexed") << indexed << 0xFF800040u;
}

void PiecesTest::picturePixelsBecomeOpaqueWords() {
  QFETCH(QImage, image);
  QFETCH(uint, pixel);
  Bitmap bitmap;
  // Whatever the source format, the bitmap ends up 2 pixels wide with opaque words.
  CopyFromImage(image, bitmap);
  QCOMPARE(bitmap.Width(), 2);
  // Pixel(pixel) converts the row's expected word to the bitmap's pixel type for the comparison.
  QCOMPARE(bitmap.At(1, 0), Pixel(pixel));
  // And back: the window shows the same colour.
  QCOMPARE(ToImage(bitmap).pixel(1, 0), QRgb(pixel));
}

// ---------------------------------------------------------------------------
// Sounds

void PiecesTest::soundFilesByBareNameInAnyCase_data() {
  // FileFor matches only the bare file name without regard to case; an empty expected file means
  // no match.
  QTest::addColumn<QString>("asked");
  QTest::addColumn<QString>("file");  // "" for none
  // The folder below holds RIVUZI.wav, GetIn.WAV and notes.txt, so each row names one of these or
  // something absent.
  QTest::newRow("as stored") << "RIVUZI.wav" << "RIVUZI.wav";
  QTest::newRow("lower case") << "rivuzi.wav" << "RIVUZI.wav";
  QTest::newRow("upper-case extension") << "getin.wav" << "GetIn.WAV";
  // The folder part of the name is dropped before matching, so "sounds/Rivuzi.wav" still finds
  // RIVUZI.wav.
  QTest::newRow("folder ignored") << "sounds/Rivuzi.wav" << "RIVUZI.wav";
  // notes.txt exists but is not a sound, so it must not be returned.
  QTest::newRow("not a sound") << "notes.txt" << "";
  QTest::newRow("missing") << "over.wav" << "";
}

void PiecesTest::soundFilesByBareNameInAnyCase() {
  QFETCH(QString, asked);
  QFETCH(QString, file);
  QTemporaryDir dir;
  WriteWave(dir.filePath(QStringLiteral("RIVUZI.wav")));
  WriteWave(dir.filePath(QStringLiteral("GetIn.WAV")));
  QFile notes(dir.filePath(QStringLiteral("notes.txt")));
  QVERIFY(notes.open(QIODevice::WriteOnly));
  notes.close();
  // Only the lookup of names is tested here, so the bank is made with a plain false as its second
  // argument instead of a probe.
  SoundBank sounds(dir.path(), false);
  const QString found = sounds.FileFor(asked.toLocal8Bit().constData());
  // FileFor returns the full path in the folder when it finds a match, and an empty QString when
  // it does not.
  QCOMPARE(found, file.isEmpty() ? QString() : dir.filePath(file));
}

void PiecesTest::noSoundDeviceMeansQuietFalse() {
  QTemporaryDir dir;
  WriteWave(dir.filePath(QStringLiteral("rivuzi.wav")));
  Recording recording;
  // No stream open (no sound server): every play is a quiet false.
  SoundBank sounds(dir.path(), SoundBank::DeviceProbe([] { return false; }));
  QVERIFY(!sounds.HasDevice());
  // Plays return false without a device, with or without sndNoDefault, and must log nothing.
  QVERIFY(!sounds.PlayFile("rivuzi.wav", sndAsync | sndNoDefault));
  QVERIFY(!sounds.PlayFile("missing.wav", sndAsync));
  // No clip is decoded and the mixer stays idle when there is no device.
  QCOMPARE(sounds.ClipCount(), 0);
  QVERIFY(!sounds.Mixer().Playing());
  // Any warnings that were queued get delivered before the log is checked.
  QCoreApplication::processEvents();
  QVERIFY2(logged.isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
}

void PiecesTest::missingDeviceNoiseIsFiltered() {
  Recording recording;
  // The first two messages are the kind raised when there is no sound server or device; they must
  // be dropped, while the ordinary warning that follows must reach Record untouched.
  qWarning("PulseAudioService: pa_context_connect() failed");
  const QLoggingCategory multimedia("qt.multimedia.audiooutput");
  qCWarning(multimedia) << "No audio device detected";
  qWarning("The stage file could not be read");
  QCOMPARE(logged, QStringList{QStringLiteral("The stage file could not be read")});
}

void PiecesTest::soundWithDeviceCutsThePrevious() {
  QTemporaryDir dir;
  WriteWave(dir.filePath(QStringLiteral("one.wav")));
  WriteWave(dir.filePath(QStringLiteral("TWO.wav")));
  // broken.wav has a RIFF and WAVE tag but no chunks, so it cannot be decoded.
  QFile broken(dir.filePath(QStringLiteral("broken.wav")));
  QVERIFY(broken.open(QIODevice::WriteOnly));
  broken.write("RIFF....WAVE");
  broken.close();
  // The probe always reports a device, so plays go to the mixer.
  SoundBank sounds(dir.path(), SoundBank::DeviceProbe([] { return true; }));
  QVERIFY(sounds.PlayFile("ONE.WAV", sndAsync));
  const SoundClip* first = sounds.Current();
  QVERIFY(first != nullptr);
  QVERIFY(sounds.Mixer().Playing());
  // A new play replaces the current clip instead of being mixed on top of it.
  QVERIFY(sounds.PlayFile("two.wav", sndAsync));
  QVERIFY(sounds.Current() != first);
  // "No stop" leaves the sound still playing alone.
  QVERIFY(!sounds.PlayFile("one.wav", sndAsync | sndNoStop));
  QVERIFY(!sounds.PlayFile("three.wav", sndAsync));
  // Neither a missing file nor one that cannot be decoded plays; both return false.
  QVERIFY(!sounds.PlayFile("broken.wav", sndAsync));  // a file that is no sound is silent
  // Mixed out to the end, the sound is over and "no stop" plays again.
  std::vector<std::int16_t> out(SoundBank::kRate);
  sounds.Mixer().Mix(out.data(), static_cast<int>(out.size()));
  QVERIFY(!sounds.Mixer().Playing());
  // Once nothing plays, sndNoStop plays normally.
  QVERIFY(sounds.PlayFile("one.wav", sndAsync | sndNoStop));
}

void PiecesTest::soundDeviceThatAppearsLaterIsUsed() {
  QTemporaryDir dir;
  WriteWave(dir.filePath(QStringLiteral("rivuzi.wav")));
  WriteWave(dir.filePath(QStringLiteral("getin.wav")));
  WriteWave(dir.filePath(QStringLiteral("erase.wav")));
  Recording recording;
  bool streamOpen = false;
  int asked = 0;
  // The probe counts how often it is asked and answers with whatever streamOpen currently holds.
  SoundBank sounds(dir.path(), [&] {
    ++asked;
    return streamOpen;
  });
  // Start-up only lists the files: nobody is asked for a stream yet.
  QCOMPARE(asked, 0);
  QVERIFY(!sounds.PlayFile("rivuzi.wav", sndAsync | sndNoDefault));
  QVERIFY(!sounds.PlayFile("getin.wav", sndAsync | sndNoDefault));
  // Each play calls the probe once, so a device that turns up later is noticed on the next cue.
  QCOMPARE(asked, 2);  // each cue looks again
  QCOMPARE(sounds.ClipCount(), 0);

  streamOpen = true;  // the keeper found a sound server that started late
  QVERIFY(sounds.PlayFile("getin.wav", sndAsync | sndNoDefault));
  QVERIFY(sounds.HasDevice());
  // When the device is first found, only the requested clip is decoded straight away.
  QCOMPARE(sounds.ClipCount(), 1);  // the sound asked for, at once
  QVERIFY(sounds.Current() != nullptr);
  // The remaining two files are decoded once the event loop runs, giving three clips.
  QCoreApplication::processEvents();  // and the others a moment later
  QCOMPARE(sounds.ClipCount(), 3);
  QVERIFY(sounds.PlayFile("rivuzi.wav", sndAsync | sndNoDefault));
  // A missing name adds no clip, so the count stays at 3.
  QVERIFY(!sounds.PlayFile("missing.wav", sndAsync | sndNoDefault));
  QCOMPARE(sounds.ClipCount(), 3);

  // Even after a device has been seen, each play asks the probe again, so losing the stream makes
  // plays quiet.
  streamOpen = false;  // the server went away: quiet again, until it is back
  QVERIFY(!sounds.PlayFile("rivuzi.wav", sndAsync | sndNoDefault));
}

void PiecesTest::soundsWaitForTheFirstFrame() {
  QTemporaryDir dir;
  WriteWave(dir.filePath(QStringLiteral("ninten.wav")));
  WriteWave(dir.filePath(QStringLiteral("rivuzi.wav")));
  Recording recording;
  int asked = 0;
  SoundBank sounds(dir.path(), [&] {
    ++asked;
    return true;
  });
  // The widget is not shown yet, so it cannot have been painted.
  QWidget field;
  field.resize(40, 40);
  // Until this widget is painted, plays are accepted but held.
  sounds.HoldUntilPainted(&field);
  // Before the first frame: taken, but nothing is decoded and nothing plays.
  QVERIFY(sounds.PlayFile("rivuzi.wav", sndAsync | sndNoDefault));
  QVERIFY(sounds.PlayFile("NINTEN.wav", sndAsync | sndNoDefault));
  QVERIFY(sounds.Holding());
  // While held, the probe is not asked and nothing is decoded.
  QCOMPARE(asked, 0);
  QCOMPARE(sounds.ClipCount(), 0);
  QVERIFY(sounds.Current() == nullptr);
  QCoreApplication::processEvents();
  // Running events does not release the hold; only a paint of the widget does.
  QVERIFY(sounds.Holding());  // events alone do not let it go: only the paint

  field.show();
  QVERIFY(QTest::qWaitForWindowExposed(&field));
  // repaint() paints at once; QTRY then waits until the bank notices the paint.
  field.repaint();
  QTRY_VERIFY(!sounds.Holding());
  // Then the last sound asked for plays.
  QCOMPARE(asked, 1);
  QVERIFY(sounds.Current() != nullptr);
  QCOMPARE(sounds.Current(), sounds.ClipFor(QStringLiteral("ninten.wav")));
}

// ---------------------------------------------------------------------------
// Desktop

void PiecesTest::addressesOpened_data() {
  // An invalid QUrl in a row means UrlFor must refuse the target.
  QTest::addColumn<QString>("target");
  QTest::addColumn<QUrl>("url");  // invalid: nothing is opened
  // Absolute local paths become file URLs, and blanks in folder names are kept.
  QTest::newRow("help page") << "/opt/quillane/help/help.htm"
                             << QUrl::fromLocalFile(QStringLiteral("/opt/quillane/help/help.htm"));
  QTest::newRow("folder with blanks") << "/home/a b/help/help.htm"
                                      << QUrl::fromLocalFile(QStringLiteral("/home/a b/help/help.htm"));
  QTest::newRow("https") << "https://quillane.example.org/" << QUrl("https://quillane.example.org/");
  // Blanks around an http address are trimmed.
  QTest::newRow("http, blanks around") << "  http://wexley.example.org/ " << QUrl("http://wexley.example.org/");
  QTest::newRow("mailto") << "mailto:support@quillane.example.org?subject=QuillaneUserSupport"
                          << QUrl("mailto:support@quillane.example.org?subject=QuillaneUserSupport");
  // Other schemes, relative paths, plain words and blank strings give an invalid QUrl.
  QTest::newRow("ftp") << "ftp://example.org/" << QUrl();
  QTest::newRow("javascript") << "javascript:alert(1)" << QUrl();
  QTest::newRow("relative path") << "help/help.htm" << QUrl();
  QTest::newRow("caption") << "URL" << QUrl();
  QTest::newRow("blank") << "   " << QUrl();
}

void PiecesTest::addressesOpened() {
  QFETCH(QString, target);
  QFETCH(QUrl, url);
  // UrlFor is static, so it can be checked with no window.
  QCOMPARE(QtPlatform::UrlFor(target.toStdString()), url);
}

void PiecesTest::aboutMenuOpensAddresses() {
  TestGame game;
  UrlCatcher catcher;
  // Every scheme the About menu uses is sent to the catcher, so nothing really opens.
  for (const char* scheme : {"http", "https", "mailto", "file"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
  Command(game, "Quillane")->trigger();
  Command(game, "Mail")->trigger();
  Command(game, "Wexley")->trigger();
  Command(game, "Help")->trigger();
  // The help page follows the language: the Japanese edition, then the English one.
  game.window->SetLanguage(TLanguage::lnEnglish);
  Command(game, "Help")->trigger();
  game.window->SetLanguage(TLanguage::lnJapanese);
  // The handlers are removed before the comparison, while catcher still exists, so no scheme is
  // left pointing at a destroyed object.
  for (const char* scheme : {"http", "https", "mailto", "file"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  // The expected order matches the order of the triggers: home page, support mail, maker page,
  // Japanese help, English help.
  const QList<QUrl> expected{
      QUrl(QString::fromLatin1(address::kHomePage)),
      QUrl(QStringLiteral("mailto:%1?subject=QuillaneUserSupport").arg(QLatin1String(address::kSupportMail))),
      QUrl(QString::fromLatin1(address::kMakerPage)),
      QUrl::fromLocalFile(game.dir.filePath(QStringLiteral("help/help-ja.htm"))),
      QUrl::fromLocalFile(game.dir.filePath(QStringLiteral("help/help.htm")))};
  QCOMPARE(catcher.urls, expected);
}

void PiecesTest::copyFromTheLinkLabel() {
  TestGame game;
  // The clipboard is primed with another text so the check below proves the Copy command changed
  // it.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  UrlView* url = game.window->Url();
  // The callback runs once the context menu is up; it must find a single Copy action, trigger it,
  // and close the menu.
  WhenShown<QMenu>([](QMenu* menu) {
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy"));
    menu->actions().first()->trigger();
    menu->close();
  });
  // A synthetic right-click at local (3, 3), with the matching global point, opens the label's
  // menu.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), url->mapToGlobal(QPoint(3, 3)));
  // sendEvent delivers the event synchronously, so the menu and its callback have finished by the
  // next line.
  QCoreApplication::sendEvent(url, &event);
  // The label's text, "URL", is what gets copied.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("URL"));
}

// ---------------------------------------------------------------------------
// Dialogs

void PiecesTest::japaneseFont() {
  // UseGameFont replaces the application font, so the previous one is kept to put back.
  const QFont before = QApplication::font();
  if (!MainWindow::UseGameFont()) QSKIP("IPA P Gothic is not installed (Debian: fonts-ipafont-gothic)");
  const QFontInfo used(QApplication::font());
  // The previous font is restored before the comparisons, so a failed check does not leave later
  // tests with the game font.
  QApplication::setFont(before);
  QCOMPARE(used.family(), QStringLiteral("IPAPGothic"));
  QCOMPARE(used.pixelSize(), 12);
}

void PiecesTest::aboutBox() {
  TestGame game;
  bool seen = false;
  // Each size and position is checked against fixed pixel values, and every label must fit inside
  // the sunken panel's contents rectangle.
  WhenShown<AboutDialog>([&](AboutDialog* box) {
    seen = true;
    QCOMPARE(box->windowTitle(), QStringLiteral("バージョン情報"));
    QCOMPARE(box->size(), QSize(225, 153));
    QVERIFY(box->isModal());
    auto* panel = box->findChild<QFrame*>();
    QVERIFY(panel != nullptr);
    QCOMPARE(panel->geometry(), QRect(8, 8, 209, 105));
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    QCOMPARE(box->findChild<QWidget*>(QStringLiteral("ProgramIcon"))->geometry(), QRect(32, 16, 32, 32));
    auto* name = box->findChild<QLabel*>(QStringLiteral("ProductName"));
    QCOMPARE(name->text(), QStringLiteral("Quillane"));
    QCOMPARE(name->pos(), QPoint(78, 16));
    QCOMPARE(name->font().pixelSize(), 24);
    auto* version = box->findChild<QLabel*>(QStringLiteral("Version"));
    QCOMPARE(version->text(), QStringLiteral("Version 1.00"));
    QCOMPARE(version->pos(), QPoint(78, 40));  // under the name
    auto* credits = box->findChild<QLabel*>(QStringLiteral("Copyright"));
    QVERIFY(credits->text().contains(QLatin1String("Wexley")));
    QCOMPARE(credits->pos(), QPoint(78, 62));  // and the credits under both
    // Every text fits inside the panel.
    for (QLabel* text : {name, version, credits})
      QVERIFY2(panel->contentsRect().contains(text->geometry()), qPrintable(text->text()));
    QCOMPARE(box->OkButton()->geometry(), QRect(72, 119, 89, 26));
    QVERIFY(box->OkButton()->isDefault());
    // Centred on the screen, wherever the main window stands.
    const QPoint screenMiddle = box->screen()->availableGeometry().center();
    // The main window's centre must be more than 40 px from the screen centre; otherwise a box
    // centred on its parent could pass the next check too.
    QVERIFY((box->parentWidget()->geometry().center() - screenMiddle).manhattanLength() > 40);
    // The box centre must lie within 4 px (Manhattan distance) of the middle of the screen's
    // available area.
    QVERIFY2((box->geometry().center() - screenMiddle).manhattanLength() <= 4,
             qPrintable(QStringLiteral("box middle %1,%2").arg(box->geometry().center().x()).arg(box->geometry().center().y())));
    // Return triggers the default OK button, which closes the box, so no visible AboutDialog is
    // left afterwards.
    QTest::keyClick(box, Qt::Key_Return);  // Enter closes it
  });
  Command(game, "Version")->trigger();
  QVERIFY(seen);
  QVERIFY(VisibleTopLevel<AboutDialog>() == nullptr);
}

void PiecesTest::informationBoxShowsLineBreaks() {
  TestGame game;
  // A started game gives ReplayInfo something to describe.
  QVERIFY(game.StartGame());
  QString text, title;
  QMessageBox::StandardButtons buttons;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    title = box->windowTitle();
    buttons = box->standardButtons();
    // Clicking Ok closes the box so that trigger() returns.
    box->button(QMessageBox::Ok)->click();
  });
  Command(game, "ReplayInfo")->trigger();
  QCOMPARE(title, QStringLiteral("情報"));
  QCOMPARE(buttons, QMessageBox::Ok);
  // The fields appear one per line; an empty player name still shows its label followed by a
  // blank.
  QCOMPARE(text, QStringLiteral("PlayerName : \nDesigner : Wexley\nDesignerComment : round and round"));
}

void PiecesTest::fileDialogs_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QStringList>("shown");  // the filter list as the player reads it
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<bool>("save");
  // The filter strings are compared exactly as the player reads them; loading a stage also offers
  // replay files.
  QTest::newRow("Game, load")
      << "LoadStage"
      << QStringList{"Quillaneステージファイル(*.qst)", "Quillaneリプレイファイル （*.qrp)"} << "qst" << false;
  QTest::newRow("Replay, load") << "LoadReplay" << QStringList{"Quillaneリプレイファイル (*.qrp)"} << "qrp" << false;
  QTest::newRow("Replay, save") << "SaveReplay" << QStringList{"Quillaneリプレイファイル (*.qrp)"} << "qrp" << true;
}

void PiecesTest::fileDialogs() {
  QFETCH(QString, command);
  QFETCH(QStringList, shown);
  QFETCH(QString, suffix);
  QFETCH(bool, save);
  TestGame game;
  QTemporaryDir start;
  // All three start folders point into a fresh temporary folder, so the folder the dialog opens in
  // can be checked.
  game.Shell().StageFolder = game.Shell().ReplayFolder = game.Shell().SaveFolder = (start.path() + "/").toStdString();
  // A set name, so the save path can be seen offering it in the name prompt.
  game.Shell().PlayerNameSetting = "Mika";
  // Without this flag there is no own play for SaveReplay to save.
  if (save) game.Shell().HaveLastPlay = true;  // a play of one's own has ended

  QString askedName;
  bool nameAsked = false;
  // Saving first asks for the player name; the answer given here is stored even though the file
  // dialog is then cancelled.
  if (save)
    WhenShown<QInputDialog>([&](QInputDialog* ask) {
      nameAsked = true;
      askedName = ask->textValue();
      ask->setTextValue(QStringLiteral("Rin"));
      ask->accept();
    });
  bool seen = false;
  QStringList items;
  QString defaultSuffix, folder;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  bool confirms = false;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    seen = true;
    items = ComboItems(dialog);
    defaultSuffix = dialog->defaultSuffix();
    folder = dialog->directory().absolutePath();
    mode = dialog->acceptMode();
    // Overwrite confirmation counts as on unless DontConfirmOverwrite is set.
    confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    // Rejecting the dialog cancels the command, so nothing else may change.
    dialog->reject();
  });
  // The row's command name is the action's object name.
  Command(game, command.toLatin1().constData())->trigger();
  QVERIFY(seen);
  QCOMPARE(items, shown);
  QCOMPARE(defaultSuffix, suffix);
  QCOMPARE(folder, QDir(start.path()).absolutePath());
  QCOMPARE(mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (save) {
    QVERIFY(nameAsked);
    QCOMPARE(askedName, QStringLiteral("Mika"));
    QCOMPARE(game.Shell().PlayerNameSetting, std::string("Rin"));
    QVERIFY(confirms);
  }
  // Cancelled: nothing changed.
  QCOMPARE(int(game.Shell().GameMode), int(gmTitle));
}

void PiecesTest::replayLoaderStartsInTheKeptPlays() {
  TestGame game;
  const QString kept = game.dir.filePath(QStringLiteral("share/quillane/replays"));
  // The folder where kept replays live; the replay loader falls back to it.
  game.window->Platform().SetKeptPlaysFolder(kept.toStdString());
  struct Seen {
    QString folder;
    QList<QUrl> side;
  };
  // Each call arms a fresh file-dialog watcher, triggers LoadReplay, and returns the folder and
  // side bar the dialog opened with.
  const auto open = [&game] {
    Seen seen;
    WhenShown<QFileDialog>([&seen](QFileDialog* dialog) {
      seen.folder = dialog->directory().absolutePath();
      seen.side = dialog->sidebarUrls();
      dialog->reject();
    });
    Command(game, "LoadReplay")->trigger();
    return seen;
  };
  // No folder of its own yet: the kept plays, also in the side bar.
  game.Shell().ReplayFolder.clear();
  Seen seen = open();
  QCOMPARE(seen.folder, QDir(kept).absolutePath());
  QVERIFY(seen.side.contains(QUrl::fromLocalFile(kept)));
  // With a folder of its own it starts there, and the kept plays stay in the side bar.
  QTemporaryDir other;
  // A folder of its own becomes the start folder, but the kept plays stay in the side bar.
  game.Shell().ReplayFolder = (other.path() + "/").toStdString();
  seen = open();
  QCOMPARE(seen.folder, QDir(other.path()).absolutePath());
  QVERIFY(seen.side.contains(QUrl::fromLocalFile(kept)));
}

void PiecesTest::saverAndStageLoaderStartWhereThePlayersFilesAre() {
  TestGame game;
  const QString kept = game.dir.filePath(QStringLiteral("share/quillane/replays"));
  const QString own = game.dir.filePath(QStringLiteral("share/quillane/stages"));
  game.window->Platform().SetKeptPlaysFolder(kept.toStdString());
  game.window->Platform().SetStagesFolder(own.toStdString());
  // With the stage and save folders cleared, the dialogs must fall back to the player's folders
  // and not to the program's.
  game.Shell().StageFolder.clear();
  game.Shell().SaveFolder.clear();
  game.Shell().HaveLastPlay = true;  // a play of one's own has ended
  QString folder;
  QList<QUrl> side;
  // Arms a watcher that records the next file dialog's folder and side bar, then cancels it.
  const auto watch = [&] {
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
      folder = dialog->directory().absolutePath();
      side = dialog->sidebarUrls();
      dialog->reject();
    });
  };
  // Saving a replay: the kept plays, not the program's folder.
  WhenShown<QInputDialog>([&](QInputDialog* ask) {
    // Saving shows the name prompt before the file dialog, so the file-dialog watcher is armed
    // from inside the prompt's callback.
    watch();
    ask->accept();
  });
  Command(game, "SaveReplay")->trigger();
  QCOMPARE(folder, QDir(kept).absolutePath());
  // Loading a stage: the thirty stages, with them and the player's own in the side bar.
  const QString shipped = QFileInfo(game.StagePath()).absolutePath();
  // Loading a stage asks no name, so the watcher is armed directly.
  watch();
  Command(game, "LoadStage")->trigger();
  QCOMPARE(folder, QDir(shipped).absolutePath());
  QVERIFY(side.contains(QUrl::fromLocalFile(shipped)));
  QVERIFY(side.contains(QUrl::fromLocalFile(own)));
}

void PiecesTest::loadingAStageFromTheMenu() {
  TestGame game;
  QTemporaryDir other;
  const QString file = other.filePath(QStringLiteral("mine.qst"));
  // A designer name set here makes the loaded stage recognisable after loading.
  TStageData stage = TestStage();
  stage.Designer.Assign("Rin");
  QVERIFY(WriteStageFile(file, stage));
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();
  });
  Command(game, "LoadStage")->trigger();
  TGameShell& shell = game.Shell();
  // After loading, the current file is the one chosen, the game runs in single-stage mode, and the
  // stage folder becomes the file's folder with a trailing slash.
  QCOMPARE(shell.CurrentFile, file.toStdString());
  QCOMPARE(int(shell.GameMode), int(gmSingle));
  QCOMPARE(std::string(shell.Stage.Designer.Text()), std::string("Rin"));
  QCOMPARE(shell.StageFolder, (other.path() + "/").toStdString());
  // The reset and replay commands are enabled once a stage is loaded.
  QVERIFY(game.window->Action(MenuItem::ResetStage)->isEnabled());
  QVERIFY(game.window->Action(MenuItem::PlayReplay)->isEnabled());
  // One frame brings the stage to its ready state.
  game.Frame();
  QCOMPARE(int(shell.GameState), int(gsReady));
}

void PiecesTest::unreadableStageIsReported() {
  TestGame game;
  QTemporaryDir other;
  const QString file = other.filePath(QStringLiteral("short.qst"));
  QFile shortFile(file);
  QVERIFY(shortFile.open(QIODevice::WriteOnly));
  // 100 zero bytes, which the loader must refuse.
  shortFile.write(QByteArray(100, '\0'));
  shortFile.close();
  QString error, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    // The message-box watcher is armed only once the file dialog is up, because the error box
    // appears after the file is chosen.
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      error = box->text();
      title = box->windowTitle();
      icon = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();
  });
  Command(game, "LoadStage")->trigger();
  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(title, QStringLiteral("エラー"));
  // The error text names the file that could not be read.
  QVERIFY2(error.contains(file), qPrintable(error));
  // A failed load leaves the title screen as it was.
  QCOMPARE(int(game.Shell().GameMode), int(gmTitle));  // nothing was started
}

void PiecesTest::savingAsksBeforeReplacing() {
  TestGame game;
  QVERIFY(game.StartGame());
  QTemporaryDir out;
  // The name is typed without a suffix; the dialog's default suffix must turn it into record.qrp.
  const QString typed = out.filePath(QStringLiteral("record"));
  const QString saved = typed + QStringLiteral(".qrp");
  int confirmations = 0;
  auto save = [&](bool replace) {
    WhenShown<QInputDialog>([](QInputDialog* ask) { ask->accept(); });
    // replace is captured by value so each save keeps its own answer.
    WhenShown<QFileDialog>([&, replace](QFileDialog* dialog) {
      // A confirmation is expected only when the file already exists; a watcher is armed just for
      // that case.
      if (QFile::exists(saved))
        WhenShown<QMessageBox>([&, replace](QMessageBox* box) {
          ++confirmations;
          box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
      dialog->selectFile(typed);
      static_cast<QDialog*>(dialog)->accept();
      // After a No, the dialog stays open; rejecting it gives up the save.
      if (dialog->isVisible()) dialog->reject();  // not replaced: give up
    });
    Command(game, "SaveReplay")->trigger();
  };
  // The first save finds no file, so it asks nothing and writes a full replay of kSize bytes.
  save(true);
  QCOMPARE(confirmations, 0);
  QVERIFY(QFile::exists(saved));  // the default suffix was added
  QCOMPARE(QFileInfo(saved).size(), qint64(TReplayData::kSize));

  // Shrinking the file to 10 bytes marks it, so the next checks can tell whether it was
  // overwritten.
  QFile::resize(saved, 10);
  // Answering No leaves the 10-byte file; answering Yes writes kSize bytes again, and each of the
  // two asks once.
  save(false);
  QCOMPARE(confirmations, 1);
  QCOMPARE(QFileInfo(saved).size(), qint64(10));  // left alone
  save(true);
  QCOMPARE(confirmations, 2);
  QCOMPARE(QFileInfo(saved).size(), qint64(TReplayData::kSize));
}

// ---------------------------------------------------------------------------
// Places and pixels

void PiecesTest::settingsFilePlace_data() {
  // Each row gives the program path, whether the game is installed, whether the program's folder
  // is writable, the config home, and the settings path expected.
  QTest::addColumn<QString>("program");
  QTest::addColumn<bool>("installed");
  QTest::addColumn<bool>("writable");
  QTest::addColumn<QString>("configHome");
  QTest::addColumn<QString>("settings");
  // A writable, uninstalled program keeps its settings beside itself, with the extension replaced
  // by .ini (quillane.bin gives quillane.ini), and ignores the config home.
  QTest::newRow("beside the program") << "/home/rin/games/quillane/quillane" << false << true << "/home/rin/.config"
                                      << "/home/rin/games/quillane/quillane.ini";
  QTest::newRow("extension replaced") << "/opt/q/quillane.bin" << false << true << "/c" << "/opt/q/quillane.ini";
  // If the program's folder is not writable, the settings go under the config home; with no config
  // home, they fall back beside the program.
  QTest::newRow("unwritable build folder") << "/mnt/ro/quillane" << false << false << "/home/rin/.config"
                                           << "/home/rin/.config/quillane/quillane.ini";
  QTest::newRow("unwritable, no config home") << "/mnt/ro/quillane" << false << false << "" << "/mnt/ro/quillane.ini";
  // An installed program always uses the config home, even when its folder is writable.
  QTest::newRow("installed") << "/usr/games/quillane" << true << false << "/home/rin/.config"
                             << "/home/rin/.config/quillane/quillane.ini";
  // root can write /usr/games, and still the settings go to its own folder
  QTest::newRow("installed, run as root") << "/usr/games/quillane" << true << true << "/root/.config"
                                          << "/root/.config/quillane/quillane.ini";
  // Installed with no config home, the result is an empty path.
  QTest::newRow("installed, no config home") << "/usr/games/quillane" << true << true << "" << "";
}

void PiecesTest::settingsFilePlace() {
  QFETCH(QString, program);
  QFETCH(bool, installed);
  QFETCH(bool, writable);
  QFETCH(QString, configHome);
  QFETCH(QString, settings);
  // ChooseSettingsPath takes everything as arguments and reads nothing itself, so no files are
  // needed.
  QCOMPARE(QString::fromStdString(ChooseSettingsPath(program.toStdString(), installed, writable, configHome)),
           settings);
}

// The data beside the program wins; otherwise the installed folder found from the program's.
void PiecesTest::dataFolderPlace() {
  // A temporary root copies the layout of a program under usr/games with data under
  // usr/share/games/quillane.
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const QString games = root.filePath(QStringLiteral("usr/games"));
  const QString share = root.filePath(QStringLiteral("usr/share/games/quillane"));
  QVERIFY(QDir().mkpath(games));
  const std::string gamesSlash = (games + QLatin1Char('/')).toStdString();
  const std::string shareSlash = (share + QLatin1Char('/')).toStdString();
  // The relative path leads from the program's folder to the installed data folder.
  const std::string relative = "../share/games/quillane";
  // nothing anywhere: the program's folder, whose missing files the game handles
  QCOMPARE(ChooseDataFolder(gamesSlash, relative), gamesSlash);
  QVERIFY(!IsInstalledLayout(gamesSlash, ChooseDataFolder(gamesSlash, relative)));
  // installed: data under share, found from the program's folder
  QVERIFY(QDir().mkpath(share + QStringLiteral("/system/stages")));
  QCOMPARE(ChooseDataFolder(gamesSlash, relative), shareSlash);
  QCOMPARE(ChooseDataFolder(games.toStdString(), relative), shareSlash);
  QVERIFY(IsInstalledLayout(gamesSlash, shareSlash));
  // a build folder: its own data beside the program comes first
  QVERIFY(QDir().mkpath(games + QStringLiteral("/system")));
  QCOMPARE(ChooseDataFolder(gamesSlash, relative), gamesSlash);
  QVERIFY(!IsInstalledLayout(gamesSlash, games.toStdString()));
  // a file called system is not the data
  QVERIFY(QDir(games + QStringLiteral("/system")).removeRecursively());
  QFile plain(games + QStringLiteral("/system"));
  QVERIFY(plain.open(QIODevice::WriteOnly));
  plain.close();
  QCOMPARE(ChooseDataFolder(gamesSlash, relative), shareSlash);
}

void PiecesTest::wholeFactors_data() {
  // Fractional factors are rounded down (1.25 and 1.5 give 1, 2.5 gives 2), a value just short of
  // a whole number counts as that number (1.9999999 gives 2), and anything below 1 gives 1.
  QTest::addColumn<double>("scale");
  QTest::addColumn<int>("factor");
  QTest::newRow("100 %") << 1.0 << 1;
  QTest::newRow("125 %") << 1.25 << 1;
  QTest::newRow("150 %") << 1.5 << 1;
  QTest::newRow("nearly 200 %") << 1.9999999 << 2;
  QTest::newRow("200 %") << 2.0 << 2;
  QTest::newRow("250 %") << 2.5 << 2;
  QTest::newRow("300 %") << 3.0 << 3;
  QTest::newRow("75 %") << 0.75 << 1;
}

void PiecesTest::wholeFactors() {
  QFETCH(double, scale);
  QFETCH(int, factor);
  // WholeFactor maps a screen's scale to the whole factor the game draws with.
  QCOMPARE(WholeFactor(scale), factor);
}

// Each number in the string is made whole by the same rule, names and separators are kept, a
// trailing separator is dropped, and anything that is not a number is kept as it is.
void PiecesTest::wholeScaleVariables_data() {
  QTest::addColumn<QString>("given");
  QTest::addColumn<QString>("whole");
  QTest::newRow("one factor") << "1.5" << "1";
  QTest::newRow("whole already") << "2" << "2";
  QTest::newRow("per screen") << "eDP-1=1.5;HDMI-1=2.25" << "eDP-1=1;HDMI-1=2";
  QTest::newRow("list without names") << "1.25;3" << "1;3";
  QTest::newRow("trailing separator") << "DP-2=2.5;" << "DP-2=2";
  QTest::newRow("not a number kept") << "DP-2=big" << "DP-2=big";
}

void PiecesTest::wholeScaleVariables() {
  QFETCH(QString, given);
  QFETCH(QString, whole);
  // WholeScaleFactors works on the string alone and does not read the environment.
  QCOMPARE(WholeScaleFactors(given), whole);
}

// 1.5 is included even though screens usually report whole ratios, so the fractional path is
// covered too.
void PiecesTest::crispDrawing_data() {
  QTest::addColumn<double>("ratio");
  QTest::newRow("100 %") << 1.0;
  QTest::newRow("150 %, should a screen report it") << 1.5;
  QTest::newRow("200 %") << 2.0;
  QTest::newRow("300 %") << 3.0;
}

void PiecesTest::crispDrawing() {
  QFETCH(double, ratio);
  // A picture of single-pixel checks in two colours: any smoothing would mix them.
  QImage checks(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < checks.height(); ++y)
    for (int x = 0; x < checks.width(); ++x) checks.setPixel(x, y, (x + y) % 2 ? 0xFFFF0000u : 0xFF0000FFu);
  // The canvas is one logical pixel larger than the picture in each direction, rounded up. At
  // ratio 1.5: width ceil(61.5) = 62, height ceil(46.5) = 47.
  const int width = int(std::ceil(41 * ratio)), height = int(std::ceil(31 * ratio));
  QImage canvas(width, height, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  // With the device pixel ratio set, the painter works in logical pixels and the image holds
  // device pixels.
  canvas.setDevicePixelRatio(ratio);
  {
    // The painter is scoped so it finishes before the pixels are read.
    QPainter painter(&canvas);
    DrawCrisp(painter, QPoint(0, 0), checks);
  }
  // The picture covers exactly its logical size and every device pixel is one of its pixels.
  const int right = int(std::lround(40 * ratio)), bottom = int(std::lround(30 * ratio));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const QRgb p = canvas.pixel(x, y);
      if (x < right && y < bottom)
        QVERIFY2(p == 0xFFFF0000u || p == 0xFF0000FFu, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
      else
        QCOMPARE(p, QRgb(0xFF000000u));
    }
  // With a whole ratio each game pixel is a k x k square of its own colour.
  const int k = int(ratio);
  // For whole ratios, d runs over the k × k offsets, with x offset d % k and y offset d / k; at k
  // = 2, d = 3 is (1, 1). At 1.5, k = 1 differs from the ratio, so this check is skipped.
  if (k == ratio)
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        for (int d = 0; d < k * k; ++d) QCOMPARE(canvas.pixel(k * x + d % k, k * y + d / k), checks.pixel(x, y));
}

int main(int argc, char** argv) {
  // The platform is chosen when QApplication is built, so offscreen is set before that unless the
  // environment names another; this is why the file has its own main instead of QTEST_MAIN.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PiecesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_pieces.moc"
