// The Cabrillo and ADIF writers fed random logs: a header of any contest
// (one of the catalogue's, or a generic one with any name), a station, and
// contacts whose fields are either of the forms the logger stores or any
// bytes, each record cut and padded to its width as the log's reader gives
// it. What holds of the Cabrillo file: it opens with START-OF-LOG: and ends
// with END-OF-LOG:, every line is a tag ended by CR LF in printable ASCII,
// and each contact exported is a QSO: line with a valid frequency column,
// mode, date and time, or a problem saying it was left out. Of the ADIF
// file: it reads back field by field, each field's length its value's, and
// each contact is a record with a valid call sign and, when they are there,
// a valid date and time, or a problem saying it was left out.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/catalogue.h"
#include "common/records.h"
#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "reports/adif.h"
#include "reports/cabrillo.h"
#include "reports/export_log.h"

namespace dorva {
namespace {

// Empty text is refused, so that Number never gets a text without a digit from a caller that has
// checked it here.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// std::stoi throws on text without digits and on a value too large for an int. Each caller first
// makes sure of digits and passes two or four of them.
int Number(std::string_view digits) { return std::stoi(std::string(digits)); }

// ok() knows the length of each month and the leap years: 29 February passes in 1992 and fails in
// 1991, and month 0 or day 0 fails.
bool IsDate(int year, int month, int day) {
  return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

// "HHMM" on the 24-hour clock.
bool IsTime(std::string_view text) {
  // The length is tested first, so both pairs are there to be cut out. "2359" passes; "2400" fails
  // on the hour and "1260" on the minutes.
  return text.size() == 4 && AllDigits(text) && Number(text.substr(0, 2)) < 24 && Number(text.substr(2, 2)) < 60;
}

// --- The random log ---------------------------------------------------------

std::string Pick(FuzzedDataProvider& in, const std::vector<std::string>& choices) {
  // The choices must not be empty: size() - 1 would wrap round and the index would run past the
  // end.
  return choices[in.ConsumeIntegralInRange<size_t>(0, choices.size() - 1)];
}

// Both ends of the range are included. Once the input is used up the provider gives the low end of
// a range, here the fewest letters, all "A".
std::string Letters(FuzzedDataProvider& in, size_t low, size_t high) {
  std::string text;
  for (size_t n = in.ConsumeIntegralInRange(low, high); n > 0; --n) {
    text += static_cast<char>('A' + in.ConsumeIntegralInRange(0, 25));
  }
  return text;
}

// A call sign as operators log them, or any bytes.
std::string Call(FuzzedDataProvider& in) {
  // Four of the six values fall to the default, a well-formed call, so that most contacts get past
  // the call check and the later columns are tried too.
  switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: return in.ConsumeRandomLengthString(14);
    case 1: return Pick(in, {"TIME-OFF", "DELETED", "", " ", "W1AW/P", "KH6/W1AW", "3D2AG/P", "w1aw"});
    default: {
      std::string call = Letters(in, 1, 2) + std::to_string(in.ConsumeIntegralInRange(0, 9)) + Letters(in, 1, 3);
      if (in.ConsumeIntegralInRange(0, 7) == 0) call += "/" + Letters(in, 1, 2);
      return call;
    }
  }
}

// Pads with zeros on the left but never cuts: 5 in width 2 gives "05", 123 stays "123". The sizes
// are compared before subtracting because the unsigned difference would wrap.
std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, '0') + text;
}

std::string Date(FuzzedDataProvider& in) {
  // The last two are no months as the others are written: an unknown name and one in small
  // letters.
  static const std::vector<std::string> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                                   "Aug", "Sep", "Oct", "Nov", "Dec", "Foo", "sep"};
  if (in.ConsumeIntegralInRange(0, 4) == 0) return in.ConsumeRandomLengthString(10);
  // The day runs from 00 to 32, past both ends of a month, and is drawn apart from the month, so
  // "31 Feb 91" has the right form but is no date.
  return Digits(in.ConsumeIntegralInRange(0, 32), 2) + " " + Pick(in, kMonths) + " " +
         Digits(in.ConsumeIntegralInRange(0, 99), 2);
}

