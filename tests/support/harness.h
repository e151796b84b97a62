// A headless stand-in for the machine: scripted keys with "let N seconds
// pass" steps, a fake clock that the key source moves by one slice on every
// empty poll, a recording speaker and printer, a temporary data home with
// drive folders, and a shell that only counts its runs. When the script is
// used up the program under test is stopped with ScriptEnd, so a test types
// its keys, runs the program and then looks at the screen and the files.
#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/core/platform.h"

namespace dorva {

// How a test failure names a key: "Char 89 'Y'", "Extended 59", "no key".
inline void PrintTo(const Key& key, std::ostream* os) {
  if (key.IsExtended()) {
    *os << "Extended " << static_cast<int>(key.Scan());
  } else if (key.IsChar()) {
    const auto c = static_cast<unsigned char>(key.Character());
    *os << "Char " << static_cast<int>(c);
    if (c >= 32 && c < 127) *os << " '" << key.Character() << "'";
  } else {
    *os << "no key";
  }
}

}  // namespace dorva

namespace dorva::testing {

struct ScriptEnd {};

inline constexpr double kPollSlice = 0.02;

class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(FakeTimeSource& time) : time_(time) {}

  // Each character of `text` is one key.
  ScriptedKeys& Type(std::string_view text);
  // Keys in a written notation: characters stand for themselves and names
  // in angle brackets for the other keys: <enter> <esc> <tab> <s-tab> <bs>
  // <del> <ins> <home> <end> <pgup> <pgdn> <up> <down> <left> <right>,
  // <f1>..<f12> with <s-f1>, <c-f1> and <a-f1> forms, <a-x> for Alt and a
  // letter, <c-x> for Ctrl and a letter, and <lt> for "<" itself. An
  // unknown name throws std::invalid_argument with its text.
  ScriptedKeys& Keys(std::string_view notation);
  ScriptedKeys& Press(const Key& key);
  ScriptedKeys& Press(char c) { return Press(Key::Char(c)); }
  ScriptedKeys& Enter() { return Press(Key::kEnter); }
  ScriptedKeys& Ext(uint8_t scan) { return Press(Key::Extended(scan)); }
  // Empty polls, each moving the clock by one slice, for `seconds`.
  ScriptedKeys& Wait(double seconds);
  // Runs `action` when the script reaches this point (to break a file, say).
  ScriptedKeys& Do(std::function<void()> action);

  Key Poll() override;
  // A key step at the front is taken, and so is one empty poll of an idle
  // step; a used-up script has no key waiting, and never ends the program.
  Key PollNow() override;
  bool empty() const { return steps_.empty(); }

 private:
  struct Step {
    Key key;
    int64_t idle_polls = 0;
    std::function<void()> action;
  };
  FakeTimeSource& time_;
  std::deque<Step> steps_;
};

// A key source at which no key is ever pressed, for a benchmark that runs a
// report to its end.
class NoKeys : public KeySource {
 public:
  Key Poll() override { return Key(); }
  Key PollNow() override { return Key(); }
};

class CountingShell : public CommandShell {
 public:
  void Run() override { ++runs; }
  int runs = 0;
};

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// 1991-09-17 14:23:05 UTC, a Tuesday.
inline constexpr double kDefaultStart = 685117385.0;

struct Harness {
  explicit Harness(double start = kDefaultStart);

  TempDir home;
  FakeTimeSource time;
  Clock clock{time};
  Screen screen;
  ScriptedKeys keys{time};
  RecordingSpeaker speaker;
  MemoryPrinterSink printed;
  Printer printer{printed};
  Drives drives;
  CountingShell shell;
  Platform platform{screen, keys, clock, speaker, printer, drives, shell};

  // A data directory inside the temporary home (created), as a user types it.
  std::string DataDir(const std::string& name = "data") const;
  // Runs `program` until it returns or the script is used up.
  // Returns true when the program returned by itself.
  bool Run(const std::function<void()>& program);

  // The text of `len` cells at (row, col) and the colours of the first.
  std::string Text(int row, int col, int len) const { return screen.Text(row, col, len); }
  int Fg(int row, int col) const { return screen.At(row, col).fg; }
  int Bg(int row, int col) const { return screen.At(row, col).bg; }
  // All 25 rows, trailing blanks removed, joined with newlines.
  std::string Dump() const;
  // Bytes of a file inside the home folder ("" when missing).
  std::string FileBytes(const std::string& path) const;
  int ErrorTones() const;
};

// The key of one name of the notation of ScriptedKeys::Keys ("c-f1",
// "esc"); no key for a name it does not know.
Key KeyOfName(std::string_view name);



}  // namespace dorva::testing
