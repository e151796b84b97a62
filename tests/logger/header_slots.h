// The slots of a new contest's header as the logger writes them, for the
// tests that compare a written header byte for byte: nine multiplier slots
// of "0   ", the Field Day multiplier "1   ", then nine counters of " 0  ".
#pragma once

#include <string>

namespace dorva::testing {

inline std::string Slots() {
  std::string slots;
  for (int i = 0; i < 9; ++i) slots += "0   ";
  slots += "1   ";
  for (int i = 0; i < 9; ++i) slots += " 0  ";
  return slots;
}

}  // namespace dorva::testing
