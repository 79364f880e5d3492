// The game's sounds decoded and mixed into one stream.
#include "ui/Mixer.h"

#include <algorithm>
#include <cstring>

namespace quillane {

namespace {
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The longest sound the game will decode: ten minutes at 48 kHz stereo is far more than any cue.
constexpr std::size_t kMaxDataBytes = 64u << 20;
}  // namespace

std::string DecodeWave(const std::uint8_t* data, std::size_t size, int outRate, SoundClip& out) {
  out.samples.clear();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return "not a RIFF WAVE file";
  const std::uint8_t* fmt = nullptr;
  const std::uint8_t* pcm = nullptr;
  std::size_t fmtSize = 0, pcmSize = 0;
  std::size_t at = 12;
  while (at + 8 <= size) {
    // Chunk sizes are little-endian and count only the body, not the 8-byte header.
    const std::uint32_t chunk = Le32(data + at + 4);
    const std::size_t body = at + 8;
    // avail never runs past the end of the buffer, whatever size the chunk claims.
    const std::size_t avail = std::min<std::size_t>(chunk, size - body);
    if (std::memcmp(data + at, "fmt ", 4) == 0) {
      fmt = data + body;
      fmtSize = avail;
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      pcm = data + body;
      pcmSize = avail;  // a data chunk cut short plays as far as it goes
      break;
    }
    // A chunk that claims more bytes than remain ends the walk.
    if (chunk > size - body) break;
    // RIFF pads each odd-sized body with one byte, so the next chunk starts on an even offset.
    at = body + chunk + (chunk & 1u);
  }
  // The first 16 bytes of the format chunk hold the format, channels, rate and bit depth read
  // below.
  if (fmt == nullptr || fmtSize < 16) return "no format chunk";
  if (pcm == nullptr) return "no data chunk";
  const unsigned format = Le16(fmt), channels = Le16(fmt + 2), bits = Le16(fmt + 14);
  const std::uint32_t inRate = Le32(fmt + 4);
  if (format != 1) return "not integer PCM (format " + std::to_string(format) + ")";
  if (channels != 1 && channels != 2) return std::to_string(channels) + " channels";
  if (bits != 8 && bits != 16) return std::to_string(bits) + "-bit samples";
  if (inRate < 1000 || inRate > 384000) return "a rate of " + std::to_string(inRate) + " Hz";
  if (outRate <= 0) return "no output rate";
  // Data beyond kMaxDataBytes is dropped, which keeps the frame count and the output size bounded.
  pcmSize = std::min(pcmSize, kMaxDataBytes);

  // For example, 16-bit stereo gives 4 bytes a frame; a partial last frame is dropped by the
  // division below.
  const std::size_t frameBytes = channels * (bits / 8);
  const std::size_t frames = pcmSize / frameBytes;
  // One mono sample of frame i, as a value of -32768..32767.
  auto at16 = [&](std::size_t i) -> int {
    const std::uint8_t* f = pcm + i * frameBytes;
    int sum = 0;
    for (unsigned c = 0; c < channels; ++c) {
      // Unsigned 8-bit samples are centred on 128 and scaled by 256, so 0..255 becomes
      // -32768..32512.
      sum += bits == 8 ? (static_cast<int>(f[c]) - 128) * 256
                       : static_cast<std::int16_t>(Le16(f + 2 * c));
    }
    // Stereo is averaged into one mono value.
    return sum / static_cast<int>(channels);
  };
  // A data chunk with no whole frame decodes to an empty clip, which Play refuses.
  if (frames == 0) return {};
  // Linear interpolation onto the output rate.
  const std::size_t outFrames =
      static_cast<std::size_t>((static_cast<unsigned long long>(frames) * static_cast<unsigned>(outRate)) / inRate);
  // At least one sample is produced, even when the rate ratio would round the output down to none.
  out.samples.resize(std::max<std::size_t>(outFrames, 1));
  for (std::size_t j = 0; j < out.samples.size(); ++j) {
    const unsigned long long scaled = static_cast<unsigned long long>(j) * inRate;
    const std::size_t i = static_cast<std::size_t>(scaled / static_cast<unsigned>(outRate));
    // frac is the position between source frames i and i + 1 in 1024ths: with 11025 Hz onto 44100
    // Hz, j = 1 gives i = 0 and frac = 256.
    const int frac = static_cast<int>((scaled % static_cast<unsigned>(outRate)) * 1024 / static_cast<unsigned>(outRate));
    // Both neighbours are clamped to the last frame, so the tail repeats it rather than reading
    // past the data.
    const int a = at16(std::min(i, frames - 1));
    const int b = at16(std::min(i + 1, frames - 1));
    // The difference times frac stays under 65536 * 1024, well inside int.
    out.samples[j] = static_cast<std::int16_t>(a + ((b - a) * frac) / 1024);
  }
  return {};
}

// At 44100 Hz a 4 ms fade lasts 176 frames; at least one frame is used for tiny rates.
SoundMixer::SoundMixer(int rate) : rate_(rate), fadeFrames_(std::max(1, rate * kFadeMilliseconds / 1000)) {}

bool SoundMixer::PlayingLocked() const {
  for (const Voice& v : voices_)
    if (v.clip != nullptr && v.fadeLeft < 0) return true;
  return false;
}

bool SoundMixer::Playing() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return PlayingLocked();
}

