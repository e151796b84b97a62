// The header tags, the category defaults and the QSO: lines.
#include "reports/cabrillo.h"

#include <array>
#include <set>

#include "common/catalogue.h"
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

std::string QsoLine(const ExportLog& log, const ContactRecord& record) {
  const ContestExport* contest = ExportContestOf(log.settings.contest);
  const ExchangeForm form = FormOf(contest);
  const bool has_exch3 = !log.settings.exch3_name.empty();
  const size_t call_width = form == ExchangeForm::kSweepstakes ? 10 : 13;
  // Every field was found valid before the line is made.
  const std::string frequency = ExportBandOf(record.band)->cabrillo;
  const std::string date = IsoDate(record.date, log.settings.year);
  std::string line = "QSO: " + Column(frequency, 5, true) + " " + QsoMode(record.mode) + " " + date + " " +
                     Trim(record.time) + " ";
  line += Station(Part(log.settings.own_call), call_width, form, record.sent2, record.sent3, has_exch3);
  line += " ";
  line += Station(Part(record.call), call_width, form, record.rcvd2, record.rcvd3, has_exch3);
  return TrimRight(line);
}

std::string DefaultBand(const std::vector<const ContactRecord*>& contacts) {
  std::set<std::string> bands;
  for (const ContactRecord* record : contacts) {
    std::optional<ExportBand> band = ExportBandOf(record->band);
    bands.insert(band ? band->adif : "?");
  }
  if (bands.size() != 1) return "ALL";
  for (const auto& [adif, category] : kBandCategories) {
    if (adif == *bands.begin()) return std::string(category);
  }
  return "ALL";
}

std::string DefaultMode(const std::vector<const ContactRecord*>& contacts) {
  std::set<ModeKind> kinds;
  for (const ContactRecord* record : contacts) kinds.insert(ModeKindOf(record->mode));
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
std::string Location(const ExportLog& log, const std::vector<const ContactRecord*>& contacts) {
  const ContestExport* contest = ExportContestOf(log.settings.contest);
  if (contest == nullptr || contest->adif_rcvd3 == nullptr ||
      std::string_view(contest->adif_rcvd3) != "ARRL_SECT" || contacts.empty()) {
    return "";
  }
  const ContactRecord& first = *contacts.front();
  std::vector<std::string> parts = SplitExchange(contest->form, first.sent2, first.sent3, true);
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

std::string CabrilloText(const ExportLog& log, const CabrilloCategories& categories,
                         std::string_view created_by, std::vector<ExportProblem>* problems) {
  std::vector<ExportProblem> found;
  const std::string own_call = Trim(log.settings.own_call);
  if (!IsCallSign(own_call)) {
    found.push_back({0, false, "CALLSIGN", "the call sign '" + PlainHeaderText(own_call) + "' is no call sign"});
  }
  // The contacts whose every field a QSO: line holds is valid.
  std::vector<const ContactRecord*> contacts;
  for (size_t i = 0; i < log.records.size(); ++i) {
    const ContactRecord& record = log.records[i];
    if (!IsExportedContact(record)) continue;
    const ContactFaults faults = FaultsOf(record, log.settings.year);
    std::string why;
    for (const std::string* fault : {&faults.call, &faults.date, &faults.time, &faults.band, &faults.mode}) {
      if (!fault->empty()) why += (why.empty() ? "" : "; ") + *fault;
    }
    if (why.empty()) {
      contacts.push_back(&record);
    } else {
      found.push_back({static_cast<int64_t>(i) + 1, true, "", why});
    }
  }
  if (problems != nullptr) *problems = std::move(found);
  std::string out;
  Tag(out, "START-OF-LOG", "3.0");
  Tag(out, "CALLSIGN", IsCallSign(own_call) ? own_call : "");
  Tag(out, "CONTEST", CabrilloContestName(log));
  Tag(out, "CATEGORY-OPERATOR", Chosen(categories.operators, "SINGLE-OP"));
  Tag(out, "CATEGORY-BAND", Chosen(categories.band, DefaultBand(contacts)));
  Tag(out, "CATEGORY-MODE", Chosen(categories.mode, DefaultMode(contacts)));
  Tag(out, "CATEGORY-POWER", Chosen(categories.power, DefaultPower(log)));
  if (log.settings.contest.Is(ContestId::kFieldDay)) {
    // The bonus points are claimed on the bonus screen of a logger's run and
    // kept in no file, so the claim is that of the contacts alone. A repeat
    // keeps its QSO: line, as the sponsor wants every contact, but adds no
    // points.
    FieldDayTally tally;
    for (const ContactRecord* record : contacts) tally.Add(record->dupe_key, ModeCodeOf(Trim(record->mode)));
    Tag(out, "CLAIMED-SCORE", std::to_string(FieldDayScore(tally.points(), log.settings.fd_multiplier, 0)));
  }
  Tag(out, "LOCATION", Location(log, contacts));
  Tag(out, "CREATED-BY", PlainHeaderText(created_by));
  const StationConfig& station = log.station;
  Tag(out, "NAME", PlainHeaderText(station.name));
  Tag(out, "ADDRESS", PlainHeaderText(station.street));
  std::string city_line = Trim(Trim(station.city) + " " + Trim(station.state));
  city_line = Trim(city_line + " " + Trim(station.zip));
  Tag(out, "ADDRESS", PlainHeaderText(city_line));
  Tag(out, "ADDRESS-CITY", PlainHeaderText(station.city));
  Tag(out, "ADDRESS-STATE-PROVINCE", PlainHeaderText(station.state));
  Tag(out, "ADDRESS-POSTALCODE", PlainHeaderText(station.zip));
  for (const ContactRecord* record : contacts) out.append(QsoLine(log, *record)).append(kLineEnd);
  out.append("END-OF-LOG:").append(kLineEnd);
  return out;
}

}  // namespace dorva
