// The band edges of the chart's rows, wide enough to hold every region's
// allocation of the band, and the modes of the rig control daemons.
#include "logger/radio_bands.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/text.h"

namespace dorva {

namespace {

constexpr int64_t kMHz = 1000000;
constexpr int64_t kKHz = 1000;

struct BandEdges {
  int band_code;
  int64_t low, high;  // hertz, both edges in the band
};

constexpr BandEdges kChartBands[] = {
    {4, 1240 * kMHz, 1300 * kMHz},  {5, 902 * kMHz, 928 * kMHz},
    {6, 420 * kMHz, 450 * kMHz},    {7, 219 * kMHz, 225 * kMHz},
    {8, 144 * kMHz, 148 * kMHz},    {9, 50 * kMHz, 54 * kMHz},
    {10, 28 * kMHz, 29700 * kKHz},  {11, 24890 * kKHz, 24990 * kKHz},
    {12, 21 * kMHz, 21450 * kKHz},  {13, 14 * kMHz, 14350 * kKHz},
    {14, 10100 * kKHz, 10150 * kKHz}, {15, 7 * kMHz, 7300 * kKHz},
    {16, 3500 * kKHz, 4 * kMHz},    {17, 1800 * kKHz, 2 * kMHz},
};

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
  for (const BandEdges& band : kChartBands) {
    if (hertz >= band.low && hertz <= band.high) return band.band_code;
  }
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
