// The stage editor's edits as the mouse, the keys and the fields make them, and
// its file commands: each edit becomes one step of the stage's undo stack.
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QUndoStack>

#include "EditorWindow.h"
#include "Language.h"
#include "Palette.h"
#include "StageEdits.h"
#include "replay/Cp932.h"

namespace quillane::editor {

namespace {
constexpr int kPaintMerge = 1, kDesignerMerge = 2, kCommentMerge = 3, kTimeMerge = 4;
QString FromCp932(std::string_view bytes) { return QString::fromStdString(Cp932ToUtf8(bytes)); }
}  // namespace

void EditorWindow::Change(const TStageData& after, const QString& what, int mergeId) {
  if (document_->Change(after, what, mergeId, mergeId == kPaintMerge ? stroke_ : 0) ==
      StageDocument::Outcome::Locked) {
    Refuse(LockedWord());
    ShowRecord();  // the fields show the stage as it stays
  }
}

// ---------------------------------------------------------------------------
// Editing

void EditorWindow::SelectCode(int code) {
  selected_ = code;
  palette_->Show(code);
}

void EditorWindow::PressCell(int x, int y, Qt::MouseButton button) {
  ++stroke_;
  dragEnemy_ = -1;
  const int enemy = EnemyAt(Record(), x, y);
  if (button == Qt::RightButton) {
    // The right button picks: an enemy's kind, or the panel's code.
    if (enemy >= 0 && selected_ < 0) {
      RemoveEnemyAt(enemy);
      return;
    }
    SelectCode(enemy >= 0 ? -static_cast<int>(Record().EnemyStarts[enemy].Kind) : MapGet(Record().Map, x, y));
    return;
  }
  if (button != Qt::LeftButton) return;
  if (selected_ < 0) {
    if (enemy >= 0) {
      dragEnemy_ = enemy;  // dragged to another cell, it moves there
      return;
    }
    TStageData after = Record();
    if (AddEnemy(after, -selected_, x, y) < 0) {
      Refuse(tr("敵は10体までです。"));
      return;
    }
    Change(after, tr("敵を置く"));
    return;
  }
  DragCell(x, y);
}

void EditorWindow::DragCell(int x, int y) {
  if (selected_ < 0) {
    if (dragEnemy_ < 0) return;
    TStageData after = Record();
    if (MoveEnemy(after, dragEnemy_, x, y)) Change(after, tr("敵を動かす"), kPaintMerge);
    return;
  }
  TStageData after = Record();
  if (PaintCell(after, x, y, static_cast<std::uint8_t>(selected_))) Change(after, tr("パネルを塗る"), kPaintMerge);
}

void EditorWindow::ReleaseCell() {
  dragEnemy_ = -1;
  ++stroke_;
}

bool EditorWindow::PasteText(const QString& text) {
  std::string error;
  const auto stage = StageFromText(Record(), text.toStdString(), error);
  if (!stage) {
    Refuse(tr("貼り付けたテキストはステージではありません (%1)").arg(QString::fromStdString(error)));
    return false;
  }
  Change(*stage, tr("テキストから貼り付け"));
  return true;
}

QString EditorWindow::LockedWord() {
  return tr("テストプレイ中はステージを変えられません。Esc で編集に戻ってください");
}

// The text field that has the keyboard, if it is one of the stage's texts.
QLineEdit* EditorWindow::FocusedText() const {
  QWidget* focus = QApplication::focusWidget();
  if (focus == designer_ || focus == comment_) return static_cast<QLineEdit*>(focus);
  return nullptr;
}

// Carries a text field's own undo or redo into the record.
void EditorWindow::TypeFrom(QLineEdit* field) {
  if (field == designer_) TypeDesigner(field->text());
  else if (field == comment_) TypeComment(field->text());
}

void EditorWindow::UndoStep() {
  if (InPlaytest()) return Refuse(LockedWord());
  if (QLineEdit* field = FocusedText(); field && field->isUndoAvailable()) {
    field->undo();
    return TypeFrom(field);
  }
  Undo().undo();
}

void EditorWindow::RedoStep() {
  if (InPlaytest()) return Refuse(LockedWord());
  if (QLineEdit* field = FocusedText(); field && field->isRedoAvailable()) {
    field->redo();
    return TypeFrom(field);
  }
  Undo().redo();
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
  // The text fields would keep the undo and redo keys to themselves: they go to the
  // editor's undo and redo, which ask the field first.
  if ((watched == designer_ || watched == comment_) &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = redoAction_ && redoAction_->shortcuts().contains(pressed);
    if (undo || redo) {
      event->accept();
      if (event->type() == QEvent::KeyPress) undo ? UndoStep() : RedoStep();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void EditorWindow::Refuse(const QString& why) {
  refusal_ = why;
  message_->setText(why);
  statusBar()->showMessage(why, 5000);
}

bool EditorWindow::TypeDesigner(const QString& text) {
  const FittedText fit = FitText(text.toStdString(), ShortString<24>::kCapacity);
  if (fit.Result != FittedText::Verdict::Fits) {
    Refuse(fit.Result == FittedText::Verdict::TooLong
               ? tr("作者名は24バイトまでです (%1バイトになります)。").arg(fit.Length)
               : tr("作者名にコードページ932で表せない文字があります。"));
    const int cursor = designer_->cursorPosition();
    designer_->setText(FromCp932(Record().Designer.Text()));
    designer_->setCursorPosition(std::max(0, cursor - 1));
    return false;
  }
  message_->clear();
  TStageData after = Record();
  after.Designer.Assign(fit.Bytes);
  // An unchanged text keeps the record's bytes exactly as they were.
  if (after.Designer.Text() != Record().Designer.Text()) Change(after, tr("作者名"), kDesignerMerge);
  designerCount_->setText(QStringLiteral("%1 / 24").arg(Record().Designer.Length()));
  return true;
}

bool EditorWindow::TypeComment(const QString& text) {
  const FittedText fit = FitText(text.toStdString(), ShortString<48>::kCapacity);
  if (fit.Result != FittedText::Verdict::Fits) {
    Refuse(fit.Result == FittedText::Verdict::TooLong
               ? tr("コメントは48バイトまでです (%1バイトになります)。").arg(fit.Length)
               : tr("コメントにコードページ932で表せない文字があります。"));
    const int cursor = comment_->cursorPosition();
    comment_->setText(FromCp932(Record().DesignerComment.Text()));
    comment_->setCursorPosition(std::max(0, cursor - 1));
    return false;
  }
  message_->clear();
  TStageData after = Record();
  after.DesignerComment.Assign(fit.Bytes);
  if (after.DesignerComment.Text() != Record().DesignerComment.Text()) Change(after, tr("コメント"), kCommentMerge);
  commentCount_->setText(QStringLiteral("%1 / 48").arg(Record().DesignerComment.Length()));
  return true;
}

void EditorWindow::SetTimeLimit(int seconds) {
  if (seconds < 0) seconds = 0;
  // A record with a negative limit (also untimed) stays as it is until a real change.
  if (seconds == 0 && Record().TimeLimit <= 0) return;
  TStageData after = Record();
  after.TimeLimit = seconds;
  Change(after, tr("制限時間"), kTimeMerge);
}

bool EditorWindow::SetEnemyKindAt(int slot, int kind) {
  TStageData after = Record();
  if (!SetEnemyKind(after, slot, kind)) return false;
  Change(after, tr("敵の種類"));
  return true;
}

bool EditorWindow::RemoveEnemyAt(int slot) {
  TStageData after = Record();
  if (!RemoveEnemy(after, slot)) return false;
  Change(after, tr("敵を消す"));
  return true;
}


// ---------------------------------------------------------------------------
// Files

void EditorWindow::NewStage() {
  document_->Reset(BlankStage(), QString());
  UpdateTitle();
}

bool EditorWindow::OpenFile(const QString& path) {
  const QString why = document_->Open(path);
  if (!why.isEmpty()) {
    // What failed, the file, and why (in the language in use).
    questions_.Inform(tr("ファイルを読み込めません:\n%1").arg(path) + QLatin1Char('\n') + TranslateReason(why));
    return false;
  }
  UpdateTitle();
  return true;
}

bool EditorWindow::SaveTo(const QString& path) {
  if (const QString why = document_->SaveTo(path); !why.isEmpty()) {
    questions_.Inform(tr("保存できません:\n%1\n%2").arg(path, why));
    return false;
  }
  UpdateTitle();
  statusBar()->showMessage(tr("保存しました: %1").arg(FilePath()), 5000);
  if (Proof()) {
    const QString proofPath = QString::fromStdString(ProofPathFor(FilePath().toStdString()));
    if (questions_.YesNo(tr("証明のリプレイもステージの隣に保存しますか？\n%1").arg(proofPath)))
      SaveProofTo(proofPath);
  }
  return true;
}

bool EditorWindow::Save() { return FilePath().isEmpty() ? SaveAs() : SaveTo(FilePath()); }

bool EditorWindow::SaveAs() {
  const QString start = FilePath().isEmpty() ? QString::fromStdString(setup_.stagesFolder) : FilePath();
  const QString chosen = questions_.ChooseFile(true, start, tr("Quillaneステージファイル (*.qst)"));
  return !chosen.isEmpty() && SaveTo(chosen);
}

bool EditorWindow::SaveProofTo(const QString& path) {
  if (!Proof()) return false;
  if (const QString why = document_->SaveProofTo(path); !why.isEmpty()) {
    questions_.Inform(tr("保存できません:\n%1\n%2").arg(path, why));
    return false;
  }
  statusBar()->showMessage(tr("証明を保存しました: %1").arg(path), 5000);
  return true;
}

bool EditorWindow::MayDiscardChanges() {
  if (!IsModified()) return true;
  switch (questions_.SaveChanges(tr("ステージは変更されています。保存しますか？"))) {
    case Questions::Keep::Save: return Save();
    case Questions::Keep::Discard: return true;
    case Questions::Keep::Cancel: return false;
  }
  return false;
}

}  // namespace quillane::editor
