// The records of a shared contest: their entries, what a position holds of
// the others, and what it sends.
#include "logger/share.h"

#include <algorithm>

#include "common/log_files.h"
#include "common/records.h"
#include "common/text.h"

namespace dorva {

namespace {

// Turns records into three-field stream entries and back, and tracks which of them each side
// holds. Own records sit in local_ as offered and in stream_ as the stream is known to hold them,
// while contacts of other positions sit in others_ by origin and in keys_ by duplicate key. Drain
// applies arriving events in order, and Offer and LocalReady feed the own side. Both ways end in
// Send, which adds only records where local_ and stream_ differ. Nothing is sent until the stream
// has been read to its end and LocalReady has been called.
constexpr const char* kStationField = "station";
constexpr const char* kRecordField = "record";
constexpr const char* kContactField = "contact";

// The duplicate-key field of a record's bytes.
std::string_view KeyField(std::string_view contact) {
  // The contact must already have its full length, since substr throws when the offset lies past
  // the end; DecodeSharedRecord checks this first.
  const auto& field = kContactLayout[0];
  return contact.substr(static_cast<size_t>(field.offset), static_cast<size_t>(field.width));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int64_t> RecordNumber(std::string_view text) {
  // The six-character limit keeps stoll within range, and refusing a leading zero gives each
  // number one spelling: "7" passes, "07" and "0" do not.
  if (text.empty() || text.size() > 6 || text[0] == '0') return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  int64_t n = std::stoll(std::string(text));
  if (n > kMostContactRecords) return std::nullopt;
  return n;
}

bool IsPrintable(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) {
    // Without the unsigned cast, bytes from 128 up would be negative where char is signed and
    // would fail the test; as written they pass.
    auto b = static_cast<unsigned char>(c);
    return b >= 32 && b != 127;
  });
}

// Blank (a time-off record), or band part, mode part and a call sign with
// nothing but blanks after it.
bool IsKeyField(std::string_view field) {
  std::string key = TrimRight(field);
  if (key.empty()) return true;
  // Four digits and at least one more character; checking the digits here also means stoi below
  // cannot throw.
  if (key.size() < 5 || !std::all_of(key.begin(), key.begin() + 4, IsDigit)) return false;
  int band = std::stoi(key.substr(0, 2));
  int mode = std::stoi(key.substr(2, 2));
  // "0412K1AB" gives band 4 and mode 12 and passes; "0312K1AB" gives band 3 and is refused.
  if (band != 0 && (band < 4 || band > 18)) return false;
  if (mode != 0 && mode != 12 && mode != 18 && mode != 24 && mode != 30 && mode != 36 && mode != 43 &&
      mode != 50 && mode != 57) {
    return false;
  }
  return key.find(' ', 4) == std::string::npos;
}

}  // namespace

bool IsStationName(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); });
}

StreamFields EncodeSharedRecord(const SharedRecord& shared) {
  return {{kStationField, shared.station},
          {kRecordField, std::to_string(shared.record)},
          {kContactField, shared.contact}};
}

std::optional<SharedRecord> DecodeSharedRecord(const StreamFields& fields) {
  if (fields.size() != 3) return std::nullopt;
  const std::string* station = nullptr;
  const std::string* record = nullptr;
  const std::string* contact = nullptr;
  for (const auto& [name, value] : fields) {
    const std::string** slot = name == kStationField  ? &station
                               : name == kRecordField ? &record
                               : name == kContactField ? &contact
                                                       : nullptr;
    // An unknown or repeated name is refused. With exactly three fields, that leaves all three
    // pointers set after the loop, whatever the order of the fields.
    if (slot == nullptr || *slot != nullptr) return std::nullopt;
    *slot = &value;
  }
  if (!IsStationName(*station)) return std::nullopt;
  std::optional<int64_t> number = RecordNumber(*record);
  if (!number) return std::nullopt;
  if (contact->size() != static_cast<size_t>(kContactLength) || !IsPrintable(*contact)) return std::nullopt;
  if (!IsKeyField(KeyField(*contact))) return std::nullopt;
  return SharedRecord{*station, *number, *contact};
}

SharedContest::SharedContest(EntryStream& link, std::string station)
    : link_(link), station_(std::move(station)) {}

// A decoded station name holds only capitals and digits, so the slash keeps origins distinct:
// "A1/2" and "A/12" cannot be confused.
std::string SharedContest::OriginName(const std::string& station, int64_t record) {
  return station + "/" + std::to_string(record);
}