std::string Time(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 4) == 0) return in.ConsumeRandomLengthString(5);
  // Hours to 25 and minutes to 61 go just past the clock, so "2400" and "1260" turn up.
  return Digits(in.ConsumeIntegralInRange(0, 25), 2) + Digits(in.ConsumeIntegralInRange(0, 61), 2);
}

std::string BandText(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: return in.ConsumeRandomLengthString(8);
    case 1: return Pick(in, {"60 Mtr", "4 Mtr", "13 Cm", "2.3 GHz", "1.2 GHz", "47 GHz", "1.25 Mtr", "EXTRA"});
    default: return StoredBandText(BandName(in.ConsumeIntegralInRange(kFirstBand, kExtraBand - 1)));
  }
}

std::string ModeText(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 4) == 0) return in.ConsumeRandomLengthString(6);
  // The upper end is included, so size() - 2 leaves out the last of the mode codes.
  return ModeName(kModeCodes[in.ConsumeIntegralInRange<size_t>(0, kModeCodes.size() - 2)]);
}

std::string Exchange(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 3) == 0) return in.ConsumeRandomLengthString(7);
  return Pick(in, {"599", "59", "3A", "CT", "ENY", "05", "14", "FN42", "123A", "A 72", "100", "ON", "", "KW"});
}

ContactRecord Contact(FuzzedDataProvider& in) {
  ContactRecord record;
  record.call = Call(in);
  // These two go only into the dupe key. The band and mode texts below are drawn separately, so
  // the key and the columns of one record may disagree.
  int band = in.ConsumeIntegralInRange(0, 19), mode = kModeCodes[in.ConsumeIntegralInRange<size_t>(0, 7)];
  record.dupe_key = in.ConsumeBool() ? TwoDigits(band) + TwoDigits(mode) + record.call
                                     : in.ConsumeRandomLengthString(18);
  record.date = Date(in);
  record.time = Time(in);
  record.band = BandText(in);
  record.mode = ModeText(in);
  record.rcvd2 = Exchange(in);
  record.rcvd3 = Exchange(in);
  record.sent2 = Exchange(in);
  record.sent3 = Exchange(in);
  // Drawn at random, not counted up, so numbers can repeat or run backwards within a log.
  record.number = std::to_string(in.ConsumeIntegralInRange(0, 99999));
  // As the log's reader gives it: every field cut or padded to its width.
  return DecodeContact(EncodeContact(record));
}

ExportLog Log(FuzzedDataProvider& in) {
  ExportLog log;
  ContestSettings& settings = log.settings;
  // One log in four has a header of random text; the others take name and exchange names together
  // from one catalogue entry, and keep the default duping rule.
  if (in.ConsumeIntegralInRange(0, 3) == 0) {
    settings.contest = in.ConsumeRandomLengthString(26);
    settings.exch2_name = in.ConsumeRandomLengthString(12);
    settings.exch3_name = in.ConsumeRandomLengthString(12);
    // The rule is drawn as a character, '0' to '5', not as the numbers 0 to 5.
    settings.duping_rule = static_cast<DupingRule>(in.ConsumeIntegralInRange<char>('0', '5'));
  } else {
    const Contest& contest = kContests[in.ConsumeIntegralInRange<size_t>(0, kContests.size() - 1)];
    settings.contest = contest.name;
    settings.exch2_name = contest.exch2;
    settings.exch3_name = contest.exch3;
  }
  settings.own_call = Call(in);
  settings.year = in.ConsumeBool() ? std::to_string(in.ConsumeIntegralInRange(1980, 2099))
                                   : in.ConsumeRandomLengthString(4);
  settings.fd_multiplier = in.ConsumeIntegralInRange(0, 9999);
  log.station.name = in.ConsumeRandomLengthString(35);
  log.station.street = in.ConsumeRandomLengthString(35);
  log.station.city = in.ConsumeRandomLengthString(15);
  log.station.state = in.ConsumeRandomLengthString(2);
  log.station.zip = in.ConsumeRandomLengthString(10);
  // Stops when the input runs out, since further contacts would all be built from the same low
  // ends and empty strings.
  for (size_t n = in.ConsumeIntegralInRange(0, 40); n > 0 && in.remaining_bytes() > 0; --n) {
    log.records.push_back(Contact(in));
  }
  return log;
}

