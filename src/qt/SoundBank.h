// The game's sounds: every *.wav of the data folder, decoded once into a clip
// and played through the one mixed output stream (AudioDevice), so that a cue
// starts within a few milliseconds. Start-up only lists the files; a clip is
// decoded when its sound first plays, and the rest a moment later, off the path
// to the first frame. A new sound cuts off the one still playing. While the
// output stream is not open (no sound server yet, a server gone) every play
// answers false, quietly, and the stream's keeper keeps looking, so a server
// that turns up later is used from then on.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "ui/Mixer.h"
#include "ui/Wave.h"

class QWidget;

namespace quillane {

class AudioDevice;

class SoundBank : public SoundOutput {
 public:
  // Answers whether the output stream is open now.
  using DeviceProbe = std::function<bool()>;
  static constexpr int kRate = 48000;

  // Lists every *.wav of folder and opens the output stream once the event loop runs.
  explicit SoundBank(const QString& folder);
  // withDevice false: never plays (no output stream is ever opened).
  SoundBank(const QString& folder, bool withDevice);
  // Mixes without a stream of its own; probe tells whether a stream is open.
  SoundBank(const QString& folder, DeviceProbe probe);
  ~SoundBank() override;

  bool PlayFile(const char* name, std::uint16_t flags) override;

  // True while the output stream is open.
  bool HasDevice() const { return probe_ && probe_(); }
  // Decodes the clips of every sound file not decoded yet.
  void PrepareAll();
  // Holds every sound back, and the output stream's opening too, until the
  // widget has been painted for the first time: the start-up sound waits until
  // the first frame is on the screen. Of the sounds asked for meanwhile the last
  // one plays then (a new sound cuts off the one before anyway); they count as
  // accepted. It waits up to kHeldSoundWaitMilliseconds for the stream to open.
  static constexpr int kHeldSoundWaitMilliseconds = 1000;
  static constexpr int kHeldSoundPollMilliseconds = 10;
  void HoldUntilPainted(QWidget* widget);
  bool Holding() const { return holding_; }
  // The sound file a name finds (bare name, any case), "" when there is none.
  QString FileFor(const char* name) const;
  // The clip last started, or nullptr.
  const SoundClip* Current() const { return current_; }
  // The clip of a sound file, decoding it now; nullptr when it cannot be played.
  const SoundClip* ClipFor(const QString& bareName);
  int ClipCount() const { return static_cast<int>(clips_.size()); }
  SoundMixer& Mixer() { return mixer_; }

  // Keeps Qt's complaints about a missing sound server out of the log.
  static void SilenceMissingDeviceWarnings();

 private:
  void Release();
  void PlayHeld();

  SoundMixer mixer_{kRate};
  std::unique_ptr<AudioDevice> device_;
  DeviceProbe probe_;
  bool holding_ = false;
  bool prepareAsked_ = false;
  QString heldName_;
  std::uint16_t heldFlags_ = 0;
  QObject timerOwner_;  // ends the deferred PrepareAll with the bank
  QHash<QString, QString> files_;  // lower-case file name -> path
  QHash<QString, const SoundClip*> byFile_;  // nullptr: the file cannot be played
  std::vector<std::unique_ptr<SoundClip>> clips_;
  const SoundClip* current_ = nullptr;
};

}  // namespace quillane
