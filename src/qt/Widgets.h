// The window's pieces: the header picture, the playfield (PaintBox1), the symbol
// panel (InfoBox), the digit counters and the hidden link label. They draw game
// pictures and hand mouse presses to the game shell; the rules stay in the core.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "app/Main1.h"

namespace quillane {

// A fixed picture at the widget's top-left.
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

// The playfield: shows the last frame and turns presses into field clicks.
class FieldView : public QWidget {
  Q_OBJECT
 public:
  FieldView(TForm1& form, QWidget* parent = nullptr);
  void ShowFrame(const Bitmap& frame);
  const QImage& Frame() const { return frame_; }
  // The field pixel under a point of the widget.
  QPoint FieldPixelAt(QPointF position) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TForm1& form_;
  QImage frame_;
};

// The 35 x 35 panel of collected symbols; its paint asks the game for the picture.
class SymbolBox : public QWidget {
  Q_OBJECT
 public:
  SymbolBox(TForm1& form, QWidget* parent = nullptr);
  void ShowPanel(const Bitmap& panel);
  const QImage& Panel() const { return panel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TForm1& form_;
  QImage panel_;
  bool painting_ = false;
};

// One digit counter: follows its label's geometry and draws what the label's Paint makes.
class CounterView : public QWidget {
  Q_OBJECT
 public:
  CounterView(TBitmapLabel& label, QWidget* parent = nullptr);
  TBitmapLabel& Label() { return label_; }
  // The label asks for a repaint; eraseParent: the parent paints behind it.
  void Invalidated(bool eraseParent);
  // Moves and sizes the widget as the label says.
  void FollowLabel();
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
