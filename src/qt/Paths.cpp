// Program folder and settings file.
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "replay/Settings.h"

namespace quillane {

std::string ProgramFolder() {
  QString dir = QCoreApplication::applicationDirPath();
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir.toStdString();
}

std::string ChooseSettingsPath(const std::string& programPath, bool programFolderWritable,
                               const QString& configHome) {
  if (programFolderWritable || configHome.isEmpty()) return SettingsPathFor(programPath);
  return (QDir(configHome).filePath(QStringLiteral("quillane/quillane.ini"))).toStdString();
}

std::string SettingsPathForThisProgram() {
  const QString program = QCoreApplication::applicationFilePath();
  const QFileInfo folder(QFileInfo(program).absolutePath());
  const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const std::string path = ChooseSettingsPath(program.toStdString(), folder.isWritable(), configHome);
  // The settings folder under ~/.config may not exist yet.
  QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  return path;
}

std::string PlayerFolder(const char* name) {
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataHome.isEmpty()) return {};
  return (dataHome + QStringLiteral("/quillane/") + QLatin1String(name)).toStdString();
}

}  // namespace quillane
