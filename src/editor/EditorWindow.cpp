// The stage editor's window: its pages, menus and status bar, and the views of
// the stage kept up to date with it.
#include "EditorWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QScreen>
#include <QSettings>
#include <QToolBar>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>

#include "Crisp.h"
#include "DroppedFiles.h"
#include "FirstDrawnIcon.h"
#include "PackView.h"
#include "Palette.h"
#include "PlainText.h"
#include "Playtest.h"
#include "ProofSearch.h"
#include "QtPictures.h"
#include "StageEdits.h"
#include "app/GameShell.h"
#include "kit/StageCheck.h"
#include "replay/Cp932.h"
#include "ui/FieldDraw.h"

namespace quillane::editor {

namespace {
// Side in pixels of one panel tile in the panel sheet, and of the palette's and table's icons.
constexpr int kCell = 32;
// Stage texts are held as CP932 bytes; they are shown by way of UTF-8.
QString FromCp932(std::string_view bytes) { return QString::fromStdString(Cp932ToUtf8(bytes)); }
}  // namespace

QString EditorWindow::ShortName(int code) { return Palette::ShortName(code); }

QIcon EditorWindow::IconOf(int code) {
  // Negative codes are enemy kinds: -2 draws EnemySprites[2], while -4, or a kind whose sprite
  // sheet did not load, gets an empty icon instead of reading past the sprites.
  if (code < 0 && (-code < 1 || -code > 3 || !view_->EnemySprites[-code])) return {};
  // The window outlives the icons it hands out: they belong to its own views.
  return FirstDrawnIcon(QSize(kCell, kCell), [this, code] {
    if (code < 0) return ToImage(view_->EnemySprites[-code]->Frame(0));
    // Any other code is a panel, whose tile is copied out of the panel sheet into a bitmap of its
    // own.
    const TRect r = TileRect(code);
    Bitmap tile(kCell, kCell);
    CopyRect(tile, 0, 0, view_->PanelSheet, r.Left, r.Top, kCell, kCell);
    return ToImage(tile);
  });
}

// The order below matters. The edit page must exist before BuildMenus installs event filters on
// its text fields, the status bar's widgets and search_ before UpdateActions reads them, and every
// view before ShowRecord fills them.
EditorWindow::EditorWindow(const Setup& setup, QWidget* parent) : QMainWindow(parent), setup_(setup) {
  setObjectName(QStringLiteral("StageEditor"));
  document_ = new StageDocument(this);
  search_ = new ProofSearch(this);

  // The field is composed by the game itself: a shell that is set up on the
  // record as a stage start does it, and never run.
  pictures_ = std::make_unique<ResourcePictures>();
  composer_ = std::make_unique<VirtualPlatform>(*pictures_);
  // The shell draws through the composer, which draws with the pictures, so each is made before
  // the one that uses it.
  view_ = std::make_unique<TGameShell>(*composer_);
  // It composes stages with their creatures and never a sign or the title.
  view_->DeferLaterPictures = true;
  // Setting up from the application folder loads what the shell composes with, and
  // LoadCreatureSheets then fills the sprites that IconOf reads.
  view_->StartUp(setup_.appDir, "");
  view_->LoadCreatureSheets();  // the palette's and the window's icons too

  // The questions are filled in before anything that can ask one is built.
  SetUpQuestions();

  stack_ = new QStackedWidget(this);
  editPage_ = BuildEditPage();
  PlaytestPage::Setup play;
  play.appDir = setup_.appDir;
  play.sound = setup_.sound;
  play.realPacing = setup_.realPacing;
  play.pump = setup_.pumpPlaytest;
  // The playtest page runs a game of its own, set up from the editor's setup.
  playPage_ = new PlaytestPage(play, this);
  connect(playPage_, &PlaytestPage::LeaveRequested, this, &EditorWindow::EndPlaytest);
  stack_->addWidget(editPage_);
  stack_->addWidget(playPage_);
  setCentralWidget(stack_);
  setAcceptDrops(true);  // a stage or replay file dropped on the window opens

  BuildStatusBar();
  BuildMenus();
  QUndoStack* undo = &document_->Undo();
  // The title's modified mark follows the undo stack's clean state; every undo step also
  // re-enables the actions.
  connect(undo, &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
  connect(undo, &QUndoStack::indexChanged, this, [this] { UpdateActions(); });
  // Every change to the record, by an edit or by undo, redraws all the views through ShowRecord.
  connect(document_, &StageDocument::RecordChanged, this, &EditorWindow::ShowRecord);
  connect(document_, &StageDocument::ProofChanged, this, &EditorWindow::UpdateActions);
  // The search runs on its own thread, and its Finished signal brings the answer back here.
  connect(search_, &ProofSearch::Finished, this, &EditorWindow::FinishProof);

  // The window takes its icon from the first frame of enemy kind 2; without that sprite the image
  // is null and the icon is left as it was.
  const QImage icon = ToImage(view_->EnemySprites[2] ? view_->EnemySprites[2]->Frame(0) : Bitmap());
  if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));

