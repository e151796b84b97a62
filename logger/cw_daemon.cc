// The datagrams of cwdaemon's protocol that the logger sends.
#include "logger/cw_daemon.h"

#include <algorithm>
#include <cctype>

#include "common/text.h"
#include "logger/morse_keyer.h"

namespace dorva {

namespace {
constexpr int kSlowestWpm = 4;
constexpr int kFastestWpm = 60;
}  // namespace

int CwdaemonWordsPerMinute(int code_speed) {
  // Equating 2 / speed with 1.2 / wpm gives wpm = 0.6 * speed: 25 becomes 15, while 5 gives 3 and
  // is raised to 4.
  auto wpm = static_cast<int>(RoundHalfEven(0.6 * code_speed));
  return std::clamp(wpm, kSlowestWpm, kFastestWpm);
}

std::string CwdaemonText(std::string_view expanded) {
  std::string text;
  for (char c : expanded) {
    // The blank is tested by itself, so word gaps stay whatever pattern it has.
    if (c == ' ' || !MorsePattern(c).empty()) {
      text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return text;
}

std::vector<std::string> CwdaemonDatagrams(int code_speed, std::string_view expanded) {
  std::string text = CwdaemonText(expanded);
  // Blanks alone send no speed request either, and Send then returns true.
  if (text.find_first_not_of(' ') == std::string::npos) return {};
  // The literal is split because a hex escape would take the 2 as another digit. Speed 25 gives
  // ESC "215".
  return {"\x1b" "2" + std::to_string(CwdaemonWordsPerMinute(code_speed)), text};
}

std::optional<HostPort> ParseCwdaemonChoice(std::string_view text) {
  constexpr std::string_view kName = "cwdaemon";
  if (!text.starts_with(kName)) return std::nullopt;
  std::string_view rest = text.substr(kName.size());
  if (rest.empty()) return HostPort{"localhost", kCwdaemonPort};
  // "cwdaemon:" and "cwdaemonx" are both refused.
  if (!rest.starts_with(":") || rest.size() == 1) return std::nullopt;
  return ParseHostPort(rest.substr(1), kCwdaemonPort);
}

bool CwdaemonKeyer::Send(int code_speed, std::string_view expanded) {
  bool sent = true;
  for (const std::string& datagram : CwdaemonDatagrams(code_speed, expanded)) {
    // The link's Send stands first, so the text still goes out after a failed speed request.
    sent = link_.Send(datagram) && sent;
  }
  return sent;
}

}  // namespace dorva
