// The playtest page: the game itself, run in the editor's window on a copy of the
// stage being edited (or watching its proof), with a caption, a button to start
// again and one to go back to editing. The stage in the editor is not touched.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "field/StageData.h"
#include "replay/ReplayData.h"

class QLabel;
class QTemporaryDir;
class QVBoxLayout;

namespace quillane {
class MainWindow;
}  // namespace quillane

namespace quillane::editor {

class PlaytestPage : public QWidget {
  Q_OBJECT
 public:
  struct Setup {
    std::string appDir;       // the game's folder, ending with "/"
    bool sound = true;        // the game's sounds
    bool realPacing = true;   // false: the game steps as fast as the tests like
    bool pump = true;         // false: the test steps the game itself
  };
  PlaytestPage(const Setup& setup, QWidget* parent);
  ~PlaytestPage() override;

  // Plays a stage as it stands, or watches a replay of it; "" or why it cannot start.
  QString Play(const TStageData& stage);
  QString Watch(const TReplayData& play);
  // Ends the play; the play that cleared the stage, when a playtest did.
  std::optional<TReplayData> End();
  bool Running() const { return game_ != nullptr; }
  bool Watching() const { return watching_; }
  MainWindow* Game() const { return game_; }

 signals:
  // Esc or the button: the person wants to go back to editing.
  void LeaveRequested();

 private:
  QString Start(bool watch, const std::string& file);
  void Dispose(MainWindow* game);

  Setup setup_;
  QLabel* caption_ = nullptr;
  QVBoxLayout* host_ = nullptr;
  QPointer<MainWindow> game_;
  std::unique_ptr<QTemporaryDir> dir_;
  bool watching_ = false;
};

}  // namespace quillane::editor
