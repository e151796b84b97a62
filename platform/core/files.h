// Record files of a fixed record length and the few whole-file operations the
// programs need. A write is durable before it returns: each record goes to
// disk in one call and is fsync'ed, so a power failure loses at most the
// record being typed, and a write that fails part way is undone, so the
// file never keeps a torn record. Only regular files are data files: a pipe
// or a device in their place is refused, never waited on. File-system errors
// map to the outcomes the programs answer with dialogs; anything else is a
// FatalError.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

// An error no dialog can answer; the program ends with its message after the
// terminal is restored.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FileOutcome {
  kOk,
  kMissingDirectory,  // no such directory, or a name the system refuses
  kChooseAgain,       // permission denied, read-only
  kDiskFull,          // no room left on the disk, the quota or the file size limit
  // Told apart for the directory dialogs, so that they can say why:
  kNotADirectory,  // the path, or a part of it, is a file
  kInUse,          // another program holds the contact log's lock
};

// What the command line asks for cannot be done; the program ends with its
// message and the status of a wrong command line.
class UsageError : public FatalError {
 public:
  using FatalError::FatalError;
};

// Maps an errno value to an outcome; throws FatalError for any other error.
FileOutcome OutcomeOfErrno(int err, std::string_view path);

// A few plain words on why a file of the data directory could not be opened
// or written, the one text every screen places after its own words ("the
// contact log cannot be written, ").
std::string ReasonOf(FileOutcome outcome);

class RecordFile {
 public:
  // Opens `path` for reading and writing, creating it empty when missing.
  // On failure returns nullopt and sets `outcome`; anything but a regular
  // file is refused as kMissingDirectory.
  static std::optional<RecordFile> Open(const std::string& path, int record_length,
                                        FileOutcome* outcome);
  // Opens an existing regular file only for reading; nullopt when it cannot
  // be read or is no regular file.
  static std::optional<RecordFile> OpenForReading(const std::string& path, int record_length);
  // The same, telling a missing file from one that is there but cannot be
  // read: on nullopt `why` is empty for a missing file (or a missing folder
  // on its way), else a few words that follow the file's name ("is a FIFO",
  // "is a directory", "cannot be read: Permission denied"). Nothing but a
  // regular file is opened, so a device or a pipe is never touched.
  static std::optional<RecordFile> OpenForReading(const std::string& path, int record_length,
                                                  std::string* why);

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // File length / record length, rounded to the nearest whole number with
  // halves to even.
  // For readers that write nothing; a writer appends after WholeCount().
  int64_t Count() const;
  // The records that are there whole: a torn tail left by a crash or by
  // another program is no record.
  int64_t WholeCount() const;
  // The length of the file in bytes.
  int64_t Length() const;
  // Record k (from 1); bytes that were never written read as zero bytes.
  std::string Read(int64_t k) const;
  // Records first to first + count - 1 in one read, as one text of count
  // record lengths; bytes past the end of the file read as zero bytes.
  std::string ReadRecords(int64_t first, int64_t count) const;
  // The same into `bytes`, whose room is kept from one read to the next, so
  // that a reader of a long file allocates and clears no buffer per read.
  void ReadRecordsInto(int64_t first, int64_t count, std::string& bytes) const;
  // Writes record k (from 1) whole and syncs it. The text is padded with
  // zero bytes or cut to the record length. A write that fails or is short
  // is undone at once: the bytes it replaced are put back and the file is cut
  // back to its length before the write. Returns the outcome.
  FileOutcome Write(int64_t k, std::string_view bytes);
  // Whole records from `first` on in one write and one sync, for a file
  // written from start to end as a copy; a failed write is not undone.
  FileOutcome WriteRecords(int64_t first, std::string_view bytes);
  // Cuts the file to its first `count` records.
  FileOutcome Truncate(int64_t count);
  void Close();
  int record_length() const { return record_length_; }

 private:
  // Opens with `flags`; a regular file only, and never blocking on a pipe.
  static int OpenRegular(const std::string& path, int flags, int* err);
  // Puts back `before` at `at` and the length `length` after a failed write.
  void Undo(int64_t at, const std::string& before, int64_t length);

  RecordFile(int fd, int record_length, std::string path)
      : fd_(fd), record_length_(record_length), path_(std::move(path)) {}
  int fd_ = -1;
  int record_length_ = 0;
  std::string path_;
};

// Creates one directory (its parent must exist). Returns the outcome.
FileOutcome MakeDirectory(const std::string& path);
// Creates a directory and its missing parents; throws FatalError on failure.
void MakeDirectories(const std::string& path);
// The same for a directory the user typed: on failure returns the outcome
// and puts the reason in `why`, in a few plain words ("permission denied").
FileOutcome MakeDirectories(const std::string& path, std::string* why);
// Whether `path` is a directory that files can be made in: kOk;
// kMissingDirectory when it or a parent is missing; kNotADirectory when it
// or a parent is a file; kChooseAgain, with the reason in `why`, when it
// cannot be reached or written.
FileOutcome CheckDirectory(const std::string& path, std::string* why);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
bool Exists(const std::string& path);
// Whether both names reach one file, links followed: the same device and
// inode, whatever the names. False when either is missing.
bool SameFile(const std::string& a, const std::string& b);
// Names of the files in a folder, sorted; empty when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);
// DOS wildcard match of one file name: "*" takes the rest of the name or of
// the extension, "?" one character or none at the end; case does not count.
bool MatchesWildcard(std::string_view name, std::string_view pattern);
// Deletes the files of `dir` whose names match `pattern`; returns how many.
int DeleteMatching(const std::string& dir, std::string_view pattern);

// The whole new contents of a file.
struct FileImage {
  std::string path;
  std::string bytes;
};
// Gives every file its image so that none is ever left part written: each
// image goes to a temporary file beside its file and is synced, and only
// once all of them are on disk do they take their files' names, so each
// file holds either all of its old bytes or all of its new ones (see
// platform/whole_file.h, which writes them). When any image cannot be
// written, no file is touched, the temporary files are removed, and the
// outcome says why.
FileOutcome ReplaceFilesWhole(std::span<const FileImage> images);

// The folder that holds the running program's own file, so that a program
// finds what is installed beside it wherever the installation was put;
// empty when the system does not tell.
std::string RunningProgramFolder();

// Sequential text files.
std::optional<std::vector<std::string>> ReadLines(const std::string& path);
bool WriteText(const std::string& path, std::string_view text);

}  // namespace dorva
