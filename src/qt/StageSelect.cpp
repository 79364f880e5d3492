// The stage select dialog (see StageSelect.h).
#include "StageSelect.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillane {

namespace {

// Builds the stage select dialog: a series combo box, an icon list of the shown series' stages, a
// details label and the action buttons. The stages come from the entriesOf_ callback, asked with
// the series index each time FillList rebuilds the list. A change of row refreshes the details and
// which buttons are enabled, and Choose records the choice, stage and best play before accepting.
// Continue first selects the furthest stage, then starts a game from it.
constexpr int kThumbWidth = 110, kThumbHeight = 100;

// A locked stage's picture: its field dimmed with a padlock over it.
QImage Locked(const QImage& thumb) {
  // The result always has the thumbnail's size; the stage picture is drawn at the top left at a
  // quarter of full opacity, and any part larger than the cell is cut off.
  QImage out(kThumbWidth, kThumbHeight, QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter p(&out);
  if (!thumb.isNull()) {
    p.setOpacity(0.25);
    p.drawImage(0, 0, thumb);
    p.setOpacity(1);
  }
  p.setPen(QPen(QColor(220, 220, 220), 3));
  p.setBrush(Qt::NoBrush);
  // Arc angles count sixteenths of a degree, so 180 * 16 is the upper half circle of the shackle;
  // with a width of 110 it spans x 45 to 65, and the body below starts at y 42, covering its lower
  // end.
  p.drawArc(QRect(kThumbWidth / 2 - 10, 30, 20, 24), 0, 180 * 16);
  p.setBrush(QColor(220, 220, 220));
  p.drawRect(QRect(kThumbWidth / 2 - 14, 42, 28, 22));
  return out;
}

// A medal in the picture's corner.
QImage WithMedal(QImage thumb) {
  QPainter p(&thumb);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 80, 0), 2));
  p.setBrush(QColor(255, 200, 40));
  // With a width of 110 the medal fills x 84 to 106 and y 4 to 26, the top right corner.
  p.drawEllipse(QRect(kThumbWidth - 26, 4, 22, 22));
  return thumb;
}

}  // namespace

bool StageSelectDialog::HasMedal(const Entry& e) {
  // A negative FairClicks means there is no fair clear on record, so no medal, whatever the par.
  return e.Record.FairClicks >= 0 && EarnsMedal(e.Record.FairClicks, e.Par);
}

QString StageSelectDialog::Caption(const Entry& e) {
  // The stage number is padded with zeros to three digits, so stage 7 reads "007".
  QString text = QStringLiteral("%1").arg(e.Number, 3, 10, QLatin1Char('0'));
  // A locked stage shows only its number and the not-reached mark; clear, par and medal are left
  // out.
  if (!e.Open) return text + QLatin1Char(' ') + tr("未到達");
  if (e.Record.Cleared()) text += QLatin1Char(' ') + tr("クリア");
  if (e.Par.Clicks > 0)
    text += QLatin1Char('\n') + tr("パー %1%2").arg(e.Par.Clicks).arg(e.Par.Proven ? QString() : QStringLiteral("*"));
  if (HasMedal(e)) text += QLatin1Char(' ') + tr("メダル");
  return text;
}