CabrilloCategories Categories(FuzzedDataProvider& in) {
  CabrilloCategories categories;
  if (in.ConsumeBool()) return categories;  // every one from the log
  // Each list holds an empty text, so one run can name some categories and leave others blank.
  categories.operators = Pick(in, {"", "SINGLE-OP", "MULTI-OP", "CHECKLOG"});
  categories.band = Pick(in, {"", "ALL", "20M", "2M", "1.2G"});
  categories.mode = Pick(in, {"", "CW", "SSB", "MIXED", "RTTY"});
  categories.power = Pick(in, {"", "HIGH", "LOW", "QRP"});
  return categories;
}

// --- What the files must be -------------------------------------------------

int64_t Exported(const ExportLog& log) {
  int64_t count = 0;
  for (const ContactRecord& record : log.records) count += IsExportedContact(record) ? 1 : 0;
  return count;
}

// Checks every problem while counting those that left a contact out. The count is taken from
// Exported's, so a contact left out must be reported as such exactly once.
int64_t LeftOut(const std::vector<ExportProblem>& problems, const ExportLog& log) {
  int64_t count = 0;
  for (const ExportProblem& problem : problems) {
    // Records are numbered from 1, so the size itself is a valid number. This check also keeps the
    // index below within the log.
    FUZZ_CHECK(problem.record >= 0 && problem.record <= static_cast<int64_t>(log.records.size()));
    FUZZ_CHECK(!problem.why.empty());
    // 0 names no single contact; there is no record to look up and nothing to count.
    if (problem.record == 0) continue;
    // A contact that Exported did not count must not be taken off the total either.
    FUZZ_CHECK(IsExportedContact(log.records[static_cast<size_t>(problem.record - 1)]));
    count += problem.left_out ? 1 : 0;
  }
  return count;
}

// Splits at spaces, a run of them counting as one: "QSO:  7000 CW" gives three words. The words
// are views into the line and last only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

void CheckQsoLine(std::string_view line) {
  std::vector<std::string_view> words = Words(line);
  // Must come before the words are indexed. Only the frequency, mode, date and time are looked at
  // further.
  FUZZ_CHECK(words.size() >= 7);
  std::string_view frequency = words[1];
  // Either a plain number such as "14000" or a text ending in G such as "2.3G"; a bare "G" fails.
  FUZZ_CHECK(AllDigits(frequency) || (frequency.ends_with('G') && frequency.size() > 1));
  std::string_view mode = words[2];
  FUZZ_CHECK(mode == "CW" || mode == "PH" || mode == "RY" || mode == "DG" || mode == "FM");
  std::string_view date = words[3];
  FUZZ_CHECK(date.size() == 10 && date[4] == '-' && date[7] == '-');
  // Must stand before the next check, which turns these pieces into numbers.
  FUZZ_CHECK(AllDigits(date.substr(0, 4)) && AllDigits(date.substr(5, 2)) && AllDigits(date.substr(8, 2)));
  FUZZ_CHECK(IsDate(Number(date.substr(0, 4)), Number(date.substr(5, 2)), Number(date.substr(8, 2))));
  FUZZ_CHECK(IsTime(words[4]));
}

