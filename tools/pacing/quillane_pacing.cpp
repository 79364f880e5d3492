// quillane-pacing: how evenly the real game window takes its frame steps.
//
//   quillane-pacing [--steps N] [--busy K] [--zoom Z] [--play | REPLAY]
//
// Opens the game's own window (the player's settings untouched), watches REPLAY
// (or, with --play, starts stage 1 and lets the creature walk unaided), and notes
// the monotonic time of every frame step the pump takes and every paint of the
// playfield. After N steps it prints the intervals between steps (median, 95th
// and 99th percentile, worst), the mean period against the game's 24 ms, the
// steps per second, and how the paints fell: steps whose frame never reached
// the screen (coalesced) and steps painted more than once (doubled). With
// --busy K, K processes spin on the processor for the whole run, as a machine
// busy with other work would. With --zoom Z the window is enlarged Z times. It
// also prints the processor time the game took over the counted steps, as a
// share of one core.
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Crisp.h"
#include "FramePump.h"
#include "MainWindow.h"
#include "Paths.h"
#include "Widgets.h"

using namespace quillane;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Counts the paints of one widget.
class PaintCounter : public QObject {
 public:
  using QObject::QObject;
  long paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The value below which a share q of the sorted values lie.
double Percentile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  const std::size_t i = std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())));
  return sorted[i];
}

// Processor time this process has used so far (all its threads), in milliseconds.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Starts k processes that spin until they are stopped.
std::vector<pid_t> StartBusy(int k) {
  std::vector<pid_t> busy;
  for (int i = 0; i < k; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      volatile unsigned long spin = 0;
      for (;;) spin = spin + 1;
    }
    if (pid > 0) busy.push_back(pid);
  }
  return busy;
}

void StopBusy(const std::vector<pid_t>& busy) {
  for (pid_t pid : busy) kill(pid, SIGKILL);
  for (pid_t pid : busy) waitpid(pid, nullptr, 0);
}

const char kUsage[] =
    "Usage: quillane-pacing [--steps N] [--busy K] [--zoom Z] [--play | REPLAY]\n"
    "Runs the game window and prints how evenly its frame steps and paints come.\n";

}  // namespace

int main(int argc, char* argv[]) {
  long wanted = 1500;
  int busyCount = 0;
  int zoom = 1;
  bool play = false;
  std::string replay;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--steps" && i + 1 < argc) wanted = std::atol(argv[++i]);
    else if (a == "--busy" && i + 1 < argc) busyCount = std::atoi(argv[++i]);
    else if (a == "--zoom" && i + 1 < argc) zoom = std::atoi(argv[++i]);
    else if (a == "--play") play = true;
    else if (!a.empty() && a[0] != '-' && replay.empty()) replay = a;
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (wanted < 10 || zoom < 1 || zoom > 4 || (!play && replay.empty())) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // As the game starts.
  UseWholeScaleFactors();
  SendPicturesThroughTheConnection();
  QApplication app(argc, argv);
  QTemporaryDir scratch;  // settings of this run only
  MainWindow::Setup setup;
  setup.appDir = ProgramFolder();
  setup.settingsPath = scratch.filePath(QStringLiteral("quillane.ini")).toStdString();
  setup.sound = false;
  MainWindow window(setup);
  PaintCounter counter;
  window.Field()->installEventFilter(&counter);
  window.SetZoom(zoom);
  window.show();
  window.activateWindow();  // the game runs only in the active window
  window.Shell().ShowFirstFrame();
  if (!play) window.Shell().OpenAtStart(QFileInfo(QString::fromStdString(replay)).absoluteFilePath().toStdString());

  struct Step {
    Clock::time_point at;
    long paintsBefore;
    bool held;     // the dying animation's half-second hold
    bool running;  // the game asked for the next step at once
  };
  std::vector<Step> steps;
  steps.reserve(static_cast<std::size_t>(wanted) + 1);
  std::vector<pid_t> busy;
  bool begun = false;
  double cpuStart = 0, cpuEnd = 0;
  QObject::connect(&window.Pump(), &FramePump::Stepped, &app, [&](bool running) {
    if (!begun) {
      if (!running) return;
      // The first running step starts the count (and the busy processes).
      begun = true;
      busy = StartBusy(busyCount);
      cpuStart = CpuMs();
    }
    steps.push_back({Clock::now(), counter.paints, window.Platform().Clock().Held, running});
    // Enough steps, or the replay is over and the game rests.
    if (static_cast<long>(steps.size()) > wanted || (!running && !play)) {
      cpuEnd = CpuMs();
      // The pump stopped first: closing during a live play would ask first.
      QTimer::singleShot(0, &app, [&] {
        window.Pump().Stop();
        window.close();
      });
    }
  });
  if (play)
    QTimer::singleShot(200, &app, [&] {
      // A display without a window manager may never make the window active;
      // the game is told it is, as a desktop would when the player clicks it.
      window.Shell().WindowActivated();
      window.Shell().GameStartCommand();
    });
  window.StartPump();
  QApplication::exec();
  if (cpuEnd == 0) cpuEnd = CpuMs();  // the window was closed before the count was full
  StopBusy(busy);
  window.Shutdown();

  // Intervals between running steps; the one after a hold is the hold itself.
  std::vector<double> intervals;
  long coalesced = 0, doubled = 0, within1 = 0, within2 = 0;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    const Step& a = steps[i - 1];
    const Step& b = steps[i];
    if (!a.running || a.held) continue;
    const double ms = Ms(b.at - a.at);
    intervals.push_back(ms);
    if (std::abs(ms - 24.0) <= 1.0) ++within1;
    if (std::abs(ms - 24.0) <= 2.0) ++within2;
    const long paints = b.paintsBefore - a.paintsBefore;
    if (paints == 0) ++coalesced;
    if (paints > 1) ++doubled;
  }
  if (intervals.empty()) {
    std::fputs("quillane-pacing: the game took no running steps\n", stderr);
    return 1;
  }
  double sum = 0;
  for (double v : intervals) sum += v;
  const double mean = sum / static_cast<double>(intervals.size());
  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  const double n = static_cast<double>(intervals.size());
  std::printf("%s, %zu intervals%s\n", play ? "stage 1 played unaided" : replay.c_str(), intervals.size(),
              busyCount > 0 ? (", with " + std::to_string(busyCount) + " busy processes").c_str() : "");
  std::printf("  median %.2f ms  p95 %.2f ms  p99 %.2f ms  max %.2f ms\n", Percentile(sorted, 0.5),
              Percentile(sorted, 0.95), Percentile(sorted, 0.99), sorted.back());
  std::printf("  mean period %.3f ms (%+.2f %% against 24 ms)  %.2f steps per second\n", mean,
              100.0 * (mean - 24.0) / 24.0, 1000.0 / mean);
  std::printf("  within 24 +- 1 ms: %.1f %%  within 24 +- 2 ms: %.1f %%\n", 100.0 * within1 / n,
              100.0 * within2 / n);
  const double wallMs = Ms(steps.back().at - steps.front().at);
  std::printf("  processor: %.2f %% of a core (zoom x%d)\n", wallMs > 0 ? 100.0 * (cpuEnd - cpuStart) / wallMs : 0.0,
              zoom);
  std::printf("  paints: %ld steps coalesced (no paint before the next step), %ld doubled\n", coalesced, doubled);
  return 0;
}
