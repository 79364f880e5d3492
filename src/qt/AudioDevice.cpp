// The game's one sound stream, opened and kept open by a thread of its own.
#include "AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "SoundLog.h"
#include "ui/Mixer.h"

namespace quillane {

namespace {
// SDL's audio thread asks for the next samples.
void Fill(void* user, Uint8* stream, int length) {
  static_cast<SoundMixer*>(user)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                      length / static_cast<int>(sizeof(std::int16_t)));
}
// SDL2's audio calls, looked up in the library by the keeper when it starts.
// Loaded so, SDL and the libraries it brings with it (X11, Wayland, the sound
// servers' and codecs' libraries: thirty or so) come in beside the running game
// instead of being loaded before its window can show.
struct SdlAudio {
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_Quit) Quit = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus = nullptr;
  decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver = nullptr;

  // False, with the reason noted in the sound log, when the library or a call is missing.
  bool Load() {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (sdl == nullptr) {
      sound_log::Note("no sound library:", dlerror());
      return false;
    }
    bool all = true;
    const auto find = [sdl, &all](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(sdl, name));
      if (call == nullptr) {
        sound_log::Note("no call in the sound library:", name);
        all = false;
      }
    };
    find(SetHint, "SDL_SetHint");
    find(InitSubSystem, "SDL_InitSubSystem");
    find(QuitSubSystem, "SDL_QuitSubSystem");
    find(Quit, "SDL_Quit");
    find(OpenAudioDevice, "SDL_OpenAudioDevice");
    find(CloseAudioDevice, "SDL_CloseAudioDevice");
    find(PauseAudioDevice, "SDL_PauseAudioDevice");
    find(GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus");
    find(GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver");
    return all;
  }
};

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
  // PulseAudio (and PipeWire's PulseAudio server) take the icon from the
  // client's properties, which libpulse reads from the environment; set here,
  // before any thread of the keeper's reads it.
  setenv("PULSE_PROP_application.icon_name", "quillane", 0);
}

void AudioDevice::Start() {
  if (!keeper_.joinable()) keeper_ = std::thread([this] { Keep(); });
}

AudioDevice::~AudioDevice() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (keeper_.joinable()) keeper_.join();
}

void AudioDevice::Keep() {
  // Once per program, by the first keeper: ALSA quietened, SDL loaded and told
  // the stream's names for the desktop's mixer (and to leave signals to Qt).
  static const SdlAudio sdl = [] {
    QuietenAlsa();
    SdlAudio loaded;
    if (loaded.Load()) {
      loaded.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      loaded.SetHint(SDL_HINT_APP_NAME, "Quillane");
      loaded.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quillane");
      loaded.SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Quillane");
      loaded.SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
    } else {
      loaded = SdlAudio{};
    }
    return loaded;
  }();
  if (sdl.InitSubSystem == nullptr) {
    // Without SDL the game plays silent; the keeper only waits to be ended.
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return stopping_; });
    return;
  }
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
    if (device != 0 && sdl.GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
      // The server went away or the device was unplugged: start over.
      open_.store(false, std::memory_order_release);
      sdl.CloseAudioDevice(device);
      device = 0;
      mixer_.StopAll();
      sound_log::Note("stream lost");
    }
    if (device == 0) {
      // Every look starts SDL's audio afresh, so that each back end (PipeWire,
      // PulseAudio, ALSA) is asked again, not just the one that answered first.
      if (started) sdl.QuitSubSystem(SDL_INIT_AUDIO);
      started = sdl.InitSubSystem(SDL_INIT_AUDIO) == 0;
      if (started) device = sdl.OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (device != 0) {
        sdl.PauseAudioDevice(device, 0);
        open_.store(true, std::memory_order_release);
        sound_log::Note(sdl.GetCurrentAudioDriver() ? sdl.GetCurrentAudioDriver() : "stream open");
      }
    }
    lock.lock();
    wake_.wait_for(lock, std::chrono::milliseconds(kRetryMilliseconds), [this] { return stopping_; });
  }
  lock.unlock();
  open_.store(false, std::memory_order_release);
  if (device != 0) sdl.CloseAudioDevice(device);
  if (started) sdl.QuitSubSystem(SDL_INIT_AUDIO);
  sdl.Quit();
}

}  // namespace quillane
