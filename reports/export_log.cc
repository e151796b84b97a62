// Reading the log for export, and the vocabulary the two formats share.
#include "reports/export_log.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

#include "common/frequency_file.h"
#include "common/catalogue.h"
#include "common/contact_log_reader.h"
#include "common/log_files.h"
#include "common/text.h"
#include "platform/core/files.h"

namespace dorva {

namespace {

// The extra band's names beyond the table: "N Mtr", "N Cm" or "N GHz".
struct ExtraRow {
  // ExportBandOf compares both halves as exact text, case included, so "1.25" needs no number
  // parsing and "60 MTR" matches no row.
  std::string_view number;
  std::string_view unit;
  ExportBand band;
};
// Different texts may lead to one band: "13 Cm", "2.3 GHz" and "2.4 GHz" all give 2.3G and 13cm.
// FrequencyInBand compares ADIF names, so a new row must spell its name as the chart does where
// the chart has the same band.
const std::array<ExtraRow, 16> kExtraRows = {{
    {"60", "Mtr", {"5332", "60m"}},   {"4", "Mtr", {"70", "4m"}},      {"1.25", "Mtr", {"222", "1.25m"}},
    {"13", "Cm", {"2.3G", "13cm"}},   {"9", "Cm", {"3.4G", "9cm"}},    {"6", "Cm", {"5.7G", "6cm"}},
    {"3", "Cm", {"10G", "3cm"}},      {"2.3", "GHz", {"2.3G", "13cm"}}, {"2.4", "GHz", {"2.3G", "13cm"}},
    {"3.4", "GHz", {"3.4G", "9cm"}},  {"5.7", "GHz", {"5.7G", "6cm"}}, {"10", "GHz", {"10G", "3cm"}},
    {"24", "GHz", {"24G", "1.25cm"}}, {"47", "GHz", {"47G", "6mm"}},   {"76", "GHz", {"76G", "4mm"}},
    {"1.2", "GHz", {"1.2G", "23cm"}},
}};

// Empty text is refused, so callers can pass what this accepts to atoi and get a real number. The
// plain character range also keeps signs, blanks and bytes above ASCII out.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

enum class NameMode { kCw, kSsb, kRtty };

// The mode the log was mostly worked in, as a contest's name carries it:
// CW unless more contacts were phone (or RTTY, where the sponsor has a RTTY
// event).
NameMode MostlyWorked(const ModeCounts& counts, bool rtty_name) {
  // RTTY must lead both others outright: 40 digital, 40 CW and 10 phone contacts give CW. Without
  // a RTTY name the digital contacts have no say at all, so a log of digital contacts alone comes
  // out as CW.
  if (rtty_name && counts.digital > counts.cw && counts.digital > counts.phone) return NameMode::kRtty;
  return counts.phone > counts.cw ? NameMode::kSsb : NameMode::kCw;
}

// One full pass over the log, which for a log on disk means reading the file again; a caller that
// has counted already should use the overload that takes the counts.
ModeCounts CountsOf(const ExportLog& log) {
  ModeCounts counts;
  RecentAnswers<ModeKind> kind_seen;
  log.ForEach([&](int64_t, const ExportRecord& record) {
    // Deleted contacts and time-off records must not sway the name, since they are not exported
    // either.
    if (!IsExportedContact(record)) return;
    counts.Add(kind_seen.Of(record.mode, [](std::string_view mode) { return ModeKindOf(mode); }));
  });
  return counts;
}

// The name with the mode the log was mostly worked in, where the contest
// carries one; `counts` counts the log only when it is needed.
template <typename Counts>
std::string WithMode(const char* base, const ContestExport& contest, Counts counts) {
  // Returning before `counts` is called is what spares the pass over the log for a contest whose
  // name carries no mode.
  if (!contest.mode_in_name) return base;
  switch (MostlyWorked(counts(), contest.rtty_name)) {
    case NameMode::kCw: return std::string(base) + "-CW";
    case NameMode::kSsb: return std::string(base) + "-SSB";
    case NameMode::kRtty: return std::string(base) + "-RTTY";
  }
  return base;
}

}  // namespace

namespace {

// A stored text as a problem quotes it.
std::string Quoted(std::string_view text) { return "'" + PlainHeaderText(text) + "'"; }

bool IsTime(std::string_view text) {
  // The size test comes first because it guards the indexing after it. "2359" passes with 23 < 24
  // and '5' < '6'; "2400" fails on the hour and "1260" on the minutes.
  return text.size() == 4 && AllDigits(text) && (text[0] - '0') * 10 + (text[1] - '0') < 24 &&
         text[2] < '6';
}

}  // namespace

ExportLog ReadExportLog(const std::string& log_path, const std::string& header_path,
                        const std::string& config_path) {
  ExportLog log;
  std::string why;
  std::optional<RecordFile> file = OpenContactLogForReading(log_path, &why);
  // No file and no reason means the log is not there; a reason in `why` means it is there but
  // could not be opened. The two cases get different messages, so this test must come before the
  // next one.
  if (!file && why.empty()) {
    throw UnreadableInput(log_path, "is missing", "no contact log " + log_path + " to export");
  }
  if (!file) throw UnreadableInput(log_path, why);
  // Without the header the file would name neither the station nor the contest.
  ContestHeader header;
  why = ReadHeaderFile(header_path, &header);
  // An empty `why` does not prove that a header was read, so the file's existence is checked
  // separately before the header is used.
  if (why.empty() && !IsRegularFile(header_path)) {
    throw UnreadableInput(header_path, "is missing", "no contest header " + header_path + " to export");
  }
  if (!why.empty()) throw UnreadableInput(header_path, why);
  log.settings = SettingsOfHeader(header);
  log.station = ReadConfigFile(config_path);
  // The count is taken once, here, and bounds each later pass. It must be read before `file` is
  // moved from below.
  log.file_records = file->WholeCount();
  if (std::optional<RecordFile> frequencies =
          RecordFile::OpenForReading(FrequencyLogPathBeside(log_path), kFrequencyLength)) {
    // The frequency file can be longer than the log, and entries past the last contact belong to
    // no record; when it is shorter, the later contacts simply have no frequency.
    log.frequency_records = std::min(log.file_records, frequencies->WholeCount());
    log.frequency_file = std::make_shared<const RecordFile>(std::move(*frequencies));
  }
  log.file = std::make_shared<const RecordFile>(std::move(*file));
  return log;
}

// The result holds views into `record`, which must outlive it. The values are matched to
// ExportRecord's members by position, and as all but the last are views, two swapped ones would
// still compile.
ExportRecord ExportRecordOf(const ContactRecord& record) {
  return {record.dupe_key, record.call,  record.date,  record.time,  record.band, record.mode,
          record.rcvd2,    record.rcvd3, record.sent2, record.sent3, std::nullopt};
}

namespace {

// The radio's frequency of a contact where it agrees with the band the
// record names: a contact logged on a band set by hand away from the
// radio's, or moved to another band by a correction, goes out on the band it
// is logged and scored on, without a frequency of another band. A band text
// no reader knows takes its band from the frequency.
std::optional<int64_t> FrequencyInBand(std::optional<int64_t> hertz, std::string_view band_text) {
  if (!hertz) return std::nullopt;
  std::optional<ExportBand> logged = ExportBandOf(band_text);
  // With no band to contradict it, the frequency is kept, and a writer can still take the band
  // from it.
  if (!logged) return hertz;
  if (const BandFacts* tuned = BandFactsOfFrequency(*hertz)) {
    // The ADIF name serves as the band's identity, so the two sides agree even when the stored
    // text is one of several spellings.
    if (logged->adif == tuned->adif) return hertz;
    return std::nullopt;
  }
  // A frequency on no band of the chart stands only beside a band the chart
  // has no row for (17 m on the extra band, say).
  if (BandOfStoredText(Trim(band_text))) return std::nullopt;
  return hertz;
}

}  // namespace

void ExportLog::ForEach(const std::function<void(int64_t, const ExportRecord&)>& visit) const {
  // The in-memory log and the file-backed one give the visitor the same thing: numbers from 1 and
  // the same band check on the frequency.
  if (!file) {
    for (size_t i = 0; i < records.size(); ++i) {
      ExportRecord record = ExportRecordOf(records[i]);
      if (i < frequencies.size()) record.hertz = FrequencyInBand(frequencies[i], record.band);
      visit(static_cast<int64_t>(i) + 1, record);
    }
    return;
  }
  // Whole records only: a torn tail left by a crash is no contact. The
  // fields view the block read, and the frequencies of the block's records
  // are read beside it, so that a pass allocates nothing per record.
  ContactLogReader reader(*file, file_records, ContactLogReader::kBlockRecords);
  std::string hertz_bytes;
  ExportRecord record;
  for (ContactBlock block = reader.Next(); !block.empty(); block = reader.Next()) {
    // How many records of this block have a frequency. With 300 frequencies and a block of 256
    // starting at record 257, 300 - 257 + 1 = 44 do; for the block starting at 513 the sum is
    // negative and is clamped to 0.
    const int64_t with_hertz =
        frequency_file ? std::clamp<int64_t>(frequency_records - block.first() + 1, 0, block.size()) : 0;
    if (with_hertz > 0) frequency_file->ReadRecordsInto(block.first(), with_hertz, hertz_bytes);
    for (int64_t i = 0; i < block.size(); ++i) {
      const ContactView view = block[i];
      // One ExportRecord is reused for all visits, so each field has to be set anew here, or a
      // record would show its predecessor's. The views point into the current block, which the
      // next read replaces.
      record.dupe_key = view.Stored(&ContactRecord::dupe_key);
      record.call = view.Stored(&ContactRecord::call);
      record.date = view.Stored(&ContactRecord::date);
      record.time = view.Stored(&ContactRecord::time);
      record.band = view.Stored(&ContactRecord::band);
      record.mode = view.Stored(&ContactRecord::mode);
      record.rcvd2 = view.Stored(&ContactRecord::rcvd2);
      record.rcvd3 = view.Stored(&ContactRecord::rcvd3);
      record.sent2 = view.Stored(&ContactRecord::sent2);
      record.sent3 = view.Stored(&ContactRecord::sent3);
      // Records past `with_hertz` are kept away from `hertz_bytes`, which may still hold an
      // earlier block's frequencies.
      record.hertz = i < with_hertz ? FrequencyInBand(DecodeFrequency(std::string_view(hertz_bytes).substr(
                                                          static_cast<size_t>(i * kFrequencyLength), kFrequencyLength)),
                                                      record.band)
                                    : std::nullopt;
      visit(block.first() + i, record);
    }
  }
}

// `number` must lie between 1 and the log's record count; it is not checked here.
std::string DupeKeyReader::operator()(int64_t number) {
  if (!log_->file) return log_->records[static_cast<size_t>(number - 1)].dupe_key;
  // `count_` starts at 0, so the first call falls outside the empty block and reads. A number
  // before the block also reads a new one starting at that number, so going backwards through the
  // log costs a read per record.
  if (number < first_ || number >= first_ + count_) {
    first_ = number;
    // The last block is cut to what is left: in a log of 600 records, asking for 513 reads
    // min(256, 88) = 88.
    count_ = std::min(kBlockRecords, log_->file_records - number + 1);
    log_->file->ReadRecordsInto(first_, count_, block_);
  }
  const std::string_view bytes =
      std::string_view(block_).substr(static_cast<size_t>((number - first_) * kContactLength), kContactLength);
  // The key is returned as a copy, because the next call may overwrite the block it was read from.
  return std::string(ContactView(bytes).Stored(&ContactRecord::dupe_key));
}

std::string ProblemText(const ExportProblem& problem) {
  std::string text = problem.record == 0 ? "the contest header" : "record " + std::to_string(problem.record);
  if (problem.left_out) return text + " left out: " + problem.why;
  return text + " written without " + problem.without + ": " + problem.why;
}

std::string ProblemCountText(const std::vector<ExportProblem>& problems, int64_t contacts) {
  int64_t left_out = 0, without = 0;
  for (const ExportProblem& problem : problems) {
    // Header problems are no contacts and stay out of both counts; the size comparison below finds
    // them again as the surplus. Each remaining problem counts as one contact, so the sum holds as
    // long as a record has at most one entry.
    if (problem.record == 0) continue;
    (problem.left_out ? left_out : without) += 1;
  }
  std::string text = std::to_string(left_out + without) + " of " + std::to_string(contacts) +
                     (contacts == 1 ? " contact" : " contacts") + " not exported validly: " +
                     std::to_string(left_out) + " left out, " + std::to_string(without) +
                     " written without a field";
  if (problems.size() > static_cast<size_t>(left_out + without)) text += "; the header is incomplete";
  return text;
}

bool IsCallSign(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    // Only the alphabet is checked, not the shape of a call, so "123" passes. Lower case is
    // accepted as well.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/')) return false;
  }
  return true;
}

