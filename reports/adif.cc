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

constexpr std::string_view kLineEnd = "\r\n";

// The ADIF mode and submode of a stored mode text: the logger's seven
// modes, and the names an extra mode is most often given.
struct AdifMode {
  std::string_view stored;
  std::string_view mode;
  std::string_view submode;
};
constexpr std::array<AdifMode, 19> kAdifModes = {{
    {"VOICE", "SSB", ""},   {"CW", "CW", ""},         {"RTTY", "RTTY", ""},   {"PACK", "PKT", ""},
    {"SSTV", "SSTV", ""},   {"ASCII", "RTTY", "ASCI"}, {"AMTOR", "TOR", "AMTORFEC"},
    {"SSB", "SSB", ""},     {"USB", "SSB", "USB"},    {"LSB", "SSB", "LSB"},  {"AM", "AM", ""},
    {"FM", "FM", ""},       {"FT8", "FT8", ""},       {"FT4", "MFSK", "FT4"}, {"PSK", "PSK", ""},
    {"PSK31", "PSK", "PSK31"}, {"JT65", "JT65", ""},  {"MFSK", "MFSK", ""},   {"HELL", "HELL", ""},
}};

const AdifMode* AdifModeOf(std::string_view mode_text) {
  std::string mode = Upper(Trim(mode_text));
  for (const AdifMode& entry : kAdifModes) {
    if (entry.stored == mode) return &entry;
  }
  return nullptr;
}

// A value as an ADIF string: printable ASCII and blanks, any other byte as
// "?", the blanks around it removed.
std::string AdifString(std::string_view text) { return PlainHeaderText(text); }

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A grid square of 4, 6 or 8 characters: two letters A-R, two digits, two
// letters A-X, two digits.
bool IsGrid(std::string_view grid) {
  if (grid.size() != 4 && grid.size() != 6 && grid.size() != 8) return false;
  // The lowest and highest character of each pair.
  static constexpr std::array<std::pair<char, char>, 4> kPairs = {
      {{'A', 'R'}, {'0', '9'}, {'A', 'X'}, {'0', '9'}}};
  for (size_t i = 0; i < grid.size(); ++i) {
    const auto [low, high] = kPairs[i / 2];
    if (grid[i] < low || grid[i] > high) return false;
  }
  return true;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    text += (text.empty() ? "" : " ") + part;
  }
  return text;
}