void CheckCabrillo(const ExportLog& log, const CabrilloCategories& categories) {
  std::vector<ExportProblem> problems;
  const std::string text = CabrilloText(log, categories, "DORVA CONTEST LOG 0.7.0", &problems);
  FUZZ_CHECK(text.starts_with("START-OF-LOG: 3.0\r\n"));
  FUZZ_CHECK(text.ends_with("\r\nEND-OF-LOG:\r\n"));
  int64_t qso_lines = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    FUZZ_CHECK(end != std::string::npos);
    std::string_view line = std::string_view(text).substr(at, end - at);
    // A lone CR or LF within a line is caught here, being below the space.
    for (char c : line) FUZZ_CHECK(c >= ' ' && c <= '~');
    size_t colon = line.find(':');
    FUZZ_CHECK(colon != std::string_view::npos && colon > 0);
    for (char c : line.substr(0, colon)) FUZZ_CHECK((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-');
    // Nothing may follow the colon, as in END-OF-LOG:, or else a space must.
    FUZZ_CHECK(colon + 1 == line.size() || line[colon + 1] == ' ');
    if (line.starts_with("QSO:")) {
      CheckQsoLine(line);
      ++qso_lines;
    }
    at = end + 2;
  }
  // With 5 contacts to export and 1 reported as left out, 4 lines must be there; a contact dropped
  // silently or written twice fails.
  FUZZ_CHECK(qso_lines == Exported(log) - LeftOut(problems, log));
}

// Steps over each value by its stated length rather than searching for its end, so a "<" inside a
// value is not taken for a tag, while a wrong length throws the reading off.
void CheckAdif(const ExportLog& log) {
  std::vector<ExportProblem> problems;
  const std::string text = AdifText(log, "19910917 142305", "0.7.0", &problems);
  std::string_view rest(text);
  // The header's text does not begin with "<", and ends at <EOH>.
  FUZZ_CHECK(!rest.starts_with("<"));
  size_t eoh = rest.find("<EOH>");
  FUZZ_CHECK(eoh != std::string_view::npos);
  rest.remove_prefix(eoh + 5);
  int64_t records = 0;
  std::string call, date, time;
  while (true) {
    size_t open = rest.find('<');
    if (open == std::string_view::npos) break;
    rest.remove_prefix(open + 1);
    size_t close = rest.find('>');
    FUZZ_CHECK(close != std::string_view::npos);
    std::string_view tag = rest.substr(0, close);
    rest.remove_prefix(close + 1);
    if (tag == "EOR") {
      FUZZ_CHECK(IsCallSign(call));
      // Length and digits are tested before the pieces become numbers: "19910917" is read as 1991,
      // 9 and 17.
      FUZZ_CHECK(date.empty() || (date.size() == 8 && AllDigits(date) &&
                                  IsDate(Number(date.substr(0, 4)), Number(date.substr(4, 2)),
                                         Number(date.substr(6, 2)))));
      FUZZ_CHECK(time.empty() || IsTime(time));
      ++records;
      // Without this a record lacking one of these fields would be checked with the value of the
      // record before.
      call.clear(), date.clear(), time.clear();
      continue;
    }
    size_t colon = tag.find(':');
    FUZZ_CHECK(colon != std::string_view::npos && colon > 0);
    std::string_view length = tag.substr(colon + 1);
    // All that follows the first colon must be the length: "CALL:4" passes, a tag with a further
    // part such as "CALL:4:S" fails.
    FUZZ_CHECK(AllDigits(length));
    size_t bytes = static_cast<size_t>(std::stoul(std::string(length)));
    // A field with an empty value must not be written at all, and a length may not reach past the
    // end of the file.
    FUZZ_CHECK(bytes > 0 && bytes <= rest.size());
    std::string value(rest.substr(0, bytes));
    rest.remove_prefix(bytes);
    std::string_view name = tag.substr(0, colon);
    if (name == "CALL") call = value;
    if (name == "QSO_DATE") date = value;
    if (name == "TIME_ON") time = value;
  }
  FUZZ_CHECK(call.empty());  // no field after the last <EOR>
  FUZZ_CHECK(records == Exported(log) - LeftOut(problems, log));
}

}  // namespace
}  // namespace dorva

// Both writers get the same log. The categories are drawn before it; another order would make kept
// inputs decode to different logs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dorva;
  FuzzedDataProvider input(data, size);
  const CabrilloCategories categories = Categories(input);
  const ExportLog log = Log(input);
  CheckCabrillo(log, categories);
  CheckAdif(log);
  return 0;
}
