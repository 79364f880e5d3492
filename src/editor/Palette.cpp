// The palette of panels and enemies.
#include "Palette.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "field/PanelCodes.h"
#include "kit/StageSource.h"

namespace quillane::editor {

namespace {

using panel::Kind;

// The sections of the help page's table of panels and the kinds in each, in its order.
struct Section {
  // Holds the untranslated source text; Fill translates it in the same context when it builds the
  // section header, so Search matches against the translated caption.
  const char* Name;  // context "Palette"
  std::vector<Kind> Kinds;
};

// Built on the first call as a function-local static and returned by reference afterwards; the
// order of this list is the order of the tree's top-level sections.
const std::vector<Section>& Sections() {
  static const std::vector<Section> sections = {
      {QT_TRANSLATE_NOOP("Palette", "床"), {Kind::Floor, Kind::Blank, Kind::Decoration, Kind::Start}},
      {QT_TRANSLATE_NOOP("Palette", "矢印"),
       {Kind::CyanArrow, Kind::GreyArrow, Kind::RedArrow, Kind::GreenArrow, Kind::RedFramed, Kind::GreenFramed}},
      {QT_TRANSLATE_NOOP("Palette", "穴"), {Kind::BluePit, Kind::GreenPit, Kind::RedPit}},
      {QT_TRANSLATE_NOOP("Palette", "集めるもの"), {Kind::Symbol, Kind::Goal, Kind::Jar, Kind::Leaf}},
      {QT_TRANSLATE_NOOP("Palette", "速さのパネル"), {Kind::Slow, Kind::Fast}},
      {QT_TRANSLATE_NOOP("Palette", "反転パネル"), {Kind::Reverse}},
  };
  return sections;
}

// What each kind does, as the help page tells it (context "Palette").
const char* KindDescription(Kind kind) {
  // Returns an untranslated source text for a kind. Kinds that behave alike share one text (both
  // framed arrows, all three pits), and any kind not listed gives nullptr, so Description then
  // adds no second line.
  switch (kind) {
    case Kind::Floor: return QT_TRANSLATE_NOOP("Palette", "ただの床です。キャラクターはまっすぐ通り過ぎます。");
    case Kind::Blank:
      return QT_TRANSLATE_NOOP("Palette", "ただの床です。シンボル・つぼ・葉っぱは取られると最初のパネルになります。");
    case Kind::Decoration: return QT_TRANSLATE_NOOP("Palette", "絵のついた床です。キャラクターはまっすぐ通り過ぎます。");
    case Kind::Start: return QT_TRANSLATE_NOOP("Palette", "キャラクターのスタート位置と歩き出す向きです。回せません。");
    case Kind::CyanArrow: return QT_TRANSLATE_NOOP("Palette", "クリックで回せます。左クリックで左回り、右クリックで右回り。");
    case Kind::GreyArrow:
      return QT_TRANSLATE_NOOP("Palette", "固定されていて、クリックでは回りません。灰色か黄色の R パネルだけが向きを反対にできます。");
    case Kind::RedArrow: return QT_TRANSLATE_NOOP("Palette", "キャラクターが乗るたびに左回りに90度回ります。クリックでも回せます。");
    case Kind::GreenArrow: return QT_TRANSLATE_NOOP("Palette", "キャラクターが乗るたびに右回りに90度回ります。クリックでも回せます。");
    case Kind::RedFramed:
    case Kind::GreenFramed:
      return QT_TRANSLATE_NOOP("Palette", "キャラクターが乗ると回りますが、クリックでは回らず、R パネルでも反対になりません。");
    case Kind::BluePit:
    case Kind::GreenPit:
    case Kind::RedPit: return QT_TRANSLATE_NOOP("Palette", "入ったキャラクターを飲みこみます。");
    case Kind::Symbol: return QT_TRANSLATE_NOOP("Palette", "1000点。4つそろうまでゴールは開きません。");
    case Kind::Goal: return QT_TRANSLATE_NOOP("Palette", "4つのシンボルを持ってたどり着くとステージクリアです。");
    case Kind::Jar: return QT_TRANSLATE_NOOP("Palette", "1000点。取ったキャラクターの速さが変わり、敵はつぼの色になります。");
    case Kind::Leaf: return QT_TRANSLATE_NOOP("Palette", "5000点。葉っぱを取った敵は消えます。");
    case Kind::Slow: return QT_TRANSLATE_NOOP("Palette", "キャラクターを遅くします。");
    case Kind::Fast: return QT_TRANSLATE_NOOP("Palette", "キャラクターを速くします。");
    case Kind::Reverse: return QT_TRANSLATE_NOOP("Palette", "フィールドにある同じ色の矢印をすべて反対向きにします。");
    default: return nullptr;
  }
}

// Length cap for recent_: Used drops the oldest code once the row would grow past it.
constexpr int kRecentCount = 8;

}  // namespace

QString Palette::ShortName(int code) {
  // Negative codes are enemy kinds: -1 to -3 get their own names, and any other negative code gets
  // the generic enemy name.
  if (code < 0) {
    switch (-code) {
      case 1: return QCoreApplication::translate("Palette", "緑の敵");
      case 2: return QCoreApplication::translate("Palette", "黄の敵");
      case 3: return QCoreApplication::translate("Palette", "赤の敵");
      default: return QCoreApplication::translate("Palette", "敵");
    }
  }
  // A code above 255 is named as code 0: with its short name if code 0 has one, otherwise as the
  // numbered fallback for 0.
  if (code > 255) code = 0;
  if (const char* name = panel::Info(static_cast<panel::Code>(code)).ShortName)
    return QCoreApplication::translate("Palette", name);
  return QCoreApplication::translate("Palette", "コード %1").arg(code);
}

QString Palette::Description(int code) {
  if (code < 0) {
    switch (-code) {
      case 1: return tr("敵の種類 %1: ふつうの速さで矢印に従って歩きます。").arg(1);
      case 2: return tr("敵の種類 %1: 遅い速さで矢印に従って歩きます。").arg(2);
      case 3: return tr("敵の種類 %1: 速い速さで矢印に従って歩きます。").arg(3);
      default: return tr("敵の種類 %1").arg(-code);
    }
  }
  // Clamped only for the table lookups below; the text itself still shows the code as given.
  const auto c = static_cast<panel::Code>(std::clamp(code, 0, 255));
  QString text = ShortName(code) + QStringLiteral(" \u2014 ") + tr("コード %1").arg(code);
  const std::string_view token = stages::Mnemonic(c);
  // The token part appears only when Mnemonic returns a non-empty token, e.g. "name — code 12,
  // token X" followed by the kind's description on a new line.
  if (!token.empty()) text += QStringLiteral(", ") + tr("記号 %1").arg(QString::fromLatin1(token.data(), token.size()));
  if (const char* what = KindDescription(panel::KindOf(c)))
    text += QLatin1Char('\n') + QCoreApplication::translate("Palette", what);
  return text;
}

Palette::Palette(std::function<QIcon(int)> icons, QWidget* parent) : QWidget(parent), icons_(std::move(icons)) {
  // Top to bottom: search field, caption, the one-row recent strip, then the tree, whose stretch
  // factor of 1 gives it all spare height.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("PaletteSearch"));
  search_->setPlaceholderText(tr("パネルを探す (名前・記号・コード)"));
  // The clear button comes once the palette is on screen (its picture is looked
  // up in the desktop's icon theme, which the first frame need not wait for).
  connect(search_, &QLineEdit::textChanged, this, &Palette::Search);
  column->addWidget(search_);
  auto* recentCaption = new QLabel(tr("最近使ったもの"), this);
  column->addWidget(recentCaption);
  recentList_ = new QListWidget(this);
  recentList_->setObjectName(QStringLiteral("RecentPanels"));
  recentList_->setViewMode(QListView::IconMode);
  recentList_->setFlow(QListView::LeftToRight);
  recentList_->setWrapping(false);
  recentList_->setIconSize(QSize(32, 32));
  recentList_->setFixedHeight(48);
  recentList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  recentList_->setMovement(QListView::Static);
  // Show selects the entry in the tree with its signals blocked, so this handler emits Chosen
  // itself.
  connect(recentList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int code = item->data(Qt::UserRole).toInt();
    Show(code);
    emit Chosen(code);
  });
  column->addWidget(recentList_);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("Palette"));
  tree_->setHeaderHidden(true);
  tree_->setIconSize(QSize(32, 32));
  tree_->setMinimumWidth(190);
  column->addWidget(tree_, 1);
  Fill();
  // Connected only after Fill has built the tree.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // Section headers carry no UserRole data, so making one current emits nothing; item is null
    // when the tree loses its current item.
    if (item && item->data(0, Qt::UserRole).isValid()) emit Chosen(item->data(0, Qt::UserRole).toInt());
  });
}

