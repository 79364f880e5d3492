// The game's sounds: one QSoundEffect per sound file of the program's folder,
// made once and kept, so that a cue starts within a frame. Start-up only lists
// the files; an effect is made when its sound first plays, and the rest a moment
// later, off the path to the first frame. A new sound cuts off the one still
// playing. While no audio output device has been found, every play asks for one
// again, so a device that turns up later (a sound server started late, a headset
// plugged in) is used from then on; without one every play answers false, quietly.
#pragma once

#include <QHash>
#include <QObject>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "ui/Wave.h"

class QSoundEffect;
class QWidget;

namespace quillane {

class SoundBank : public SoundOutput {
 public:
  // Answers whether an audio output device is there now.
  using DeviceProbe = std::function<bool()>;

  // Lists every *.wav of folder; the default asks the system for a device.
  explicit SoundBank(const QString& folder);
  // withDevice false: never plays (no device is ever looked for).
  SoundBank(const QString& folder, bool withDevice);
  // probe is asked at a play while no device has been found; an empty probe never finds one.
  SoundBank(const QString& folder, DeviceProbe probe);
  ~SoundBank() override;

  bool PlayFile(const char* name, std::uint16_t flags) override;

  // True once an audio output device has been found.
  bool HasDevice() const { return hasDevice_; }
  // Makes the effects of every sound file not made yet (when there is a device).
  void PrepareAll();
  // Holds every sound back until the widget has been painted for the first time:
  // the look-up of the audio device and the start-up sound wait until the first
  // frame is on the screen. Of the sounds asked for meanwhile the last one plays
  // then (a new sound cuts off the one before anyway); they count as accepted.
  void HoldUntilPainted(QWidget* widget);
  bool Holding() const { return holding_; }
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
  bool FindDevice();
  QSoundEffect* EffectFor(const QString& bare);

  void Release();

  DeviceProbe probe_;
  bool holding_ = false;
  QString heldName_;
  std::uint16_t heldFlags_ = 0;
  bool hasDevice_ = false;
  QObject timerOwner_;  // ends the deferred PrepareAll with the bank
  QHash<QString, QString> files_;  // lower-case file name -> path
  QHash<QString, QSoundEffect*> byFile_;
  std::vector<std::unique_ptr<QSoundEffect>> effects_;
  QSoundEffect* current_ = nullptr;
};

}  // namespace quillane
