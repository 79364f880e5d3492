// The palette: every panel the editor offers, in the sections of the help page's
// table of panels (floors, arrows, pits, things to collect, speed and reverse
// panels) and the three kinds of enemy, each with its picture, name and a tooltip
// that says what it does; a search field that keeps the entries whose name, token
// or code matches, and a row of the panels used last.
#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>
#include <vector>

class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace quillane::editor {

class Palette : public QWidget {
  Q_OBJECT
 public:
  // icons gives the picture of a code (or -kind for an enemy kind 1..3).
  Palette(std::function<QIcon(int)> icons, QWidget* parent);
  // Shows a code as chosen, without telling anyone.
  void Show(int code);
  // Puts a code first in the row of the panels used last (eight at most).
  void Used(int code);
  const std::vector<int>& Recent() const { return recent_; }
  // Keeps only the entries that match a search text (all of them for "").
  void Search(const QString& text);
  // The codes the palette shows now, in order (tests).
  std::vector<int> Shown() const;
  // The palette's short name of a code (or -kind for an enemy kind).
  static QString ShortName(int code);
  // What a code is and does, for its tooltip.
  static QString Description(int code);

 signals:
  // The person chose an entry: a panel code, or -kind for an enemy kind.
  void Chosen(int code);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Gives the search field its clear button, once.
  void OfferClearButton();
  void Fill();
  void ShowRecent();

  std::function<QIcon(int)> icons_;
  QLineEdit* search_ = nullptr;
  bool clearButtonAsked_ = false;
  QListWidget* recentList_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  std::vector<int> recent_;
};

}  // namespace quillane::editor
