// The log as the Cabrillo and ADIF writers read it: the contest settings of
// the header, the station of the configuration and the contacts of the log,
// with what both formats need of them: which records are contacts, the ISO
// date of a stored "DD Mon YY", the band and mode vocabulary of the two
// formats, and the exchange form of each contest's template.
#pragma once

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
  // The radio's frequency of each record, by record number less one, from
  // the frequency file beside the log; empty without one.
  std::vector<std::optional<int64_t>> frequencies;
  std::optional<int64_t> FrequencyOf(int64_t number) const {
    if (number < 1 || number > static_cast<int64_t>(frequencies.size())) return std::nullopt;
    return frequencies[static_cast<size_t>(number - 1)];
  }
  // The radio's frequency of record `number` where it agrees with the band
  // the record names: a contact logged on a band set by hand away from the
  // radio's, or moved to another band by a correction, goes out on the band
  // it is logged and scored on, without a frequency of another band. A band
  // text no reader knows takes its band from the frequency.
  std::optional<int64_t> ContactFrequencyOf(int64_t number, const ContactRecord& record) const;
  // The whole records of `file` when it is set, else those of `records`,
  // each with its record number (from 1). The record given is valid only
  // during the call.
  void ForEach(const std::function<void(int64_t number, const ContactRecord& record)>& visit) const;
  // The whole records a pass reads.
  int64_t RecordCount() const { return file ? file_records : static_cast<int64_t>(records.size()); }
  // The duplicate key of record `number` (from 1), as stored, read on its own.
  std::string DupeKeyOf(int64_t number) const;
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

// A writer's text gathered and handed to its output in pieces of about
// 64 KB, so that the output is not called once per line.
class ExportBuffer {
 public:
  explicit ExportBuffer(const ExportOutput& output) : output_(output) {}
  ExportBuffer(const ExportBuffer&) = delete;
  ExportBuffer& operator=(const ExportBuffer&) = delete;
  ~ExportBuffer() { Flush(); }
  // The text to add to; call Written() after adding.
  std::string& text() { return text_; }
  void Written() {
    if (text_.size() >= kPiece) Flush();
  }
  void Flush() {
    if (!text_.empty()) output_(text_);
    text_.clear();
  }

 private:
  static constexpr size_t kPiece = 64 * 1024;
  const ExportOutput& output_;
  std::string text_;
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
ContactFaults FaultsOf(const ContactRecord& record, std::string_view header_year);

// The last answer of a function of one stored text, kept while the next
// record's text is the same: a log holds few dates, bands, modes and sent
// exchanges, most of them one after another, so a writer works each out
// about once a run of records.
template <typename Answer>
class LastAnswer {
 public:
  template <typename Compute>
  const Answer& Of(std::string_view text, Compute compute) {
    if (!known_ || text != text_) {
      answer_ = compute(text);
      text_.assign(text);
      known_ = true;
    }
    return answer_;
  }

 private:
  bool known_ = false;
  std::string text_;
  Answer answer_{};
};

// FaultsOf of the records of one log in turn, the date and band of the
// record before remembered.
class FaultFinder {
 public:
  explicit FaultFinder(std::string_view header_year) : year_(header_year) {}
  ContactFaults Of(const ContactRecord& record);

 private:
  std::string year_;
  LastAnswer<std::string> date_fault_, band_fault_;
};
// Letters, digits and "/", and not empty.
bool IsCallSign(std::string_view text);

// A record that is a contact: not a time-off record, not one the contact
// editor deleted, and not one that was never written.
bool IsExportedContact(const ContactRecord& record);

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

// What the exports know of a named contest, from its row; nullptr for a
// generic contest.
const ContestExport* ExportContestOf(const ContestName& contest);

// The contest's names with the mode of the log appended where they carry
// one: the generic contest keeps its own name.
std::string CabrilloContestName(const ExportLog& log);
std::string AdifContestId(const ExportLog& log);

// A text as one field of a line of plain ASCII: leading and trailing blanks
// removed, a blank inside it as "-" so that it stays one field, and any byte
// outside printable ASCII as "?".
std::string PlainField(std::string_view text);
// A header tag's text: trimmed, its blanks kept, any other byte outside
// printable ASCII as "?".
std::string PlainHeaderText(std::string_view text);

}  // namespace dorva
