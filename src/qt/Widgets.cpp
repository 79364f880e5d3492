// Painting and mouse handling of the window's pieces.
#include "Widgets.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "Crisp.h"

namespace quillane {

namespace {
QColor ToColor(Pixel p) { return QColor::fromRgb(static_cast<QRgb>(p)); }
}  // namespace

QRect Zoomed(const QRect& r, int zoom) {
  return {r.x() * zoom, r.y() * zoom, r.width() * zoom, r.height() * zoom};
}

// ---------------------------------------------------------------------------

void PictureBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureBox::SetZoom(int zoom) {
  zoom_ = zoom;
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.scale(zoom_, zoom_);
  DrawCrisp(painter, QPoint(0, 0), picture_);
}

// ---------------------------------------------------------------------------

FieldView::FieldView(TGameShell& shell, QWidget* parent) : QWidget(parent), shell_(shell) {
  setObjectName(QStringLiteral("Playfield"));
  // Every pixel is painted each time (the frame, black beyond it): nothing
  // under the field is painted first.
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // a moving mouse hides the keyboard cursor
}

void FieldView::SetZoom(int zoom) {
  zoom_ = zoom;
  enlargedFactor_ = 0;
  update();
}

void FieldView::MoveCursor(int dx, int dy) {
  if (cursorShown_) {
    cursor_.setX(std::clamp(cursor_.x() + dx, 1, kFieldWidth / 32));
    cursor_.setY(std::clamp(cursor_.y() + dy, 1, kFieldHeight / 32));
  }
  cursorShown_ = true;
  update();
}

bool FieldView::CursorVisible() const {
  // Only a live play takes clicks: over the title, a replay, a pause or CLEAR! the frame stays away.
  return cursorShown_ && shell_.Playing && !shell_.Replaying && !shell_.PlayerPaused;
}

void FieldView::HideCursor() {
  if (!cursorShown_) return;
  cursorShown_ = false;
  update();
}

void FieldView::PressAtCursor(TMouseButton button) {
  cursorShown_ = true;
  shell_.PlayfieldPress(button, 32 * (cursor_.x() - 1) + 16, 32 * (cursor_.y() - 1) + 16);
  update();
}

void FieldView::ShowFrame(const Bitmap& frame, const BlockMarks& drawn) {
  // Only the blocks of the frame that changed are repainted; a frame like the one
  // on screen (the title, a pause) costs no repaint, but for the counter of a
  // watched replay. Only the blocks the game drew on since the last frame can
  // differ from it.
  const bool overlay = overlay_.Refresh(shell_);
  QRegion dirty;
  if (frame_.size() != QSize(frame.Width(), frame.Height()) || frame_.format() != QImage::Format_RGB32) {
    CopyToImage(frame, frame_);
    dirty = rect();
  } else if (!frame.Empty()) {
    changedRects_.resize(static_cast<std::size_t>(BlockCount(frame, kBlock)));
    static_assert(kBlock == BlockMarks::kBlock);
    if (CopyChangedBlocks(frame, reinterpret_cast<Pixel*>(frame_.bits()),
                          frame_.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel)), drawn,
                          changedRects_.data()) > 0)
      dirty = ChangedRegion();
  }
  if (!dirty.isEmpty()) enlargedFactor_ = 0;
  if (overlay) {
    dirty = rect();
  } else if (!replayBox_.isNull()) {
    // The box of a watched replay is drawn again with its counter, or wiped.
    dirty += Zoomed(replayBox_, zoom_);
    if (!shell_.WatchingReplay()) replayBox_ = QRect();
  } else if (shell_.WatchingReplay()) {
    dirty = rect();
  }
  if (!dirty.isEmpty()) {
    framePending_ = true;
    pending_ += dirty;
    if (!holdRepaints_) update(dirty);
  }
  emit FrameShown();
}

QRegion FieldView::ChangedRegion() const {
  // The pixels that changed in each block, no more: a creature's step repaints
  // about its own square and the strip it left, not the four blocks it stands on.
  QRegion region;
  const QRect onWidget(QPoint(0, 0), frame_.size() * zoom_);
  for (const TRect& r : changedRects_)
    if (r.Right > r.Left) region += Zoomed(QRect(r.Left, r.Top, r.Width(), r.Height()), zoom_) & onWidget;
  return region;
}

