// Start-up timing for developers. With the environment variable
// QUILLANE_STARTUP_LOG set, every Mark prints one line on stderr: the
// milliseconds since the process started (to the 10 ms of the kernel's clock
// ticks), the milliseconds since main began, the processor time used so far,
// and the step. The first frame
// painted into the playfield is marked by itself. Without the variable
// nothing is measured or printed.
#pragma once

class QWidget;

namespace quillane::startup {

// Notes the start of main; call first thing.
void Begin();
// Prints a step when the log is on.
void Mark(const char* step);
// Marks the first paint of the widget (the playfield) and the moment after it.
void WatchFirstPaint(QWidget* widget);

}  // namespace quillane::startup
