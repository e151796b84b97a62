// The text of an edited field and the date and time of a contact.
#include "logger/fields.h"

#include "ui/date_line.h"

namespace dorva {

std::string FieldText(const EditResult& edit) { return edit.end == EditEnd::kCancel ? "/" : edit.text; }

std::string ContactTime(std::string_view clock_time) {
  return std::string(clock_time.substr(0, 2)) + std::string(clock_time.substr(3, 2));
}

ContactStamp StampOf(const ClockReading& reading) {
  return ContactStamp{DateAndDayName(reading.date).date_text, ContactTime(reading.time)};
}

}  // namespace dorva
