// The ncurses display and the raw keyboard. ncurses is used for output
// only; keys are read as bytes from standard input and decoded here, so
// that every terminal's sequences reach the same decoder.
#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
// term.h names every capability as a macro; this one is a Screen method here.
#undef cursor_visible

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/files.h"

namespace dorva {

namespace {

constexpr int kPollSliceMs = 20;
constexpr int kRepaintGapMs = 30;
// Every signal whose default action ends the program, but for SIGKILL,
// which cannot be caught, and SIGPIPE, which is ignored: a printer command
// that stops reading gives a write error instead.
constexpr int kFatalSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,
                                 SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGALRM,
                                 SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};
constexpr int kFatalCount = static_cast<int>(std::size(kFatalSignals));

// What a signal handler needs to give the terminal back. A handler can reach
// nothing else, so this is the one piece of file-wide state: filled in when
// the terminal is taken over, and read only by the handler.
struct SignalRestore {
  struct termios shell_modes;
  char bytes[256];
  size_t length;
  volatile sig_atomic_t active;  // the program, not a shell, has the terminal
  struct sigaction previous[kFatalCount];
  struct sigaction previous_pipe;
};
SignalRestore signal_restore;

// Gives the terminal back with async-signal-safe calls only, then lets the
// signal do what it does by default, so that the exit status (and a core
// dump, for the signals that make one) are those of the signal.
extern "C" void RestoreAndRaise(int sig) {
  if (signal_restore.active) {
    signal_restore.active = 0;
    ssize_t ignored = write(STDOUT_FILENO, signal_restore.bytes, signal_restore.length);
    (void)ignored;
    tcsetattr(STDIN_FILENO, TCSANOW, &signal_restore.shell_modes);
  }
  signal(sig, SIG_DFL);
  // The signal is blocked while its handler runs: it is delivered again, to
  // the default action, as the handler returns.
  raise(sig);
}

// The bytes that undo what ncurses set up: plain attributes, a visible
// cursor and the shell's own screen back (or a cleared one where the
// terminal keeps no second screen).
void PrepareRestoreBytes() {
  std::string bytes;
  auto add = [&bytes](const char* capability) {
    char* text = tigetstr(capability);
    if (text != nullptr && text != reinterpret_cast<char*>(-1)) {
      bytes += text;
      return true;
    }
    return false;
  };
  add("sgr0");
  add("cnorm");
  if (!add("rmcup")) add("clear");
  signal_restore.length = std::min(bytes.size(), sizeof signal_restore.bytes);
  std::memcpy(signal_restore.bytes, bytes.data(), signal_restore.length);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = RestoreAndRaise;
  // One restore at a time: the other fatal signals wait while it runs.
  sigemptyset(&action.sa_mask);
  for (int sig : kFatalSignals) sigaddset(&action.sa_mask, sig);
  for (int i = 0; i < kFatalCount; ++i) {
    sigaction(kFatalSignals[i], &action, &signal_restore.previous[i]);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &signal_restore.previous_pipe);
}

void RemoveSignalHandlers() {
  for (int i = 0; i < kFatalCount; ++i) {
    sigaction(kFatalSignals[i], &signal_restore.previous[i], nullptr);
  }
  sigaction(SIGPIPE, &signal_restore.previous_pipe, nullptr);
}

// A terminal that cannot put the cursor at a row and column cannot show
// the screen: it is refused before anything is sent to it.
void CheckCursorAddressing() {
  const char* term = std::getenv("TERM");
  std::string name = (term != nullptr && *term != '\0') ? term : "(none)";
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    throw FatalError("cannot drive a terminal of type " + name +
                     ": it is not in the terminal database");
  }
  char* cup = tigetstr("cup");
  bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!addressable) {
    throw FatalError("the terminal of type " + name +
                     " cannot move the cursor; run the program in a terminal that can, "
                     "such as xterm, linux, screen or tmux");
  }
}

// The decoder reads UTF-8, so the output is UTF-8 too, even when the
// locale names another character set.
void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// DOS colour 0-7 (black, blue, green, cyan, red, magenta, brown, light grey)
// to the curses colour of the same look; 8-15 are their bright forms.
short CursesColour(int dos) {
  static constexpr short kBase[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                     COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return static_cast<short>(kBase[dos & 7] + (dos >= 8 ? 8 : 0));
}

}  // namespace

NcursesTerminal::NcursesTerminal(Screen& screen) : screen_(screen) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw FatalError("standard input and output must be a terminal");
  }
  CheckCursorAddressing();
  UseUtf8Locale();
  tcgetattr(STDIN_FILENO, &signal_restore.shell_modes);
  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) {
    const char* term = std::getenv("TERM");
    throw FatalError(std::string("cannot drive a terminal of type ") + (term ? term : "(none)"));
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    // The default pair is the terminal's own colours: every DOS colour has a
    // pair of its own, and the reset that ends each update stays short.
    use_default_colors();
    sixteen_colours_ = COLORS >= 16;
  }
  PrepareRestoreBytes();
  signal_restore.active = 1;
  InstallSignalHandlers();
  screen_.SetObserver(this);
  Present();
}

NcursesTerminal::~NcursesTerminal() {
  screen_.SetObserver(nullptr);
  signal_restore.active = 0;
  if (!suspended_ && !finished_) endwin();
  RemoveSignalHandlers();
  delscreen(curses_);
}

