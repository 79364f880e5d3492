// The playtest page: the game itself, run in the editor's window on a copy of the
// stage being edited (or watching its proof), with a caption, a button to start
// again and one to go back to editing. A play watched (the proof, or the last
// test) has a time slider: any frame of it can be shown, and the play taken over
// from there, its clicks so far kept. The stage in the editor is not touched.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "field/StageData.h"
#include "replay/ReplayData.h"

class QLabel;
class QPushButton;
class QSlider;
class QTimer;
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
  // Watches a replay held at one of its frames (1 is its first), to be played on
  // from a frame the slider chooses; "" or why it cannot start.
  // (ofTest: the replay is a test's play, not the proof).
  QString WatchFrom(const TReplayData& play, int frame, bool ofTest = false);
  // While a replay is watched: the frame shown, the replay's last, showing another.
  int Frame() const;
  int LastFrame() const;
  void SeekTo(int frame);
  // Takes the watched play over at the frame shown: from here it is a test play.
  // False when nothing is left to play there (the play has ended).
  bool PlayFromHere();

  // How a play ended: the play that cleared the stage (not a watched one), and
  // the test's play as far as it went (for playing on from one of its frames).
  struct Ending {
    std::optional<TReplayData> Clear;
    std::optional<TReplayData> Played;
  };
  Ending End();
  bool Running() const { return game_ != nullptr; }
  bool Watching() const { return watching_; }
  MainWindow* Game() const { return game_; }

 signals:
  // Esc or the button: the person wants to go back to editing.
  void LeaveRequested();

 private:
  QString Start(bool watch, const std::string& file);
  // The slider follows the watched play.
  void FollowWatch();
  void Dispose(MainWindow* game);

  Setup setup_;
  QLabel* caption_ = nullptr;
  QVBoxLayout* host_ = nullptr;
  QWidget* seekBar_ = nullptr;
  QSlider* slider_ = nullptr;
  QLabel* when_ = nullptr;
  QPushButton* takeOver_ = nullptr;
  QTimer* follow_ = nullptr;
  QPointer<MainWindow> game_;
  std::unique_ptr<QTemporaryDir> dir_;
  bool watching_ = false;
};

}  // namespace quillane::editor