StageSelectDialog::StageSelectDialog(std::vector<Series> series, std::size_t shown, EntriesOf entriesOf,
                                     QWidget* parent)
    : QDialog(parent), series_(std::move(series)), entriesOf_(std::move(entriesOf)) {
  setObjectName(QStringLiteral("StageSelect"));
  // An empty list of series gets one default series, so series_[shown_] in FillList always has an
  // entry.
  if (series_.empty()) series_.push_back({QStringLiteral("Quillane"), std::string(), 0});
  seriesBox_ = new QComboBox(this);
  seriesBox_->setObjectName(QStringLiteral("Series"));
  for (const Series& s : series_) seriesBox_->addItem(s.Name);
  auto* seriesLabel = new QLabel(tr("パック(&K):"), this);
  seriesLabel->setBuddy(seriesBox_);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("Stages"));
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(kThumbWidth, kThumbHeight));
  list_->setGridSize(QSize(kThumbWidth + 16, kThumbHeight + 52));
  list_->setWordWrap(true);
  list_->setTextElideMode(Qt::ElideNone);
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  list_->setWrapping(true);
  list_->setUniformItemSizes(true);
  list_->setMinimumSize(6 * (kThumbWidth + 16) + 24, 2 * (kThumbHeight + 52) + 16);
  details_ = new QLabel(this);
  details_->setObjectName(QStringLiteral("Details"));
  details_->setTextFormat(Qt::PlainText);
  details_->setMinimumHeight(3 * fontMetrics().height());

  play_ = new QPushButton(tr("ひとりでプレイ(&P)"), this);
  play_->setObjectName(QStringLiteral("PlayAlone"));
  game_ = new QPushButton(tr("ここからゲーム(&G)"), this);
  game_->setObjectName(QStringLiteral("StartGame"));
  watch_ = new QPushButton(tr("ベストを見る(&W)"), this);
  watch_->setObjectName(QStringLiteral("WatchBest"));
  continue_ = new QPushButton(this);
  continue_->setObjectName(QStringLiteral("Continue"));
  auto* close = new QPushButton(tr("閉じる"), this);
  play_->setDefault(true);

  auto* top = new QHBoxLayout;
  top->addWidget(seriesLabel);
  top->addWidget(seriesBox_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(play_);
  buttons->addWidget(game_);
  buttons->addWidget(watch_);
  buttons->addWidget(continue_);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(list_, 1);
  layout->addWidget(details_);
  layout->addLayout(buttons);

  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowDetails(); });
  connect(list_, &QListWidget::itemActivated, this, [this] { Choose(Choice::PlayAlone); });
  connect(play_, &QPushButton::clicked, this, [this] { Choose(Choice::PlayAlone); });
  connect(game_, &QPushButton::clicked, this, [this] { Choose(Choice::StartGame); });
  connect(watch_, &QPushButton::clicked, this, [this] { Choose(Choice::WatchBest); });
  // If the furthest stage is not in the list, the current row stays as it was and Choose acts on
  // that row.
  connect(continue_, &QPushButton::clicked, this, [this] {
    SelectStage(furthest_);
    Choose(Choice::StartGame);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // A shown index out of range falls back to the first series. The combo's index is set before its
  // signal is connected, so only the explicit FillList call fills the list.
  shown_ = shown < series_.size() ? shown : 0;
  seriesBox_->setCurrentIndex(static_cast<int>(shown_));
  connect(seriesBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) ShowSeries(static_cast<std::size_t>(i));
  });
  FillList();
}

void StageSelectDialog::ShowSeries(std::size_t i) {
  if (i >= series_.size()) return;
  // Setting the combo from code re-enters ShowSeries through its signal, and that inner call does
  // the fill. The outer call then stops at the shown_ check, unless the series has no entries.
  if (seriesBox_->currentIndex() != static_cast<int>(i)) seriesBox_->setCurrentIndex(static_cast<int>(i));
  // The series already shown is not rebuilt while it has entries; an empty one is asked for again.
  if (i == shown_ && !entries_.empty()) return;
  shown_ = i;
  FillList();
}

