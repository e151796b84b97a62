// The headless test machine.
#include "tests/support/harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/files.h"

namespace dorva::testing {

ScriptedKeys& ScriptedKeys::Type(std::string_view text) {
  for (char c : text) steps_.push_back(Step{Key::Char(c), 0, {}});
  return *this;
}

Key KeyOfName(std::string_view name) {
  static const struct {
    const char* name;
    Key key;
  } kNames[] = {
      {"enter", Key::kEnter},  {"esc", Key::kEsc},        {"tab", Key::kTab},
      {"bs", Key::kBackspace}, {"lt", Key::Char('<')},    {"s-tab", Key::kShiftTab},
      {"del", Key::kDelete},   {"ins", Key::kInsert},     {"home", Key::kHome},
      {"end", Key::kEnd},      {"pgup", Key::kPgUp},      {"pgdn", Key::kPgDn},
      {"up", Key::kUp},        {"down", Key::kDown},      {"left", Key::kLeft},
      {"right", Key::kRight},
  };
  for (const auto& n : kNames) {
    if (name == n.name) return n.key;
  }
  // Function keys, plain or with Shift, Ctrl or Alt.
  std::string_view rest = name;
  uint8_t (*form)(int) = scan::F;
  if (rest.size() > 2 && rest[1] == '-') {
    switch (rest[0]) {
      case 's': form = scan::ShiftF; break;
      case 'c': form = scan::CtrlF; break;
      case 'a': form = scan::AltF; break;
      default: return Key();
    }
    rest.remove_prefix(2);
  }
  if (rest.size() >= 2 && rest[0] == 'f') {
    int n = 0;
    for (char c : rest.substr(1)) {
      if (c < '0' || c > '9') return Key();
      n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 ? Key::Extended(form(n)) : Key();
  }
  // Alt or Ctrl with a letter.
  if (name.size() == 3 && name[1] == '-') {
    char letter = name[2];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
    if (letter < 'A' || letter > 'Z') return Key();
    if (name[0] == 'a') return Key::Alt(letter);
    if (name[0] == 'c') return Key::Ctrl(letter);
  }
  return Key();
}

ScriptedKeys& ScriptedKeys::Keys(std::string_view notation) {
  for (size_t i = 0; i < notation.size(); ++i) {
    size_t close = notation[i] == '<' ? notation.find('>', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      Press(notation[i]);
      continue;
    }
    std::string_view name = notation.substr(i + 1, close - i - 1);
    Key key = KeyOfName(name);
    if (key.IsNone()) throw std::invalid_argument("no key is called <" + std::string(name) + ">");
    Press(key);
    i = close;
  }
  return *this;
}

ScriptedKeys& ScriptedKeys::Press(const Key& key) {
  steps_.push_back(Step{key, 0, {}});
  return *this;
}

ScriptedKeys& ScriptedKeys::Wait(double seconds) {
  // Rounds to the nearest number of polls. A wait shorter than half a slice becomes 0 polls, a
  // step that Poll drops.
  steps_.push_back(Step{Key(), static_cast<int64_t>(seconds / kPollSlice + 0.5), {}});
  return *this;
}

ScriptedKeys& ScriptedKeys::Do(std::function<void()> action) {
  steps_.push_back(Step{Key(), 0, std::move(action)});
  return *this;
}

Key ScriptedKeys::Poll() {
  while (!steps_.empty()) {
    Step& step = steps_.front();
    if (step.action) {
      auto action = std::move(step.action);
      steps_.pop_front();
      action();
      continue;
    }
    if (step.idle_polls > 0) {
      time_.Advance(kPollSlice);
      if (--step.idle_polls == 0) steps_.pop_front();
      return Key();
    }
    if (step.key.IsNone()) {
      steps_.pop_front();
      continue;
    }
    Key key = step.key;
    steps_.pop_front();
    return key;
  }
  throw ScriptEnd{};
}

Key ScriptedKeys::PollNow() {
  // An empty script means no key is down, not the end of the run, so a program that only looks for
  // a key can carry on.
  if (steps_.empty()) return Key();
  return Poll();
}

TempDir::TempDir() {
  // mkdtemp writes the unique name over the X's, so it needs this string's own buffer.
  std::string pattern = (std::filesystem::temp_directory_path() / "dorva-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) std::abort();
  path_ = made;
}

TempDir::~TempDir() {
  // The overload with an error code does not throw, which matters in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Drives A: and B: get folders of their own under home, and the other three entries are home
// itself. The paths come from home, so it must be constructed before drives.
Harness::Harness(double start)
    : time(start),
      drives(DriveFolders{home.path() + "/drive-a", home.path() + "/drive-b", home.path(),
                          home.path(), home.path()}) {}

std::string Harness::DataDir(const std::string& name) const {
  std::string dir = home.path() + "/" + name;
  MakeDirectories(dir);
  return dir;
}

bool Harness::Run(const std::function<void()>& program) {
  try {
    program();
    return true;
  } catch (const ScriptEnd&) {
    // Only the end of the script is caught; any other exception goes on to the test.
    return false;
  }
}

std::string Harness::Dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) out += screen.Row(row) + "\n";
  return out;
}

std::string Harness::FileBytes(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

int Harness::ErrorTones() const {
  int n = 0;
  for (const auto& s : speaker.sounds) {
    // Counts a tone only when both pitch and length match.
    if (s.kind == RecordingSpeaker::Sound::kTone && s.hertz == 150 && s.ticks == 5) ++n;
  }
  return n;
}

}  // namespace dorva::testing
