// The stage being edited: its record, file, undo stack and proof.
#include "StageDocument.h"

#include <QFileInfo>
#include <QUndoStack>
#include <array>
#include <span>
#include <string>

#include "StageEdits.h"
#include "replay/FileIo.h"

namespace quillane::editor {

namespace {

QString WriteRecord(const QString& path, std::span<const std::uint8_t> bytes) {
  return QString::fromStdString(WriteFileAtomically(path.toStdString(), bytes));
}

}  // namespace

bool Proves(const TReplayData& play, const TStageData& stage) {
  // Both conditions must hold: the replay's stage must equal this stage, and the solver replaying
  // its clicks must report "clear".
  return play.Stage == stage && std::string(solver::Verify(stage, ClicksOf(play)).Result) == "clear";
}

TStageData BlankStage() {
  TStageData stage;
  stage.TimeLimit = 60;
  return stage;
}

std::vector<solver::Click> ClicksOf(const TReplayData& play) {
  std::vector<solver::Click> clicks;
  // The count is clamped to 0..kLogEntries before Clicks is indexed: a negative count gives no
  // clicks, and a larger one gives kLogEntries of them.
  const int n = play.ClickCount < 0 ? 0 : play.ClickCount > kLogEntries ? kLogEntries : play.ClickCount;
  for (int i = 0; i < n; ++i) {
    const TClickEntry& e = play.Clicks[i];
    clicks.push_back({e.ClickX, e.ClickY, e.Button, e.ClickFrame});
  }
  return clicks;
}

StageDocument::StageDocument(QObject* parent) : QObject(parent), record_(BlankStage()) {
  undo_ = new QUndoStack(this);
}

StageDocument::~StageDocument() {
  // The undo stack goes with the document's children; it says nothing more.
  disconnect(undo_, nullptr, nullptr, nullptr);
}

bool StageDocument::IsModified() const { return !undo_->isClean(); }

StageDocument::Outcome StageDocument::Change(const TStageData& after, const QString& what, int mergeId, int stroke) {
  // An unchanged record returns Same before the lock is checked, so an edit that does nothing is
  // never reported as Locked.
  if (after == record_) return Outcome::Same;
  if (locked_) return Outcome::Locked;
  // QUndoStack::push runs redo at once, and redo calls Show(after); record_ is still the old
  // record when it is taken as the before state here.
  undo_->push(new RecordCommand(*this, record_, after, what, mergeId, stroke));
  return Outcome::Changed;
}

void StageDocument::Reset(const TStageData& record, const QString& path) {
  path_ = path;
  // Clearing the stack also makes it clean, so IsModified is false for the reset record.
  undo_->clear();
  const bool hadProof = proof_.has_value();
  proof_.reset();
  Show(record);
  // ProofChanged fires only when a proof was actually dropped.
  if (hadProof) emit ProofChanged();
}

void StageDocument::Show(const TStageData& record) {
  record_ = record;
  emit RecordChanged();
}

StageDocument::Read StageDocument::ReadFile(const QString& path) {
  Read read;
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  // Only the extension picks the format, in any letter case: ".qrp" reads TReplayData::kSize
  // bytes, and any other name reads TStageData::kSize bytes.
  read.Replay = path.endsWith(QLatin1String(".qrp"), Qt::CaseInsensitive);
  read.Size = QFileInfo(path).size();
  const std::span<std::uint8_t> want(bytes.data(), read.Replay ? TReplayData::kSize : TStageData::kSize);
  std::string why;
  if (ReadFirstBytes(path.toStdString(), want, &why) != ReadResult::Ok) {
    // An empty reason becomes "?", so Error is never empty on failure and callers can test
    // isEmpty() for success.
    read.Error = QString::fromStdString(why.empty() ? std::string("?") : why);
    return read;
  }
  // In both formats the stage is parsed from the leading TStageData::kSize bytes.
  read.Stage.Read(std::span<const std::uint8_t, TStageData::kSize>(bytes.data(), TStageData::kSize));
  if (read.Replay) {
    // A replay opens its stage as a new one; a replay that clears it is its proof.
    TReplayData play;
    play.Read(bytes);
    if (Proves(play, play.Stage)) read.Proof = play;
  } else {
    // From stays empty for a replay, so Take resets the document with no path and the stage opens
    // as a new one.
    read.From = QFileInfo(path).absoluteFilePath();
    // A proof kept beside the stage comes with it.
    std::array<std::uint8_t, TReplayData::kSize> proofBytes{};
    // A missing or unreadable proof file is not an error: the stage then opens without a proof,
    // and a replay that does not prove it is ignored.
    if (ReadFirstBytes(ProofPathFor(read.From.toStdString()), proofBytes) == ReadResult::Ok) {
      TReplayData play;
      play.Read(proofBytes);
      if (Proves(play, read.Stage)) read.Proof = play;
    }
  }
  return read;
}

void StageDocument::Take(const Read& read) {
  Reset(read.Stage, read.From);
  if (read.Proof) KeepProof(*read.Proof);
}

QString StageDocument::Open(const QString& path) {
  const Read read = ReadFile(path);
  // The read is taken only on success, so a failed open leaves the document as it was.
  if (read.Error.isEmpty()) Take(read);
  return read.Error;
}

QString StageDocument::SaveTo(const QString& path) {
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  record_.Write(bytes);
  const QString why = WriteRecord(path, bytes);
  if (!why.isEmpty()) return why;
  // The path and the clean state change only after the write has succeeded.
  path_ = QFileInfo(path).absoluteFilePath();
  undo_->setClean();
  return {};
}

QString StageDocument::SaveProofTo(const QString& path) const {
  const TReplayData* proof = Proof();
  if (!proof) return QStringLiteral("no proof");
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  proof->Write(bytes);
  return WriteRecord(path, bytes);
}

const TReplayData* StageDocument::Proof() const {
  // A kept proof survives edits but is returned only while its stage equals the record, so undoing
  // back to the proved record makes it available again.
  return proof_ && proof_->Stage == record_ ? &*proof_ : nullptr;
}

void StageDocument::KeepProof(const TReplayData& play) {
  proof_ = play;
  emit ProofChanged();
}

RecordCommand::RecordCommand(StageDocument& document, const TStageData& before, const TStageData& after,
                             const QString& text, int mergeId, int stroke)
    : QUndoCommand(text), document_(document), before_(before), after_(after), mergeId_(mergeId), stroke_(stroke) {}

void RecordCommand::undo() { document_.Show(before_); }
void RecordCommand::redo() { document_.Show(after_); }

bool RecordCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const RecordCommand*>(other);
  // QUndoStack offers a merge only for equal ids other than -1; the stroke check adds that a new
  // drag or typing run with the same id starts a new step.
  if (!next || next->mergeId_ != mergeId_ || next->stroke_ != stroke_) return false;
  after_ = next->after_;
  // When the merged change comes back to the starting record, the step is marked obsolete so the
  // stack can drop it altogether.
  setObsolete(after_ == before_);
  return true;
}

}  // namespace quillane::editor
