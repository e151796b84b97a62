// The headless test machine.
#include "tests/support/harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"

namespace dorva::testing {

ScriptedKeys& ScriptedKeys::Type(std::string_view text) {
  for (char c : text) steps_.push_back(Step{Char(c), 0, {}});
  return *this;
}

ScriptedKeys& ScriptedKeys::Press(const Key& key) {
  steps_.push_back(Step{key, 0, {}});
  return *this;
}

ScriptedKeys& ScriptedKeys::Wait(double seconds) {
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
    if (step.key.empty()) {
      steps_.pop_front();
      continue;
    }
    Key key = step.key;
    steps_.pop_front();
    return key;
  }
  throw ScriptEnd{};
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dorva-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) std::abort();
  path_ = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Harness::Harness(double start)
    : time(start),
      drives(DriveFolders{home.path() + "/drive-a", home.path() + "/drive-b", home.path(),
                          home.path()}) {}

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
    if (s.kind == RecordingSpeaker::Sound::kTone && s.hertz == 150 && s.ticks == 5) ++n;
  }
  return n;
}

}  // namespace dorva::testing
