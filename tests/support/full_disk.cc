// File size limits, small tmpfs disks and named pipes for the tests.
#include "tests/support/full_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

namespace dorva::testing {

// Makes writes fail for lack of room, either by lowering this process's file size limit or by
// filling a small tmpfs, and also creates named pipes. The limit and the mount are undone by their
// destructors, and Lift or Free gives the room back earlier.
FileSizeLimit::FileSizeLimit(int64_t bytes) {
  rlimit old{};
  if (::getrlimit(RLIMIT_FSIZE, &old) != 0) throw std::runtime_error("getrlimit");
  soft_ = old.rlim_cur;
  hard_ = old.rlim_max;
  // Ignored before the limit is set, so a write past it returns an error. Lift leaves the signal
  // ignored.
  std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered; with the hard limit kept, Lift can raise it again without
  // root.
  rlimit limit{static_cast<rlim_t>(bytes), old.rlim_max};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
  on_ = true;
}

void FileSizeLimit::Lift() {
  if (!on_) return;
  rlimit old{static_cast<rlim_t>(soft_), static_cast<rlim_t>(hard_)};
  ::setrlimit(RLIMIT_FSIZE, &old);
  on_ = false;
}

SmallDisk::SmallDisk(std::string path, int64_t bytes) : path_(std::move(path)) {
  std::filesystem::create_directories(path_);
  if (::geteuid() != 0) return;
  std::string options = "size=" + std::to_string(bytes);
  mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH takes the mount away even while a file on it is still open.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() {
  int fd = ::open((path_ + "/FILLER").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create the filler file");
  const std::string block(4096, 'f');
  // A partly written block still counts as success, so the loop ends only when a write fails.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // Whatever room is left is smaller than a block: take it byte by byte.
  while (::write(fd, "f", 1) > 0) {
  }
  ::close(fd);
}

void SmallDisk::Free() { std::filesystem::remove(path_ + "/FILLER"); }

void MakeFifo(const std::string& path) {
  if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path);
}

}  // namespace dorva::testing
