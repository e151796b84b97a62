// Where a radio's frequency and mode fall on the band/mode chart: the band
// row whose allocation holds the frequency, and the mode column of the mode
// the radio reports, as rig control daemons name the modes.
#pragma once

#include <cstdint>
#include <string_view>

namespace dorva {

// The band code (4 to 17) of the chart row whose band holds `hertz`; 18 when
// the extra band has been named for the band that holds it (17 Mtr for
// 18.1 MHz, say); 0 when no row of the chart holds it.
int BandOfFrequency(int64_t hertz, std::string_view extra_band_label);

// The mode column for a mode reported by the radio: CODE for CW and CWR,
// VOICE for the speech modes (USB, LSB, AM, FM and their kin), and for the
// data modes (RTTY, RTTYR and the packet modes) the data column the cursor
// is on, or RTTY when it is on VOICE or CODE. 0 for a mode it does not know,
// which leaves the column as it is.
int ModeOfRigMode(std::string_view rig_mode, int current_mode_code);

}  // namespace dorva