ContactFaults FaultsOf(const ExportRecord& record, std::string_view header_year) {
  // A finder made for one record remembers nothing; for a whole log, keep one FaultFinder and ask
  // it for each record.
  return FaultFinder(header_year).Of(record);
}

// Dates and bands repeat from contact to contact, so their answers are remembered; calls and times
// vary and are checked directly.
ContactFaults FaultFinder::Of(const ExportRecord& record) {
  ContactFaults faults;
  if (!IsCallSign(TrimmedView(record.call))) faults.call = "the call " + Quoted(record.call) + " is no call sign";
  // The answer depends on the year too, but `year_` is fixed when the finder is made, so the date
  // text alone is enough to look it up.
  faults.date = date_fault_.Of(record.date, [&](std::string_view date) {
    return IsoDate(date, year_).empty() ? "the date " + Quoted(date) + " is no date" : std::string();
  });
  if (!IsTime(TrimmedView(record.time))) faults.time = "the time " + Quoted(record.time) + " is no time";
  faults.band = band_fault_.Of(record.band, [](std::string_view band) {
    return ExportBandOf(band) ? std::string() : "the band " + Quoted(band) + " is no band";
  });
  if (TrimmedView(record.mode).empty()) faults.mode = "no mode is stored";
  return faults;
}