std::string NoZerosBefore(const std::string& digits) {
  size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// The exchange fields of one contact.
std::string ExchangeFields(const ExportLog& log, const ContactRecord& record) {
  const ContestExport* contest = ExportContestOf(log.settings.contest);
  const ExchangeForm form = contest != nullptr ? contest->form : ExchangeForm::kAsTyped;
  const bool has_exch3 = !log.settings.exch3_name.empty();
  std::vector<std::string> sent = SplitExchange(form, record.sent2, record.sent3, has_exch3);
  std::vector<std::string> rcvd = SplitExchange(form, record.rcvd2, record.rcvd3, has_exch3);
  std::string out;
  auto rst = [&](const std::string& s, const std::string& r) {
    out += AdifField("RST_SENT", AdifString(s)) + AdifField("RST_RCVD", AdifString(r));
  };
  auto strings = [&](const std::string& s, const std::string& r) {
    out += AdifField("STX_STRING", AdifString(s)) + AdifField("SRX_STRING", AdifString(r));
  };
  auto serials = [&](const std::string& s, const std::string& r) {
    if (AllDigits(s)) out += AdifField("STX", NoZerosBefore(s));
    if (AllDigits(r)) out += AdifField("SRX", NoZerosBefore(r));
  };
  switch (form) {
    case ExchangeForm::kFieldDay:
      strings(Joined(sent), Joined(rcvd));
      out += AdifField("CLASS", AdifString(rcvd[0]));
      break;
    case ExchangeForm::kSweepstakes:
      serials(sent[0], rcvd[0]);
      strings(Joined(sent), Joined(rcvd));
      out += AdifField("PRECEDENCE", AdifString(rcvd[1]));
      if (AllDigits(rcvd[2])) out += AdifField("CHECK", rcvd[2]);
      break;
    case ExchangeForm::kReportAndOne:
      rst(sent[0], rcvd[0]);
      if (Trim(log.settings.exch3_name) == "SERIAL #") serials(sent[1], rcvd[1]);
      strings(sent[1], rcvd[1]);
      break;
    case ExchangeForm::kReportAndZone:
      rst(sent[0], rcvd[0]);
      strings(Joined({sent[1], sent[2]}), Joined({rcvd[1], rcvd[2]}));
      break;
    case ExchangeForm::kGrid:
      rst(Trim(record.sent3), Trim(record.rcvd3));
      strings(sent[0], rcvd[0]);
      if (IsGrid(Upper(rcvd[0]))) out += AdifField("GRIDSQUARE", Upper(rcvd[0]));
      if (IsGrid(Upper(sent[0]))) out += AdifField("MY_GRIDSQUARE", Upper(sent[0]));
      break;
    case ExchangeForm::kAsTyped:
      if (Upper(log.settings.exch2_name).find("RST") != std::string::npos) {
        rst(sent[0], rcvd[0]);
        strings(sent.size() > 1 ? sent[1] : "", rcvd.size() > 1 ? rcvd[1] : "");
      } else {
        strings(Joined(sent), Joined(rcvd));
      }
      break;
  }
  if (contest != nullptr && contest->adif_rcvd3 != nullptr) {
    const std::string& last = rcvd[form == ExchangeForm::kReportAndZone ? 1 : rcvd.size() - 1];
    std::string_view field = contest->adif_rcvd3;
    // Zones are numbers; a headquarters station of the IARU contest sends
    // its society's name instead, which only the exchange string keeps.
    if (field == "ARRL_SECT" ? !last.empty() : AllDigits(last)) {
      out += AdifField(field, field == "ARRL_SECT" ? AdifString(last) : NoZerosBefore(last));
    }
  }
  return out;
}

// One contact's record, and what it was written without in `problem`; an
// empty record when the contact is left out.
// What is worked out once a run of records with the same text.
struct AdifAnswers {
  explicit AdifAnswers(std::string_view year) : faults(year) {}
  FaultFinder faults;
  LastAnswer<const AdifMode*> mode;
  LastAnswer<std::string> date, band;
};

std::string Record(const ExportLog& log, AdifAnswers& answers, const ContactRecord& record,
                   const std::string& contest_id, const std::string& own, ExportProblem& problem,
                   std::optional<int64_t> hertz) {
  const ContactFaults faults = answers.faults.Of(record);
  const AdifMode* mode = answers.mode.Of(record.mode, [](std::string_view text) { return AdifModeOf(text); });
  // The band the radio's frequency falls in, where the log has one on a
  // band of the chart; else the band the record names.
  const BandFacts* tuned = hertz ? BandFactsOfFrequency(*hertz) : nullptr;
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
  if (!faults.call.empty()) {
    // A record without its call sign is no contact to a reader.
    problem.left_out = true;
    problem.without.clear();
    problem.why = faults.call + (problem.why.empty() ? "" : "; " + problem.why);
    return "";
  }
  std::string out = AdifField("CALL", Trim(record.call));
  if (faults.date.empty()) {
    out += answers.date.Of(record.date, [&](std::string_view text) {
      std::string date = IsoDate(text, log.settings.year);
      return AdifField("QSO_DATE", date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2));
    });
  }
  if (faults.time.empty()) out += AdifField("TIME_ON", Trim(record.time));
  if (tuned != nullptr) {
    out += AdifField("BAND", tuned->adif);
  } else if (faults.band.empty()) {
    out += answers.band.Of(record.band, [](std::string_view text) { return AdifField("BAND", ExportBandOf(text)->adif); });
  }
  // The radio's own frequency, where the log has it.
  if (hertz) out += AdifField("FREQ", AdifMegahertz(*hertz));
  if (mode != nullptr) out += AdifField("MODE", mode->mode) + AdifField("SUBMODE", mode->submode);
  out += ExchangeFields(log, record);
  out += AdifField("CONTEST_ID", contest_id);
  out += AdifField("OPERATOR", own) + AdifField("STATION_CALLSIGN", own);
  out += "<EOR>";
  out += kLineEnd;
  return out;
}

}  // namespace

std::string AdifField(std::string_view name, std::string_view value) {
  if (value.empty()) return "";
  return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + std::string(value) + " ";
}

int64_t WriteAdif(const ExportLog& log, std::string_view timestamp, std::string_view version,
                  const ExportOutput& output, std::vector<ExportProblem>* problems) {
  ExportBuffer out(output);
  std::string& text = out.text();
  // The header's free text must not begin with "<".
  text += "ADIF export of a contest log";
  text += kLineEnd;
  text += AdifField("ADIF_VER", kAdifVersion);
  text += AdifField("PROGRAMID", kAdifProgramId);
  text += AdifField("PROGRAMVERSION", AdifString(version));
  text += AdifField("CREATED_TIMESTAMP", timestamp);
  text += "<EOH>";
  text += kLineEnd;
  std::vector<ExportProblem> found;
  std::string own = Trim(log.settings.own_call);
  if (!IsCallSign(own)) {
    found.push_back({0, false, "OPERATOR, STATION_CALLSIGN",
                     "the call sign '" + PlainHeaderText(own) + "' is no call sign"});
    own.clear();
  }
  const std::string contest_id = AdifContestId(log);
  int64_t written = 0;
  AdifAnswers answers(log.settings.year);
  log.ForEach([&](int64_t number, const ContactRecord& record) {
    if (!IsExportedContact(record)) return;
    ExportProblem problem{number, false, "", ""};
    text += Record(log, answers, record, contest_id, own, problem, log.FrequencyOf(number));
    out.Written();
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
