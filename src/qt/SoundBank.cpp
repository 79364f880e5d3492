// Sound clips kept ready for the whole run, played through the one output stream.
#include "SoundBank.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "AudioDevice.h"
#include "SoundLog.h"

namespace quillane {

namespace {
QtMessageHandler previousHandler = nullptr;

// The largest sound file the bank reads: far above any cue, far below trouble.
constexpr qint64 kMaxSoundFileBytes = 16 << 20;

// Messages Qt Multimedia gives when no sound server or device is there.
bool IsMissingDeviceNoise(const QMessageLogContext& context, const QString& message) {
  const QLatin1String category(context.category ? context.category : "");
  return category.startsWith(QLatin1String("qt.multimedia")) ||
         message.startsWith(QLatin1String("PulseAudioService:")) ||
         message.contains(QLatin1String("pa_context_connect"));
}

void FilteringHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg && type != QtCriticalMsg && IsMissingDeviceNoise(context, message)) return;
  if (previousHandler) previousHandler(type, context, message);
}

// The bare, lower-case file name a sound is asked for by.
QString BareName(const char* name) { return QFileInfo(QString::fromLocal8Bit(name)).fileName().toLower(); }
}  // namespace

void SoundBank::SilenceMissingDeviceWarnings() {
  // Goes in front of the handler in use; a second call does not stack a second filter.
  const QtMessageHandler current = qInstallMessageHandler(FilteringHandler);
  if (current != FilteringHandler) previousHandler = current;
}

SoundBank::SoundBank(const QString& folder) : SoundBank(folder, true) {}

SoundBank::SoundBank(const QString& folder, bool withDevice) : SoundBank(folder, DeviceProbe()) {
  if (!withDevice) return;
  device_ = std::make_unique<AudioDevice>(mixer_);
  probe_ = [device = device_.get()] { return device->IsOpen(); };
  // The stream is looked for once the event loop runs, or, for a bank held until
  // the first frame, once that frame is painted.
  QTimer::singleShot(0, &timerOwner_, [this] {
    if (!holding_) device_->Start();
  });
}

SoundBank::SoundBank(const QString& folder, DeviceProbe probe) : probe_(std::move(probe)) {
  const QDir dir(folder);
  // Regular files only: a pipe or a device called *.wav is passed over.
  const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
  for (const QFileInfo& info : entries) {
    if (info.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0) continue;
    files_.insert(info.fileName().toLower(), info.absoluteFilePath());
  }
}

SoundBank::~SoundBank() {
  // The stream goes first: its thread reads the clips.
  device_.reset();
  mixer_.StopAll();
}

const SoundClip* SoundBank::ClipFor(const QString& bare) {
  const auto made = byFile_.constFind(bare);
  if (made != byFile_.cend()) return made.value();
  const auto file = files_.constFind(bare);
  if (file == files_.cend()) return nullptr;
  const SoundClip* result = nullptr;
  QFile in(file.value());
  if (in.open(QIODevice::ReadOnly) && in.size() <= kMaxSoundFileBytes) {
    const QByteArray bytes = in.read(kMaxSoundFileBytes);
    auto clip = std::make_unique<SoundClip>();
    const std::string why = DecodeWave(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                       static_cast<std::size_t>(bytes.size()), kRate, *clip);
    if (why.empty() && !clip->samples.empty()) {
      result = clip.get();
      clips_.push_back(std::move(clip));
    } else if (sound_log::On()) {
      sound_log::Note("cannot play", (bare + QStringLiteral(": ") + QString::fromStdString(why)).toLocal8Bit().constData());
    }
  }
  byFile_.insert(bare, result);
  return result;
}

void SoundBank::PrepareAll() {
  for (auto it = files_.cbegin(); it != files_.cend(); ++it) ClipFor(it.key());
}

QString SoundBank::FileFor(const char* name) const {
  if (name == nullptr) return {};
  // A bare name: any folder part is ignored, the sounds all lie in the data folder.
  return files_.value(BareName(name));
}

namespace {
// Lets the bank go once the widget's first paint is done.
class FirstPaintRelease : public QObject {
 public:
  FirstPaintRelease(QWidget* widget, std::function<void()> release)
      : QObject(widget), release_(std::move(release)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && release_) {
      watched->removeEventFilter(this);
      // After the paint has been flushed, from the event loop.
      QTimer::singleShot(0, this, [this] {
        auto release = std::move(release_);
        release_ = nullptr;
        release();
      });
    }
    return false;
  }

 private:
  std::function<void()> release_;
};
}  // namespace

void SoundBank::HoldUntilPainted(QWidget* widget) {
  if (widget == nullptr) return;
  holding_ = true;
  widget->installEventFilter(new FirstPaintRelease(widget, [this, guard = QPointer<QObject>(&timerOwner_)] {
    if (guard) Release();
  }));
}

void SoundBank::Release() {
  if (!holding_) return;
  holding_ = false;
  if (device_) device_->Start();
  if (heldName_.isEmpty()) return;
  if (!device_ || HasDevice()) {
    PlayHeld();
    return;
  }
  // The stream is being opened: the start-up sound waits for it, a little.
  auto* wait = new QTimer(&timerOwner_);
  wait->setInterval(kHeldSoundPollMilliseconds);
  const auto started = std::chrono::steady_clock::now();
  QObject::connect(wait, &QTimer::timeout, wait, [this, wait, started] {
    const bool late = std::chrono::steady_clock::now() - started >
                      std::chrono::milliseconds(kHeldSoundWaitMilliseconds);
    if (heldName_.isEmpty() || HasDevice() || late) {
      wait->deleteLater();
      wait->stop();
      if (late && !HasDevice()) sound_log::Note("no stream for the start-up sound");
      PlayHeld();
    }
  });
  wait->start();
}

void SoundBank::PlayHeld() {
  if (heldName_.isEmpty()) return;
  const QByteArray name = heldName_.toLocal8Bit();
  heldName_.clear();
  PlayFile(name.constData(), heldFlags_);
}

bool SoundBank::PlayFile(const char* name, std::uint16_t flags) {
  if (name == nullptr) return false;
  if (holding_) {
    heldName_ = QString::fromLocal8Bit(name);
    heldFlags_ = flags;
    return true;
  }
  heldName_.clear();  // a sound waiting for the stream is cut off by a newer one
  if (!HasDevice()) {
    sound_log::Note("refused, no stream:", name);
    return false;
  }
  if (!prepareAsked_) {
    // The other clips are decoded once the event loop has had its turn.
    prepareAsked_ = true;
    QTimer::singleShot(0, &timerOwner_, [this] { PrepareAll(); });
  }
  const SoundClip* clip = ClipFor(BareName(name));
  if (clip == nullptr) return false;
  // Every sound plays asynchronously: the frame pump never waits for one.
  // "No stop": a sound still playing is left alone and the new one is not played.
  if (!mixer_.Play(clip, (flags & sndLoop) != 0, (flags & sndNoStop) != 0)) return false;
  current_ = clip;
  sound_log::Note("play", name);
  return true;
}

}  // namespace quillane