// These tests must stay the same as those in Of(), or a record could count as valid and still have
// faults. They have their own remembered answers, so asking here builds no fault texts.
bool FaultFinder::Valid(const ExportRecord& record) {
  return IsCallSign(TrimmedView(record.call)) && IsTime(TrimmedView(record.time)) &&
         !TrimmedView(record.mode).empty() &&
         date_valid_.Of(record.date, [&](std::string_view date) { return !IsoDate(date, year_).empty(); }) &&
         band_valid_.Of(record.band, [](std::string_view band) { return ExportBandOf(band).has_value(); });
}

bool IsExportedContact(const ExportRecord& record) {
  // Stored fields are padded, so the call is trimmed before it is compared with the exact word
  // "DELETED".
  std::string_view call = TrimmedView(record.call);
  if (call.empty() || call == "DELETED") return false;
  return !IsTimeOffRecord(record.dupe_key, record.call);
}

namespace {

// The years a contact's date is written in: four digits, and none before
// 1930, the first year of an ADIF date. A damaged header's "0000" is none.
bool IsDateYear(int year) { return year >= 1930 && year <= 9999; }

// The header's year as a number, or 0 when it is no year of a date.
int HeaderYear(std::string_view header_year) {
  if (header_year.size() != 4 || !AllDigits(header_year)) return 0;
  // atoi needs a terminated string, which a view does not promise, hence the copy.
  int year = std::atoi(std::string(header_year).c_str());
  return IsDateYear(year) ? year : 0;
}

}  // namespace

