// Advice to the kernel on the memory of the large tables a restoration
// fills at once, and the memory a long report freed given back to it.
#pragma once

#include <cstddef>

namespace dorva {

// Asks for the whole pages of [data, data + bytes) to be backed by huge
// pages where the system has them, so that filling a table of tens of
// megabytes takes a few page faults instead of thousands. Advice only:
// nothing else changes, and it is skipped for less than a few huge pages,
// where it would gain nothing.
void AdviseHugePages(void* data, size_t bytes);

// Gives the memory the program has freed back to the system, where the
// allocator keeps it for reuse otherwise: called when a report ends, so that
// a report of a long log leaves the program no larger than before it.
void GiveBackFreedMemory();

}  // namespace dorva
