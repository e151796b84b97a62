// The notice of a file or folder that a module of the reports program cannot
// use: it names the file or folder and says why, waits for a key, and the
// module returns to its page instead of ending the program.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace dorva {

void FileNotice(Platform& platform, std::string_view name, std::string_view why);

}  // namespace dorva