std::string FullYear(std::string_view yy, std::string_view header_year) {
  if (yy.size() != 2 || !AllDigits(yy)) return "";
  std::string digits(yy);
  const int header = HeaderYear(header_year);
  if (header != 0 && header_year.substr(2) == yy) return std::string(header_year);
  // The century that puts the contact nearest the header's year, among the
  // years a date is written in.
  int best = 0;
  // For "02" under a 1998 header the candidates are 1802, 1902 and 2002; the first two lie before
  // 1930, so 2002 wins.
  for (int century : {header / 100 - 1, header / 100, header / 100 + 1}) {
    int candidate = century * 100 + std::atoi(digits.c_str());
    if (header == 0 || !IsDateYear(candidate)) continue;
    // The strict comparison leaves a tie with the earlier century: "41" under 1991 is 50 years
    // from both 1941 and 2041 and becomes 1941.
    if (best == 0 || std::abs(candidate - header) < std::abs(best - header)) best = candidate;
  }
  // Without a usable header year each candidate was skipped. Two digits compare as text in number
  // order, so "49" becomes 2049 and "50" becomes 1950.
  if (best == 0) return (digits >= "50" ? "19" : "20") + digits;
  return ZeroPadded(best, 4);
}

std::string IsoDate(std::string_view stored, std::string_view header_year) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // Only the right end is trimmed: a leading blank, as in " 7 Sep 91", holds the column positions
  // tested below.
  std::string text = TrimRight(stored);
  std::string year = Trim(header_year);
  std::string month, day, yy;
  // "17 Sep 91" gives day "17", year "91" and, from index 8 of the table, month "09". A name not
  // in the table leaves `month` empty.
  if (text.size() == 9 && text[2] == ' ' && text[6] == ' ') {
    day = text.substr(0, 2);
    yy = text.substr(7, 2);
    std::string name = Upper(text.substr(3, 3));
    for (size_t i = 0; i < kMonths.size(); ++i) {
      if (kMonths[i] == name) month = ZeroPadded(static_cast<int64_t>(i) + 1, 2);
    }
  } else if (text.size() == 5 && text[2] == '-') {
    month = text.substr(0, 2);
    day = text.substr(3, 2);
  }
  if (day.size() == 2 && day[0] == ' ') day[0] = '0';
  // A text in neither layout, or with an unknown month name, arrives here with empty parts and is
  // refused.
  if (!AllDigits(day) || !AllDigits(month) || month.empty()) return "";
  int day_number = std::atoi(day.c_str()), month_number = std::atoi(month.c_str());
  if (day_number < 1 || day_number > 31 || month_number < 1 || month_number > 12) return "";
  const bool year_known = HeaderYear(year) != 0;
  std::string full;
  // `yy` is empty only for the month-and-day layout, which has no year of its own and so depends
  // on the header's.
  if (yy.empty()) {
    if (!year_known) return "";
    full = year;
  } else {
    full = FullYear(yy, year);
    if (full.empty()) return "";
  }
  // A day the month does not have ("31 Feb", "29 Feb" of a common year).
  const std::chrono::year_month_day calendar{std::chrono::year(std::atoi(full.c_str())),
                                             std::chrono::month(static_cast<unsigned>(month_number)),
                                             std::chrono::day(static_cast<unsigned>(day_number))};
  // This needs the full year, so it comes last: "29 Feb 91" resolves to 1991, which is no leap
  // year, and is refused.
  if (!calendar.ok()) return "";
  return full + "-" + month + "-" + day;
}

