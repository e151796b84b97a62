// The set-up screens of a new contest: the printout question, the
// operator's call sign, the contest choice and the generic contest's name,
// exchange names and duping rule. The options menu reuses them one by one.
#pragma once

#include "common/contest_settings.h"
#include "platform/core/platform.h"

namespace dorva {

// Each screen sets what it asks for in the contest's settings.

// "PRINTOUT": the answer becomes the printout flag; Y resets the printer.
void PrintoutQuestion(Platform& platform, ContestSettings& settings);
// "CALL SIGN": 4 to 12 characters with a digit in place 2 or 3.
void CallSignScreen(Platform& platform, ContestSettings& settings);
// "SELECT A CONTEST": true for a named contest (A-Q, names set), false for X.
bool ContestChoiceScreen(Platform& platform, ContestSettings& settings);
// The name of a contest the catalogue does not name; `generic` is set.
void ContestNameScreen(Platform& platform, ContestSettings& settings, bool& generic);
void SecondExchangeScreen(Platform& platform, ContestSettings& settings);
void ThirdExchangeScreen(Platform& platform, ContestSettings& settings);
void DupingRuleScreen(Platform& platform, ContestSettings& settings);

}  // namespace dorva
