// The restoration of a contest after a stop: the header's settings taken
// back, then every whole record of the contact log replayed, block by
// block, into the duplicate table, the chart counts, the multipliers, the
// check-off list and the score, with the refusal of files that cannot be a
// contest's, and the note that serial numbers go on from the log.
#include "logger/restoration.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/contact_log_reader.h"
#include "common/log_files.h"
#include "common/text.h"
#include "logger/check_off_pages.h"
#include "logger/check_off_tables.h"
#include "logger/contest_files.h"
#include "logger/data_directory.h"
#include "logger/function_keys.h"
#include "logger/main_screen_layout.h"
#include "logger/numbers.h"
#include "logger/score_contact.h"
#include "logger/setup_frame.h"
#include "ui/date_line.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

// The band and mode codes of the records of a log, read in order. A
// contest's contacts come in runs on a few bands and modes, so the codes of
// the texts they come from (the key's band part, the band and the mode) are
// kept for the distinct texts met, as many as a small table holds, and a
// record is decoded only when its texts are not there. The band and mode are
// compared as stored, blanks included: equal bytes give equal codes, and the
// rare record that pads them otherwise is merely decoded again.
class BandModeOfRecords {
 public:
  // `key` is the record's key field, which the caller has already read.
  const StoredBandMode& Of(const ContactView& record, std::string_view key) {
    const std::string_view band = record.Stored(&ContactRecord::band);
    const std::string_view mode = record.Stored(&ContactRecord::mode);
    // The band and the mode lie side by side in the record, twelve bytes in
    // all: they are read as two words of fixed size, the second with the
    // key's band part. Any other record is decoded every time, never
    // mistaken for another.
    if (key.size() < 2 || mode.data() != band.data() + band.size() || band.size() + mode.size() != 12) {
      return Decode(record);
    }
    Texts texts{};
    uint32_t band_mode_tail = 0;
    uint16_t key_part = 0;
    std::memcpy(&texts[0], band.data(), 8);
    std::memcpy(&band_mode_tail, band.data() + 8, 4);
    std::memcpy(&key_part, key.data(), 2);
    texts[1] = band_mode_tail | static_cast<uint64_t>(key_part) << 32;
    const size_t at = static_cast<size_t>(((texts[0] ^ (texts[1] * 0x9e3779b97f4a7c15ull)) * 0xff51afd7ed558ccdull) >>
                                          (64 - kSlotBits));
    Remembered& slot = remembered_[at];
    if (!slot.used || slot.texts != texts) {
      slot.codes = Decode(record);
      slot.texts = texts;
      slot.used = true;
    }
    return slot.codes;
  }

 private:
  using Texts = std::array<uint64_t, 2>;
  struct Remembered {
    bool used = false;
    Texts texts{};
    StoredBandMode codes;
  };
  // The codes alone are kept: the texts would point into an older block.
  const StoredBandMode& Decode(const ContactView& record) {
    decoded_ = BandAndModeOf(record);
    decoded_.band_text = decoded_.mode_text = {};
    return decoded_;
  }
  // Enough slots that the few texts of a contest seldom share one.
  static constexpr int kSlotBits = 8;
  std::array<Remembered, size_t{1} << kSlotBits> remembered_{};
  StoredBandMode decoded_;
};

// The keys of the contacts of a log taken into the duplicate table.
// `first_entry` is the entry of the first of them; `held_before` gets, for
// each, whether an earlier entry holds its key.
void TakeKeys(DupeTable& table, std::span<const std::string_view> keys, int64_t first_entry,
              std::vector<bool>& held_before) {
  if (table.size() == first_entry) {
    table.Append(keys, &held_before);
    return;
  }
  held_before.assign(keys.size(), false);
  for (size_t k = 0; k < keys.size(); ++k) {
    const int64_t entry = first_entry + static_cast<int64_t>(k);
    table.Store(entry, keys[k]);
    held_before[k] = table.Find(keys[k], entry) >= 0;
  }
}

