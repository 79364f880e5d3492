// Scheduling of the frame steps.
#include "FramePump.h"

#include <QApplication>
#include <QEvent>

#include "QtPlatform.h"

namespace quillane {

FramePump::FramePump(QtPlatform& platform, QObject* parent) : QObject(parent), platform_(platform) {
  next_.setSingleShot(true);
  connect(&next_, &QTimer::timeout, this, &FramePump::Step);
}

FramePump::~FramePump() {
  if (started_ && QCoreApplication::instance())
    QCoreApplication::instance()->removeEventFilter(this);
}

FramePump::StepScope::~StepScope() {
  if (--pump_.stepDepth_ == 0) pump_.Resume();
}

FramePump::ModalScope::ModalScope(FramePump& pump) : pump_(pump) {
  ++pump_.modalDepth_;
  pump_.platform_.PresentShownFrame();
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

bool FramePump::MayStepNow() {
  if (!Running()) return false;
  if (stepDepth_ > 0 || modalDepth_ > 0) {
    deferred_ = true;  // asked for again once the step or the dialog is over
    return false;
  }
  return true;
}

void FramePump::Kick() {
  if (!MayStepNow() || queued_) return;
  queued_ = true;
  next_.setTimerType(Qt::CoarseTimer);
  next_.start(0);
}

void FramePump::Resume() {
  if (!deferred_) return;
  deferred_ = false;
  Kick();
}

void FramePump::Step() {
  queued_ = false;
  if (!MayStepNow()) return;
  if (QApplication::activePopupWidget() != nullptr) {
    // A menu is open: the game waits, and its time with it.
    queued_ = true;
    next_.setTimerType(Qt::CoarseTimer);
    next_.start(GameClock::kStep);
    return;
  }
  platform_.SleepUntilNextStep();  // the fraction of a millisecond the timer cannot wait
  bool done = true;
  {
    ++stepDepth_;
    platform_.RunIdle(done);
    --stepDepth_;
    ++steps_;
  }
  emit Stepped(!done);
  if (!done) {
    // A running game: the next step when the schedule says.
    deferred_ = false;
    Schedule();
  } else if (deferred_) {
    // Events that came during the step asked for another call.
    deferred_ = false;
    Kick();
  }
}

void FramePump::Schedule() {
  if (!MayStepNow() || queued_) return;
  queued_ = true;
  // The whole milliseconds on a precise timer; Step sleeps out the rest.
  const auto left = platform_.UntilNextStep() / FrameSchedule::kMillisecond;
  next_.setTimerType(Qt::PreciseTimer);
  next_.start(static_cast<int>(left));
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
