// The band, mode and contest vocabulary: band codes (4-18, the band's row in
// the chart) and mode codes (the mode's column), their names and stored
// texts, the four duping rules of a generic contest, and (common/contests.h)
// the seventeen named contests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/contests.h"

namespace dorva {

inline constexpr int kFirstBand = 4;
inline constexpr int kExtraBand = 18;
inline constexpr int kExtraMode = 57;
inline constexpr std::array<int, 8> kModeCodes = {12, 18, 24, 30, 36, 43, 50, 57};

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

}  // namespace dorva