// The duplicate table of a restoration, filled on a thread of its own that
// reads the log beside the replay, a block or more ahead of it. The replay
// needs of the table only whether an earlier contact held each key, and
// filling the table takes about half as long as the rest of the replay, so
// the two run side by side. The thread alone touches the table until it
// has finished; Finish() gives it back.
class KeysAhead {
 public:
  KeysAhead(const RecordFile& file, int64_t records, int64_t block_records, DupeTable& table)
      : held_(static_cast<size_t>(records)) {
    try {
      thread_ = std::thread([this, &file, records, block_records, &table] { Fill(file, records, block_records, table); });
    } catch (const std::system_error&) {
      // No thread to be had: the replay fills the table itself.
      published_.store(kFinished, std::memory_order_release);
    }
  }
  ~KeysAhead() {
    if (thread_.joinable()) thread_.join();
  }

  // Whether an earlier contact held the key of contact `k` (from 0); nullopt
  // when the thread has finished short of it, and left the table to the
  // caller.
  std::optional<bool> HeldBefore(int64_t k) {
    int64_t published;
    while ((published = published_.load(std::memory_order_acquire)) <= k) {
      published_.wait(published, std::memory_order_acquire);
    }
    if (published == kFinished && k >= filled_) return std::nullopt;
    return held_[static_cast<size_t>(k)] != 0;
  }

