// The Morse keyer: a message bank read from drive A:, its macro characters
// filled in from the contact being worked, each character turned into a
// music-macro text of its dots, dashes and gap at the speed of "MESSAGE.0",
// and played to its end before the next character is taken.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/platform.h"

namespace dorva {

// What the macro characters of a message stand for, as the contact loop
// holds them at the moment the message is sent.
struct MessageFields {
  std::string own_call;
  std::string rcvd2, rcvd3;
  std::string call;
  std::string contest;
  std::string sent2, sent3;
};

// The three note lengths of a code speed, each rounded halves to even:
// the dot (the speed itself), the dash and word space (half of it) and the
// character gap (the speed divided by 1.5).
struct NoteLengths {
  int dot;
  int dash;
  int gap;
  bool operator==(const NoteLengths&) const = default;
};
NoteLengths LengthsOf(int speed);

// The message with every macro character replaced by its text.
std::string ExpandMacros(std::string_view message, const MessageFields& fields);

// The dots and dashes of a character, either case; empty for a character
// that is not sent at all.
std::string_view MorsePattern(char c);

// The music-macro texts of a message, one for each character that is sent:
// a pattern and the character gap ("L20N42L10N42L13N0" for A at speed 20),
// or a word space for a blank ("L10N0"). Other characters give nothing.
std::vector<std::string> MorseMusic(std::string_view text, NoteLengths lengths);

// The code speed of "MESSAGE.0" and the message of bank 1 to 10 with its
// macros filled in, read from drive A: as SendMessage reads them.
FileOutcome ReadMessage(Platform& platform, int bank, const MessageFields& fields, int* speed,
                        std::string* text);

// Sends bank 1 to 10 (any other number does nothing) and returns when the
// whole message has sounded. The files are read again at every call. A
// drive A: that cannot be read or written sends nothing and gives the
// outcome, which the logger answers at the next contact it logs.
FileOutcome SendMessage(Platform& platform, int bank, const MessageFields& fields);

}  // namespace dorva
