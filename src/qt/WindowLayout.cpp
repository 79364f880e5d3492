// The main window's layout: one table of where each piece of the client area
// stands in the game's own pixels, drawn at a whole zoom or centred on black in
// full screen; which zooms fit the screen; and the window's place on the screen.
#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>

#include "MainWindow.h"
#include "Widgets.h"

namespace quillane {

namespace {

// The pieces of the client area at x1, each in one place only. The counters
// stand where their labels say (CounterView follows them).
enum class Piece { Header, Field, InfoBox, Url };
struct PiecePlace {
  Piece piece;
  QRect at;
};
constexpr PiecePlace kPlaces[] = {
    {Piece::Header, QRect(24, 8, 321, 35)},
    {Piece::Field, QRect(10, 52, 353, 321)},
    {Piece::InfoBox, QRect(232, 8, TStatusPanel::kInfoBoxWidth, TStatusPanel::kInfoBoxHeight)},
    {Piece::Url, QRect(328, 248, 22, 12)},
};

// How much of a window's top-left corner must lie on a screen for the player to
// grab its title bar.
constexpr int kGrip = 40;

}  // namespace

void MainWindow::LayOutClient() {
  const bool full = (windowState() & Qt::WindowFullScreen) != 0;
  if (full) {
    scale_ = FullScreenFactor(view_->size());
  } else {
    scale_ = shell_.View.Zoom;
    view_->setFixedSize(kClientWidth * scale_, kClientHeight * scale_);
    if (layout()) layout()->activate();  // the window takes its new size at once
  }
  const QSize size(kClientWidth * scale_, kClientHeight * scale_);
  const QPoint at = full ? QPoint((view_->width() - size.width()) / 2, (view_->height() - size.height()) / 2)
                         : QPoint(0, 0);
  client_->setGeometry(QRect(at, size));
  for (const PiecePlace& place : kPlaces) {
    const QRect rect = Zoomed(place.at, scale_);
    switch (place.piece) {
      case Piece::Header:
        header_->setGeometry(rect);
        header_->SetZoom(scale_);
        break;
      case Piece::Field:
        field_->setGeometry(rect);
        field_->SetZoom(scale_);
        break;
      case Piece::InfoBox:
        infoBox_->setGeometry(rect);
        infoBox_->SetZoom(scale_);
        break;
      case Piece::Url: url_->setGeometry(rect); break;
    }
  }
  for (CounterView* counter : counters_) counter->SetZoom(scale_);
}

// ---------------------------------------------------------------------------
// Zoom and full screen

int MainWindow::FullScreenFactor(QSize available) {
  const int factor = std::min(available.width() / kClientWidth, available.height() / kClientHeight);
  return std::max(factor, 1);
}

int MainWindow::LargestZoomThatFits(QSize available, QSize around) {
  int zoom = kMinZoom;
  while (zoom < kMaxZoom && kClientWidth * (zoom + 1) + around.width() <= available.width() &&
         kClientHeight * (zoom + 1) + around.height() <= available.height())
    ++zoom;
  return zoom;
}

int MainWindow::LargestZoomOnScreen() const {
  const QScreen* on = screen();
  if (on == nullptr) return kMaxZoom;
  // Around the client area: the menu bar, and the frame the desktop draws (known once shown).
  const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
  const QSize around(frame.width(), frame.height() + menuBar()->sizeHint().height());
  return LargestZoomThatFits(on->availableGeometry().size(), around);
}

void MainWindow::OfferZooms() {
  const int largest = LargestZoomOnScreen();
  for (int z = kMinZoom; z <= kMaxZoom; ++z)
    if (zoomItems_[z]) zoomItems_[z]->setEnabled(z <= largest);
  const bool full = (windowState() & Qt::WindowFullScreen) != 0;
  if (!full && shell_.View.Zoom > largest) SetZoom(largest);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  OfferZooms();  // the desktop's frame is known now
  if (windowHandle() != nullptr && !screenWatched_) {
    screenWatched_ = true;
    // Its whole size is known now: put it on the screen again as a whole.
    if (placedElsewhere_ && !(windowState() & Qt::WindowFullScreen)) PlaceAt(savedPos_);
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* on) {
      OfferZooms();
      if (on) connect(on, &QScreen::availableGeometryChanged, this, &MainWindow::OfferZooms, Qt::UniqueConnection);
    });
    if (QScreen* on = windowHandle()->screen())
      connect(on, &QScreen::availableGeometryChanged, this, &MainWindow::OfferZooms, Qt::UniqueConnection);
  }
}