  // Waits for the thread; what stopped it, if anything did, goes on from here.
  void Finish() {
    if (thread_.joinable()) thread_.join();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  static constexpr int64_t kFinished = INT64_MAX;

  void Fill(const RecordFile& file, int64_t records, int64_t block_records, DupeTable& table) {
    int64_t contacts = 0;
    try {
      ContactLogReader log(file, records, block_records);
      std::vector<std::string_view> keys;
      std::vector<bool> held_before;
      for (ContactBlock block = log.Next(); !block.empty(); block = log.Next()) {
        keys.clear();
        for (int64_t i = 0; i < block.size(); ++i) {
          const ContactView record = block[i];
          const std::string_view key = record.Field(&ContactRecord::dupe_key);
          if (key.empty() && IsTimeOff(record)) continue;
          keys.push_back(key);
        }
        TakeKeys(table, keys, contacts, held_before);
        for (size_t k = 0; k < keys.size(); ++k) held_[static_cast<size_t>(contacts) + k] = held_before[k];
        contacts += static_cast<int64_t>(keys.size());
        published_.store(contacts, std::memory_order_release);
        published_.notify_one();
      }
    } catch (...) {
      failure_ = std::current_exception();
    }
    filled_ = contacts;
    published_.store(kFinished, std::memory_order_release);
    published_.notify_one();
  }

  std::vector<uint8_t> held_;  // one for each contact the thread has taken
  int64_t filled_ = 0;         // written before kFinished is published
  std::exception_ptr failure_;
  std::atomic<int64_t> published_{0};  // the contacts taken so far
  std::thread thread_;
};

// The band and mode of a restored contact, where its record names them.
void TakeBandAndMode(ChartPosition& chart, const StoredBandMode& stored) {
  if (stored.band_code != 0) chart.band_code = stored.band_code;
  if (stored.mode_code != 0) chart.mode_code = stored.mode_code;
}

// The band and mode names of the restored codes, the extra ones from the
// texts of the last contact.
void TakeNames(ChartPosition& chart, const std::optional<ContactView>& last) {
  if (last && chart.band_code == kExtraBand && !last->Field(&ContactRecord::band).empty()) {
    chart.extra_band_label = last->Field(&ContactRecord::band);
  }
  if (last && chart.mode_code == kExtraMode && !last->Field(&ContactRecord::mode).empty()) {
    chart.extra_mode_name = last->Field(&ContactRecord::mode);
  }
  chart.band_name = chart.band_code == kExtraBand ? chart.extra_band_label : BandName(chart.band_code);
  chart.mode_name = chart.mode_code == kExtraMode ? chart.extra_mode_name : ModeName(chart.mode_code);
}

// Why a data file of the directory cannot be opened for the restoration.
std::string OpenProblem(const std::string& path, std::string_view name) {
  if (Exists(path) && !IsRegularFile(path)) return std::string(name) + " in this directory is not a data file.";
  return std::string(name) + " cannot be opened in this directory.";
}

// The header's settings, from the header file opened (and so created, when
// the directory holds a log but no header) for record access. Nullopt when
// taken; otherwise why the restoration is refused.
std::optional<std::string> TakeHeader(Platform& platform, const std::string& data_dir, ContestSettings& settings,
                                      bool& generic) {
  const std::string path = HeaderPath(platform, data_dir);
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> file = RecordFile::Open(path, kHeaderLength, &outcome);
  if (!file) return OpenProblem(path, kHeaderName);
  settings = SettingsOfHeader(DecodeHeader(file->Read(1)));
  // Whatever the header says, a restored contest prints nothing until the
  // operator asks for it again.
  settings.printout = PrintoutAnswer::kNo;
  generic = true;
  return std::nullopt;
}

// Every whole record of the log, read a block at a time, replayed into the
// duplicate table, the chart counts and, silently, the multipliers, the
// check-off list and the score; a torn tail is no contact, and the file is
// left as it is. A time-off record takes a record number but is no
// contact: it is not counted, takes no entry of the duplicate table (whose
// entry i is the (i+1)-th contact, as while logging) and leaves the sent
// information, band and mode alone. The last contact's sent items give the
// serial numbering back where they carry its number.
// Nullopt when replayed; otherwise why the restoration is refused, which is
// known before anything is read or changed.
std::optional<std::string> ReplayLog(Platform& platform, LoggerState& state) {
  const std::string path = ContactLogPath(platform, state.data_dir);
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> file = RecordFile::Open(path, kContactLength, &outcome);
  if (!file) return OpenProblem(path, kContactLogName);
  // Blocks small enough to stay in the processor's cache between the copy
  // out of the file and the replay: a third faster than the reader's usual
  // block on the longest log.
  constexpr int64_t kReplayBlockRecords = 768;
  ContactLogReader log(*file, kReplayBlockRecords);
  if (log.count() > kMostContactRecords) return std::string(kContactLogName) + " is too large to be a contact log.";

  // Only the last contact's sent information and band and mode texts stay,
  // so its bytes are kept past its block and read once at the end.
  Tallies& tallies = state.tallies;
  ChartPosition& chart = state.chart;
  tallies.dupes.Reserve(log.count());
  KeysAhead keys_ahead(*file, log.count(), kReplayBlockRecords, tallies.dupes);
  BandModeOfRecords band_mode;
  std::string last_contact;
  int64_t contacts = 0;
  // The header is read: the contest's steps hold for every record.
  const ScoringSteps steps = ScoringStepsOf(state.settings.contest, state.generic);
  const ScoringParts scoring(state);
  for (ContactBlock block = log.Next(); !block.empty(); block = log.Next()) {
    // A break is no contact: nothing of it is counted, checked off or
    // scored. Only a record without a key can be one.
    int64_t last_in_block = -1;
    for (int64_t i = 0; i < block.size(); ++i) {
      const ContactView record = block[i];
      const std::string_view key = record.Field(&ContactRecord::dupe_key);
      if (key.empty() && IsTimeOff(record)) continue;
      last_in_block = i;
      // Whether an earlier entry holds the key tells the Field Day score
      // which key it has seen before.
      std::optional<bool> held_before = keys_ahead.HeldBefore(contacts);
      if (!held_before) {
        tallies.dupes.Store(contacts, key);
        held_before = tallies.dupes.Find(key, contacts) >= 0;
      }
      ++contacts;
      platform.screen.Print(12, 36, record.Stored(&ContactRecord::number));
      TakeBandAndMode(chart, band_mode.Of(record, key));
      CountContact(tallies.counts, chart.band_code, chart.mode_code);
      // The scoring trims what it reads of the stored fields.
      const ScoredContact contact{record.Stored(&ContactRecord::call),
                                  chart.band_code,
                                  chart.mode_code,
                                  record.Stored(&ContactRecord::rcvd2),
                                  record.Stored(&ContactRecord::rcvd3),
                                  key,
                                  *held_before,
                                  IsDeletedContact(record)};
      ScoreContact(platform, scoring, steps, contact, Feedback::kReplay);
    }
    if (last_in_block >= 0) last_contact = block[last_in_block].bytes();
  }
  keys_ahead.Finish();
  tallies.contact_count = contacts;
  std::optional<ContactView> last;
  if (!last_contact.empty()) {
    last.emplace(last_contact);
    ContactInEntry& entry = state.entry;
    entry.sent2 = last->Field(&ContactRecord::sent2);
    entry.sent3 = last->Field(&ContactRecord::sent3);
    const double number = ReadNumber(last->Field(&ContactRecord::number));
    entry.template2 = TemplateOfSerialSent(entry.sent2, number);
    entry.template3 = TemplateOfSerialSent(entry.sent3, number);
  }
  TakeNames(chart, last);
  return std::nullopt;
}

// The check-off page of a contest that keeps one, once, with what the
// stored contacts worked.
void ShowRestoredCheckOff(Platform& platform, const ContestName& contest, const CheckOff& check_off) {
  if (CheckOffKindOf(contest) == CheckOffKind::kNone) return;
  ShowCheckOffPage(platform, contest, check_off);
}

// The restoration screen with why it was refused; a key leads back to the
// directory screen.
void RefuseRestoration(Platform& platform, const std::string& data_dir, std::string_view problem) {
  Screen& screen = platform.screen;
  constexpr std::string_view kAgain = "Press any key to choose the directory again.";
  screen.Print(10, 32, Blanks(12));
  screen.Print(12, CentredColumn(40, data_dir.size()), data_dir);
  screen.Print(13, CentredColumn(40, problem.size()), problem);
  screen.Print(15, CentredColumn(40, kAgain.size()), kAgain);
  ErrorTone(platform.speaker);
  WaitKey(platform);
}

}  // namespace

