// The stage editor's window: it wires the stage being edited (StageDocument) to
// the field canvas, the palette, the enemies, the time limit and the texts, the
// checker's findings, the menus and their keys, the stage files, the playtest page
// and the proof search in the background.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FieldCanvas.h"
#include "MainWindow.h"
#include "StageDocument.h"
#include "Tools.h"
#include "kit/Solver.h"
#include "app/VirtualPlatform.h"
#include "field/StageData.h"
#include "replay/ReplayData.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QUndoStack;

namespace quillane {
class ResourcePictures;
}  // namespace quillane

namespace quillane::editor {

class PackView;
class Palette;
class PlaytestPage;
class ProofSearch;

// What the editor asks the person at the keyboard; tests answer in their place.
struct Questions {
  enum class Keep { Save, Discard, Cancel };
  std::function<bool(const QString& question)> YesNo;
  std::function<Keep(const QString& question)> SaveChanges;
  std::function<void(const QString& message)> Inform;
  // A failure: what could not be done and why, with the error icon.
  std::function<void(const QString& message)> Fail;
  // One of several answers, by their captions; -1 when the box is closed.
  std::function<int(const QString& question, const QStringList& answers)> Choose;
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
    std::string settingsFile;      // the editor's own settings (recent files); "" keeps none
    std::string packsFolder;       // the player's installed packs: where the pack view starts
  };

  explicit EditorWindow(const Setup& setup, QWidget* parent = nullptr);
  ~EditorWindow() override;

  // --- the record
  const TStageData& Record() const { return document_->Record(); }
  StageDocument& Document() { return *document_; }
  // Makes a change to the record as one undoable step; mergeId > 0 merges it with the
  // last step of the same id and stroke (a drag, a run of typing). Refused with a
  // word while the stage is test played.
  void Change(const TStageData& after, const QString& what, int mergeId = 0);
  QUndoStack& Undo() { return document_->Undo(); }
  bool IsModified() const { return document_->IsModified(); }

  // --- files
  void NewStage();
  bool OpenFile(const QString& path);  // a .qst, or a .qrp whose stage is opened
  bool SaveTo(const QString& path);
  bool Save();
  bool SaveAs();
  bool SaveProofTo(const QString& path);
  const QString& FilePath() const { return document_->Path(); }
  // Asks what to do with unsaved changes; false when the person cancels.
  bool MayDiscardChanges();

  // --- editing by cell, as the mouse does it
  void SelectCode(int code);  // a panel code, or -kind for an enemy kind 1..3
  int SelectedCode() const { return selected_; }
  void PressCell(int x, int y, Qt::MouseButton button);
  void DragCell(int x, int y);
  void ReleaseCell();
  // The tool the left button draws with. Each use of a tool is one undo step.
  enum class Tool { Pencil, Line, Rectangle, FilledRectangle, Fill, Eraser, Select };
  void SetTool(Tool tool);
  Tool CurrentTool() const { return tool_; }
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
  // The stage as a code on the clipboard (also returned), and a stage or replay
  // code opened as a new stage not saved yet (a replay that clears it its proof);
  // a code that does not read is refused with what is wrong (EditorCodes.cpp).
  QString CopyStageCode();
  bool PasteCode(const QString& text);

  // --- regions
  const CellRect& Selection() const { return selection_; }
  void Select(const CellRect& cells);  // an empty rectangle selects nothing
  // Copies the selected region to the clipboard as text (also returned; "" with none).
  QString CopySelection();
  // Copies the selected region and erases it, as one step.
  bool CutSelection();
  // Lays a region given as text on the selection's top-left cell (the field's
  // top-left with none) as one step, and selects it; the text of a whole stage is
  // pasted as the stage.
  bool PasteRegionText(const QString& text);
  // Mirrors the selected region, or the whole field when none is selected.
  void MirrorSelection(Mirror how);
  // Turns the selected region a quarter round about its top-left corner.
  bool TurnSelection(bool clockwise);

  // --- view
  void SetZoom(int zoom);
  // The largest zoom whose window fits the screen (1 at least).
  int MaxZoom() const;
  void SetGrid(bool shown);

  // --- recent files (newest first)
  QStringList RecentFiles() const;

  // --- findings
  QListWidget* Findings() const { return findings_; }
  FieldCanvas* Canvas() const { return canvas_; }

  // --- playtest (the stage is locked while it is played: changes are refused with a word)
  void StartPlaytest();
  // Watches a replay of this stage (the proof) in the window.
  void WatchProof();
  void EndPlaytest();
  // Watches the last test's play (or, when there is none for the stage as it
  // stands, the proof) held at a frame, with the time slider to choose where to
  // play on from; false when there is neither.
  bool StartPlaytestFrom(int frame = 1);
  PlaytestPage* PlayPage() const { return playPage_; }
  // The last test's play, when it was of the stage as it stands.
  const TReplayData* LastTest() const;
  bool InPlaytest() const;
  MainWindow* Game() const;