bool SoundMixer::Play(const SoundClip* clip, bool loop, bool noStop) {
  if (clip == nullptr || clip->samples.empty()) return false;
  const std::lock_guard<std::mutex> lock(mutex_);
  // With noStop a sound that is fading out does not block the new one.
  if (noStop && PlayingLocked()) return false;
  Voice* free = nullptr;
  // The first empty voice is taken, and every voice still sounding starts its fade.
  for (Voice& v : voices_) {
    if (v.clip == nullptr) {
      if (free == nullptr) free = &v;
    } else if (v.fadeLeft < 0) {
      v.fadeLeft = fadeFrames_;  // cut off, softly
    }
  }
  if (free == nullptr) {
    // Every voice is still fading: the one nearest its end makes way.
    free = &voices_[0];
    for (Voice& v : voices_)
      if (v.fadeLeft < free->fadeLeft) free = &v;
  }
  *free = Voice{clip, 0, loop, -1};
  return true;
}

void SoundMixer::StopAll() {
  const std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) v = Voice{};
}

void SoundMixer::Mix(std::int16_t* out, int frames) {
  // Mixing in blocks of 256 keeps the 32-bit sum buffer on the stack whatever frames is asked for.
  constexpr int kBlock = 256;
  std::int32_t sum[kBlock];
  // The lock is held for the whole call, so Play and StopAll wait until the buffer is filled.
  const std::lock_guard<std::mutex> lock(mutex_);
  for (int done = 0; done < frames; done += kBlock) {
    const int n = std::min(kBlock, frames - done);
    std::fill(sum, sum + n, 0);
    for (Voice& v : voices_) {
      if (v.clip == nullptr) continue;
      const std::vector<std::int16_t>& s = v.clip->samples;
      for (int i = 0; i < n && v.clip != nullptr; ++i) {
        std::int32_t value = s[v.position];
        if (v.fadeLeft >= 0) {
          // The fade scales linearly from full level down to zero over fadeFrames_ frames.
          value = value * v.fadeLeft / fadeFrames_;
          if (--v.fadeLeft <= 0) v.clip = nullptr;
        }
        sum[i] += value;
        if (++v.position >= s.size()) {
          v.position = 0;
          // A looping voice wraps to its start; any other ends after its last sample.
          if (!v.loop) v.clip = nullptr;
        }
      }
      // An ended voice is reset whole, so it is found free by Play.
      if (v.clip == nullptr) v = Voice{};
    }
    for (int i = 0; i < n; ++i)
      out[done + i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum[i], -32768, 32767));
  }
}

}  // namespace quillane
