// Memory figures of the running process for the "AVAILABLE MEMORY" screen.
#pragma once

#include <cstdint>

namespace dorva {

struct MemoryFigures {
  int64_t free_store;      // bytes the allocator holds free
  int64_t next_free_block; // bytes the system could still give (available memory)
  int64_t largest_array;   // bytes of the largest block the address space limit allows
  int64_t unused_stack;    // bytes of stack not yet used
};

MemoryFigures ReadMemoryFigures();

}  // namespace dorva
