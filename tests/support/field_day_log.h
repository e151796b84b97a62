// One small Field Day log that the logger's score, the summary sheet and
// the Cabrillo file must all score alike, with its figures worked out by
// hand: a contact in every kind of mode, one on a band the summary form has
// no row for, a break, a repeat logged with the duplicate check off, and a
// contact the contact editor deleted and the operator logged again.
#pragma once

#include <string>
#include <vector>

#include "common/records.h"
#include "tests/support/contact_builder.h"

namespace dorva::testing {

inline constexpr int64_t kFieldDayLogMultiplier = 2;

// The log's records in order:
//   1 K1ABC 20 m CW      2 points
//   2 W2DEF 20 m VOICE   1
//   3 N3GHI 20 m RTTY    2 (a data mode scores as CW does)
//   4 a break            no contact
//   5 W4JKL 23 cm CW     2 (no row of the form's own: the OTHER row)
//   6 K1ABC 20 m CW      0 (key 1318K1ABC again, logged with F5 off)
//   7 K5MNO 40 m VOICE   deleted: no contact, its key kept
//   8 K5MNO 40 m VOICE   1 (the key's first contact that stands)
// 8 points; at the multiplier 2 the score is 16. On the form: 20 m CW 2 and
// phone 1, 40 m phone 1, OTHER CW 1; totals CW 3 and phone 2.
inline std::vector<ContactRecord> FieldDayLog() {
  ContactRecord deleted = ContactBuilder().Call("K5MNO").Band(15).Mode(12).Number(7).record();
  deleted.call = "   DELETED";
  deleted.band = deleted.mode = deleted.date = deleted.time = "";
  deleted.rcvd2 = deleted.rcvd3 = deleted.sent2 = deleted.sent3 = "";
  ContactRecord time_off = TimeOffRecord();
  return {
      ContactBuilder().Call("K1ABC").Band(13).Mode(18).Number(1).record(),
      ContactBuilder().Call("W2DEF").Band(13).Mode(12).Number(2).record(),
      ContactBuilder().Call("N3GHI").Band(13).Mode(24).Number(3).record(),
      time_off,
      ContactBuilder().Call("W4JKL").Band(4).Mode(18).Number(5).record(),
      ContactBuilder().Call("K1ABC").Band(13).Mode(18).Number(6).record(),
      deleted,
      ContactBuilder().Call("K5MNO").Band(15).Mode(12).Number(8).record(),
  };
}

inline constexpr int64_t kFieldDayLogPoints = 8;
inline constexpr int64_t kFieldDayLogScore = 16;

}  // namespace dorva::testing
