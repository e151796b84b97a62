// The records of a shared contest: their entries, what a position holds of
// the others, and what it sends.
#include "common/shared_contest.h"

#include <algorithm>

#include "common/frequency_file.h"
#include "common/records.h"
#include "common/shared_entries.h"
#include "common/text.h"

namespace dorva {

// Keeps one station's contacts in step with a stream of entries that several stations add to.
// Drain takes in the stream's events: own records go to stream_, the picture of what the stream
// already holds, and those of others are indexed by dupe key for WorkedAt. Offer and OfferHeader
// store local data, which is sent only once the stream is caught up and LocalReady has been
// called. Sending compares local_ with stream_, so repeated calls send nothing twice on one
// connection.
SharedContest::SharedContest(EntryStream& link, std::string station)
    : link_(link), station_(std::move(station)) {}

void SharedContest::Drain() {
  if (pending()) DrainSome(SIZE_MAX);
  DrainSome(SIZE_MAX);
}

void SharedContest::DrainSome(size_t most) {
  if (!pending()) {
    pending_ = link_.Take();
    next_pending_ = 0;
  }
  for (size_t taken = 0; taken < most && pending(); ++taken) Handle(pending_[next_pending_++]);
  if (!pending()) {
    // The room of a long slice goes back once it is handled.
    if (pending_.capacity() > 4 * SharedInBackground::kSlice) {
      std::vector<StreamEvent>().swap(pending_);
    } else {
      pending_.clear();
    }
    next_pending_ = 0;
  }
}

void SharedContest::Handle(StreamEvent& event) {
  switch (event.kind) {
    case StreamEvent::Kind::kJoined:
      // The stream is read again from its start: what it holds of the own
      // records is learnt afresh. The other positions' records stay, and
      // reading them again changes nothing.
      connection_ = event.connection;
      caught_up_ = false;
      held_reason_.clear();
      name_in_use_ = false;
      stream_.clear();
      stream_version_.clear();
      stream_frequency_.clear();
      stream_header_.clear();
      counted_through_ = newest_read_;
      break;
    case StreamEvent::Kind::kEntry: {
      if (event.connection != connection_) break;
      std::optional<StreamId> id = ParseStreamId(event.id);
      if (id && (!newest_read_ || *newest_read_ < *id)) newest_read_ = id;
      if (std::optional<SharedRecord> shared = DecodeSharedRecord(event.fields)) {
        Take(*shared);
      } else if (std::optional<SharedHeader> header = DecodeSharedHeader(event.fields)) {
        if (header->station == station_) stream_header_ = header->header;
      } else if (std::optional<SharedFrequency> frequency = DecodeSharedFrequency(event.fields)) {
        // The other positions' frequencies are the club log's; a position
        // keeps only the keys.
        if (frequency->station == station_) TakeOwnFrequency(*frequency);
      } else if (!id || !counted_through_ || *counted_through_ < *id) {
        // An entry an earlier connection read has been counted already.
        ++skipped_;
      }
      break;
    }
    case StreamEvent::Kind::kHeld:
      if (event.connection == connection_) held_reason_ = event.reason;
      break;
    case StreamEvent::Kind::kCaughtUp:
      if (event.connection != connection_) break;
      caught_up_ = true;
      down_reason_.clear();
      SendWhatTheStreamLacks();
      break;
    case StreamEvent::Kind::kDown:
      caught_up_ = false;
      held_reason_.clear();
      name_in_use_ = false;
      down_reason_ = event.reason;
      break;
    case StreamEvent::Kind::kRefused:
      caught_up_ = false;
      held_reason_.clear();
      name_in_use_ = true;
      down_reason_ = event.reason;
      break;
  }
}

void SharedContest::Take(const SharedRecord& shared) {
  if (shared.station == station_) {
    TakeOwn(shared);
    return;
  }
  others_.Take(shared.station, shared.record, TrimRight(KeyFieldOf(shared.contact)), shared.version);
}

void SharedContest::TakeOwn(const SharedRecord& shared) {
  const int64_t record = shared.record;
  auto at = static_cast<size_t>(record - 1);
  if (stream_.size() <= at) {
    stream_.resize(at + 1);
    stream_version_.resize(at + 1);
  }
  if (own_version_.size() <= at) own_version_.resize(at + 1);
  own_version_[at] = std::max(own_version_[at], shared.version);
  // An older form than the one the stream holds stands at no reader: one
  // sent before a correction and held up on the way, say.
  if (!stream_[at].empty() && !Supersedes(shared.version, stream_version_[at])) return;
  stream_[at] = shared.contact;
  stream_version_[at] = shared.version;
  // While the position serves, every reader takes this form now. The
  // position's own form is put back at once unless the form on disk is this
  // one (the reports' editor corrected it under this name). A record the
  // position does not hold is left alone: its log may be the one that lacks
  // it.
  if (!caught_up_ || !local_ready_ || at >= local_.size() || local_[at].empty()) return;
  if (shared.contact == local_[at]) return;
  if (read_own_) {
    std::string on_disk = read_own_(record);
    if (on_disk == shared.contact) {
      local_[at] = std::move(on_disk);
      return;
    }
    if (!on_disk.empty()) local_[at] = std::move(on_disk);
  }
  ++put_back_;
  Send(record);
}

void SharedContest::TakeOwnFrequency(const SharedFrequency& shared) {
  auto at = static_cast<size_t>(shared.record - 1);
  if (stream_frequency_.size() <= at) stream_frequency_.resize(at + 1);
  stream_frequency_[at] = shared.hertz;
  // Another frequency under the own name while the position serves is put
  // right at once, as a record's form is; one the position never offered
  // (a program that does not follow the radio here) is left alone.
  if (!caught_up_ || !local_ready_ || at >= local_frequency_.size() || local_frequency_[at] == 0) return;
  if (local_frequency_[at] == shared.hertz) return;
  ++put_back_;
  SendFrequency(shared.record);
}

void SharedContest::OfferFrequency(int64_t record, int64_t hertz) {
  if (record < 1 || hertz < 1 || hertz > kHighestFrequency) return;
  auto at = static_cast<size_t>(record - 1);
  if (local_frequency_.size() <= at) local_frequency_.resize(at + 1);
  local_frequency_[at] = hertz;
  if (caught_up_ && local_ready_) SendFrequency(record);
}

void SharedContest::SendFrequency(int64_t record) {
  auto at = static_cast<size_t>(record - 1);
  if (at >= local_frequency_.size() || local_frequency_[at] == 0) return;
  if (stream_frequency_.size() <= at) stream_frequency_.resize(at + 1);
  if (stream_frequency_[at] == local_frequency_[at]) return;
  stream_frequency_[at] = local_frequency_[at];
  link_.Add(connection_, EncodeSharedFrequency({station_, record, local_frequency_[at]}));
}

void SharedContest::Offer(int64_t record, std::string contact) {
  if (record < 1) return;
  auto at = static_cast<size_t>(record - 1);
  // Records may come out of order: offering record 5 first leaves four empty places, which Send
  // passes over.
  if (local_.size() <= at) local_.resize(at + 1);
  local_[at] = std::move(contact);
  if (caught_up_ && local_ready_) Send(record);
}

// Catching up and local readiness may come in either order; whichever is second starts the
// sending.
void SharedContest::LocalReady() {
  local_ready_ = true;
  if (caught_up_) SendWhatTheStreamLacks();
}

void SharedContest::OfferHeader(std::string header) {
  local_header_ = std::move(header);
  if (caught_up_ && local_ready_) SendHeader();
}

void SharedContest::SendWhatTheStreamLacks() {
  if (!local_ready_) return;
  SendHeader();
  for (size_t k = 1; k <= local_.size(); ++k) {
    const size_t at = k - 1;
    if (read_own_ && at < stream_.size() && !stream_[at].empty() && stream_[at] != local_[at]) {
      std::string on_disk = read_own_(static_cast<int64_t>(k));
      if (!on_disk.empty()) local_[at] = std::move(on_disk);
    }
    Send(static_cast<int64_t>(k));
  }
  for (size_t k = 1; k <= local_frequency_.size(); ++k) SendFrequency(static_cast<int64_t>(k));
}

void SharedContest::SendHeader() {
  if (local_header_.empty() || local_header_ == stream_header_) return;
  // Noted before sending, so the same header is not added again until a join clears the note.
  stream_header_ = local_header_;
  link_.Add(connection_, EncodeSharedHeader({station_, local_header_}));
}

void SharedContest::Send(int64_t record) {
  auto at = static_cast<size_t>(record - 1);
  const std::string& contact = local_[at];
  if (contact.empty()) return;
  if (stream_.size() <= at) {
    stream_.resize(at + 1);
    stream_version_.resize(at + 1);
  }
  if (own_version_.size() <= at) own_version_.resize(at + 1);
  if (stream_[at] == contact) return;
  // A version after every one of the record sent or read, so that the form
  // stands over any older entry that reaches the stream after it.
  const int64_t version =
      std::min(kMostSharedVersion, std::max(own_version_[at], stream_version_[at]) + 1);
  // Held as sent at once, so that the entry goes once on this connection;
  // a connection that drops before it lands reads the stream again.
  stream_[at] = contact;
  stream_version_[at] = version;
  own_version_[at] = version;
  link_.Add(connection_, EncodeSharedRecord({station_, record, contact, version}));
  ++sent_count_;
}

std::string SharedContest::WorkedAt(std::string_view key) const {
  return std::string(others_.WorkedAt(TrimRight(key)));
}

std::optional<ShareChoice> ShareChoiceOf(const CommandLine& options, std::string* mistake) {
  std::string url = options.Own("--share");
  std::string station = Upper(options.Own("--station"));
  if (url.empty()) {
    if (!station.empty()) *mistake = "--station goes with --share";
    return std::nullopt;
  }
  if (!IsStationName(station)) {
    *mistake = "--share needs --station NAME, one to eight letters or digits";
    return std::nullopt;
  }
  std::string error;
  std::optional<ShareAddress> address = ParseShareAddress(url, &error);
  if (!address) {
    *mistake = "--share " + ShownAddress(url) + ": " + error;
    return std::nullopt;
  }
  return ShareChoice{*address, station};
}

std::string SharePasswordOf(const CommandLine& options) {
  return SharePassword(options.Own("--share-password-file"));
}

}  // namespace dorva
