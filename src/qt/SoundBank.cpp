// Sound effects kept ready for the whole run.
#include "SoundBank.h"

#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QUrl>

namespace quillane {

namespace {
QtMessageHandler previousHandler = nullptr;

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
}  // namespace

void SoundBank::SilenceMissingDeviceWarnings() {
  // Goes in front of the handler in use; a second call does not stack a second filter.
  const QtMessageHandler current = qInstallMessageHandler(FilteringHandler);
  if (current != FilteringHandler) previousHandler = current;
}

bool SoundBank::SystemHasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

SoundBank::SoundBank(const QString& folder) : SoundBank(folder, DeviceProbe(&SystemHasAudioOutput)) {}

SoundBank::SoundBank(const QString& folder, bool withDevice)
    : SoundBank(folder, withDevice ? DeviceProbe([] { return true; }) : DeviceProbe()) {}

SoundBank::SoundBank(const QString& folder, DeviceProbe probe) : probe_(std::move(probe)) {
  const QDir dir(folder);
  const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
  for (const QFileInfo& info : entries) {
    if (info.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0) continue;
    files_.insert(info.fileName().toLower(), info.absoluteFilePath());
  }
}

bool SoundBank::FindDevice() {
  if (hasDevice_) return true;
  if (!probe_ || !probe_()) return false;
  hasDevice_ = true;
  // The other sounds are made once the event loop has had its turn.
  QTimer::singleShot(0, &timerOwner_, [this] { PrepareAll(); });
  return true;
}

QSoundEffect* SoundBank::EffectFor(const QString& bare) {
  if (QSoundEffect* made = byFile_.value(bare)) return made;
  const auto file = files_.constFind(bare);
  if (file == files_.cend()) return nullptr;
  auto effect = std::make_unique<QSoundEffect>();
  effect->setSource(QUrl::fromLocalFile(file.value()));
  QSoundEffect* raw = effect.get();
  byFile_.insert(bare, raw);
  effects_.push_back(std::move(effect));
  return raw;
}

void SoundBank::PrepareAll() {
  if (!hasDevice_) return;
  for (auto it = files_.cbegin(); it != files_.cend(); ++it) EffectFor(it.key());
}

SoundBank::~SoundBank() {
  if (current_) current_->stop();
}

QString SoundBank::FileFor(const char* name) const {
  if (name == nullptr) return {};
  // A bare name: any folder part is ignored, the sounds all lie beside the program.
  const QString bare = QFileInfo(QString::fromLocal8Bit(name)).fileName().toLower();
  return files_.value(bare);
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
  if (!FindDevice()) return false;
  const QString bare = QFileInfo(QString::fromLocal8Bit(name)).fileName().toLower();
  QSoundEffect* effect = EffectFor(bare);
  if (effect == nullptr || effect->status() == QSoundEffect::Error) return false;
  // "No stop": a sound still playing is left alone and the new one is not played.
  if ((flags & sndNoStop) && current_ && current_->isPlaying()) return false;
  if (current_) current_->stop();
  // Every sound plays asynchronously: the frame pump never waits for one.
  effect->setLoopCount((flags & sndLoop) ? QSoundEffect::Infinite : 1);
  effect->play();
  current_ = effect;
  return true;
}

}  // namespace quillane
