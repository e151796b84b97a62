// The header tags, the category defaults and the QSO: lines.
#include "reports/cabrillo.h"

#include <algorithm>
#include <array>
#include <set>

#include "common/catalogue.h"
#include "common/frequency_file.h"
#include "common/scores.h"
#include "common/text.h"

namespace dorva {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// One tag's suffix and the values it takes. The BAND list fills all 27 places, so a longer one
// needs a larger array; the shorter lists leave empty views behind them, which CategoryMistake
// takes as the end.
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
  // A text as wide as the column or wider is not cut; it pushes the rest of the line to the right.
  if (text.size() >= width) return text;
  return right ? Blanks(width - text.size()) + text : text + Blanks(width - text.size());
}

// An exchange part as one field: an empty part is written "-", so that a
// reader splitting the line at its blanks still finds every field.
void PutPart(TextCursor& out, std::string_view text) {
  const char* start = out.at();
  PutPlainField(out, text);
  if (out.at() == start) out.Put('-');
}
std::string Part(std::string_view text) {
  std::string part(std::max<size_t>(text.size(), 1), '\0');
  TextCursor cursor(part.data());
  PutPart(cursor, text);
  part.resize(static_cast<size_t>(cursor.at() - part.data()));
  return part;
}

// With `right` set the blanks go in front, as for the first Sweepstakes part: "7" in four columns
// becomes "   7".
struct PartWidth {
  size_t width;
  bool right;
};

// The columns of one station's exchange in the contest's template; every
// part of a contest of exchanges as typed takes six.
const PartWidth* Widths(ExchangeForm form) {
  static constexpr PartWidth kFieldDay[] = {{3, false}, {3, false}};
  static constexpr PartWidth kSweepstakes[] = {{4, true}, {1, false}, {2, false}, {3, false}};
  static constexpr PartWidth kReportAndOne[] = {{3, false}, {6, false}};
  static constexpr PartWidth kReportAndZone[] = {{3, false}, {2, false}, {3, false}};
  static constexpr PartWidth kGrid[] = {{6, false}};
  static constexpr PartWidth kAsTyped[] = {{6, false}, {6, false}};
  switch (form) {
    case ExchangeForm::kFieldDay: return kFieldDay;
    case ExchangeForm::kSweepstakes: return kSweepstakes;
    case ExchangeForm::kReportAndOne: return kReportAndOne;
    case ExchangeForm::kReportAndZone: return kReportAndZone;
    case ExchangeForm::kGrid: return kGrid;
    case ExchangeForm::kAsTyped: return kAsTyped;
  }
  return kAsTyped;
}

