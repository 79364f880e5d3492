// TReplayData: the record byte by byte, and the plain file reading and safe
// writing that stage, replay and settings files share.
#include "replay/ReplayData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quillane {

void TReplayData::Read(std::span<const std::uint8_t, kSize> b) {
  Stage.Read(b.subspan<kOffStage, TStageData::kSize>());
  for (int i = 0; i < kLogEntries; ++i) {
    const std::uint8_t* p = b.data() + kOffClicks + kClickSize * i;
    Clicks[i] = {p[0], p[1], p[2], p[3], ReadLE32(p + 4)};
  }
  ClickCount = ReadLE32(b.data() + kOffClickCount);
  ClicksAtEnd = ReadLE32(b.data() + kOffClicksAtEnd);
  std::copy_n(b.begin() + kOffPlayerName, PlayerName.Raw.size(), PlayerName.Raw.begin());
  std::copy_n(b.begin() + kOffTail, 3, Pad.begin());
}

void TReplayData::Write(std::span<std::uint8_t, kSize> b) const {
  Stage.Write(b.subspan<kOffStage, TStageData::kSize>());
  for (int i = 0; i < kLogEntries; ++i) {
    std::uint8_t* p = b.data() + kOffClicks + kClickSize * i;
    p[0] = Clicks[i].ClickX;
    p[1] = Clicks[i].ClickY;
    p[2] = Clicks[i].Button;
    p[3] = Clicks[i].Pad;
    WriteLE32(p + 4, Clicks[i].ClickFrame);
  }
  WriteLE32(b.data() + kOffClickCount, ClickCount);
  WriteLE32(b.data() + kOffClicksAtEnd, ClicksAtEnd);
  std::copy_n(PlayerName.Raw.begin(), PlayerName.Raw.size(), b.begin() + kOffPlayerName);
  std::copy_n(Pad.begin(), 3, b.begin() + kOffTail);
}

ReadResult ReadFirstBytes(const std::string& path, std::span<std::uint8_t> out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return ReadResult::Missing;
  if (S_ISDIR(st.st_mode)) return ReadResult::Unreadable;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadResult::Unreadable;
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return got == out.size() ? ReadResult::Ok : ReadResult::Short;
}

std::string WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return std::strerror(errno);
  std::size_t done = 0;
  std::string error;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::strerror(n < 0 ? errno : EIO);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
  // Keep the permissions of a file that is being replaced; a new one gets 0666 less the umask.
  struct stat st {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) error = std::strerror(errno);
  if (!error.empty()) ::unlink(temp.c_str());
  return error;
}

}  // namespace quillane
