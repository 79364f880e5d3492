// The stage editor's window.
#include "EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>
#include <array>

#include "Crisp.h"
#include "FramePump.h"
#include "Language.h"
#include "MainWindow.h"
#include "PlainText.h"
#include "QtPictures.h"
#include "kit/StageCheck.h"
#include "StageEdits.h"
#include "Widgets.h"
#include "app/GameShell.h"
#include "replay/Cp932.h"
#include "ui/FieldDraw.h"

namespace quillane::editor {

namespace {

constexpr int kPaintMerge = 1, kDesignerMerge = 2, kCommentMerge = 3, kTimeMerge = 4;
constexpr int kCell = 32;

QString FromCp932(std::string_view bytes) { return QString::fromStdString(Cp932ToUtf8(bytes)); }

// A field with nothing on it but cyan glass, a minute on the clock and no enemies.
TStageData BlankStage() {
  TStageData stage;
  stage.TimeLimit = 60;
  return stage;
}

std::vector<solver::Click> ClicksOf(const TReplayData& play) {
  std::vector<solver::Click> clicks;
  const int n = play.ClickCount < 0 ? 0 : play.ClickCount > kLogEntries ? kLogEntries : play.ClickCount;
  for (int i = 0; i < n; ++i) {
    const TClickEntry& e = play.Clicks[i];
    clicks.push_back({e.ClickX, e.ClickY, e.Button, e.ClickFrame});
  }
  return clicks;
}

bool WriteRecord(const QString& path, std::span<const std::uint8_t> bytes, QString& why) {
  const std::string error = WriteFileAtomically(path.toStdString(), bytes);
  why = QString::fromStdString(error);
  return error.empty();
}

}  // namespace

// ---------------------------------------------------------------------------
// The palette: every code by its group

namespace {
struct PaletteGroup {
  const char* Context;  // of the heading's translation
  const char* Name;
  std::vector<int> Codes;  // -kind for the enemies
};

// The palette's headings and entries: every placeable panel of the panel table by
// its kind, in the kinds' order, then the enemies.
const std::vector<PaletteGroup>& PaletteGroups() {
  static const std::vector<PaletteGroup> groups = [] {
    std::vector<PaletteGroup> out;
    for (int k = 0; k < panel::kKinds; ++k) {
      PaletteGroup group{"PanelKind", panel::kKindInfo[k].Heading, {}};
      for (int c = 0; c < 256; ++c)
        if (panel::kPanels[c].Placeable && static_cast<int>(panel::kPanels[c].Group) == k) group.Codes.push_back(c);
      if (!group.Codes.empty()) out.push_back(std::move(group));
    }
    out.push_back({"Palette", QT_TRANSLATE_NOOP("Palette", "敵"), {-2, -1, -3}});
    return out;
  }();
  return groups;
}
}  // namespace

QString EditorWindow::ShortName(int code) {
  if (code < 0) {
    switch (-code) {
      case 1: return QCoreApplication::translate("Palette", "緑の敵");
      case 2: return QCoreApplication::translate("Palette", "黄の敵");
      case 3: return QCoreApplication::translate("Palette", "赤の敵");
      default: return QCoreApplication::translate("Palette", "敵");
    }
  }
  if (code > 255) code = 0;
  if (const char* name = panel::Info(static_cast<panel::Code>(code)).ShortName)
    return QCoreApplication::translate("Palette", name);
  return QCoreApplication::translate("Palette", "コード %1").arg(code);
}

QIcon EditorWindow::IconOf(int code) {
  Bitmap picture;
  if (code < 0) {
    const int kind = -code;
    if (!view_->EnemySprites[kind]) return {};
    picture = view_->EnemySprites[kind]->Images[0];
  } else {
    const TRect r = TileRect(code);
    picture.SetSize(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) picture.Row(y)[x] = view_->PanelSheet.Row(r.Top + y)[r.Left + x];
  }
  return QIcon(QPixmap::fromImage(ToImage(picture)));
}

// ---------------------------------------------------------------------------
// The field canvas

FieldCanvas::FieldCanvas(EditorWindow& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("FieldCanvas"));
  setMouseTracking(true);  // the cell under the mouse is told in the status bar
  SetZoom(1);
}

void FieldCanvas::SetPicture(const QImage& field) {
  picture_ = field;
  update();
}

void FieldCanvas::SetZoom(int zoom) {
  zoom_ = zoom < 1 ? 1 : zoom;
  setFixedSize(kFieldWidth * zoom_, kFieldHeight * zoom_);
  update();
}

void FieldCanvas::SetMarked(int x, int y) {
  marked_ = QPoint(x, y);
  update();
}

QPoint FieldCanvas::CellAt(QPointF position) const {
  const QPoint pixel = GamePixelAt(position / zoom_);
  if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= kFieldWidth || pixel.y() >= kFieldHeight) return {-1, -1};
  return {pixel.x() / kCell + 1, pixel.y() / kCell + 1};
}

void FieldCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  DrawCrisp(painter, QRect(0, 0, kFieldWidth * zoom_, kFieldHeight * zoom_), picture_, picture_.rect());
  // A faint grid, so that cells can be told apart on plain floors.
  painter.setPen(QColor(255, 255, 255, 40));
  for (int x = 1; x < 11; ++x) painter.drawLine(x * kCell * zoom_, 0, x * kCell * zoom_, height());
  for (int y = 1; y < 10; ++y) painter.drawLine(0, y * kCell * zoom_, width(), y * kCell * zoom_);
  if (startDir_ >= 0 && start_.x() >= 1) {
    // The way the creature sets off, as a yellow arrow head on the side of its cell
    // it leaves by (the creature's picture hides the start arrow below it).
    const QPointF centre((start_.x() - 0.5) * kCell * zoom_, (start_.y() - 0.5) * kCell * zoom_);
    static constexpr double kDx[4] = {0, -1, 0, 1}, kDy[4] = {-1, 0, 1, 0};
    const QPointF ahead(kDx[startDir_], kDy[startDir_]), side(-kDy[startDir_], kDx[startDir_]);
    const double r = kCell * zoom_ / 2.0;
    const QPointF tip = centre + ahead * r, base = centre + ahead * (r * 0.55);
    const QPolygonF head({tip, base + side * (r * 0.35), base - side * (r * 0.35)});
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, zoom_));
    painter.setBrush(QColor(255, 220, 0));
    painter.drawPolygon(head);
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  if (marked_.x() >= 0) {
    // A finding's cell; the border ring lies outside the picture, so it is framed at the edge.
    const int x = std::clamp(marked_.x() - 1, -1, 11), y = std::clamp(marked_.y() - 1, -1, 10);
    QRect cell(x * kCell * zoom_, y * kCell * zoom_, kCell * zoom_, kCell * zoom_);
    cell = cell.intersected(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QPen(QColor(255, 40, 40), 2 * zoom_));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(zoom_, zoom_, -zoom_, -zoom_));
  }
}

void FieldCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint cell = CellAt(event->position());
  if (cell.x() < 0) return;
  editor_.PressCell(cell.x(), cell.y(), event->button());
}

void FieldCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint cell = CellAt(event->position());
  if (cell.x() >= 0) editor_.ShowCellUnderMouse(cell.x(), cell.y());
  if (!(event->buttons() & Qt::LeftButton)) return;
  if (cell.x() >= 0) editor_.DragCell(cell.x(), cell.y());
}

void FieldCanvas::SetStart(int x, int y, int dir) {
  start_ = QPoint(x, y);
  startDir_ = dir;
  update();
}

void FieldCanvas::mouseReleaseEvent(QMouseEvent*) { editor_.ReleaseCell(); }

// ---------------------------------------------------------------------------
// Undo commands

RecordCommand::RecordCommand(EditorWindow& editor, const TStageData& before, const TStageData& after,
                             const QString& text, int mergeId, int stroke)
    : QUndoCommand(text), editor_(editor), before_(before), after_(after), mergeId_(mergeId), stroke_(stroke) {}

void RecordCommand::undo() { editor_.ShowRecord(before_); }
void RecordCommand::redo() { editor_.ShowRecord(after_); }

bool RecordCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const RecordCommand*>(other);
  if (!next || next->mergeId_ != mergeId_ || next->stroke_ != stroke_) return false;
  after_ = next->after_;
  setObsolete(after_ == before_);
  return true;
}

// ---------------------------------------------------------------------------
// The window

EditorWindow::EditorWindow(const Setup& setup, QWidget* parent)
    : QMainWindow(parent), setup_(setup), record_(BlankStage()) {
  setObjectName(QStringLiteral("StageEditor"));
  undo_ = new QUndoStack(this);

  // The field is composed by the game itself: a shell that is set up on the
  // record as a stage start does it, and never run.
  pictures_ = std::make_unique<ResourcePictures>();
  composer_ = std::make_unique<VirtualPlatform>(*pictures_);
  view_ = std::make_unique<TGameShell>(*composer_);
  view_->StartUp(setup_.appDir, "");

  // Questions and notices name files: their texts are shown as written, never as markup.
  questions_.YesNo = [this](const QString& q) {
    return PlainMessage(this, QMessageBox::Question, tr("ステージエディタ"), q,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
  };
  questions_.SaveChanges = [this](const QString& q) {
    const auto b = PlainMessage(this, QMessageBox::Question, tr("ステージエディタ"), q,
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    return b == QMessageBox::Save ? Questions::Keep::Save
           : b == QMessageBox::Discard ? Questions::Keep::Discard : Questions::Keep::Cancel;
  };
  questions_.Inform = [this](const QString& m) {
    PlainMessage(this, QMessageBox::Information, tr("ステージエディタ"), m);
  };
  questions_.ChooseFile = [this](bool save, const QString& start, const QString& filter) {
    if (!setup_.stagesFolder.empty()) QDir().mkpath(QString::fromStdString(setup_.stagesFolder));
    QFileDialog chooser(this, save ? tr("名前を付けて保存") : tr("開く"), start, filter);
    if (!setup_.stagesFolder.empty()) {
      QList<QUrl> side = chooser.sidebarUrls();
      const QUrl own = QUrl::fromLocalFile(QString::fromStdString(setup_.stagesFolder));
      if (!side.contains(own)) side.append(own);
      chooser.setSidebarUrls(side);
    }
    chooser.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    chooser.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    chooser.setDefaultSuffix(filter.contains(QLatin1String("*.qrp)")) && !filter.contains(QLatin1String("*.qst"))
                                 ? QStringLiteral("qrp")
                                 : QStringLiteral("qst"));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return QString();
    return chooser.selectedFiles().first();
  };

  stack_ = new QStackedWidget(this);
  editPage_ = BuildEditPage();
  playPage_ = BuildPlayPage();
  stack_->addWidget(editPage_);
  stack_->addWidget(playPage_);
  setCentralWidget(stack_);

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("ProofProgress"));
  progress_->setRange(0, 1000);
  progress_->setMaximumWidth(200);
  progress_->hide();
  searchLonger_ = new QPushButton(tr("もっと探す"), this);
  searchLonger_->setObjectName(QStringLiteral("SearchLonger"));
  searchLonger_->setToolTip(tr("探索の上限を4倍にして、もう一度証明を探します"));
  searchLonger_->hide();
  connect(searchLonger_, &QPushButton::clicked, this, &EditorWindow::ProveLonger);
  statusBar()->addPermanentWidget(searchLonger_);
  cancel_ = new QPushButton(tr("中止"), this);
  cancel_->setObjectName(QStringLiteral("CancelProof"));
  cancel_->hide();
  connect(cancel_, &QPushButton::clicked, this, &EditorWindow::CancelProof);
  statusBar()->addPermanentWidget(progress_);
  statusBar()->addPermanentWidget(cancel_);
  progressTimer_ = new QTimer(this);
  progressTimer_->setInterval(100);
  connect(progressTimer_, &QTimer::timeout, this, [this] {
    progress_->setValue(static_cast<int>(std::min<long>(1000, expanded_.load() * 1000 / proofNodes_)));
  });

  BuildMenus();
  connect(undo_, &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
  connect(undo_, &QUndoStack::indexChanged, this, [this] { UpdateActions(); });

  const QImage icon = ToImage(view_->EnemySprites[2] ? view_->EnemySprites[2]->Images[0] : Bitmap());
  if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));

  ShowRecord(record_);
  UpdateTitle();
}

