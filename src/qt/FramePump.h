// The frame pump: calls the game shell's IdleStep as the event loop allows.
//
// While the game runs (IdleStep answers done = false) the steps keep to a fixed
// schedule (FrameSchedule): step k at t0 + 24k ms of real time, whatever each
// step costs, with the event loop handling clicks, keys, menu commands and the
// paints of the frames in between. When the game rests (done = true) the next
// call waits for the next burst of window events: a press, a key, a change of
// the active window or a tick of the one-second timer.
//
// Only one frame step is ever on the stack: a call that comes due while a step
// runs (the all-clear window is shown from inside one) or while one of the game's
// modal dialogs is open waits until it is over. While a menu is open no step
// runs either; the pump looks again a frame's time later.
//
// The steps go through the platform (QtPlatform::RunIdle), which runs them on
// game time.
#pragma once

#include <QObject>
#include <QTimer>

namespace quillane {

class QtPlatform;

class FramePump : public QObject {
  Q_OBJECT
 public:
  explicit FramePump(QtPlatform& platform, QObject* parent = nullptr);
  ~FramePump() override;

  // Starts pumping once the event loop runs, and starts watching window events.
  void Start();
  // Stops for good (the window is closing).
  void Stop();
  // Asks for one call of IdleStep as soon as it may run.
  void Kick();

  bool Running() const { return started_ && !stopped_; }
  bool Stopped() const { return stopped_; }
  bool InStep() const { return stepDepth_ > 0; }
  long Steps() const { return steps_; }

 signals:
  // A step of the pump is over; running: the game asked for the next one at once.
  void Stepped(bool running);

 public:
  // Held while a frame step runs outside the pump (the question box's loop).
  class StepScope {
   public:
    explicit StepScope(FramePump& pump) : pump_(pump) { ++pump_.stepDepth_; }
    ~StepScope();
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

   private:
    FramePump& pump_;
  };

  // Held while one of the game's modal dialogs is open.
  class ModalScope {
   public:
    // The frame shown so far is painted before the dialog opens.
    explicit ModalScope(FramePump& pump);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

   private:
    FramePump& pump_;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step();
  void Resume();
  // Whether a step may run now: not once stopped, nor while a step runs or a
  // modal dialog is open (then the call is remembered for when that is over).
  bool MayStepNow();
  // Queues the running game's next step for the time it is due.
  void Schedule();

  QtPlatform& platform_;
  QTimer next_;  // the one timer every call of Step waits on
  bool started_ = false;
  bool stopped_ = false;
  bool queued_ = false;    // a call of Step is waiting in the event queue
  bool deferred_ = false;  // a call came due while it could not run
  int stepDepth_ = 0;
  int modalDepth_ = 0;
  long steps_ = 0;
};

}  // namespace quillane