void Palette::Fill() {
  // Each entry stores its code under Qt::UserRole; Show, Search and Shown all read it back from
  // there.
  const auto add = [this](QTreeWidgetItem* top, int code) {
    auto* item = new QTreeWidgetItem(top, {ShortName(code)});
    item->setIcon(0, icons_(code));
    item->setData(0, Qt::UserRole, code);
    item->setToolTip(0, Description(code));
  };
  for (const Section& section : Sections()) {
    auto* top = new QTreeWidgetItem(tree_, {QCoreApplication::translate("Palette", section.Name)});
    // Only enabled, not selectable, so a header cannot become the chosen entry by clicking.
    top->setFlags(Qt::ItemIsEnabled);
    // For each kind in the section's order, every placeable code of that group is added in
    // ascending code order, so entries are grouped by kind first.
    for (const Kind kind : section.Kinds)
      for (int c = 0; c < 256; ++c)
        if (panel::kPanels[c].Placeable && panel::kPanels[c].Group == kind) add(top, c);
  }
  auto* enemies = new QTreeWidgetItem(tree_, {QCoreApplication::translate("Palette", "敵")});
  enemies->setFlags(Qt::ItemIsEnabled);
  // Enemies are stored as negative codes, listed in the order -2, -1, -3.
  for (const int kind : {2, 1, 3}) add(enemies, -kind);
  tree_->expandAll();
}

