// Scheduling of the frame steps.
#include "FramePump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "app/Main1.h"

namespace quillane {

FramePump::FramePump(TForm1& form, QObject* parent) : QObject(parent), form_(form) {}

FramePump::~FramePump() {
  if (started_ && QCoreApplication::instance())
    QCoreApplication::instance()->removeEventFilter(this);
}

FramePump::StepScope::~StepScope() {
  if (--pump_.stepDepth_ == 0) pump_.Resume();
}

FramePump::ModalScope::~ModalScope() {
  if (--pump_.modalDepth_ == 0) pump_.Resume();
}

void FramePump::Start() {
  if (started_) return;
  started_ = true;
  QCoreApplication::instance()->installEventFilter(this);
  Kick();
}

void FramePump::Stop() { stopped_ = true; }

void FramePump::Kick() {
  if (!Running()) return;
  if (stepDepth_ > 0 || modalDepth_ > 0) {
    deferred_ = true;
    return;
  }
  if (queued_) return;
  queued_ = true;
  QTimer::singleShot(0, this, &FramePump::Step);
}

void FramePump::Resume() {
  if (!deferred_) return;
  deferred_ = false;
  Kick();
}

void FramePump::Step() {
  queued_ = false;
  if (!Running()) return;
  if (stepDepth_ > 0 || modalDepth_ > 0) {
    deferred_ = true;
    return;
  }
  bool done = true;
  {
    ++stepDepth_;
    form_.AppIdle(done);
    --stepDepth_;
    ++steps_;
  }
  // Events that came during the step asked for another call; so does a running game.
  if (!done || deferred_) {
    deferred_ = false;
    Kick();
  }
}

bool FramePump::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationStateChange:
      if (!queued_) Kick();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quillane
