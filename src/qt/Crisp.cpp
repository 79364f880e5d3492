// Whole-factor drawing of game pictures.
#include "Crisp.h"

#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstring>

namespace quillane {

int WholeFactor(double devicePixelRatio) {
  // A hair of tolerance: 1.9999 reported for a 200 % screen is still 2.
  const int factor = static_cast<int>(std::floor(devicePixelRatio + 1e-6));
  return factor < 1 ? 1 : factor;
}

double GamePixelSize(double devicePixelRatio) {
  if (devicePixelRatio <= 0) return 1.0;
  return WholeFactor(devicePixelRatio) / devicePixelRatio;
}

QPoint GamePixelAt(QPointF logical, double devicePixelRatio) {
  // The same hair of tolerance: a point on a pixel's edge belongs to that pixel.
  const double size = GamePixelSize(devicePixelRatio);
  return {static_cast<int>(std::floor(logical.x() / size + 1e-6)),
          static_cast<int>(std::floor(logical.y() / size + 1e-6))};
}

void CopyToImage(const Bitmap& from, QImage& image) {
  if (image.width() != from.Width() || image.height() != from.Height() ||
      image.format() != QImage::Format_RGB32)
    image = QImage(from.Width(), from.Height(), QImage::Format_RGB32);
  // Both hold 0xFFRRGGBB words, row by row.
  const std::size_t rowBytes = static_cast<std::size_t>(from.Width()) * sizeof(Pixel);
  for (int y = 0; y < from.Height(); ++y) std::memcpy(image.scanLine(y), from.Row(y), rowBytes);
}

QImage ToImage(const Bitmap& from) {
  QImage image;
  if (!from.Empty()) CopyToImage(from, image);
  return image;
}

void CopyFromImage(const QImage& from, Bitmap& out) {
  const QImage rgb = from.convertToFormat(QImage::Format_RGB32);
  out.SetSize(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    Pixel* row = out.Row(y);
    for (int x = 0; x < rgb.width(); ++x) row[x] = 0xFF000000u | (line[x] & 0x00FFFFFFu);
  }
}

void DrawCrisp(QPainter& painter, const QWidget& widget, const QRect& target, const QImage& image,
               const QRect& source) {
  if (image.isNull() || target.isEmpty() || source.isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const double size = GamePixelSize(widget.devicePixelRatioF());
  if (size == 1.0) {
    painter.drawImage(target, image, source);
    return;
  }
  const QRectF scaled(target.x() * size, target.y() * size, target.width() * size,
                      target.height() * size);
  painter.drawImage(scaled, image, source);
}

}  // namespace quillane
