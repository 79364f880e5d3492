// Sound effects kept ready for the whole run.
#include "SoundBank.h"

#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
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

SoundBank::SoundBank(const QString& folder) : SoundBank(folder, SystemHasAudioOutput()) {}

SoundBank::SoundBank(const QString& folder, bool withDevice) : hasDevice_(withDevice) {
  const QDir dir(folder);
  const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
  for (const QFileInfo& info : entries) {
    if (info.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0) continue;
    files_.insert(info.fileName().toLower(), info.absoluteFilePath());
  }
  if (!hasDevice_) return;
  for (auto it = files_.cbegin(); it != files_.cend(); ++it) {
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(it.value()));
    byFile_.insert(it.key(), effect.get());
    effects_.push_back(std::move(effect));
  }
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

bool SoundBank::PlayFile(const char* name, std::uint16_t flags) {
  if (!hasDevice_ || name == nullptr) return false;
  const QString bare = QFileInfo(QString::fromLocal8Bit(name)).fileName().toLower();
  QSoundEffect* effect = byFile_.value(bare);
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
