// Where the game finds its data and keeps its settings.
#pragma once

#include <QString>
#include <string>

namespace quillane {

// The program's folder with a trailing "/" (symbolic links resolved).
std::string ProgramFolder();

// The settings file: beside the program as the game has always kept it (the
// program's path with ".ini" for its extension). A system-wide install cannot
// write there, so then it goes to <configHome>/quillane/quillane.ini instead,
// configHome being $XDG_CONFIG_HOME (normally ~/.config).
std::string ChooseSettingsPath(const std::string& programPath, bool programFolderWritable,
                               const QString& configHome);

// The settings file for this run of the program.
std::string SettingsPathForThisProgram();

// A folder of the player's own files: <dataHome>/quillane/<name>, dataHome being
// $XDG_DATA_HOME (normally ~/.local/share). "replays" holds the kept plays.
std::string PlayerFolder(const char* name);

}  // namespace quillane