std::optional<ExportBand> ExportBandOf(std::string_view band_text) {
  std::string text = Trim(band_text);
  // The chart is asked first; the extra rows are tried only for a text it does not know.
  if (std::optional<Band> band = BandOfStoredText(text)) {
    const BandFacts& facts = *BandFactsOf(CodeOf(*band));
    return ExportBand{facts.cabrillo, facts.adif};
  }
  // The reports' picker knows the 17 m band, which the chart has no row for.
  if (text == "17 Mtr") return ExportBand{"18068", "17m"};
  size_t blank = text.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  std::string number = text.substr(0, blank);
  // Trimming the unit lets more than one blank stand between number and unit.
  std::string unit = Trim(text.substr(blank + 1));
  for (const ExtraRow& row : kExtraRows) {
    if (row.number == number && row.unit == unit) return row.band;
  }
  return std::nullopt;
}

ModeKind ModeKindOf(std::string_view mode_text) {
  std::string mode = Upper(Trim(mode_text));
  for (const ModeFacts& facts : kChartModes) {
    if (mode == facts.name) return facts.kind;
  }
  if (mode == "SSB" || mode == "USB" || mode == "LSB" || mode == "AM" || mode == "PH" || mode == "PHONE") {
    return ModeKind::kPhone;
  }
  if (mode == "FM") return ModeKind::kFm;
  if (mode == "RY") return ModeKind::kRtty;
  // An empty text ends here as well, so a missing mode has to be caught separately, as FaultFinder
  // does.
  return ModeKind::kDigital;
}

const ContestExport* ExportContestOf(const ContestName& contest) {
  return contest.named() == nullptr ? nullptr : &contest.named()->exported;
}

// For the name, FM counts as phone and RTTY as digital, whose total MostlyWorked weighs for a RTTY
// name.
void ModeCounts::Add(ModeKind kind) {
  switch (kind) {
    case ModeKind::kCw: ++cw; break;
    case ModeKind::kPhone:
    case ModeKind::kFm: ++phone; break;
    case ModeKind::kRtty:
    case ModeKind::kDigital: ++digital; break;
  }
}

std::string CabrilloContestName(const ExportLog& log) {
  const ContestExport* contest = ExportContestOf(log.settings.contest);
  if (contest == nullptr) return PlainHeaderText(log.settings.contest.text());
  return WithMode(contest->cabrillo, *contest, [&] { return CountsOf(log); });
}

std::string CabrilloContestName(const ExportLog& log, const ModeCounts& counts) {
  const ContestExport* contest = ExportContestOf(log.settings.contest);
  if (contest == nullptr) return PlainHeaderText(log.settings.contest.text());
  // No pass over the log is made here; `counts` must cover the records IsExportedContact accepts,
  // or the name may differ from the other overload's.
  return WithMode(contest->cabrillo, *contest, [&] { return counts; });
}

std::string AdifContestId(const ExportLog& log) {
  const ContestExport* contest = ExportContestOf(log.settings.contest);
  if (contest == nullptr) return PlainHeaderText(log.settings.contest.text());
  return WithMode(contest->adif, *contest, [&] { return CountsOf(log); });
}

