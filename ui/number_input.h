// A whole number asked for with the console's line input: an answer that is
// not a whole number is asked for again, and one outside the range the
// screen allows is refused with a beep and asked for again, so a figure
// never wraps or loses its digits on the way in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/platform.h"

namespace dorva {

// The number a text holds when it is a whole number and nothing else: an
// optional sign and digits, with blanks around them. Nothing for any other
// text, an empty one included. A number of more than nine digits reads as
// ten thousand million (with its sign), beyond any range asked for.
std::optional<int64_t> WholeNumberOf(std::string_view text);

// Asks with `prompt` at (row, col) until the answer is a whole number from
// `lowest` to `highest`; the prompt and the refused answer are blanked before each new ask.
int64_t AskWholeNumber(Platform& platform, int row, int col, std::string_view prompt,
                       int64_t lowest, int64_t highest);

}  // namespace dorva
