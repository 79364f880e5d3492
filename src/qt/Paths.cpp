// Program folder, data folder and settings file.
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "replay/Settings.h"

#ifndef QUILLANE_DATA_FROM_PROGRAM
#define QUILLANE_DATA_FROM_PROGRAM "../share/games/quillane"
#endif

namespace quillane {

namespace {
// A folder's path with exactly one trailing "/".
std::string WithSlash(QString dir) {
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir.toStdString();
}

// True when folder holds the game's data (its system/ folder of stages and demonstrations).
bool HoldsGameData(const QString& folder) {
  return QFileInfo(QDir(folder).filePath(QStringLiteral("system"))).isDir();
}
}  // namespace

std::string ProgramFolder() { return WithSlash(QCoreApplication::applicationDirPath()); }

std::string ChooseDataFolder(const std::string& programFolder, const std::string& dataFromProgram) {
  const QString program = QString::fromStdString(programFolder);
  if (HoldsGameData(program) || dataFromProgram.empty()) return WithSlash(program);
  const QString installed = QDir::cleanPath(QDir(program).filePath(QString::fromStdString(dataFromProgram)));
  if (HoldsGameData(installed)) return WithSlash(installed);
  return WithSlash(program);
}

std::string DataFolder() { return ChooseDataFolder(ProgramFolder(), QUILLANE_DATA_FROM_PROGRAM); }

bool IsInstalledLayout(const std::string& programFolder, const std::string& dataFolder) {
  return QDir::cleanPath(QString::fromStdString(programFolder)) != QDir::cleanPath(QString::fromStdString(dataFolder));
}

std::string ChooseSettingsPath(const std::string& programPath, bool installed, bool programFolderWritable,
                               const QString& configHome) {
  if (!installed && (programFolderWritable || configHome.isEmpty())) return SettingsPathFor(programPath);
  // An installed game never writes beside its program: with nowhere else to go it keeps no settings.
  if (configHome.isEmpty()) return {};
  return (QDir(configHome).filePath(QStringLiteral("quillane/quillane.ini"))).toStdString();
}

std::string SettingsPathForThisProgram() {
  const QString program = QCoreApplication::applicationFilePath();
  const QFileInfo folder(QFileInfo(program).absolutePath());
  const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const bool installed = IsInstalledLayout(ProgramFolder(), DataFolder());
  const std::string path = ChooseSettingsPath(program.toStdString(), installed, folder.isWritable(), configHome);
  // The settings folder under ~/.config may not exist yet.
  if (!path.empty()) QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  return path;
}

std::string PlayerFolder(const char* name) {
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataHome.isEmpty()) return {};
  return (dataHome + QStringLiteral("/quillane/") + QLatin1String(name)).toStdString();
}

}  // namespace quillane
