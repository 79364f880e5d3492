// The stage editor's edits as the mouse, the keys and the fields make them, and
// its file commands: each edit becomes one step of the stage's undo stack.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <array>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QUndoStack>

#include "EditorWindow.h"
#include "Language.h"
#include "Palette.h"
#include "Tools.h"
#include <QAction>
#include "FieldCanvas.h"
#include "StageEdits.h"
#include "replay/Cp932.h"
#include "replay/FileIo.h"

namespace quillane::editor {

namespace {
constexpr int kPaintMerge = 1, kDesignerMerge = 2, kCommentMerge = 3, kTimeMerge = 4;
QString FromCp932(std::string_view bytes) { return QString::fromStdString(Cp932ToUtf8(bytes)); }
}  // namespace

void EditorWindow::Change(const TStageData& after, const QString& what, int mergeId) {
  switch (document_->Change(after, what, mergeId, mergeId == kPaintMerge ? stroke_ : 0)) {
    case StageDocument::Outcome::Locked:
      Refuse(LockedWord());
      ShowRecord();  // the fields show the stage as it stays
      break;
    case StageDocument::Outcome::Changed:
      // A word about an edit that was refused is stale once an edit is made.
      refusal_.clear();
      message_->clear();
      break;
    case StageDocument::Outcome::Same: break;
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
  pressing_ = false;
  canvas_->SetPreview({});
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
  if (button != Qt::LeftButton || !Paintable(x, y)) return;
  pressing_ = true;
  anchor_ = last_ = {x, y};
  switch (tool_) {
    case Tool::Select:
      Select(CellRect::Between(anchor_, anchor_));
      return;
    case Tool::Eraser:
      return ApplyStroke({anchor_});
    case Tool::Fill:
      if (selected_ >= 0) return ApplyStroke(FloodCells(Record(), anchor_));
      break;
    case Tool::Line:
    case Tool::Rectangle:
    case Tool::FilledRectangle:
      if (selected_ >= 0) return DragCell(x, y);
      break;
    case Tool::Pencil:
      break;
  }
  if (selected_ < 0) {
    // An enemy kind is chosen: the press places an enemy, or takes one to move.
    if (enemy >= 0) {
      dragEnemy_ = enemy;  // dragged to another cell, it moves there
      return;
    }
    TStageData after = Record();
    if (AddEnemy(after, -selected_, x, y) < 0) {
      Refuse(tr("敵は10体までです。"));
      return;
    }
    palette_->Used(selected_);
    Change(after, tr("敵を置く"));
    return;
  }
  ApplyStroke({anchor_});
}

void EditorWindow::DragCell(int x, int y) {
  if (!Paintable(x, y)) return;
  const Cell here{x, y};
  if (selected_ < 0 && tool_ != Tool::Select && tool_ != Tool::Eraser) {
    if (dragEnemy_ < 0) return;
    TStageData after = Record();
    if (MoveEnemy(after, dragEnemy_, x, y)) Change(after, tr("敵を動かす"), kPaintMerge);
    return;
  }
  if (!pressing_) {
    // A drag that did not start with a press on the field (tests, or a press the
    // field did not see): painted as the pencil and eraser would.
    if (tool_ != Tool::Pencil && tool_ != Tool::Eraser) return;
    pressing_ = true;
    anchor_ = last_ = here;
  }
  const Cell from = last_;
  last_ = here;
  switch (tool_) {
    case Tool::Pencil:
    case Tool::Eraser:
      // A quick drag skips cells between two mouse events: the line between them is painted.
      return ApplyStroke(LineCells(from, here));
    case Tool::Line:
    case Tool::Rectangle:
    case Tool::FilledRectangle: {
      std::vector<QPoint> preview;
      for (const Cell c : ShapeCells()) preview.emplace_back(c.X, c.Y);
      canvas_->SetPreview(std::move(preview));
      return;
    }
    case Tool::Select:
      return Select(CellRect::Between(anchor_, here));
    case Tool::Fill:
      return;
  }
}

void EditorWindow::ReleaseCell() {
  if (pressing_ && selected_ >= 0 &&
      (tool_ == Tool::Line || tool_ == Tool::Rectangle || tool_ == Tool::FilledRectangle))
    ApplyStroke(ShapeCells());
  canvas_->SetPreview({});
  pressing_ = false;
  dragEnemy_ = -1;
  ++stroke_;
}

std::vector<Cell> EditorWindow::ShapeCells() const {
  if (tool_ == Tool::Line) return LineCells(anchor_, last_);
  return RectangleCells(anchor_, last_, tool_ == Tool::FilledRectangle);
}

void EditorWindow::ApplyStroke(const std::vector<Cell>& cells) {
  TStageData after = Record();
  QString what;
  switch (tool_) {
    case Tool::Eraser:
      if (!EraseCells(after, cells)) return;
      what = tr("消しゴム");
      break;
    case Tool::Line: what = tr("線を引く"); break;
    case Tool::Rectangle: what = tr("四角を描く"); break;
    case Tool::FilledRectangle: what = tr("四角を塗る"); break;
    case Tool::Fill: what = tr("塗りつぶし"); break;
    default: what = tr("パネルを塗る"); break;
  }
  if (tool_ != Tool::Eraser) {
    if (selected_ < 0 || !PaintCells(after, cells, static_cast<std::uint8_t>(selected_))) return;
    palette_->Used(selected_);
  }
  // The pencil's and the eraser's strokes grow with the drag; the other tools make one change.
  const bool stroke = tool_ == Tool::Pencil || tool_ == Tool::Eraser;
  Change(after, what, stroke ? kPaintMerge : 0);
}

void EditorWindow::SetTool(Tool tool) {
  tool_ = tool;
  pressing_ = false;
  canvas_->SetPreview({});
  const int index = static_cast<int>(tool);
  if (index < static_cast<int>(toolActions_.size()) && !toolActions_[index]->isChecked())
    toolActions_[index]->setChecked(true);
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

bool EditorWindow::event(QEvent* event) {
  // The tool keys are plain letters. In a box that takes them (the enemy's kind
  // chosen by its first letter, a number, a text) the letter is the box's.
  if (event->type() == QEvent::ShortcutOverride) {
    const QWidget* focus = QApplication::focusWidget();
    const bool takesLetters = qobject_cast<const QComboBox*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus) ||
                              qobject_cast<const QLineEdit*>(focus);
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    if (takesLetters && isAncestorOf(focus))
      for (const QAction* tool : toolActions_)
        if (tool->shortcuts().contains(pressed)) {
          event->accept();
          return true;
        }
  }
  return QMainWindow::event(event);
}

void EditorWindow::Refuse(const QString& why) {
  refusal_ = why;
  message_->setText(why);
  statusBar()->showMessage(why, 5000);
}

bool EditorWindow::TypeDesigner(const QString& text) { return TypeText(true, text); }
bool EditorWindow::TypeComment(const QString& text) { return TypeText(false, text); }

bool EditorWindow::TypeText(bool designer, const QString& text) {
  // The designer's name (24 bytes) or the comment (48 bytes), as the record holds it.
  const auto held = [designer](const TStageData& s) {
    return designer ? s.Designer.Text() : s.DesignerComment.Text();
  };
  const std::size_t capacity = designer ? ShortString<24>::kCapacity : ShortString<48>::kCapacity;
  QLineEdit* field = designer ? designer_ : comment_;
  const FittedText fit = FitText(text.toStdString(), capacity);
  if (fit.Result != FittedText::Verdict::Fits) {
    if (fit.Result == FittedText::Verdict::TooLong)
      Refuse(designer ? tr("作者名は24バイトまでです (%1バイトになります)。").arg(fit.Length)
                      : tr("コメントは48バイトまでです (%1バイトになります)。").arg(fit.Length));
    else
      Refuse(designer ? tr("作者名にコードページ932で表せない文字があります。")
                      : tr("コメントにコードページ932で表せない文字があります。"));
    // The field shows the text the record holds again, the cursor where the letter was.
    const int cursor = field->cursorPosition();
    field->setText(FromCp932(held(Record())));
    field->setCursorPosition(std::max(0, cursor - 1));
    return false;
  }
  message_->clear();
  TStageData after = Record();
  if (designer) after.Designer.Assign(fit.Bytes);
  else after.DesignerComment.Assign(fit.Bytes);
  // An unchanged text keeps the record's bytes exactly as they were.
  if (held(after) != held(Record()))
    Change(after, designer ? tr("作者名") : tr("コメント"), designer ? kDesignerMerge : kCommentMerge);
  (designer ? designerCount_ : commentCount_)
      ->setText(QStringLiteral("%1 / %2").arg(designer ? Record().Designer.Length() : Record().DesignerComment.Length())
                    .arg(capacity));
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
  if (InPlaytest()) return Refuse(LockedWord());
  Select({});
  message_->clear();
  document_->Reset(BlankStage(), QString());
  UpdateTitle();
}

bool EditorWindow::OpenFile(const QString& path) {
  if (InPlaytest()) return Refuse(LockedWord()), false;
  const StageDocument::Read read = StageDocument::ReadFile(path);
  if (!read.Error.isEmpty()) {
    // What failed, the file, and why (in the language in use).
    questions_.Fail(tr("ファイルを読み込めません:\n%1").arg(path) + QLatin1Char('\n') + TranslateReason(read.Error));
    return false;
  }
  // A file that is not quite a stage: what is out of range is named, and put
  // right only when the maker agrees (as a step of its own, which undo takes back).
  QStringList wrong;
  const qint64 size = read.Replay ? TReplayData::kSize : TStageData::kSize;
  if (read.Size != size)
    wrong << (read.Replay ? tr("リプレイファイルは %1 バイトですが、このファイルは %2 バイトです。先頭の %1 バイトを読みました。")
                          : tr("ステージファイルは %1 バイトですが、このファイルは %2 バイトです。先頭の %1 バイトを読みました。"))
                 .arg(size)
                 .arg(read.Size);
  const std::vector<OutOfRange> outside = OutOfRangeIn(read.Stage);
  for (const OutOfRange& o : outside) wrong << OutOfRangeText(o);
  bool clamp = false;
  if (!wrong.isEmpty()) {
    QStringList answers{tr("そのまま開く"), tr("開かない")};
    if (!outside.empty()) answers.prepend(tr("範囲内に直して開く"));
    const int answer = questions_.Choose(
        tr("このファイルはステージとして正しくないかもしれません:\n%1\n\n%2").arg(path, wrong.join(QLatin1Char('\n'))),
        answers);
    if (answer < 0 || answer == answers.size() - 1) return false;
    clamp = !outside.empty() && answer == 0;
  }
  Select({});
  message_->clear();
  document_->Take(read);
  if (clamp) Change(Clamped(read.Stage), tr("範囲内に直す"));
  RememberFile(QFileInfo(path).absoluteFilePath());
  UpdateTitle();
  return true;
}

QString EditorWindow::OutOfRangeText(const OutOfRange& o) {
  using What = OutOfRange::What;
  switch (o.Field) {
    case What::EnemyCount: return tr("敵の数が %1 です (10 まで)。").arg(o.Value);
    case What::EnemyKind: return tr("%1 番目の敵の種類が %2 です (1 から 3 まで)。").arg(o.Slot + 1).arg(o.Value);
    case What::EnemyPlace:
      return tr("%1 番目の敵の位置が (%2, %3) です (列は 1 から 11、行は 1 から 10 まで)。")
          .arg(o.Slot + 1)
          .arg(o.Value / 100)
          .arg(o.Value % 100);
    case What::TimeLimit: return tr("制限時間が %1 秒です (%2 秒まで)。").arg(o.Value).arg(kMaxTimeLimit);
  }
  return {};
}

void EditorWindow::OfferToMoveStaleProof() {
  const QString proofPath = QString::fromStdString(ProofPathFor(FilePath().toStdString()));
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  if (ReadFirstBytes(proofPath.toStdString(), bytes) != ReadResult::Ok) return;
  TReplayData play;
  play.Read(bytes);
  if (Proves(play, Record())) return;
  const int answer = questions_.Choose(
      tr("ステージの隣の証明 %1 は、変わる前のステージのもので、いまのステージの証明になりません。どうしますか？").arg(proofPath),
      {tr("名前を変える"), tr("削除する"), tr("そのままにする")});
  if (answer == 0) {
    const QString to = QString::fromStdString(
        StaleProofPathFor(proofPath.toStdString(), [](const std::string& p) { return QFileInfo::exists(QString::fromStdString(p)); }));
    if (!QFile::rename(proofPath, to)) return questions_.Fail(tr("名前を変えられません:\n%1").arg(proofPath));
    statusBar()->showMessage(tr("古い証明の名前を変えました: %1").arg(to), 5000);
  } else if (answer == 1) {
    if (!QFile::remove(proofPath)) return questions_.Fail(tr("削除できません:\n%1").arg(proofPath));
    statusBar()->showMessage(tr("古い証明を削除しました: %1").arg(proofPath), 5000);
  }
}

bool EditorWindow::SaveTo(const QString& path) {
  if (const QString why = document_->SaveTo(path); !why.isEmpty()) {
    questions_.Fail(tr("保存できません:\n%1\n%2").arg(path, why));
    return false;
  }
  UpdateTitle();
  RememberFile(FilePath());
  statusBar()->showMessage(tr("保存しました: %1").arg(FilePath()), 5000);
  bool proofSaved = false;
  if (Proof()) {
    const QString proofPath = QString::fromStdString(ProofPathFor(FilePath().toStdString()));
    if (questions_.YesNo(tr("証明のリプレイもステージの隣に保存しますか？\n%1").arg(proofPath)))
      proofSaved = SaveProofTo(proofPath);
  }
  if (!proofSaved) OfferToMoveStaleProof();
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
    questions_.Fail(tr("保存できません:\n%1\n%2").arg(path, why));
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
