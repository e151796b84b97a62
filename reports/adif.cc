// The ADIF header, the fields of a contact and the modes of ADIF.
#include "reports/adif.h"

#include <array>
#include <chrono>
#include <cmath>

#include "common/catalogue.h"
#include "common/frequency_file.h"
#include "common/text.h"

namespace dorva {

namespace {

// Builds the text of an ADIF export in memory, without reading the clock or touching a file.
// AdifText writes the header, then walks the log's records in their stored order and has Record
// turn the exported ones into a line each. Record adds what a contact has in any contest and
// leaves the exchange to ExchangeFields, which splits it by the contest's form. Values become
// fields through AdifField, which returns nothing for an empty value, so missing data leaves a
// field out instead of writing it empty. No state is kept between calls.
constexpr std::string_view kLineEnd = "\r\n";

// The ADIF mode and submode of a stored mode text: the logger's seven
// modes, and the names an extra mode is most often given.
struct AdifMode {
  // Must be in upper case, since the lookup compares it with upper-cased text.
  std::string_view stored;
  std::string_view mode;
  // Empty where the mode alone says enough; AdifField then writes no SUBMODE.
  std::string_view submode;
};
constexpr std::array<AdifMode, 19> kAdifModes = {{
    {"VOICE", "SSB", ""},   {"CW", "CW", ""},         {"RTTY", "RTTY", ""},   {"PACK", "PKT", ""},
    {"SSTV", "SSTV", ""},   {"ASCII", "RTTY", "ASCI"}, {"AMTOR", "TOR", "AMTORFEC"},
    {"SSB", "SSB", ""},     {"USB", "SSB", "USB"},    {"LSB", "SSB", "LSB"},  {"AM", "AM", ""},
    {"FM", "FM", ""},       {"FT8", "FT8", ""},       {"FT4", "MFSK", "FT4"}, {"PSK", "PSK", ""},
    {"PSK31", "PSK", "PSK31"}, {"JT65", "JT65", ""},  {"MFSK", "MFSK", ""},   {"HELL", "HELL", ""},
}};

// Only a whole name matches, after trimming and upper-casing: " ft4 " gives MFSK with submode FT4,
// but "PSK63" does not fall back to "PSK". For an unknown name the result is null, and Record
// writes the contact without a mode.
const AdifMode* AdifModeOf(std::string_view mode_text) {
  std::string mode = Upper(Trim(mode_text));
  for (const AdifMode& entry : kAdifModes) {
    if (entry.stored == mode) return &entry;
  }
  return nullptr;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A grid square of 4, 6 or 8 characters: two letters A-R, two digits, two
// letters A-X, two digits.
bool IsGrid(std::string_view grid) {
  // The length test also keeps the index into kPairs below in range: 8 characters reach pair 3,
  // the last one.
  if (grid.size() != 4 && grid.size() != 6 && grid.size() != 8) return false;
  // The lowest and highest character of each pair.
  static constexpr std::array<std::pair<char, char>, 4> kPairs = {
      {{'A', 'R'}, {'0', '9'}, {'A', 'X'}, {'0', '9'}}};
  for (size_t i = 0; i < grid.size(); ++i) {
    // Characters 0 and 1 use pair 0, 2 and 3 pair 1, and so on: in "FN31PR" the "P" at index 4 is
    // held against A-X. Lower case fails, so callers upper-case first.
    const auto [low, high] = kPairs[i / 2];
    if (grid[i] < low || grid[i] > high) return false;
  }
  return true;
}

// "<NAME:LENGTH>" of a value of `length` bytes.
void PutFieldName(TextCursor& out, std::string_view name, size_t length) {
  out.Put('<');
  out.Put(name);
  out.Put(':');
  out.PutNumber(length);
  out.Put('>');
}

// AdifField(name, value) written at the cursor.
void PutField(TextCursor& out, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  PutFieldName(out, name, value.size());
  out.Put(value);
  out.Put(' ');
}

// A value as an ADIF string, written at the cursor: printable ASCII and
// blanks, any other byte as "?", the blanks around it removed.
void PutString(TextCursor& out, std::string_view name, std::string_view text) {
  const std::string_view trimmed = TrimmedView(text);
  if (trimmed.empty()) return;
  PutFieldName(out, name, trimmed.size());
  PutPlainHeaderText(out, trimmed);
  out.Put(' ');
}

// The parts that are not empty, a blank between two, into `joined`.
std::string_view Joined(std::initializer_list<std::string_view> parts, std::string& joined) {
  joined.clear();
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined.push_back(' ');
    joined.append(part);
  }
  return joined;
}
std::string_view Joined(const ExchangeParts& parts, std::string& joined) {
  joined.clear();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    if (!joined.empty()) joined.push_back(' ');
    joined.append(parts[i]);
  }
  return joined;
}

std::string_view NoZerosBefore(std::string_view digits) {
  size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
}

// The text in upper case, into `upper`.
std::string_view UpperInto(std::string_view text, std::string& upper) {
  upper.assign(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return upper;
}

// What the exchange fields of every contact of a log share: its contest's
// template and what its exchange names say.
struct AdifExchange {
  explicit AdifExchange(const ExportLog& log)
      : contest(ExportContestOf(log.settings.contest)),
        form(contest != nullptr ? contest->form : ExchangeForm::kAsTyped),
        has_exch3(!log.settings.exch3_name.empty()),
        serial_exch3(Trim(log.settings.exch3_name) == "SERIAL #"),
        rst_exch2(Upper(log.settings.exch2_name).find("RST") != std::string::npos) {}
  const ContestExport* contest;
  ExchangeForm form;
  bool has_exch3;
  bool serial_exch3;  // the 3rd exchange is a serial number
  bool rst_exch2;     // the 2nd exchange of a contest as typed holds the report
};

// Texts made on the way, kept from record to record.
struct Scratch {
  std::string sent, rcvd, grid;
};

// The exchange fields of one contact, written at the cursor.
void PutExchangeFields(TextCursor& out, const AdifExchange& exchange, const ExportRecord& record,
                          Scratch& scratch) {
  const ExchangeForm form = exchange.form;
  const ExchangeParts sent = SplitExchangeParts(form, record.sent2, record.sent3, exchange.has_exch3);
  const ExchangeParts rcvd = SplitExchangeParts(form, record.rcvd2, record.rcvd3, exchange.has_exch3);
  auto rst = [&](std::string_view s, std::string_view r) {
    PutString(out, "RST_SENT", s);
    PutString(out, "RST_RCVD", r);
  };
  auto strings = [&](std::string_view s, std::string_view r) {
    PutString(out, "STX_STRING", s);
    PutString(out, "SRX_STRING", r);
  };
  auto serials = [&](std::string_view s, std::string_view r) {
    if (AllDigits(s)) PutField(out, "STX", NoZerosBefore(s));
    if (AllDigits(r)) PutField(out, "SRX", NoZerosBefore(r));
  };
  switch (form) {
    case ExchangeForm::kFieldDay:
      strings(Joined(sent, scratch.sent), Joined(rcvd, scratch.rcvd));
      PutString(out, "CLASS", rcvd[0]);
      break;
    case ExchangeForm::kSweepstakes:
      serials(sent[0], rcvd[0]);
      strings(Joined(sent, scratch.sent), Joined(rcvd, scratch.rcvd));
      PutString(out, "PRECEDENCE", rcvd[1]);
      if (AllDigits(rcvd[2])) PutField(out, "CHECK", rcvd[2]);
      break;
    case ExchangeForm::kReportAndOne:
      rst(sent[0], rcvd[0]);
      if (exchange.serial_exch3) serials(sent[1], rcvd[1]);
      strings(sent[1], rcvd[1]);
      break;
    case ExchangeForm::kReportAndZone:
      rst(sent[0], rcvd[0]);
      strings(Joined({sent[1], sent[2]}, scratch.sent), Joined({rcvd[1], rcvd[2]}, scratch.rcvd));
      break;
    case ExchangeForm::kGrid: {
      rst(TrimmedView(record.sent3), TrimmedView(record.rcvd3));
      strings(sent[0], rcvd[0]);
      const std::string_view received = UpperInto(rcvd[0], scratch.grid);
      if (IsGrid(received)) PutField(out, "GRIDSQUARE", received);
      const std::string_view own = UpperInto(sent[0], scratch.grid);
      if (IsGrid(own)) PutField(out, "MY_GRIDSQUARE", own);
      break;
    }
    case ExchangeForm::kAsTyped:
      if (exchange.rst_exch2) {
        rst(sent[0], rcvd[0]);
        strings(sent.size() > 1 ? sent[1] : std::string_view(), rcvd.size() > 1 ? rcvd[1] : std::string_view());
      } else {
        strings(Joined(sent, scratch.sent), Joined(rcvd, scratch.rcvd));
      }
      break;
  }
  const ContestExport* contest = exchange.contest;
  if (contest != nullptr && contest->adif_rcvd3 != nullptr) {
    const std::string_view last = rcvd[form == ExchangeForm::kReportAndZone ? 1 : rcvd.size() - 1];
    std::string_view field = contest->adif_rcvd3;
    // Zones are numbers; a headquarters station of the IARU contest sends
    // its society's name instead, which only the exchange string keeps.
    if (field == "ARRL_SECT") {
      PutString(out, field, last);
    } else if (AllDigits(last)) {
      PutField(out, field, NoZerosBefore(last));
    }
  }
}

// What is worked out once a run of records with the same text.
struct AdifAnswers {
  explicit AdifAnswers(std::string_view year) : faults(year) {}
  FaultFinder faults;
  RecentAnswers<const AdifMode*> mode;
  RecentAnswers<std::string> date, band;
  Scratch scratch;
};

// What every record of a log ends with: the contest, the station's own call
// and <EOR>.
std::string RecordEnd(const std::string& contest_id, const std::string& own) {
  std::string end = AdifField("CONTEST_ID", contest_id);
  end += AdifField("OPERATOR", own) + AdifField("STATION_CALLSIGN", own);
  end += "<EOR>";
  end += kLineEnd;
  return end;
}

// One contact's record added to `buffer`, and what it was written without
// in `problem`; nothing is added when the contact is left out.
void AppendRecord(ExportBuffer& buffer, const ExportLog& log, const AdifExchange& exchange, AdifAnswers& answers,
                  const ExportRecord& record, std::string_view record_end, ExportProblem& problem) {
  static const ContactFaults kNoFaults;
  const ContactFaults faults = answers.faults.Valid(record) ? kNoFaults : answers.faults.Of(record);
  const AdifMode* mode = answers.mode.Of(record.mode, [](std::string_view text) { return AdifModeOf(text); });
  // The band the radio's frequency falls in, where the log has one on a
  // band of the chart; else the band the record names.
  const BandFacts* tuned = record.hertz ? BandFactsOfFrequency(*record.hertz) : nullptr;
  if (!faults.date.empty() || !faults.time.empty() || !faults.band.empty() || !faults.mode.empty() ||
      mode == nullptr) {
    std::vector<std::pair<const char*, std::string>> missing;
    if (!faults.date.empty()) missing.emplace_back("QSO_DATE", faults.date);
    if (!faults.time.empty()) missing.emplace_back("TIME_ON", faults.time);
    if (!faults.band.empty() && tuned == nullptr) missing.emplace_back("BAND", faults.band);
    if (!faults.mode.empty()) {
      missing.emplace_back("MODE", faults.mode);
    } else if (mode == nullptr) {
      missing.emplace_back("MODE", "the mode '" + PlainHeaderText(record.mode) + "' has no ADIF name");
    }
    for (const auto& [field, why] : missing) {
      problem.without += (problem.without.empty() ? "" : ", ") + std::string(field);
      problem.why += (problem.why.empty() ? "" : "; ") + why;
    }
  }
  if (!faults.call.empty()) {
    // A record without its call sign is no contact to a reader.
    problem.left_out = true;
    problem.without.clear();
    problem.why = faults.call + (problem.why.empty() ? "" : "; " + problem.why);
    return;
  }
  static const std::string kNone;
  const std::string& date = !faults.date.empty() ? kNone : answers.date.Of(record.date, [&](std::string_view text) {
    std::string iso = IsoDate(text, log.settings.year);
    return AdifField("QSO_DATE", iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2));
  });
  const std::string& band = tuned != nullptr || !faults.band.empty()
                                ? kNone
                                : answers.band.Of(record.band, [](std::string_view text) {
                                    return AdifField("BAND", ExportBandOf(text)->adif);
                                  });
  const std::string frequency = record.hertz ? AdifMegahertz(*record.hertz) : std::string();
  // Each field of the record is written at most three times (its own field,
  // an exchange string and a field of its own again, as a class or a grid),
  // each field's name and length in at most 32 bytes.
  TextCursor out = buffer.Room(date.size() + band.size() + frequency.size() + record_end.size() +
                               3 * FieldBytes(record) + 20 * 32);
  PutField(out, "CALL", TrimmedView(record.call));
  out.Put(date);
  if (faults.time.empty()) PutField(out, "TIME_ON", TrimmedView(record.time));
  if (tuned != nullptr) PutField(out, "BAND", tuned->adif);
  out.Put(band);
  // The radio's own frequency, where the log has it.
  PutField(out, "FREQ", frequency);
  if (mode != nullptr) {
    PutField(out, "MODE", mode->mode);
    PutField(out, "SUBMODE", mode->submode);
  }
  PutExchangeFields(out, exchange, record, answers.scratch);
  out.Put(record_end);
  buffer.Done(out);
}

}  // namespace

