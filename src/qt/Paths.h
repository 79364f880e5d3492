// Where the game finds its data and keeps its settings.
//
// Built and run from its build folder, the game keeps everything beside the
// program: the stages, demonstrations, help and sounds, and its settings file.
// Installed, the program lives in <prefix>/games and its data in
// <prefix>/share/games/quillane; its settings then go to the player's own
// configuration folder, and nothing is ever written beside the program.
#pragma once

#include <QString>
#include <string>

namespace quillane {

// The program's folder with a trailing "/" (symbolic links resolved).
std::string ProgramFolder();

// The folder of the game's data (system/, help/, the sounds), with a trailing
// "/": the program's own folder when the data lies beside it, otherwise the
// installed data folder found relative to the program (dataFromProgram, such as
// "../share/games/quillane"). When neither holds the data, the program's folder
// (the game then meets its missing files as it always does).
std::string ChooseDataFolder(const std::string& programFolder, const std::string& dataFromProgram);

// The data folder for this run of the program.
std::string DataFolder();

// True when the data does not lie beside the program: an installed game.
bool IsInstalledLayout(const std::string& programFolder, const std::string& dataFolder);

// The settings file. Beside its data in the build folder, the game keeps it
// beside the program (the program's path with ".ini" for its extension) unless
// that folder cannot be written. Installed, or with an unwritable folder, it is
// <configHome>/quillane/quillane.ini, configHome being $XDG_CONFIG_HOME
// (normally ~/.config). Without a configHome the build-folder game keeps it
// beside the program and an installed game keeps none ("").
std::string ChooseSettingsPath(const std::string& programPath, bool installed, bool programFolderWritable,
                               const QString& configHome);

// The settings file for this run of the program.
std::string SettingsPathForThisProgram();

// A folder of the player's own files: <dataHome>/quillane/<name>, dataHome being
// $XDG_DATA_HOME (normally ~/.local/share). "replays" holds the kept plays.
std::string PlayerFolder(const char* name);

}  // namespace quillane