void FieldView::RefreshOverlay() {
  if (overlay_.Refresh(shell_)) update();
}

void FieldView::PresentFrame() {
  if (framePending_ && isVisible()) repaint(pending_);
  framePending_ = false;
  pending_ = QRegion();
}

const QImage& FieldView::Enlarged(int factor, int screenFactor) {
  if (factor == 1) return frame_;
  if (enlargedFactor_ == factor && enlarged_.devicePixelRatio() == screenFactor) return enlarged_;
  const QSize size = frame_.size() * factor;
  if (enlarged_.size() != size) enlarged_ = QImage(size, QImage::Format_RGB32);
  enlarged_.setDevicePixelRatio(screenFactor);
  // Both hold 0xFFRRGGBB words; the game's own enlarging copies the pixels as they are.
  Enlarge(reinterpret_cast<const Pixel*>(frame_.constBits()), frame_.width(), frame_.height(),
          frame_.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel)), factor,
          reinterpret_cast<Pixel*>(enlarged_.bits()), enlarged_.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel)));
  enlargedFactor_ = factor;
  return enlarged_;
}

bool FieldView::EnlargeOnto(QPainter& painter, const QRegion& dirty, int screenFactor) {
  // Only a plain picture of 0xAARRGGBB words that the painter neither turns nor
  // scales but by the screen's factor, with every part to be painted lying on
  // whole pixels of the frame and inside the picture; anything else takes the way
  // through drawImage.
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping()) return false;
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  auto* target = static_cast<QImage*>(device);
  if (target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied &&
      target->format() != QImage::Format_ARGB32)
    return false;
  const QTransform toDevice = painter.deviceTransform();
  if (toDevice.type() > QTransform::TxScale || toDevice.m11() != screenFactor || toDevice.m22() != screenFactor)
    return false;
  const QPoint origin(qRound(toDevice.dx()), qRound(toDevice.dy()));
  if (QPointF(origin) != QPointF(toDevice.dx(), toDevice.dy())) return false;
  const QRegion parts = dirty & QRect(QPoint(0, 0), frame_.size() * zoom_);
  for (const QRect& r : parts)
    if (r.x() % zoom_ != 0 || r.y() % zoom_ != 0 || r.width() % zoom_ != 0 || r.height() % zoom_ != 0)
      return false;
  const int factor = zoom_ * screenFactor;
  const QRect onTarget(origin, frame_.size() * factor);
  if (!target->rect().contains(onTarget)) return false;
  const qsizetype stride = target->bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel));
  const qsizetype fromStride = frame_.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel));
  Pixel* to = reinterpret_cast<Pixel*>(target->bits()) + origin.y() * stride + origin.x();
  const auto* from = reinterpret_cast<const Pixel*>(frame_.constBits());
  for (const QRect& r : parts) {
    const QRect f(r.x() / zoom_, r.y() / zoom_, r.width() / zoom_, r.height() / zoom_);
    Enlarge(from + f.y() * fromStride + f.x(), f.width(), f.height(), fromStride, factor,
            to + static_cast<qsizetype>(f.y()) * factor * stride + f.x() * factor, stride);
  }
  return true;
}

QPoint FieldView::FieldPixelAt(QPointF position) const {
  return GamePixelAt(position / zoom_);
}

