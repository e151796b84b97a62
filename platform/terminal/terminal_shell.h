// The command interpreter on the real console: the program's screen makes
// way for the user's shell ($SHELL, else /bin/sh) and comes back, repainted,
// when the shell exits.
#pragma once

#include "platform/core/shell.h"
#include "platform/terminal/terminal.h"

namespace dorva {

class TerminalShell : public CommandShell {
 public:
  explicit TerminalShell(NcursesTerminal& terminal) : terminal_(terminal) {}
  void Run() override;

 private:
  NcursesTerminal& terminal_;
};

}  // namespace dorva
