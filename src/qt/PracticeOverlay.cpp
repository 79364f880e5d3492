// The words and marks the window lays over the playfield.
#include "PracticeOverlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/GameShell.h"
#include "app/Practice.h"

namespace quillane {

// Works out the lines, hinted cell, button and due state from the shell, stores them, and returns
// true when any of them, or the title flag, differs from the previous call.
bool PracticeOverlay::Refresh(const TGameShell& shell) {
  QStringList lines;
  QPoint cell(0, 0);
  int button = 0;
  bool due = false;
  const bool title = shell.GameMode == gmTitle && !shell.WatchingReplay() && shell.GameState != gsOpening;
  const bool practice = PracticeOpen(shell);
  // A hint holds until the log changes, the play goes back, or the play is over.
  if (hint_.Kind != HintKind::None &&
      (!practice || shell.ReplayRec.ClickCount != hint_.Clicks || shell.FrameCount < hint_.AskedAt))
    hint_ = {};

  if (title) {
    lines << tr("F3: ステージセレクト・続きから");
  } else if (PlayerStranded(shell)) {
    lines << tr("キャラクターがフィールドの外に出ました。") << tr("F5: やり直す　Backspace: 5秒戻る");
  } else if (practice) {
    switch (hint_.Kind) {
      case HintKind::Click:
        cell = QPoint(hint_.X, hint_.Y);
        button = hint_.Button;
        // Example: a hint with Frame 120 asked at frame 100 is not due yet, so the extra line
        // shows until FrameCount reaches 120.
        due = shell.FrameCount >= hint_.Frame;
        lines << (hint_.Button == 1 ? tr("ヒント: 印のパネルを左クリック（左回り）")
                                    : tr("ヒント: 印のパネルを右クリック（右回り）"));
        if (!due) lines << tr("キャラクターが近づいてからでも間に合います");
        break;
      case HintKind::NoClick: lines << tr("ヒント: このままでクリアできます"); break;
      case HintKind::NoClear:
        lines << tr("もうクリアできません。") << tr("F5: やり直す　Backspace: 5秒戻る");
        break;
      case HintKind::NotFound: lines << tr("ヒントが見つかりませんでした"); break;
      case HintKind::None: break;
    }
  }
  // Every value Draw reads is compared; titleOffer_ also decides where the box goes and its text
  // colour.
  const bool changed = lines != lines_ || cell != cell_ || button != button_ || due != due_ || title != titleOffer_;
  lines_ = lines;
  cell_ = cell;
  button_ = button;
  due_ = due;
  titleOffer_ = title;
  return changed;
}

void PracticeOverlay::Draw(QPainter& painter) const {
  // Cells count from 1, so (0, 0) means no marked cell.
  if (cell_ != QPoint(0, 0)) {
    // The hinted panel: a ring in the colour of its button, thicker once the click is due.
    const QRect r(32 * (cell_.x() - 1), 32 * (cell_.y() - 1), 32, 32);
    const QColor colour = button_ == 1 ? QColor(80, 200, 255) : QColor(255, 120, 200);
    const int w = due_ ? 3 : 2;
    painter.fillRect(r.x(), r.y(), 32, w, colour);
    // QRect's bottom() is y + 31, so bottom() + 1 - w keeps the bar inside the square, as right()
    // does for the right bar.
    painter.fillRect(r.x(), r.bottom() + 1 - w, 32, w, colour);
    painter.fillRect(r.x(), r.y(), w, 32, colour);
    painter.fillRect(r.right() + 1 - w, r.y(), w, 32, colour);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    const QRect tag(r.x() + w, r.y() + w, 12, 12);
    painter.fillRect(tag, colour);
    painter.setPen(Qt::black);
    painter.drawText(tag, Qt::AlignCenter, button_ == 1 ? tr("左") : tr("右"));
  }
  if (lines_.isEmpty()) return;
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setBold(false);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  int width = 0;
  for (const QString& line : lines_) width = std::max(width, metrics.horizontalAdvance(line));
  const int lineHeight = metrics.height();
  // Example: two lines of height 13 give a box 30 pixels high, with 2 pixels above and below the
  // text.
  const int height = lineHeight * static_cast<int>(lines_.size()) + 4;
  // On the title above its name; in play along the field's bottom edge, clear of the signs.
  const QRect box(2, titleOffer_ ? 2 : kFieldHeight - 2 - height, width + 8, height);
  // Kept through the mutable member so that DrawnBox and OnTitleOffer can test later presses
  // against where the lines were actually drawn.
  box_ = box;
  painter.fillRect(box, QColor(0, 0, 0, 180));
  painter.setPen(titleOffer_ ? QColor(255, 224, 0) : Qt::white);
  for (int i = 0; i < lines_.size(); ++i)
    painter.drawText(box.x() + 4, box.y() + 2 + metrics.ascent() + i * lineHeight, lines_[i]);
}

}  // namespace quillane
