// Band, mode and contest tables.
#include "common/catalogue.h"

#include <algorithm>

#include "common/text.h"

namespace dorva {

namespace {

struct Band {
  const char* chart_label;
  const char* name;
};

// Band codes 4 to 17; code 18 is the operator's extra band.
constexpr std::array<Band, 14> kBands = {{
    {"23  Cm", "23 Cm"},
    {"33  Cm", "33 Cm"},
    {"70  Cm", "70 Cm"},
    {"1\xAC  Mtr", "1.25 Mtr"},
    {"2   Mtr", " 2 Mtr"},
    {"6   Mtr", " 6 Mtr"},
    {"10  Mtr", "10 Mtr"},
    {"12  Mtr", "12 Mtr"},
    {"15  Mtr", "15 Mtr"},
    {"20  Mtr", "20 Mtr"},
    {"30  Mtr", "30 Mtr"},
    {"40  Mtr", "40 Mtr"},
    {"80  Mtr", "80 Mtr"},
    {"160 Mtr", "160 Mtr"},
}};

constexpr std::array<const char*, 7> kModeNames = {"VOICE", "CW",    "RTTY", "PACK",
                                                   "SSTV",  "ASCII", "AMTOR"};

}  // namespace

std::string BandChartLabel(int band_code) {
  if (band_code < kFirstBand || band_code >= kExtraBand) return "";
  return kBands[band_code - kFirstBand].chart_label;
}

std::string BandName(int band_code) {
  if (band_code < kFirstBand || band_code >= kExtraBand) return "";
  return kBands[band_code - kFirstBand].name;
}

std::string ModeName(int mode_code) {
  for (size_t i = 0; i < kModeNames.size(); ++i) {
    if (kModeCodes[i] == mode_code) return kModeNames[i];
  }
  return "";
}

int ModeCodeOf(std::string_view mode_text) {
  std::string trimmed = TrimRight(mode_text);
  for (size_t i = 0; i < kModeNames.size(); ++i) {
    if (trimmed == kModeNames[i]) return kModeCodes[i];
  }
  return kExtraMode;
}

std::string StoredBandText(std::string_view band_name) {
  std::string text = TrimLeft(band_name);
  if (text == "1.25 Mtr") text = "1.2 Mtr";
  return text;
}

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
  std::string key = band + "00" + std::string(call);
  if (duping_rule == DupingRule::kEverything) key = "0000" + std::string(call);
  if (duping_rule == DupingRule::kBandOnly) key = band + "00" + std::string(call);
  if (duping_rule == DupingRule::kModeOnly) key = "00" + mode + std::string(call);
  if (const Contest* contest = contest_name.named()) {
    key = band + (contest->key_form == KeyForm::kBandAndMode ? mode : std::string("00")) +
          std::string(call);
  }
  return key;
}

}  // namespace dorva
