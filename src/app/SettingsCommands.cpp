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
  const std::string error = ini.Save(SettingsPath);
  if (!error.empty())
    P.ShowError("設定ファイルを保存できません (could not save the settings file):\n" + SettingsPath +
                "\n" + error);
}

}  // namespace quillane
