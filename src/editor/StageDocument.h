// The stage being edited, apart from any window: its record, the file it came
// from, the undo stack of its changes and the proof that it can be cleared. The
// editor's window shows it and sends it changes; tests drive it alone.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <optional>
#include <vector>

#include "field/StageData.h"
#include "kit/Solver.h"
#include "replay/ReplayData.h"

class QUndoStack;

namespace quillane::editor {

// A field with nothing on it but cyan glass, a minute on the clock and no enemies.
TStageData BlankStage();
// The clicks of a replay as the solver takes them.
std::vector<solver::Click> ClicksOf(const TReplayData& play);
// Whether a replay is a proof of a stage: made on it, and it clears it played again.
bool Proves(const TReplayData& play, const TStageData& stage);

class StageDocument : public QObject {
  Q_OBJECT
 public:
  explicit StageDocument(QObject* parent = nullptr);
  ~StageDocument() override;

  const TStageData& Record() const { return record_; }
  QUndoStack& Undo() { return *undo_; }
  bool IsModified() const;

  // What became of a change.
  enum class Outcome { Changed, Same, Locked };
  // Makes a change to the record as one undoable step; mergeId > 0 merges it with
  // the last step of the same id and stroke (a drag, a run of typing). Refused
  // while the stage is locked (test played).
  Outcome Change(const TStageData& after, const QString& what, int mergeId = 0, int stroke = 0);
  void SetLocked(bool locked) { locked_ = locked; }
  bool Locked() const { return locked_; }

  // A record with no history: a new stage, or one read from a file ("" for none).
  void Reset(const TStageData& record, const QString& path);
  // Sets the record as an undo step has it and tells the views (the undo commands call it).
  void Show(const TStageData& record);

  // The file the stage was read from or saved to ("" for a new stage).
  const QString& Path() const { return path_; }

  // A file read, not yet taken: a .qst, or a .qrp whose stage becomes a new one
  // (its play the proof when it clears it); a stage finds its proof beside it.
  struct Read {
    QString Error;       // why the file cannot be read ("" when it was)
    TStageData Stage;
    std::optional<TReplayData> Proof;
    QString From;        // the stage file ("" for a replay: its stage is a new one)
    bool Replay = false;
    qint64 Size = 0;     // the file's size in bytes
  };
  static Read ReadFile(const QString& path);
  // Takes a file read as the stage, with no history.
  void Take(const Read& read);
  // Reads and takes a file; "" or why it cannot be read.
  QString Open(const QString& path);
  // Writes the record; "" or why not. The saved stage is the unmodified one.
  QString SaveTo(const QString& path);
  // Writes the proof replay; "" or why not (also when there is none).
  QString SaveProofTo(const QString& path) const;

  // The proof replay of the record, when there is one for it as it stands.
  const TReplayData* Proof() const;
  void KeepProof(const TReplayData& play);

 signals:
  // The record changed (an edit, an undo, a file read).
  void RecordChanged();
  // The proof came or went.
  void ProofChanged();

 private:
  TStageData record_;
  QString path_;
  QUndoStack* undo_ = nullptr;
  std::optional<TReplayData> proof_;
  bool locked_ = false;
};

// One change of the record: the whole record before and after it.
class RecordCommand : public QUndoCommand {
 public:
  RecordCommand(StageDocument& document, const TStageData& before, const TStageData& after, const QString& text,
                int mergeId, int stroke);
  void undo() override;
  void redo() override;
  int id() const override { return mergeId_ > 0 ? mergeId_ : -1; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  StageDocument& document_;
  TStageData before_, after_;
  int mergeId_;
  int stroke_;
};

}  // namespace quillane::editor
