// AudioDevice: the one output stream of the game's sounds, through SDL2's
// audio. A keeper thread opens the stream, watches it and opens it again when
// it is lost; while there is none it looks again every kRetryMilliseconds, so
// that a sound server that starts after the game (or comes back after a
// restart) is used within a fraction of a second. The stream is named
// "Quillane" and carries the game's icon name, for the desktop's mixer.
//
// SDL2 rather than Qt Multimedia: Qt's QSoundEffect opens a stream of its own
// for every sound, names it after Qt, and never looks for a server that was
// not there when the program started; SDL2's audio gives one stream with a
// small buffer that the program fills itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quillane {

class SoundMixer;

class AudioDevice {
 public:
  static constexpr int kRetryMilliseconds = 250;
  static constexpr int kBufferFrames = 256;  // about 5 ms at 48 kHz

  // The mixer must outlive the device. Nothing is opened before Start.
  explicit AudioDevice(SoundMixer& mixer);
  // Closes the stream and ends the keeper.
  ~AudioDevice();
  // Starts the keeper (a second call does nothing). Called once the window's
  // first frame is on the screen: loading the sound library and reaching the
  // sound server cost time the first frame does not wait for.
  void Start();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // True while the stream is open.
  bool IsOpen() const { return open_.load(std::memory_order_acquire); }

 private:
  void Keep();

  SoundMixer& mixer_;
  std::atomic<bool> open_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread keeper_;
};

}  // namespace quillane
