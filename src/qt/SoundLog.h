// Sound timing for developers. With the environment variable QUILLANE_SOUND_LOG
// set, each note prints one line on stderr: "sound", the time of the system's
// monotonic clock in milliseconds, and what happened (the stream opened, lost,
// a sound started or refused). Without the variable nothing is printed.
#pragma once

namespace quillane::sound_log {

// True when the log is on.
bool On();
// Prints one note when the log is on; what and detail are joined by a space.
void Note(const char* what, const char* detail = nullptr);

}  // namespace quillane::sound_log
