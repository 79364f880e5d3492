// The game's sounds: one QSoundEffect per sound file of the program's folder,
// made once at start-up and kept, so that a cue starts within a frame. A new
// sound cuts off the one still playing. Without an audio output device nothing
// is loaded and every play answers false, quietly.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "ui/Wave.h"

class QSoundEffect;

namespace quillane {

class SoundBank : public SoundOutput {
 public:
  // Loads every *.wav of folder when withDevice is true (the default asks the system).
  explicit SoundBank(const QString& folder);
  SoundBank(const QString& folder, bool withDevice);
  ~SoundBank() override;

  bool PlayFile(const char* name, std::uint16_t flags) override;

  // True when an audio output device was found at start-up.
  bool HasDevice() const { return hasDevice_; }
  // The sound file a name finds (bare name, any case), "" when there is none.
  QString FileFor(const char* name) const;
  // The effect last started, or nullptr.
  const QSoundEffect* Current() const { return current_; }
  int EffectCount() const { return static_cast<int>(effects_.size()); }

  // True when the system has an audio output device.
  static bool SystemHasAudioOutput();
  // Keeps Qt Multimedia's complaints about a missing sound server out of the log.
  static void SilenceMissingDeviceWarnings();

 private:
  bool hasDevice_ = false;
  QHash<QString, QString> files_;  // lower-case file name -> path
  QHash<QString, QSoundEffect*> byFile_;
  std::vector<std::unique_ptr<QSoundEffect>> effects_;
  QSoundEffect* current_ = nullptr;
};

}  // namespace quillane
