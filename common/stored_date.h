// The date of a contact as the log stores it ("17 Sep 91"), read as a day
// of the calendar: the club's log and the board order contacts by it, and
// the rates count minutes from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dorva {

struct CivilDay {
  int64_t year = 0, month = 0, day = 0;
};

// "17 Sep 91" in any case, blanks around it ignored, as 1991-09-17; a
// two-digit year below 50 is of this century. Anything else is no date.
std::optional<CivilDay> StoredDayOf(std::string_view date);

// The stored date as YYYYMMDD; a date of another form sorts after every one.
int64_t DateOrder(std::string_view date);

// Days since 1 Jan 1970 of a date of the Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);

}  // namespace dorva
