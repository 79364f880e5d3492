// The editor's pack view: a window with the pack's stages as small pictures of
// their fields in the pack's order, each marked with what its proof says; the
// stages are added, removed and put in order by dragging, the pack's name,
// author and description typed, and the pack saved as a folder or written as
// one .qpk file (after a warning that names the stages without a clearing proof).
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>

#include "EditorWindow.h"
#include "PackModel.h"
#include "ui/Bitmap.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quillane::editor {

class PackView : public QWidget {
  Q_OBJECT
 public:
  // ask: the editor's questions; sheet: the panel sheet the fields are drawn
  // with; packsFolder: the player's installed packs (where a new pack is saved).
  PackView(Questions& ask, const Bitmap& sheet, const std::string& packsFolder, QWidget* parent = nullptr);

  PackModel& Model() { return model_; }
  QListWidget* List() const { return list_; }

  // A folder chosen to open or save a pack in ("" when none was chosen), and the
  // stage or replay files chosen to add; tests answer in the person's place.
  std::function<QString(const QString& start)> ChooseFolder;
  std::function<QStringList(const QString& start)> ChooseStageFiles;

  // Each asks about unsaved changes to the pack first; false when nothing was done.
  bool NewPack();
  bool OpenFolder(const QString& folder);
  bool OpenArchive(const QString& path);
  // As the buttons do it: asks for files or a folder through the hooks above.
  bool OpenFolderAsked();
  bool OpenArchiveAsked();

  // Adds stage or replay files at the end; refusals are told, one per file.
  int AddFiles(const QStringList& paths);
  bool AddAsked();
  // Removes the selected stages.
  void RemoveSelected();
  // Moves the selected stage one place back or on.
  void MoveSelected(int by);

  // Saves the pack to its folder; a new pack (or one from a .qpk) is offered the
  // packs folder first, or a folder of the maker's choice.
  bool Save();
  bool SaveTo(const QString& folder);
  bool SaveAsAsked();
  // Writes the pack as a .qpk file: first asks whether to go on when some
  // stages have no proof that clears them, naming them.
  bool Export(const QString& path);
  bool ExportAsked();

  // Asks what to do with unsaved changes; false when the person cancels.
  bool MayDiscardChanges();
  // Reads again the stages whose files changed (the editor saved one).
  void RefreshFromFiles();

  // A stage's proof state in the maker's words (short for the caption, long for
  // the tip).
  static QString StateWord(const PackEntry& entry);
  static QString StateLine(const PackEntry& entry);

 signals:
  // A stage was double-clicked: the editor opens it.
  void OpenStage(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Stage and replay files dragged from a file manager are added at the end.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Shows the whole model again: the texts, every stage and the summary.
  void ShowPack();
  void ShowStages();
  void ShowSummary();
  void UpdateTitle();
  QIcon Thumbnail(const PackEntry& entry) const;
  // Takes the order the list shows after a drag.
  void TakeListOrder();
  std::vector<int> SelectedRows() const;
  void Fail(const QString& what, const std::string& why);
  // Names the stages without a clearing proof and asks whether to write the
  // pack file all the same; true when there are none or the maker agrees.
  bool ConfirmUnproved();
  bool WriteArchive(const QString& path);
  QString DefaultFolder() const;

  Questions& ask_;
  const Bitmap& sheet_;
  std::string packsFolder_;
  PackModel model_;
  bool showing_ = false;  // the list is being filled: its signals are ours

  QLineEdit* name_ = nullptr;
  QLineEdit* author_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLabel* where_ = nullptr;
  QLabel* summary_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* earlier_ = nullptr;
  QPushButton* later_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* saveAs_ = nullptr;
  QPushButton* export_ = nullptr;
};

}  // namespace quillane::editor