namespace {

// "12A", "12 A", "12-A" or a sent serial's "0012#A": the digits, then the
// letters after the marks that follow them.
void SplitNumberAndLetters(std::string_view text, std::string_view* number, std::string_view* letters) {
  size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  *number = text.substr(0, i);
  // "0012#A" gives "0012" and "A", and a bare "59" gives empty letters. A text that starts with a
  // letter gives an empty number and goes into `letters` whole.
  size_t rest = text.find_first_not_of(" -/#", i);
  *letters = rest == std::string_view::npos ? std::string_view() : TrimmedView(text.substr(rest));
}

}  // namespace

ExchangeParts SplitExchangeParts(ExchangeForm form, std::string_view exch2, std::string_view exch3,
                                 bool has_exch3) {
  const std::string_view two = TrimmedView(exch2), three = TrimmedView(exch3);
  switch (form) {
    case ExchangeForm::kFieldDay: return {{two, three}, 2};
    case ExchangeForm::kSweepstakes: {
      std::string_view number, precedence, check, section;
      SplitNumberAndLetters(two, &number, &precedence);
      SplitNumberAndLetters(three, &check, &section);
      // "0012" becomes "12" and "000" becomes "0", while a number that was not sent stays empty
      // instead of turning into a zero.
      size_t first = number.find_first_not_of('0');
      number = first == std::string_view::npos ? (number.empty() ? std::string_view() : std::string_view("0"))
                                               : number.substr(first);
      return {{number, precedence, check, section}, 4};
    }
    case ExchangeForm::kReportAndOne: return {{two, three}, 2};
    // "599MA" with "5" gives 599, 5, MA; "599" with "5" gives 599, 5, DX.
    case ExchangeForm::kReportAndZone: {
      std::string_view report, state;
      SplitNumberAndLetters(two, &report, &state);
      return {{report, three, state.empty() ? std::string_view("DX") : state}, 3};
    }
    case ExchangeForm::kGrid: return {{two}, 1};
    case ExchangeForm::kAsTyped:
      if (has_exch3) return {{two, three}, 2};
      return {{two}, 1};
  }
  return {};
}

std::vector<std::string> SplitExchange(ExchangeForm form, std::string_view exch2,
                                       std::string_view exch3, bool has_exch3) {
  const ExchangeParts parts = SplitExchangeParts(form, exch2, exch3, has_exch3);
  // The array has four places whatever the form, so only the first `count` are copied.
  return std::vector<std::string>(parts.parts.begin(), parts.parts.begin() + static_cast<std::ptrdiff_t>(parts.count));
}

void AppendPlainField(std::string& out, std::string_view text) {
  // Remembers where this field begins, so that a "-" already at the end of `out` is not taken for
  // one of its own.
  const size_t start = out.size();
  for (char c : TrimmedView(text)) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      // A run of blanks becomes a single "-": "A  B" gives "A-B".
      if (out.size() == start || out.back() != '-') out.push_back('-');
    } else if (byte > 32 && byte < 127) {
      out.push_back(c);
    } else {
      out.push_back('?');
    }
  }
}

// The same rules as AppendPlainField, to be changed together with it. The cursor checks no bounds,
// so the caller must have made room for the whole length of `text`.
void PutPlainField(TextCursor& out, std::string_view text) {
  const char* start = out.at();
  for (char c : TrimmedView(text)) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      if (out.at() == start || out.at()[-1] != '-') out.Put('-');
    } else if (byte > 32 && byte < 127) {
      out.Put(c);
    } else {
      out.Put('?');
    }
  }
}

std::string PlainField(std::string_view text) {
  std::string plain;
  AppendPlainField(plain, text);
  return plain;
}

void AppendPlainHeaderText(std::string& out, std::string_view text) {
  for (char c : TrimmedView(text)) {
    unsigned char byte = static_cast<unsigned char>(c);
    // One byte goes out for each byte of the trimmed text, which is what callers that reserve room
    // by length rely on.
    out.push_back(byte >= 32 && byte < 127 ? c : '?');
  }
}

void PutPlainHeaderText(TextCursor& out, std::string_view text) {
  for (char c : TrimmedView(text)) {
    unsigned char byte = static_cast<unsigned char>(c);
    out.Put(byte >= 32 && byte < 127 ? c : '?');
  }
}

std::string PlainHeaderText(std::string_view text) {
  std::string plain;
  AppendPlainHeaderText(plain, text);
  return plain;
}

}  // namespace dorva