void FieldView::paintEvent(QPaintEvent* event) {
  if (!paintedOnce_) {
    paintedOnce_ = true;
    emit FirstPainted();
  }
  framePending_ = false;
  pending_ = QRegion();
  QPainter painter(this);
  // The frame is enlarged by the zoom times the screen's whole factor straight
  // onto the window's picture, so a repaint at x3 costs per pixel what one at x1
  // does; a part of the window uncovered is copied from the frame enlarged once.
  // A screen with a fractional ratio is drawn with nearest-neighbour sampling.
  const qreal ratio = devicePixelRatioF();
  const int screenFactor = WholeFactor(ratio);
  QSize covered;
  if (!frame_.isNull() && std::abs(ratio - screenFactor) < 1e-6) {
    if (!EnlargeOnto(painter, event->region(), screenFactor))
      painter.drawImage(QPoint(0, 0), Enlarged(zoom_ * screenFactor, screenFactor));
    covered = frame_.size() * zoom_;
  } else if (!frame_.isNull()) {
    DrawCrisp(painter, QRect(QPoint(0, 0), frame_.size() * zoom_), frame_, frame_.rect());
    covered = frame_.size() * zoom_;
  }
  // The frame covers all but the last column and row, which stay black.
  painter.fillRect(QRect(covered.width(), 0, width() - covered.width(), height()), Qt::black);
  painter.fillRect(QRect(0, covered.height(), covered.width(), height() - covered.height()), Qt::black);
  painter.scale(zoom_, zoom_);
  if (CursorVisible()) {
    // Yellow with a dark inner edge, so that it shows on light and dark panels alike.
    const QRect cell(32 * (cursor_.x() - 1), 32 * (cursor_.y() - 1), 32, 32);
    painter.fillRect(cell.x(), cell.y(), 32, 2, QColor(255, 224, 0));
    painter.fillRect(cell.x(), cell.y() + 30, 32, 2, QColor(255, 224, 0));
    painter.fillRect(cell.x(), cell.y() + 2, 2, 28, QColor(255, 224, 0));
    painter.fillRect(cell.x() + 30, cell.y() + 2, 2, 28, QColor(255, 224, 0));
    painter.setPen(QColor(40, 24, 0));
    painter.drawRect(cell.adjusted(2, 2, -3, -3));
  }
  if (shell_.WatchingReplay()) {
    // A box grown past what this paint covers is painted whole next.
    replayBox_ = DrawReplayOverlay(painter);
    if (!event->region().contains(Zoomed(replayBox_, zoom_))) update(Zoomed(replayBox_, zoom_));
  }
  overlay_.Refresh(shell_);
  overlay_.Draw(painter);
}

QRect FieldView::DrawReplayOverlay(QPainter& painter) {
  // Where the watched replay stands, in the field's top-left corner (the status
  // header and the game's own frame stay as they are).
  const bool ended = shell_.WatchFrame >= shell_.WatchLast;
  QStringList lines;
  if (ended) {
    lines << tr("リプレイ終了") << tr("Home: もう一度見る") << tr("←: 戻って Enter で引き継ぐ");
  } else {
    const QString state = shell_.WatchPaused ? tr("一時停止") : tr("再生中");
    lines << QStringLiteral("%1  x%2  %3 / %4")
                 .arg(state)
                 .arg(shell_.WatchSpeed)
                 .arg(shell_.WatchFrame)
                 .arg(shell_.WatchLast);
  }
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const int lineHeight = metrics.height();
  const QRect box(2, 2, width + 8, lineHeight * static_cast<int>(lines.size()) + 4);
  painter.fillRect(box, QColor(0, 0, 0, 170));
  painter.setPen(Qt::white);
  for (int i = 0; i < lines.size(); ++i)
    painter.drawText(box.x() + 4, box.y() + 2 + metrics.ascent() + i * lineHeight, lines[i]);
  return box;
}

void FieldView::mouseMoveEvent(QMouseEvent* event) {
  // Only a real move hides the cursor, not the move Qt reports when the mouse
  // rests over a widget that appears or grows under it.
  const QPointF at = event->globalPosition();
  if (lastMouse_ != QPointF(-1, -1) && at != lastMouse_) HideCursor();
  lastMouse_ = at;
  QWidget::mouseMoveEvent(event);
}

void FieldView::mousePressEvent(QMouseEvent* event) {
  TMouseButton button;
  switch (event->button()) {
    case Qt::LeftButton: button = TMouseButton::mbLeft; break;
    case Qt::RightButton: button = TMouseButton::mbRight; break;
    case Qt::MiddleButton: button = TMouseButton::mbMiddle; break;
    default: return;
  }
  const QPoint p = FieldPixelAt(event->position());
  if (button == TMouseButton::mbLeft && overlay_.OnTitleOffer(p)) {
    emit StageSelectAsked();
    return event->accept();
  }
  shell_.PlayfieldPress(button, p.x(), p.y());
  event->accept();
}

