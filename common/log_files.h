// The contact log file and the contest header file of a data directory,
// read and written record by record. Every append opens the file, writes
// the record after the last whole one, syncs and closes it, so the log on
// disk is whole after every contact.
#pragma once

#include <optional>
#include <string>

#include "common/records.h"
#include "platform/core/files.h"

namespace dorva {

// More records than any contest can log (the contact-number field holds
// five digits): a longer file is no contact log, and restoring it is refused
// before anything is read.
inline constexpr int64_t kMostContactRecords = 999999;

class ContactLog {
 public:
  // Opens (creating when missing) the contact log at `path`.
  static std::optional<ContactLog> Open(const std::string& path, FileOutcome* outcome);

  int64_t Count() const { return file_.Count(); }
  // Whole records only, for a reader that must not take a torn tail.
  int64_t WholeCount() const { return file_.WholeCount(); }
  ContactRecord Read(int64_t k) const { return DecodeContact(file_.Read(k)); }
  std::string ReadBytes(int64_t k) const { return file_.Read(k); }
  FileOutcome Rewrite(int64_t k, const ContactRecord& record) {
    return file_.Write(k, EncodeContact(record));
  }

 private:
  explicit ContactLog(RecordFile file) : file_(std::move(file)) {}
  RecordFile file_;
};

// Appends one record after the last whole one: open, write, sync, close.
// A torn tail is written over; a failed write leaves the file as it was.
FileOutcome AppendContact(const std::string& path, const ContactRecord& record);

// Writes the single header record (creating the file when missing).
FileOutcome WriteHeaderFile(const std::string& path, const ContestHeader& header);
// Reads record 1; a missing or never-written file, or anything but a
// regular file, gives an all-zero record.
ContestHeader ReadHeaderFile(const std::string& path);

// A data file that a reader needs but that is missing or cannot be used
// (see OpenContactLogForReading): nothing is read of it, nor written from it.
class UnreadableInput : public FatalError {
 public:
  UnreadableInput(std::string path, std::string why, const std::string& message)
      : FatalError(message), path_(std::move(path)), why_(std::move(why)) {}
  // "DORVA-1.DTA is a FIFO".
  UnreadableInput(const std::string& path, const std::string& why) : UnreadableInput(path, why, path + " " + why) {}
  const std::string& path() const { return path_; }
  // What is wrong with it, in the words that follow its name.
  const std::string& why() const { return why_; }

 private:
  std::string path_, why_;
};

// The contact log at `path` opened for a reader that writes nothing. On
// nullopt `why` is empty when the log is missing (it then reads as an empty
// log), else the words that follow its name: it cannot be read ("is a
// FIFO", "cannot be read: Permission denied"), or it is longer than
// kMostContactRecords records, which is refused from its length alone
// before a byte of it is read.
std::optional<RecordFile> OpenContactLogForReading(const std::string& path, std::string* why);

// Why the contest header at `path` cannot be used by a reader that needs it
// whole: the words that follow its name when it is there but cannot be
// read, or holds less than one whole record. Empty when it is missing or
// can be used; `header` then holds record 1 (all zero bytes when missing).
std::string ReadHeaderFile(const std::string& path, ContestHeader* header);

}  // namespace dorva
