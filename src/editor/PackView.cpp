// The editor's pack view: the window, its stage pictures and the pack's files.
#include "PackView.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "Crisp.h"
#include "DroppedFiles.h"
#include "Language.h"
#include "PlainText.h"
#include "replay/Cp932.h"
#include "app/GameShell.h"
#include "ui/FieldDraw.h"

namespace quillane::editor {

namespace {

// The grid size below adds 24 pixels across and 44 down to each tile for the two-line caption, so
// a tile takes 134 by 144 pixels.
constexpr int kThumbWidth = 110, kThumbHeight = 100;  // the field at a third of its size
// An item's data under this role holds its entry's Id, which ties a row back to the model's entry
// after drags have moved the rows.
constexpr int kIdRole = Qt::UserRole + 1;

// The stage pictures with their captions below them, in a list that keeps its
// order (so that a drag puts a stage in another place of the pack).
class TileDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Picture above the caption, both centred, so each tile reads as a stage picture with its
    // number and state below it.
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    option->decorationAlignment = Qt::AlignHCenter;
  }
};

// The number padded to three digits, as the pack names its files: 7 gives "007", 12 gives "012".
QString Three(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// The mark in a stage picture's corner: a green tick, a red cross or a grey
// ring, drawn as lines so that no font is needed.
void DrawStateMark(QPainter& p, ProofState state, const QRect& box) {
  p.setRenderHint(QPainter::Antialiasing);
  // Green for a proof that clears, red for one that fails, grey for no proof.
  const QColor fill = state == ProofState::Clears ? QColor(40, 150, 60)
                      : state == ProofState::Fails ? QColor(200, 40, 40)
                                                   : QColor(110, 110, 110);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(fill);
  p.drawEllipse(box);
  // The sign inside is drawn thicker than the ring, with round ends, in white over the fill.
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(box).center();
  // r is a quarter of the box width: in the 24-pixel box that Thumbnail uses, r is 6, so the tick
  // spans 12 pixels across the centre.
  const qreal r = box.width() / 4.0;
  if (state == ProofState::Clears) {
    // Three points: left of centre, down below it, then up to the right.
    p.drawPolyline(QVector<QPointF>{c + QPointF(-r, 0), c + QPointF(-r / 3, r * 0.8), c + QPointF(r, -r * 0.8)});
  } else if (state == ProofState::Fails) {
    // Two diagonals reaching 0.8 r from the centre, about 4.8 pixels in the 24-pixel box.
    p.drawLine(c + QPointF(-r * 0.8, -r * 0.8), c + QPointF(r * 0.8, r * 0.8));
    p.drawLine(c + QPointF(-r * 0.8, r * 0.8), c + QPointF(r * 0.8, -r * 0.8));
  } else {
    // An empty inner ring of radius 0.7 r, drawn without fill so the grey shows through.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.7, r * 0.7);
  }
}

}  // namespace

