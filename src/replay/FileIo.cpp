// Reading and writing the game's files.
#include "replay/FileIo.h"

#include "replay/Cp932.h"
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace quillane {

namespace {

constexpr const char kTempMark[] = ".quillane-";
constexpr std::size_t kTempMarkLength = sizeof kTempMark - 1;

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Release() {
    const int f = fd;
    fd = -1;
    return f;
  }
};

// Opens a file for reading without waiting for a writer, and checks that it is a
// regular file. -1 with the result and reason set otherwise.
int OpenRegular(const std::string& path, ReadResult& result, std::string* reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    result = (e == ENOENT || e == ENOTDIR) ? ReadResult::Missing : ReadResult::Unreadable;
    if (reason) *reason = std::strerror(e);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (reason) *reason = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    ::close(fd);
    result = ReadResult::Unreadable;
    return -1;
  }
  // Reads of a regular file never wait; the flag goes all the same.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  result = ReadResult::Ok;
  return fd;
}

// Reads up to size bytes; false on a read error (errno set).
bool ReadUpTo(int fd, std::uint8_t* out, std::size_t size, std::size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, out + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes everything at offset (or at the current position when offset < 0); "" or the reason.
std::string WriteAll(int fd, std::span<const std::uint8_t> bytes, off_t offset = -1) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                 : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                            offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::strerror(n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
  return {};
}

std::string FolderPart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NamePart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A name of our temporary naming beside `name`, made from a few random characters.
std::string TemporaryName(const std::string& name, unsigned& seed) {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string candidate = "." + name + kTempMark;
  for (int i = 0; i < 6; ++i) {
    seed = seed * 1103515245u + 12345u;
    candidate += kChars[(seed >> 16) % (sizeof kChars - 1)];
  }
  return candidate;
}

unsigned FreshSeed() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<unsigned>(::getpid()) * 2654435761u ^ static_cast<unsigned>(now.tv_nsec) ^
         static_cast<unsigned>(now.tv_sec);
}

// Links the filled temporary (named or not) in as the target, everything inside
// the folder dir. "" or the reason.
std::string Publish(int fd, int dir, const std::string& named, const std::string& name, bool& linked) {
  linked = true;
  std::string temp = named;
  if (temp.empty()) {
    // Give the unnamed file a name of our own beside the target, then move it over.
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    unsigned seed = FreshSeed();
    for (int attempt = 0; attempt < 100 && temp.empty(); ++attempt) {
      const std::string candidate = TemporaryName(name, seed);
      if (::linkat(AT_FDCWD, proc, dir, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temp = candidate;
      } else if (errno != EEXIST) {
        linked = false;
        return std::strerror(errno);
      }
    }
    if (temp.empty()) return std::strerror(EEXIST);
  }
  if (::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) {
    const int e = errno;
    ::unlinkat(dir, temp.c_str(), 0);
    return std::strerror(e);
  }
  return {};
}

// Rewrites an existing file in place, for a folder where nothing new can be made
// (or a file whose owner only an in-place write keeps).
std::string RewriteInPlace(int dir, const std::string& name, std::span<const std::uint8_t> bytes) {
  Fd fd(::openat(dir, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
  if (fd.fd < 0) return std::strerror(errno);
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  const auto size = static_cast<off_t>(bytes.size());
  // Room first: a full disk or a size limit stops the save before a byte changes.
  if (size > st.st_size) {
    const int e = ::posix_fallocate(fd.fd, 0, size);
    if (e != 0 && e != EOPNOTSUPP && e != EINVAL) return std::strerror(e);
  }
  std::string error = WriteAll(fd.fd, bytes, 0);
  if (error.empty() && ::ftruncate(fd.fd, size) != 0) error = std::strerror(errno);
  if (error.empty() && ::fsync(fd.fd) != 0) error = std::strerror(errno);
  if (::close(fd.Release()) != 0 && error.empty()) error = std::strerror(errno);
  return error;
}

// Within the folder dir, follows a chain of links that stay in that folder
// (link texts without a '/') from name to the file they end at. "" or the reason
// the chain may not be followed.
std::string FollowLinksAtHome(int dir, std::string& name) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};  // made anew
    if (!S_ISLNK(st.st_mode)) {
      if (hops > 0 && st.st_uid != ::geteuid()) return "a link to a file of another user";
      return {};
    }
    char buffer[PATH_MAX];
    const ssize_t n = ::readlinkat(dir, name.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return std::strerror(n < 0 ? errno : ENOENT);
    const std::string link(buffer, static_cast<std::size_t>(n));
    if (link.find('/') != std::string::npos || link == "." || link == "..")
      return "a link that leads out of its folder";
    name = link;
  }
  return std::strerror(ELOOP);
}

}  // namespace

std::string FileErrorText(std::string_view what, const std::string& path, const std::string& why) {
  std::string text(what);
  text.append("\n").append(ShownText(path));
  if (!why.empty()) text.append("\n").append(why);
  return text;
}

std::string ShortReason(std::size_t got, std::size_t wanted) {
  return "holds " + std::to_string(got) + " bytes, fewer than the " + std::to_string(wanted) + " needed";
}

ReadResult ReadPrefix(const std::string& path, std::span<std::uint8_t> out, std::size_t& got,
                      std::string* reason) {
  got = 0;
  ReadResult result = ReadResult::Ok;
  Fd fd(OpenRegular(path, result, reason));
  if (fd.fd < 0) return result;
  if (!ReadUpTo(fd.fd, out.data(), out.size(), got)) {
    if (reason) *reason = std::strerror(errno);
    return ReadResult::Unreadable;
  }
  if (got == out.size()) return ReadResult::Ok;
  if (reason) *reason = ShortReason(got, out.size());
  return ReadResult::Short;
}

