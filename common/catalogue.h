// The band, mode and contest vocabulary: band codes (4-18, the band's row in
// the chart) and mode codes (the mode's column), their names and stored
// texts, the four duping rules of a generic contest, and (common/contests.h)
// the seventeen named contests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/contests.h"

namespace dorva {

// A band of the chart, its value the band code: the row of the band in the
// chart, as the duplicate key and the contact record's key store it. The
// extra band is the operator's own, named as it is typed.
enum class Band : int {
  k23Cm = 4,
  k33Cm = 5,
  k70Cm = 6,
  k1_25Mtr = 7,
  k2Mtr = 8,
  k6Mtr = 9,
  k10Mtr = 10,
  k12Mtr = 11,
  k15Mtr = 12,
  k20Mtr = 13,
  k30Mtr = 14,
  k40Mtr = 15,
  k80Mtr = 16,
  k160Mtr = 17,
  kExtra = 18,
};

// A mode of the chart, its value the mode code: the mode's column.
enum class Mode : int {
  kVoice = 12,
  kCw = 18,
  kRtty = 24,
  kPacket = 30,
  kSstv = 36,
  kAscii = 43,
  kAmtor = 50,
  kOther = 57,
};

inline constexpr int kFirstBand = static_cast<int>(Band::k23Cm);
inline constexpr int kExtraBand = static_cast<int>(Band::kExtra);
inline constexpr int kExtraMode = static_cast<int>(Mode::kOther);
inline constexpr std::array<int, 8> kModeCodes = {12, 18, 24, 30, 36, 43, 50, 57};

inline constexpr int64_t kKHz = 1000;
inline constexpr int64_t kMHz = 1000000;

// Every fact the programs use about a band of the chart.
struct BandFacts {
  Band band;
  const char* chart_label;  // the row text of the chart, from column 3
  const char* name;         // held while logging
  const char* stored;       // as the contact record stores it
  const char* short_text;   // in the score box and on the grid page
  const char* cabrillo;     // the Cabrillo frequency or designator
  const char* adif;         // the ADIF band
  int64_t low_hz, high_hz;  // the radio's frequency edges, both in the band, wide
                            // enough to hold every region's allocation
};

// Band codes 4 to 17 in order; code 18 is the operator's extra band.
//   band, chart row, held, stored, short, Cabrillo, ADIF, low and high edges
inline constexpr std::array<BandFacts, 14> kChartBands = {{
    {Band::k23Cm, "23  Cm", "23 Cm", "23 Cm", "23 Cm", "1.2G", "23cm", 1240 * kMHz, 1300 * kMHz},
    {Band::k33Cm, "33  Cm", "33 Cm", "33 Cm", "33 Cm", "902", "33cm", 902 * kMHz, 928 * kMHz},
    {Band::k70Cm, "70  Cm", "70 Cm", "70 Cm", "70 Cm", "432", "70cm", 420 * kMHz, 450 * kMHz},
    {Band::k1_25Mtr, "1\xAC  Mtr", "1.25 Mtr", "1.2 Mtr", "1\xAC Mtr", "222", "1.25m", 219 * kMHz, 225 * kMHz},
    {Band::k2Mtr, "2   Mtr", " 2 Mtr", "2 Mtr", "2 Mtr", "144", "2m", 144 * kMHz, 148 * kMHz},
    {Band::k6Mtr, "6   Mtr", " 6 Mtr", "6 Mtr", "6 Mtr", "50", "6m", 50 * kMHz, 54 * kMHz},
    {Band::k10Mtr, "10  Mtr", "10 Mtr", "10 Mtr", "10 Mtr", "28000", "10m", 28 * kMHz, 29700 * kKHz},
    {Band::k12Mtr, "12  Mtr", "12 Mtr", "12 Mtr", "12 Mtr", "24890", "12m", 24890 * kKHz, 24990 * kKHz},
    {Band::k15Mtr, "15  Mtr", "15 Mtr", "15 Mtr", "15 Mtr", "21000", "15m", 21 * kMHz, 21450 * kKHz},
    {Band::k20Mtr, "20  Mtr", "20 Mtr", "20 Mtr", "20 Mtr", "14000", "20m", 14 * kMHz, 14350 * kKHz},
    {Band::k30Mtr, "30  Mtr", "30 Mtr", "30 Mtr", "30 Mtr", "10100", "30m", 10100 * kKHz, 10150 * kKHz},
    {Band::k40Mtr, "40  Mtr", "40 Mtr", "40 Mtr", "40 Mtr", "7000", "40m", 7 * kMHz, 7300 * kKHz},
    {Band::k80Mtr, "80  Mtr", "80 Mtr", "80 Mtr", "80 Mtr", "3500", "80m", 3500 * kKHz, 4 * kMHz},
    {Band::k160Mtr, "160 Mtr", "160 Mtr", "160 Mtr", "160 Mtr", "1800", "160m", 1800 * kKHz, 2 * kMHz},
}};
static_assert(kChartBands.size() == kExtraBand - kFirstBand, "one row a band code from 4 to 17");

// The kinds of mode the Cabrillo file and its categories tell apart, and
// so the Cabrillo designator of a mode (PH, CW, RY, DG, FM).
enum class ModeKind { kPhone, kCw, kRtty, kDigital, kFm };

// Every fact the programs use about a mode of the chart.
struct ModeFacts {
  Mode mode;
  const char* name;  // held and stored
  ModeKind kind;
};

// The seven fixed modes in column order; the eighth column is the
// operator's own mode.
inline constexpr std::array<ModeFacts, 7> kChartModes = {{
    {Mode::kVoice, "VOICE", ModeKind::kPhone},
    {Mode::kCw, "CW", ModeKind::kCw},
    {Mode::kRtty, "RTTY", ModeKind::kRtty},
    {Mode::kPacket, "PACK", ModeKind::kDigital},
    {Mode::kSstv, "SSTV", ModeKind::kDigital},
    {Mode::kAscii, "ASCII", ModeKind::kDigital},
    {Mode::kAmtor, "AMTOR", ModeKind::kDigital},
}};
static_assert(kChartModes.size() + 1 == kModeCodes.size(), "one row a mode column but the operator's own");

constexpr bool TablesStandInCodeOrder() {
  for (size_t i = 0; i < kChartBands.size(); ++i) {
    if (static_cast<int>(kChartBands[i].band) != kFirstBand + static_cast<int>(i)) return false;
  }
  for (size_t i = 0; i < kChartModes.size(); ++i) {
    if (static_cast<int>(kChartModes[i].mode) != kModeCodes[i]) return false;
  }
  return true;
}
static_assert(TablesStandInCodeOrder(), "a band's row at its code, a mode's at its column");

constexpr int CodeOf(Band band) { return static_cast<int>(band); }
constexpr int CodeOf(Mode mode) { return static_cast<int>(mode); }

// The row of a band code 4-17; nullptr for the extra band and any other code.
constexpr const BandFacts* BandFactsOf(int band_code) {
  if (band_code < kFirstBand || band_code >= kExtraBand) return nullptr;
  return &kChartBands[static_cast<size_t>(band_code - kFirstBand)];
}
// The row whose frequency edges hold `hertz`; nullptr when no band of the
// chart does (the extra band's 17 m or 60 m, say).
constexpr const BandFacts* BandFactsOfFrequency(int64_t hertz) {
  for (const BandFacts& band : kChartBands) {
    if (hertz >= band.low_hz && hertz <= band.high_hz) return &band;
  }
  return nullptr;
}
// The band of a text the contact record stores ("1.2 Mtr", "2 Mtr"),
// compared exactly; nothing for a text of the extra band.
std::optional<Band> BandOfStoredText(std::string_view text);

inline constexpr const char* kInitialExtraBandLabel = "EXTRA     ";
inline constexpr const char* kInitialExtraModeName = "OTHER";
inline constexpr const char* kModeHeading = "VOICE  CODE  RTTY  PACK  SSTV  ASCII  AMTOR  ";

// The row text of a band in the chart (from column 3), codes 4-17.
std::string BandChartLabel(int band_code);
// The band name held while logging, codes 4-17 ("1.25 Mtr", " 2 Mtr", ...).
std::string BandName(int band_code);
// The mode name held and stored, codes 12-50.
std::string ModeName(int mode_code);
// The mode code of a stored mode text: the seven fixed names, anything else 57.
int ModeCodeOf(std::string_view mode_text);
// Leading blanks removed, "1.25 Mtr" becomes "1.2 Mtr".
std::string StoredBandText(std::string_view band_name);
// The neighbouring mode code to the left (-1) or right (+1), staying at the ends.
int StepMode(int mode_code, int direction);
// The two-digit form of a band or mode code ("04", "57").
std::string TwoDigits(int code);

// The duping rule of a generic contest, its value the character the header
// stores. A named contest stores a blank; a header of a damaged file may
// hold any other character, which, like the blank, chooses no rule.
enum class DupingRule : char {
  kNone = ' ',
  kEverything = '1',
  kBandOnly = '2',
  kModeOnly = '3',
  kNothing = '4',
};

struct DupingRuleChoice {
  DupingRule rule;
  const char* screen_text;
};

inline constexpr std::array<DupingRuleChoice, 4> kDupingRules = {{
    {DupingRule::kEverything, "(1) Dupe everything? (Contact station only once during the contest)"},
    {DupingRule::kBandOnly, "(2) Dupe Band only? (Contact station on any Mode but only once per Band)"},
    {DupingRule::kModeOnly, "(3) Dupe Mode only? (Contact station on any Band but only once per Mode)"},
    {DupingRule::kNothing, "(4) Dupe nothing? (Contact any station any number of times)"},
}};

// The duplicate key of a call sign on a band and mode under a contest's rule.
// Rule 4 keeps the band form; the caller switches checking off for it.
std::string DupeKey(std::string_view call, int band_code, int mode_code, DupingRule duping_rule,
                    const ContestName& contest);

// The duplicate key of a corrected contact, as the logger builds it for the
// contest of the header: the band code of its stored band text (18 for a
// band outside the table), the mode code of its mode (57 for a mode outside
// it) and its call sign, each without blanks around it, by the contest's key
// form or duping rule. A log whose header names no contest keeps the form
// of the key as read: the band code, then "00" where the key had no mode,
// else the mode code.
std::string CorrectedKey(std::string_view key_as_read, std::string_view band, std::string_view mode,
                         std::string_view call, const ContestName& contest, DupingRule duping_rule);

}  // namespace dorva
