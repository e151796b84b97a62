// Record files of a fixed record length and the few whole-file operations the
// programs need. A write is durable before it returns: each record goes to
// disk in one call and is fsync'ed, so a power failure loses at most the
// record being typed. File-system errors map to the outcomes the programs
// answer with dialogs; anything else is a FatalError.
#pragma once

#include <cstdint>
#include <optional>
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
  // Told apart for the directory dialogs, so that they can say why:
  kNotADirectory,  // the path, or a part of it, is a file
  kInUse,          // another program holds the contact log's lock
};

// Maps an errno value to an outcome; throws FatalError for any other error.
FileOutcome OutcomeOfErrno(int err, std::string_view path);

class RecordFile {
 public:
  // Opens `path` for reading and writing, creating it empty when missing.
  // On failure returns nullopt and sets `outcome`.
  static std::optional<RecordFile> Open(const std::string& path, int record_length,
                                        FileOutcome* outcome);
  // Opens an existing file only for reading; nullopt when it cannot be read.
  static std::optional<RecordFile> OpenForReading(const std::string& path, int record_length);

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // File length / record length, rounded to the nearest whole number with
  // halves to even.
  int64_t Count() const;
  // Record k (from 1); bytes that were never written read as zero bytes.
  std::string Read(int64_t k) const;
  // Records first to first + count - 1 in one read, as one text of count
  // record lengths; bytes past the end of the file read as zero bytes.
  std::string ReadRecords(int64_t first, int64_t count) const;
  // Writes record k (from 1) whole and syncs it. The text is padded with
  // zero bytes or cut to the record length. Returns the outcome.
  FileOutcome Write(int64_t k, std::string_view bytes);
  void Close();
  int record_length() const { return record_length_; }

 private:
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
bool Exists(const std::string& path);
// Names of the files in a folder, sorted; empty when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);
// DOS wildcard match of one file name: "*" takes the rest of the name or of
// the extension, "?" one character or none at the end; case does not count.
bool MatchesWildcard(std::string_view name, std::string_view pattern);
// Deletes the files of `dir` whose names match `pattern`; returns how many.
int DeleteMatching(const std::string& dir, std::string_view pattern);

// Sequential text files.
std::optional<std::vector<std::string>> ReadLines(const std::string& path);
bool WriteText(const std::string& path, std::string_view text);

}  // namespace dorva
