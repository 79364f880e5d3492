// The palette of panels and enemies.
#include "Palette.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "field/PanelCodes.h"

namespace quillane::editor {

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

QString Palette::ShortName(int code) {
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

Palette::Palette(std::function<QIcon(int)> icons, QWidget* parent) : QWidget(parent), icons_(std::move(icons)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("Palette"));
  tree_->setHeaderHidden(true);
  tree_->setIconSize(QSize(32, 32));
  tree_->setMinimumWidth(190);
  column->addWidget(tree_);
  Fill();
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item && item->data(0, Qt::UserRole).isValid()) emit Chosen(item->data(0, Qt::UserRole).toInt());
  });
}

void Palette::Fill() {
  for (const PaletteGroup& group : PaletteGroups()) {
    auto* top = new QTreeWidgetItem(tree_, {QCoreApplication::translate(group.Context, group.Name)});
    top->setFlags(Qt::ItemIsEnabled);
    for (int code : group.Codes) {
      auto* item = new QTreeWidgetItem(top, {ShortName(code)});
      item->setIcon(0, icons_(code));
      item->setData(0, Qt::UserRole, code);
      item->setToolTip(0, code >= 0 ? tr("コード %1").arg(code) : tr("敵の種類 %1").arg(-code));
    }
  }
  tree_->expandAll();
}

void Palette::Show(int code) {
  for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* top = tree_->topLevelItem(g);
    for (int i = 0; i < top->childCount(); ++i)
      if (top->child(i)->data(0, Qt::UserRole).toInt() == code) {
        const QSignalBlocker quiet(tree_);
        tree_->setCurrentItem(top->child(i));
      }
  }
}

}  // namespace quillane::editor