// ask_ puts every question and failure to the maker, sheet_ is the picture sheet the thumbnails
// are drawn from, and packsFolder_ is where packs are saved by default.
PackView::PackView(Questions& ask, const Bitmap& sheet, const std::string& packsFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), ask_(ask), sheet_(sheet), packsFolder_(packsFolder) {
  setObjectName(QStringLiteral("PackView"));
  auto* column = new QVBoxLayout(this);

  auto* texts = new QFormLayout;
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("PackName"));
  author_ = new QLineEdit(this);
  author_->setObjectName(QStringLiteral("PackAuthor"));
  description_ = new QLineEdit(this);
  description_->setObjectName(QStringLiteral("PackDescription"));
  name_->setPlaceholderText(tr("パックの名前（空ならフォルダの名前）"));
  description_->setPlaceholderText(tr("どんなステージが入っているか、一行で"));
  texts->addRow(tr("名前(&N):"), name_);
  texts->addRow(tr("作者(&A):"), author_);
  texts->addRow(tr("説明(&D):"), description_);
  where_ = new QLabel(this);
  where_->setObjectName(QStringLiteral("PackFolder"));
  MakePlain(where_);
  where_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  texts->addRow(tr("保存先:"), where_);
  column->addLayout(texts);
  // textEdited fires only for the maker's typing, not for setText, so filling the fields in
  // ShowPack does not mark the pack modified.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.SetName(t.toStdString());
    UpdateTitle();
  });
  connect(author_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.SetAuthor(t.toStdString());
    UpdateTitle();
  });
  connect(description_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.SetDescription(t.toStdString());
    UpdateTitle();
  });

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("PackStages"));
  list_->setItemDelegate(new TileDelegate(list_));
  // Tiles flow left to right and wrap into rows, laid out again whenever the window is resized.
  list_->setFlow(QListView::LeftToRight);
  list_->setWrapping(true);
  list_->setResizeMode(QListView::Adjust);
  list_->setUniformItemSizes(true);
  list_->setIconSize(QSize(kThumbWidth, kThumbHeight));
  list_->setGridSize(QSize(kThumbWidth + 24, kThumbHeight + 44));
  list_->setSpacing(4);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setDragEnabled(true);
  list_->setAcceptDrops(true);
  list_->setDropIndicatorShown(true);
  // Drags only move the list's own items; the model learns the new order from the list model's
  // signals below.
  list_->setDragDropMode(QAbstractItemView::InternalMove);
  list_->setDefaultDropAction(Qt::MoveAction);
  // Room for five tiles across and two rows: 5 × 134 + 24 = 694 by 2 × 144 + 12 = 300 pixels.
  list_->setMinimumSize(5 * (kThumbWidth + 24) + 24, 2 * (kThumbHeight + 44) + 12);
  column->addWidget(list_, 1);
  // A move the list makes in place reports itself here and is taken at once.
  connect(list_->model(), &QAbstractItemModel::rowsMoved, this, [this] { TakeListOrder(); });
  // A drop the list makes as a copy and a removal: the order is taken once both are done.
  connect(list_->model(), &QAbstractItemModel::rowsRemoved, this, [this] { TakeListOrder(); }, Qt::QueuedConnection);
  // The id is looked up again in the model, so OpenStage is given the entry's current place; an id
  // no longer held opens nothing.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int i = model_.IndexOf(item->data(kIdRole).toInt());
    if (i >= 0) emit OpenStage(i);
  });
  // Each selection change updates the summary and which buttons may be pressed.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ShowSummary(); });
  // Only while the list has focus, so Delete in a text field still deletes text.
  auto* del = new QShortcut(QKeySequence::Delete, list_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(del, &QShortcut::activated, this, &PackView::RemoveSelected);

  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("PackSummary"));
  MakePlain(summary_);
  column->addWidget(summary_);

  auto* buttons = new QHBoxLayout;
  // Makes a button, ties its click to slot and puts it in the row; it is returned so the buttons
  // whose use depends on the selection or the count can be enabled later.
  const auto button = [this, buttons](const QString& caption, const QString& tip, auto slot) {
    auto* b = new QPushButton(caption, this);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
    return b;
  };
  button(tr("追加(&I)..."), tr("ステージファイル（横に証明のリプレイがあれば一緒に）か、リプレイファイル（そのステージと証明）を最後に加えます"),
         [this] { AddAsked(); });
  remove_ = button(tr("削除(&R)"), tr("選んだステージをパックから外します（ファイルは消しません）"), [this] { RemoveSelected(); });
  earlier_ = button(tr("前へ(&B)"), tr("選んだステージを一つ前に移します（ドラッグでも動かせます）"), [this] { MoveSelected(-1); });
  later_ = button(tr("後へ(&F)"), tr("選んだステージを一つ後に移します（ドラッグでも動かせます）"), [this] { MoveSelected(1); });
  buttons->addStretch(1);
  save_ = button(tr("保存(&S)"), tr("パックのフォルダに、001 から順に番号を付け直して保存します"), [this] { Save(); });
  saveAs_ = button(tr("別のフォルダに保存(&M)..."), tr("パックを選んだフォルダに保存します"), [this] { SaveAsAsked(); });
  export_ = button(tr("パックファイルに書き出す(&E)..."), tr("パックを一つの .qpk ファイルにして、人に渡せるようにします"),
                   [this] { ExportAsked(); });
  column->addLayout(buttons);

  // The dialogs are held as replaceable functions; these defaults open Qt's folder and file
  // dialogs with this window as parent.
  ChooseFolder = [this](const QString& start) {
    return QFileDialog::getExistingDirectory(this, tr("パックのフォルダ"), start);
  };
  ChooseStageFiles = [this](const QString& start) {
    return QFileDialog::getOpenFileNames(this, tr("パックに加えるステージ"), start,
                                         tr("Quillaneステージファイル (*.qst);;Quillaneリプレイファイル (*.qrp)"));
  };

  // Files from outside land on the window (the list itself takes only its own stages).
  setAcceptDrops(true);

  // The view starts with an empty, unmodified pack.
  model_.New();
  ShowPack();
  // The list's minimum size sets the first size of the window.
  resize(sizeHint());
}

