// Pixel art on any screen: pictures are enlarged by whole factors only, with
// nearest-neighbour sampling, so every game pixel stays a sharp square.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include "ui/Bitmap.h"

class QPainter;
class QWidget;

namespace quillane {

// The whole factor a picture is enlarged by on a screen of that pixel ratio (at least 1).
int WholeFactor(double devicePixelRatio);

// Size in logical pixels of one game pixel drawn at the whole factor.
double GamePixelSize(double devicePixelRatio);

// Game pixel under a logical point of a widget whose pictures start at its top-left.
QPoint GamePixelAt(QPointF logical, double devicePixelRatio);

// Copies a game bitmap into image (resized to match when needed).
void CopyToImage(const Bitmap& from, QImage& image);
QImage ToImage(const Bitmap& from);
// Copies a picture into a game bitmap as opaque 0xFFRRGGBB pixels.
void CopyFromImage(const QImage& from, Bitmap& out);

// Draws image (game pixels) so that its source rectangle fills target, given in
// game pixels relative to the widget's top-left, with whole-factor enlargement.
void DrawCrisp(QPainter& painter, const QWidget& widget, const QRect& target, const QImage& image,
               const QRect& source);
inline void DrawCrisp(QPainter& painter, const QWidget& widget, QPoint at, const QImage& image) {
  DrawCrisp(painter, widget, QRect(at, image.size()), image, image.rect());
}

}  // namespace quillane
