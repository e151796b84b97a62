// A terminal type's strings from the terminfo database, made ready for the
// painter: the padding some entries carry (the "$<5>" of vt100, the delays
// a terminal on a slow serial line needed after a command) is dropped, as
// no terminal this program meets needs it and it is no text to send; and
// the characters are written in the character set of the locale, UTF-8 or
// one of a byte a character with the terminal's line-drawing set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/terminal_painter.h"

namespace dorva {

// `text` without its padding: every "$<" delay ">", the delay a number of
// milliseconds with "*" or "/" after it. Any other "$" stays.
std::string WithoutPadding(std::string_view text);

// How text reaches the terminal: UTF-8, or the one-byte character set whose
// bytes `in_locale` gives.
struct TextEncoding {
  bool utf8 = true;
  CharacterEncoder in_locale;
};

// The encoding of the C library's character-type locale as it stands (the
// program sets it from the environment): UTF-8 when its character set is,
// else the set's own single bytes, read once here so that later changes of
// the locale do not reach it.
TextEncoding EncodingOfLocale();

// The capabilities of the terminal ncurses has set up; empty strings for
// what it lacks. A string and its parameters as the terminal takes them.
TerminalCapabilities CapabilitiesOfCurrentTerminal(const TextEncoding& encoding);
std::string CurrentTerminalString(const char* name);
std::string CurrentTerminalString(const char* name, int a, int b = 0);

// The same for a terminal type named as TERM names it, read from the
// database without setting the terminal up; nullopt when the database has
// no such type. The terminal set up before, if any, stays the current one.
std::optional<TerminalCapabilities> CapabilitiesOfTerminalType(const std::string& type,
                                                              const TextEncoding& encoding);

}  // namespace dorva