  // --- proof
  void Prove();
  // Proves again with four times the last budget (offered after "not found").
  void ProveLonger();
  // The last proof search's answer.
  const solver::Answer& LastAnswer() const;
  // A finding of the checker in the editor's language.
  static QString FindingText(const stages::Warning& w);
  void CancelProof();
  bool Proving() const;
  // Waits for a running proof (tests); true when it ended.
  bool WaitForProof(int ms);
  long ProofProgress() const;
  // The proof replay of the record, when there is one for it as it stands.
  const TReplayData* Proof() const { return document_->Proof(); }
  void KeepProof(const TReplayData& play) { document_->KeepProof(play); }

  Questions& Ask() { return questions_; }

  // --- packs (EditorPacks.cpp)
  // The pack view, made at its first use and shown.
  PackView* ShowPacks();
  PackView* Packs() const { return packView_; }
  // Opens a stage of the pack view: its file when it has one, else as a new
  // stage not saved yet (with its proof); asks about unsaved changes first.
  bool OpenPackStage(int index);

  // The palette's short name of a code (or -kind for an enemy kind).
  static QString ShortName(int code);

 signals:
  void ProofEnded(bool found);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A letter typed into an input box is the box's: the tool keys leave it alone.
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  void BuildTools();
  void BuildPackMenu(QMenuBar* bar);
  void ApplyStroke(const std::vector<Cell>& cells);
  std::vector<Cell> ShapeCells() const;
  void ReplaceSelection(const Region& region, const QString& what);
  void RememberFile(const QString& path);
  void ShowRecentFiles();
  // Opens a file chosen from the menu, a drop or the command line, asking first
  // about unsaved changes.
  void OpenAsked(const QString& path);
  // After a save without its proof: a proof beside the stage that no longer
  // proves it is renamed or removed, as the maker chooses.
  void OfferToMoveStaleProof();
  // What a value out of range in a file is, in the maker's words.
  static QString OutOfRangeText(const OutOfRange& wrong);
  // Undo and redo as the Edit menu and its keys do them.
  void UndoStep();
  void RedoStep();
  QLineEdit* FocusedText() const;
  // The designer's name or the comment as typed: refused (with a word) when the
  // record cannot hold it, otherwise one step that merges with the typing before.
  bool TypeText(bool designer, const QString& text);
  void TypeFrom(QLineEdit* field);
  static QString LockedWord();
  QWidget* BuildEditPage();
  void BuildStatusBar();
  void SetUpQuestions();
  // Shows the record everywhere.
  void ShowRecord();
  void UpdateTitle();
  void UpdateActions();
  void UpdateTexts();
  void UpdateEnemies();
  void UpdateFindings();
  void ComposeField();
  void Refuse(const QString& why);
  void StartGame(bool watch);
  void OfferProof(const TReplayData& clear);
  void FinishProof();
  QIcon IconOf(int code);
  void ShowHelp();

  Setup setup_;
  StageDocument* document_ = nullptr;
  Questions questions_;
  int selected_ = 1;     // the palette's choice: a code, or -kind
  int stroke_ = 0;       // press number: one drag is one undo step
  int dragEnemy_ = -1;   // slot of the enemy being moved
  QString refusal_;
  Tool tool_ = Tool::Pencil;
  bool pressing_ = false;  // the left button went down on the field
  Cell anchor_, last_;     // where the press was, and the last cell dragged over
  CellRect selection_;

  // The game's own composition of the field (a shell that is never run).
  std::unique_ptr<ResourcePictures> pictures_;
  std::unique_ptr<VirtualPlatform> composer_;
  std::unique_ptr<TGameShell> view_;

  QStackedWidget* stack_ = nullptr;
  QWidget* editPage_ = nullptr;
  PlaytestPage* playPage_ = nullptr;
  FieldCanvas* canvas_ = nullptr;
  Palette* palette_ = nullptr;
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
  QPushButton* searchLonger_ = nullptr;
  QTimer* progressTimer_ = nullptr;
  QAction* saveProof_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* watchProof_ = nullptr;
  QAction* prove_ = nullptr;
  QAction* playtest_ = nullptr;
  std::vector<QAction*> zoomActions_;
  std::array<QSize, 4> zoomSizes_{};  // the window's size when each zoom was left
  std::vector<QAction*> toolActions_;
  std::vector<QAction*> regionActions_;  // need a selection
  std::vector<QAction*> lockedActions_;  // off while the stage is test played
  QAction* gridAction_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QLabel* cellReadout_ = nullptr;

  PackView* packView_ = nullptr;
  ProofSearch* search_ = nullptr;
  long proofNodes_ = 400000;      // the budget of the next search
  std::optional<TReplayData> lastTest_;
  QAction* playFrom_ = nullptr;
};

}  // namespace quillane::editor
