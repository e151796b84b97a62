// Turns the bytes a terminal sends into the keys the PC delivered: UTF-8
// characters become code page 437 bytes, and the escape sequences of xterm,
// tmux and the Linux console become extended keys. A lone Esc is told from
// the start of a sequence by time: when nothing follows it within 50 ms, it
// is the Esc key.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/core/keys.h"

namespace dorva {

class KeyDecoder {
 public:
  static constexpr int64_t kEscTimeoutMs = 50;

  // Takes bytes that arrived at `now_ms` (any clock in milliseconds).
  void Feed(std::string_view bytes, int64_t now_ms);
  // The next decoded key, or no key. An unfinished sequence that has
  // waited kEscTimeoutMs is settled first: a lone Esc becomes the Esc key.
  Key Next(int64_t now_ms);
  // How long, from `now_ms`, until an unfinished sequence is settled; -1
  // when none waits.
  int64_t MsUntilSettled(int64_t now_ms) const;
  // Forgets unfinished bytes and undelivered keys.
  void Reset();

 private:
  void Decode(bool settle);

  std::string pending_;  // bytes not yet decoded, the head an unfinished sequence
  int64_t last_byte_ms_ = 0;
  std::deque<Key> keys_;
};

}  // namespace dorva
