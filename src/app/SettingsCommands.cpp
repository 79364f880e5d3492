// The settings kept between runs: read at start-up, written at shut-down.
//
// Nothing in the file is ever lost: a file that cannot be read is reported and
// left exactly as it was; at exit the file is read again and only what this run
// changed is written into it, so keys written meanwhile by another game running
// at the same time stay, and the higher of the two high scores is kept.
#include "app/GameShell.h"
#include "replay/Cp932.h"
#include "replay/Settings.h"

namespace quillane {

namespace {

// X11 keeps window positions in 16 bits; anything else cannot be a screen position.
constexpr std::int32_t kFarthestPosition = 32767;


}  // namespace

void TGameShell::ReadSettings() {
  IniFile ini;
  SettingsBlocked = false;
  if (!SettingsPath.empty()) {
    std::string reason;
    const ReadResult result = ini.Load(SettingsPath, &reason);
    if (result != ReadResult::Ok && result != ReadResult::Missing) {
      // Defaults for this run, and the file stays as it is at exit.
      SettingsBlocked = true;
      P.ShowError(FileErrorText(kCannotReadSettings, SettingsPath, reason));
    }
  }
  WindowLeft = ini.ReadInteger("FORM", "LEFT", 0, -kFarthestPosition, kFarthestPosition);
  WindowTop = ini.ReadInteger("FORM", "TOP", 0, -kFarthestPosition, kFarthestPosition);
  StageFolder = ini.ReadString("FILE", "PATH1", StageFolder);
  ReplayFolder = ini.ReadString("FILE", "PATH2", ReplayFolder);
  SaveFolder = ini.ReadString("FILE", "PATH3", SaveFolder);
  Player.HiScore = ini.ReadInteger("GAME", "HISCORE", 50000);
  PlayerNameSetting = ini.ReadString("PLAYER", "NAME", PlayerNameSetting);
  PlayerNameRecord.Assign(Utf8ToCp932(PlayerNameSetting, ShortString<24>::kCapacity));
  View.Zoom = ValidZoom(ini.ReadInteger("VIEW", "ZOOM", 1));
  View.FullScreen = ini.ReadInteger("VIEW", "FULLSCREEN", 0) != 0;
  SetSoundOn(ini.ReadInteger("VIEW", "SOUND", 1) != 0);
  View.Language = LanguageFromKey(ini.ReadString("VIEW", "LANGUAGE", "auto"));
  SettingsAtStart = {WindowLeft, WindowTop, StageFolder, ReplayFolder, SaveFolder, PlayerNameSetting, View};
}

void TGameShell::WriteSettings() {
  if (SettingsPath.empty() || SettingsBlocked) return;
  P.WindowPosition(WindowLeft, WindowTop);
  // What is in the file now, perhaps written by another game since start-up.
  IniFile ini;
  std::string reason;
  const ReadResult result = ini.Load(SettingsPath, &reason);
  if (result != ReadResult::Ok && result != ReadResult::Missing) {
    P.ShowError(FileErrorText(kCannotSaveSettings, SettingsPath, reason));
    return;
  }
  const SettingsValues& was = SettingsAtStart;
  // A key goes in when this run changed it, or when the file lacks it.
  auto integer = [&](const char* section, const char* key, std::int32_t value, bool changed) {
    if (changed || !ini.HasKey(section, key)) ini.WriteInteger(section, key, value);
  };
  auto text = [&](const char* section, const char* key, const std::string& value, bool changed) {
    if (changed || !ini.HasKey(section, key)) ini.WriteString(section, key, value);
  };
  integer("FORM", "LEFT", WindowLeft, WindowLeft != was.Left);
  integer("FORM", "TOP", WindowTop, WindowTop != was.Top);
  text("FILE", "PATH1", StageFolder, StageFolder != was.StageFolder);
  text("FILE", "PATH2", ReplayFolder, ReplayFolder != was.ReplayFolder);
  text("FILE", "PATH3", SaveFolder, SaveFolder != was.SaveFolder);
  // The high score is the higher of this run's and the file's.
  std::int32_t theirs = 0;
  const bool theirsValid = ParseSettingInteger(ini.ReadString("GAME", "HISCORE", ""), theirs);
  integer("GAME", "HISCORE", Player.HiScore, !theirsValid || Player.HiScore > theirs);
  text("PLAYER", "NAME", PlayerNameSetting, PlayerNameSetting != was.PlayerName);
  const TViewSettings& view = was.View;
  integer("VIEW", "ZOOM", ValidZoom(View.Zoom), View.Zoom != view.Zoom);
  integer("VIEW", "FULLSCREEN", View.FullScreen ? 1 : 0, View.FullScreen != view.FullScreen);
  integer("VIEW", "SOUND", View.Sound ? 1 : 0, View.Sound != view.Sound);
  text("VIEW", "LANGUAGE", std::string(LanguageKey(View.Language)), View.Language != view.Language);
  const std::string error = ini.Save(SettingsPath);
  if (!error.empty()) P.ShowError(FileErrorText(kCannotSaveSettings, SettingsPath, error));
}

}  // namespace quillane
