// SoundMixer: every sound of the game mixed into one output stream. The sounds
// are decoded once into clips at the stream's rate; a play only starts a voice,
// and the output's own thread asks for the mixed samples. A new sound cuts off
// the one before, as the game's sound component wants it, with a fade of a few
// milliseconds so that the cut does not click; voices that overlap meanwhile
// are summed and clipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace quillane {

// One sound, decoded: mono 16-bit samples at the mixer's rate.
struct SoundClip {
  std::vector<std::int16_t> samples;
};

// Decodes a RIFF WAVE file of integer PCM (8-bit unsigned or 16-bit signed,
// one or two channels, any rate) into mono samples at outRate. Answers "" or
// why the file cannot be played.
std::string DecodeWave(const std::uint8_t* data, std::size_t size, int outRate, SoundClip& out);

class SoundMixer {
 public:
  static constexpr int kVoices = 8;
  static constexpr int kFadeMilliseconds = 4;

  explicit SoundMixer(int rate);

  // Starts a clip; the clip must outlive its voice (the sound bank keeps every
  // clip for the whole run). Every sound still playing is cut off, unless noStop
  // is set: then a sound still playing is left alone and false is answered.
  bool Play(const SoundClip* clip, bool loop, bool noStop);
  // Silences every voice at once (the output stream went away).
  void StopAll();
  // True while a voice that has not been cut off still sounds.
  bool Playing() const;
  // Writes frames mixed samples into out; called from the output's thread.
  void Mix(std::int16_t* out, int frames);

  int Rate() const { return rate_; }

 private:
  struct Voice {
    const SoundClip* clip = nullptr;
    std::size_t position = 0;
    bool loop = false;
    int fadeLeft = -1;  // frames of the fade-out still to play; -1 while not fading
  };

  bool PlayingLocked() const;

  const int rate_;
  const int fadeFrames_;
  mutable std::mutex mutex_;
  Voice voices_[kVoices];
};

}  // namespace quillane
