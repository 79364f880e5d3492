// TWave: the one sound component. It holds the name of a sound and plays it
// through the sound output: asynchronously, a new sound cutting off the one
// before, silent when the file is missing.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillane {

enum TWhereWave : std::uint8_t { wwInFile, wwInExe };

enum TWaveOption : std::uint8_t { woSync = 1, woNoDefault = 2, woLoop = 4, woNoStop = 8 };

// Flags handed to the sound output, worked out from the options by every Play.
enum SoundFlag : std::uint16_t {
  sndSync = 0, sndAsync = 1, sndNoDefault = 2, sndLoop = 8, sndNoStop = 16
};

// The sound service: plays a sound file by bare name. Answers false when there is
// no output device or the sound cannot be played; never shows a message.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual bool PlayFile(const char* name, std::uint16_t flags) = 0;
  // Built-in sounds: the game has none; a missing one is reported by the output.
  virtual bool PlayResource(const char* /*name*/, std::uint16_t /*flags*/) { return false; }
};

class TWave {
 public:
  static constexpr std::size_t kBufferSize = 256;  // 255 characters and the terminator

  TWave();
  void SetWaveName(std::string_view name);
  const char* WaveName() const { return NameBuffer; }
  void SetResourceType(std::string_view type);
  const char* ResourceType() const { return TypeBuffer; }
  bool Play();

  TWhereWave WhereWave = wwInFile;
  char NameBuffer[kBufferSize]{};
  char TypeBuffer[kBufferSize]{};
  std::uint16_t Flags = 0;
  std::uint8_t Options = woSync | woNoDefault | woNoStop;
  SoundOutput* Output = nullptr;
};

}  // namespace quillane
