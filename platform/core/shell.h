// The command interpreter: the program leaves the screen, runs the user's
// shell ($SHELL, else /bin/sh) until it exits, then comes back.
#pragma once

namespace dorva {

class CommandShell {
 public:
  virtual ~CommandShell() = default;
  virtual void Run() = 0;
};

}  // namespace dorva
