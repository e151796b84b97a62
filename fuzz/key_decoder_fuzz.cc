// The key decoder fed random terminal bytes in random pieces at random
// moments. What holds whatever arrives: every key is a character other
// than the zero byte, or an extended key with the scan code of a key the
// decoder knows; the time to the next settling is never more than the Esc timeout;
// once the timeout has passed after the last byte nothing is left pending.
// And the pieces do not matter: bytes that arrive within the timeout of each
// other decode to the same keys however they are split.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/core/key_decoder.h"

namespace dorva {
namespace {

// The scan codes the decoder may give: the function keys with their
// Shift, Ctrl and Alt forms, the cursor keys, Shift-Tab and the Alt-letters.
std::array<bool, 256> KnownScans() {
  std::array<bool, 256> known{};
  for (int n = 1; n <= 12; ++n) {
    known[scan::F(n)] = known[scan::ShiftF(n)] = known[scan::CtrlF(n)] = known[scan::AltF(n)] = true;
  }
  for (uint8_t code : {scan::kShiftTab, scan::kHome, scan::kUp, scan::kPgUp, scan::kLeft, scan::kRight, scan::kEnd,
                       scan::kDown, scan::kPgDn, scan::kInsert, scan::kDelete}) {
    known[code] = true;
  }
  for (uint8_t code : scan::kAltLetter) known[code] = true;
  return known;
}

void CheckKey(const Key& key) {
  static const std::array<bool, 256> known = KnownScans();
  FUZZ_CHECK(key.IsChar() || key.IsExtended());
  if (key.IsChar()) {
    FUZZ_CHECK(key.Character() != '\0');
  } else {
    FUZZ_CHECK(known[key.Scan()]);
  }
}

// Every key the decoder has ready at `now_ms`.
void Drain(KeyDecoder& decoder, int64_t now_ms, std::vector<Key>& keys) {
  for (Key key = decoder.Next(now_ms); !key.IsNone(); key = decoder.Next(now_ms)) {
    CheckKey(key);
    keys.push_back(key);
  }
  int64_t wait = decoder.MsUntilSettled(now_ms);
  FUZZ_CHECK(wait >= -1 && wait <= KeyDecoder::kEscTimeoutMs);
}

// Settles what is left, as the terminal does when no byte follows.
void Settle(KeyDecoder& decoder, int64_t now_ms, std::vector<Key>& keys) {
  Drain(decoder, now_ms + KeyDecoder::kEscTimeoutMs, keys);
  FUZZ_CHECK(decoder.MsUntilSettled(now_ms + KeyDecoder::kEscTimeoutMs) == -1);
}

}  // namespace
}  // namespace dorva

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dorva;
  FuzzedDataProvider input(data, size);
  const bool within_timeout = input.ConsumeBool();
  std::string all;
  KeyDecoder pieces;
  std::vector<Key> keys;
  int64_t now = 1000;
  while (input.remaining_bytes() > 0) {
    int64_t gap = within_timeout ? input.ConsumeIntegralInRange<int64_t>(0, KeyDecoder::kEscTimeoutMs - 1)
                                 : input.ConsumeIntegralInRange<int64_t>(0, 3 * KeyDecoder::kEscTimeoutMs);
    std::string piece = input.ConsumeRandomLengthString(24);
    // No bytes are no arrival: the gap counts from the last byte.
    if (piece.empty()) continue;
    now += gap;
    all += piece;
    pieces.Feed(piece, now);
    Drain(pieces, now, keys);
  }
  Settle(pieces, now, keys);
  if (within_timeout) {
    KeyDecoder whole;
    std::vector<Key> at_once;
    whole.Feed(all, now);
    Drain(whole, now, at_once);
    Settle(whole, now, at_once);
    FUZZ_CHECK(keys == at_once);
  }
  // After Reset nothing of the old bytes comes back.
  pieces.Feed(all, now);
  pieces.Reset();
  FUZZ_CHECK(pieces.Next(now + KeyDecoder::kEscTimeoutMs).IsNone());
  FUZZ_CHECK(pieces.MsUntilSettled(now) == -1);
  return 0;
}
