// The sound mixer: decoding the game's WAVE files and mixing cues into one stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Mixer.h"

namespace quillane {
namespace {

// A RIFF WAVE file in bytes; extra chunks go before "fmt ".
std::vector<std::uint8_t> Wave(unsigned format, unsigned channels, unsigned rate, unsigned bits,
                               const std::vector<std::uint8_t>& pcm, const std::string& extra = "") {
  std::vector<std::uint8_t> w;
  auto le = [&w](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto text = [&w](const std::string& s) {
    for (const char c : s) w.push_back(static_cast<std::uint8_t>(c));
  };
  text("RIFF");
  le(static_cast<std::uint32_t>(4 + extra.size() + 24 + 8 + pcm.size()), 4);
  text("WAVE");
  text(extra);
  text("fmt ");
  le(16, 4);
  le(format, 2);
  le(channels, 2);
  le(rate, 4);
  le(rate * channels * bits / 8, 4);
  le(channels * bits / 8, 2);
  le(bits, 2);
  text("data");
  le(static_cast<std::uint32_t>(pcm.size()), 4);
  w.insert(w.end(), pcm.begin(), pcm.end());
  return w;
}

// 16-bit little-endian samples as bytes.
std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  for (std::int16_t s : samples) {
    out.push_back(static_cast<std::uint8_t>(s & 0xFF));
    out.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
  }
  return out;
}

std::string Decode(const std::vector<std::uint8_t>& file, int rate, SoundClip& clip) {
  return DecodeWave(file.data(), file.size(), rate, clip);
}

TEST(SoundDecoding, FilesThatAreNoPlayableSoundSayWhy) {
  const std::vector<std::uint8_t> good = Wave(1, 1, 8000, 16, Pcm16({1, 2, 3, 4}));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    const char* why;
  };
  std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
  noData[4] = 28;
  const std::vector<Case> cases = {
      {"empty", {}, "not a RIFF WAVE file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF WAVE file"},
      {"floating point", Wave(3, 1, 8000, 32, std::vector<std::uint8_t>(16)), "not integer PCM (format 3)"},
      {"six channels", Wave(1, 6, 8000, 16, std::vector<std::uint8_t>(24)), "6 channels"},
      {"24-bit", Wave(1, 1, 8000, 24, std::vector<std::uint8_t>(6)), "24-bit samples"},
      {"rate 0", Wave(1, 1, 0, 16, Pcm16({1})), "a rate of 0 Hz"},
      {"no data chunk", noData, "no data chunk"},
  };
  for (const Case& c : cases) {
    SoundClip clip;
    EXPECT_EQ(Decode(c.file, 48000, clip), c.why) << c.what;
    EXPECT_TRUE(clip.samples.empty()) << c.what;
  }
  // A chunk whose length runs past the end of the file stops the walk, not the program.
  std::vector<std::uint8_t> huge = Wave(1, 1, 8000, 16, Pcm16({1}), std::string("LIST\xff\xff\xff\x7f", 8));
  SoundClip clip;
  EXPECT_EQ(Decode(huge, 48000, clip), "no format chunk");
}

TEST(SoundDecoding, EightBitStereoAndOddChunksBecomeMonoAtTheStreamRate) {
  SoundClip clip;
  // 8-bit: 0x80 is silence, 0xFF nearly full scale; a padded odd-sized chunk is skipped.
  ASSERT_EQ(Decode(Wave(1, 1, 8000, 8, {0x80, 0xFF, 0x00}, std::string("junk\x03\x00\x00\x00xyz\x00", 12)), 8000,
                   clip), "");
  EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256}));
  // Stereo channels are averaged.
  ASSERT_EQ(Decode(Wave(1, 2, 8000, 16, Pcm16({1000, 3000, -200, -400})), 8000, clip), "");
  EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{2000, -300}));
  // 22050 Hz cues come out at 48 kHz: as long in time, values in between interpolated.
  ASSERT_EQ(Decode(Wave(1, 1, 22050, 16, Pcm16(std::vector<std::int16_t>(2205, 1000))), 48000, clip), "");
  EXPECT_EQ(clip.samples.size(), 4800u);
  ASSERT_EQ(Decode(Wave(1, 1, 24000, 16, Pcm16({0, 1000})), 48000, clip), "");
  EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{0, 500, 1000, 1000}));
  // A data chunk cut short plays as far as it goes.
  std::vector<std::uint8_t> cut = Wave(1, 1, 8000, 16, Pcm16({5, 6, 7, 8}));
  cut.resize(cut.size() - 3);
  ASSERT_EQ(Decode(cut, 8000, clip), "");
  EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{5, 6}));
}

SoundClip Constant(std::int16_t value, std::size_t length) { return SoundClip{std::vector<std::int16_t>(length, value)}; }

std::vector<std::int16_t> Mixed(SoundMixer& mixer, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames), 12345);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(SoundMixing, ANewCueCutsOffTheOneBeforeWithAShortFade) {
  SoundMixer mixer(1000);  // 1 kHz: the fade is 4 frames
  const SoundClip first = Constant(1000, 100), second = Constant(100, 3);
  EXPECT_EQ(Mixed(mixer, 3), (std::vector<std::int16_t>{0, 0, 0}));  // silence, never stale data
  ASSERT_TRUE(mixer.Play(&first, false, false));
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<std::int16_t>{1000, 1000}));
  ASSERT_TRUE(mixer.Play(&second, false, false));
  // the first fades out over 4 frames while the second sounds from its first sample
  EXPECT_EQ(Mixed(mixer, 6), (std::vector<std::int16_t>{1100, 850, 600, 250, 0, 0}));
  EXPECT_FALSE(mixer.Playing());
}

TEST(SoundMixing, NoStopLoopAndClipping) {
  SoundMixer mixer(1000);
  const SoundClip loud = Constant(30000, 2), other = Constant(7, 1), empty{};
  EXPECT_FALSE(mixer.Play(nullptr, false, false));
  EXPECT_FALSE(mixer.Play(&empty, false, false));
  ASSERT_TRUE(mixer.Play(&loud, true, false));
  EXPECT_FALSE(mixer.Play(&other, false, true));  // "no stop": the loop goes on
  EXPECT_EQ(Mixed(mixer, 5), (std::vector<std::int16_t>(5, 30000)));
  EXPECT_TRUE(mixer.Playing());
  // two loud voices overlapping in the fade are clipped, not wrapped round
  const SoundClip loudToo = Constant(30000, 10);
  ASSERT_TRUE(mixer.Play(&loudToo, false, false));
  EXPECT_EQ(Mixed(mixer, 1)[0], 32767);
  mixer.StopAll();
  EXPECT_FALSE(mixer.Playing());
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<std::int16_t>{0, 0}));
}

TEST(SoundMixing, ManyCuesInOneBufferNeverRunOutOfVoices) {
  SoundMixer mixer(48000);
  const SoundClip clip = Constant(10, 10000);
  for (int i = 0; i < 3 * SoundMixer::kVoices; ++i) ASSERT_TRUE(mixer.Play(&clip, false, false)) << i;
  // only the last one is heard once the fades are over
  const std::vector<std::int16_t> out = Mixed(mixer, 1000);
  EXPECT_EQ(out.back(), 10);
}

}  // namespace
}  // namespace quillane
