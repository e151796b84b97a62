// A test-only program: it runs the real terminal and writes each key it
// decodes on its own line ("65" for a character, "0,59" for an extended
// key), with the key's character beside it, so that a script in tmux can
// check what the decoder made of what tmux sent. Its process id is shown
// for the script's signals; F2 runs the command interpreter and Ctrl-C
// (key 3) ends the program. Like a clock screen it
// writes on every poll without a key (the number of polls, on row 25), so
// that its idle load is the worst a waiting screen makes.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/core/files.h"
#include "platform/core/screen.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_shell.h"

namespace {

std::string Describe(const dorva::Key& key) {
  if (key.IsExtended()) return "0," + std::to_string(key.Scan());
  std::string text = std::to_string(static_cast<uint8_t>(key.Character()));
  if (static_cast<uint8_t>(key.Character()) >= 32) text += std::string(" ") + key.Character();
  return text;
}

void Run() {
  dorva::Screen screen;
  dorva::NcursesTerminal terminal(screen);
  dorva::TerminalShell shell(terminal);
  // Line drawing, a fraction and blinking colour show the code page on screen.
  screen.SetColor(14, 1);
  screen.Print(1, 1, "\xc9\xcd\xbb KEYS \xac \xb3\xc4\xda");
  screen.SetColor(7, 0);
  screen.Print(1, 20, "READY");
  screen.Print(1, 50, "PID " + std::to_string(getpid()));
  int count = 0;
  int64_t polls = 0;
  for (;;) {
    dorva::Key key = terminal.Poll();
    ++polls;
    if (key.IsNone()) {
      screen.Print(25, 1, "POLLS " + std::to_string(polls));
      continue;
    }
    if (key == dorva::Key::Char(3)) return;
    if (key == dorva::Key::F(2)) {
      shell.Run();
      screen.Print(1, 20, "BACK ");
      continue;
    }
    screen.Print(2 + count % 23, 1, Describe(key) + "        ");
    ++count;
    screen.Print(1, 30, "COUNT " + std::to_string(count));
  }
}

}  // namespace

int main() {
  try {
    Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "key_echo: %s\n", e.what());
    return 1;
  }
  return 0;
}
