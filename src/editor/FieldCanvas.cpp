// The field canvas: the stage's picture, enlarged, and the mouse told as cells.
#include "FieldCanvas.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <algorithm>

#include "Crisp.h"
#include "app/GameShell.h"

namespace quillane::editor {

namespace {
constexpr int kCell = 32;
}  // namespace

FieldCanvas::FieldCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FieldCanvas"));
  setMouseTracking(true);  // the cell under the mouse is told in the status bar
  SetZoom(1);
}

void FieldCanvas::SetPicture(const Bitmap& field) {
  if (CopyToImage(field, picture_)) update();
}

void FieldCanvas::SetZoom(int zoom) {
  zoom_ = zoom < 1 ? 1 : zoom;
  setFixedSize(kFieldWidth * zoom_, kFieldHeight * zoom_);
  update();
}

void FieldCanvas::SetMarked(int x, int y) {
  marked_ = QPoint(x, y);
  update();
}

void FieldCanvas::SetStart(int x, int y, int dir) {
  start_ = QPoint(x, y);
  startDir_ = dir;
  update();
}

void FieldCanvas::SetGrid(bool shown) {
  grid_ = shown;
  update();
}

void FieldCanvas::SetPreview(std::vector<QPoint> cells) {
  preview_ = std::move(cells);
  update();
}

void FieldCanvas::SetSelection(const QRect& cells) {
  selection_ = cells;
  update();
}

QPoint FieldCanvas::CellAt(QPointF position) const {
  const QPoint pixel = GamePixelAt(position / zoom_);
  if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= kFieldWidth || pixel.y() >= kFieldHeight) return {-1, -1};
  return {pixel.x() / kCell + 1, pixel.y() / kCell + 1};
}

void FieldCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  DrawCrisp(painter, QRect(0, 0, kFieldWidth * zoom_, kFieldHeight * zoom_), picture_, picture_.rect());
  const int side = kCell * zoom_;
  if (grid_) {
    // A faint grid, so that cells can be told apart on plain floors, and the
    // columns and rows numbered as the checks count them.
    painter.setPen(QColor(255, 255, 255, 40));
    for (int x = 1; x < 11; ++x) painter.drawLine(x * side, 0, x * side, height());
    for (int y = 1; y < 10; ++y) painter.drawLine(0, y * side, width(), y * side);
    QFont small = font();
    small.setPixelSize(std::max(8, 5 * zoom_ + 3));
    painter.setFont(small);
    const auto number = [&](int x, int y, int n, Qt::Alignment where) {
      const QRect box(x * side + 2, y * side + 1, side - 4, side - 2);
      painter.setPen(QColor(0, 0, 0, 200));
      painter.drawText(box.translated(1, 1), where, QString::number(n));
      painter.setPen(QColor(255, 255, 255, 220));
      painter.drawText(box, where, QString::number(n));
    };
    for (int x = 1; x <= 11; ++x) number(x - 1, 0, x, Qt::AlignTop | Qt::AlignHCenter);
    for (int y = 2; y <= 10; ++y) number(0, y - 1, y, Qt::AlignVCenter | Qt::AlignLeft);
  }
  if (!preview_.empty()) {
    painter.setPen(QPen(QColor(255, 255, 255, 220), zoom_));
    painter.setBrush(QColor(255, 255, 255, 70));
    for (const QPoint c : preview_)
      if (c.x() >= 1 && c.x() <= 11 && c.y() >= 1 && c.y() <= 10)
        painter.drawRect((c.x() - 1) * side, (c.y() - 1) * side, side - 1, side - 1);
  }
  if (!selection_.isEmpty()) {
    const QRect r((selection_.left() - 1) * side, (selection_.top() - 1) * side, selection_.width() * side - 1,
                  selection_.height() * side - 1);
    painter.setBrush(QColor(80, 160, 255, 50));
    painter.setPen(QPen(Qt::white, zoom_, Qt::DashLine));
    painter.drawRect(r);
  }
  painter.setBrush(Qt::NoBrush);
  if (startDir_ >= 0 && start_.x() >= 1) {
    // The way the creature sets off, as a yellow arrow head on the side of its cell
    // it leaves by (the creature's picture hides the start arrow below it).
    const QPointF centre((start_.x() - 0.5) * kCell * zoom_, (start_.y() - 0.5) * kCell * zoom_);
    static constexpr double kDx[4] = {0, -1, 0, 1}, kDy[4] = {-1, 0, 1, 0};
    const QPointF ahead(kDx[startDir_], kDy[startDir_]), across(-kDy[startDir_], kDx[startDir_]);
    const double r = kCell * zoom_ / 2.0;
    const QPointF tip = centre + ahead * r, base = centre + ahead * (r * 0.55);
    const QPolygonF head({tip, base + across * (r * 0.35), base - across * (r * 0.35)});
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, zoom_));
    painter.setBrush(QColor(255, 220, 0));
    painter.drawPolygon(head);
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  if (marked_.x() >= 0) {
    // A finding's cell; the border ring lies outside the picture, so it is framed at the edge.
    const int x = std::clamp(marked_.x() - 1, -1, 11), y = std::clamp(marked_.y() - 1, -1, 10);
    QRect cell(x * kCell * zoom_, y * kCell * zoom_, kCell * zoom_, kCell * zoom_);
    cell = cell.intersected(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QPen(QColor(255, 40, 40), 2 * zoom_));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(zoom_, zoom_, -zoom_, -zoom_));
  }
}

void FieldCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint cell = CellAt(event->position());
  if (cell.x() < 0) return;
  emit Pressed(cell.x(), cell.y(), event->button());
}

void FieldCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint cell = CellAt(event->position());
  if (cell.x() < 0) return;
  emit Hovered(cell.x(), cell.y());
  if (event->buttons() & Qt::LeftButton) emit Dragged(cell.x(), cell.y());
}

void FieldCanvas::mouseReleaseEvent(QMouseEvent*) { emit Released(); }

void FieldCanvas::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(event);
  event->accept();
  // One step for each notch (120 eighths of a degree), touchpads' small turns added up.
  wheel_ += event->angleDelta().y();
  while (wheel_ >= 120) wheel_ -= 120, emit ZoomStep(+1);
  while (wheel_ <= -120) wheel_ += 120, emit ZoomStep(-1);
}

}  // namespace quillane::editor
