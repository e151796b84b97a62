// Memory figures read from the allocator, /proc and the resource limits.
#include "platform/core/system_info.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace dorva {

namespace {

// A "Name:   1234 kB" line of a /proc file, in bytes; 0 when absent.
int64_t ProcKilobytes(const char* file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  // The colon keeps a name from matching a longer one that begins with it.
  const std::string key = name + ":";
  while (std::getline(in, line)) {
    // atoll skips the leading blanks and stops at the unit, so "1234 kB" gives 1234 * 1024 =
    // 1263616.
    if (line.compare(0, key.size(), key) == 0) return std::atoll(line.c_str() + key.size()) * 1024;
  }
  return 0;
}

}  // namespace

MemoryFigures ReadMemoryFigures() {
  // Zeroing matters for unused_stack, which stays 0 when the stack has no limit or the limit
  // cannot be read.
  MemoryFigures figures{};
  struct mallinfo2 info = ::mallinfo2();
  figures.free_store = static_cast<int64_t>(info.fordblks);
  figures.next_free_block = ProcKilobytes("/proc/meminfo", "MemAvailable");
  struct rlimit as_limit;
  // Under an address-space limit the figure is what remains of it: 4 GB with 1 GB mapped leaves 3
  // GB. Otherwise available memory stands in.
  if (::getrlimit(RLIMIT_AS, &as_limit) == 0 && as_limit.rlim_cur != RLIM_INFINITY) {
    figures.largest_array = static_cast<int64_t>(as_limit.rlim_cur) -
                            ProcKilobytes("/proc/self/status", "VmSize");
  } else {
    figures.largest_array = figures.next_free_block;
  }
  struct rlimit stack_limit;
  int64_t stack_used = ProcKilobytes("/proc/self/status", "VmStk");
  if (::getrlimit(RLIMIT_STACK, &stack_limit) == 0 && stack_limit.rlim_cur != RLIM_INFINITY) {
    figures.unused_stack = static_cast<int64_t>(stack_limit.rlim_cur) - stack_used;
  }
  return figures;
}

}  // namespace dorva
