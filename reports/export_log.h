// The log as the Cabrillo and ADIF writers read it: the contest settings of
// the header, the station of the configuration and the contacts of the log,
// with what both formats need of them: which records are contacts, the ISO
// date of a stored "DD Mon YY", the band and mode vocabulary of the two
// formats, and the exchange form of each contest's template.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/contest_settings.h"
#include "common/records.h"
#include "common/station_config.h"
#include "common/log_files.h"

namespace dorva {

inline constexpr const char* kCabrilloName = "DORVA-5.CBR";
inline constexpr const char* kAdifName = "DORVA-5.ADI";

// The categories the entrant claims; an empty one takes its default from
// the log: SINGLE-OP; ALL bands, or the one band of a log worked on one
// band; the mode the whole log was worked in, else MIXED; HIGH power, or for
// Field Day the power the multiplier stands for (5 QRP, 2 LOW).
struct CabrilloCategories {
  std::string operators;  // SINGLE-OP, MULTI-OP or CHECKLOG
  std::string band;       // ALL, 160M ... 2M, 222, 432, 902, 1.2G ...
  std::string mode;       // CW, DIGI, FM, RTTY, SSB or MIXED
  std::string power;      // HIGH, LOW or QRP
};

// What an export is given besides the log.
struct ExportSettings {
  CabrilloCategories categories;
  std::string version;  // the program's, for CREATED-BY and PROGRAMVERSION
};

// One record of the log as a writer reads it: its fields as stored, blanks
// included, and the radio's frequency from the frequency file where it lies
// in the band the record names. The fields
// view the record being visited and are valid only during the visit.
struct ExportRecord {
  std::string_view dupe_key, call, date, time, band, mode, rcvd2, rcvd3, sent2, sent3;
  std::optional<int64_t> hertz;
};
// The fields of a record held in memory, with no frequency.
ExportRecord ExportRecordOf(const ContactRecord& record);

struct ExportLog {
  ContestSettings settings;
  StationConfig station;
  // Every record of the log in order, time-off records and deleted contacts
  // included; the writers leave those out. A log read from its file keeps
  // none here: its records are read from `file` a block at a time, on each
  // pass over them, so that a log of any length takes the memory of a block.
  std::vector<ContactRecord> records;
  std::shared_ptr<const RecordFile> file;
  // The whole records `file` held when it was opened: every pass reads
  // those, so that contacts a logger appends meanwhile are in no pass.
  int64_t file_records = 0;
  // The radio's frequency of each of `records`, by record number less one;
  // empty, or shorter than the log, where it has none.
  std::vector<std::optional<int64_t>> frequencies;
  // The frequency file beside a log read from its file, when there is one,
  // read a block at a time beside the log, and the whole records it held
  // when it was opened (at most `file_records`).
  std::shared_ptr<const RecordFile> frequency_file;
  int64_t frequency_records = 0;
  // The whole records of `file` when it is set, else those of `records`,
  // each with its record number (from 1).
  void ForEach(const std::function<void(int64_t number, const ExportRecord& record)>& visit) const;
  // The whole records a pass reads.
  int64_t RecordCount() const { return file ? file_records : static_cast<int64_t>(records.size()); }
};

// The duplicate keys of records of a log (from 1), as stored, read from its
// file a block of records at a time: records asked for in the order of the
// log take about one read of the file a block.
class DupeKeyReader {
 public:
  explicit DupeKeyReader(const ExportLog& log) : log_(&log) {}
  std::string operator()(int64_t number);

