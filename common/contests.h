// The seventeen named contests, one row each holding every fact the two
// programs use about a contest: its names and exchange labels, how it keys
// its duplicates, its multiplier step, its check-off table and the bands
// and modes that table takes, its scoring, and its names and exchange form
// in the Cabrillo and ADIF exports. A contest of the operator's own has no
// row; the code asks the row, and compares no contest names.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dorva {

// A named contest, its value the letter that chooses it on the logger's
// contest menu.
enum class ContestId : char {
  kFieldDay = 'A',
  kSpringSprints = 'B',
  kCqPrefix = 'C',
  kIaruHf = 'D',
  kArrlUhf = 'E',
  kRttyRoundup = 'F',
  kCqWwRtty = 'G',
  kSweepstakes = 'H',
  kJanuaryVhf = 'I',
  kSeptemberVhf = 'J',
  kJuneVhf = 'K',
  kNoviceRoundup = 'L',
  kInternationalDx = 'M',
  kArrl160 = 'N',
  kArrl10 = 'O',
  kCqWwDx = 'P',
  kCq160 = 'Q',
};

// How a contest builds its duplicate key.
enum class KeyForm { kBand, kBandAndMode };

// How a contest's multiplier step runs.
enum class MultiplierStep {
  kNone,
  kAddThenCheckOff,  // the 3rd received, or the Sweepstakes section
  kGrid,             // the VHF/UHF contests: band and grid square
  kCheckOffOnly,
  kCheckOffThenAdd,
};

// The check-off table a contest checks its multipliers against.
enum class CheckOffKind { kNone, kStates, kSections, kItuZones, kCqZones };

// The band and mode checks a contest's check-off makes: the ARRL 160-Meter
// contest takes 160 metres alone, the ARRL 10-Meter contest 10 metres alone,
// the Novice Roundup its novice bands and modes; every other contest takes
// any band and mode.
enum class CheckOffBands { kAny, k160Only, k10Only, kNoviceRoundup };

// What the scoring does, by the numbers the contests are known by.
enum class ScoringAction : int {
  kSpringSprints = 1,
  kUhfContest = 2,
  kPrefixContest = 3,     // from the prefix step
  kRttyRoundup = 4,       // the mode alone is checked
  kJanuaryVhf = 6,
  kSeptemberVhf = 7,      // weighted points
  kJuneVhf = 8,           // weighted points
  kCqWwRtty = 10,
  kInternationalDx = 11,
  kPointSchedule = 12,    // the operator's own contest: its point-schedule screen
  kOwnContest = 13,       // the operator's own contest: its score
  kCq160 = 14,
  kSummary = 20,          // F7: the summary page of the contest, if it has one
};

// How a contest's template lays out one station's exchange.
enum class ExchangeForm {
  kFieldDay,        // class, section
  kSweepstakes,     // number, precedence, check, section
  kReportAndOne,    // RST and one exchange (zone, state, serial, power ...)
  kReportAndZone,   // RST, zone and state or province, of the CQ WW RTTY contest
  kGrid,            // the grid square alone
  kAsTyped,         // a generic contest: its exchanges as typed
};

// What the exports know of a contest: its names for the sponsor and in
// ADIF, whether those carry the mode, and its exchange form.
struct ContestExport {
  const char* cabrillo;    // CONTEST: (before the mode, when it carries one)
  const char* adif;        // CONTEST_ID (likewise)
  bool mode_in_name;       // "-CW" or "-SSB" (and "-RTTY" where the sponsor has one) follow
  bool rtty_name;          // the sponsor names a RTTY event of this contest
  ExchangeForm form;
  const char* adif_rcvd3;  // the ADIF field the 3rd exchange received also fills, or nullptr
};

struct Contest {
  ContestId id;
  const char* menu_text;
  const char* name;  // as the header stores it
  const char* exch2;
  const char* exch3;
  KeyForm key_form;
  MultiplierStep multiplier;
  bool section_text;      // the multiplier text is the section of the 3rd received
  CheckOffKind check_off;
  CheckOffBands check_off_bands;
  bool second_check_off;  // the zone contests check off again after the multiplier step
  const char* check_off_count_label;  // beside the multiplier count on the main screen
  std::optional<ScoringAction> scoring;  // none where the check-off or Field Day steps score
  ContestExport exported;
  int summary_form;  // the number the report program's SUBMISSIONS pages and summary sheets know it by
};

inline constexpr const char* kSectionsCountLabel = "   SECTIONS  ";