void NcursesTerminal::Finish() {
  if (finished_) return;
  screen_.SetObserver(nullptr);
  Suspend();
  finished_ = true;
  int last = kScreenRows;
  while (last > 0 && screen_.Row(last).empty()) --last;
  std::string text;
  for (int row = 1; row <= last; ++row) text += Cp437ToUtf8(screen_.Row(row)) + "\n";
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

Key NcursesTerminal::Poll() {
  if (Key key = decoder_.Next(NowMs()); !key.empty()) return key;
  Present();
  if (too_small_) {
    // Keys wait in the terminal until the screen can be seen again.
    poll(nullptr, 0, kPollSliceMs);
    return Key();
  }
  int timeout = kPollSliceMs;
  int64_t settle = decoder_.MsUntilSettled(NowMs());
  if (settle >= 0 && settle < timeout) timeout = static_cast<int>(settle);
  ReadInput(timeout);
  return decoder_.Next(NowMs());
}

void NcursesTerminal::ReadInput(int timeout_ms) {
  struct pollfd input {STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, timeout_ms) <= 0) return;  // nothing came, or a signal
  char bytes[256];
  ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
  if (n > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)), NowMs());
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    throw FatalError("the terminal has gone away");
  }
}

void NcursesTerminal::ScreenChanged() {
  if (!suspended_ && NowMs() - last_present_ms_ >= kRepaintGapMs) Present();
}

void NcursesTerminal::Present() {
  if (suspended_) return;
  FollowSize();
  last_present_ms_ = NowMs();
  if (too_small_) return;
  int row = std::clamp(screen_.cursor_row(), 1, kScreenRows);
  int col = std::clamp(screen_.cursor_col(), 1, kScreenCols);
  // Visibility: 0 hidden, 1 underline, 2 block, as curs_set takes it.
  int visibility = !screen_.cursor_visible()                                     ? 0
                   : screen_.cursor_size() == Screen::CursorSize::kBlock ? 2
                                                                                 : 1;
  int cursor = row * 100 + col + visibility * 10000;
  if (painted_valid_ && painted_generation_ == screen_.generation() && painted_cursor_ == cursor) {
    return;
  }
  // A screen that rewrote the same text (a clock in the same second) sends
  // nothing.
  bool changed = !painted_valid_ || painted_cursor_ != cursor;
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    const Cell& cell = screen_.At(i / kScreenCols + 1, i % kScreenCols + 1);
    if (painted_valid_ && cell == painted_[i]) continue;
    PaintCell(i, cell);
    painted_[i] = cell;
    changed = true;
  }
  painted_valid_ = true;
  painted_generation_ = screen_.generation();
  if (!changed) return;
  if (painted_cursor_ / 10000 != cursor / 10000 || painted_cursor_ < 0) {
    curs_set(visibility);
  }
  painted_cursor_ = cursor;
  // A hidden cursor is left where the last cell was painted, which costs no
  // bytes of cursor movement.
  leaveok(stdscr, screen_.cursor_visible() ? FALSE : TRUE);
  if (screen_.cursor_visible()) move(row - 1, col - 1);
  refresh();
}

void NcursesTerminal::PaintCell(int index, const Cell& cell) {
  int fg = cell.fg & 15;
  int bg = cell.bg & 15;
  attr_t attrs = (cell.fg & 16) ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (has_colors()) {
    if (!sixteen_colours_) {
      // Eight colours: bright foregrounds are drawn bold, bright
      // backgrounds in their dark form.
      if (fg >= 8) attrs |= A_BOLD;
      fg &= 7;
      bg &= 7;
    }
    pair = PairOf(fg, bg);
  } else if (bg != 0) {
    attrs |= A_REVERSE;
  }
  wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attrs, pair, nullptr);
  mvadd_wch(index / kScreenCols, index % kScreenCols, &shown);
}

// Colour pairs are made as colour combinations first appear, since a
// terminal of eight colours may have fewer pairs than combinations; when
// they run out the default pair stands in.
short NcursesTerminal::PairOf(int fg, int bg) {
  short& pair = pairs_[fg * 16 + bg];
  if (pair == 0 && next_pair_ < COLOR_PAIRS && next_pair_ < 32767) {
    init_pair(next_pair_, CursesColour(fg), CursesColour(bg));
    pair = next_pair_++;
  }
  return pair;
}

void NcursesTerminal::FollowSize() {
  struct winsize size {};
  int rows = LINES;
  int cols = COLS;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    cols = size.ws_col;
  }
  if (rows == rows_ && cols == cols_) return;
  rows_ = rows;
  cols_ = cols;
  resizeterm(rows, cols);
  erase();
  clearok(curscr, TRUE);
  painted_valid_ = false;
  painted_cursor_ = -1;
  too_small_ = rows < kScreenRows || cols < kScreenCols;
  if (too_small_) ShowTooSmall();
}

void NcursesTerminal::ShowTooSmall() {
  const std::string message[] = {
      "This program needs a terminal of 80 x 25 characters.",
      "This one is " + std::to_string(cols_) + " x " + std::to_string(rows_) +
          ": please make it larger.",
  };
  for (int i = 0; i < 2; ++i) {
    int length = static_cast<int>(message[i].size());
    int col = std::max(0, (cols_ - length) / 2);
    mvaddnstr(std::max(0, rows_ / 2 - 1 + i), col, message[i].c_str(), cols_ - col);
  }
  curs_set(0);
  refresh();
}

void NcursesTerminal::Suspend() {
  if (suspended_) return;
  Present();
  signal_restore.active = 0;
  endwin();
  suspended_ = true;
}

void NcursesTerminal::Resume() {
  if (!suspended_ || finished_) return;
  suspended_ = false;
  signal_restore.active = 1;
  decoder_.Reset();
  rows_ = 0;  // look at the size afresh and repaint every cell
  clearok(curscr, TRUE);
  refresh();
  Present();
}

}  // namespace dorva