std::string_view QsoMode(std::string_view mode_text) {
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

// One station's half of a QSO: line, written at the cursor: the call (as
// a field already when `call_is_field`) and the exchange parts.
void PutStation(TextCursor& out, std::string_view call, bool call_is_field, size_t call_width, ExchangeForm form,
                std::string_view exch2, std::string_view exch3, bool has_exch3) {
  const ExchangeParts parts = SplitExchangeParts(form, exch2, exch3, has_exch3);
  const PartWidth* widths = Widths(form);
  char* start = out.at();
  if (call_is_field) {
    out.Put(call);
  } else {
    PutPart(out, call);
  }
  out.MakeColumn(start, call_width, false);
  for (size_t i = 0; i < parts.size(); ++i) {
    out.Put(' ');
    start = out.at();
    PutPart(out, parts[i]);
    out.MakeColumn(start, widths[i].width, widths[i].right);
  }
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

// What is worked out once for the texts of recent records: the band's
// frequency column, the ISO date and the mode.
struct QsoAnswers {
  RecentAnswers<std::optional<std::string>> frequency;
  RecentAnswers<std::string> date;
  RecentAnswers<std::string_view> mode;
};

void AppendQsoLine(const QsoForm& qso, QsoAnswers& answers, const ExportRecord& record, ExportBuffer& buffer) {
  // Every field was found valid before the line is made, on the first pass
  // over the log; a record a logger corrected since then to no band is left
  // out rather than written without one.
  const std::optional<std::string>& frequency = answers.frequency.Of(record.band, [](std::string_view band) {
    std::optional<ExportBand> found = ExportBandOf(band);
    return found ? std::optional<std::string>(Column(found->cabrillo, 5, true)) : std::nullopt;
  });
  if (!frequency) return;
  const std::string_view mode = answers.mode.Of(record.mode, [](std::string_view text) { return QsoMode(text); });
  const std::string& date = answers.date.Of(record.date, [&](std::string_view text) { return IsoDate(text, qso.year); });
  // Each field of the record is written at most once in the line, and every
  // part of a station takes at most its columns and a blank besides.
  TextCursor out = buffer.Room(64 + frequency->size() + date.size() + qso.own_call.size() + 2 * qso.call_width +
                               FieldBytes(record) + 2 * 16);
  const char* start = out.at();
  out.Put("QSO: ");
  // The radio's own frequency, where the log has it, in kHz below 30 MHz;
  // above, the band's column, as Cabrillo asks.
  if (const std::optional<std::string> exact = record.hertz ? CabrilloKilohertz(*record.hertz) : std::nullopt) {
    char* column = out.at();
    out.Put(*exact);
    out.MakeColumn(column, 5, true);
  } else {
    out.Put(*frequency);
  }
  out.Put(' ');
  out.Put(mode);
  out.Put(' ');
  out.Put(date);
  out.Put(' ');
  out.Put(TrimmedView(record.time));
  out.Put(' ');
  PutStation(out, qso.own_call, true, qso.call_width, qso.form, record.sent2, record.sent3, qso.has_exch3);
  out.Put(' ');
  PutStation(out, record.call, false, qso.call_width, qso.form, record.rcvd2, record.rcvd3, qso.has_exch3);
  // The line without its trailing blanks.
  out.TrimBack(start);
  out.Put(kLineEnd);
  buffer.Done(out);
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

// An empty value drops the whole line, so callers pass optional values such as the location or the
// street without testing them first.
void Tag(std::string& out, std::string_view tag, const std::string& value) {
  if (value.empty()) return;
  out.append(tag).append(": ").append(value).append(kLineEnd);
}

// A given category is put in upper case but not compared with the list here; CategoryMistake is
// the function that does that.
std::string Chosen(const std::string& given, const std::string& fallback) {
  return given.empty() ? fallback : Upper(given);
}

// Visits the contacts of `log` that the first pass did not leave out:
// `found` lists the records left out in the log's order, the header's
// problem (record 0), if any, first.
template <typename Visit>
void ForEachKeptContact(const ExportLog& log, const std::vector<ExportProblem>& found, Visit visit) {
  size_t next_left_out = found.empty() || found.front().record != 0 ? 0 : 1;
  log.ForEach([&](int64_t number, const ExportRecord& record) {
    if (!IsExportedContact(record)) return;
    if (next_left_out < found.size() && found[next_left_out].record == number) {
      ++next_left_out;
      return;
    }
    visit(number, record);
  });
}

}  // namespace

// The tag must match exactly, the value in any case: "low" for POWER is good, while "max" returns
// "CATEGORY-POWER takes HIGH, LOW, QRP, not 'max'". The list is gathered during the search, so it
// is complete only when nothing matched.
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
  // The sum of the points is all the header claims: the total keeps a part
  // of the keys on each pass over the log, the first part on this one.
  const bool field_day = log.settings.contest.Is(ContestId::kFieldDay);
  FieldDayTotal total(field_day ? log.RecordCount() : 0, DupeKeyReader(log));
  FaultFinder finder(log.settings.year);
  RecentAnswers<std::string> band_seen;
  RecentAnswers<ModeKind> kind_seen;
  RecentAnswers<int> code_seen;
  auto mode_code = [&](const ExportRecord& record) {
    return code_seen.Of(record.mode, [](std::string_view mode) { return ModeCodeOf(TrimmedView(mode)); });
  };
  std::string why;
  // Every contact's mode counts towards the mode in the contest's name, one
  // left out as well.
  ModeCounts counts;
  ModeKind last_kind = ModeKind::kCw;
  log.ForEach([&](int64_t number, const ExportRecord& record) {
    if (!IsExportedContact(record)) return;
    const ModeKind kind = kind_seen.Of(record.mode, [](std::string_view mode) { return ModeKindOf(mode); });
    counts.Add(kind);
    if (!finder.Valid(record)) {
      const ContactFaults faults = finder.Of(record);
      why.clear();
      for (const std::string* fault : {&faults.call, &faults.date, &faults.time, &faults.band, &faults.mode}) {
        if (!fault->empty()) why.append(why.empty() ? "" : "; ").append(*fault);
      }
      found.push_back({number, true, "", why});
      return;
    }
    if (seen.count++ == 0) {
      seen.first_sent2 = record.sent2;
      seen.first_sent3 = record.sent3;
    }
    // A new band or kind is looked for only where the text changes.
    bool new_band = false;
    const std::string& band = band_seen.Of(record.band, [&](std::string_view text) {
      new_band = true;
      std::optional<ExportBand> found_band = ExportBandOf(text);
      return found_band ? found_band->adif : std::string("?");
    });
    if (new_band) seen.bands.insert(band);
    if (seen.kinds.empty() || kind != last_kind) seen.kinds.insert(kind);
    last_kind = kind;
    if (field_day) total.Add(number, record.dupe_key, mode_code(record));
  });
  // The total's other parts, each on a pass of its own over the contacts
  // the first pass kept.
  for (total.EndPass(); total.pass() < total.passes(); total.EndPass()) {
    ForEachKeptContact(log, found, [&](int64_t number, const ExportRecord& record) {
      total.Add(number, record.dupe_key, mode_code(record));
    });
  }
  ExportBuffer out(output);
  std::string text;
  Tag(text, "START-OF-LOG", "3.0");
  Tag(text, "CALLSIGN", IsCallSign(own_call) ? own_call : "");
  Tag(text, "CONTEST", CabrilloContestName(log, counts));
  Tag(text, "CATEGORY-OPERATOR", Chosen(categories.operators, "SINGLE-OP"));
  Tag(text, "CATEGORY-BAND", Chosen(categories.band, DefaultBand(seen)));
  Tag(text, "CATEGORY-MODE", Chosen(categories.mode, DefaultMode(seen)));
  Tag(text, "CATEGORY-POWER", Chosen(categories.power, DefaultPower(log)));
  if (field_day) {
    // The bonus points are claimed on the bonus screen of a logger's run and
    // kept in no file, so the claim is that of the contacts alone. A repeat
    // keeps its QSO: line, as the sponsor wants every contact, but adds no
    // points.
    Tag(text, "CLAIMED-SCORE", std::to_string(FieldDayScore(total.points(), log.settings.fd_multiplier, 0)));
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
  out.Append(text);
  const QsoForm qso(log);
  QsoAnswers answers;
  ForEachKeptContact(log, found, [&](int64_t, const ExportRecord& record) { AppendQsoLine(qso, answers, record, out); });
  out.Append("END-OF-LOG:");
  out.Append(kLineEnd);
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