// ---------------------------------------------------------------------------
// Showing the pack

void PackView::ShowPack() {
  // setText does not emit textEdited, so showing the texts never calls the model's setters.
  name_->setText(QString::fromStdString(model_.Name()));
  author_->setText(QString::fromStdString(model_.Author()));
  description_->setText(QString::fromStdString(model_.Description()));
  ShowStages();
}

// Without a picture sheet the thumbnail stays black; else the field is drawn at its full size and
// scaled to 110 by 100, ignoring its aspect, then the state mark is put in a 24-pixel box 3 pixels
// in from the lower right corner.
QIcon PackView::Thumbnail(const PackEntry& entry) const {
  QImage picture(kThumbWidth, kThumbHeight, QImage::Format_RGB32);
  picture.fill(Qt::black);
  if (!sheet_.Empty()) {
    Bitmap field(kFieldWidth, kFieldHeight);
    DrawField(field, sheet_, entry.Stage.Stage.Map);
    picture = ToImage(field).scaled(kThumbWidth, kThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QPainter p(&picture);
  DrawStateMark(p, entry.State, QRect(kThumbWidth - 27, kThumbHeight - 27, 24, 24));
  return QIcon(QPixmap::fromImage(picture));
}

// The short word under a tile's number; StateLine gives the longer account for its tooltip.
QString PackView::StateWord(const PackEntry& entry) {
  switch (entry.State) {
    case ProofState::Clears: return tr("証明でクリア");
    case ProofState::Fails: return tr("証明が通らない");
    case ProofState::None: return tr("証明なし");
  }
  return {};
}

// Told from the proof's run rather than from State: clearing gives the frames and clicks it took,
// failing names how the run ended from its result text.
QString PackView::StateLine(const PackEntry& entry) {
  const HeadlessResult& run = entry.Check.Result;
  switch (entry.Check.Outcome) {
    case ProofOutcome::Clears:
      return tr("証明のリプレイは %1 フレーム、%2 クリックでクリアします").arg(run.Frames).arg(run.Clicks);
    case ProofOutcome::OtherStage: return tr("証明のリプレイは別のステージのものです");
    case ProofOutcome::Fails: {
      const std::string how = run.Result;
      // "lost" and "fell" have their own words; any other result reads as the replay ending
      // without clearing.
      const QString end = how == "lost"   ? tr("捕まるか時間切れ")
                          : how == "fell" ? tr("穴に落ちる")
                                          : tr("クリアしないまま再生が終わる");
      return tr("証明のリプレイは %1 フレームでクリアせずに終わります（%2）").arg(run.Frames).arg(end);
    }
    // No proof, like any value outside the switch, falls through to the line after it.
    case ProofOutcome::NoProof: break;
  }
  return tr("証明のリプレイがありません");
}

void PackView::ShowStages() {
  // Raised while the list is rebuilt, so TakeListOrder, reached from the list model's signals,
  // leaves the model alone.
  showing_ = true;
  const std::vector<int> selected = SelectedRows();
  std::vector<int> ids;
  // The selection is remembered by ids, not rows, since the rows are rebuilt and may hold other
  // stages afterwards.
  for (int row : selected) ids.push_back(list_->item(row)->data(kIdRole).toInt());
  list_->clear();
  for (int i = 0; i < model_.Count(); ++i) {
    const PackEntry& e = model_.At(i);
    auto* item = new QListWidgetItem(Thumbnail(e), Three(i + 1) + QLatin1Char('\n') + StateWord(e));
    item->setData(kIdRole, e.Id);
    // Without ItemIsDropEnabled a stage cannot be dropped onto another one, only between them.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    QString tip = Three(i + 1);
    // The stage keeps its designer's name and comment in CP932; they are converted for display and
    // left out of the tooltip when empty.
    const QString designer = QString::fromStdString(Cp932ToUtf8(e.Stage.Stage.Designer.Text()));
    const QString comment = QString::fromStdString(Cp932ToUtf8(e.Stage.Stage.DesignerComment.Text()));
    if (!designer.isEmpty()) tip += QStringLiteral("  ") + designer;
    if (!comment.isEmpty()) tip += QLatin1Char('\n') + comment;
    tip += QLatin1Char('\n') + StateLine(e);
    if (!e.Source.empty()) tip += QLatin1Char('\n') + QString::fromStdString(e.Source);
    item->setToolTip(tip);
    list_->addItem(item);
    // Reselects the stages that were selected before, wherever they are now.
    if (std::find(ids.begin(), ids.end(), e.Id) != ids.end()) item->setSelected(true);
  }
  showing_ = false;
  ShowSummary();
}

void PackView::ShowSummary() {
  const int count = model_.Count();
  const std::vector<int> unproved = model_.Unproved();
  // The number of stages minus the unproved ones, which is what ProvedCount gives.
  QString text = tr("%1 ステージ、証明でクリアできるのは %2 ステージ").arg(count).arg(count - static_cast<int>(unproved.size()));
  if (count > 0) text += QStringLiteral("  ") + tr("（ダブルクリックでステージをエディタに開きます）");
  summary_->setText(text);
  const std::vector<int> rows = SelectedRows();
  remove_->setEnabled(!rows.empty());
  // Earlier and later need exactly one selected stage that is not already first or, for later,
  // last.
  earlier_->setEnabled(rows.size() == 1 && rows.front() > 0);
  later_->setEnabled(rows.size() == 1 && rows.front() + 1 < count);
  // Saving and writing a pack file need a stage, as the model refuses an empty pack.
  save_->setEnabled(count > 0);
  saveAs_->setEnabled(count > 0);
  export_->setEnabled(count > 0);
  where_->setText(!model_.Folder().empty() ? QString::fromStdString(model_.Folder()) : tr("（まだフォルダに保存していません）"));
  UpdateTitle();
}

void PackView::UpdateTitle() {
  const QString name = model_.Name().empty() ? tr("新しいパック") : QString::fromStdString(model_.Name());
  // The [*] in the title shows the modified mark that setWindowModified sets.
  setWindowTitle(tr("パック - %1[*]").arg(name));
  setWindowModified(model_.Modified());
}

std::vector<int> PackView::SelectedRows() const {
  std::vector<int> rows;
  for (const QListWidgetItem* item : list_->selectedItems()) rows.push_back(list_->row(item));
  // Sorted, so that RemoveSelected can go from the last row back and the rows still to remove keep
  // their places.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Reads the ids in the order the list now holds them and gives them to the model; if the model
// refuses them, because they are not exactly the ids it holds, the list is rebuilt from the model
// instead.
void PackView::TakeListOrder() {
  if (showing_) return;
  std::vector<int> ids;
  for (int row = 0; row < list_->count(); ++row) ids.push_back(list_->item(row)->data(kIdRole).toInt());
  if (!model_.Reorder(ids)) return ShowStages();  // the list lost its way: show the pack as it is
  // Only the numbers in the captions change.
  showing_ = true;
  // Only the numbers in the captions are renewed in place; the pictures and tooltips stay.
  for (int row = 0; row < list_->count(); ++row)
    list_->item(row)->setText(Three(row + 1) + QLatin1Char('\n') + StateWord(model_.At(row)));
  showing_ = false;
  ShowSummary();
}

void PackView::Fail(const QString& what, const std::string& why) {
  // The model's reason is translated and put on a line below what failed.
  ask_.Fail(what + QLatin1Char('\n') + TranslateReason(QString::fromStdString(why)));
}

QString PackView::DefaultFolder() const { return QString::fromStdString(packsFolder_); }

// ---------------------------------------------------------------------------
// Changing the pack

int PackView::AddFiles(const QStringList& paths) {
  // Each file is added on its own: one that fails is reported and skipped, and the others are
  // still added.
  int added = 0;
  for (const QString& path : paths) {
    if (const std::string e = model_.AddFile(path.toStdString()); !e.empty()) {
      Fail(tr("パックに加えられません: %1").arg(path), e);
      continue;
    }
    ++added;
  }
  ShowStages();
  if (added > 0) {
    list_->clearSelection();
    // The last row is the last stage added, since AddFile puts each at the end.
    list_->item(list_->count() - 1)->setSelected(true);
    list_->scrollToItem(list_->item(list_->count() - 1));
  }
  return added;
}

bool PackView::AddAsked() {
  // The file dialog starts in the pack's folder, or gets an empty start when the pack has none.
  const QStringList chosen = ChooseStageFiles(model_.Folder().empty() ? QString() : QString::fromStdString(model_.Folder()));
  return !chosen.isEmpty() && AddFiles(chosen) > 0;
}

void PackView::RemoveSelected() {
  const std::vector<int> rows = SelectedRows();
  // Removes from the highest row down, so earlier rows keep their places: rows 1 and 3 remove 3
  // first, then 1.
  for (auto r = rows.rbegin(); r != rows.rend(); ++r) model_.Remove(*r);
  if (!rows.empty()) ShowStages();
}

void PackView::MoveSelected(int by) {
  const std::vector<int> rows = SelectedRows();
  // by is -1 or +1; Move refuses a place outside the pack, so the first stage cannot go earlier
  // nor the last later.
  if (rows.size() != 1 || !model_.Move(rows.front(), rows.front() + by)) return;
  // The moved stage's id is taken from its new place, so it can be selected again after the
  // rebuild.
  const int id = model_.At(rows.front() + by).Id;
  ShowStages();
  list_->clearSelection();
  list_->item(model_.IndexOf(id))->setSelected(true);
}

void PackView::RefreshFromFiles() {
  bool changed = false;
  // Refresh is called first in each turn, so every stage is read again even after one has already
  // changed.
  for (int i = 0; i < model_.Count(); ++i) changed = model_.Refresh(i) || changed;
  if (changed) ShowStages();
}

// ---------------------------------------------------------------------------
// Files

bool PackView::MayDiscardChanges() {
  // True when there is nothing to lose, when the maker discards, or when the save succeeds; a
  // failed save or Cancel keeps the changes and gives false.
  if (!model_.Modified()) return true;
  switch (ask_.SaveChanges(tr("パックの変更を保存しますか？"))) {
    case Questions::Keep::Save: return Save();
    case Questions::Keep::Discard: return true;
    case Questions::Keep::Cancel: break;
  }
  return false;
}

bool PackView::NewPack() {
  if (!MayDiscardChanges()) return false;
  model_.New();
  ShowPack();
  return true;
}

bool PackView::OpenFolder(const QString& folder) {
  if (!MayDiscardChanges()) return false;
  if (const std::string e = model_.OpenFolder(folder.toStdString()); !e.empty()) {
    Fail(tr("パックを開けません: %1").arg(folder), e);
    return false;
  }
  ShowPack();
  return true;
}

bool PackView::OpenArchive(const QString& path) {
  if (!MayDiscardChanges()) return false;
  if (const std::string e = model_.OpenArchive(path.toStdString()); !e.empty()) {
    Fail(tr("パックファイルを開けません: %1").arg(path), e);
    return false;
  }
  ShowPack();
  return true;
}

bool PackView::OpenFolderAsked() {
  if (!MayDiscardChanges()) return false;
  // The packs folder is made first so the dialog can start in it even before any pack has been
  // saved.
  QDir().mkpath(DefaultFolder());
  const QString chosen = ChooseFolder(DefaultFolder());
  return !chosen.isEmpty() && OpenFolder(chosen);
}

bool PackView::OpenArchiveAsked() {
  if (!MayDiscardChanges()) return false;
  const QString chosen = ask_.ChooseFile(false, QDir::homePath(), tr("Quillaneパックファイル (*.qpk)"));
  return !chosen.isEmpty() && OpenArchive(chosen);
}

bool PackView::SaveTo(const QString& folder) {
  if (const std::string e = model_.Save(folder.toStdString()); !e.empty()) {
    Fail(tr("パックを保存できません: %1").arg(folder), e);
    return false;
  }
  // Saving renumbers the stages and gives them new sources and a folder, so the tiles, tooltips
  // and folder line are shown again.
  ShowStages();
  return true;
}

bool PackView::Save() {
  // A pack already tied to a folder saves there without asking.
  if (!model_.Folder().empty()) return SaveTo(QString::fromStdString(model_.Folder()));
  // A pack without a folder yet: the packs folder, where the game finds it, first.
  const QString installed = QString::fromStdString(InstalledPackFolder(packsFolder_, model_.AsPack()));
  QString question = tr("パックを次のフォルダに保存します。ゲームの「パックで遊ぶ」にすぐ並びます:\n%1").arg(installed);
  // The installed folder comes from the packs folder and the pack itself; if it already holds pack
  // files, the question says they will be replaced.
  if (PackModel::HoldsPackFiles(installed.toStdString()))
    question += QLatin1Char('\n') + tr("そこにあるパックのファイルは置き換えられます。");
  const QStringList answers{tr("ここに保存"), tr("別のフォルダを選ぶ..."), tr("キャンセル")};
  const int answer = ask_.Choose(question, answers);
  // Answer 0 saves there, 1 asks for another folder, anything else, such as Cancel or a closed
  // question, saves nothing.
  if (answer == 0) return SaveTo(installed);
  if (answer == 1) return SaveAsAsked();
  return false;
}

bool PackView::SaveAsAsked() {
  QDir().mkpath(DefaultFolder());
  const QString start = model_.Folder().empty() ? DefaultFolder() : QString::fromStdString(model_.Folder());
  const QString chosen = ChooseFolder(start);
  if (chosen.isEmpty()) return false;
  // The pack's own folder is not asked about, since its pack files are the ones being replaced.
  const bool own = QFileInfo(chosen) == QFileInfo(QString::fromStdString(model_.Folder()));
  if (!own && PackModel::HoldsPackFiles(chosen.toStdString()) &&
      !ask_.YesNo(tr("このフォルダにはパックのファイルがあります。置き換えますか？\n%1").arg(chosen)))
    return false;
  return SaveTo(chosen);
}

bool PackView::ConfirmUnproved() {
  const std::vector<int> unproved = model_.Unproved();
  if (unproved.empty()) return true;
  QStringList lines;
  // Unproved gives 1-based numbers, so the entry is at n - 1.
  for (int n : unproved) lines << Three(n) + QStringLiteral("  ") + StateWord(model_.At(n - 1));
  return ask_.YesNo(
      tr("クリアできる証明のないステージがあります。遊ぶ人はクリアできるか確かめられません:\n%1\n\nこのまま書き出しますか？")
          .arg(lines.join(QLatin1Char('\n'))));
}

bool PackView::WriteArchive(const QString& path) {
  if (const std::string e = model_.Export(path.toStdString()); !e.empty()) {
    Fail(tr("パックファイルを書き出せません: %1").arg(path), e);
    return false;
  }
  ask_.Inform(tr("パックファイルを書き出しました:\n%1").arg(path));
  return true;
}

bool PackView::Export(const QString& path) {
  // Checked in order: a stage and a path, then the maker's consent for stages without a clearing
  // proof, then the writing.
  return model_.Count() > 0 && !path.isEmpty() && ConfirmUnproved() && WriteArchive(path);
}

bool PackView::ExportAsked() {
  if (model_.Count() == 0 || !ConfirmUnproved()) return false;
  // The default file name is the pack's folder name with .qpk, put beside the pack's folder (in
  // its parent) or else in the home folder.
  const QString base = QString::fromStdString(PackFolderName(model_.AsPack().Name)) + QStringLiteral(".qpk");
  const QString beside = model_.Folder().empty() ? QDir::homePath()
                                                 : QFileInfo(QString::fromStdString(model_.Folder())).absolutePath();
  QString chosen = ask_.ChooseFile(true, QDir(beside).filePath(base), tr("Quillaneパックファイル (*.qpk)"));
  if (chosen.isEmpty()) return false;
  // The ending is added only when missing, ignoring case: "pack.QPK" is kept as it is.
  if (!chosen.endsWith(QLatin1String(".qpk"), Qt::CaseInsensitive)) chosen += QStringLiteral(".qpk");
  return WriteArchive(chosen);
}

void PackView::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open when the maker cancels or the save fails.
  if (!MayDiscardChanges()) return event->ignore();
  // Closed, the pack is put away: changes not saved are gone, as the maker chose.
  if (model_.Modified()) {
    model_.New();
    ShowPack();
  }
  event->accept();
}

void PackView::dragEnterEvent(QDragEnterEvent* event) {
  // Accepted only when the drag carries stage or replay files; anything else is refused.
  if (!StageFilesIn(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void PackView::dropEvent(QDropEvent* event) {
  const QStringList files = StageFilesIn(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  AddFiles(files);
}

void PackView::changeEvent(QEvent* event) {
  // The base handler runs first; then each time the window becomes active, every stage is read
  // again from its file.
  QWidget::changeEvent(event);
  // Back from the editor, where a stage of the pack may have been saved.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshFromFiles();
}

}  // namespace quillane::editor
