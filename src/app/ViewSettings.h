// How the window looks and sounds: zoom, full screen, the sound switch and the
// language. Kept in the [VIEW] section of the settings file; the window applies
// them, the game itself only remembers them and mutes its sound output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/Wave.h"

namespace quillane {

enum class TLanguage : std::uint8_t { lnAuto, lnJapanese, lnEnglish };

inline constexpr int kMinZoom = 1, kMaxZoom = 4;

struct TViewSettings {
  int Zoom = 1;  // whole factor 1..4
  bool FullScreen = false;
  bool Sound = true;
  TLanguage Language = TLanguage::lnAuto;
};

// "auto", "ja", "en" in the settings file; anything else reads as auto.
std::string_view LanguageKey(TLanguage language);
TLanguage LanguageFromKey(std::string_view key);
// A zoom out of 1..4 reads as 1.
int ValidZoom(std::int32_t zoom);

// The sound output the game's one sound component plays through: the platform's,
// or nothing while the player has the sound switched off.
class TSoundSwitch : public SoundOutput {
 public:
  bool PlayFile(const char* name, std::uint16_t flags) override {
    return On && Out != nullptr && Out->PlayFile(name, flags);
  }
  bool PlayResource(const char* name, std::uint16_t flags) override {
    return On && Out != nullptr && Out->PlayResource(name, flags);
  }

  SoundOutput* Out = nullptr;
  bool On = true;
};

}  // namespace quillane
