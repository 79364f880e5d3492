// The stage editor's window: the field as the game shows it, a palette of every
// panel by its group, the enemies, the time limit and the texts, the checker's
// findings, undo and redo, the stage files, a playtest of the stage being edited
// right in the window, and a proof that it can be cleared found by the solver in
// the background.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QUndoCommand>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MainWindow.h"
#include "kit/Solver.h"
#include "app/VirtualPlatform.h"
#include "field/StageData.h"
#include "replay/ReplayData.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTemporaryDir;
class QTimer;
class QTreeWidget;
class QUndoStack;
class QVBoxLayout;

namespace quillane {
class ResourcePictures;
}  // namespace quillane

namespace quillane::editor {

class EditorWindow;

// The field being edited, enlarged by the zoom factor, with the cell a finding
// points at framed. Presses and drags go to the editor as cells.
class FieldCanvas : public QWidget {
  Q_OBJECT
 public:
  FieldCanvas(EditorWindow& editor, QWidget* parent);
  void SetPicture(const QImage& field);
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  void SetMarked(int x, int y);
  // The start cell and the way the creature sets off (0 up, 1 left, 2 down, 3 right),
  // shown beside the creature; dir -1 for none.
  void SetStart(int x, int y, int dir);
  // The visible cell (1..11, 1..10) under a point of the widget, or (-1, -1).
  QPoint CellAt(QPointF position) const;
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  EditorWindow& editor_;
  QImage picture_;
  int zoom_ = 1;
  QPoint marked_{-1, -1};
  QPoint start_{-1, -1};
  int startDir_ = -1;
};

// What the editor asks the person at the keyboard; tests answer in their place.
struct Questions {
  enum class Keep { Save, Discard, Cancel };
  std::function<bool(const QString& question)> YesNo;
  std::function<Keep(const QString& question)> SaveChanges;
  std::function<void(const QString& message)> Inform;
  // A file to open or save to ("" when none was chosen).
  std::function<QString(bool save, const QString& start, const QString& filter)> ChooseFile;
};

class EditorWindow : public QMainWindow {
  Q_OBJECT
 public:
  struct Setup {
    std::string appDir;            // the game's folder (pictures, sounds, help), ending with "/"
    std::string stagesFolder;      // the player's own stages: where the file dialogs start
    bool sound = true;             // playtests play the game's sounds
    bool realPacing = true;        // false: playtests step as fast as the tests like
    bool pumpPlaytest = true;      // false: the test steps the playtest itself
  };

  explicit EditorWindow(const Setup& setup, QWidget* parent = nullptr);
  ~EditorWindow() override;

  // --- the record
  const TStageData& Record() const { return record_; }
  // Makes a change to the record as one undoable step; mergeId > 0 merges it with the
  // last step of the same id and stroke (a drag, a run of typing).
  void Change(const TStageData& after, const QString& what, int mergeId = 0);
  // Sets the record and shows it everywhere (the undo commands call it).
  void ShowRecord(const TStageData& record);
  QUndoStack& Undo() { return *undo_; }
  bool IsModified() const;

  // --- files
  void NewStage();
  bool OpenFile(const QString& path);  // a .qst, or a .qrp whose stage is opened
  bool SaveTo(const QString& path);
  bool Save();
  bool SaveAs();
  bool SaveProofTo(const QString& path);
  const QString& FilePath() const { return path_; }
  // Asks what to do with unsaved changes; false when the person cancels.
  bool MayDiscardChanges();

  // --- editing by cell, as the mouse does it
  void SelectCode(int code);  // a panel code, or -kind for an enemy kind 1..3
  int SelectedCode() const { return selected_; }
  void PressCell(int x, int y, Qt::MouseButton button);
  void DragCell(int x, int y);
  void ReleaseCell();
  // Texts as typed: refused (with a message) when they do not fit.
  bool TypeDesigner(const QString& text);
  bool TypeComment(const QString& text);
  void SetTimeLimit(int seconds);
  bool SetEnemyKindAt(int slot, int kind);
  bool RemoveEnemyAt(int slot);
  QString LastRefusal() const { return refusal_; }
  // Tells the cell under the mouse, in the words the checks use, with its panel.
  void ShowCellUnderMouse(int x, int y);
  // Sets the stage (or only its field) from the text of a stage source, as one step;
  // refused with the first error when the text is no stage.
  bool PasteText(const QString& text);

  // --- findings
  QListWidget* Findings() const { return findings_; }
  FieldCanvas* Canvas() const { return canvas_; }

