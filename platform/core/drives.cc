// Drive letters and DOS-style paths mapped onto folders.
#include "platform/core/drives.h"

#include <cstdlib>

#include "platform/core/files.h"

namespace dorva {

namespace {

// A variable that is set but empty counts as not set, so no path is built on an empty folder name.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return (value != nullptr && *value != '\0') ? std::string(value) : fallback;
}

bool HasDriveLetter(std::string_view typed) {
  return typed.size() >= 2 && typed[1] == ':' &&
         ((typed[0] >= 'A' && typed[0] <= 'Z') || (typed[0] >= 'a' && typed[0] <= 'z'));
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// With HOME=/home/u and no XDG_DATA_HOME, the data folder is /home/u/.local/share/dorva and A: is
// its drive-a. Home fills two fields, for C: and for "~".
DriveFolders DriveFolders::Defaults() {
  std::string home = EnvOr("HOME", "/tmp");
  std::string data = EnvOr("XDG_DATA_HOME", home + "/.local/share") + "/dorva";
  return DriveFolders{data + "/drive-a", data + "/drive-b", home, data, home};
}

std::string Drives::Root(char letter) const {
  // Upper and lower case lie 32 apart in ASCII: "a" is 97 and "A" is 65.
  char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  std::string root;
  switch (upper) {
    case 'A': root = folders_.a; break;
    case 'B': root = folders_.b; break;
    case 'C': root = folders_.c; break;
    // "D" (68) becomes "d" (100), giving the folder "drive-d". The letter is not checked here;
    // callers in this file pass one that HasDriveLetter accepted.
    default: root = folders_.others + "/drive-" + static_cast<char>(upper + 32); break;
  }
  return root;
}

std::string Drives::EnsureRoot(char letter) const {
  std::string root = Root(letter);
  MakeDirectories(root);
  return root;
}

// A typed text without a drive letter leaves the disc untouched.
void Drives::Prepare(std::string_view typed) const {
  typed = Trim(typed);
  if (HasDriveLetter(typed)) EnsureRoot(typed[0]);
}

char Drives::FloppyDrive(std::string_view typed) {
  typed = Trim(typed);
  if (!HasDriveLetter(typed)) return 0;
  char upper = (typed[0] >= 'a') ? static_cast<char>(typed[0] - 32) : typed[0];
  return (upper == 'A' || upper == 'B') ? upper : 0;
}

// "a:\logs\" becomes "a:/logs/", then A:'s root + "/logs/", and loses its last slash at the end.
// "A:logs" gives the same folder, as drives have no current directory here. A path of just "/"
// keeps its slash.
std::string Drives::Resolve(std::string_view typed) const {
  std::string path(Trim(typed));
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (HasDriveLetter(path)) {
    std::string rest = path.substr(2);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    std::string root = Root(path[0]);
    path = rest.empty() ? root : root + "/" + rest;
  } else if (path == "~" || path.rfind("~/", 0) == 0) {
    // Dropping only the "~" keeps the slash: "~/x" adds "/x" to the home folder. "~name" is left
    // as typed.
    path = folders_.home + path.substr(1);
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string Drives::FileIn(std::string_view typed_dir, std::string_view name) const {
  std::string dir = Resolve(typed_dir);
  // With no directory typed the name stays relative to the working directory; joining with a slash
  // would put it in the root.
  if (dir.empty()) return std::string(name);
  return dir == "/" ? "/" + std::string(name) : dir + "/" + std::string(name);
}

}  // namespace dorva