void SharedContest::Drain() {
  for (StreamEvent& event : link_.Take()) {
    switch (event.kind) {
      case StreamEvent::Kind::kJoined:
        // The stream is read again from its start: what it holds of the own
        // records is learnt afresh. The other positions' records stay, and
        // reading them again changes nothing.
        connection_ = event.connection;
        // Holds back Offer until the stream is read through again; with stream_ just cleared,
        // records already there would otherwise be sent twice.
        caught_up_ = false;
        stream_.clear();
        break;
      case StreamEvent::Kind::kEntry:
        // Entries left over from an earlier connection must not fill stream_, which describes the
        // current one only.
        if (event.connection != connection_) break;
        if (std::optional<SharedRecord> shared = DecodeSharedRecord(event.fields)) {
          Take(*shared);
        } else {
          ++skipped_;
        }
        break;
      case StreamEvent::Kind::kCaughtUp:
        if (event.connection != connection_) break;
        caught_up_ = true;
        // The reason for the last drop outlives a new join and is cleared only once the stream has
        // been read to its end.
        down_reason_.clear();
        SendWhatTheStreamLacks();
        break;
      case StreamEvent::Kind::kDown:
        caught_up_ = false;
        down_reason_ = event.reason;
        break;
    }
  }
}

void SharedContest::Take(const SharedRecord& shared) {
  // Own records update stream_ alone and never reach keys_, so WorkedAt does not report this
  // position's own contacts. A later entry for the same record replaces the earlier one.
  if (shared.station == station_) {
    auto at = static_cast<size_t>(shared.record - 1);
    if (stream_.size() <= at) stream_.resize(at + 1);
    stream_[at] = shared.contact;
    return;
  }
  std::string origin = OriginName(shared.station, shared.record);
  std::string key = TrimRight(KeyField(shared.contact));
  auto held = others_.find(origin);
  if (held != others_.end()) {
    if (held->second == key) return;
    // The record now has a different key, so its old key must stop matching before the new one is
    // entered.
    Forget(origin);
  }
  others_[origin] = key;
  // A blank key is remembered in others_ but not indexed, so it never counts as a duplicate.
  if (!key.empty()) keys_[key].push_back({shared.station, shared.record});
}

void SharedContest::Forget(const std::string& origin) {
  auto held = others_.find(origin);
  if (held == others_.end()) return;
  auto bucket = keys_.find(held->second);
  if (bucket != keys_.end()) {
    std::vector<Origin>& origins = bucket->second;
    std::erase_if(origins, [&](const Origin& o) { return OriginName(o.station, o.record) == origin; });
    if (origins.empty()) keys_.erase(bucket);
  }
  // Erased last, because the bucket lookup above still needs the key stored in this element.
  others_.erase(held);
}

void SharedContest::Offer(int64_t record, std::string contact) {
  if (record < 1) return;
  auto at = static_cast<size_t>(record - 1);
  // Records count from 1. Offering record 3 first leaves slots 0 and 1 empty, and Send passes over
  // empty slots.
  if (local_.size() <= at) local_.resize(at + 1);
  local_[at] = std::move(contact);
  if (caught_up_ && local_ready_) Send(record);
}

void SharedContest::LocalReady() {
  local_ready_ = true;
  if (caught_up_) SendWhatTheStreamLacks();
}

void SharedContest::SendWhatTheStreamLacks() {
  if (!local_ready_) return;
  for (size_t k = 1; k <= local_.size(); ++k) Send(static_cast<int64_t>(k));
}

void SharedContest::Send(int64_t record) {
  auto at = static_cast<size_t>(record - 1);
  const std::string& contact = local_[at];
  // Callers pass a record between 1 and local_.size(); an empty slot is a gap that was never
  // filled.
  if (contact.empty()) return;
  if (stream_.size() <= at) stream_.resize(at + 1);
  if (stream_[at] == contact) return;
  // Held as sent at once, so that the entry goes once on this connection;
  // a connection that drops before it lands reads the stream again.
  stream_[at] = contact;
  link_.Add(connection_, EncodeSharedRecord({station_, record, contact}));
  ++sent_count_;
}

std::string SharedContest::WorkedAt(std::string_view key) const {
  // Trimmed just as Take trims its keys, so padding does not prevent a match. With several
  // origins, the one entered first among those still held is named.
  auto bucket = keys_.find(std::string(TrimRight(key)));
  if (bucket == keys_.end() || bucket->second.empty()) return "";
  return bucket->second.front().station;
}

}  // namespace dorva
