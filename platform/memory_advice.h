// Advice to the kernel on the memory of the large tables a restoration
// fills at once.
#pragma once

#include <cstddef>

namespace dorva {

// Asks for the whole pages of [data, data + bytes) to be backed by huge
// pages where the system has them, so that filling a table of tens of
// megabytes takes a few page faults instead of thousands. Advice only:
// nothing else changes, and it is skipped for less than a few huge pages,
// where it would gain nothing.
void AdviseHugePages(void* data, size_t bytes);

}  // namespace dorva
