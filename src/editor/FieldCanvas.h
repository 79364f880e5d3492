// The field being edited, enlarged by the zoom factor: the game's own picture of
// the stage with a faint grid, the start's way, and the cell a finding points at
// framed. Presses, drags and the cell under the mouse are told as cells.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace quillane::editor {

class FieldCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit FieldCanvas(QWidget* parent);
  void SetPicture(const QImage& field);
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  void SetMarked(int x, int y);
  // The start cell and the way the creature sets off (0 up, 1 left, 2 down, 3 right),
  // shown beside the creature; dir -1 for none.
  void SetStart(int x, int y, int dir);
  // The visible cell (1..11, 1..10) under a point of the widget, or (-1, -1).
  QPoint CellAt(QPointF position) const;
  const QImage& Picture() const { return picture_; }

 signals:
  void Pressed(int x, int y, Qt::MouseButton button);
  void Dragged(int x, int y);
  void Released();
  // The mouse is over a cell.
  void Hovered(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  int zoom_ = 1;
  QPoint marked_{-1, -1};
  QPoint start_{-1, -1};
  int startDir_ = -1;
};

}  // namespace quillane::editor
