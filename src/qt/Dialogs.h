// The game's own dialogs: the version box and the all-clear window.
#pragma once

#include <QDialog>
#include <QImage>

class QPushButton;
class QShowEvent;

namespace quillane {

// Puts a window's middle on the middle of the screen it opens on.
void CentreOnScreen(QWidget* window);

// "バージョン情報": the icon, the name, the version and the credits; OK closes it.
class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  AboutDialog(const QImage& icon, QWidget* parent = nullptr);
  QPushButton* OkButton() const { return ok_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* ok_;
};

// "オールクリア！": the congratulation picture; its OK button is the only way out.
class AllClearDialog : public QDialog {
  Q_OBJECT
 public:
  AllClearDialog(const QImage& picture, QWidget* parent = nullptr);
  QPushButton* OkButton() const { return ok_; }
  void reject() override {}  // Escape does not close it

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* ok_;
};

}  // namespace quillane
