// The notice of a file or folder that a module of the reports program cannot
// use: it names the file or folder and says why, waits for a key, and the
// module returns to its page instead of ending the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/platform.h"

namespace dorva {

// A text longer than the screen's line is broken at its blanks (or, with
// none, at the width) over as many lines as it takes, so no letter of it is
// lost at either edge.
void FileNotice(Platform& platform, std::string_view name, std::string_view why);

// A notice of many lines under a title: a screen of them at a time, any key
// showing the next, Esc leaving the rest unread.
void ListNotice(Platform& platform, std::string_view title, const std::vector<std::string>& lines);

// `text` in lines of at most `width` columns, broken after a blank where
// there is one.
std::vector<std::string> WrappedLines(std::string_view text, size_t width);

}  // namespace dorva
