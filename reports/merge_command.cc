// The club's log of a shared contest, read from its stream and written as
// one data directory.
#include "reports/merge_command.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

#include "common/contact_number.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/shared_contest.h"
#include "common/shared_entries.h"
#include "common/text.h"
#include "platform/files.h"
#include "platform/redis_link.h"

namespace dorva {

namespace {

// The longest wait for the next page of the stream.
constexpr auto kPageLimit = std::chrono::seconds(10);

constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// "17 Sep 91" as 19910917; a date of another form sorts after every other.
int64_t DateOrder(std::string_view date) {
  std::string text = Upper(Trim(date));
  if (text.size() != 9 || text[2] != ' ' || text[6] != ' ') return INT64_MAX;
  auto month = std::find(kMonths.begin(), kMonths.end(), text.substr(3, 3));
  std::string day = text.substr(0, 2), year = text.substr(7, 2);
  auto digits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (month == kMonths.end() || !digits(day) || !digits(year)) return INT64_MAX;
  int64_t yy = std::stoll(year);
  int64_t full_year = yy < 50 ? 2000 + yy : 1900 + yy;
  return full_year * 10000 + (month - kMonths.begin() + 1) * 100 + std::stoll(day);
}


// Every entry the stream holds, read on one connection to its end. The
// stream comes in pages of entries; it may be as long as it likes, so long
// as each page comes within the limit. What failed is said: the
// connection's last trouble, else that the server went silent.
std::vector<StreamFields> ReadStream(const ShareAddress& address, const std::string& password) {
  std::string error;
  std::unique_ptr<EntryStream> link = MakeRedisLink(address, password, &error);
  if (!link) throw FatalError("--merge: " + error);
  std::vector<StreamFields> entries;
  uint64_t connection = 0;
  bool joined = false;
  std::string down;
  auto until = std::chrono::steady_clock::now() + kPageLimit;
  while (std::chrono::steady_clock::now() < until) {
    for (StreamEvent& event : link->Take()) {
      if (event.kind == StreamEvent::Kind::kJoined || event.kind == StreamEvent::Kind::kEntry) {
        until = std::chrono::steady_clock::now() + kPageLimit;
      }
      switch (event.kind) {
        case StreamEvent::Kind::kJoined:
          connection = event.connection;
          joined = true;
          entries.clear();
          break;
        case StreamEvent::Kind::kEntry:
          if (event.connection == connection) entries.push_back(std::move(event.fields));
          break;
        case StreamEvent::Kind::kCaughtUp:
          if (event.connection == connection) return entries;
          break;
        case StreamEvent::Kind::kDown:
        case StreamEvent::Kind::kRefused:  // none: the merge claims no name
          down = event.reason;
          break;
        case StreamEvent::Kind::kHeld:
          break;
      }
    }
    WaitForEvents(*link, 100);
  }
  const std::string seconds = std::to_string(kPageLimit.count());
  if (down.empty()) {
    down = !joined ? "no answer from the server within " + seconds + " seconds"
                   : "the server sent nothing for " + seconds + " seconds after " + std::to_string(entries.size()) +
                         " entries";
  }
  throw FatalError("--merge: the stream " + address.stream + " could not be read: " + down);
}

}  // namespace

MergedLog MergeEntries(const std::vector<StreamFields>& entries) {
  MergedLog merged;
  // Each record's form as it stands: the newest version, the later entry of
  // one version.
  std::map<std::pair<std::string, int64_t>, std::pair<int64_t, std::string>> records;
  std::map<std::string, std::string> headers;
  for (const StreamFields& fields : entries) {
    if (std::optional<SharedRecord> record = DecodeSharedRecord(fields)) {
      auto [held, first] = records.try_emplace({record->station, record->record}, record->version, record->contact);
      if (!first && Supersedes(record->version, held->second.first)) {
        held->second = {record->version, std::move(record->contact)};
      }
      headers.try_emplace(record->station);
    } else if (std::optional<SharedHeader> header = DecodeSharedHeader(fields)) {
      headers[header->station] = header->header;
    } else {
      ++merged.skipped;
    }
  }
  for (const auto& [station, header] : headers) {
    merged.stations.push_back(station);
    if (merged.header.empty()) merged.header = header;
  }
  struct Placed {
    int64_t date;
    std::string time;
    const std::pair<std::string, int64_t>* origin;
    ContactRecord record;
  };
  std::vector<Placed> contacts;
  for (const auto& [origin, form] : records) {
    ContactRecord record = DecodeContact(form.second);
    // A time-off record is no contact of the club's log, nor a contact
    // deleted in the editor (it has no date), nor a record without a key.
    if (IsTimeOff(record) || Trim(record.dupe_key).empty() || Trim(record.date).empty()) {
      ++merged.left_out;
      continue;
    }
    contacts.push_back({DateOrder(record.date), Trim(record.time), &origin, std::move(record)});
  }
  std::sort(contacts.begin(), contacts.end(), [](const Placed& a, const Placed& b) {
    return std::tie(a.date, a.time, *a.origin) < std::tie(b.date, b.time, *b.origin);
  });
  // The club's contacts are numbered anew; a log of more than a contact
  // number can hold is not written at all.
  if (static_cast<int64_t>(contacts.size()) > kMostContactNumber) {
    throw FatalError("--merge: the club's log would hold " + std::to_string(contacts.size()) +
                     " contacts; a contact log numbers at most " + std::to_string(kMostContactNumber));
  }
  merged.log.reserve(contacts.size() * kContactLength);
  for (Placed& placed : contacts) {
    placed.record.number = ContactNumberText(++merged.contacts);
    merged.log += EncodeContact(placed.record);
  }
  return merged;
}

int RunMergeCommand(HeadlessMachine& machine, const CommandLine& options) {
  std::string path = options.Own("--path");
  if (path.empty()) throw FatalError("--merge needs the directory to write into: --path DIR");
  std::string url = options.Own("--merge");
  std::string error;
  std::optional<ShareAddress> address = ParseShareAddress(url, &error);
  if (!address) throw FatalError("--merge " + ShownAddress(url) + ": " + error);
  const std::string log_path = machine.drives.FileIn(path, kContactLogName);
  const std::string header_path = machine.drives.FileIn(path, kHeaderName);
  if (!IsDirectory(machine.drives.Resolve(path))) throw FatalError("--merge: no directory " + path);
  if (std::optional<RecordFile> old = RecordFile::OpenForReading(log_path, kContactLength)) {
    if (old->Length() > 0) {
      throw FatalError("--merge: " + log_path + " already holds a contact log; the club's log goes into a directory of its own");
    }
  }

  MergedLog merged = MergeEntries(ReadStream(*address, SharePasswordOf(options)));
  if (merged.header.empty()) throw FatalError("--merge: no position of " + address->stream + " has sent its contest header");

  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> log = RecordFile::Open(log_path, kContactLength, &outcome);
  if (!log || (outcome = log->WriteRecords(1, merged.log)) != FileOutcome::kOk) {
    throw FatalError("--merge: " + log_path + " cannot be written");
  }
  if (WriteHeaderFile(header_path, DecodeHeader(merged.header)) != FileOutcome::kOk) {
    throw FatalError("--merge: " + header_path + " cannot be written");
  }
  std::string stations;
  for (const std::string& station : merged.stations) stations += (stations.empty() ? "" : ", ") + station;
  machine.out << merged.contacts << (merged.contacts == 1 ? " contact" : " contacts") << " of "
              << merged.stations.size() << (merged.stations.size() == 1 ? " position" : " positions")
              << " (" << stations << ") written to " << log_path << "\n";
  if (merged.left_out > 0) machine.out << merged.left_out << " time-off or deleted records left out\n";
  if (merged.skipped > 0) machine.out << merged.skipped << " entries that are no records skipped\n";
  return 0;
}

}  // namespace dorva
