// The drive letters of the programs' screens stand for folders: A: and B:
// for the floppy discs (set with --drive-a and --drive-b), C: for the home
// folder, and any other letter for a folder under the user's data home.
// Backslashes become slashes, and a trailing separator does no harm.
#pragma once

#include <string>
#include <string_view>

namespace dorva {

struct DriveFolders {
  std::string a;       // folder standing for A:
  std::string b;       // folder standing for B:
  std::string c;       // folder standing for C:
  std::string others;  // D: and later become others + "/drive-d" ...

  // The documented defaults: $XDG_DATA_HOME/dorva (else ~/.local/share/dorva)
  // holds drive-a, drive-b and the other letters; C: is $HOME.
  static DriveFolders Defaults();
};

class Drives {
 public:
  explicit Drives(DriveFolders folders) : folders_(std::move(folders)) {}

  // The folder a typed directory names, without a trailing slash. A drive
  // folder is created the first time it is used.
  std::string Resolve(std::string_view typed) const;
  // The file `name` inside the typed directory.
  std::string FileIn(std::string_view typed_dir, std::string_view name) const;
  // 'A' or 'B' when the typed directory is on a floppy drive, else 0.
  static char FloppyDrive(std::string_view typed);
  // The root folder of drive `letter` (created when first used).
  std::string Root(char letter) const;

  const DriveFolders& folders() const { return folders_; }

 private:
  DriveFolders folders_;
};

}  // namespace dorva
