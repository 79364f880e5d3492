// The stage editor's Pack menu: the pack view opened on a new pack, a pack
// folder or a .qpk file, and a stage of the pack opened in the editor.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "EditorWindow.h"
#include "PackView.h"
#include "app/GameShell.h"

namespace quillane::editor {

void EditorWindow::BuildPackMenu(QMenuBar* bar) {
  QMenu* packs = bar->addMenu(tr("パック(&K)"));
  packs->setObjectName(QStringLiteral("PackMenu"));
  connect(packs->addAction(tr("新しいパック(&N)")), &QAction::triggered, this, [this] { ShowPacks()->NewPack(); });
  connect(packs->addAction(tr("パックのフォルダを開く(&O)...")), &QAction::triggered, this,
          [this] { ShowPacks()->OpenFolderAsked(); });
  connect(packs->addAction(tr("パックファイルを開く(&F)...")), &QAction::triggered, this,
          [this] { ShowPacks()->OpenArchiveAsked(); });
  packs->addSeparator();
  connect(packs->addAction(tr("パックの画面を表示(&V)")), &QAction::triggered, this, [this] { ShowPacks(); });
}

PackView* EditorWindow::ShowPacks() {
  if (!packView_) {
    std::string folder = setup_.packsFolder;
    if (folder.empty()) folder = QDir::homePath().toStdString();
    packView_ = new PackView(questions_, view_->PanelSheet, folder, this);
    connect(packView_, &PackView::OpenStage, this, [this](int i) { OpenPackStage(i); });
  }
  packView_->show();
  packView_->raise();
  packView_->activateWindow();
  return packView_;
}

bool EditorWindow::OpenPackStage(int index) {
  if (!packView_ || index < 0 || index >= packView_->Model().Count()) return false;
  const PackEntry& entry = packView_->Model().At(index);
  const QString source = QString::fromStdString(entry.Source);
  bool opened = false;
  if (!source.isEmpty() && QFileInfo::exists(source)) {
    if (InPlaytest()) return Refuse(LockedWord()), false;
    opened = MayDiscardChanges() && OpenFile(source);
  } else {
    // A stage from a pack file or a replay: a new stage, saved where the maker likes.
    if (InPlaytest()) return Refuse(LockedWord()), false;
    if (!MayDiscardChanges()) return false;
    StageDocument::Read read;
    read.Stage = entry.Stage.Stage;
    if (entry.State == ProofState::Clears) read.Proof = entry.Stage.Proof;
    Select({});
    message_->clear();
    document_->Take(read);
    document_->Undo().resetClean();
    UpdateTitle();
    statusBar()->showMessage(tr("パックのステージ %1 を新しいステージとして開きました").arg(index + 1), 5000);
    opened = true;
  }
  if (opened) {
    raise();
    activateWindow();
  }
  return opened;
}

}  // namespace quillane::editor
