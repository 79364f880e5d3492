// Start-up without a display: instead of Qt's abort with its advice to
// reinstall, one line on standard error that names the problem, and exit 1.
#pragma once

namespace quillane {

// Watches the making of the application object. While it lives, Qt's messages
// about the window system are held back; should no window system be reached,
// the program prints "PROGRAM: cannot open a window: REASON" and exits with 1.
// When it goes (the application made), the held messages are passed on.
class DisplayCheck {
 public:
  explicit DisplayCheck(const char* program);
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;
};

// Once the application is made: reaches the desktop's accessibility service
// now rather than at the first label the window sets. Where no session bus is
// running, reaching it starts D-Bus's own launcher in a forked process; forked
// before the window's pictures are drawn, the program does not pay a second
// page fault for every page of them that it writes afterwards.
void ReachAccessibilityEarly();

}  // namespace quillane
