// The header tags, the category defaults and the QSO: lines.
#include "reports/cabrillo.h"

#include <array>
#include <set>

#include "common/catalogue.h"
#include "common/frequency_file.h"
#include "common/scores.h"
#include "common/text.h"

namespace dorva {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

struct CategoryValues {
  std::string_view tag;
  std::array<std::string_view, 27> values;  // the empty ones end the list
};

constexpr std::array<CategoryValues, 4> kCategoryValues = {{
    {"OPERATOR", {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
    {"BAND", {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "4M", "2M", "222", "432", "902",
              "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G", "47G", "75G", "122G", "134G", "241G",
              "LIGHT", "VHF-3-BAND", "VHF-FM-ONLY"}},
    {"MODE", {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"}},
    {"POWER", {"HIGH", "LOW", "QRP"}},
}};

// The CATEGORY-BAND of an ADIF band, for the bands a contest is entered on.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kBandCategories = {{
    {"160m", "160M"}, {"80m", "80M"},   {"40m", "40M"},    {"20m", "20M"},   {"15m", "15M"},
    {"10m", "10M"},   {"6m", "6M"},     {"4m", "4M"},      {"2m", "2M"},     {"1.25m", "222"},
    {"70cm", "432"},  {"33cm", "902"},  {"23cm", "1.2G"},  {"13cm", "2.3G"}, {"9cm", "3.4G"},
    {"6cm", "5.7G"},  {"3cm", "10G"},   {"1.25cm", "24G"}, {"6mm", "47G"},   {"4mm", "75G"},
}};

// A field of `width` columns, left- or right-justified; a longer one keeps
// all its characters, so that a blank always parts it from the next.
std::string Column(const std::string& text, size_t width, bool right = false) {
  if (text.size() >= width) return text;
  return right ? Blanks(width - text.size()) + text : text + Blanks(width - text.size());
}

// An exchange part as one field: an empty part is written "-", so that a
// reader splitting the line at its blanks still finds every field.
std::string Part(const std::string& text) {
  std::string plain = PlainField(text);
  return plain.empty() ? "-" : plain;
}

struct PartWidth {
  size_t width;
  bool right;
};

// The columns of one station's exchange in the contest's template.
std::vector<PartWidth> Widths(ExchangeForm form, size_t parts) {
  switch (form) {
    case ExchangeForm::kFieldDay: return {{3, false}, {3, false}};
    case ExchangeForm::kSweepstakes: return {{4, true}, {1, false}, {2, false}, {3, false}};
    case ExchangeForm::kReportAndOne: return {{3, false}, {6, false}};
    case ExchangeForm::kReportAndZone: return {{3, false}, {2, false}, {3, false}};
    case ExchangeForm::kGrid: return {{6, false}};
    case ExchangeForm::kAsTyped: return std::vector<PartWidth>(parts, {6, false});
  }
  return {};
}

std::string QsoMode(std::string_view mode_text) {
  switch (ModeKindOf(mode_text)) {
    case ModeKind::kPhone: return "PH";
    case ModeKind::kCw: return "CW";
    case ModeKind::kRtty: return "RY";
    case ModeKind::kDigital: return "DG";
    case ModeKind::kFm: return "FM";
  }
  return "DG";
}

ExchangeForm FormOf(const ContestExport* contest) {
  return contest != nullptr ? contest->form : ExchangeForm::kAsTyped;
}

std::string Station(const std::string& call, size_t call_width, ExchangeForm form,
                    std::string_view exch2, std::string_view exch3, bool has_exch3) {
  std::vector<std::string> parts = SplitExchange(form, exch2, exch3, has_exch3);
  std::vector<PartWidth> widths = Widths(form, parts.size());
  std::string text = Column(call, call_width);
  for (size_t i = 0; i < parts.size(); ++i) {
    text += " " + Column(Part(parts[i]), widths[i].width, widths[i].right);
  }
  return text;
}

// What every QSO: line of a log shares: its contest's template and the
// station's own call.
struct QsoForm {
  explicit QsoForm(const ExportLog& log)
      : contest(ExportContestOf(log.settings.contest)),
        form(FormOf(contest)),
        has_exch3(!log.settings.exch3_name.empty()),
        call_width(form == ExchangeForm::kSweepstakes ? 10 : 13),
        own_call(Part(log.settings.own_call)),
        year(log.settings.year) {}
  const ContestExport* contest;
  ExchangeForm form;
  bool has_exch3;
  size_t call_width;
  std::string own_call;
  std::string year;
};

// What is worked out once a run of records with the same text: the band's
// frequency column, the ISO date, the mode and the station's own half of the
// line, whose exchange is mostly the same on every contact.
struct QsoAnswers {
  LastAnswer<std::optional<std::string>> frequency;
  LastAnswer<std::string> date, mode, own;
  std::string own_key;
};

void AppendQsoLine(const QsoForm& qso, QsoAnswers& answers, const ContactRecord& record,
                   std::optional<int64_t> hertz, std::string& out) {
  // Every field was found valid before the line is made, on the first pass
  // over the log; a record a logger corrected since then to no band is left
  // out rather than written without one.
  const std::optional<std::string>& frequency = answers.frequency.Of(record.band, [](std::string_view band) {
    std::optional<ExportBand> found = ExportBandOf(band);
    return found ? std::optional<std::string>(Column(found->cabrillo, 5, true)) : std::nullopt;
  });
  if (!frequency) return;
  const size_t start = out.size();
  // The radio's own frequency, where the log has it, in kHz below 30 MHz;
  // above, the band's column, as Cabrillo asks.
  std::optional<std::string> exact = hertz ? CabrilloKilohertz(*hertz) : std::nullopt;
  out.append("QSO: ").append(exact ? Column(*exact, 5, true) : *frequency).append(" ");
  out.append(answers.mode.Of(record.mode, [](std::string_view mode) { return QsoMode(mode); })).append(" ");
  out.append(answers.date.Of(record.date, [&](std::string_view date) { return IsoDate(date, qso.year); })).append(" ");
  out.append(Trim(record.time)).append(" ");
  // The two sent texts, the first one's length before them so that no two
  // pairs make the same key.
  answers.own_key.assign(1, static_cast<char>(record.sent2.size())).append(record.sent2).append(record.sent3);
  out.append(answers.own.Of(answers.own_key, [&](std::string_view) {
    return Station(qso.own_call, qso.call_width, qso.form, record.sent2, record.sent3, qso.has_exch3);
  }));
  out.append(" ");
  out.append(Station(Part(record.call), qso.call_width, qso.form, record.rcvd2, record.rcvd3, qso.has_exch3));
  // The line without its trailing blanks.
  size_t end = out.size();
  while (end > start && (out[end - 1] == ' ' || out[end - 1] == '\0')) --end;
  out.resize(end);
  out.append(kLineEnd);
}

// What the header's defaults take from the contacts a QSO: line is written
// for: their bands (the ADIF names, "?" for none), their kinds of mode, and
// the exchange the first of them sent.
struct ContactsSeen {
  int64_t count = 0;
  std::set<std::string> bands;
  std::set<ModeKind> kinds;
  std::string first_sent2, first_sent3;
};

std::string DefaultBand(const ContactsSeen& seen) {
  if (seen.bands.size() != 1) return "ALL";
  for (const auto& [adif, category] : kBandCategories) {
    if (adif == *seen.bands.begin()) return std::string(category);
  }
  return "ALL";
}

std::string DefaultMode(const ContactsSeen& seen) {
  const std::set<ModeKind>& kinds = seen.kinds;
  if (kinds.size() != 1) {
    // RTTY beside other digital modes is still a digital entry.
    bool digital = !kinds.empty();
    for (ModeKind kind : kinds) digital = digital && (kind == ModeKind::kRtty || kind == ModeKind::kDigital);
    return digital ? "DIGI" : "MIXED";
  }
  switch (*kinds.begin()) {
    case ModeKind::kPhone: return "SSB";
    case ModeKind::kCw: return "CW";
    case ModeKind::kRtty: return "RTTY";
    case ModeKind::kDigital: return "DIGI";
    case ModeKind::kFm: return "FM";
  }
  return "MIXED";
}

std::string DefaultPower(const ExportLog& log) {
  if (log.settings.contest.Is(ContestId::kFieldDay)) {
    if (log.settings.fd_multiplier == 5) return "QRP";
    if (log.settings.fd_multiplier == 2) return "LOW";
  }
  return "HIGH";
}

// The ARRL section the station sent, for the contests whose exchange holds
// one; empty when unknown.
std::string Location(const ExportLog& log, const ContactsSeen& seen) {
  const ContestExport* contest = ExportContestOf(log.settings.contest);
  if (contest == nullptr || contest->adif_rcvd3 == nullptr ||
      std::string_view(contest->adif_rcvd3) != "ARRL_SECT" || seen.count == 0) {
    return "";
  }
  std::vector<std::string> parts = SplitExchange(contest->form, seen.first_sent2, seen.first_sent3, true);
  return PlainField(parts.back());
}

void Tag(std::string& out, std::string_view tag, const std::string& value) {
  if (value.empty()) return;
  out.append(tag).append(": ").append(value).append(kLineEnd);
}

std::string Chosen(const std::string& given, const std::string& fallback) {
  return given.empty() ? fallback : Upper(given);
}

}  // namespace

std::optional<std::string> CategoryMistake(std::string_view tag, std::string_view value) {
  const std::string upper = Upper(value);
  for (const CategoryValues& category : kCategoryValues) {
    if (category.tag != tag) continue;
    std::string list;
    for (std::string_view allowed : category.values) {
      if (allowed.empty()) break;
      if (allowed == upper) return std::nullopt;
      list += (list.empty() ? "" : ", ") + std::string(allowed);
    }
    return "CATEGORY-" + std::string(tag) + " takes " + list + ", not '" + std::string(value) + "'";
  }
  return "there is no CATEGORY-" + std::string(tag);
}

int64_t WriteCabrillo(const ExportLog& log, const CabrilloCategories& categories, std::string_view created_by,
                      const ExportOutput& output, std::vector<ExportProblem>* problems) {
  std::vector<ExportProblem> found;
  const std::string own_call = Trim(log.settings.own_call);
  if (!IsCallSign(own_call)) {
    found.push_back({0, false, "CALLSIGN", "the call sign '" + PlainHeaderText(own_call) + "' is no call sign"});
  }
  // The first pass finds the contacts whose every field a QSO: line holds
  // is valid, and what the header says of them; the second writes their
  // lines. Nothing of a contact is kept between the two but the number of
  // a record left out.
  ContactsSeen seen;
  // The sum of the points is all the header claims: a log whose record
  // numbers a word of the total holds keeps a word per contact, a longer
  // one its keys.
  const bool field_day = log.settings.contest.Is(ContestId::kFieldDay);
  const bool as_words = log.RecordCount() <= FieldDayTotal::kMostRecords;
  FieldDayTotal total;
  FieldDayTally tally;
  FaultFinder finder(log.settings.year);
  LastAnswer<std::string> band_seen;
  LastAnswer<ModeKind> kind_seen;
  LastAnswer<int> code_seen;
  log.ForEach([&](int64_t number, const ContactRecord& record) {
    if (!IsExportedContact(record)) return;
    const ContactFaults faults = finder.Of(record);
    std::string why;
    for (const std::string* fault : {&faults.call, &faults.date, &faults.time, &faults.band, &faults.mode}) {
      if (!fault->empty()) why += (why.empty() ? "" : "; ") + *fault;
    }
    if (!why.empty()) {
      found.push_back({number, true, "", why});
      return;
    }
    if (seen.count++ == 0) {
      seen.first_sent2 = record.sent2;
      seen.first_sent3 = record.sent3;
    }
    seen.bands.insert(band_seen.Of(record.band, [](std::string_view text) {
      std::optional<ExportBand> band = ExportBandOf(text);
      return band ? band->adif : std::string("?");
    }));
    seen.kinds.insert(kind_seen.Of(record.mode, [](std::string_view mode) { return ModeKindOf(mode); }));
    if (field_day) {
      const int mode_code = code_seen.Of(record.mode, [](std::string_view mode) { return ModeCodeOf(Trim(mode)); });
      if (as_words) {
        total.Add(number, record.dupe_key, mode_code);
      } else {
        tally.Add(record.dupe_key, mode_code);
      }
    }
  });
  ExportBuffer out(output);
  std::string& text = out.text();
  Tag(text, "START-OF-LOG", "3.0");
  Tag(text, "CALLSIGN", IsCallSign(own_call) ? own_call : "");
  Tag(text, "CONTEST", CabrilloContestName(log));
  Tag(text, "CATEGORY-OPERATOR", Chosen(categories.operators, "SINGLE-OP"));
  Tag(text, "CATEGORY-BAND", Chosen(categories.band, DefaultBand(seen)));
  Tag(text, "CATEGORY-MODE", Chosen(categories.mode, DefaultMode(seen)));
  Tag(text, "CATEGORY-POWER", Chosen(categories.power, DefaultPower(log)));
  if (field_day) {
    // The bonus points are claimed on the bonus screen of a logger's run and
    // kept in no file, so the claim is that of the contacts alone. A repeat
    // keeps its QSO: line, as the sponsor wants every contact, but adds no
    // points.
    const int64_t points = as_words ? total.Points([&](int64_t number) { return log.DupeKeyOf(number); })
                                    : tally.points();
    Tag(text, "CLAIMED-SCORE", std::to_string(FieldDayScore(points, log.settings.fd_multiplier, 0)));
  }
  Tag(text, "LOCATION", Location(log, seen));
  Tag(text, "CREATED-BY", PlainHeaderText(created_by));
  const StationConfig& station = log.station;
  Tag(text, "NAME", PlainHeaderText(station.name));
  Tag(text, "ADDRESS", PlainHeaderText(station.street));
  std::string city_line = Trim(Trim(station.city) + " " + Trim(station.state));
  city_line = Trim(city_line + " " + Trim(station.zip));
  Tag(text, "ADDRESS", PlainHeaderText(city_line));
  Tag(text, "ADDRESS-CITY", PlainHeaderText(station.city));
  Tag(text, "ADDRESS-STATE-PROVINCE", PlainHeaderText(station.state));
  Tag(text, "ADDRESS-POSTALCODE", PlainHeaderText(station.zip));
  out.Written();
  const QsoForm qso(log);
  QsoAnswers answers;
  // The records left out, in the order of the log: the header's problem, if
  // any, comes first.
  size_t next_left_out = found.empty() || found.front().record != 0 ? 0 : 1;
  log.ForEach([&](int64_t number, const ContactRecord& record) {
    if (!IsExportedContact(record)) return;
    if (next_left_out < found.size() && found[next_left_out].record == number) {
      ++next_left_out;
      return;
    }
    AppendQsoLine(qso, answers, record, log.ContactFrequencyOf(number, record), text);
    out.Written();
  });
  text.append("END-OF-LOG:").append(kLineEnd);
  out.Flush();
  if (problems != nullptr) *problems = std::move(found);
  return seen.count;
}

std::string CabrilloText(const ExportLog& log, const CabrilloCategories& categories,
                         std::string_view created_by, std::vector<ExportProblem>* problems) {
  std::string whole;
  WriteCabrillo(log, categories, created_by, [&](std::string_view bytes) { whole.append(bytes); }, problems);
  return whole;
}

}  // namespace dorva