void RestoreContest(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  state.paging.continuation = true;
  while (true) {
    FramedScreen(screen, "RESTORING MEMORY");
    screen.Print(10, CentredColumn(40, state.data_dir.size()), state.data_dir);
    screen.Print(12, 17, "must include files DORVA-1.DTA and DORVA-2.DTA");
    screen.Print(22, 3, "Press any key to continue ...");
    WaitKey(platform);

    screen.Clear();
    screen.Print(9, 30, "RESTORING MEMORY");
    screen.Print(10, 32, "PLEASE  WAIT");
    screen.ShowCursor(false);
    std::optional<std::string> problem = TakeHeader(platform, state.data_dir, state.settings, state.generic);
    if (!problem) problem = ReplayLog(platform, state);
    if (!problem) {
      ShowRestoredCheckOff(platform, state.settings.contest, state.score.check_off);
      break;
    }
    RefuseRestoration(platform, state.data_dir, *problem);
    DirectoryScreen(platform, state.data_dir, state.log_lock);
  }
  screen.Clear();
}

void ShowRestoredSerials(Screen& screen, ContactInEntry& entry, int64_t contact_count) {
  if (!entry.template2.starts_with("XX") && !entry.template3.starts_with("XX")) return;
  int fg = screen.foreground(), bg = screen.background();
  Yellow(screen);
  screen.Print(layout::kFaultRow, 1,
               "Serial numbers go on from the log: the next contact is number " +
                   ZeroPadded(contact_count + 1, 4) + ".");
  screen.SetColor(fg, bg);
  entry.serials_note = true;
}

}  // namespace dorva
