// The contacts of the club's log and their order.
#include "common/club_order.h"

#include <string>

#include "common/stored_date.h"
#include "common/text.h"

namespace dorva {

uint32_t TimeOrder(std::string_view stored) {
  const std::string time = Trim(stored);
  uint32_t order = 0;
  // A missing byte counts as zero, so "142" sorts before "1423". The unsigned cast stops a byte
  // above 127 from sign-extending over the earlier ones.
  for (size_t k = 0; k < 4; ++k) order = (order << 8) | (k < time.size() ? static_cast<unsigned char>(time[k]) : 0u);
  return order;
}

ClubPlace ClubPlaceOf(const ContactRecord& record, std::string_view station, int64_t number) {
  return {DateOrder(record.date), TimeOrder(record.time), station, number};
}

bool InClubLog(const ContactRecord& record) {
  // Trimmed first, so a field of blanks counts as empty.
  return !IsTimeOff(record) && !Trim(record.dupe_key).empty() && !Trim(record.date).empty();
}

}  // namespace dorva
