// Two ways for a test to run out of room on the disk. A file size limit on
// this process makes the kernel cut a write short at the limit and fail the
// rest of it, as a full disk does, without touching any disk. A small tmpfs
// mounted for the test is a real full disk; mounting needs root, so a test
// skips where it cannot mount one.
#pragma once

#include <cstdint>
#include <string>

namespace dorva::testing {

// Files this process writes cannot grow past `bytes` until Lift() or the
// end of the scope; a write past it fails with EFBIG instead of ending the
// test with SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(int64_t bytes);
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  void Lift();

 private:
  uint64_t soft_ = 0, hard_ = 0;
  bool on_ = false;
};

// A tmpfs of `bytes` mounted on the folder `path` (created), unmounted at the
// end of the scope.
class SmallDisk {
 public:
  SmallDisk(std::string path, int64_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  // False when the disk could not be mounted (not root, or no tmpfs).
  bool mounted() const { return mounted_; }
  // Takes every free byte with one filler file; Free() deletes it.
  void Fill();
  void Free();

 private:
  std::string path_;
  bool mounted_ = false;
};

// A named pipe at `path`.
void MakeFifo(const std::string& path);

}  // namespace dorva::testing
