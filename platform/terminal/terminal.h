// The real console: the screen buffer painted in the sixteen DOS colours
// with the strings of the terminal's terminfo entry (ncurses sets up and
// gives back the terminal), and the keyboard read as raw bytes from standard
// input and decoded into DOS keys. Only the cells that changed since the last
// paint are sent. The terminal is given back as it was on every way out: when
// the object goes, and on every signal that ends the program (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, a crash ...), which then does what it does by
// default. SIGPIPE is ignored while the terminal is held. A terminal type
// that cannot move the cursor is refused before anything is sent to it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/background.h"
#include "platform/core/clock.h"
#include "platform/core/key_decoder.h"
#include "platform/core/keys.h"
#include "platform/core/screen.h"
#include "platform/core/speaker.h"
#include "platform/terminal/terminal_painter.h"

struct screen;  // ncurses' SCREEN

namespace dorva {

class NcursesTerminal : public KeySource, public ScreenObserver, public RowsBelow {
 public:
  // Takes over the terminal on standard input and output; throws FatalError
  // when there is none. Only one may exist at a time.
  explicit NcursesTerminal(Screen& screen);
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  // Shows the screen if it changed, then waits for a key until the next
  // moment something on screen may be due: the next second of the clock, or
  // the settling of an unfinished key sequence. Blinking is the terminal's
  // own, so a program that only waits wakes about once a second.
  Key Poll() override;
  // Takes what the terminal has sent so far, without waiting.
  Key PollNow() override;
  // The clock whose seconds the screens show; without one, a wait lasts at
  // most a second of the system's time.
  void WakeOnTheSecondsOf(const Clock& clock) { clock_ = &clock; }
  // The background work whose descriptors and moments also end a wait for
  // a key; the wait then returns no key, and the program's idle pass
  // runs the work.
  void WakeForBackground(BackgroundWork& work) { background_ = &work; }
  // A terminal of more than 25 rows shows `below` under the screen.
  int SpareRows() const override;
  void ShowBelow(const Screen* below) override;
  // Repaints during long work, at most every 30 ms.
  void ScreenChanged() override;
  // Shows the screen now if anything changed since it was last shown.
  void Present();

  // Gives the terminal back at the normal end of a program and leaves the
  // last screen's text on it, as the PC's console kept the last screen when
  // a program ended. Nothing is shown after this.
  void Finish();

  // Hands the terminal back to the shell (for a command interpreter) and
  // takes it again, repainting everything.
  void Suspend();
  void Resume();

 private:
  void FollowSize();
  void ShowTooSmall();
  void ReadInput(int timeout_ms, bool with_background = false);

  // How long a wait for a key may last from now.
  int MsUntilDue() const;

  Screen& screen_;
  const Clock* clock_ = nullptr;
  BackgroundWork* background_ = nullptr;
  ::screen* curses_ = nullptr;
  KeyDecoder decoder_;
  TerminalPainter painter_;
  bool painted_valid_ = false;
  uint64_t painted_generation_ = 0;
  const Screen* below_ = nullptr;
  uint64_t painted_below_generation_ = 0;
  int painted_cursor_ = -1;  // row * 100 + column + visibility * 10000
  int64_t last_present_ms_ = 0;
  int rows_ = 0;
  int cols_ = 0;
  bool too_small_ = false;
  bool utf8_ = true;  // the locale's character set is UTF-8
  bool suspended_ = false;
  bool finished_ = false;
  bool idle_pass_due_ = true;  // a key was returned since the last empty poll
};

// Shows the latest screen before each sound, so that what a program drew
// just before a long tone (a Morse message, say) is seen while it plays.
class PresentingSpeaker : public Speaker {
 public:
  PresentingSpeaker(Speaker& speaker, NcursesTerminal& terminal)
      : speaker_(speaker), terminal_(terminal) {}
  void Tone(double hertz, double ticks) override {
    terminal_.Present();
    speaker_.Tone(hertz, ticks);
  }
  void Silence(double ticks) override {
    terminal_.Present();
    speaker_.Silence(ticks);
  }
  void Beep() override {
    terminal_.Present();
    speaker_.Beep();
  }

 private:
  Speaker& speaker_;
  NcursesTerminal& terminal_;
};

}  // namespace dorva
