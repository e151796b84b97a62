// Runs the shell as a child with the terminal handed over to it. While it
// runs the program ignores Ctrl-C and Ctrl-\, which are the shell's to act
// on, as system() does.
#include "platform/terminal/terminal_shell.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dorva {

namespace {

// Shown above the shell's first prompt. The shells of this system take the
// command in lower case.
constexpr const char* kReturnNotice = "Type exit to return to the program.\n";

const char* ShellPath() {
  const char* shell = std::getenv("SHELL");
  return (shell != nullptr && *shell != '\0') ? shell : "/bin/sh";
}

void WaitFor(pid_t child) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction old_int, old_quit;
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
}

}  // namespace

void TerminalShell::Run() {
  const char* shell = ShellPath();
  terminal_.Suspend();
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    // With the program's errors sent to a file the shell would take itself
    // for a script: no prompt, and Ctrl-C would end it. It gets the terminal.
    if (!isatty(STDERR_FILENO)) dup2(STDOUT_FILENO, STDERR_FILENO);
    // The program ignores SIGPIPE; the shell's pipelines must not.
    signal(SIGPIPE, SIG_DFL);
    std::fputs(kReturnNotice, stdout);
    std::fflush(stdout);
    execl(shell, shell, static_cast<char*>(nullptr));
    std::fprintf(stderr, "cannot start %s: %s\n", shell, std::strerror(errno));
    _exit(127);
  }
  if (child > 0) WaitFor(child);
  terminal_.Resume();
}

}  // namespace dorva