  // --- playtest (the stage is locked while it is played: changes are refused with a word)
  void StartPlaytest();
  // Watches a replay of this stage (the proof) in the window.
  void WatchProof();
  void EndPlaytest();
  bool InPlaytest() const { return game_ != nullptr; }
  MainWindow* Game() const { return game_; }

  // --- proof
  void Prove();
  // Proves again with four times the last budget (offered after "not found").
  void ProveLonger();
  // The last proof search's answer.
  const solver::Answer& LastAnswer() const { return answer_; }
  // A finding of the checker in the editor's language.
  static QString FindingText(const stages::Warning& w);
  void CancelProof();
  bool Proving() const { return proving_; }
  // Waits for a running proof (tests); true when it ended.
  bool WaitForProof(int ms);
  long ProofProgress() const { return expanded_.load(); }
  // The proof replay of the record, when there is one for it as it stands.
  const TReplayData* Proof() const;
  void KeepProof(const TReplayData& play) { proof_ = play; UpdateActions(); }

  Questions& Ask() { return questions_; }

  // The palette's short name of a code (or -kind for an enemy kind).
  static QString ShortName(int code);

 signals:
  void ProofEnded(bool found);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  // Undo and redo as the Edit menu and its keys do them.
  void UndoStep();
  void RedoStep();
  QLineEdit* FocusedText() const;
  void TypeFrom(QLineEdit* field);
  static QString LockedWord();
  QWidget* BuildEditPage();
  QWidget* BuildPlayPage();
  void FillPalette();
  void UpdateTitle();
  void UpdateActions();
  void UpdateTexts();
  void UpdateEnemies();
  void UpdateFindings();
  void ComposeField();
  void Refuse(const QString& why);
  void StartGame(bool watch);
  void DisposeGame(MainWindow* game);
  void OfferProof(const TReplayData& clear);
  void FinishProof();
  void SetZoom(int zoom);
  QIcon IconOf(int code);
  void ShowHelp();

  Setup setup_;
  TStageData record_;
  QString path_;
  QUndoStack* undo_ = nullptr;
  Questions questions_;
  std::optional<TReplayData> proof_;
  int selected_ = 1;     // the palette's choice: a code, or -kind
  int stroke_ = 0;       // press number: one drag is one undo step
  int dragEnemy_ = -1;   // slot of the enemy being moved
  QString refusal_;

  // The game's own composition of the field (a shell that is never run).
  std::unique_ptr<ResourcePictures> pictures_;
  std::unique_ptr<VirtualPlatform> composer_;
  std::unique_ptr<TGameShell> view_;

  QStackedWidget* stack_ = nullptr;
  QWidget* editPage_ = nullptr;
  QWidget* playPage_ = nullptr;
  QVBoxLayout* gameHost_ = nullptr;
  QLabel* playCaption_ = nullptr;
  FieldCanvas* canvas_ = nullptr;
  QTreeWidget* palette_ = nullptr;
  QSpinBox* time_ = nullptr;
  QLineEdit* designer_ = nullptr;
  QLineEdit* comment_ = nullptr;
  QLabel* designerCount_ = nullptr;
  QLabel* commentCount_ = nullptr;
  QLabel* message_ = nullptr;
  QTableWidget* enemies_ = nullptr;
  QListWidget* findings_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer* progressTimer_ = nullptr;
  QAction* saveProof_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* watchProof_ = nullptr;
  QAction* prove_ = nullptr;
  QAction* playtest_ = nullptr;
  std::vector<QAction*> zoomActions_;

  QPointer<MainWindow> game_;
  std::unique_ptr<QTemporaryDir> playDir_;
  bool watching_ = false;

  std::thread proofThread_;
  std::atomic<bool> proving_{false};
  std::atomic<bool> cancelProof_{false};
  std::atomic<long> expanded_{0};
  TStageData provingStage_;
  solver::Answer answer_;         // of the last proof search
  long proofNodes_ = 400000;      // the budget of the search under way
  QPushButton* searchLonger_ = nullptr;
};

// One change of the record: the whole record before and after it.
class RecordCommand : public QUndoCommand {
 public:
  RecordCommand(EditorWindow& editor, const TStageData& before, const TStageData& after,
                const QString& text, int mergeId, int stroke);
  void undo() override;
  void redo() override;
  int id() const override { return mergeId_ > 0 ? mergeId_ : -1; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  EditorWindow& editor_;
  TStageData before_, after_;
  int mergeId_;
  int stroke_;
};

}  // namespace quillane::editor
