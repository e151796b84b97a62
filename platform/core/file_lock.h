// An exclusive lock on one file, held for as long as the lock object keeps
// it. It is a flock() on a descriptor of the object's own: other opens and
// closes of the same file by this program leave it in place, and the kernel
// drops it when the program ends, however it ends.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/files.h"

namespace dorva {

// The program that holds a lock, as far as it can be told.
struct LockHolder {
  int64_t pid = 0;      // 0 when it cannot be told
  std::string program;  // its command name; empty when it cannot be told
};

class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // Takes the lock on the existing file `path` and only then lets go of the
  // one held before; keeps the held one when `path` is that same file.
  // kInUse when another open of the file holds it (holder() then says who);
  // the lock held before stays held.
  FileOutcome Take(const std::string& path);
  void Release();
  bool held() const { return fd_ >= 0; }
  // Who held the file at the last refused Take.
  const LockHolder& holder() const { return holder_; }

 private:
  int fd_ = -1;
  LockHolder holder_;
};

}  // namespace dorva