std::string WhyUnread(const std::string& path, std::size_t wanted) {
  std::vector<std::uint8_t> scratch(wanted);
  std::size_t got = 0;
  std::string reason;
  if (ReadPrefix(path, scratch, got, &reason) == ReadResult::Ok) return {};
  return reason;
}

ReadResult ReadFirstBytes(const std::string& path, std::span<std::uint8_t> out, std::string* reason) {
  std::size_t got = 0;
  return ReadPrefix(path, out, got, reason);
}

ReadResult ReadWholeFile(const std::string& path, std::string& out, std::string* reason,
                         std::size_t limit) {
  out.clear();
  ReadResult result = ReadResult::Ok;
  Fd fd(OpenRegular(path, result, reason));
  if (fd.fd < 0) return result;
  std::uint8_t chunk[4096];
  for (;;) {
    std::size_t got = 0;
    if (!ReadUpTo(fd.fd, chunk, sizeof chunk, got)) {
      if (reason) *reason = std::strerror(errno);
      return ReadResult::Unreadable;
    }
    if (out.size() + got > limit) {
      if (reason) *reason = "too large";
      return ReadResult::Short;
    }
    out.append(reinterpret_cast<const char*>(chunk), got);
    if (got < sizeof chunk) return ReadResult::Ok;
  }
}

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return current;
    const std::string link(buffer, static_cast<std::size_t>(n));
    current = link.front() == '/' ? link : FolderPart(current) + "/" + link;
  }
  return current;  // a loop: the write fails on it with the system's reason
}

bool IsOurTemporaryName(const std::string& name) {
  // "." + at least one character + ".quillane-" + six characters.
  if (name.size() < 1 + 1 + kTempMarkLength + 6 || name.front() != '.') return false;
  return name.compare(name.size() - 6 - kTempMarkLength, kTempMarkLength, kTempMark) == 0;
}

bool LinksStayHome(LinkRule rule) {
  return rule == LinkRule::StayHome || (rule == LinkRule::ByUser && ::geteuid() == 0);
}

std::string WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, LinkRule rule) {
  // Everything happens inside one opened folder, so that nothing swapped in
  // along the path meanwhile can send the write elsewhere.
  std::string folder, name;
  if (LinksStayHome(rule)) {
    folder = FolderPart(path);
    name = NamePart(path);
  } else {
    const std::string target = FollowLinks(path);
    folder = FolderPart(target);
    name = NamePart(target);
  }
  if (name.empty() || name == "." || name == "..") return std::strerror(EISDIR);
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return std::strerror(errno);
  if (LinksStayHome(rule)) {
    const std::string refused = FollowLinksAtHome(dir.fd, name);
    if (!refused.empty()) return refused;
  }

  struct stat st {};
  const bool exists = ::fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists && S_ISDIR(st.st_mode)) return "a folder, not a file";
  if (exists && !S_ISREG(st.st_mode)) return "not a regular file";
  // A file that may not be written is not replaced behind its owner's back.
  if (exists && ::faccessat(dir.fd, name.c_str(), W_OK, AT_EACCESS) != 0) return std::strerror(errno);
  const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();

  // First an unnamed temporary; where the file system has none, or it cannot be
  // linked in (no /proc), a named one.
  for (const bool unnamed : {true, false}) {
    std::string named;
    int raw = -1;
    if (unnamed) {
      raw = ::openat(dir.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
      if (raw < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) continue;
    } else {
      unsigned seed = FreshSeed();
      for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        named = TemporaryName(name, seed);
        raw = ::openat(dir.fd, named.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (raw < 0 && errno != EEXIST) break;
      }
      if (raw < 0) named.clear();
    }
    if (raw < 0) {
      const int e = errno;
      // The folder takes no new file, but the file itself may still be writable.
      if (exists && (e == EACCES || e == EPERM)) return RewriteInPlace(dir.fd, name, bytes);
      return std::strerror(e);
    }
    Fd fd(raw);
    // The new file keeps the owner of the one it replaces (a game run by root
    // leaves a player's file the player's); where that cannot be, the file is
    // rewritten in place instead, which keeps it.
    if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd.fd, st.st_uid, st.st_gid) != 0) {
      if (!named.empty()) ::unlinkat(dir.fd, named.c_str(), 0);
      return RewriteInPlace(dir.fd, name, bytes);
    }
    std::string error = WriteAll(fd.fd, bytes);
    if (error.empty() && ::fchmod(fd.fd, mode) != 0) error = std::strerror(errno);
    if (error.empty() && ::fsync(fd.fd) != 0) error = std::strerror(errno);
    bool linked = true;
    if (error.empty()) error = Publish(fd.fd, dir.fd, named, name, linked);  // removes what it cannot move
    else if (!named.empty()) ::unlinkat(dir.fd, named.c_str(), 0);
    if (::close(fd.Release()) != 0 && error.empty()) error = std::strerror(errno);
    if (!linked) continue;  // an unnamed file that could not be given a name
    if (error.empty()) ::fsync(dir.fd);  // the rename itself is made durable with the folder
    return error;
  }
  return std::strerror(EOPNOTSUPP);
}

int RemoveStaleTemporaries(const std::string& folder, int olderThanSeconds) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  const std::time_t now = std::time(nullptr);
  const uid_t me = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsOurTemporaryName(name)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != me) continue;
    if (now - st.st_mtime <= olderThanSeconds) continue;  // perhaps another game's save in progress
    if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace quillane
