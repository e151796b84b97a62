// The drive letters of the programs' screens stand for folders: A: and B:
// for the floppy discs (set with --drive-a and --drive-b), C: for the home
// folder, and any other letter for a folder under the user's data home.
// Backslashes become slashes, and a trailing separator does no harm.
// Resolving a name touches nothing on disc: a drive's folder is made only
// where the drive is used, by EnsureRoot or Prepare.
#pragma once

#include <string>
#include <string_view>

namespace dorva {

struct DriveFolders {
  std::string a;       // folder standing for A:
  std::string b;       // folder standing for B:
  std::string c;       // folder standing for C:
  std::string others;  // D: and later become others + "/drive-d" ...
  std::string home;    // what "~" stands for

  // The documented defaults: $XDG_DATA_HOME/dorva (else ~/.local/share/dorva)
  // holds drive-a, drive-b and the other letters; C: and "~" are $HOME.
  static DriveFolders Defaults();
};

class Drives {
 public:
  explicit Drives(DriveFolders folders) : folders_(std::move(folders)) {}

  // The folder a typed directory names, without a trailing slash.
  std::string Resolve(std::string_view typed) const;
  // The file `name` inside the typed directory.
  std::string FileIn(std::string_view typed_dir, std::string_view name) const;
  // 'A' or 'B' when the typed directory is on a floppy drive, else 0.
  static char FloppyDrive(std::string_view typed);
  // The root folder of drive `letter`.
  std::string Root(char letter) const;

  // A drive folder is created the first time it is used: EnsureRoot makes
  // the root folder of drive `letter` (and the folders above it) and returns
  // it; Prepare does so for the drive of a typed directory, when it names
  // one. Both throw FatalError when the folder cannot be made.
  std::string EnsureRoot(char letter) const;
  void Prepare(std::string_view typed) const;

  const DriveFolders& folders() const { return folders_; }

 private:
  DriveFolders folders_;
};

}  // namespace dorva
