// Plain-text labels and message boxes.
#include "PlainText.h"

#include <QLabel>

namespace quillane {

void MakePlain(QLabel* label) {
  if (label == nullptr) return;
  label->setTextFormat(Qt::PlainText);
  label->setOpenExternalLinks(false);
  label->setTextInteractionFlags(label->textInteractionFlags() & ~Qt::LinksAccessibleByMouse &
                                 ~Qt::LinksAccessibleByKeyboard);
}

void MakePlain(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  // The box's own labels open links by default; none of them may.
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (label->objectName() == QLatin1String("qt_msgboxex_icon_label")) continue;
    MakePlain(label);
  }
}

QMessageBox::StandardButton PlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                         const QString& text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, title, QString(), buttons, parent);
  MakePlain(box);
  box.setText(text);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  const int result = box.exec();
  // exec() gives the button's value for standard buttons; an escape gives the escape button.
  return static_cast<QMessageBox::StandardButton>(result);
}

void ShowCannotStart(QWidget* parent, const char* why) {
  PlainMessage(parent, QMessageBox::Critical, QStringLiteral("Quillane"),
               QStringLiteral("Quillane を起動できません (cannot start):\n%1").arg(QString::fromUtf8(why)));
}

}  // namespace quillane
