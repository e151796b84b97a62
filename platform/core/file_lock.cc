// The lock on a file with flock(), and its holder found in /proc/locks.
#include "platform/core/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace dorva {

namespace {

// The holder of a FLOCK lock on the file of `st`. Each line of /proc/locks
// reads "1: FLOCK  ADVISORY  WRITE 1234 fe:00:408224 0 EOF": the pid, then
// the device as major:minor in hex and the inode. A waiting lock's line has
// "->" after the number and is skipped.
LockHolder FindHolder(const struct stat& st) {
  LockHolder found;
  std::ifstream locks("/proc/locks");
  std::string line;
  char own_device[32];
  std::snprintf(own_device, sizeof own_device, "%02x:%02x:", major(st.st_dev), minor(st.st_dev));
  const std::string inode = ":" + std::to_string(st.st_ino);
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, type, advisory, access, file;
    int64_t pid = 0;
    if (!(fields >> number >> type >> advisory >> access >> pid >> file) || type != "FLOCK") continue;
    size_t at = file.rfind(':');
    if (at == std::string::npos || file.compare(at, std::string::npos, inode) != 0) continue;
    // The inode alone may match a file of another file system; the device
    // decides when it matches too.
    bool same_device = file.compare(0, at + 1, own_device) == 0;
    if (found.pid == 0 || same_device) found.pid = pid;
    if (same_device) break;
  }
  if (found.pid <= 0) return LockHolder{};
  std::ifstream comm("/proc/" + std::to_string(found.pid) + "/comm");
  std::getline(comm, found.program);
  return found;
}

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), holder_(std::move(other.holder_)) {
  other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    holder_ = std::move(other.holder_);
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FileOutcome FileLock::Take(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return OutcomeOfErrno(errno, path);
  struct stat st, held;
  if (fd_ >= 0 && ::fstat(fd, &st) == 0 && ::fstat(fd_, &held) == 0 && st.st_dev == held.st_dev &&
      st.st_ino == held.st_ino) {
    ::close(fd);
    return FileOutcome::kOk;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) {
    holder_ = ::fstat(fd, &st) == 0 ? FindHolder(st) : LockHolder{};
    ::close(fd);
    return FileOutcome::kInUse;
  }
  // A file system that cannot lock at all must not stop the logging: the
  // file is then used without a lock.
  Release();
  fd_ = fd;
  return FileOutcome::kOk;
}

}  // namespace dorva
