// A whole screen checked against a golden text, for the screen tests.
#pragma once

#include <string_view>

#include "tests/support/harness.h"

namespace dorva::testing {

// Checks the whole screen, shown in UTF-8 as the terminal shows it (box
// lines and all), against a golden text of its rows, trailing
// blanks and trailing empty rows left out; a first empty line of the raw
// string is not part of it. On a difference it names the first row that
// differs and shows the screen.
void ExpectScreen(const Harness& h, std::string_view golden);
// The same for what the operator sees: a cell written in its own background
// colour (black on black, say) shows as a blank.
void ExpectVisibleScreen(const Harness& h, std::string_view golden);

}  // namespace dorva::testing
