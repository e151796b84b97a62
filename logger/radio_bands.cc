// The band the radio's frequency falls in, by the edges of the band table
// and of the bands the extra band may be named for, and the modes of the
// rig control daemons.
#include "logger/radio_bands.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/catalogue.h"
#include "common/text.h"

namespace dorva {

namespace {

// Bands without a row of their own, under the names the extra band takes
// for them when it is typed as number and unit.
struct OtherBand {
  const char* names[2];
  int64_t low, high;
};

constexpr OtherBand kOtherBands[] = {
    {{"60 Mtr", "60 Mtr"}, 5250 * kKHz, 5450 * kKHz},
    {{"17 Mtr", "17 Mtr"}, 18068 * kKHz, 18168 * kKHz},
    {{"13 Cm", "2.3 GHz"}, 2300 * kMHz, 2450 * kMHz},
    {{"9 Cm", "3.4 GHz"}, 3300 * kMHz, 3500 * kMHz},
    {{"6 Cm", "5.7 GHz"}, 5650 * kMHz, 5925 * kMHz},
    {{"3 Cm", "10 GHz"}, 10000 * kMHz, 10500 * kMHz},
};

bool IsOneOf(std::string_view mode, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), mode) != names.end();
}

}  // namespace

int BandOfFrequency(int64_t hertz, std::string_view extra_band_label) {
  if (const BandFacts* band = BandFactsOfFrequency(hertz)) return CodeOf(band->band);
  std::string extra = Trim(extra_band_label);
  for (const OtherBand& band : kOtherBands) {
    if (hertz < band.low || hertz > band.high) continue;
    if (extra == band.names[0] || extra == band.names[1]) return 18;
  }
  return 0;
}

int ModeOfRigMode(std::string_view rig_mode, int current_mode_code) {
  if (IsOneOf(rig_mode, {"CW", "CWR"})) return 18;
  if (IsOneOf(rig_mode, {"USB", "LSB", "AM", "FM", "AMS", "DSB", "SAM", "SAL", "SAH", "FMN", "WFM"})) {
    return 12;
  }
  if (IsOneOf(rig_mode, {"RTTY", "RTTYR", "PKTUSB", "PKTLSB", "PKTFM", "PKTAM"})) {
    return current_mode_code == 12 || current_mode_code == 18 ? 24 : current_mode_code;
  }
  return 0;
}

}  // namespace dorva
