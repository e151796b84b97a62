// A contest shared by several logging positions through one stream: every
// record a position writes to its own log goes to the stream as an entry of
// the position's name, the record number and the record's bytes, and every
// position keeps the other positions' keys beside its own duplicate table.
// A position and a record number name one record; an entry for the same
// record replaces the one held unless its version is older (a correction
// goes with the next version, so an old form arriving late stands nowhere),
// and an entry that repeats what a reader already holds changes nothing.
// What a position sends is decided from the stream itself each time a
// connection has read it whole: exactly the records the stream lacks or
// holds in another form. An entry naming the position with a form of one of
// its records that it did not write, arriving while it serves, is answered
// at once with the position's own form in a newer version.
//
// Everyone who can add to the stream can write under any position's name;
// a position keeps watch over its own name while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/held_keys.h"
#include "common/shared_entries.h"
#include "platform/core/background.h"
#include "platform/core/command_line.h"
#include "platform/core/entry_stream.h"

namespace dorva {

class SharedContest {
 public:
  SharedContest(EntryStream& link, std::string station);

  // Takes what the link has brought; records are sent from here too, once a
  // connection has read the stream whole and the own log is known.
  void Drain();
  // Takes no more than `most` of the events the link has brought, so that
  // a key wait stays short while a long stream pours in; the rest wait in
  // the order they came.
  void DrainSome(size_t most);
  // Events the link has brought that are not yet taken.
  bool pending() const { return next_pending_ < pending_.size(); }

  // The own log's record `record` as it is now on disk (appended or
  // rewritten); sent when the stream holds it in another form or not at all.
  void Offer(int64_t record, std::string contact);
  // The radio's frequency of the own log's record `record`, from the
  // frequency file beside it; sent in a frequency entry when the stream
  // holds another or none for the record, as records are.
  void OfferFrequency(int64_t record, int64_t hertz);
  // The own contest header as it is now on disk; sent like a record, so
  // that the club's log can be given a header.
  void OfferHeader(std::string header);
  // Every record of the own log has been offered: from now on what the
  // stream lacks is sent.
  void LocalReady();
  // How the own log's record `record` reads on disk now (empty when it
  // cannot be read), asked when a connection finds the stream holding an own
  // record in another form than the one last offered: the reports' contact
  // editor may have corrected it on disk under this position's name, and the
  // form on disk is the one that stands. Without it the form last offered
  // is sent.
  void ReadOwnRecordsWith(std::function<std::string(int64_t record)> read) {
    read_own_ = std::move(read);
  }
  int64_t local_count() const { return static_cast<int64_t>(local_.size()); }

  // The position whose contact has the duplicate key `key`, or an empty text
  // when no other position has logged it.
  std::string WorkedAt(std::string_view key) const;

  // The link's descriptor that has input while entries wait to be taken.
  int WakeDescriptor() const { return link_.WakeDescriptor(); }
  const std::string& station() const { return station_; }
  bool up() const { return caught_up_; }
  // Another live position shares under this position's name: nothing is
  // read or sent until the name is free.
  bool name_in_use() const { return name_in_use_; }
  // Why the last connection went or could not be made; empty while the
  // first one is being made and once one has read the stream.
  const std::string& down_reason() const { return down_reason_; }
  // Why the server refuses the own entries for now ("server full"), or
  // empty while it takes them; they are tried again, and logging goes on.
  const std::string& held_reason() const { return held_reason_; }
  // Entries under this position's name with a form of its record (or a
  // frequency of it) that it did not write, answered with its own, since
  // the start.
  int64_t put_back() const { return put_back_; }
  // Entries passed over because they were no records of a shared contest,
  // each counted once however often the stream is read again.
  int64_t skipped() const { return skipped_; }
  // The records of the other positions held.
  int64_t others_count() const { return others_.size(); }
  // The bytes the other positions' records take.
  size_t others_bytes() const { return others_.MemoryBytes(); }
  // Own records sent since the start.
  int64_t sent_count() const { return sent_count_; }

 private:
  void Take(const SharedRecord& shared);
  void TakeOwn(const SharedRecord& shared);
  void Handle(StreamEvent& event);
  void SendWhatTheStreamLacks();
  void Send(int64_t record);
  void SendHeader();
  void TakeOwnFrequency(const SharedFrequency& shared);
  void SendFrequency(int64_t record);

  EntryStream& link_;
  const std::string station_;
  uint64_t connection_ = 0;
  bool caught_up_ = false;
  bool local_ready_ = false;
  bool name_in_use_ = false;
  std::string down_reason_;
  std::string held_reason_;
  int64_t skipped_ = 0;
  // The newest entry read on any connection, and on the connections before
  // this one: entries up to the second are counted.
  std::optional<StreamId> newest_read_;
  std::optional<StreamId> counted_through_;
  int64_t sent_count_ = 0;
  int64_t put_back_ = 0;

  std::function<std::string(int64_t)> read_own_;
  std::vector<std::string> local_;   // the own log, record k at k - 1
  // The own records as the stream holds them on this connection ("" for
  // none), and the versions of those forms.
  std::vector<std::string> stream_;
  std::vector<int64_t> stream_version_;
  // The newest version of each own record sent or read since the start:
  // the next form goes with the version after it.
  std::vector<int64_t> own_version_;
  // The own records' frequencies as offered, and as the stream holds them
  // on this connection; 0 for none.
  std::vector<int64_t> local_frequency_;
  std::vector<int64_t> stream_frequency_;
  std::string local_header_;
  std::string stream_header_;
  // The other positions' records: the key each holds.
  HeldKeys others_;
  // Events taken from the link and not yet handled, from next_pending_ on.
  std::vector<StreamEvent> pending_;
  size_t next_pending_ = 0;
};

// A shared contest in a program's background work while it lives: the key
// wait ends when entries arrive, and the idle pass takes them.
class SharedInBackground : public BackgroundTask {
 public:
  SharedInBackground(BackgroundWork& work, SharedContest& share) : work_(work), share_(share) {
    work_.Add(*this);
  }
  ~SharedInBackground() override { work_.Remove(*this); }
  SharedInBackground(const SharedInBackground&) = delete;
  SharedInBackground& operator=(const SharedInBackground&) = delete;

  // Entries are taken a slice at a time: while some wait, the task is due
  // again at once, so that key waits come between the slices. A key that
  // arrives during a slice waits for its end, and Enter on a call takes one
  // slice more: a slice of the longest streams takes a few milliseconds.
  static constexpr size_t kSlice = 1000;
  int WaitDescriptor() const override { return share_.WakeDescriptor(); }
  int64_t MsUntilDue(int64_t) const override { return share_.pending() ? 0 : kNoMoment; }
  void Run(int64_t) override { share_.DrainSome(kSlice); }

 private:
  BackgroundWork& work_;
  SharedContest& share_;
};

// What a command line asks of a shared contest: --share URL and
// --station NAME.
struct ShareChoice {
  ShareAddress address;
  std::string station;  // in capitals
};

// The choice, or nullopt without --share; a mistake in either option (or
// --station without --share) is said in `mistake`. Whether this build can
// make the link is the link's to say.
std::optional<ShareChoice> ShareChoiceOf(const CommandLine& options, std::string* mistake);

// The password of --share-password-file, else of the environment.
std::string SharePasswordOf(const CommandLine& options);

}  // namespace dorva
