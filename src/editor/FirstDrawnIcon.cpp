// Icons whose picture is made the first time they are drawn.
#include "FirstDrawnIcon.h"

#include <QIconEngine>
#include <QPixmap>
#include <memory>

namespace quillane::editor {

namespace {
// Holds the icon's size and the function that makes its picture; nothing is made until the icon is
// first painted or asked for a pixmap.
class FirstDrawnEngine : public QIconEngine {
 public:
  FirstDrawnEngine(QSize size, std::function<QImage()> make) : size_(size), make_(std::move(make)) {}
  // A clone copies the shared pointer: a clone taken before the first drawing holds none and calls
  // make again itself.
  QIconEngine* clone() const override { return new FirstDrawnEngine(*this); }
  // Answers from the stored size alone, never calling make, shrunk to fit the size asked for.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size_.boundedTo(size); }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Made().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Made().pixmap(size, mode, state);
  }
  // Passes the device scale through to the made icon, so high-density screens get a pixmap at
  // their own scale.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Made().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {size_}; }

 private:
  // Copies share the picture once it is made.
  QIcon& Made() {
    if (!made_) made_ = std::make_shared<QIcon>(QPixmap::fromImage(make_()));
    return *made_;
  }
  QSize size_;
  std::function<QImage()> make_;
  std::shared_ptr<QIcon> made_;
};
}  // namespace

// The returned icon takes ownership of the engine.
QIcon FirstDrawnIcon(QSize size, std::function<QImage()> make) {
  return QIcon(new FirstDrawnEngine(size, std::move(make)));
}

}  // namespace quillane::editor
