// Looking up the band and mode tables, and the duplicate key.
#include "common/catalogue.h"

#include <algorithm>

#include "common/text.h"

namespace dorva {

// Translates between band and mode codes and their texts by way of the chart tables, and builds
// duplicate keys from the codes. A key is two digits of band, two of mode, then the call, with
// "00" for a part that does not count. CorrectedKey works from a record's stored texts: it looks
// up their codes, then uses DupeKey if the contest has a name.
std::string BandChartLabel(int band_code) {
  const BandFacts* band = BandFactsOf(band_code);
  return band == nullptr ? "" : band->chart_label;
}

std::string BandName(int band_code) {
  const BandFacts* band = BandFactsOf(band_code);
  return band == nullptr ? "" : band->name;
}

// Compares exactly, so callers trim the text first.
std::optional<Band> BandOfStoredText(std::string_view text) {
  for (const BandFacts& band : kChartBands) {
    if (text == band.stored) return band.band;
  }
  return std::nullopt;
}

std::string ModeName(int mode_code) {
  for (const ModeFacts& mode : kChartModes) {
    if (CodeOf(mode.mode) == mode_code) return mode.name;
  }
  return "";
}

// Unlike the band lookup, an unknown name is no failure here: it counts as the extra mode.
int ModeCodeOf(std::string_view mode_text) {
  std::string trimmed = TrimRight(mode_text);
  for (const ModeFacts& mode : kChartModes) {
    if (trimmed == mode.name) return CodeOf(mode.mode);
  }
  return kExtraMode;
}

std::string StoredBandText(std::string_view band_name) {
  std::string text = TrimLeft(band_name);
  // The held names but for their leading blanks are the stored texts, all
  // but the 1.25 metre band's, which the record keeps short.
  const BandFacts& short_one = kChartBands[CodeOf(Band::k1_25Mtr) - kFirstBand];
  if (text == short_one.name) text = short_one.stored;
  return text;
}

// Stops at either end of the list without wrapping round, and returns an unlisted code unchanged.
int StepMode(int mode_code, int direction) {
  auto it = std::find(kModeCodes.begin(), kModeCodes.end(), mode_code);
  if (it == kModeCodes.end()) return mode_code;
  if (direction < 0 && it != kModeCodes.begin()) --it;
  if (direction > 0 && it + 1 != kModeCodes.end()) ++it;
  return *it;
}

std::string TwoDigits(int code) { return ZeroPadded(code, 2); }

std::string DupeKey(std::string_view call, int band_code, int mode_code, DupingRule duping_rule,
                    const ContestName& contest_name) {
  std::string band = TwoDigits(band_code);
  std::string mode = TwoDigits(mode_code);
  // Band only is also the form for a rule not tested below.
  std::string key = band + "00" + std::string(call);
  if (duping_rule == DupingRule::kEverything) key = "0000" + std::string(call);
  if (duping_rule == DupingRule::kBandOnly) key = band + "00" + std::string(call);
  // For band 4, mode 2 and call CALL this gives "0002CALL", where band only gives "0400CALL".
  if (duping_rule == DupingRule::kModeOnly) key = "00" + mode + std::string(call);
  // A named contest overrides the duping rule, so this must stay after the rule's tests.
  if (const Contest* contest = contest_name.named()) {
    key = band + (contest->key_form == KeyForm::kBandAndMode ? mode : std::string("00")) +
          std::string(call);
  }
  return key;
}

std::string CorrectedKey(std::string_view key_as_read, std::string_view band, std::string_view mode,
                         std::string_view call, const ContestName& contest, DupingRule duping_rule) {
  const int band_code = CodeOf(BandOfStoredText(Trim(band)).value_or(Band::kExtra));
  const int mode_code = ModeCodeOf(Trim(mode));
  const std::string trimmed_call = Trim(call);
  if (!Trim(contest.text()).empty()) return DupeKey(trimmed_call, band_code, mode_code, duping_rule, contest);
  // Without a contest name, the old key shows whether modes count: "0700CALL" corrected to band 8,
  // mode 3 becomes "0800CALL", but "0703CALL" becomes "0803CALL". The size test keeps substr from
  // throwing on a very short key.
  const bool keyed_without_mode = key_as_read.size() >= 4 && key_as_read.substr(2, 2) == "00";
  return TwoDigits(band_code) + (keyed_without_mode ? "00" : TwoDigits(mode_code)) + trimmed_call;
}

}  // namespace dorva
