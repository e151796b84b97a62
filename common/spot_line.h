// The spot lines a DX cluster node sends its users, "DX de SPOTTER: FREQ
// DXCALL COMMENT TIME", as the common node programs and the skimmer feeds
// write them: the frequency in kHz (with decimals), the time as "1234Z",
// and after it, on some nodes, the spotter's locator or state. A line that
// is not such a spot, or whose fields no real spot has, gives no spot, so
// that nothing a node sends reaches the screen but calls and plain text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/spots.h"

namespace dorva {

// No node writes a spot line longer than this; a longer one is no spot.
inline constexpr size_t kLongestSpotLine = 160;
// The longest call and comment kept.
inline constexpr size_t kLongestSpotCall = 16;
inline constexpr size_t kLongestSpotComment = 40;
// The frequencies a spot may carry: 160 metres to 70 centimetres.
inline constexpr int64_t kLowestSpotHz = 1800000;
inline constexpr int64_t kHighestSpotHz = 450000000;

// The spot of one line as received (its CR, LF and the bells some nodes
// end a spot with may still be on it), heard at `heard` (seconds since 1970).
std::optional<Spot> ParseSpotLine(std::string_view line, int64_t heard);

// True for a call as a spot may name one: 3 to 16 letters, digits and
// strokes, at least one letter and one digit, no stroke at either end.
bool IsSpotCall(std::string_view call);

}  // namespace dorva
