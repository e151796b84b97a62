// The failure of a fuzz target's claim.
#include "fuzz/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace dorva::fuzz {

void Fail(std::string_view claim, std::string_view file, int line) {
  std::fprintf(stderr, "%.*s:%d: does not hold: %.*s\n", static_cast<int>(file.size()), file.data(), line,
               static_cast<int>(claim.size()), claim.data());
  std::abort();
}

}  // namespace dorva::fuzz