void Palette::Show(int code) {
  // Checks every entry in every section. If several entries hold the code, the last one stays
  // current; if none does, the current item is left as it was.
  for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* top = tree_->topLevelItem(g);
    for (int i = 0; i < top->childCount(); ++i)
      if (top->child(i)->data(0, Qt::UserRole).toInt() == code) {
        // Blocks currentItemChanged so that showing a code does not emit Chosen.
        const QSignalBlocker quiet(tree_);
        tree_->setCurrentItem(top->child(i));
      }
  }
}

void Palette::Used(int code) {
  const auto at = std::find(recent_.begin(), recent_.end(), code);
  // A code already in front leaves the row unchanged and skips the rebuild. The empty check is
  // needed because on an empty list find returns begin(), which is also end().
  if (at == recent_.begin() && !recent_.empty()) return;
  // Move-to-front: with [5,7,9], Used(7) gives [7,5,9]. A new code on a full row of eight goes
  // first, and the resize drops the oldest.
  if (at != recent_.end()) recent_.erase(at);
  recent_.insert(recent_.begin(), code);
  if (recent_.size() > kRecentCount) recent_.resize(kRecentCount);
  ShowRecent();
}

void Palette::ShowRecent() {
  // Rebuilt from scratch on every change. The items carry only an icon and a tooltip, with no
  // text.
  recentList_->clear();
  for (const int code : recent_) {
    auto* item = new QListWidgetItem(icons_(code), QString(), recentList_);
    item->setData(Qt::UserRole, code);
    item->setToolTip(Description(code));
  }
}

void Palette::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Runs once, on the first paint. The zero-delay timer makes OfferClearButton run after this
  // paint has returned.
  if (!clearButtonAsked_) {
    clearButtonAsked_ = true;
    QTimer::singleShot(0, this, [this] { OfferClearButton(); });
  }
}

void Palette::OfferClearButton() {
  // Guarded because Search can also call this before the first paint has.
  if (!search_->isClearButtonEnabled()) search_->setClearButtonEnabled(true);
}

void Palette::Search(const QString& text) {
  if (!text.isEmpty()) OfferClearButton();
  // Lets Search be called directly, as tests do: the field is updated with its signals blocked, so
  // textChanged does not call Search again.
  if (search_->text() != text) {
    const QSignalBlocker quiet(search_);
    search_->setText(text);
  }
  const QString want = text.trimmed();
  for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* top = tree_->topLevelItem(g);
    // If a section's translated caption contains the text, every entry in that section is shown.
    const bool sectionMatches = !want.isEmpty() && top->text(0).contains(want, Qt::CaseInsensitive);
    int shown = 0;
    for (int i = 0; i < top->childCount(); ++i) {
      QTreeWidgetItem* item = top->child(i);
      const int code = item->data(0, Qt::UserRole).toInt();
      bool match = want.isEmpty() || sectionMatches || item->text(0).contains(want, Qt::CaseInsensitive);
      // Only panels (code >= 0) are matched further: by the exact code number, the exact token, or
      // their English name. For example, "12" shows code 12, but shows code 120 only if a name
      // contains "12". Enemies are matched by name or section only.
      if (!match && code >= 0) {
        const std::string_view token = stages::Mnemonic(static_cast<std::uint8_t>(code));
        const char* english = panel::Info(static_cast<panel::Code>(code)).Name;
        match = QString::number(code) == want || QString::fromLatin1(token.data(), token.size()) == want ||
                (english && QString::fromLatin1(english).contains(want, Qt::CaseInsensitive));
      }
      item->setHidden(!match);
      shown += match ? 1 : 0;
    }
    // A section with no matching entry is hidden as a whole.
    top->setHidden(shown == 0);
  }
}

std::vector<int> Palette::Shown() const {
  std::vector<int> codes;
  for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
    const QTreeWidgetItem* top = tree_->topLevelItem(g);
    // Hidden sections and hidden entries are skipped. The codes come out in tree order, with
    // enemies as negative codes.
    if (top->isHidden()) continue;
    for (int i = 0; i < top->childCount(); ++i)
      if (!top->child(i)->isHidden()) codes.push_back(top->child(i)->data(0, Qt::UserRole).toInt());
  }
  return codes;
}

}  // namespace quillane::editor
