// The Pack menu, dropping and opening .qpk files, and copying and pasting codes.
#include "PackCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include "FramePump.h"
#include "MainWindow.h"
#include "kit/StageCheck.h"
#include "app/PackProofs.h"
#include "replay/Codes.h"
#include "replay/Packs.h"

namespace quillane {

namespace {

// The problem of a code in the player's words.
QString CodeProblemWords(CodeProblem p) {
  // Each CodeProblem gets one translated sentence; None gets an empty string, since OpenCode only
  // asks for words after a problem.
  switch (p) {
    case CodeProblem::None: return {};
    case CodeProblem::Empty: return PackCommands::tr("コードが空です。");
    case CodeProblem::UnknownTag:
      return PackCommands::tr("コードではありません。コードは QS（ステージ）か QR（リプレイ）で始まります。");
    case CodeProblem::UnknownVersion: return PackCommands::tr("このゲームでは読めない版のコードです。");
    case CodeProblem::Truncated: return PackCommands::tr("コードが途中で切れています。");
    case CodeProblem::BadCharacter: return PackCommands::tr("コードに使われない文字が入っています。");
    case CodeProblem::ChecksumMismatch:
      return PackCommands::tr("コードの検査が合いません。文字が変わったか、抜けたか、増えています。");
    case CodeProblem::BadData: return PackCommands::tr("コードのデータが壊れています。");
    case CodeProblem::WrongSize: return PackCommands::tr("コードのデータがステージやリプレイになりません。");
    case CodeProblem::TooLong: return PackCommands::tr("コードにしては長すぎます。");
  }
  // Reached only for a value outside the listed cases, which gets no words.
  return {};
}

// Only the ending is checked, case-insensitively, so "a.QPK" counts; whether the file exists or
// reads is left to ReadPackArchiveFile.
bool IsPackFile(const QString& path) { return path.endsWith(QStringLiteral(".qpk"), Qt::CaseInsensitive); }

// The shipped stages' folder.
std::string ShippedStages(const TGameShell& form) { return form.AppDir + "system/stages"; }

}  // namespace

// The window is the QObject parent, so Qt deletes this object with it; the menu is built first,
// then drops are allowed and this object filters the window's events for language changes, drags
// and drops.
PackCommands::PackCommands(MainWindow& window, std::string packsFolder, std::string pastedFolder)
    : QObject(&window), window_(window), packsFolder_(std::move(packsFolder)), pastedFolder_(std::move(pastedFolder)) {
  setObjectName(QStringLiteral("PackCommands"));
  BuildMenu();
  window_.setAcceptDrops(true);
  window_.installEventFilter(this);
}

void PackCommands::BuildMenu() {
  // A menu of its own before About: the game's own menus stay as they are.
  menu_ = new QMenu(&window_);
  menu_->setObjectName(QStringLiteral("PackMenu"));
  // With no menu named AboutMenu, insertMenu is given nullptr and the Pack menu is appended at the
  // end of the bar.
  QMenu* about = window_.findChild<QMenu*>(QStringLiteral("AboutMenu"));
  window_.menuBar()->insertMenu(about ? about->menuAction() : nullptr, menu_);
  // Captions start empty; Retranslate at the end of BuildMenu fills them, and again on each
  // LanguageChange.
  playMenu_ = menu_->addMenu(QString());
  playMenu_->setObjectName(QStringLiteral("PlayPackMenu"));
  install_ = menu_->addAction(QString(), this, &PackCommands::InstallFromDialog);
  install_->setObjectName(QStringLiteral("InstallPack"));
  exportMenu_ = menu_->addMenu(QString());
  exportMenu_->setObjectName(QStringLiteral("ExportPackMenu"));
  menu_->addSeparator();
  copyStage_ = menu_->addAction(QString(), this, &PackCommands::CopyStageCode);
  copyStage_->setObjectName(QStringLiteral("CopyStageCode"));
  copyStage_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  copyReplay_ = menu_->addAction(QString(), this, &PackCommands::CopyReplayCode);
  copyReplay_->setObjectName(QStringLiteral("CopyReplayCode"));
  copyReplay_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  paste_ = menu_->addAction(QString(), this, &PackCommands::PasteCode);
  paste_->setObjectName(QStringLiteral("PasteCode"));
  paste_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  // Added to the window as well, with window context, so Ctrl+C, Ctrl+Shift+C and Ctrl+V work from
  // any widget of the window while the Pack menu is closed.
  for (QAction* a : {copyStage_, copyReplay_, paste_}) {
    a->setShortcutContext(Qt::WindowShortcut);
    window_.addAction(a);
  }
  // The play and export lists are built again each time the menu opens, so packs installed since
  // show up; the call below fills them once before the first opening.
  connect(menu_, &QMenu::aboutToShow, this, &PackCommands::RebuildPackLists);
  Retranslate();
  RebuildPackLists();
}

void PackCommands::Retranslate() {
  menu_->setTitle(tr("&Pack"));
  playMenu_->setTitle(tr("パックで遊ぶ(&P)"));
  install_->setText(tr("パックをインストール(&I)..."));
  exportMenu_->setTitle(tr("パックを書き出す(&E)"));
  copyStage_->setText(tr("ステージのコードをコピー(&C)"));
  copyReplay_->setText(tr("リプレイのコードをコピー(&R)"));
  paste_->setText(tr("コードを貼り付け(&V)"));
}

void PackCommands::RebuildPackLists() {
  // Both submenus are emptied first: this runs on every opening and after each install, and the
  // items would otherwise pile up.
  playMenu_->clear();
  exportMenu_->clear();
  const std::string shipped = ShippedStages(window_.Shell());
  // The shipped series is always the first play item and has no export item; each lambda captures
  // its folder by value, so it needs nothing else to stay alive.
  QAction* first = playMenu_->addAction(tr("Quillane（30 ステージ）"), this, [this, shipped] { PlayPack(shipped); });
  first->setObjectName(QStringLiteral("PlayShippedPack"));
  // Without a packs folder no listing is asked for, and the play menu holds only the shipped
  // series.
  const auto installed = packsFolder_.empty() ? std::vector<InstalledPack>{} : ListInstalledPacks(packsFolder_);
  if (!installed.empty()) playMenu_->addSeparator();
  for (const InstalledPack& p : installed) {
    const QString label = tr("%1（%2 ステージ）")
                              .arg(QString::fromStdString(p.Contents.Name))
                              .arg(p.Contents.Stages.size());
    const std::string folder = p.Folder;
    playMenu_->addAction(label, this, [this, folder] { PlayPack(folder); });
    exportMenu_->addAction(label, this, [this, folder] { ExportPack(folder); });
  }
  // The shipped series is not offered for export, so with no installed pack the export submenu is
  // disabled.
  exportMenu_->setEnabled(!installed.empty());
}

// Every box goes through here; LastTold keeps the text even when Tell stands in for the box. A
// question offers Ok and Cancel and returns true only for Ok; an information box returns true when
// closed with Ok.
bool PackCommands::Say(bool question, const QString& text) {
  LastTold = text;
  if (Tell) return Tell(question, text);
  QMessageBox box(question ? QMessageBox::Question : QMessageBox::Information, QStringLiteral("Quillane"), text,
                  question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, &window_);
  box.setObjectName(QStringLiteral("PackBox"));
  // The pump's ModalScope is held for as long as the box's own event loop runs.
  FramePump::ModalScope modal(window_.Pump());
  return box.exec() == QMessageBox::Ok;
}

// Anything but a running game (gmGame) goes ahead without asking; during a game a cue plays and a
// false answer stops the caller.
bool PackCommands::ConfirmWhileGame() {
  TGameShell& form = window_.Shell();
  if (form.GameMode != gmGame) return true;
  form.Player.PlayCue(Cue::Reverse);
  return window_.Platform().AskQuestion("現在のゲームをやめてステージをロードしますか？");
}

// The pack is read before anything is asked, so a pack that does not read is told without
// disturbing a running game; only its stage count is used.
void PackCommands::PlayPack(const std::string& folder) {
  Pack pack;
  if (const std::string e = ReadPackFolder(folder, pack); !e.empty()) {
    Say(false, tr("パックを読めません：%1").arg(QString::fromStdString(e)));
    return;
  }
  if (!ConfirmWhileGame()) return;
  TGameShell& form = window_.Shell();
  // The shipped folder is recognised by the exact path ShippedStages gives: it switches to the
  // shipped series; any other folder starts a pack game with its stage count.
  if (folder == ShippedStages(form)) {
    form.UseShippedSeries();
    form.NewGame();
  } else {
    form.NewPackGame(folder, static_cast<int>(pack.Stages.size()));
  }
}

// False only for a path that does not end in .qpk; every .qpk returns true, whether it read, was
// installed or was declined.
bool PackCommands::OpenPackFile(const QString& path) {
  if (!IsPackFile(path)) return false;
  Pack pack;
  if (const std::string e = ReadPackArchiveFile(path.toStdString(), pack); !e.empty()) {
    Say(false, tr("パックファイルを読めません：%1").arg(QString::fromStdString(e)));
    return true;
  }
  // Without a packs folder a pack that reads is neither installed nor told about.
  if (packsFolder_.empty()) return true;
  const bool there = PackIsInstalled(packsFolder_, pack);
  // Replacing is asked only when the pack is there already; Cancel leaves the installed one
  // untouched.
  if (there && !Say(true, tr("パック「%1」はもうインストールされています。置き換えますか？")
                               .arg(QString::fromStdString(pack.Name))))
    return true;
  if (const std::string e = InstallPack(packsFolder_, pack, there); !e.empty()) {
    Say(false, tr("パックをインストールできません：%1").arg(QString::fromStdString(e)));
    return true;
  }
  // The lists are rebuilt at once so the new pack is in Play and Export before the menu opens
  // again.
  RebuildPackLists();
  const int proven = pack.ProvenCount();
  // A pack of 12 stages, 5 with proof replays, is told as 12 and 5; Ok plays it from
  // InstalledPackFolder through PlayPack, which still asks during a game.
  if (Say(true, tr("パック「%1」（%2 ステージ、うち %3 ステージに証明のリプレイ）をインストールしました。"
                   "今すぐ遊びますか？")
                    .arg(QString::fromStdString(pack.Name))
                    .arg(pack.Stages.size())
                    .arg(proven)))
    PlayPack(InstalledPackFolder(packsFolder_, pack));
  return true;
}

void PackCommands::InstallFromDialog() {
  const QString path = QFileDialog::getOpenFileName(&window_, tr("パックをインストール"), QString(),
                                                    tr("パックファイル (*.qpk)"));
  // An empty path means the dialog was cancelled, and nothing happens.
  if (!path.isEmpty()) OpenPackFile(path);
}

void PackCommands::ExportPack(const std::string& folder) {
  Pack pack;
  if (const std::string e = ReadPackFolder(folder, pack); !e.empty()) {
    Say(false, tr("パックを読めません：%1").arg(QString::fromStdString(e)));
    return;
  }
  // The suggested name is PackFolderName of the pack's name plus ".qpk"; an empty path back means
  // cancel.
  const QString path = QFileDialog::getSaveFileName(
      &window_, tr("パックを書き出す"), QString::fromStdString(PackFolderName(pack.Name) + ".qpk"),
      tr("パックファイル (*.qpk)"));
  if (path.isEmpty()) return;
  if (const std::string e = WritePackArchive(pack, path.toStdString()); !e.empty())
    Say(false, tr("パックファイルを書けません：%1").arg(QString::fromStdString(e)));
}

void PackCommands::CopyStageCode() {
  TGameShell& form = window_.Shell();
  // CreaturesPlaced false means no stage has been set up yet.
  if (!form.CreaturesPlaced) {
    Say(false, tr("コピーできるステージがまだありません。"));
    return;
  }
  TStageData stage = form.Stage;
  // StartMap replaces Map so the code holds the stage as play began, not as play has changed it.
  stage.Map = form.StartMap;  // the stage as the play found it
  QGuiApplication::clipboard()->setText(QString::fromStdString(StageCode(stage)));
}

void PackCommands::CopyReplayCode() {
  TGameShell& form = window_.Shell();
  TReplayData record;
  // Sources in order: a watched replay with snapshots, then the live play (its stage given the
  // start map, as in a stage code), then the last play kept.
  if (form.Watching && !form.WatchSnapshots.empty()) {
    record = form.WatchedRecord();
  } else if (form.LivePlayUnderWay()) {
    record = form.ReplayRec;
    record.Stage = form.Stage;
    record.Stage.Map = form.StartMap;
  } else if (form.HaveLastPlay) {
    record = form.LastPlay;
  } else {
    Say(false, tr("コピーできるリプレイがまだありません。"));
    return;
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(ReplayCode(record)));
}

// The clipboard's text goes as it is to OpenCode, which tells any problem itself.
void PackCommands::PasteCode() { OpenCode(QGuiApplication::clipboard()->text()); }

// False only when the text does not decode; once decoded it returns true even when the player
// declines or saving fails.
bool PackCommands::OpenCode(const QString& text) {
  DecodedCode code;
  const CodeProblem problem = DecodeCode(text.toStdString(), code);
  if (problem != CodeProblem::None) {
    Say(false, tr("コードを読めません：%1").arg(CodeProblemWords(problem)));
    return false;
  }
  // Told first: what the checker finds in a stage, whether a replay clears.
  QString told;
  // A stage's checker warnings are listed one per line after their count, e.g. 2 warnings give the
  // count 2 and two bullet lines.
  if (code.Kind == CodeKind::Stage) {
    const stages::Report report = stages::Check(code.Record.Stage);
    if (report.Warnings.empty()) {
      told = tr("ステージのコードです。ステージチェッカーの指摘はありません。");
    } else {
      QStringList lines;
      for (const auto& w : report.Warnings) lines << QStringLiteral("・") + QString::fromStdString(w.Text);
      told = tr("ステージのコードです。ステージチェッカーの指摘が %1 件あります：").arg(report.Warnings.size()) +
             QStringLiteral("\n") + lines.join(QStringLiteral("\n"));
    }
  } else {
    ProofChecker checker;
    // The replay is played headless; it is told as clearing only when Result is exactly "clear",
    // else with the frame it ends on.
    const HeadlessResult r = checker.Play(code.Record);
    told = std::string(r.Result) == "clear"
               ? tr("リプレイのコードです。このリプレイはステージをクリアします（%1 フレーム、%2 クリック）。")
                     .arg(r.Frames)
                     .arg(r.Clicks)
               : tr("リプレイのコードです。このリプレイはステージをクリアしません（%1 フレームで終わります）。")
                     .arg(r.Frames);
  }
  if (!Say(true, told + QStringLiteral("\n\n") +
                     (code.Kind == CodeKind::Stage ? tr("このステージを遊びますか？") : tr("このリプレイを見ますか？"))))
    return true;
  // Two questions can come: whether to play or watch, then whether to leave a running game.
  if (!ConfirmWhileGame()) return true;
  // Kept as a file, so that Reset and Replay play it again as any loaded file.
  std::error_code ec;
  // A failure here is not told by itself; it shows up when the file is written.
  std::filesystem::create_directories(pastedFolder_, ec);
  // The names are fixed, so each paste overwrites the last pasted file of its kind.
  const std::string path = pastedFolder_ + (code.Kind == CodeKind::Stage ? "/pasted.qst" : "/pasted.qrp");
  std::vector<std::uint8_t> bytes;
  if (code.Kind == CodeKind::Stage) {
    // Each buffer gets the record's fixed kSize, which the static-extent span needs.
    bytes.resize(TStageData::kSize);
    code.Record.Stage.Write(std::span<std::uint8_t, TStageData::kSize>(bytes.data(), TStageData::kSize));
  } else {
    bytes.resize(TReplayData::kSize);
    code.Record.Write(std::span<std::uint8_t, TReplayData::kSize>(bytes.data(), TReplayData::kSize));
  }
  if (const std::string e = WriteFileAtomically(path, bytes); !e.empty()) {
    Say(false, tr("コードを保存できません：%1").arg(QString::fromStdString(e)));
    return true;
  }
  TGameShell& form = window_.Shell();
  // The shipped series is chosen before opening, so the file plays outside any pack game.
  form.UseShippedSeries();
  if (code.Kind == CodeKind::Stage) form.OpenStageFile(path);
  else form.OpenReplayFile(path);
  return true;
}

// Only the window's events are looked at; a drag is accepted when the first 64 characters of its
// text look like a code or any URL is a local .qpk file.
bool PackCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::LanguageChange) {
      Retranslate();
    } else if (event->type() == QEvent::DragEnter) {
      auto* e = static_cast<QDragEnterEvent*>(event);
      const QMimeData* m = e->mimeData();
      bool wanted = m->hasText() && LooksLikeCode(m->text().left(64).toStdString());
      for (const QUrl& u : m->urls()) wanted = wanted || (u.isLocalFile() && IsPackFile(u.toLocalFile()));
      if (wanted) {
        e->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* e = static_cast<QDropEvent*>(event);
      const QMimeData* m = e->mimeData();
      // On a drop the first local .qpk wins and later files are ignored; the text is tried as a
      // code only when no pack file came.
      for (const QUrl& u : m->urls()) {
        if (u.isLocalFile() && IsPackFile(u.toLocalFile())) {
          e->acceptProposedAction();
          OpenPackFile(u.toLocalFile());
          return true;
        }
      }
      if (m->hasText() && LooksLikeCode(m->text().left(64).toStdString())) {
        e->acceptProposedAction();
        OpenCode(m->text());
        return true;
      }
    }
  }
  // Anything not taken above goes on to the base filter, so the window handles it as usual.
  return QObject::eventFilter(watched, event);
}

}  // namespace quillane
