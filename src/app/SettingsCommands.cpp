// The settings kept between runs: read at start-up, written at shut-down.
#include "app/Main1.h"
#include "replay/Settings.h"

namespace quillane {

void TForm1::ReadSettings() {
  IniFile ini;
  if (!SettingsPath.empty()) ini.Load(SettingsPath);
  WindowLeft = ini.ReadInteger("FORM", "LEFT", 0);
  WindowTop = ini.ReadInteger("FORM", "TOP", 0);
  Path1 = ini.ReadString("FILE", "PATH1", Path1);
  Path2 = ini.ReadString("FILE", "PATH2", Path2);
  Path3 = ini.ReadString("FILE", "PATH3", Path3);
  Player.HiScore = ini.ReadInteger("GAME", "HISCORE", 50000);
  PlayerNameSetting = ini.ReadString("PLAYER", "NAME", PlayerNameSetting);
  View.Zoom = ValidZoom(ini.ReadInteger("VIEW", "ZOOM", 1));
  View.FullScreen = ini.ReadInteger("VIEW", "FULLSCREEN", 0) != 0;
  SetSoundOn(ini.ReadInteger("VIEW", "SOUND", 1) != 0);
  View.Language = LanguageFromKey(ini.ReadString("VIEW", "LANGUAGE", "auto"));
}

void TForm1::WriteSettings() {
  if (SettingsPath.empty()) return;
  IniFile ini;
  ini.Load(SettingsPath);  // every other line of the file is kept
  P.WindowPosition(WindowLeft, WindowTop);
  ini.WriteInteger("FORM", "LEFT", WindowLeft);
  ini.WriteInteger("FORM", "TOP", WindowTop);
  ini.WriteString("FILE", "PATH1", Path1);
  ini.WriteString("FILE", "PATH2", Path2);
  ini.WriteString("FILE", "PATH3", Path3);
  ini.WriteInteger("GAME", "HISCORE", Player.HiScore);
  ini.WriteString("PLAYER", "NAME", PlayerNameSetting);
  ini.WriteInteger("VIEW", "ZOOM", ValidZoom(View.Zoom));
  ini.WriteInteger("VIEW", "FULLSCREEN", View.FullScreen ? 1 : 0);
  ini.WriteInteger("VIEW", "SOUND", View.Sound ? 1 : 0);
  ini.WriteString("VIEW", "LANGUAGE", LanguageKey(View.Language));
  const std::string error = ini.Save(SettingsPath);
  if (!error.empty())
    P.ShowError("設定ファイルを保存できません (could not save the settings file):\n" + SettingsPath +
                "\n" + error);
}

}  // namespace quillane