void MainWindow::SetZoom(int zoom) {
  shell_.View.Zoom = ValidZoom(zoom);
  if (QAction* item = zoomItems_[shell_.View.Zoom]) item->setChecked(true);
  LayOutClient();
}

void MainWindow::ZoomKey(int step) {
  int zoom = kMinZoom;
  if (step > 0) zoom = std::min(shell_.View.Zoom + 1, LargestZoomOnScreen());
  else if (step < 0) zoom = std::max(shell_.View.Zoom - 1, kMinZoom);
  QAction* item = zoomItems_[zoom];
  if (item && item->isEnabled()) item->trigger();
}

void MainWindow::SetFullScreen(bool on) {
  shell_.View.FullScreen = on;
  fullScreenItem_->setChecked(on);
  const bool now = (windowState() & Qt::WindowFullScreen) != 0;
  if (on && !now) {
    windowedPos_ = pos();
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    view_->setMinimumSize(kClientWidth, kClientHeight);
    view_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(windowState() | Qt::WindowFullScreen);
  } else if (!on && now) {
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    LayOutClient();
    adjustSize();
    move(windowedPos_);
  }
  LayOutClient();
}

// ---------------------------------------------------------------------------
// The window's place

QPoint MainWindow::WindowedPosition() const {
  return (windowState() & Qt::WindowFullScreen) ? windowedPos_ : pos();
}

QPoint MainWindow::OnScreen(QPoint saved, QSize size, const QList<ScreenArea>& screens) {
  if (screens.isEmpty()) return saved;
  // On a screen when the point a little inside the title bar is.
  const QPoint grip = saved + QPoint(kGrip, kGrip);
  const ScreenArea* nearest = &screens.front();
  long best = -1;
  for (const ScreenArea& screen : screens) {
    if (screen.Whole.contains(grip)) return saved;
    // The distance from the grip to the screen, squared.
    const QRect& r = screen.Whole;
    const long dx = grip.x() < r.left() ? r.left() - grip.x() : grip.x() > r.right() ? grip.x() - r.right() : 0;
    const long dy = grip.y() < r.top() ? r.top() - grip.y() : grip.y() > r.bottom() ? grip.y() - r.bottom() : 0;
    if (best < 0 || dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = &screen;
    }
  }
  // Into the nearest screen's free area: wholly where it fits, else by its top-left corner.
  const QRect& area = nearest->Available;
  const int x = std::max(area.left(), std::min(saved.x(), area.right() + 1 - size.width()));
  const int y = std::max(area.top(), std::min(saved.y(), area.bottom() + 1 - size.height()));
  return {x, y};
}

void MainWindow::PlaceAt(QPoint saved) {
  QList<ScreenArea> screens;
  for (const QScreen* screen : QGuiApplication::screens())
    screens.append({screen->geometry(), screen->availableGeometry()});
  savedPos_ = saved;
  const QPoint at = OnScreen(saved, frameGeometry().size(), screens);
  placedElsewhere_ = at != saved;
  move(at);
  placedPos_ = WindowedPosition();
}

QPoint MainWindow::PlaceToKeep() const {
  const QPoint now = WindowedPosition();
  // Not moved since start-up had to put it elsewhere: the saved place is kept for
  // the screen it was on, should that come back.
  if (placedElsewhere_ && now == placedPos_) return savedPos_;
  return now;
}

}  // namespace quillane
