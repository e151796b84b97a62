// What a fuzz target holds true of the code it drives. A claim that fails
// prints what was claimed and where, and aborts, which libFuzzer takes as a
// crash and keeps the input that caused it.
#pragma once

#include <string_view>

namespace dorva::fuzz {

[[noreturn]] void Fail(std::string_view claim, std::string_view file, int line);

}  // namespace dorva::fuzz

#define FUZZ_CHECK(claim) \
  ((claim) ? static_cast<void>(0) : ::dorva::fuzz::Fail(#claim, __FILE__, __LINE__))
