// The game's one sound stream, opened and kept open by a thread of its own.
#include "AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "SoundLog.h"
#include "ui/Mixer.h"

namespace quillane {

namespace {
// SDL's audio thread asks for the next samples.
void Fill(void* user, Uint8* stream, int length) {
  static_cast<SoundMixer*>(user)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                      length / static_cast<int>(sizeof(std::int16_t)));
}
// ALSA's error handler that says nothing.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// While no sound server is there, every look for one also asks ALSA, which
// prints a paragraph on stderr each time it finds no card. SDL loads ALSA's
// library itself; loaded here first and kept, it is the same library SDL gets,
// with its error output turned off. Without ALSA there is nothing to quieten.
void QuietenAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
}
}  // namespace

AudioDevice::AudioDevice(SoundMixer& mixer) : mixer_(mixer) {
  static const bool quiet = (QuietenAlsa(), true);
  (void)quiet;
  // The stream's names in the desktop's mixer; SDL leaves signals to Qt.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Quillane");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quillane");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Quillane");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
  // PulseAudio (and PipeWire's PulseAudio server) take the icon from the
  // client's properties, which libpulse reads from the environment; set here,
  // before any thread of the keeper's reads it.
  setenv("PULSE_PROP_application.icon_name", "quillane", 0);
  keeper_ = std::thread([this] { Keep(); });
}

AudioDevice::~AudioDevice() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  keeper_.join();
}

void AudioDevice::Keep() {
  SDL_AudioSpec want{};
  want.freq = mixer_.Rate();
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &Fill;
  want.userdata = &mixer_;
  SDL_AudioDeviceID device = 0;
  bool started = false;  // SDL's audio part is up

  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    if (device != 0 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
      // The server went away or the device was unplugged: start over.
      open_.store(false, std::memory_order_release);
      SDL_CloseAudioDevice(device);
      device = 0;
      mixer_.StopAll();
      sound_log::Note("stream lost");
    }
    if (device == 0) {
      // Every look starts SDL's audio afresh, so that each back end (PipeWire,
      // PulseAudio, ALSA) is asked again, not just the one that answered first.
      if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      if (started) device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (device != 0) {
        SDL_PauseAudioDevice(device, 0);
        open_.store(true, std::memory_order_release);
        sound_log::Note(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "stream open");
      }
    }
    lock.lock();
    wake_.wait_for(lock, std::chrono::milliseconds(kRetryMilliseconds), [this] { return stopping_; });
  }
  lock.unlock();
  open_.store(false, std::memory_order_release);
  if (device != 0) SDL_CloseAudioDevice(device);
  if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_Quit();
}

}  // namespace quillane