  ShowRecord();
  UpdateTitle();
}

EditorWindow::~EditorWindow() {
  // The document's signals would reach views that are going: it says nothing more.
  disconnect(document_, nullptr, this, nullptr);
  disconnect(&document_->Undo(), nullptr, this, nullptr);
  disconnect(search_, nullptr, this, nullptr);
  delete packView_;  // it draws with the panel sheet that goes with this window
}

void EditorWindow::SetUpQuestions() {
  // Questions and notices name files: their texts are shown as written, never as markup.
  questions_.YesNo = [this](const QString& q) {
    return PlainMessage(this, QMessageBox::Question, tr("ステージエディタ"), q,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
  };
  questions_.SaveChanges = [this](const QString& q) {
    const auto b = PlainMessage(this, QMessageBox::Question, tr("ステージエディタ"), q,
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // Save and Discard map to their answers; any other button counts as Cancel.
    return b == QMessageBox::Save ? Questions::Keep::Save
           : b == QMessageBox::Discard ? Questions::Keep::Discard : Questions::Keep::Cancel;
  };
  questions_.Inform = [this](const QString& m) {
    PlainMessage(this, QMessageBox::Information, tr("ステージエディタ"), m);
  };
  questions_.Fail = [this](const QString& m) {
    PlainMessage(this, QMessageBox::Critical, tr("ステージエディタ"), m);
  };
  questions_.Choose = [this](const QString& q, const QStringList& answers) {
    QMessageBox box(QMessageBox::Warning, tr("ステージエディタ"), q, QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> buttons;
    for (const QString& a : answers) buttons << box.addButton(a, QMessageBox::AcceptRole);
    box.exec();
    // The answer is the position of the clicked button in answers, or -1 when the box was closed
    // without one of them.
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
  };
  questions_.ChooseFile = [this](bool save, const QString& start, const QString& filter) {
    // The stages folder is made first so that its sidebar entry leads somewhere.
    if (!setup_.stagesFolder.empty()) QDir().mkpath(QString::fromStdString(setup_.stagesFolder));
    QFileDialog chooser(this, save ? tr("名前を付けて保存") : tr("開く"), start, filter);
    if (!setup_.stagesFolder.empty()) {
      QList<QUrl> side = chooser.sidebarUrls();
      const QUrl own = QUrl::fromLocalFile(QString::fromStdString(setup_.stagesFolder));
      // The stages folder is added to the sidebar only when it is not there already.
      if (!side.contains(own)) side.append(own);
      chooser.setSidebarUrls(side);
    }
    chooser.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    chooser.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A filter that lists "*.qpk)" saves as qpk, one that lists "*.qrp)" without "*.qst" saves as
    // qrp, and any other as qst; the open dialog's stage-and-replay filter thus gets qst, and the
    // proof's filter gets qrp.
    chooser.setDefaultSuffix(filter.contains(QLatin1String("*.qpk)"))   ? QStringLiteral("qpk")
                             : filter.contains(QLatin1String("*.qrp)")) && !filter.contains(QLatin1String("*.qst"))
                                 ? QStringLiteral("qrp")
                                 : QStringLiteral("qst"));
    // An empty string means no choice, and every caller then does nothing.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return QString();
    return chooser.selectedFiles().first();
  };
}

void EditorWindow::BuildStatusBar() {
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("ProofProgress"));
  // Progress is shown in thousandths of the search budget.
  progress_->setRange(0, 1000);
  progress_->setMaximumWidth(200);
  progress_->hide();
  searchLonger_ = new QPushButton(tr("もっと探す"), this);
  searchLonger_->setObjectName(QStringLiteral("SearchLonger"));
  searchLonger_->setToolTip(tr("探索の上限を4倍にして、もう一度証明を探します"));
  searchLonger_->hide();
  connect(searchLonger_, &QPushButton::clicked, this, &EditorWindow::ProveLonger);
  cellReadout_ = new QLabel(this);
  cellReadout_->setObjectName(QStringLiteral("CellReadout"));
  cellReadout_->setToolTip(tr("マウスの下のマス: (列, 行) とパネル。チェックの言葉と同じ数え方です"));
  MakePlain(cellReadout_);
  statusBar()->addPermanentWidget(cellReadout_);
  statusBar()->addPermanentWidget(searchLonger_);
  cancel_ = new QPushButton(tr("中止"), this);
  cancel_->setObjectName(QStringLiteral("CancelProof"));
  cancel_->hide();
  connect(cancel_, &QPushButton::clicked, this, &EditorWindow::CancelProof);
  statusBar()->addPermanentWidget(progress_);
  statusBar()->addPermanentWidget(cancel_);
  progressTimer_ = new QTimer(this);
  // Every 100 ms the bar shows nodes expanded per 1000 of the budget, capped at 1000; the budget
  // counts as at least 1 so the division never divides by zero. Example: 30000 nodes of 120000
  // shows 250.
  progressTimer_->setInterval(100);
  connect(progressTimer_, &QTimer::timeout, this, [this] {
    const long budget = std::max(1L, search_->Budget());
    progress_->setValue(static_cast<int>(std::min<long>(1000, search_->Expanded() * 1000 / budget)));
  });
}

QWidget* EditorWindow::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);

  auto* left = new QVBoxLayout;
  canvas_ = new FieldCanvas(page);
  connect(canvas_, &FieldCanvas::Pressed, this, &EditorWindow::PressCell);
  connect(canvas_, &FieldCanvas::Dragged, this, &EditorWindow::DragCell);
  connect(canvas_, &FieldCanvas::Released, this, &EditorWindow::ReleaseCell);
  connect(canvas_, &FieldCanvas::Hovered, this, &EditorWindow::ShowCellUnderMouse);
  // A zoom step from the wheel is relative to the current zoom, and SetZoom keeps the result in
  // range.
  connect(canvas_, &FieldCanvas::ZoomStep, this, [this](int step) { SetZoom(canvas_->Zoom() + step); });
  left->addWidget(canvas_, 0, Qt::AlignLeft | Qt::AlignTop);
  auto* hint = new QLabel(tr("左ボタン: 道具で描く・敵を置いて動かす　右ボタン: パネルを拾う・敵を消す　Ctrl+ホイール: 拡大"), page);
  hint->setWordWrap(true);
  left->addWidget(hint);
  left->addStretch(1);
  row->addLayout(left);

  palette_ = new Palette([this](int code) { return IconOf(code); }, page);
  palette_->Show(selected_);
  connect(palette_, &Palette::Chosen, this, [this](int code) { selected_ = code; });
  row->addWidget(palette_);

  auto* right = new QVBoxLayout;
  auto* stageBox = new QGroupBox(tr("ステージ"), page);
  auto* form = new QFormLayout(stageBox);
  time_ = new QSpinBox(stageBox);
  time_->setObjectName(QStringLiteral("TimeLimit"));
  // 0 is the lowest value and is shown as "no limit".
  time_->setRange(0, kMaxTimeLimit);
  time_->setSuffix(tr(" 秒"));
  time_->setSpecialValueText(tr("制限なし"));
  // UpdateTexts sets this box under a signal blocker, so only the user's changes reach
  // SetTimeLimit.
  connect(time_, &QSpinBox::valueChanged, this, [this](int v) { SetTimeLimit(v); });
  form->addRow(tr("制限時間"), time_);
  designer_ = new QLineEdit(stageBox);
  designer_->setObjectName(QStringLiteral("Designer"));
  designerCount_ = new QLabel(stageBox);
  designerCount_->setObjectName(QStringLiteral("DesignerCount"));
  auto* designerRow = new QHBoxLayout;
  designerRow->addWidget(designer_);
  designerRow->addWidget(designerCount_);
  form->addRow(tr("作者"), designerRow);
  comment_ = new QLineEdit(stageBox);
  comment_->setObjectName(QStringLiteral("Comment"));
  commentCount_ = new QLabel(stageBox);
  commentCount_->setObjectName(QStringLiteral("CommentCount"));
  auto* commentRow = new QHBoxLayout;
  commentRow->addWidget(comment_);
  commentRow->addWidget(commentCount_);
  form->addRow(tr("コメント"), commentRow);
  message_ = new QLabel(stageBox);
  message_->setObjectName(QStringLiteral("Refusal"));
  MakePlain(message_);
  message_->setWordWrap(true);
  message_->setStyleSheet(QStringLiteral("color: #c00000"));
  form->addRow(message_);
  // textEdited fires only on the user's typing, not on UpdateTexts' setText, so showing a record
  // never turns into an edit.
  connect(designer_, &QLineEdit::textEdited, this, [this](const QString& t) { TypeDesigner(t); });
  connect(comment_, &QLineEdit::textEdited, this, [this](const QString& t) { TypeComment(t); });
  right->addWidget(stageBox);

  auto* enemyBox = new QGroupBox(tr("敵 (最大10)"), page);
  auto* enemyColumn = new QVBoxLayout(enemyBox);
  enemies_ = new QTableWidget(0, 3, enemyBox);
  enemies_->setObjectName(QStringLiteral("Enemies"));
  enemies_->setHorizontalHeaderLabels({tr("種類"), tr("位置"), QString()});
  enemies_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  enemies_->verticalHeader()->setVisible(true);
  // The table cannot be selected; each row is worked through its combo box and delete button.
  enemies_->setSelectionMode(QAbstractItemView::NoSelection);
  enemyColumn->addWidget(enemies_);
  right->addWidget(enemyBox);

  auto* checkBox = new QGroupBox(tr("チェック"), page);
  auto* checkColumn = new QVBoxLayout(checkBox);
  findings_ = new QListWidget(checkBox);
  findings_->setObjectName(QStringLiteral("Findings"));
  findings_->setWordWrap(true);
  // Every finding carries its cell as a point, (-1, -1) when it has none, so choosing it marks
  // that cell or clears the mark.
  connect(findings_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (!item) return canvas_->SetMarked(-1, -1);
    const QPoint at = item->data(Qt::UserRole).toPoint();
    canvas_->SetMarked(at.x(), at.y());
  });
  checkColumn->addWidget(findings_);
  right->addWidget(checkBox, 1);
  row->addLayout(right, 1);
  return page;
}


void EditorWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(tr("ファイル(&F)"));
  // add makes an action with its caption, a shortcut when the keys are not empty, and its slot,
  // and returns the action so that callers can keep it.
  const auto add = [this](QMenu* menu, const QString& caption, const QKeySequence& keys, auto slot) {
    QAction* a = menu->addAction(caption);
    if (!keys.isEmpty()) a->setShortcut(keys);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add(file, tr("新規(&N)"), QKeySequence::New, [this] {
    // The stage cannot be replaced while it is test played.
    if (InPlaytest()) return Refuse(LockedWord());
    if (MayDiscardChanges()) NewStage();
  });
  add(file, tr("開く(&O)..."), QKeySequence::Open, [this] {
    if (InPlaytest()) return Refuse(LockedWord());
    if (!MayDiscardChanges()) return;
    // The dialog starts in the current file's folder, or in the stages folder when the stage has
    // no file yet.
    const QString start = FilePath().isEmpty() ? QString::fromStdString(setup_.stagesFolder) : QFileInfo(FilePath()).absolutePath();
    const QString chosen = questions_.ChooseFile(
        false, start, tr("Quillaneステージファイル (*.qst);;Quillaneリプレイファイル (*.qrp)"));
    if (!chosen.isEmpty()) OpenFile(chosen);
  });
  recentMenu_ = file->addMenu(tr("最近使ったファイル(&R)"));
  recentMenu_->setObjectName(QStringLiteral("RecentFiles"));
  ShowRecentFiles();
  add(file, tr("保存(&S)"), QKeySequence::Save, [this] { Save(); });
  // Ctrl+Shift+S on every desktop (some give Save As no key of its own).
  add(file, tr("名前を付けて保存(&A)..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
  saveProof_ = add(file, tr("証明を保存(&P)..."), QKeySequence(), [this] {
    // With a file, the dialog starts at the proof path that ProofPathFor derives from the stage's
    // path.
    const QString start = FilePath().isEmpty() ? QString::fromStdString(setup_.stagesFolder)
                                          : QString::fromStdString(ProofPathFor(FilePath().toStdString()));
    const QString chosen = questions_.ChooseFile(true, start, tr("Quillaneリプレイファイル (*.qrp)"));
    if (!chosen.isEmpty()) SaveProofTo(chosen);
  });
  file->addSeparator();
  add(file, tr("終了(&X)"), QKeySequence::Quit, [this] { close(); });

  QMenu* edit = bar->addMenu(tr("編集(&E)"));
  // Undo and redo: in a text field its own steps first, then the stage's; refused
  // while the stage is being test played.
  undoAction_ = add(edit, tr("元に戻す"), QKeySequence::Undo, [this] { UndoStep(); });
  redoAction_ = add(edit, tr("やり直し"), QKeySequence(), [this] { RedoStep(); });
  // Redo answers to Ctrl+Y and to Ctrl+Shift+Z.
  redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // These fields pass their key events through this window's event filter first.
  for (QLineEdit* field : {designer_, comment_}) field->installEventFilter(this);
  edit->addSeparator();
  // A selected region through the clipboard, as text.
  regionActions_.push_back(add(edit, tr("切り取り(&T)"), QKeySequence::Cut, [this] { CutSelection(); }));
  regionActions_.push_back(add(edit, tr("コピー(&C)"), QKeySequence::Copy, [this] { CopySelection(); }));
  lockedActions_.push_back(
      add(edit, tr("貼り付け(&P)"), QKeySequence::Paste, [this] { PasteRegionText(QGuiApplication::clipboard()->text()); }));
  lockedActions_.push_back(add(edit, tr("すべて選択(&A)"), QKeySequence::SelectAll, [this] {
    SetTool(Tool::Select);
    // Select all chooses the rectangle from cell (1, 1) to cell (11, 10) with the selection tool.
    Select(CellRect::Between({1, 1}, {11, 10}));
  }));
  regionActions_.push_back(add(edit, tr("選択を解除(&D)"), QKeySequence(), [this] { Select({}); }));
  edit->addSeparator();
  // Mirrors and turns: of the selected region, or of the whole field.
  lockedActions_.push_back(add(edit, tr("左右反転(&M)"), QKeySequence(), [this] { MirrorSelection(Mirror::LeftRight); }));
  lockedActions_.push_back(add(edit, tr("上下反転(&F)"), QKeySequence(), [this] { MirrorSelection(Mirror::TopBottom); }));
  lockedActions_.push_back(add(edit, tr("180度回転(&R)"), QKeySequence(), [this] {
    if (selection_.Empty()) return Change(HalfTurned(Record()), tr("180度回転"));
    // A selected region is turned 180 degrees as two clockwise quarter turns.
    ReplaceSelection(TurnedRegion(TurnedRegion(CopyRegion(Record(), selection_), true), true), tr("180度回転"));
  }));
  regionActions_.push_back(add(edit, tr("右に90度回転(&W)"), QKeySequence(), [this] { TurnSelection(true); }));
  regionActions_.push_back(add(edit, tr("左に90度回転(&Q)"), QKeySequence(), [this] { TurnSelection(false); }));
  edit->addSeparator();
  add(edit, tr("ステージをテキストでコピー(&S)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] {
    QGuiApplication::clipboard()->setText(QString::fromStdString(StageAsText(Record())));
    statusBar()->showMessage(tr("ステージをテキストとしてクリップボードにコピーしました"), 5000);
  });
  lockedActions_.push_back(add(edit, tr("テキストから貼り付け(&V)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
                               [this] { PasteText(QGuiApplication::clipboard()->text()); }));
  // The stage as a code the game pastes, and a code from the game or a friend.
  add(edit, tr("ステージのコードをコピー(&O)"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), [this] { CopyStageCode(); });
  lockedActions_.push_back(add(edit, tr("コードを開く(&K)"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V),
                               [this] { PasteCode(QGuiApplication::clipboard()->text()); }));

  QMenu* tools = bar->addMenu(tr("ツール(&T)"));
  auto* group = new QActionGroup(this);
  // The captions are in the order of Tool, because each one's position is cast to its tool.
  const std::pair<QString, QKeySequence> toolCaptions[] = {
      {tr("鉛筆(&P)"), QKeySequence(Qt::Key_P)},          {tr("直線(&L)"), QKeySequence(Qt::Key_L)},
      {tr("四角(&R)"), QKeySequence(Qt::Key_R)},          {tr("塗った四角(&B)"), QKeySequence(Qt::SHIFT | Qt::Key_R)},
      {tr("塗りつぶし(&F)"), QKeySequence(Qt::Key_F)},    {tr("消しゴム(&E)"), QKeySequence(Qt::Key_E)},
      {tr("範囲選択(&S)"), QKeySequence(Qt::Key_S)},
  };
  for (int i = 0; i < static_cast<int>(std::size(toolCaptions)); ++i) {
    const auto tool = static_cast<Tool>(i);
    QAction* a = add(tools, toolCaptions[i].first, toolCaptions[i].second, [this, tool] { SetTool(tool); });
    a->setCheckable(true);
    // Only the current tool starts checked; the action group keeps a single one checked after
    // that.
    a->setChecked(tool == tool_);
    a->setActionGroup(group);
    toolActions_.push_back(a);
  }

  QMenu* stage = bar->addMenu(tr("ステージ(&S)"));
  playtest_ = add(stage, tr("テストプレイ(&T)"), QKeySequence(Qt::Key_F5), [this] { StartPlaytest(); });
  prove_ = add(stage, tr("クリアできるか証明(&P)"), QKeySequence(Qt::Key_F6), [this] { Prove(); });
  watchProof_ = add(stage, tr("証明を再生(&W)"), QKeySequence(Qt::Key_F7), [this] { WatchProof(); });
  playFrom_ = add(stage, tr("途中からテストプレイ(&M)"), QKeySequence(Qt::Key_F8), [this] { StartPlaytestFrom(); });

  QMenu* view = bar->addMenu(tr("表示(&V)"));
  // Zooms 1 to 3 each get an action. UpdateActions hides those that MaxZoom says will not fit the
  // screen.
  for (int zoom = 1; zoom <= 3; ++zoom) {
    QAction* a = add(view, tr("%1倍(&%1)").arg(zoom), QKeySequence(), [this, zoom] { SetZoom(zoom); });
    a->setCheckable(true);
    a->setChecked(zoom == 1);
    zoomActions_.push_back(a);
  }
  view->addSeparator();
  gridAction_ = add(view, tr("グリッドと座標(&G)"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
    // The action's checked state is already toggled when triggered fires, so it is the new state.
    SetGrid(gridAction_->isChecked());
  });
  gridAction_->setCheckable(true);
  gridAction_->setChecked(true);

  // The tools at hand above the field.
  QToolBar* toolbar = addToolBar(tr("ツール"));
  toolbar->setObjectName(QStringLiteral("Tools"));
  toolbar->setMovable(false);
  for (QAction* a : toolActions_) toolbar->addAction(a);
  toolbar->addSeparator();
  toolbar->addAction(gridAction_);

  // The Pack menu comes before Help so that Help stays last.
  BuildPackMenu(bar);
  QMenu* help = bar->addMenu(tr("ヘルプ(&H)"));
  add(help, tr("ヘルプ(&H)"), QKeySequence::HelpContents, [this] { ShowHelp(); });
  UpdateActions();
}

void EditorWindow::ShowHelp() {
  // The help file's path is appended to appDir with no separator, so appDir must end in one.
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(setup_.appDir) + QStringLiteral("help/help.htm"));
  url.setFragment(QStringLiteral("editor"));
  QDesktopServices::openUrl(url);
}

void EditorWindow::SetZoom(int zoom) {
  // The zoom is clamped to 1 up to what fits the screen, and the size the window had at the old
  // zoom is remembered.
  zoom = std::clamp(zoom, 1, MaxZoom());
  const int before = canvas_->Zoom();
  if (zoom == before) return;
  zoomSizes_[before] = size();
  // The canvas' size at the old zoom, less the field's size at the new zoom, is what the window
  // may give back when it shrinks.
  const QSize shrunk = canvas_->size() - QSize(kFieldWidth * zoom, kFieldHeight * zoom);
  canvas_->SetZoom(zoom);
  for (int i = 0; i < static_cast<int>(zoomActions_.size()); ++i) zoomActions_[i]->setChecked(i + 1 == zoom);
  if (zoom < before && !isMaximized() && !isFullScreen()) {
    // Smaller again: the window goes back to the size it had at this zoom (or
    // gives back what the field gave up).
    for (QWidget* w = canvas_->parentWidget(); w; w = w->parentWidget())
      if (w->layout()) w->layout()->activate();
    const QSize back = zoomSizes_[zoom].isValid() ? zoomSizes_[zoom] : size() - shrunk;
    // The window is never made smaller than its layouts allow.
    resize(back.expandedTo(minimumSizeHint()));
  }
}

int EditorWindow::MaxZoom() const {
  const QScreen* shown = screen();
  // With no screen to measure, all three zooms are allowed.
  if (!shown) return 3;
  // The window less its field, the frame the desktop draws round it, and the
  // field at each zoom must fit the screen's free area.
  const QSize free = shown->availableGeometry().size();
  const QSize frame = frameGeometry().size() - geometry().size();
  // rest is the window without its field, plus the desktop's frame around it.
  const QSize rest = minimumSizeHint() - canvas_->size() + frame;
  int zoom = 1;
  // Zoom goes up one step while the field at the next zoom, added to rest, still fits the free
  // area in both directions, and it stops at 3. Example: with rest 300 wide, a free width of 1000
  // and kFieldWidth 300, zoom 2 fits (900) and zoom 3 does not (1200).
  while (zoom < 3 && rest.width() + kFieldWidth * (zoom + 1) <= free.width() &&
         rest.height() + kFieldHeight * (zoom + 1) <= free.height())
    ++zoom;
  return zoom;
}

void EditorWindow::SetGrid(bool shown) {
  canvas_->SetGrid(shown);
  // The action is set only when it differs, so a call that did not come from the action still
  // shows on the menu.
  if (gridAction_ && gridAction_->isChecked() != shown) gridAction_->setChecked(shown);
}

// ---------------------------------------------------------------------------
// Recent files and dropped files

QStringList EditorWindow::RecentFiles() const {
  // With no settings file there are no recent files, and RememberFile keeps nothing.
  if (setup_.settingsFile.empty()) return {};
  QSettings settings(QString::fromStdString(setup_.settingsFile), QSettings::IniFormat);
  return settings.value(QStringLiteral("Recent/Files")).toStringList();
}

void EditorWindow::RememberFile(const QString& path) {
  if (setup_.settingsFile.empty() || path.isEmpty()) return;
  QStringList files = RecentFiles();
  // The path moves to the front without a duplicate, and only the newest 8 are kept.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > 8) files.removeLast();
  QSettings settings(QString::fromStdString(setup_.settingsFile), QSettings::IniFormat);
  settings.setValue(QStringLiteral("Recent/Files"), files);
  // The list is written at once rather than when settings is destroyed.
  settings.sync();
  ShowRecentFiles();
}

void EditorWindow::ShowRecentFiles() {
  if (!recentMenu_) return;
  recentMenu_->clear();
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    // Shown as written (a name may hold an "&"), numbered for the keyboard.
    QString shown = files[i];
    // "&" is doubled so that the menu shows it rather than making a shortcut of it.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    connect(a, &QAction::triggered, this, [this, path = files[i]] { OpenAsked(path); });
  }
  // The menu is disabled when there is nothing in it.
  recentMenu_->setEnabled(!files.isEmpty());
}

void EditorWindow::OpenAsked(const QString& path) {
  if (InPlaytest()) return Refuse(LockedWord());
  if (!MayDiscardChanges()) return;
  OpenFile(path);
}

void EditorWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A drag is accepted only when it carries a stage or replay file.
  if (!StageFilesIn(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void EditorWindow::dropEvent(QDropEvent* event) {
  const QStringList files = StageFilesIn(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  // Opened once the drop is over (the questions it may ask are windows of their own).
  QTimer::singleShot(0, this, [this, path = files.first()] { OpenAsked(path); });
}


// ---------------------------------------------------------------------------
// The record and its views

void EditorWindow::ShowRecord() {
  // Every view is rebuilt from the record; UpdateActions comes last because the others can change
  // what is enabled.
  ComposeField();
  UpdateTexts();
  UpdateEnemies();
  UpdateFindings();
  UpdateActions();
}

void EditorWindow::ComposeField() {
  // The stage as the game sets it up for a play: the field, the enemies on their
  // slots and the player where the start rule puts it.
  TGameShell& f = *view_;
  const TStageData& record = Record();
  // Replaying is true only for this SetUpStage call, which sets the stage up from the record
  // placed in ReplayRec.
  f.ReplayRec.Stage = record;
  f.Replaying = true;
  f.SetUpStage("");
  f.Replaying = false;
  // Placed creatures take their pixels and their pictures at their first update,
  // which READY makes with them frozen. It may act on the panels below them (the
  // checker warns of it); the view keeps showing the record's own panels.
  f.FreezeCreatures();
  // The player and each enemy are updated once on the set-up map. Enemies are counted from 1.
  f.Player.Update(f.Stage.Map);
  for (int i = 1; i <= f.EnemyCount(); ++i) f.Enemies[i].Update(f.Stage.Map);
  // The record's panels are put back after the updates, since those may have changed panels below
  // the creatures.
  f.Stage = Record();
  f.DrawAllCells();
  f.ComposePlayfield();
  canvas_->SetPicture(f.FrameBmp);
  // The start the game takes (the last start arrow in column order), with its way.
  int startX = -1, startY = -1, startDir = -1;
  // Every cell from 0 to 11 in both directions is scanned column by column, and a later start
  // overwrites an earlier one. With no start, -1 is passed for all three values.
  for (int x = 0; x <= 11; ++x)
    for (int y = 0; y <= 11; ++y)
      if (panel::KindOf(MapGet(Record().Map, x, y)) == panel::Kind::Start)
        startX = x, startY = y, startDir = panel::PlayerArrowDir(MapGet(Record().Map, x, y));
  canvas_->SetStart(startX, startY, startDir);
}

void EditorWindow::ShowCellUnderMouse(int x, int y) {
  const int code = MapGet(Record().Map, x, y);
  QString text = QStringLiteral("(%1, %2) ").arg(x).arg(y) + ShortName(code);
  const int slot = EnemyAt(Record(), x, y);
  // An enemy on the cell is named by its negative code, the way ShortName names enemy kinds.
  if (slot >= 0) text += QStringLiteral(", ") + ShortName(-Record().EnemyStarts[slot].Kind);
  cellReadout_->setText(text);
}

void EditorWindow::UpdateTexts() {
  const QString designer = FromCp932(Record().Designer.Text());
  const QString comment = FromCp932(Record().DesignerComment.Text());
  if (designer_->text() != designer) designer_->setText(designer);
  if (comment_->text() != comment) comment_->setText(comment);
  // The counts are the texts' Length against 24 and 48.
  designerCount_->setText(QStringLiteral("%1 / 24").arg(Record().Designer.Length()));
  commentCount_->setText(QStringLiteral("%1 / 48").arg(Record().DesignerComment.Length()));
  if (time_->value() != Record().TimeLimit) {
    // The value is set under a signal blocker, so showing the record does not call SetTimeLimit. A
    // negative limit is shown as 0, "no limit".
    const QSignalBlocker quiet(time_);
    time_->setValue(Record().TimeLimit < 0 ? 0 : Record().TimeLimit);
  }
}

void EditorWindow::UpdateEnemies() {
  // The rows and their widgets are all made again for each record, so the row index each lambda
  // captures stays valid until the next rebuild.
  const int count = Record().ActiveEnemies();
  enemies_->setRowCount(count);
  for (int i = 0; i < count; ++i) {
    const TEnemyStart& e = Record().EnemyStarts[i];
    auto* kind = new QComboBox(enemies_);
    // Kinds are listed as 2, 1, 3 and carry their positive kind as data.
    for (int k : {2, 1, 3}) kind->addItem(IconOf(-k), ShortName(-k), k);
    const int at = kind->findData(static_cast<int>(e.Kind));
    // A kind that is not in the list is added as an item of its own and chosen, so the combo never
    // shows a different kind.
    if (at < 0) kind->addItem(tr("種類 %1").arg(e.Kind), static_cast<int>(e.Kind));
    kind->setCurrentIndex(at >= 0 ? at : kind->count() - 1);
    connect(kind, &QComboBox::activated, this, [this, i, kind](int index) {
      SetEnemyKindAt(i, kind->itemData(index).toInt());
    });
    enemies_->setCellWidget(i, 0, kind);
    // Column and row are shown counted from 1.
    auto* place = new QTableWidgetItem(QStringLiteral("(%1, %2)").arg(e.Column + 1).arg(e.Row + 1));
    place->setFlags(Qt::ItemIsEnabled);
    enemies_->setItem(i, 1, place);
    auto* remove = new QPushButton(tr("削除"), enemies_);
    connect(remove, &QPushButton::clicked, this, [this, i] { RemoveEnemyAt(i); });
    enemies_->setCellWidget(i, 2, remove);
  }
}

QString EditorWindow::FindingText(const stages::Warning& w) {
  // The template is translated in the "Finding" context, and each argument fills the next
  // placeholder: one with Japanese text is translated in the "Palette" context, any other is shown
  // in English as it is.
  QString text = QCoreApplication::translate("Finding", w.Template);
  for (const stages::Arg& a : w.Args)
    text = text.arg(a.Ja ? QCoreApplication::translate("Palette", a.Ja) : QString::fromStdString(a.En));
  return text;
}

void EditorWindow::UpdateFindings() {
  const stages::Report report = stages::Check(Record());
  findings_->clear();
  for (const stages::Warning& w : report.Warnings) {
    auto* item = new QListWidgetItem(FindingText(w), findings_);
    item->setToolTip(item->text());
    item->setData(Qt::UserRole, w.HasCell() ? QPoint(w.X, w.Y) : QPoint(-1, -1));
  }
  // An empty report gets a single item with no cell.
  if (report.Warnings.empty()) {
    auto* item = new QListWidgetItem(tr("問題は見つかりません"), findings_);
    item->setData(Qt::UserRole, QPoint(-1, -1));
  }
  // Any mark from an earlier finding or answer is cleared, because the list was rebuilt.
  canvas_->SetMarked(-1, -1);
}

void EditorWindow::UpdateTitle() {
  const QString name = FilePath().isEmpty() ? tr("無題") : QFileInfo(FilePath()).fileName();
  // "[*]" is where Qt shows the modified mark that setWindowModified turns on.
  setWindowTitle(tr("%1[*] - Quillane ステージエディタ").arg(name));
  setWindowModified(IsModified());
}

void EditorWindow::UpdateActions() {
  // Until BuildMenus has made these actions there is nothing to enable, and the document's signals
  // may arrive before then.
  if (!saveProof_ || !undoAction_) return;
  const bool proved = Proof() != nullptr;
  saveProof_->setEnabled(proved);
  watchProof_->setEnabled(proved && !InPlaytest());
  prove_->setEnabled(!Proving());
  playtest_->setEnabled(!InPlaytest());
  if (playFrom_) playFrom_->setEnabled(!InPlaytest() && (LastTest() || proved));
  undoAction_->setEnabled(!InPlaytest());
  redoAction_->setEnabled(!InPlaytest());
  // While the stage is test played its edits are off, and so are their keys: the
  // game has keys of its own (P pauses it).
  for (QAction* a : regionActions_) a->setEnabled(!selection_.Empty() && !InPlaytest());
  for (QAction* a : lockedActions_) a->setEnabled(!InPlaytest());
  for (QAction* a : toolActions_) a->setEnabled(!InPlaytest());
  const int most = MaxZoom();
  // Zooms above what MaxZoom allows are hidden, not only disabled.
  for (int i = 0; i < static_cast<int>(zoomActions_.size()); ++i) zoomActions_[i]->setVisible(i + 1 <= most);
}



void EditorWindow::closeEvent(QCloseEvent* event) {
  // A test play is ended first, so the stage is unlocked and a clearing play can be offered before
  // the save question.
  if (InPlaytest()) EndPlaytest();
  // The close is refused when either the editor's stage or the pack view has changes the user
  // wants to keep.
  if (!MayDiscardChanges() || (packView_ && !packView_->MayDiscardChanges())) {
    event->ignore();
    return;
  }
  // The search is cancelled only when the close goes through.
  CancelProof();
  event->accept();
}

}  // namespace quillane::editor
