// The window's pieces: the header picture, the playfield, the symbol
// panel (InfoBox), the digit counters and the hidden link label. They draw game
// pictures and hand mouse presses to the game shell; the rules stay in the core.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <utility>

#include "app/GameShell.h"
#include "PracticeOverlay.h"

class QPainter;

namespace quillane {

// The window's pieces are laid out in the game's own pixels and drawn enlarged
// by a whole factor (the zoom, or the factor of the full screen): geometry and
// painting are both multiplied, so every game pixel stays a sharp square.
QRect Zoomed(const QRect& gamePixels, int zoom);

// A fixed picture at the widget's top-left.
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  void SetZoom(int zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  int zoom_ = 1;
};

// The playfield: shows the last frame and turns presses into field clicks. For
// play by keyboard it draws a cell cursor over the frame (the frame itself is
// left as the game made it); the cursor shows with the first arrow key and
// hides when the mouse moves.
class FieldView : public QWidget {
  Q_OBJECT
 public:
  FieldView(TGameShell& shell, QWidget* parent = nullptr);
  void ShowFrame(const Bitmap& frame, const BlockMarks& drawn);
  // Paints the frame the last step showed now, if it is not on screen yet: one
  // paint per frame step, never two steps' frames in one paint.
  void PresentFrame();
  // While held, a frame shown asks the event loop for no repaint: the pump paints
  // it with PresentFrame as soon as the step is over. Returns the hold it replaces.
  bool HoldRepaints(bool hold) { return std::exchange(holdRepaints_, hold); }
  const QImage& Frame() const { return frame_; }
  // What the paint of the frame the last step showed is to cover: the blocks of
  // the frame that changed (and the box of a watched replay).
  const QRegion& PendingRegion() const { return pending_; }
  // The field pixel under a point of the widget.
  QPoint FieldPixelAt(QPointF position) const;
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }

  // The keyboard cursor, in map cells (columns 1..11, rows 1..10).
  void MoveCursor(int dx, int dy);  // the first move only shows it
  void HideCursor();
  bool CursorShown() const { return cursorShown_; }
  // Whether the cursor is drawn: shown, and a live play takes the clicks.
  bool CursorVisible() const;
  QPoint CursorCell() const { return cursor_; }
  // A press of a button on the cursor's cell, as a mouse press in its middle.
  void PressAtCursor(TMouseButton button);
  // The words and marks laid over the frame (the title's offer, the practice aids).
  PracticeOverlay& Overlay() { return overlay_; }
  // Repaints when what the overlay shows has changed.
  void RefreshOverlay();

 signals:
  // A press on the title's offer of the stage select.
  void StageSelectAsked();
  // A frame of the game came to the view (the window's keys follow the game).
  void FrameShown();
  // The view is painted for the first time (its picture goes to the screen next).
  void FirstPainted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Draws where the watched replay stands; gives the box it drew, in frame pixels.
  QRect DrawReplayOverlay(QPainter& painter);
  // The blocks of the frame that changed, as a region of the widget.
  QRegion ChangedRegion() const;
  // The frame enlarged by a whole factor (the zoom times the screen's), shown at
  // the screen's factor; made again only when the frame or a factor changed.
  const QImage& Enlarged(int factor, int screenFactor);
  // Writes the parts of the frame to be painted, enlarged, straight into the
  // picture the painter paints on when that is a plain image and every part
  // starts and ends on a whole pixel of the frame; false when not, and nothing
  // was written.
  bool EnlargeOnto(QPainter& painter, const QRegion& dirty, int screenFactor);

  TGameShell& shell_;
  QImage frame_;
  QImage enlarged_;             // frame_ times enlargedFactor_ (not made at x1)
  int enlargedFactor_ = 0;      // 0: enlarged_ is out of date
  bool framePending_ = false;   // a frame shown by the game waits for its paint
  QRegion pending_;             // what that paint is to cover
  bool holdRepaints_ = false;   // the pump paints the frame when its step is over
  bool paintedOnce_ = false;
  // The frame is compared with the last in blocks of a panel's size: a step
  // repaints only the blocks that changed.
  static constexpr int kBlock = 32;
  std::vector<TRect> changedRects_;  // per block of the frame, the pixels that changed
  QRect replayBox_;             // where the watched replay's box was drawn, in frame pixels
  int zoom_ = 1;
  QPoint cursor_{6, 5};
  bool cursorShown_ = false;
  QPointF lastMouse_{-1, -1};
  PracticeOverlay overlay_;
};

// The 35 x 35 panel of collected symbols; its paint asks the game for the picture.
class SymbolBox : public QWidget {
  Q_OBJECT
 public:
  SymbolBox(TGameShell& shell, QWidget* parent = nullptr);
  void ShowPanel(const Bitmap& panel);
  const QImage& Panel() const { return panel_; }
  void SetZoom(int zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TGameShell& shell_;
  QImage panel_;
  bool painting_ = false;
  int zoom_ = 1;
};

// One digit counter: follows its label's geometry and draws what the label's Paint makes.
class CounterView : public QWidget {
  Q_OBJECT
 public:
  CounterView(TBitmapLabel& label, QWidget* parent = nullptr);
  TBitmapLabel& Label() { return label_; }
  // The label asks for a repaint; eraseParent: the parent paints behind it.
  void Invalidated(bool eraseParent);
  // Moves and sizes the widget as the label says (times the zoom).
  void FollowLabel();
  void SetZoom(int zoom);
  // The picture of the last paint, as drawn.
  const QImage& LastPicture() const { return picture_; }
  QRect LastOutput() const { return output_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBitmapLabel& label_;
  QImage picture_;
  QRect output_;
  bool painting_ = false;
  int zoom_ = 1;
};

// The link label: hidden in play, it still carries the About menu's addresses.
class UrlView : public QLabel {
  Q_OBJECT
 public:
  UrlView(TUrlLabel& link, QWidget* parent = nullptr);
  void SetHandCursor(const QImage& hand);
  void Sync();  // caption, colour and visibility from the link

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TUrlLabel& link_;
};

}  // namespace quillane