void StageSelectDialog::FillList() {
  // furthest_ starts at 1 on each fill and is handed to entriesOf_ together with the series index.
  furthest_ = 1;
  entries_ = entriesOf_ ? entriesOf_(shown_, furthest_) : std::vector<Entry>{};
  setWindowTitle(tr("ステージセレクト") + QStringLiteral(" - ") + series_[shown_].Name);
  // The blocker keeps clear() and the added rows from firing currentRowChanged; ShowDetails runs
  // once at the end instead.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const Entry& e : entries_) {
    QImage thumb = e.Thumbnail;
    if (!e.Open) thumb = Locked(thumb);
    else if (HasMedal(e)) thumb = WithMedal(thumb);
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), Caption(e), list_);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Room for the picture and two whole lines under it in every cell.
    item->setSizeHint(QSize(kThumbWidth + 12, kThumbHeight + 48));
    item->setData(Qt::UserRole, e.Number);
  }
  continue_->setText(tr("続きから ステージ %1(&C)").arg(furthest_));
  // If no entry carries this number, no row is current and ShowDetails shows the empty-series text
  // with every button disabled.
  SelectStage(std::max(1, furthest_));
  ShowDetails();
}

int StageSelectDialog::CurrentStage() const {
  const int row = list_->currentRow();
  // No current row gives 0.
  return row < 0 ? 0 : entries_[static_cast<std::size_t>(row)].Number;
}

void StageSelectDialog::SelectStage(int n) {
  // Every entry is checked, so with duplicate numbers the last match becomes current.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Number == n) list_->setCurrentRow(static_cast<int>(i));
}

void StageSelectDialog::ShowDetails() {
  const int row = list_->currentRow();
  if (row < 0) {
    details_->setText(tr("このパックにはステージがありません。"));
    for (QPushButton* b : {play_, game_, watch_, continue_}) b->setEnabled(false);
    return;
  }
  // Continue is enabled whenever a row is current, even a locked one; the row it picks is the
  // furthest stage, not this one.
  continue_->setEnabled(true);
  const Entry& e = entries_[static_cast<std::size_t>(row)];
  const StageRecord& r = e.Record;
  QString text = tr("ステージ %1").arg(e.Number);
  if (!e.Readable) {
    text += QLatin1Char('\n') + tr("このステージファイルは読み込めません。");
  } else if (!e.Open) {
    text += QLatin1Char('\n') + tr("ゲームでこのステージまで進むと選べるようになります。");
  } else {
    text += QStringLiteral("  ") + tr("プレイ %1 回、クリア %2 回").arg(r.Plays).arg(r.Clears);
    if (r.Cleared()) {
      // A best set with assistance is marked as practice.
      const auto mark = [this](const BestFigure& b) { return b.Assisted ? tr(" (練習)") : QString(); };
      text += QLatin1Char('\n') + tr("最高得点 %1%2　最長残り時間 %3 秒%4　最少クリック %5%6")
                                       .arg(r.Score.Value).arg(mark(r.Score))
                                       .arg(r.Time.Value).arg(mark(r.Time))
                                       .arg(r.Clicks.Value).arg(mark(r.Clicks));
    }
    if (e.Par.Clicks > 0) {
      text += QLatin1Char('\n') + (e.Par.Proven ? tr("パー %1 クリック（最少と証明済み）").arg(e.Par.Clicks)
                                                 : tr("パー %1 クリック（これまでの最少）").arg(e.Par.Clicks));
      if (HasMedal(e)) text += QStringLiteral("  ") + tr("メダル獲得");
    }
  }
  details_->setText(text);
  play_->setEnabled(e.Open && e.Readable);
  game_->setEnabled(e.Open && e.Readable);
  // Watching needs an open stage with a best play, but not a readable stage file.
  watch_->setEnabled(e.Open && !e.BestPlay.empty());
}

void StageSelectDialog::Choose(Choice c) {
  const int row = list_->currentRow();
  if (row < 0) return;
  const Entry& e = entries_[static_cast<std::size_t>(row)];
  // The checks are repeated here because activating an item bypasses the buttons' enabled state; a
  // locked or unreadable stage is ignored.
  if (!e.Open || !e.Readable) return;
  if (c == Choice::WatchBest && e.BestPlay.empty()) return;
  choice_ = c;
  chosenStage_ = e.Number;
  chosenPlay_ = e.BestPlay;
  accept();
}

}  // namespace quillane
