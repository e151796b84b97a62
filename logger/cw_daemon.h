// Keying the transmitter through cwdaemon: a message bank, after the same
// macro expansion as the sound-card keyer, goes as one UDP datagram, after
// the datagram that sets the speed. Only the characters the keyer sends
// reach the daemon, so no byte of a message can ever be read as one of the
// daemon's escape requests: those come from this file alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/net/net.h"

namespace dorva {

inline constexpr int kCwdaemonPort = 6789;

// The daemon's speed in words per minute for a code speed of "MESSAGE.0":
// the speed at which the sound-card keyer sends the same message (a dot
// lasts 2 / speed seconds, 1.2 / wpm seconds by the PARIS standard), held
// within the 4 to 60 words per minute the daemon accepts.
int CwdaemonWordsPerMinute(int code_speed);

// The text the daemon is given for an expanded message: its letters in
// upper case, the digits, punctuation and blanks the keyer sends; every
// other character, control bytes and ESC above all, dropped as the keyer
// drops it.
std::string CwdaemonText(std::string_view expanded);

// The datagrams of one message: the speed request (ESC "2" and the words
// per minute) and the text. None when nothing of the message is sent.
std::vector<std::string> CwdaemonDatagrams(int code_speed, std::string_view expanded);

// The datagram that stops the message being keyed (ESC "4").
inline constexpr std::string_view kCwdaemonAbort = "\x1b" "4";

// The "cwdaemon[:HOST[:PORT]]" of the command line, localhost:6789 when the
// parts are left out; nothing for another keyer or a bad port.
std::optional<HostPort> ParseCwdaemonChoice(std::string_view text);

// The link to the daemon, looked up once when it is made.
class CwdaemonKeyer {
 public:
  explicit CwdaemonKeyer(const HostPort& where) : where_(where) { link_.Open(where); }
  // True when every datagram went out.
  bool Send(int code_speed, std::string_view expanded);
  bool Abort() { return link_.Send(kCwdaemonAbort); }
  const HostPort& where() const { return where_; }

 private:
  HostPort where_;
  DatagramLink link_;
};

}  // namespace dorva
