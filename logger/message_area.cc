// The main screen's message area.
#include "logger/message_area.h"

#include "ui/notices.h"

namespace dorva {

void ShowMessage(Platform& platform, std::string_view message) { WarnAt(platform, 12, 63, message); }

}  // namespace dorva
