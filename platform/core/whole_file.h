// A file replaced whole. Its new text goes to a temporary file beside it, in
// the same folder and so on the same disk, which is synced and then renamed
// over the old file, and the folder is synced after it: a reader, a program
// killed part way or a disk that fills up finds the old file whole or the new
// one whole, never a part of either. A write that fails removes the temporary
// file and says why, and the temporary files a killed program left of the
// same file are removed by the next write of it. A file whose name is a
// symbolic link replaces the file the link names, and the link stays.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/files.h"

namespace dorva {

// What became of a file written whole: kOk, or the outcome of the fault and
// its reason in the system's words ("No space left on device").
struct WriteResult {
  FileOutcome outcome = FileOutcome::kOk;
  std::string reason;
  int error = 0;  // the errno of the fault
  bool ok() const { return outcome == FileOutcome::kOk; }
};

class WholeFileWriter {
 public:
  // Makes the temporary file for `path`; nullopt, with the fault in
  // `result`, when none can be made there. A name that is a device or a
  // named pipe (/dev/null, say) is no file to replace: the text is written
  // into it as it comes.
  static std::optional<WholeFileWriter> Begin(const std::string& path, WriteResult* result);

  WholeFileWriter(WholeFileWriter&& other) noexcept;
  // An assigned writer first gives up its own file, as the destructor does.
  WholeFileWriter& operator=(WholeFileWriter&& other) noexcept;
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;
  // A writer that was not committed leaves the old file as it was and
  // removes its temporary file.
  ~WholeFileWriter();

  // Adds `bytes` to the new text. After a fault nothing more is written and
  // the fault stays for Commit().
  void Append(std::string_view bytes);
  // Whether a write has failed; Commit() then says why.
  bool failed() const { return !fault_.ok(); }
  // Writes out and syncs the new file, the old one still in its place, so
  // that several files can all be on disk before any of them takes its
  // place. On a fault the temporary file is removed.
  WriteResult Sync();
  // Sync() if not done yet, then puts the new file in the old one's place;
  // on a fault the old file stays and the temporary one is removed.
  WriteResult Commit();
  // The file whose place the new one takes (a link's target).
  const std::string& path() const { return path_; }

 private:
  WholeFileWriter(int fd, std::string path, std::string temporary)
      : fd_(fd), path_(std::move(path)), temporary_(std::move(temporary)) {}
  void Flush();
  void Fail(int err);
  void Discard();

  int fd_ = -1;
  std::string path_;
  std::string temporary_;  // empty for a device or a pipe written in place
  std::string pending_;    // appended bytes not yet written
  WriteResult fault_;
  bool synced_ = false;    // the new file is on disk and closed
};

// `bytes` as the whole of the file at `path`, by the writer above.
WriteResult WriteFileWhole(const std::string& path, std::string_view bytes);

// The system's words for a fault's errno ("Permission denied").
std::string ReasonOfErrno(int err);

}  // namespace dorva
