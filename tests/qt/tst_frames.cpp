// Golden frames: stage 6's solution played headless with the real pictures; the
// composed frame at a few moments (READY, play, the clear, a demonstration mark)
// must equal the stored picture pixel for pixel. QUILLANE_UPDATE_GOLDEN=1 writes
// the pictures anew after a deliberate change of the art or of the drawing.
#include <QImage>
#include <QtTest>

#include <fstream>
#include <iterator>
#include <vector>

#include "Crisp.h"
#include "QtPictures.h"
#include "app/GameShell.h"
#include "app/VirtualPlatform.h"

using namespace quillane;

class TestFrames : public QObject {
  Q_OBJECT

 private slots:
  void frames_data();
  void frames();
};

void TestFrames::frames_data() {
  QTest::addColumn<int>("state");       // the state whose first frame is compared
  QTest::addColumn<int>("extra");       // frames after reaching it
  QTest::addColumn<QString>("golden");
  QTest::newRow("ready") << int(gsReady) << 10 << "stage6-ready.png";
  QTest::newRow("play") << int(gsPlay) << 120 << "stage6-play.png";
  QTest::newRow("clear") << int(gsClear) << 20 << "stage6-clear.png";
}

void TestFrames::frames() {
  QFETCH(int, state);
  QFETCH(int, extra);
  QFETCH(QString, golden);

  std::ifstream in(QUILLANE_SOURCE_DIR "/tests/solutions/006.qrp", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QVERIFY(bytes.size() >= TReplayData::kSize);

  ResourcePictures pictures;
  VirtualPlatform platform(pictures);
  TGameShell shell(platform);
  shell.StartUp("/nonexistent/", "");
  // As the Replay menu's Load does.
  shell.GameMode = gmSingle;
  shell.ReplayRec.Read(std::span<const std::uint8_t, TReplayData::kSize>(bytes.data(), TReplayData::kSize));
  shell.Player.ResetScoreBoard();
  shell.StartStage(true, "006.qrp");
  int steps = 0;
  while (shell.GameState != state && steps < 5000) {
    platform.Step(shell);
    ++steps;
  }
  QCOMPARE(int(shell.GameState), state);
  for (int i = 0; i < extra; ++i) platform.Step(shell);

  const QImage frame = ToImage(shell.FrameBmp);
  const QString path = QStringLiteral(QUILLANE_SOURCE_DIR "/tests/golden/frames/") + golden;
  if (qEnvironmentVariableIsSet("QUILLANE_UPDATE_GOLDEN")) {
    QVERIFY(frame.save(path));
    QSKIP("golden frame written");
  }
  const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
  QVERIFY2(!expected.isNull(), qPrintable(path + " is missing; run with QUILLANE_UPDATE_GOLDEN=1"));
  QCOMPARE(expected.size(), frame.size());
  int differing = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      differing += (frame.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
  QCOMPARE(differing, 0);
}

QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"
