// Whole-factor scaling and nearest-neighbour drawing of game pictures.
#include "Crisp.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStringList>
#include <cmath>
#include <cstring>

namespace quillane {

// Floors the scale with a small allowance and never returns less than 1. For example, 2.5 gives 2,
// and 0.75 floors to 0, which is raised to 1.
int WholeFactor(double scale) {
  // A hair of tolerance: 1.9999 reported for a 200 % screen is still 2.
  const int factor = static_cast<int>(std::floor(scale + 1e-6));
  return factor < 1 ? 1 : factor;
}

QString WholeScaleFactors(const QString& factors) {
  QStringList out;
  for (const QString& item : factors.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    // Takes the last '=', so "eDP-1=1.5" keeps "eDP-1=" and becomes "eDP-1=1". A bare "1.5" has no
    // '=', so the whole item is parsed. An item that is not a number is kept unchanged, and empty
    // items are dropped.
    const qsizetype equals = item.lastIndexOf(QLatin1Char('='));
    const QString name = equals >= 0 ? item.left(equals + 1) : QString();
    bool ok = false;
    const double value = item.mid(equals + 1).toDouble(&ok);
    out << (ok ? name + QString::number(WholeFactor(value)) : item);
  }
  return out.join(QLatin1Char(';'));
}

void UseWholeScaleFactors() {
  // The floor policy covers factors that Qt works out from each screen's resolution. The loop
  // below rewrites the variables Qt would otherwise take as given.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  // Factors set by hand (or by the desktop, as KDE does) are not rounded by Qt.
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
    if (!qEnvironmentVariableIsSet(name)) continue;
    const QString whole = WholeScaleFactors(qEnvironmentVariable(name));
    // The variables are rewritten in place, so this must run before the application object reads
    // them.
    qputenv(name, whole.toLocal8Bit());
  }
}

void SendPicturesThroughTheConnection() {
  // The variable is only set when it is unset, so a value the player chose stands.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

QPoint GamePixelAt(QPointF logical) {
  // Uses floor, not truncation, so a point just left of or above the picture (x = -0.5) maps to
  // -1, not to pixel 0.
  return {static_cast<int>(std::floor(logical.x())), static_cast<int>(std::floor(logical.y()))};
}

bool CopyToImage(const Bitmap& from, QImage& image) {
  bool changed = false;
  // After a size or format change the image is new, and every row is copied without comparing.
  if (image.width() != from.Width() || image.height() != from.Height() ||
      image.format() != QImage::Format_RGB32) {
    image = QImage(from.Width(), from.Height(), QImage::Format_RGB32);
    changed = true;
  }
  // Both hold 0xFFRRGGBB words, row by row; rows that are already there are left alone.
  const std::size_t rowBytes = static_cast<std::size_t>(from.Width()) * sizeof(Pixel);
  for (int y = 0; y < from.Height(); ++y) {
    if (!changed && std::memcmp(image.constScanLine(y), from.Row(y), rowBytes) == 0) continue;
    std::memcpy(image.scanLine(y), from.Row(y), rowBytes);
    changed = true;
  }
  return changed;
}

QImage ToImage(const Bitmap& from) {
  QImage image;
  // An empty bitmap yields a null image, which DrawCrisp then draws nothing for.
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

void DrawCrisp(QPainter& painter, const QRect& target, const QImage& image, const QRect& source) {
  if (image.isNull() || target.isEmpty() || source.isEmpty()) return;
  // The hint stays set on the painter for anything it draws afterwards.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, image, source);
}

}  // namespace quillane
