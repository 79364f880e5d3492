// What the player does beyond the menus: the pause key, a press on the
// playfield that may end a pause, and the view settings (sound switch, zoom,
// full screen, language) that the window applies and the settings file keeps.
#include "app/GameShell.h"
#include "app/ViewSettings.h"

namespace quillane {

std::string_view LanguageKey(TLanguage language) {
  switch (language) {
    case TLanguage::lnJapanese: return "ja";
    case TLanguage::lnEnglish: return "en";
    case TLanguage::lnAuto: break;
  }
  return "auto";
}

TLanguage LanguageFromKey(std::string_view key) {
  const auto is = [key](std::string_view word) {
    if (key.size() != word.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
      char c = key[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  if (is("ja")) return TLanguage::lnJapanese;
  if (is("en")) return TLanguage::lnEnglish;
  return TLanguage::lnAuto;
}

int ValidZoom(std::int32_t zoom) { return zoom >= kMinZoom && zoom <= kMaxZoom ? zoom : 1; }

// The player's pause is the pause of a deactivation: the PAUSE sign in play, the
// title with the demonstrations held on the title screen. It lasts until the
// pause key again, a press on the playfield or the start of any stage; a
// deactivation and activation of the window in between does not end it.
void TGameShell::PauseKey() {
  if (PlayerPaused) {
    ResumeFromPause();
    return;
  }
  if (GameMode != gmTitle && (GameState == gsReady || GameState == gsGo)) {
    // READY and GO!! pause as play does (the creature already walks in GO!!),
    // though a change of window leaves them running.
    Playing = false;
    Running = false;
    ComposePlayfield();
    DrawSign(LogoSprites, lgPause, kSignX, kSignY);
    ShowFrame();
    PlayerPaused = true;
    return;
  }
  WindowDeactivated();
  PlayerPaused = !Running;
}

void TGameShell::ResumeFromPause() {
  if (!PlayerPaused) return;
  PlayerPaused = false;
  WindowActivated();
  if (GameMode != gmTitle && (GameState == gsReady || GameState == gsGo)) Playing = true;
}

void TGameShell::PlayfieldPress(TMouseButton button, int x, int y) {
  // The press that ends a pause only ends it: no arrow turns.
  if (PlayerPaused) {
    ResumeFromPause();
    return;
  }
  FieldClick(button, x, y);
}

void TGameShell::SetSoundOn(bool on) {
  View.Sound = on;
  SoundSwitch.On = on;
}

}  // namespace quillane
