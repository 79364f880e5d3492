// The Pack menu and what travels with it: playing a pack's stages as a game,
// installing a .qpk (from the menu, by dropping it on the window or by opening
// it with the game), writing an installed pack out as a .qpk, and codes: the
// loaded stage or the last replay copied as one line of text, and a code pasted
// (Ctrl+V) or given on the command line played or watched at once. A pasted
// stage is looked over by the stage checker first; a pasted replay is played
// headless first to say whether it clears.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QAction;
class QMenu;

namespace quillane {

class MainWindow;
struct Pack;

class PackCommands : public QObject {
  Q_OBJECT
 public:
  // packsFolder: where packs are installed ("" installs none); pastedFolder:
  // where a pasted stage or replay is kept so that Reset plays it again.
  PackCommands(MainWindow& window, std::string packsFolder, std::string pastedFolder);

  // A file given to the game or dropped on it: a .qpk is installed (asking
  // before it replaces an installed pack) and its first stage offered. True
  // when the file was a pack file (installed or not).
  bool OpenPackFile(const QString& path);
  // A code: a stage starts as a single stage, a replay is watched. False (with
  // the problem told) when it does not read.
  bool OpenCode(const QString& text);
  void PasteCode();
  void CopyStageCode();
  void CopyReplayCode();
  void InstallFromDialog();
  void ExportPack(const std::string& folder);
  // A game over a pack folder's stages, asking first while a game runs.
  void PlayPack(const std::string& folder);

  // How a box is shown: (question?, text) -> OK pressed. Tests replace it.
  std::function<bool(bool question, const QString& text)> Tell;
  // The last text told, for tests.
  QString LastTold;
  const std::string& PacksFolder() const { return packsFolder_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void RebuildPackLists();
  void Retranslate();
  bool Say(bool question, const QString& text);
  bool ConfirmWhileGame();

  MainWindow& window_;
  std::string packsFolder_, pastedFolder_;
  QMenu* menu_ = nullptr;
  QMenu* playMenu_ = nullptr;
  QMenu* exportMenu_ = nullptr;
  QAction* install_ = nullptr;
  QAction* copyStage_ = nullptr;
  QAction* copyReplay_ = nullptr;
  QAction* paste_ = nullptr;
};

}  // namespace quillane