std::string AdifField(std::string_view name, std::string_view value) {
  // The length is taken from the value as given, so cleaning with AdifString has to happen before
  // the call. The blank after the value is not counted: CALL with "K1ABC" gives "<CALL:5>K1ABC ".
  if (value.empty()) return "";
  return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + std::string(value) + " ";
}

int64_t WriteAdif(const ExportLog& log, std::string_view timestamp, std::string_view version,
                  const ExportOutput& output, std::vector<ExportProblem>* problems) {
  ExportBuffer out(output);
  std::string text;
  // The header's free text must not begin with "<".
  text += "ADIF export of a contest log";
  text += kLineEnd;
  text += AdifField("ADIF_VER", kAdifVersion);
  text += AdifField("PROGRAMID", kAdifProgramId);
  text += AdifField("PROGRAMVERSION", PlainHeaderText(version));
  text += AdifField("CREATED_TIMESTAMP", timestamp);
  text += "<EOH>";
  text += kLineEnd;
  out.Append(text);
  std::vector<ExportProblem> found;
  std::string own = Trim(log.settings.own_call);
  if (!IsCallSign(own)) {
    found.push_back({0, false, "OPERATOR, STATION_CALLSIGN",
                     "the call sign '" + PlainHeaderText(own) + "' is no call sign"});
    own.clear();
  }
  const std::string record_end = RecordEnd(AdifContestId(log), own);
  const AdifExchange exchange(log);
  int64_t written = 0;
  AdifAnswers answers(log.settings.year);
  log.ForEach([&](int64_t number, const ExportRecord& record) {
    if (!IsExportedContact(record)) return;
    ExportProblem problem{number, false, "", ""};
    AppendRecord(out, log, exchange, answers, record, record_end, problem);
    written += problem.left_out ? 0 : 1;
    if (!problem.why.empty()) found.push_back(std::move(problem));
  });
  out.Flush();
  if (problems != nullptr) *problems = std::move(found);
  return written;
}

std::string AdifText(const ExportLog& log, std::string_view timestamp, std::string_view version,
                     std::vector<ExportProblem>* problems) {
  std::string whole;
  WriteAdif(log, timestamp, version, [&](std::string_view bytes) { whole.append(bytes); }, problems);
  return whole;
}

std::string AdifTimestamp(double seconds) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps moments before 1970 right: -0.5 is 23:59:59 on
  // 1969-12-31. The day is rounded down as well, so the time of day is never negative. For
  // example, 90061.7 becomes 90061 seconds, one day and 3661 seconds, hence "19700102 010101".
  const sys_seconds moment{std::chrono::seconds(static_cast<int64_t>(std::floor(seconds)))};
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss time{moment - day};
  return ZeroPadded(static_cast<int>(date.year()), 4) +
         ZeroPadded(static_cast<unsigned>(date.month()), 2) +
         ZeroPadded(static_cast<unsigned>(date.day()), 2) + " " + ZeroPadded(time.hours().count(), 2) +
         ZeroPadded(time.minutes().count(), 2) + ZeroPadded(time.seconds().count(), 2);
}

}  // namespace dorva
