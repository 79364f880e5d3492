// What start-up leaves for later: the built-in pictures decoded on a thread of
// their own, and the sound stream opened only after the first frame.
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <cstdlib>

#include "Crisp.h"
#include "MainWindow.h"
#include "QtPictures.h"
#include "SoundBank.h"
#include "ui/Mixer.h"

using namespace quillane;

namespace {
// A short 8-bit mono sound file.
void WriteWave(const QString& path) {
  const QByteArray data(800, char(0x90));
  QByteArray wav("RIFF");
  const auto le = [&wav](quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav.append(char((v >> (8 * i)) & 0xFF));
  };
  le(36 + static_cast<quint32>(data.size()), 4);
  wav.append("WAVEfmt ");
  le(16, 4);
  le(1, 2);     // PCM
  le(1, 2);     // mono
  le(8000, 4);  // samples per second
  le(8000, 4);  // bytes per second
  le(1, 2);
  le(8, 2);
  wav.append("data");
  le(static_cast<quint32>(data.size()), 4);
  wav.append(data);
  QFile out(path);
  QVERIFY(out.open(QIODevice::WriteOnly));
  out.write(wav);
}
}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Every embedded picture comes out of the store pixel for pixel as a plain
  // decode gives it, whichever order they are asked for in, and each as often
  // as it is asked for.
  void picturesDecodedAheadAreThePictures() {
    ResourcePictures::DecodeAhead();
    ResourcePictures pictures;
    QStringList names = pictures.Names();
    QVERIFY(names.size() >= 10);
    names.sort();
    std::reverse(names.begin(), names.end());  // not the order they are decoded in
    for (const QString& name : names) {
      Bitmap direct;
      CopyFromImage(QImage(pictures.PathOf(name.toStdString())), direct);
      for (const std::string& asked : {name.toUpper().toStdString(), name.toStdString() + ".png"}) {
        Bitmap ahead;
        QVERIFY2(pictures.LoadPicture(asked, ahead), asked.c_str());
        QVERIFY2(ahead == direct, asked.c_str());
      }
    }
    Bitmap none;
    QVERIFY(!pictures.LoadPicture("no such picture", none));
    QVERIFY(none.Empty());
  }

  // A window's bank looks for the stream only once the first frame is painted;
  // the start-up sound asked for before then waits for the stream and plays on it.
  // SDL's dummy driver stands in for a sound server.
  void startUpSoundWaitsForTheStreamOpenedAfterTheFirstFrame() {
    qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    WriteWave(dir.filePath(QStringLiteral("ninten.wav")));
    SoundBank sounds(dir.path());
    QWidget field;
    field.resize(40, 40);
    sounds.HoldUntilPainted(&field);
    QVERIFY(sounds.PlayFile("ninten.wav", sndAsync | sndNoDefault));
    QTest::qWait(300);  // events and time alone open nothing
    QVERIFY(!sounds.HasDevice());
    QVERIFY(sounds.Current() == nullptr);

    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.repaint();
    QTRY_VERIFY_WITH_TIMEOUT(sounds.HasDevice(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(sounds.Current(), sounds.ClipFor(QStringLiteral("ninten.wav")), 2000);
  }

  // The window leaves the creatures' and the signs' sheets and the title
  // picture out of start-up (the opening shows none of them) and makes them
  // once the field is painted.
  void spriteSheetsAreMadeOnceTheFieldIsPainted() {
    MainWindow::Setup setup;
    QTemporaryDir dir;
    setup.appDir = (dir.path() + QLatin1Char('/')).toStdString();
    setup.settingsPath = dir.filePath(QStringLiteral("quillane.ini")).toStdString();
    setup.sound = false;
    setup.realPacing = false;
    MainWindow window(setup);
    QVERIFY(window.Shell().PlayerSprites == nullptr);
    QCOMPARE(window.Shell().TitleBmp.Width(), 0);
    window.show();
    window.Shell().ShowFirstFrame();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(window.Shell().SmallLogoSprites != nullptr, 5000);
    QVERIFY(window.Shell().PlayerSprites != nullptr && window.Shell().EnemySprites[3] != nullptr);
    QCOMPARE(window.Shell().TitleBmp.Width(), kFieldWidth);
  }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
