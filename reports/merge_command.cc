// The club's log of a shared contest, read from its stream and written as
// one data directory.
#include "reports/merge_command.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "common/club_order.h"
#include "common/contact_number.h"
#include "common/frequency_file.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/shared_contest.h"
#include "common/shared_entries.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "platform/core/whole_file.h"
#include "platform/share/redis_link.h"

namespace dorva {

namespace {

// The longest wait for the next page of the stream.
constexpr auto kPageLimit = std::chrono::seconds(10);

// Every entry the stream holds, read on one connection to its end. The
// stream comes in pages of entries; it may be as long as it likes, so long
// as each page comes within the limit. What failed is said: the
// connection's last trouble, else that the server went silent.
void ReadStream(const ShareAddress& address, const std::string& password, ClubLog& entries) {
  std::string error;
  std::unique_ptr<EntryStream> link = MakeRedisLink(address, password, &error);
  if (!link) throw FatalError("--merge: " + error);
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
          entries.Clear();
          break;
        case StreamEvent::Kind::kEntry:
          if (event.connection == connection) entries.Add(event.fields);
          break;
        case StreamEvent::Kind::kCaughtUp:
          if (event.connection == connection) return;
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
                   : "the server sent nothing for " + seconds + " seconds after " + std::to_string(entries.entries()) +
                         " entries";
  }
  throw FatalError("--merge: the stream " + address.stream + " could not be read: " + down);
}

}  // namespace

// Each record's form as it stands (the newest version, the later entry of
// one version), with the headers and the positions heard.
struct ClubLog::Forms {
  struct Form {
    uint32_t station;  // into `stations`
    int32_t version;
    int64_t record;
    std::array<char, kContactLength> contact;
  };
  // In blocks, so that growing never copies the forms taken.
  std::deque<Form> forms;
  // The form of each position's record, by position and record number.
  std::unordered_map<uint64_t, uint32_t> at;
  std::vector<std::string> stations;
  std::unordered_map<std::string, uint32_t> station_index;
  std::map<std::string, std::string> headers;
  // The radio's frequency of each position's record, by position and
  // record number; of two entries for a record the later stands.
  std::unordered_map<uint64_t, int64_t> frequencies;
  int64_t skipped = 0;

  static uint64_t Origin(uint32_t station, int64_t record) {
    // A record number has at most six digits.
    return (static_cast<uint64_t>(station) << 32) | static_cast<uint64_t>(record);
  }

  uint32_t Station(const std::string& name) {
    auto [found, added] = station_index.try_emplace(name, static_cast<uint32_t>(stations.size()));
    if (added) stations.push_back(name);
    return found->second;
  }
};

ClubLog::ClubLog() : forms_(std::make_unique<Forms>()) {}
ClubLog::~ClubLog() = default;

void ClubLog::Clear() {
  forms_ = std::make_unique<Forms>();
  entries_ = 0;
}

void ClubLog::Add(const StreamFields& fields) {
  ++entries_;
  Forms& f = *forms_;
  if (std::optional<SharedRecord> record = DecodeSharedRecord(fields)) {
    const uint32_t station = f.Station(record->station);
    const uint64_t origin = Forms::Origin(station, record->record);
    auto [held, first] = f.at.try_emplace(origin, static_cast<uint32_t>(f.forms.size()));
    if (first) {
      f.forms.push_back({station, static_cast<int32_t>(record->version), record->record, {}});
    } else if (!Supersedes(record->version, f.forms[held->second].version)) {
      return;
    }
    Forms::Form& form = f.forms[held->second];
    form.version = static_cast<int32_t>(record->version);
    std::copy_n(record->contact.begin(), kContactLength, form.contact.begin());
    f.headers.try_emplace(record->station);
  } else if (std::optional<SharedHeader> header = DecodeSharedHeader(fields)) {
    f.headers[header->station] = header->header;
  } else if (std::optional<SharedFrequency> frequency = DecodeSharedFrequency(fields)) {
    f.frequencies[Forms::Origin(f.Station(frequency->station), frequency->record)] = frequency->hertz;
  } else {
    ++f.skipped;
  }
}

bool ClubLog::HasHeader() const {
  return std::any_of(forms_->headers.begin(), forms_->headers.end(),
                     [](const auto& entry) { return !entry.second.empty(); });
}

