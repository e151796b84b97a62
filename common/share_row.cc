// The share's row: held entries come before the plain "up", since a held
// share is up but cannot take the entries; a name in use before the
// connecting, since a position whose name is taken connects no further.
#include "common/share_row.h"

namespace dorva {

ShareRow ShareRowOf(const SharedContest& share, const ShareRowWords& words) {
  ShareRow row{"Shared as " + share.station() + ": ", share.up() && share.held_reason().empty()};
  if (share.up() && !share.held_reason().empty()) {
    row.text += "ENTRIES HELD, " + std::string(words.held) + " (" + share.held_reason() + ")";
  } else if (share.up()) {
    row.text += "up, " + words.up;
  } else if (share.name_in_use()) {
    row.text += "NAME IN USE " + std::string(words.name_in_use);
  } else if (share.down_reason().empty()) {
    row.text += "connecting and reading the stream";
  } else {
    row.text += "DOWN, " + std::string(words.down) + " (" + share.down_reason() + ")";
  }
  return row;
}

}  // namespace dorva
