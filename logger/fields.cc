// The text of an edited field and the contact time.
#include "logger/fields.h"

namespace dorva {

std::string FieldText(const EditResult& edit) { return edit.end == EditEnd::kCancel ? "/" : edit.text; }

std::string ContactTime(std::string_view clock_time) {
  return std::string(clock_time.substr(0, 2)) + std::string(clock_time.substr(3, 2));
}

}  // namespace dorva
