// The set-up screens of a new contest: the printout question, the
// operator's call sign, the contest choice and the generic contest's name,
// exchange names and duping rule. The options menu reuses them one by one.
#pragma once

#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

// "PRINTOUT": the answer becomes the printout flag; Y resets the printer.
void PrintoutQuestion(Platform& platform, LoggerState& state);
// "CALL SIGN": 4 to 12 characters with a digit in place 2 or 3.
void CallSignScreen(Platform& platform, LoggerState& state);
// "SELECT A CONTEST": true for a named contest (A-Q, names set), false for X.
bool ContestChoiceScreen(Platform& platform, LoggerState& state);
void ContestNameScreen(Platform& platform, LoggerState& state);
void SecondExchangeScreen(Platform& platform, LoggerState& state);
void ThirdExchangeScreen(Platform& platform, LoggerState& state);
void DupingRuleScreen(Platform& platform, LoggerState& state);

}  // namespace dorva
