// The palette: every panel the editor offers, grouped by kind in the order of
// the help page's table, and the three kinds of enemy, each with its picture and
// name. Choosing an entry chooses what the left button paints.
#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>

class QTreeWidget;

namespace quillane::editor {

class Palette : public QWidget {
  Q_OBJECT
 public:
  // icons gives the picture of a code (or -kind for an enemy kind 1..3).
  Palette(std::function<QIcon(int)> icons, QWidget* parent);
  // Shows a code as chosen, without telling anyone.
  void Show(int code);
  // The palette's short name of a code (or -kind for an enemy kind).
  static QString ShortName(int code);

 signals:
  // The person chose an entry: a panel code, or -kind for an enemy kind.
  void Chosen(int code);

 private:
  void Fill();

  std::function<QIcon(int)> icons_;
  QTreeWidget* tree_ = nullptr;
};

}  // namespace quillane::editor
