// Pixel art on any screen. Qt is told to use whole scale factors only (a 150 %
// screen draws the game 1 : 1, a 200 % screen doubles it), and pictures are
// drawn with nearest-neighbour sampling, so every game pixel stays a sharp square.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "ui/Bitmap.h"

class QPainter;

namespace quillane {

// The largest whole factor not above a scale (at least 1).
int WholeFactor(double scale);

// A list of scale factors as QT_SCREEN_SCALE_FACTORS or QT_SCALE_FACTOR give
// them ("1.5", "eDP-1=1.5;HDMI-1=2"), each cut to its whole factor.
QString WholeScaleFactors(const QString& factors);

// Before the application object is made: whole factors for every screen, from
// the screen's resolution as from the scale variables of the environment.
void UseWholeScaleFactors();

// Before the application object is made: on X11, the window's picture goes to
// the X server in the connection's own requests, not through shared memory,
// unless the player's environment chose (QT_XCB_NO_MITSHM set to anything). A
// step sends only the blocks of the playfield that changed; through shared
// memory Qt would wait for the server to take each picture before the next.
void SendPicturesThroughTheConnection();

// Game pixel under a logical point of a widget whose picture starts at its top-left.
QPoint GamePixelAt(QPointF logical);

// Copies a game bitmap into an image; false when the image held those pixels already.
bool CopyToImage(const Bitmap& from, QImage& image);
QImage ToImage(const Bitmap& from);
// Copies a picture into a game bitmap as opaque 0xFFRRGGBB pixels.
void CopyFromImage(const QImage& from, Bitmap& out);

// Draws the source rectangle of image into target (logical pixels) with
// nearest-neighbour sampling. With whole scale factors every game pixel becomes
// a k x k square; should a screen still report a fractional ratio, the picture
// keeps its place and size and each device pixel takes one game pixel's colour.
void DrawCrisp(QPainter& painter, const QRect& target, const QImage& image, const QRect& source);
inline void DrawCrisp(QPainter& painter, QPoint at, const QImage& image) {
  DrawCrisp(painter, QRect(at, image.size()), image, image.rect());
}

}  // namespace quillane