// ---------------------------------------------------------------------------

SymbolBox::SymbolBox(TGameShell& shell, QWidget* parent) : QWidget(parent), shell_(shell) {
  setObjectName(QStringLiteral("InfoBox"));
}

void SymbolBox::SetZoom(int zoom) {
  zoom_ = zoom;
  update();
}

void SymbolBox::ShowPanel(const Bitmap& panel) {
  if (panel.Empty()) panel_ = QImage();
  else CopyToImage(panel, panel_);
  if (!painting_) update();
}

void SymbolBox::paintEvent(QPaintEvent*) {
  // The game hands over its symbol picture through ShowPanel while we paint.
  painting_ = true;
  shell_.PaintSymbols();
  painting_ = false;
  QPainter painter(this);
  painter.scale(zoom_, zoom_);
  DrawCrisp(painter, QPoint(0, 0), panel_);
}

// ---------------------------------------------------------------------------

CounterView::CounterView(TBitmapLabel& label, QWidget* parent) : QWidget(parent), label_(label) {
  FollowLabel();
}

void CounterView::SetZoom(int zoom) {
  zoom_ = zoom;
  FollowLabel();
  update();
}

void CounterView::FollowLabel() {
  const QRect wanted = Zoomed(QRect(label_.Left, label_.Top, label_.Width, label_.Height), zoom_);
  if (geometry() != wanted) setGeometry(wanted);
  setVisible(label_.Visible);
}

void CounterView::Invalidated(bool eraseParent) {
  if (painting_) return;  // the paint under way already shows the change
  const QRect before = geometry();
  FollowLabel();
  if (eraseParent && parentWidget() && before != geometry()) parentWidget()->update(before);
  update();
}

void CounterView::paintEvent(QPaintEvent*) {
  painting_ = true;
  const LabelPaint made = label_.Paint();
  painting_ = false;
  if (made.Picture.Empty()) picture_ = QImage();
  else CopyToImage(made.Picture, picture_);
  output_ = QRect(made.Output.Left, made.Output.Top, made.Output.Width(), made.Output.Height());
  if (geometry() != Zoomed(QRect(label_.Left, label_.Top, label_.Width, label_.Height), zoom_)) {
    // The label sized itself to its digits: take the new size, then paint again.
    QMetaObject::invokeMethod(
        this,
        [this] {
          FollowLabel();
          update();
        },
        Qt::QueuedConnection);
  }
  // Only the glyphs are the label's; what lies outside them shows the parent.
  QPainter painter(this);
  painter.scale(zoom_, zoom_);
  DrawCrisp(painter, output_, picture_, picture_.rect());
}

// ---------------------------------------------------------------------------

UrlView::UrlView(TUrlLabel& link, QWidget* parent) : QLabel(parent), link_(link) {
  setObjectName(QStringLiteral("LinkOpener"));
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  Sync();
}

void UrlView::SetHandCursor(const QImage& hand) {
  if (hand.isNull()) {
    setCursor(Qt::PointingHandCursor);
    return;
  }
  QPixmap pixmap = QPixmap::fromImage(hand);
  // Without an alpha channel, pure white around the hand is see-through, as in
  // every game picture.
  if (!hand.hasAlphaChannel())
    pixmap.setMask(QBitmap::fromImage(hand.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor)));
  setCursor(QCursor(pixmap, 10, 1));
}

void UrlView::Sync() {
  setText(QString::fromStdString(link_.Caption));
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, ToColor(link_.FontColor));
  setPalette(pal);
  setVisible(link_.Visible);
}

void UrlView::mousePressEvent(QMouseEvent* event) {
  link_.MouseDown(event->button() == Qt::LeftButton);
  Sync();
}

void UrlView::mouseReleaseEvent(QMouseEvent* event) {
  const bool left = event->button() == Qt::LeftButton;
  link_.MouseUp(left);
  Sync();
  if (left && rect().contains(event->position().toPoint())) link_.Click();
}

void UrlView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(tr("Copy"), this, [this] { link_.CopyClick(); });
  menu.exec(event->globalPos());
}

}  // namespace quillane
