// The message-bank command: it shows the Morse message banks of the drive A:
// folder in a readable form and writes them, one at a time, from a file of
// the same form, or the code speed. The logger offers no screen for them.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

inline constexpr int kBanksUsage = 2;

// Runs the command with its arguments (the program name left out); the
// output goes to `out`, messages to `err`; --version prints `version`. Returns the exit status: 0, 1
// when a file cannot be read or written, 2 for a mistake in the arguments
// or in a file of banks.
int RunBankCommand(const std::vector<std::string>& args, const std::string& default_drive_a,
                   std::string_view version, std::ostream& out, std::ostream& err);

}  // namespace dorva
