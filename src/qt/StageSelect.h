// The stage select: every stage of a series as a small picture of its field,
// drawn by the game's own drawing, with the player's records, par, medal and
// lock. A box at its top chooses the series: the shipped stages or an installed
// pack. From it the player plays a stage alone, starts a game from it, continues
// from the furthest stage reached, or watches the stage's best play.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "field/StageData.h"
#include "replay/Par.h"
#include "replay/Records.h"

class QComboBox;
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
  // A series the box at the top offers: the shipped stages (Folder "") or an
  // installed pack's folder of `Last` stages.
  struct Series {
    QString Name;
    std::string Folder;
    int Last = 0;
  };
  // The entries of series i, and the furthest stage reached in a game there.
  using EntriesOf = std::function<std::vector<Entry>(std::size_t i, int& furthest)>;
  // What the player chose.
  enum class Choice { None, PlayAlone, StartGame, WatchBest };

  // `series` lists what the box offers (at least one), `shown` the one shown first.
  StageSelectDialog(std::vector<Series> series, std::size_t shown, EntriesOf entriesOf, QWidget* parent = nullptr);

  Choice Chosen() const { return choice_; }
  int ChosenStage() const { return chosenStage_; }
  const std::string& ChosenPlay() const { return chosenPlay_; }
  // The series shown when the choice was made.
  const Series& ChosenSeries() const { return series_[shown_]; }
  // The series shown (an index into the list given), and showing another.
  std::size_t ShownSeries() const { return shown_; }
  void ShowSeries(std::size_t i);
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
  void FillList();

  std::vector<Series> series_;
  std::size_t shown_ = 0;
  EntriesOf entriesOf_;
  std::vector<Entry> entries_;
  QComboBox* seriesBox_ = nullptr;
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
