// The stage editor's regions: a rectangle of the field selected, copied, cut and
// pasted through the clipboard as text (so also into another stage, another
// editor or a mail), mirrored and turned; each change one undo step.
#include <QClipboard>
#include <QGuiApplication>
#include <QStatusBar>

#include "EditorWindow.h"
#include "FieldCanvas.h"
#include "Tools.h"

namespace quillane::editor {

void EditorWindow::Select(const CellRect& cells) {
  selection_ = cells.Empty() ? CellRect{} : CellRect::Between({cells.Left, cells.Top}, {cells.Right, cells.Bottom});
  canvas_->SetSelection(selection_.Empty() ? QRect()
                                           : QRect(selection_.Left, selection_.Top, selection_.Width(),
                                                   selection_.Height()));
  UpdateActions();
}

QString EditorWindow::CopySelection() {
  if (selection_.Empty()) return {};
  const QString text = QString::fromStdString(RegionAsText(CopyRegion(Record(), selection_)));
  QGuiApplication::clipboard()->setText(text);
  statusBar()->showMessage(tr("%1 × %2 マスをコピーしました").arg(selection_.Width()).arg(selection_.Height()), 5000);
  return text;
}

bool EditorWindow::CutSelection() {
  if (selection_.Empty()) return false;
  CopySelection();
  TStageData after = Record();
  EraseCells(after, RectangleCells({selection_.Left, selection_.Top}, {selection_.Right, selection_.Bottom}, true));
  Change(after, tr("切り取り"));
  return true;
}

bool EditorWindow::PasteRegionText(const QString& text) {
  std::string error;
  const std::optional<Region> region = RegionFromText(text.toStdString(), error);
  if (!region) {
    // A whole stage's text (with its designer, time and map lines) is the stage.
    if (text.contains(QLatin1String("map:"))) return PasteText(text);
    Refuse(tr("貼り付けたテキストはマスの並びではありません (%1)").arg(QString::fromStdString(error)));
    return false;
  }
  const int x = selection_.Empty() ? 1 : selection_.Left, y = selection_.Empty() ? 1 : selection_.Top;
  TStageData after = Record();
  const int left = PasteRegion(after, *region, x, y);
  if (InPlaytest()) return Refuse(LockedWord()), false;
  Change(after, tr("貼り付け"));
  Select(CellRect::Between({x, y}, {x + region->Width - 1, y + region->Height - 1}));
  if (left > 0) Refuse(tr("敵は10体までです。貼り付けた敵のうち %1 体は置けませんでした。").arg(left));
  return true;
}

void EditorWindow::MirrorSelection(Mirror how) {
  const QString what = how == Mirror::LeftRight ? tr("左右反転") : tr("上下反転");
  if (selection_.Empty()) return Change(Mirrored(Record(), how), what);
  ReplaceSelection(MirroredRegion(CopyRegion(Record(), selection_), how), what);
}

bool EditorWindow::TurnSelection(bool clockwise) {
  if (selection_.Empty()) return false;
  ReplaceSelection(TurnedRegion(CopyRegion(Record(), selection_), clockwise),
                   clockwise ? tr("右に90度回転") : tr("左に90度回転"));
  return true;
}

void EditorWindow::ReplaceSelection(const Region& region, const QString& what) {
  // The selection's cells are cleared and the region laid from its top-left;
  // a turned region may reach past the field's edge, and is cut off there.
  TStageData after = Record();
  EraseCells(after, RectangleCells({selection_.Left, selection_.Top}, {selection_.Right, selection_.Bottom}, true));
  PasteRegion(after, region, selection_.Left, selection_.Top);
  Change(after, what);
  Select(CellRect::Between({selection_.Left, selection_.Top},
                           {selection_.Left + region.Width - 1, selection_.Top + region.Height - 1}));
}

}  // namespace quillane::editor
