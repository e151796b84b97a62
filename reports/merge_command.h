// The club's log of a shared contest:
//   reports --path DIR --merge redis://HOST[:PORT]/CONTEST
// reads the contest's stream whole and writes into DIR an ordinary contact
// log of every position's contacts, by date and time and numbered afresh,
// with a contest header, so that every report works on the club's log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/core/entry_stream.h"
#include "platform/core/headless.h"

namespace dorva {

// The club's log made from the stream's entries, in the stream's order.
struct MergedLog {
  std::string log;     // the records, 87 bytes each
  std::string header;  // the contest header's 142 bytes; empty when no position sent one
  // The radio's frequencies of the club's contacts, a record of the
  // frequency file for each, in the log's order; empty when no entry
  // carried one.
  std::string frequencies;
  int64_t contacts = 0;
  int64_t left_out = 0;  // time-off records and deleted contacts
  int64_t skipped = 0;   // entries that are no records of a shared contest
  std::vector<std::string> stations;  // the positions heard, in name order
};

// The newest version of each position's record stands for it (of one
// version, the later entry), so an old form that reached the stream late
// and a form written under a position's name that the position answered
// stand nowhere. The header of the first position by name that sent one is
// the club's. The contacts go by date and time (then position and record
// number), each with its new number and the radio's frequency a position
// sent for its record (the later entry); more contacts than a contact number
// reaches (99999) are a FatalError.
MergedLog MergeEntries(const std::vector<StreamFields>& entries);

// The same, entry by entry as the stream is read: what is kept of an entry
// is the record's position, number, version and 87 bytes, so that a long
// stream costs little more than its records.
class ClubLog {
 public:
  ClubLog();
  ~ClubLog();
  ClubLog(const ClubLog&) = delete;
  ClubLog& operator=(const ClubLog&) = delete;

  void Add(const StreamFields& fields);
  // Forgets every entry taken: the stream is read again from its start.
  void Clear();
  // The number of entries taken.
  int64_t entries() const { return entries_; }
  // Whether a position has sent its contest header.
  bool HasHeader() const;
  // The club's log of the entries taken; the entries are gone after it.
  // With `write`, the records are handed to it in blocks as they are made
  // and the log's `log` stays empty, so that a long log is never held whole.
  MergedLog Finish(const std::function<void(std::string_view records)>& write = {});

 private:
  struct Forms;
  std::unique_ptr<Forms> forms_;
  int64_t entries_ = 0;
};

// The --merge command, writing the club's frequency file beside its log
// when a position sent frequencies. A missing --path, a bad address, a stream whose
// next page does not come within ten seconds, a directory that already holds a
// contact log or files that cannot be written end it with a FatalError;
// on success it says on `machine.out` what it wrote.
int RunMergeCommand(HeadlessMachine& machine, const CommandLine& options);

}  // namespace dorva
