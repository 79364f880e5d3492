// Layout of the version box and the all-clear window.
#include "Dialogs.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "Crisp.h"

namespace quillane {

namespace {
// A picture label drawn without smoothing, at whole-factor sizes.
class CrispPicture : public QWidget {
 public:
  CrispPicture(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    resize(picture.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    DrawCrisp(painter, QPoint(0, 0), picture_);
  }

 private:
  QImage picture_;
};

QLabel* Text(const QString& text, QWidget* parent, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  label->adjustSize();
  return label;
}
}  // namespace

void CentreOnScreen(QWidget* window) {
  const QWidget* owner = window->parentWidget() ? window->parentWidget() : window;
  const QScreen* screen = owner->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

AboutDialog::AboutDialog(const QImage& icon, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("バージョン情報"));
  setModal(true);
  setFixedSize(225, 153);

  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(8, 8, 209, 105);

  auto* programIcon = new CrispPicture(icon, panel);
  programIcon->setObjectName(QStringLiteral("ProgramIcon"));
  programIcon->move(32, 16);

  QLabel* name = Text(QStringLiteral("Quillane"), panel, 78, 16);
  name->setObjectName(QStringLiteral("ProductName"));
  QFont big = name->font();
  big.setPixelSize(24);
  name->setFont(big);
  name->adjustSize();
  // The three lines of text share one left edge beside the icon.
  constexpr int kTextLeft = 78;
  Text(QStringLiteral("Version 1.00"), panel, kTextLeft, 40)->setObjectName(QStringLiteral("Version"));
  // One line of credits; it still wraps inside the panel should a font run wide.
  QLabel* credits = Text(QStringLiteral("(C) 2026 Wexley"), panel, kTextLeft, 62);
  credits->setObjectName(QStringLiteral("Copyright"));
  credits->setWordWrap(true);
  credits->setFixedWidth(panel->width() - kTextLeft - 8);
  credits->adjustSize();

  ok_ = new QPushButton(tr("OK"), this);
  ok_->setGeometry(72, 119, 89, 26);
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  ok_->setFocus();
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

AllClearDialog::AllClearDialog(const QImage& picture, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("AllClearBox"));
  setWindowTitle(tr("オールクリア！"));
  setModal(true);
  setFixedSize(258, 250);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  auto* image = new CrispPicture(picture, this);
  image->setObjectName(QStringLiteral("AllClearPicture"));
  image->setGeometry(9, 8, 240, 200);

  ok_ = new QPushButton(tr("OK"), this);
  ok_->setGeometry(88, 216, 81, 25);
  ok_->setDefault(true);
  ok_->setFocus();
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::showEvent(QShowEvent* event) {
  CentreOnScreen(this);  // on the screen, not over the main window
  QDialog::showEvent(event);
}

void AllClearDialog::showEvent(QShowEvent* event) {
  CentreOnScreen(this);
  QDialog::showEvent(event);
}

void AllClearDialog::closeEvent(QCloseEvent* event) {
  // Only OK leaves this window; a close request from the desktop is refused.
  if (result() == QDialog::Accepted) event->accept();
  else event->ignore();
}

}  // namespace quillane
