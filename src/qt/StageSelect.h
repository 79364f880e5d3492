// The stage select: every stage of a series as a small picture of its field,
// drawn by the game's own drawing, with the player's records, par, medal and
// lock. From it the player plays a stage alone, starts a game from it, continues
// from the furthest stage reached, or watches the stage's best play.
#pragma once

#include <QDialog>
#include <QImage>
#include <string>
#include <vector>

#include "field/StageData.h"
#include "replay/Par.h"
#include "replay/Records.h"

class QListWidget;
class QLabel;
class QPushButton;

namespace quillane {

class StageSelectDialog : public QDialog {
  Q_OBJECT

 public:
  // One stage of the series as the dialog shows it.
  struct Entry {
    int Number = 0;
    bool Readable = false;
    TStageData Stage;
    StageRecord Record;
    ParEntry Par;
    bool Open = false;        // reached in a game (stage 1 always)
    QImage Thumbnail;
    std::string BestPlay;     // the file of its best play, or ""
  };
  // What the player chose.
  enum class Choice { None, PlayAlone, StartGame, WatchBest };

  // `series` names the series (the shipped stages, or a pack); `furthest` is the
  // furthest stage reached in a game.
  StageSelectDialog(const QString& series, std::vector<Entry> entries, int furthest, QWidget* parent = nullptr);

  Choice Chosen() const { return choice_; }
  int ChosenStage() const { return chosenStage_; }
  const std::string& ChosenPlay() const { return chosenPlay_; }
  // The stage under the cursor (1-based), for tests.
  int CurrentStage() const;
  void SelectStage(int n);

  // The text under a stage's picture: number, lock or records, par and medal.
  static QString Caption(const Entry& e);
  // Whether an entry earns its medal: a clear without aids at or under par.
  static bool HasMedal(const Entry& e);

 private:
  void ShowDetails();
  void Choose(Choice c);

  std::vector<Entry> entries_;
  QListWidget* list_ = nullptr;
  QLabel* details_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* game_ = nullptr;
  QPushButton* watch_ = nullptr;
  QPushButton* continue_ = nullptr;
  int furthest_ = 1;
  Choice choice_ = Choice::None;
  int chosenStage_ = 0;
  std::string chosenPlay_;
};

}  // namespace quillane
