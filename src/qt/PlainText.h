// Texts from files and from the player, shown exactly as written. A replay's
// player name, a stage's designer and comment, a file's name: none of them may
// turn a box into markup, a live link or a picture to load.
#pragma once

#include <QMessageBox>
#include <QString>

class QLabel;
class QWidget;

namespace quillane {

// Sets a label to plain text with no links to follow.
void MakePlain(QLabel* label);

// Sets a message box (and its detail texts) to plain text.
void MakePlain(QMessageBox& box);

// A modal message box with plain text: the button pressed (Escape or closing
// the box gives the escape button, or NoButton).
QMessageBox::StandardButton PlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                         const QString& text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The box that says the game cannot start (a picture of its own is missing),
// with the reason.
void ShowCannotStart(QWidget* parent, const char* why);

}  // namespace quillane
