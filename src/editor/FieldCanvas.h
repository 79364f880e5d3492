// The field being edited, enlarged by the zoom factor: the game's own picture of
// the stage with a grid and its column and row numbers (which can be hidden), the
// start's way, the cell a finding points at framed, the cells a line or rectangle
// being drawn will paint and the selected region. Presses, drags and the cell
// under the mouse are told as cells; Ctrl with the wheel asks for another zoom.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <vector>

#include "ui/Bitmap.h"

namespace quillane::editor {

class FieldCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit FieldCanvas(QWidget* parent);
  // The picture to show: copied into the one the canvas keeps, and repainted
  // when it changed.
  void SetPicture(const Bitmap& field);
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  void SetMarked(int x, int y);
  // The start cell and the way the creature sets off (0 up, 1 left, 2 down, 3 right),
  // shown beside the creature; dir -1 for none.
  void SetStart(int x, int y, int dir);
  // The grid and the column and row numbers on or off.
  void SetGrid(bool shown);
  bool Grid() const { return grid_; }
  // Cells shown as about to be painted (a line or rectangle being drawn).
  void SetPreview(std::vector<QPoint> cells);
  // The selected region, cells from left-top to right-bottom (an empty rect for none).
  void SetSelection(const QRect& cells);
  // The visible cell (1..11, 1..10) under a point of the widget, or (-1, -1).
  QPoint CellAt(QPointF position) const;
  const QImage& Picture() const { return picture_; }

 signals:
  void Pressed(int x, int y, Qt::MouseButton button);
  void Dragged(int x, int y);
  void Released();
  // The mouse is over a cell.
  void Hovered(int x, int y);
  // Ctrl and the wheel: one step larger (+1) or smaller (-1).
  void ZoomStep(int step);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QImage picture_;
  int zoom_ = 1;
  QPoint marked_{-1, -1};
  QPoint start_{-1, -1};
  int startDir_ = -1;
  bool grid_ = true;
  std::vector<QPoint> preview_;
  QRect selection_;
  int wheel_ = 0;  // wheel turn not yet taken, in eighths of a degree
};

}  // namespace quillane::editor