MergedLog ClubLog::Finish(const std::function<void(std::string_view records)>& write) {
  std::unique_ptr<Forms> taken = std::exchange(forms_, std::make_unique<Forms>());
  entries_ = 0;
  Forms& f = *taken;
  std::unordered_map<uint64_t, uint32_t>().swap(f.at);
  const std::unordered_map<uint64_t, int64_t> frequencies = std::move(f.frequencies);
  MergedLog merged;
  merged.skipped = f.skipped;
  for (const auto& [station, header] : f.headers) {
    merged.stations.push_back(station);
    if (merged.header.empty()) merged.header = header;
  }
  // The contacts in the club's order; the form's index says which.
  struct Placed {
    int64_t date;
    uint32_t time;
    uint32_t form;
  };
  std::vector<Placed> contacts;
  contacts.reserve(f.forms.size());
  for (uint32_t k = 0; k < f.forms.size(); ++k) {
    ContactRecord record = DecodeContact(std::string_view(f.forms[k].contact.data(), kContactLength));
    if (!InClubLog(record)) {
      ++merged.left_out;
      continue;
    }
    const ClubPlace place = ClubPlaceOf(record, {}, 0);
    contacts.push_back({place.date, place.time, k});
  }
  std::sort(contacts.begin(), contacts.end(), [&f](const Placed& a, const Placed& b) {
    const Forms::Form& x = f.forms[a.form];
    const Forms::Form& y = f.forms[b.form];
    return ClubPlace{a.date, a.time, f.stations[x.station], x.record} <
           ClubPlace{b.date, b.time, f.stations[y.station], y.record};
  });
  // The club's contacts are numbered anew; a log of more than a contact
  // number can hold is not written at all.
  if (static_cast<int64_t>(contacts.size()) > kMostContactNumber) {
    throw FatalError("--merge: the club's log would hold " + std::to_string(contacts.size()) +
                     " contacts; a contact log numbers at most " + std::to_string(kMostContactNumber));
  }
  // Written in blocks of this many records when `write` takes them.
  constexpr size_t kBlock = 16384;
  merged.log.reserve((write ? std::min(kBlock, contacts.size()) : contacts.size()) * kContactLength);
  for (const Placed& placed : contacts) {
    ContactRecord record = DecodeContact(std::string_view(f.forms[placed.form].contact.data(), kContactLength));
    record.number = ContactNumberText(++merged.contacts);
    merged.log += EncodeContact(record);
    if (!frequencies.empty()) {
      const Forms::Form& form = f.forms[placed.form];
      auto hertz = frequencies.find(Forms::Origin(form.station, form.record));
      merged.frequencies += EncodeFrequency(hertz == frequencies.end() ? std::nullopt : std::optional(hertz->second));
    }
    if (write && merged.log.size() >= kBlock * kContactLength) {
      write(merged.log);
      merged.log.clear();
    }
  }
  if (write && !merged.log.empty()) {
    write(merged.log);
    merged.log.clear();
  }
  return merged;
}

MergedLog MergeEntries(const std::vector<StreamFields>& entries) {
  ClubLog club;
  for (const StreamFields& fields : entries) club.Add(fields);
  return club.Finish();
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
  const std::string frequency_path = FrequencyLogPathBeside(log_path);
  if (!IsDirectory(machine.drives.Resolve(path))) throw FatalError("--merge: no directory " + path);
  if (std::optional<RecordFile> old = RecordFile::OpenForReading(log_path, kContactLength)) {
    if (old->Length() > 0) {
      throw FatalError("--merge: " + log_path + " already holds a contact log; the club's log goes into a directory of its own");
    }
  }

  MergedLog merged;
  {
    ClubLog club;
    ReadStream(*address, SharePasswordOf(options), club);
    if (!club.HasHeader()) throw FatalError("--merge: no position of " + address->stream + " has sent its contest header");
    // Both files are written beside their old names and take them only once
    // both are on disk, so a merge that is stopped or fails leaves the
    // directory as it was, never a part of the club's log.
    WriteResult written;
    std::optional<WholeFileWriter> log = WholeFileWriter::Begin(log_path, &written);
    if (!log) throw FatalError("--merge: " + log_path + " cannot be written: " + written.reason);
    // The records go to the file as they are made, block by block.
    merged = club.Finish([&](std::string_view records) { log->Append(records); });
    std::optional<WholeFileWriter> header = WholeFileWriter::Begin(header_path, &written);
    if (!header) throw FatalError("--merge: " + header_path + " cannot be written: " + written.reason);
    header->Append(EncodeHeader(DecodeHeader(merged.header)));
    // The frequencies take their name before the log does, so the club's
    // log is never on disk without them; a frequency file that no log goes
    // with (left by a merge that failed after it) goes when none is sent.
    std::optional<WholeFileWriter> frequencies;
    if (!merged.frequencies.empty()) {
      frequencies = WholeFileWriter::Begin(frequency_path, &written);
      if (!frequencies) throw FatalError("--merge: " + frequency_path + " cannot be written: " + written.reason);
      frequencies->Append(merged.frequencies);
      written = frequencies->Sync();
      if (!written.ok()) throw FatalError("--merge: " + frequency_path + " cannot be written: " + written.reason);
    }
    written = log->Sync();
    if (!written.ok()) throw FatalError("--merge: " + log_path + " cannot be written: " + written.reason);
    written = header->Sync();
    if (!written.ok()) throw FatalError("--merge: " + header_path + " cannot be written: " + written.reason);
    if (frequencies) {
      written = frequencies->Commit();
      if (!written.ok()) throw FatalError("--merge: " + frequency_path + " cannot be written: " + written.reason);
    } else if (Exists(frequency_path)) {
      DeleteMatching(frequency_path.substr(0, frequency_path.rfind('/')), kFrequencyLogName);
      if (Exists(frequency_path)) throw FatalError("--merge: " + frequency_path + " of no club log cannot be removed");
    }
    written = log->Commit();
    if (!written.ok()) throw FatalError("--merge: " + log_path + " cannot be written: " + written.reason);
    written = header->Commit();
    if (!written.ok()) throw FatalError("--merge: " + header_path + " cannot be written: " + written.reason);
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
