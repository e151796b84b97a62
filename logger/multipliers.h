// The multiplier list of the run: the distinct multiplier texts in the order
// first worked, their count and the new-multiplier flag the scoring reads;
// and the text each contest offers per contact, from the section of a
// Sweepstakes exchange, the grid square of a VHF/UHF contact or the prefix
// of a call sign.
#pragma once

#include <string>
#include <string_view>

#include "logger/score_state.h"

namespace dorva {

// Offers a multiplier text to the list. Nothing is added while duplicate
// checking is off, nor for an empty text, which names no multiplier. A text
// not yet listed is appended and counted, and the new-multiplier flag
// becomes the number the text starts with; otherwise the flag is 0. The
// prefix contest's flag is the band code of the contact, since a new prefix
// belongs to the band it was first worked on. True when the text was added.
bool AddMultiplier(Multipliers& multipliers, std::string_view text, bool duping, int prefix_band_code = 0);

// Takes back the text the last add appended, for a contact whose band or
// mode the contest refuses: a multiplier worked where it does not count is
// not one, and may be worked again where it does.
void TakeBackMultiplier(Multipliers& multipliers);

// The section of a Sweepstakes exchange: the text after its last blank or
// hyphen ("A 91 CT" and "91-EMA" give CT and EMA), or the whole text when
// it has neither. The section is a view into the exchange.
std::string_view SectionOf(std::string_view exchange);

// The grid-square multiplier text of a VHF/UHF contact: the band code in
// its console form, character 1, then the grid, so that a grid counts once
// per band.
std::string GridMultiplierText(int band_code, std::string_view grid);

// The prefix of a call sign for the prefix contest: W1AW gives W1, WA1ABC
// gives WA1, KH6XX gives KH6, and a portable digit replaces the prefix's
// last character (W1AW/7 gives W7). Missing characters of a short call sign
// count as letters, so K1 gives K1; a call sign that fits no form gives
// three blanks.
std::string PrefixOf(std::string_view call);

}  // namespace dorva