// Row by row in the order of the menu, so that a contest's row is at the
// index of its letter.
inline constexpr std::array<Contest, 17> kContests = {{
    {ContestId::kFieldDay, "(A) FIELD DAY", "FIELD DAY", "CLASS", "SECTION", KeyForm::kBandAndMode,
     MultiplierStep::kAddThenCheckOff, false, CheckOffKind::kSections, CheckOffBands::kAny, false,
     kSectionsCountLabel, std::nullopt,
     {"ARRL-FD", "ARRL-FIELD-DAY", false, false, ExchangeForm::kFieldDay, "ARRL_SECT"}, 1},
    {ContestId::kSpringSprints, "(B) VHF / UHF Spring Sprints", "VHF/UHF SPRING SPRINTS", "GRID", "RST",
     KeyForm::kBand, MultiplierStep::kGrid, false, CheckOffKind::kNone, CheckOffBands::kAny, false,
     kSectionsCountLabel, ScoringAction::kSpringSprints,
     {"SPRING-SPRINTS", "SPRING-SPRINTS", false, false, ExchangeForm::kGrid, nullptr}, 2},
    {ContestId::kCqPrefix, "(C) CQ World Wide Prefix Contest", "CQ PREFIX CONTEST", "RST", "SERIAL #",
     KeyForm::kBand, MultiplierStep::kNone, false, CheckOffKind::kNone, CheckOffBands::kAny, false,
     kSectionsCountLabel, ScoringAction::kPrefixContest,
     {"CQ-WPX", "CQ-WPX", true, true, ExchangeForm::kReportAndOne, nullptr}, 19},
    {ContestId::kIaruHf, "(D) IARU HF World Championship", "IARU HF WORLD CHAMPIONSHIP", "RST", "ITU ZONE",
     KeyForm::kBandAndMode, MultiplierStep::kNone, false, CheckOffKind::kItuZones, CheckOffBands::kAny, true,
     kSectionsCountLabel, std::nullopt,
     {"IARU-HF", "IARU-HF", false, false, ExchangeForm::kReportAndOne, "ITUZ"}, 4},
    {ContestId::kArrlUhf, "(E) ARRL UHF Contest", "ARRL UHF CONTEST", "GRID", "RST", KeyForm::kBand,
     MultiplierStep::kGrid, false, CheckOffKind::kNone, CheckOffBands::kAny, false, kSectionsCountLabel,
     ScoringAction::kUhfContest,
     {"ARRL-UHF-AUG", "ARRL-UHF-AUG", false, false, ExchangeForm::kGrid, nullptr}, 5},
    {ContestId::kRttyRoundup, "(F) ARRL RTTY Roundup", "ARRL RTTY ROUNDUP", "RST", "STATE/PROV", KeyForm::kBand,
     MultiplierStep::kAddThenCheckOff, false, CheckOffKind::kStates, CheckOffBands::kAny, false,
     "  STATE/PROV ", ScoringAction::kRttyRoundup,
     {"ARRL-RTTY", "ARRL-RTTY", false, false, ExchangeForm::kReportAndOne, nullptr}, 6},
    {ContestId::kCqWwRtty, "(G) CQ Worldwide RTTY DX Contest", "CQ WORLDWIDE RTTY CONTEST", "RST-STATE",
     "CQ ZONE", KeyForm::kBand, MultiplierStep::kCheckOffOnly, false, CheckOffKind::kCqZones,
     CheckOffBands::kAny, false, kSectionsCountLabel, ScoringAction::kCqWwRtty,
     {"CQ-WW-RTTY", "CQ-WW-RTTY", false, false, ExchangeForm::kReportAndZone, "CQZ"}, 20},
    {ContestId::kSweepstakes, "(H) November Sweepstakes", "NOVEMBER SWEEPSTAKES", "NR-PREC", "CK-SECTION",
     KeyForm::kBandAndMode, MultiplierStep::kAddThenCheckOff, true, CheckOffKind::kSections,
     CheckOffBands::kAny, false, kSectionsCountLabel, std::nullopt,
     {"ARRL-SS", "ARRL-SS", true, false, ExchangeForm::kSweepstakes, "ARRL_SECT"}, 8},
    {ContestId::kJanuaryVhf, "(I) January VHF Sweepstakes", "JANUARY VHF SWEEPSTAKES", "GRID", "RST",
     KeyForm::kBand, MultiplierStep::kGrid, false, CheckOffKind::kNone, CheckOffBands::kAny, false,
     kSectionsCountLabel, ScoringAction::kJanuaryVhf,
     {"ARRL-VHF-JAN", "ARRL-VHF-JAN", false, false, ExchangeForm::kGrid, nullptr}, 9},
    {ContestId::kSeptemberVhf, "(J) September VHF QSO Party", "SEPTEMBER VHF QSO PARTY", "GRID", "RST",
     KeyForm::kBand, MultiplierStep::kGrid, false, CheckOffKind::kNone, CheckOffBands::kAny, false,
     kSectionsCountLabel, ScoringAction::kSeptemberVhf,
     {"ARRL-VHF-SEP", "ARRL-VHF-SEP", false, false, ExchangeForm::kGrid, nullptr}, 10},
    {ContestId::kJuneVhf, "(K) June VHF QSO Party", "JUNE VHF QSO PARTY", "GRID", "RST", KeyForm::kBand,
     MultiplierStep::kGrid, false, CheckOffKind::kNone, CheckOffBands::kAny, false, kSectionsCountLabel,
     ScoringAction::kJuneVhf,
     {"ARRL-VHF-JUN", "ARRL-VHF-JUN", false, false, ExchangeForm::kGrid, nullptr}, 3},
    {ContestId::kNoviceRoundup, "(L) Novice Roundup", "NOVICE ROUNDUP", "RST", "SECTION", KeyForm::kBand,
     MultiplierStep::kAddThenCheckOff, false, CheckOffKind::kSections, CheckOffBands::kNoviceRoundup, false,
     kSectionsCountLabel, std::nullopt,
     {"NOVICE-ROUNDUP", "NOVICE-ROUNDUP", false, false, ExchangeForm::kReportAndOne, "ARRL_SECT"}, 7},
    {ContestId::kInternationalDx, "(M) ARRL International DX Contest", "ARRL INTERNATIONAL DX CONTEST", "RST",
     "ST/PR/PWR", KeyForm::kBand, MultiplierStep::kNone, false, CheckOffKind::kNone, CheckOffBands::kAny,
     false, kSectionsCountLabel, ScoringAction::kInternationalDx,
     {"ARRL-DX", "ARRL-DX", true, false, ExchangeForm::kReportAndOne, nullptr}, 11},
    {ContestId::kArrl160, "(N) ARRL 160-Meter Contest", "ARRL 160-METER CONTEST", "RST", "SECTION",
     KeyForm::kBand, MultiplierStep::kAddThenCheckOff, false, CheckOffKind::kSections,
     CheckOffBands::k160Only, false, kSectionsCountLabel, std::nullopt,
     {"ARRL-160", "ARRL-160", false, false, ExchangeForm::kReportAndOne, "ARRL_SECT"}, 12},
    {ContestId::kArrl10, "(O) ARRL 10-Meter Contest", "ARRL 10-METER CONTEST", "RST", "STATE/PROV",
     KeyForm::kBand, MultiplierStep::kAddThenCheckOff, false, CheckOffKind::kStates, CheckOffBands::k10Only,
     false, kSectionsCountLabel, std::nullopt,
     {"ARRL-10", "ARRL-10", false, false, ExchangeForm::kReportAndOne, nullptr}, 13},
    {ContestId::kCqWwDx, "(P) CQ World Wide DX Contest", "CQ WORLDWIDE DX CONTEST", "RST", "ZONE",
     KeyForm::kBand, MultiplierStep::kCheckOffThenAdd, false, CheckOffKind::kCqZones, CheckOffBands::kAny,
     true, kSectionsCountLabel, std::nullopt,
     {"CQ-WW", "CQ-WW", true, false, ExchangeForm::kReportAndOne, "CQZ"}, 17},
    {ContestId::kCq160, "(Q) CQ 160-Meter DX Contest", "CQ 160-METER CONTEST", "RST", "STATE", KeyForm::kBand,
     MultiplierStep::kCheckOffThenAdd, false, CheckOffKind::kStates, CheckOffBands::kAny, false,
     kSectionsCountLabel, ScoringAction::kCq160,
     {"CQ-160", "CQ-160", true, false, ExchangeForm::kReportAndOne, nullptr}, 18},
}};

