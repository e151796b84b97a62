// The ncurses display and the raw keyboard. ncurses is used for output
// only; keys are read as bytes from standard input and decoded here, so
// that every terminal's sequences reach the same decoder.
#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
// term.h names every capability as a macro; this one is a Screen method here.
#undef cursor_visible

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/terminal/terminfo.h"

namespace dorva {

namespace {

// The longest wait for a key: a second, the step of every clock on screen.
constexpr int kLongestWaitMs = 1000;
constexpr int kRepaintGapMs = 30;
// Every signal whose default action ends the program, but for SIGKILL,
// which cannot be caught, and the two that are ignored: SIGPIPE, so that a
// printer command that stops reading gives a write error, and SIGXFSZ, so
// that a file grown to the size limit gives the full-disk dialog.
constexpr int kFatalSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,
                                 SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGALRM,
                                 SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS};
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
  struct sigaction previous_file_size;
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
void PrepareRestoreBytes(bool utf8) {
  std::string bytes;
  auto add = [&bytes](const char* capability) {
    std::string text = CurrentTerminalString(capability);
    bytes += text;
    return !text.empty();
  };
  add("sgr0");
  // The line-drawing set may be in use where the terminal is not UTF-8.
  if (!utf8) add("rmacs");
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
  sigaction(SIGXFSZ, &ignore, &signal_restore.previous_file_size);
}

void RemoveSignalHandlers() {
  for (int i = 0; i < kFatalCount; ++i) {
    sigaction(kFatalSignals[i], &signal_restore.previous[i], nullptr);
  }
  sigaction(SIGPIPE, &signal_restore.previous_pipe, nullptr);
  sigaction(SIGXFSZ, &signal_restore.previous_file_size, nullptr);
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

// The screen's characters go in the character set the locale names: UTF-8,
// or one of a byte a character (the C locale's ASCII, say), where the
// terminal's line-drawing set draws the boxes. Keys are read as UTF-8
// either way, which ASCII is part of.
TextEncoding TakeLocale() {
  // Only the character set is taken from the locale: numbers on sheets and
  // in files keep the decimal point whatever LC_NUMERIC the user has.
  std::setlocale(LC_CTYPE, "");
  return EncodingOfLocale();
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The same clock read coarsely, to its last tick of a few milliseconds: it
// costs a fraction of a precise reading, and a change of the screen reads it
// every time, which a long restoration does once a record.
int64_t CoarseNowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Writes all of `bytes` to the terminal.
void WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

NcursesTerminal::NcursesTerminal(Screen& screen) : screen_(screen), painter_(TerminalCapabilities{}) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw FatalError("standard input and output must be a terminal");
  }
  CheckCursorAddressing();
  const TextEncoding encoding = TakeLocale();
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
  // ncurses takes the terminal (its modes and its second screen) with one
  // refresh of an empty window; every later byte is the painter's.
  refresh();
  painter_ = TerminalPainter(CapabilitiesOfCurrentTerminal(encoding));
  utf8_ = encoding.utf8;
  PrepareRestoreBytes(utf8_);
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
  for (int row = 1; row <= last; ++row) text += painter_.PlainText(screen_.Row(row)) + "\n";
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

Key NcursesTerminal::Poll() {
  if (Key key = decoder_.Next(NowMs()); !key.IsNone()) {
    idle_pass_due_ = true;
    return key;
  }
  Present();
  if (too_small_) {
    // Keys wait in the terminal until the screen can be seen again; a
    // change of size ends the wait early through its signal.
    poll(nullptr, 0, kLongestWaitMs);
    return Key();
  }
  // The first wait after a key ends at once, so that what a screen shows
  // between keys (the running clock, say) is drawn as soon as it appears.
  int timeout = idle_pass_due_ ? 0 : MsUntilDue();
  idle_pass_due_ = false;
  int64_t settle = decoder_.MsUntilSettled(NowMs());
  if (settle >= 0 && settle < timeout) timeout = static_cast<int>(settle);
  ReadInput(timeout, true);
  Key key = decoder_.Next(NowMs());
  if (!key.IsNone()) idle_pass_due_ = true;
  return key;
}

Key NcursesTerminal::PollNow() {
  if (Key key = decoder_.Next(NowMs()); !key.IsNone()) return key;
  if (!too_small_) ReadInput(0);
  return decoder_.Next(NowMs());
}

int NcursesTerminal::MsUntilDue() const {
  if (clock_ == nullptr) return kLongestWaitMs;
  double now = clock_->Now();
  // A millisecond past the next whole second, so that the time read after
  // the wait is already the new second.
  double until = std::floor(now) + 1 - now;
  return std::clamp(static_cast<int>(until * 1000) + 1, 1, kLongestWaitMs);
}

void NcursesTerminal::ReadInput(int timeout_ms, bool with_background) {
  std::vector<struct pollfd> waits{{STDIN_FILENO, POLLIN, 0}};
  if (with_background && background_ != nullptr && !background_->empty()) {
    BackgroundWork::Waits work = background_->WaitsFor(timeout_ms);
    timeout_ms = work.timeout_ms;
    for (int descriptor : work.descriptors) waits.push_back({descriptor, POLLIN, 0});
  }
  if (poll(waits.data(), waits.size(), timeout_ms) <= 0) return;  // nothing came, or a signal
  for (size_t i = 1; i < waits.size(); ++i) {
    if (waits[i].revents != 0) background_->Woken(waits[i].fd);
  }
  if (waits[0].revents == 0) return;
  char bytes[256];
  ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
  if (n > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)), NowMs());
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    throw FatalError("the terminal has gone away");
  }
}

