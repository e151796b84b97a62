// The main screen's message area.
#include "logger/message_area.h"

#include "logger/main_screen_layout.h"
#include "ui/notices.h"

namespace dorva {

void ShowMessage(Platform& platform, std::string_view message) {
  WarnAt(platform, layout::kMessageRow, layout::kMessageCol, message);
}

}  // namespace dorva