 private:
  static constexpr int64_t kBlockRecords = 256;
  const ExportLog* log_;
  std::string block_;
  int64_t first_ = 0, count_ = 0;
};

// The log of the three files; none is created. The contact log and the
// header must be there and readable, and the header hold a whole record,
// else UnreadableInput; the station's
// configuration reads as empty when it is missing. Only whole records of
// the log are read: a torn tail left by a crash is no contact. The contact
// log stays open in the result and is read as the export goes.
ExportLog ReadExportLog(const std::string& log_path, const std::string& header_path,
                        const std::string& config_path);

// Where a writer puts its text as it goes, a piece at a time.
using ExportOutput = std::function<void(std::string_view bytes)>;

// The bytes of a record's fields, for the room its line takes.
inline size_t FieldBytes(const ExportRecord& record) {
  return record.dupe_key.size() + record.call.size() + record.date.size() + record.time.size() +
         record.band.size() + record.mode.size() + record.rcvd2.size() + record.rcvd3.size() +
         record.sent2.size() + record.sent3.size();
}

// Text written at a cursor into room made for it beforehand, with no check
// and no call per piece.
class TextCursor {
 public:
  explicit TextCursor(char* at) : at_(at) {}
  char* at() const { return at_; }
  void Put(char c) { *at_++ = c; }
  void Put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // The number in decimal figures.
  void PutNumber(uint64_t n) {
    char figures[20];
    size_t count = 0;
    do {
      figures[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    while (count > 0) *at_++ = figures[--count];
  }
  // What was written from `start` on made a column of `width` as a field of
  // a line is: blanks after it, or before it when `right`; a longer one
  // keeps all its characters.
  void MakeColumn(char* start, size_t width, bool right) {
    const size_t length = static_cast<size_t>(at_ - start);
    if (length >= width) return;
    if (right) std::memmove(start + (width - length), start, length);
    std::memset(right ? start : at_, ' ', width - length);
    at_ = start + width;
  }
  // The blanks and zero bytes at the end of what was written from `start`
  // on taken off.
  void TrimBack(const char* start) {
    while (at_ > start && (at_[-1] == ' ' || at_[-1] == '\0')) --at_;
  }

 private:
  char* at_;
};

// A writer's text gathered and handed to its output in pieces of about
// 64 KB, so that the output is not called once per line.
class ExportBuffer {
 public:
  explicit ExportBuffer(const ExportOutput& output) : output_(output), text_(kPiece + kPiece / 4, '\0') {}
  ExportBuffer(const ExportBuffer&) = delete;
  ExportBuffer& operator=(const ExportBuffer&) = delete;
  ~ExportBuffer() { Flush(); }
  // A cursor with room for `bytes` more bytes at the end of the text; Done()
  // with it once they are written.
  TextCursor Room(size_t bytes) {
    if (used_ + bytes > text_.size()) {
      Flush();
      if (bytes > text_.size()) text_.resize(bytes);
    }
    return TextCursor(text_.data() + used_);
  }
  void Done(const TextCursor& cursor) {
    used_ = static_cast<size_t>(cursor.at() - text_.data());
    if (used_ >= kPiece) Flush();
  }
  void Append(std::string_view text) {
    TextCursor cursor = Room(text.size());
    cursor.Put(text);
    Done(cursor);
  }
  void Flush() {
    if (used_ > 0) output_(std::string_view(text_.data(), used_));
    used_ = 0;
  }

 private:
  static constexpr size_t kPiece = 64 * 1024;
  const ExportOutput& output_;
  std::string text_;  // its first used_ bytes are the text
  size_t used_ = 0;
};

// What an export could not write validly of one record of the log, or of
// the header (record 0): the record left out, or written without the
// fields it names.
struct ExportProblem {
  int64_t record = 0;
  bool left_out = false;
  std::string without;  // the fields it was written without: "QSO_DATE, TIME_ON"
  std::string why;      // "the date '31 Feb 26' is no date"
  bool operator==(const ExportProblem&) const = default;
};
// "record 12 left out: the time '2599' is no time".
std::string ProblemText(const ExportProblem& problem);
// The last line of a list of problems: how many of `contacts` contacts
// were left out and how many written without a field.
std::string ProblemCountText(const std::vector<ExportProblem>& problems, int64_t contacts);

// Why each stored field of a contact cannot be exported as it is: empty
// for a field that can. The stored text is quoted, trimmed and with any
// byte outside printable ASCII as "?".
struct ContactFaults {
  std::string call;  // empty, a blank inside, or a character no call sign has
  std::string date;  // no day of the calendar
  std::string time;  // no HHMM of a day
  std::string band;  // no band of the two formats
  std::string mode;  // no mode stored
};
ContactFaults FaultsOf(const ExportRecord& record, std::string_view header_year);

// The answers of a function of one stored text for the last few texts
// asked about: a log holds few dates, bands, modes and sent exchanges, and
// goes back and forth among a few of them, so a writer works each out about
// once a run of records.
template <typename Answer>
class RecentAnswers {
 public:
  template <typename Compute>
  const Answer& Of(std::string_view text, Compute compute) {
    const Packed packed = Pack(text);
    // The entry that answered last is asked first.
    if (last_ < known_ && Matches(entries_[last_], packed, text)) return entries_[last_].answer;
    for (size_t i = 0; i < known_; ++i) {
      if (Matches(entries_[i], packed, text)) {
        last_ = i;
        return entries_[i].answer;
      }
    }
    // The oldest entry makes room when all are taken.
    last_ = known_ < kKept ? known_++ : next_++ % kKept;
    Entry& entry = entries_[last_];
    entry.answer = compute(text);
    entry.packed = packed;
    if (!packed.whole) entry.text.assign(text);
    return entry.answer;
  }

 private:
  static constexpr size_t kKept = 8;
  // A text of up to 16 bytes held in two words, so that it is compared as
  // numbers; a longer one is compared whole.
  struct Packed {
    uint64_t low = 0, high = 0;
    size_t size = 0;
    bool whole = false;
  };
  struct Entry {
    Packed packed;
    std::string text;  // a text too long to pack
    Answer answer{};
  };
  // With its size, the text's first and last bytes name it: the two words
  // overlap on a text shorter than 16 bytes.
  static Packed Pack(std::string_view text) {
    Packed packed;
    const size_t size = packed.size = text.size();
    packed.whole = size <= 16;
    const char* bytes = text.data();
    if (size >= 8 && size <= 16) {
      std::memcpy(&packed.low, bytes, 8);
      std::memcpy(&packed.high, bytes + size - 8, 8);
    } else if (size >= 4 && size < 8) {
      uint32_t first = 0, last = 0;
      std::memcpy(&first, bytes, 4);
      std::memcpy(&last, bytes + size - 4, 4);
      packed.low = first;
      packed.high = last;
    } else if (size < 4) {
      for (size_t i = 0; i < size; ++i) packed.low |= uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return packed;
  }
  static bool Matches(const Entry& entry, const Packed& packed, std::string_view text) {
    if (entry.packed.size != packed.size || entry.packed.whole != packed.whole) return false;
    if (packed.whole) return entry.packed.low == packed.low && entry.packed.high == packed.high;
    return entry.text == text;
  }
  std::array<Entry, kKept> entries_;
  size_t known_ = 0, next_ = 0, last_ = 0;
};

// FaultsOf of the records of one log in turn, the answers for recent dates and
// bands remembered.
class FaultFinder {
 public:
  explicit FaultFinder(std::string_view header_year) : year_(header_year) {}
  ContactFaults Of(const ExportRecord& record);
  // Whether Of() finds no fault, told without making its texts.
  bool Valid(const ExportRecord& record);

 private:
  std::string year_;
  RecentAnswers<std::string> date_fault_, band_fault_;
  RecentAnswers<bool> date_valid_, band_valid_;
};
// Letters, digits and "/", and not empty.
bool IsCallSign(std::string_view text);

// A record that is a contact: not a time-off record, not one the contact
// editor deleted, and not one that was never written.
bool IsExportedContact(const ExportRecord& record);
inline bool IsExportedContact(const ContactRecord& record) { return IsExportedContact(ExportRecordOf(record)); }

// The four-digit year of a stored date's last two digits "91": the header's
// year "1991" when its last two digits are the same, else the century that
// puts it nearest the header's year among 1930-9999 (1950-2049 without a
// header year, or with one that is no such year, as a damaged header's
// "0000"). Empty when the two are not digits.
std::string FullYear(std::string_view yy, std::string_view header_year);

// "1991-09-17" of a stored "17 Sep 91" in the header's year "1991": the
// year's century unless the two digits differ from it, when the contact
// lies in the century nearest the header's year. The test disk's "09-17"
// takes the header's year whole, when it is a year from 1930 to 9999.
// Empty when the date cannot be read or is no day of the calendar
// ("31 Feb 26").
std::string IsoDate(std::string_view stored, std::string_view header_year);

// A band as the two formats name it: the Cabrillo frequency field (the
// lower band edge in kHz on HF, the band designator from 50 MHz up) and the
// ADIF band. Nothing when the band text names no band of theirs.
struct ExportBand {
  std::string cabrillo;  // "14000", "144", "1.2G"
  std::string adif;      // "20m", "2m", "23cm"
};
std::optional<ExportBand> ExportBandOf(std::string_view band_text);

// The kind of a stored mode text, upper or lower case: the chart's modes by
// the mode table, and the names other programs give the speech, FM and
// RTTY modes; any other text is a digital mode.
ModeKind ModeKindOf(std::string_view mode_text);

// One station's exchange of a contact, split as the template of its form
// lays it out, each part trimmed and possibly empty:
//   Field Day: class, section; Sweepstakes: number (zeros before it
//   dropped), precedence, check, section; report and one: RST, exchange;
//   report and zone: RST, zone, state or province ("DX" when none was
//   sent); grid: the grid; as typed: the 2nd and, when the contest has one,
//   the 3rd exchange.
std::vector<std::string> SplitExchange(ExchangeForm form, std::string_view exch2,
                                       std::string_view exch3, bool has_exch3);
// The same parts as views of the two texts, valid while the texts are.
struct ExchangeParts {
  std::array<std::string_view, 4> parts;
  size_t count = 0;
  std::string_view operator[](size_t i) const { return parts[i]; }
  size_t size() const { return count; }
  std::string_view back() const { return parts[count - 1]; }
};
ExchangeParts SplitExchangeParts(ExchangeForm form, std::string_view exch2, std::string_view exch3,
                                 bool has_exch3);

// What the exports know of a named contest, from its row; nullptr for a
// generic contest.
const ContestExport* ExportContestOf(const ContestName& contest);

// The contest's names with the mode of the log appended where they carry
// one: the generic contest keeps its own name.
std::string CabrilloContestName(const ExportLog& log);
std::string AdifContestId(const ExportLog& log);
// The contacts of each kind of mode, as a contest's name counts them.
struct ModeCounts {
  int64_t cw = 0, phone = 0, digital = 0;
  void Add(ModeKind kind);
};
// CabrilloContestName of a log whose exported contacts `counts` counted.
std::string CabrilloContestName(const ExportLog& log, const ModeCounts& counts);

// A text as one field of a line of plain ASCII: leading and trailing blanks
// removed, a blank inside it as "-" so that it stays one field, and any byte
// outside printable ASCII as "?".
std::string PlainField(std::string_view text);
// PlainField of the text added to `out`, or written at the cursor (it
// takes at most the text's length).
void AppendPlainField(std::string& out, std::string_view text);
void PutPlainField(TextCursor& out, std::string_view text);
// A header tag's text: trimmed, its blanks kept, any other byte outside
// printable ASCII as "?".
std::string PlainHeaderText(std::string_view text);
// PlainHeaderText of the text added to `out`; it keeps the trimmed text's
// length.
void AppendPlainHeaderText(std::string& out, std::string_view text);
void PutPlainHeaderText(TextCursor& out, std::string_view text);

// The text without the blanks before it, nor the blanks and zero bytes
// after it, as Trim() makes it, in place.
inline std::string_view TrimmedView(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace dorva
