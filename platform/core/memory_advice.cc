// Huge-page advice through madvise, where the system knows it.
#include "platform/core/memory_advice.h"

#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <cstdint>

namespace dorva {

// Trims a large block to the whole pages inside it before advising the kernel, and separately has
// glibc hand back its free heap memory; each body does nothing where the platform lacks the call.
void AdviseHugePages(void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr size_t kWorthIt = size_t{4} << 20;  // two huge pages of 2 MB
  if (data == nullptr || bytes < kWorthIt) return;
  const long page_size = sysconf(_SC_PAGESIZE);
  if (page_size <= 0) return;
  const uintptr_t page = static_cast<uintptr_t>(page_size);
  // The start rounds up and the end down, since madvise needs a page-aligned start: with 4096-byte
  // pages, data at 5000 starts at 8192.
  const uintptr_t start = (reinterpret_cast<uintptr_t>(data) + page - 1) / page * page;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) / page * page;
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace dorva
