// Start-up timing for developers (QUILLANE_STARTUP_LOG).
#include "StartupLog.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace quillane::startup {

namespace {
using Clock = std::chrono::steady_clock;
bool on = false;
bool exitAtFirstFrame = false;
Clock::time_point mainStart;
double execToMainMs = -1;  // from the kernel's record of the process start

// A clock reading in milliseconds.
double Milliseconds(const timespec& t) {
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Milliseconds from the process start to now, from /proc: the start time in
// clock ticks since boot against the time since boot.
double SinceExecMs() {
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
  timespec boot{};
  if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1;
  const double nowMs = Milliseconds(boot);
  return nowMs - 1000.0 * static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class FirstPaint : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      Mark("first frame: the playfield is painted");
      // The window's size goes with the last line, so that a yardstick window
      // can be made as large.
      const QSize size = static_cast<QWidget*>(watched)->window()->size();
      QTimer::singleShot(0, [size] {
        const std::string step = "first frame: painted and flushed, events flowing (window " +
                                 std::to_string(size.width()) + "x" + std::to_string(size.height()) + ")";
        Mark(step.c_str());
        // QUILLANE_STARTUP_LOG=exit ends the process here, so that a profiler
        // run over it sees the start-up and nothing after it.
        if (exitAtFirstFrame) {
          std::fflush(stderr);
          std::_Exit(0);
        }
      });
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

// Processor time the process has used so far (all threads), in milliseconds:
// unlike the wall clock, hardly changed by other programs on a busy machine.
double CpuMs() {
  timespec t{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return -1;
  return Milliseconds(t);
}

void Print(double sinceExec, double sinceMain, const char* step) {
  std::fprintf(stderr, "startup: %7.1f ms since exec  %7.1f ms since main  %7.1f ms cpu  %s\n", sinceExec, sinceMain,
               CpuMs(), step);
}
}  // namespace

void Begin() {
  const char* log = std::getenv("QUILLANE_STARTUP_LOG");
  on = log != nullptr;
  if (!on) return;
  exitAtFirstFrame = std::strcmp(log, "exit") == 0;
  mainStart = Clock::now();
  execToMainMs = SinceExecMs();
  Print(execToMainMs, 0.0, "main begins (libraries loaded)");
}

void Mark(const char* step) {
  if (!on) return;
  const double sinceMain = std::chrono::duration<double, std::milli>(Clock::now() - mainStart).count();
  Print(execToMainMs + sinceMain, sinceMain, step);
}

void WatchFirstPaint(QWidget* widget) {
  if (on && widget) widget->installEventFilter(new FirstPaint(widget));
}

}  // namespace quillane::startup