EditorWindow::~EditorWindow() {
  // The undo stack goes with the window's children, after the members its signals
  // would show: it says nothing more.
  disconnect(undo_, nullptr, this, nullptr);
  cancelProof_ = true;
  if (proofThread_.joinable()) proofThread_.join();
  if (game_) {
    game_->Shutdown();
    delete game_.data();
  }
}

QWidget* EditorWindow::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);

  auto* left = new QVBoxLayout;
  canvas_ = new FieldCanvas(*this, page);
  left->addWidget(canvas_, 0, Qt::AlignLeft | Qt::AlignTop);
  auto* hint = new QLabel(tr("左ボタン: 塗る・敵を置いて動かす　右ボタン: パネルを拾う・敵を消す"), page);
  hint->setWordWrap(true);
  left->addWidget(hint);
  left->addStretch(1);
  row->addLayout(left);

  palette_ = new QTreeWidget(page);
  palette_->setObjectName(QStringLiteral("Palette"));
  palette_->setHeaderHidden(true);
  palette_->setIconSize(QSize(kCell, kCell));
  palette_->setMinimumWidth(190);
  FillPalette();
  connect(palette_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item && item->data(0, Qt::UserRole).isValid()) selected_ = item->data(0, Qt::UserRole).toInt();
  });
  row->addWidget(palette_);

  auto* right = new QVBoxLayout;
  auto* stageBox = new QGroupBox(tr("ステージ"), page);
  auto* form = new QFormLayout(stageBox);
  time_ = new QSpinBox(stageBox);
  time_->setObjectName(QStringLiteral("TimeLimit"));
  time_->setRange(0, 9999);
  time_->setSuffix(tr(" 秒"));
  time_->setSpecialValueText(tr("制限なし"));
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
  enemies_->setSelectionMode(QAbstractItemView::NoSelection);
  enemyColumn->addWidget(enemies_);
  right->addWidget(enemyBox);

  auto* checkBox = new QGroupBox(tr("チェック"), page);
  auto* checkColumn = new QVBoxLayout(checkBox);
  findings_ = new QListWidget(checkBox);
  findings_->setObjectName(QStringLiteral("Findings"));
  findings_->setWordWrap(true);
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

QWidget* EditorWindow::BuildPlayPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  auto* bar = new QHBoxLayout;
  playCaption_ = new QLabel(page);
  bar->addWidget(playCaption_, 1);
  auto* restart = new QPushButton(tr("やり直す"), page);
  restart->setObjectName(QStringLiteral("RestartPlaytest"));
  restart->setFocusPolicy(Qt::NoFocus);
  connect(restart, &QPushButton::clicked, this, [this] {
    if (game_) game_->Shell().ResetStageCommand();
  });
  bar->addWidget(restart);
  auto* back = new QPushButton(tr("編集に戻る (Esc)"), page);
  back->setObjectName(QStringLiteral("EndPlaytest"));
  back->setFocusPolicy(Qt::NoFocus);
  connect(back, &QPushButton::clicked, this, &EditorWindow::EndPlaytest);
  bar->addWidget(back);
  column->addLayout(bar);
  gameHost_ = new QVBoxLayout;
  column->addLayout(gameHost_);
  column->addStretch(1);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &EditorWindow::EndPlaytest);
  return page;
}

void EditorWindow::FillPalette() {
  for (const PaletteGroup& group : PaletteGroups()) {
    auto* top = new QTreeWidgetItem(palette_, {QApplication::translate(group.Context, group.Name)});
    top->setFlags(Qt::ItemIsEnabled);
    for (int code : group.Codes) {
      auto* item = new QTreeWidgetItem(top, {ShortName(code)});
      item->setIcon(0, IconOf(code));
      item->setData(0, Qt::UserRole, code);
      item->setToolTip(0, code >= 0 ? tr("コード %1").arg(code) : tr("敵の種類 %1").arg(-code));
    }
  }
  palette_->expandAll();
  SelectCode(selected_);
}

void EditorWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(tr("ファイル(&F)"));
  const auto add = [this](QMenu* menu, const QString& caption, const QKeySequence& keys, auto slot) {
    QAction* a = menu->addAction(caption);
    if (!keys.isEmpty()) a->setShortcut(keys);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add(file, tr("新規(&N)"), QKeySequence::New, [this] {
    if (MayDiscardChanges()) NewStage();
  });
  add(file, tr("開く(&O)..."), QKeySequence::Open, [this] {
    if (!MayDiscardChanges()) return;
    const QString start = path_.isEmpty() ? QString::fromStdString(setup_.stagesFolder) : QFileInfo(path_).absolutePath();
    const QString chosen = questions_.ChooseFile(
        false, start, tr("Quillaneステージファイル (*.qst);;Quillaneリプレイファイル (*.qrp)"));
    if (!chosen.isEmpty()) OpenFile(chosen);
  });
  add(file, tr("保存(&S)"), QKeySequence::Save, [this] { Save(); });
  add(file, tr("名前を付けて保存(&A)..."), QKeySequence::SaveAs, [this] { SaveAs(); });
  saveProof_ = add(file, tr("証明を保存(&P)..."), QKeySequence(), [this] {
    const QString start = path_.isEmpty() ? QString::fromStdString(setup_.stagesFolder)
                                          : QString::fromStdString(ProofPathFor(path_.toStdString()));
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
  redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(undo_, &QUndoStack::canUndoChanged, this, [this] { UpdateActions(); });
  connect(undo_, &QUndoStack::canRedoChanged, this, [this] { UpdateActions(); });
  for (QLineEdit* field : {designer_, comment_}) field->installEventFilter(this);
  edit->addSeparator();
  add(edit, tr("左右反転(&M)"), QKeySequence(), [this] { Change(Mirrored(record_, Mirror::LeftRight), tr("左右反転")); });
  add(edit, tr("上下反転(&F)"), QKeySequence(), [this] { Change(Mirrored(record_, Mirror::TopBottom), tr("上下反転")); });
  add(edit, tr("180度回転(&R)"), QKeySequence(), [this] { Change(HalfTurned(record_), tr("180度回転")); });
  edit->addSeparator();
  add(edit, tr("ステージをテキストでコピー(&C)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] {
    QGuiApplication::clipboard()->setText(QString::fromStdString(StageAsText(record_)));
    statusBar()->showMessage(tr("ステージをテキストとしてクリップボードにコピーしました"), 5000);
  });
  add(edit, tr("テキストから貼り付け(&V)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
      [this] { PasteText(QGuiApplication::clipboard()->text()); });

  QMenu* stage = bar->addMenu(tr("ステージ(&S)"));
  playtest_ = add(stage, tr("テストプレイ(&T)"), QKeySequence(Qt::Key_F5), [this] { StartPlaytest(); });
  prove_ = add(stage, tr("クリアできるか証明(&P)"), QKeySequence(Qt::Key_F6), [this] { Prove(); });
  watchProof_ = add(stage, tr("証明を再生(&W)"), QKeySequence(Qt::Key_F7), [this] { WatchProof(); });

  QMenu* view = bar->addMenu(tr("表示(&V)"));
  for (int zoom = 1; zoom <= 3; ++zoom) {
    QAction* a = add(view, tr("%1倍(&%1)").arg(zoom), QKeySequence(), [this, zoom] { SetZoom(zoom); });
    a->setCheckable(true);
    a->setChecked(zoom == 1);
    zoomActions_.push_back(a);
  }

  QMenu* help = bar->addMenu(tr("ヘルプ(&H)"));
  add(help, tr("ヘルプ(&H)"), QKeySequence::HelpContents, [this] { ShowHelp(); });
  UpdateActions();
}

void EditorWindow::ShowHelp() {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(setup_.appDir) + QStringLiteral("help/help.htm"));
  url.setFragment(QStringLiteral("editor"));
  QDesktopServices::openUrl(url);
}

void EditorWindow::SetZoom(int zoom) {
  canvas_->SetZoom(zoom);
  for (int i = 0; i < static_cast<int>(zoomActions_.size()); ++i) zoomActions_[i]->setChecked(i + 1 == zoom);
}

// ---------------------------------------------------------------------------
// The record and its views

void EditorWindow::Change(const TStageData& after, const QString& what, int mergeId) {
  if (after == record_) return;
  if (InPlaytest()) {
    Refuse(LockedWord());
    ShowRecord(record_);  // the fields show the stage as it stays
    return;
  }
  undo_->push(new RecordCommand(*this, record_, after, what, mergeId, mergeId == kPaintMerge ? stroke_ : 0));
}

void EditorWindow::ShowRecord(const TStageData& record) {
  record_ = record;
  ComposeField();
  UpdateTexts();
  UpdateEnemies();
  UpdateFindings();
  UpdateActions();
}

bool EditorWindow::IsModified() const { return !undo_->isClean(); }

void EditorWindow::ComposeField() {
  // The stage as the game sets it up for a play: the field, the enemies on their
  // slots and the player where the start rule puts it.
  TGameShell& f = *view_;
  f.ReplayRec.Stage = record_;
  f.Replaying = true;
  f.SetUpStage("");
  f.Replaying = false;
  // Placed creatures take their pixels and their pictures at their first update,
  // which READY makes with them frozen. It may act on the panels below them (the
  // checker warns of it); the view keeps showing the record's own panels.
  f.FreezeCreatures();
  f.Player.Update(f.Stage.Map);
  for (int i = 1; i <= f.EnemyCount(); ++i) f.Enemies[i].Update(f.Stage.Map);
  f.Stage = record_;
  DrawField(f.FieldBmp, f.PanelSheet, record_.Map);
  f.ComposePlayfield();
  canvas_->SetPicture(ToImage(f.FrameBmp));
  // The start the game takes (the last start arrow in column order), with its way.
  int startX = -1, startY = -1, startDir = -1;
  for (int x = 0; x <= 11; ++x)
    for (int y = 0; y <= 11; ++y)
      if (panel::KindOf(MapGet(record_.Map, x, y)) == panel::Kind::Start)
        startX = x, startY = y, startDir = panel::PlayerArrowDir(MapGet(record_.Map, x, y));
  canvas_->SetStart(startX, startY, startDir);
}

void EditorWindow::ShowCellUnderMouse(int x, int y) {
  const int code = MapGet(record_.Map, x, y);
  QString text = QStringLiteral("(%1, %2) ").arg(x).arg(y) + ShortName(code);
  const int slot = EnemyAt(record_, x, y);
  if (slot >= 0) text += QStringLiteral(", ") + ShortName(-record_.EnemyStarts[slot].Kind);
  statusBar()->showMessage(text, 3000);
}

void EditorWindow::UpdateTexts() {
  const QString designer = FromCp932(record_.Designer.Text());
  const QString comment = FromCp932(record_.DesignerComment.Text());
  if (designer_->text() != designer) designer_->setText(designer);
  if (comment_->text() != comment) comment_->setText(comment);
  designerCount_->setText(QStringLiteral("%1 / 24").arg(record_.Designer.Length()));
  commentCount_->setText(QStringLiteral("%1 / 48").arg(record_.DesignerComment.Length()));
  if (time_->value() != record_.TimeLimit) {
    const QSignalBlocker quiet(time_);
    time_->setValue(record_.TimeLimit < 0 ? 0 : record_.TimeLimit);
  }
}

void EditorWindow::UpdateEnemies() {
  const int count = record_.ActiveEnemies();
  enemies_->setRowCount(count);
  for (int i = 0; i < count; ++i) {
    const TEnemyStart& e = record_.EnemyStarts[i];
    auto* kind = new QComboBox(enemies_);
    for (int k : {2, 1, 3}) kind->addItem(IconOf(-k), ShortName(-k), k);
    const int at = kind->findData(static_cast<int>(e.Kind));
    if (at < 0) kind->addItem(tr("種類 %1").arg(e.Kind), static_cast<int>(e.Kind));
    kind->setCurrentIndex(at >= 0 ? at : kind->count() - 1);
    connect(kind, &QComboBox::activated, this, [this, i, kind](int index) {
      SetEnemyKindAt(i, kind->itemData(index).toInt());
    });
    enemies_->setCellWidget(i, 0, kind);
    auto* place = new QTableWidgetItem(QStringLiteral("(%1, %2)").arg(e.Column + 1).arg(e.Row + 1));
    place->setFlags(Qt::ItemIsEnabled);
    enemies_->setItem(i, 1, place);
    auto* remove = new QPushButton(tr("削除"), enemies_);
    connect(remove, &QPushButton::clicked, this, [this, i] { RemoveEnemyAt(i); });
    enemies_->setCellWidget(i, 2, remove);
  }
}

QString EditorWindow::FindingText(const stages::Warning& w) {
  QString text = QCoreApplication::translate("Finding", w.Template);
  for (const stages::Arg& a : w.Args)
    text = text.arg(a.Ja ? QCoreApplication::translate("Palette", a.Ja) : QString::fromStdString(a.En));
  return text;
}

void EditorWindow::UpdateFindings() {
  const stages::Report report = stages::Check(record_);
  findings_->clear();
  for (const stages::Warning& w : report.Warnings) {
    auto* item = new QListWidgetItem(FindingText(w), findings_);
    item->setToolTip(item->text());
    item->setData(Qt::UserRole, w.HasCell() ? QPoint(w.X, w.Y) : QPoint(-1, -1));
  }
  if (report.Warnings.empty()) {
    auto* item = new QListWidgetItem(tr("問題は見つかりません"), findings_);
    item->setData(Qt::UserRole, QPoint(-1, -1));
  }
  canvas_->SetMarked(-1, -1);
}

void EditorWindow::UpdateTitle() {
  const QString name = path_.isEmpty() ? tr("無題") : QFileInfo(path_).fileName();
  setWindowTitle(tr("%1[*] - Quillane ステージエディタ").arg(name));
  setWindowModified(IsModified());
}

void EditorWindow::UpdateActions() {
  if (!saveProof_ || !undoAction_) return;
  const bool proved = Proof() != nullptr;
  saveProof_->setEnabled(proved);
  watchProof_->setEnabled(proved && !InPlaytest());
  prove_->setEnabled(!proving_);
  playtest_->setEnabled(!InPlaytest());
  undoAction_->setEnabled(!InPlaytest());
  redoAction_->setEnabled(!InPlaytest());
}

const TReplayData* EditorWindow::Proof() const {
  return proof_ && proof_->Stage == record_ ? &*proof_ : nullptr;
}

// ---------------------------------------------------------------------------
// Editing

void EditorWindow::SelectCode(int code) {
  selected_ = code;
  for (int g = 0; g < palette_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* top = palette_->topLevelItem(g);
    for (int i = 0; i < top->childCount(); ++i)
      if (top->child(i)->data(0, Qt::UserRole).toInt() == code) {
        const QSignalBlocker quiet(palette_);
        palette_->setCurrentItem(top->child(i));
      }
  }
}

void EditorWindow::PressCell(int x, int y, Qt::MouseButton button) {
  ++stroke_;
  dragEnemy_ = -1;
  const int enemy = EnemyAt(record_, x, y);
  if (button == Qt::RightButton) {
    // The right button picks: an enemy's kind, or the panel's code.
    if (enemy >= 0 && selected_ < 0) {
      RemoveEnemyAt(enemy);
      return;
    }
    SelectCode(enemy >= 0 ? -static_cast<int>(record_.EnemyStarts[enemy].Kind) : MapGet(record_.Map, x, y));
    return;
  }
  if (button != Qt::LeftButton) return;
  if (selected_ < 0) {
    if (enemy >= 0) {
      dragEnemy_ = enemy;  // dragged to another cell, it moves there
      return;
    }
    TStageData after = record_;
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
    TStageData after = record_;
    if (MoveEnemy(after, dragEnemy_, x, y)) Change(after, tr("敵を動かす"), kPaintMerge);
    return;
  }
  TStageData after = record_;
  if (PaintCell(after, x, y, static_cast<std::uint8_t>(selected_))) Change(after, tr("パネルを塗る"), kPaintMerge);
}

void EditorWindow::ReleaseCell() {
  dragEnemy_ = -1;
  ++stroke_;
}

bool EditorWindow::PasteText(const QString& text) {
  std::string error;
  const auto stage = StageFromText(record_, text.toStdString(), error);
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
  undo_->undo();
}

void EditorWindow::RedoStep() {
  if (InPlaytest()) return Refuse(LockedWord());
  if (QLineEdit* field = FocusedText(); field && field->isRedoAvailable()) {
    field->redo();
    return TypeFrom(field);
  }
  undo_->redo();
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
    designer_->setText(FromCp932(record_.Designer.Text()));
    designer_->setCursorPosition(std::max(0, cursor - 1));
    return false;
  }
  message_->clear();
  TStageData after = record_;
  after.Designer.Assign(fit.Bytes);
  // An unchanged text keeps the record's bytes exactly as they were.
  if (after.Designer.Text() != record_.Designer.Text()) Change(after, tr("作者名"), kDesignerMerge);
  designerCount_->setText(QStringLiteral("%1 / 24").arg(record_.Designer.Length()));
  return true;
}

bool EditorWindow::TypeComment(const QString& text) {
  const FittedText fit = FitText(text.toStdString(), ShortString<48>::kCapacity);
  if (fit.Result != FittedText::Verdict::Fits) {
    Refuse(fit.Result == FittedText::Verdict::TooLong
               ? tr("コメントは48バイトまでです (%1バイトになります)。").arg(fit.Length)
               : tr("コメントにコードページ932で表せない文字があります。"));
    const int cursor = comment_->cursorPosition();
    comment_->setText(FromCp932(record_.DesignerComment.Text()));
    comment_->setCursorPosition(std::max(0, cursor - 1));
    return false;
  }
  message_->clear();
  TStageData after = record_;
  after.DesignerComment.Assign(fit.Bytes);
  if (after.DesignerComment.Text() != record_.DesignerComment.Text()) Change(after, tr("コメント"), kCommentMerge);
  commentCount_->setText(QStringLiteral("%1 / 48").arg(record_.DesignerComment.Length()));
  return true;
}

void EditorWindow::SetTimeLimit(int seconds) {
  if (seconds < 0) seconds = 0;
  // A record with a negative limit (also untimed) stays as it is until a real change.
  if (seconds == 0 && record_.TimeLimit <= 0) return;
  TStageData after = record_;
  after.TimeLimit = seconds;
  Change(after, tr("制限時間"), kTimeMerge);
}

bool EditorWindow::SetEnemyKindAt(int slot, int kind) {
  TStageData after = record_;
  if (!SetEnemyKind(after, slot, kind)) return false;
  Change(after, tr("敵の種類"));
  return true;
}

bool EditorWindow::RemoveEnemyAt(int slot) {
  TStageData after = record_;
  if (!RemoveEnemy(after, slot)) return false;
  Change(after, tr("敵を消す"));
  return true;
}

// ---------------------------------------------------------------------------
// Files

void EditorWindow::NewStage() {
  path_.clear();
  proof_.reset();
  undo_->clear();
  ShowRecord(BlankStage());
  UpdateTitle();
}

bool EditorWindow::OpenFile(const QString& path) {
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  const bool replay = path.endsWith(QLatin1String(".qrp"), Qt::CaseInsensitive);
  const std::span<std::uint8_t> want(bytes.data(), replay ? TReplayData::kSize : TStageData::kSize);
  std::string why;
  const ReadResult result = ReadFirstBytes(path.toStdString(), want, &why);
  if (result != ReadResult::Ok) {
    // What failed, the file, and why (in the language in use).
    questions_.Inform(tr("ファイルを読み込めません:\n%1").arg(path) + QLatin1Char('\n') +
                      TranslateReason(QString::fromStdString(why)));
    return false;
  }
  TStageData stage;
  stage.Read(std::span<const std::uint8_t, TStageData::kSize>(bytes.data(), TStageData::kSize));
  proof_.reset();
  if (replay) {
    // A replay opens its stage as a new one; a replay that clears it is its proof.
    TReplayData play;
    play.Read(bytes);
    if (std::string(solver::Verify(play.Stage, ClicksOf(play)).Result) == "clear") proof_ = play;
    path_.clear();
  } else {
    path_ = QFileInfo(path).absoluteFilePath();
    // A proof kept beside the stage comes with it.
    std::array<std::uint8_t, TReplayData::kSize> proofBytes{};
    if (ReadFirstBytes(ProofPathFor(path_.toStdString()), proofBytes) == ReadResult::Ok) {
      TReplayData play;
      play.Read(proofBytes);
      if (play.Stage == stage && std::string(solver::Verify(stage, ClicksOf(play)).Result) == "clear")
        proof_ = play;
    }
  }
  undo_->clear();
  ShowRecord(stage);
  UpdateTitle();
  return true;
}

bool EditorWindow::SaveTo(const QString& path) {
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  record_.Write(bytes);
  QString why;
  if (!WriteRecord(path, bytes, why)) {
    questions_.Inform(tr("保存できません:\n%1\n%2").arg(path, why));
    return false;
  }
  path_ = QFileInfo(path).absoluteFilePath();
  undo_->setClean();
  UpdateTitle();
  statusBar()->showMessage(tr("保存しました: %1").arg(path_), 5000);
  if (Proof()) {
    const QString proofPath = QString::fromStdString(ProofPathFor(path_.toStdString()));
    if (questions_.YesNo(tr("証明のリプレイもステージの隣に保存しますか？\n%1").arg(proofPath)))
      SaveProofTo(proofPath);
  }
  return true;
}

bool EditorWindow::Save() { return path_.isEmpty() ? SaveAs() : SaveTo(path_); }

bool EditorWindow::SaveAs() {
  const QString start = path_.isEmpty() ? QString::fromStdString(setup_.stagesFolder) : path_;
  const QString chosen = questions_.ChooseFile(true, start, tr("Quillaneステージファイル (*.qst)"));
  return !chosen.isEmpty() && SaveTo(chosen);
}

bool EditorWindow::SaveProofTo(const QString& path) {
  const TReplayData* proof = Proof();
  if (!proof) return false;
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  proof->Write(bytes);
  QString why;
  if (!WriteRecord(path, bytes, why)) {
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

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (InPlaytest()) EndPlaytest();
  if (!MayDiscardChanges()) {
    event->ignore();
    return;
  }
  CancelProof();
  event->accept();
}

// ---------------------------------------------------------------------------
// Playtest

void EditorWindow::StartPlaytest() { StartGame(false); }

void EditorWindow::WatchProof() {
  if (Proof()) StartGame(true);
}

void EditorWindow::StartGame(bool watch) {
  if (game_) return;
  // The game plays a copy of the record from a file of its own; the record is not touched.
  playDir_ = std::make_unique<QTemporaryDir>();
  QString file;
  QString why;
  if (watch) {
    std::array<std::uint8_t, TReplayData::kSize> bytes{};
    Proof()->Write(bytes);
    file = playDir_->filePath(QStringLiteral("proof.qrp"));
    if (!WriteRecord(file, bytes, why)) return questions_.Inform(why);
  } else {
    std::array<std::uint8_t, TStageData::kSize> bytes{};
    record_.Write(bytes);
    file = playDir_->filePath(QStringLiteral("playtest.qst"));
    if (!WriteRecord(file, bytes, why)) return questions_.Inform(why);
  }
  MainWindow::Setup setup;
  setup.appDir = setup_.appDir;
  setup.sound = setup_.sound;
  setup.realPacing = setup_.realPacing;
  try {
    game_ = new MainWindow(setup, playPage_);
  } catch (const std::exception& e) {
    questions_.Inform(tr("テストプレイを始められません:\n%1").arg(QString::fromUtf8(e.what())));
    return;
  }
  watching_ = watch;
  game_->setWindowFlags(Qt::Widget);
  game_->menuBar()->hide();
  gameHost_->addWidget(game_, 0, Qt::AlignLeft | Qt::AlignTop);
  playCaption_->setText(watch ? tr("証明の再生中") : tr("テストプレイ中 (保存されていないステージ)"));
  stack_->setCurrentWidget(playPage_);
  game_->show();
  if (watch) game_->Shell().OpenReplayFile(file.toStdString());
  else game_->Shell().OpenStageFile(file.toStdString());
  game_->Shell().ShowFirstFrame();
  if (setup_.pumpPlaytest) game_->StartPump();
  game_->Field()->setFocus();
  UpdateActions();
}

void EditorWindow::EndPlaytest() {
  if (!game_) return;
  MainWindow* game = game_;
  TGameShell& f = game->Shell();
  std::optional<TReplayData> clear;
  if (!watching_ && f.HaveLastPlay && f.LastPlayEnd == PlayEnd::Clear) clear = f.LastPlay;
  game->Pump().Stop();
  game->Platform().StopTimer();
  game->hide();
  game_ = nullptr;
  stack_->setCurrentWidget(editPage_);
  DisposeGame(game);
  UpdateActions();
  // Asked once the key press that ended the play is over.
  if (clear) QTimer::singleShot(0, this, [this, play = *clear] { OfferProof(play); });
}

void EditorWindow::DisposeGame(MainWindow* game) {
  // A frame step may still be on the stack (the key came in the step's wait):
  // the game is taken down once it has unwound.
  if (game->Pump().InStep()) {
    QTimer::singleShot(10, this, [this, game] { DisposeGame(game); });
    return;
  }
  game->Shutdown();
  game->deleteLater();
}

void EditorWindow::OfferProof(const TReplayData& clear) {
  // A play that clears the stage as it stands, checked again headless, can be its proof.
  if (!(clear.Stage == record_)) {
    statusBar()->showMessage(tr("クリアしましたが、ステージがテストプレイの後に変わったので証明にはなりません"), 10000);
    return;
  }
  const solver::Verdict v = solver::Verify(record_, ClicksOf(clear));
  if (std::string(v.Result) != "clear") {
    statusBar()->showMessage(tr("クリアしましたが、最初から再生するとクリアにならないので証明にはなりません"), 10000);
    return;
  }
  if (!questions_.YesNo(tr("クリアしました。このプレイをステージの証明として残しますか？"))) return;
  TReplayData play = clear;
  play.PlayerName = record_.Designer;
  KeepProof(play);
  statusBar()->showMessage(tr("証明を残しました (残り %1 秒)").arg(v.TimeLeft), 5000);
}

// ---------------------------------------------------------------------------
// Proof

void EditorWindow::Prove() {
  if (proving_) return;
  if (proofThread_.joinable()) proofThread_.join();
  proving_ = true;
  cancelProof_ = false;
  expanded_ = 0;
  provingStage_ = record_;
  solver::Options options;
  options.ClickCost = 30;  // as the shipped solutions were found
  options.Quiet = true;
  options.Nodes = std::max(options.Nodes, proofNodes_);
  proofNodes_ = options.Nodes;
  searchLonger_->hide();
  progress_->setValue(0);
  progress_->show();
  cancel_->show();
  progressTimer_->start();
  statusBar()->showMessage(tr("証明を探しています..."));
  UpdateActions();
  proofThread_ = std::thread([this, stage = provingStage_, options] {
    solver::Answer answer = solver::Prove(stage, options, [this](long n) {
      expanded_ = n;
      return !cancelProof_.load();
    });
    QMetaObject::invokeMethod(
        this,
        [this, answer = std::move(answer)] {
          answer_ = answer;
          FinishProof();
        },
        Qt::QueuedConnection);
  });
}

void EditorWindow::ProveLonger() {
  proofNodes_ *= 4;
  Prove();
}

void EditorWindow::CancelProof() {
  if (proving_) cancelProof_ = true;
}

void EditorWindow::FinishProof() {
  using Kind = solver::Answer::Kind;
  if (proofThread_.joinable()) proofThread_.join();
  proving_ = false;
  progressTimer_->stop();
  progress_->hide();
  cancel_->hide();
  UpdateActions();
  const solver::Answer& a = answer_;
  switch (a.Result) {
    case Kind::Stopped:
      statusBar()->showMessage(tr("証明を中止しました"), 5000);
      break;
    case Kind::Impossible:
      statusBar()->showMessage(tr("クリアできません: %1").arg(FindingText(a.Why)));
      if (a.Why.HasCell()) canvas_->SetMarked(a.Why.X, a.Why.Y);
      break;
    case Kind::NotFound:
      if (a.Exhausted)
        statusBar()->showMessage(
            tr("クリアできる手順はありません: 矢印の向きをすべて試しました (%1 ノード, %2 秒)").arg(a.Nodes).arg(a.Seconds, 0, 'f', 1));
      else
        statusBar()->showMessage(
            tr("探索の上限までに手順は見つかりませんでした (%1 ノード, %2 秒)").arg(a.Nodes).arg(a.Seconds, 0, 'f', 1));
      searchLonger_->setVisible(!a.Exhausted);
      break;
    case Kind::Cleared: {
      TReplayData play = solver::ReplayOf(provingStage_, a.Clicks, std::string(record_.Designer.Text()));
      play.PlayerName = provingStage_.Designer;
      const solver::Verdict v = solver::Verify(provingStage_, a.Clicks);
      if (provingStage_ == record_) {
        KeepProof(play);
        statusBar()->showMessage(tr("クリアできます: クリック %1 回, 残り %2 秒").arg(a.Clicks.size()).arg(v.TimeLeft),
                                 10000);
      } else {
        statusBar()->showMessage(tr("証明の間にステージが変わりました。もう一度証明してください"), 10000);
      }
      break;
    }
  }
  if (a.Result != Kind::NotFound) proofNodes_ = solver::Options().Nodes;
  const bool found = Proof() != nullptr && a.Result == Kind::Cleared;
  emit ProofEnded(found);
  if (found && isVisible() && !InPlaytest() &&
      questions_.YesNo(tr("クリアできる手順が見つかりました。再生しますか？")))
    WatchProof();
}

bool EditorWindow::WaitForProof(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (proving_ && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return !proving_;
}

}  // namespace quillane::editor
