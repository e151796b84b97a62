// The ways a data file can be there and still not be readable as one, made
// at a path for the tests of every reader: a FIFO (opening it for reading
// would wait for a writer for ever), a directory, a symbolic link that
// points at itself, and a sparse file of 64 GB, far longer than any contact
// log, which must be refused from its length before a byte of it is read.
// A file without read permission is no fault to root, so it is tried in
// the end-to-end tests as another user.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace dorva::testing {

struct UnreadableFile {
  const char* what;
  std::function<bool(const std::string& path)> make;  // false when it could not be made
  std::string why;                                    // the words after the file's name
};

inline const std::vector<UnreadableFile>& UnreadableLogs() {
  static const std::vector<UnreadableFile> kFiles = {
      {"a FIFO", [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }, "is a FIFO"},
      {"a directory", [](const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; },
       "is a directory"},
      {"a link to itself", [](const std::string& path) { return ::symlink(path.c_str(), path.c_str()) == 0; },
       "cannot be read: Too many levels of symbolic links"},
      {"64 GB of holes",
       [](const std::string& path) {
         std::ofstream{path};  // made empty first: truncate needs a file
         return ::truncate(path.c_str(), int64_t{64} << 30) == 0;
       },
       "is too large to be a contact log (more than 999999 records)"},
  };
  return kFiles;
}

}  // namespace dorva::testing