void NcursesTerminal::ScreenChanged() {
  if (!suspended_ && CoarseNowMs() - last_present_ms_ >= kRepaintGapMs) Present();
}

void NcursesTerminal::Present() {
  if (suspended_) return;
  FollowSize();
  last_present_ms_ = NowMs();
  if (too_small_) return;
  int cursor = screen_.cursor_row() * 100 + screen_.cursor_col() +
               (screen_.cursor_visible() ? 10000 : 0) +
               (screen_.cursor_size() == Screen::CursorSize::kBlock ? 20000 : 0);
  const uint64_t below_generation = below_ != nullptr ? below_->generation() : 0;
  if (painted_valid_ && painted_generation_ == screen_.generation() && painted_cursor_ == cursor &&
      painted_below_generation_ == below_generation) {
    return;
  }
  // A screen that rewrote the same text (a clock in the same second) sends
  // nothing.
  WriteOut(painter_.Paint(screen_, below_, SpareRows(), rows_));
  painted_valid_ = true;
  painted_generation_ = screen_.generation();
  painted_below_generation_ = below_generation;
  painted_cursor_ = cursor;
}

int NcursesTerminal::SpareRows() const {
  if (too_small_) return 0;
  return std::clamp(rows_ - kScreenRows, 0, kScreenRows);
}

void NcursesTerminal::ShowBelow(const Screen* below) {
  below_ = below;
  painter_.Invalidate();
  painted_valid_ = false;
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
  painter_.Invalidate();
  painted_valid_ = false;
  too_small_ = rows < kScreenRows || cols < kScreenCols;
  if (too_small_) ShowTooSmall();
}

void NcursesTerminal::ShowTooSmall() {
  const std::string message[] = {
      "This program needs a terminal of 80 x 25 characters.",
      "This one is " + std::to_string(cols_) + " x " + std::to_string(rows_) +
          ": please make it larger.",
  };
  std::string out = CurrentTerminalString("sgr0") + CurrentTerminalString("clear") +
                    CurrentTerminalString("civis");
  if (!utf8_) out += CurrentTerminalString("rmacs");
  for (int i = 0; i < 2; ++i) {
    int length = static_cast<int>(message[i].size());
    int col = std::max(0, (cols_ - length) / 2);
    out += CurrentTerminalString("cup", std::max(0, rows_ / 2 - 1 + i), col);
    out += message[i].substr(0, static_cast<size_t>(std::max(0, cols_ - col)));
  }
  WriteOut(out);
}

void NcursesTerminal::Suspend() {
  if (suspended_) return;
  Present();
  signal_restore.active = 0;
  WriteOut(CurrentTerminalString("sgr0") + (utf8_ ? "" : CurrentTerminalString("rmacs")) +
           CurrentTerminalString("cnorm"));
  endwin();
  suspended_ = true;
}

void NcursesTerminal::Resume() {
  if (!suspended_ || finished_) return;
  suspended_ = false;
  signal_restore.active = 1;
  decoder_.Reset();
  rows_ = 0;  // look at the size afresh and repaint every cell
  refresh();
  Present();
}

}  // namespace dorva
