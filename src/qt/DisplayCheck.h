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

}  // namespace quillane
