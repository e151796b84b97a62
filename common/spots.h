// Spots: stations that a DX cluster's users have heard, each at a
// frequency. The cluster link turns the node's spot lines into spots and
// keeps them in a spot table for a while (30 minutes unless told); the band
// map shows the spots of one band, sorted by frequency.
#pragma once

#include <cstdint>
#include <string>

namespace dorva {

struct Spot {
  std::string call;          // the station spotted, upper case, a call's characters only
  int64_t frequency_hz = 0;  // where it was heard
  std::string spotter;       // who spotted it, without the node's trailing "-#" or ":"
  std::string comment;       // printable characters only, at most a line's width
  int64_t heard = 0;         // when the spot arrived, in seconds since 1970 (UTC)
  bool operator==(const Spot&) const = default;
};

}  // namespace dorva