constexpr bool RowsStandAtTheirLetters() {
  for (size_t i = 0; i < kContests.size(); ++i) {
    if (static_cast<char>(kContests[i].id) != static_cast<char>('A' + i)) return false;
  }
  return true;
}
static_assert(RowsStandAtTheirLetters(), "a contest's row stands at the index of its letter");

inline constexpr const char* kGenericMenuText = "(X) Generic";
// The summary form number of a contest of the operator's own.
inline constexpr int kGenericSummaryForm = 16;

// The row of a named contest.
constexpr const Contest& ContestOf(ContestId id) {
  return kContests[static_cast<size_t>(static_cast<char>(id) - 'A')];
}

// The named contest of a key letter A-Q (upper case), or of a stored name
// (exact text), if any.
const Contest* ContestByKey(char key);
const Contest* ContestByName(std::string_view name);

// A contest's name as the settings hold it, with the named contest it is,
// decoded once as the name is set: a name that is no row's, a contest of
// the operator's own, names none. The name reads as a string wherever one
// is read.
class ContestName {
 public:
  ContestName() = default;
  ContestName(std::string text) : text_(std::move(text)), named_(ContestByName(text_)) {}
  ContestName(const char* text) : ContestName(std::string(text)) {}
  ContestName(std::string_view text) : ContestName(std::string(text)) {}

  const std::string& text() const { return text_; }
  operator const std::string&() const { return text_; }
  bool empty() const { return text_.empty(); }
  size_t size() const { return text_.size(); }

  // The row of the named contest; nullptr for a contest of the operator's own.
  const Contest* named() const { return named_; }
  bool Is(ContestId id) const { return named_ != nullptr && named_->id == id; }

  friend bool operator==(const ContestName& a, const ContestName& b) { return a.text_ == b.text_; }
  friend bool operator==(const ContestName& a, const std::string& b) { return a.text_ == b; }
  friend bool operator==(const ContestName& a, std::string_view b) { return a.text_ == b; }
  friend bool operator==(const ContestName& a, const char* b) { return a.text_ == b; }

 private:
  std::string text_;
  const Contest* named_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, const ContestName& name);

}  // namespace dorva
