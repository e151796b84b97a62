// Everything the logger does between being started and the main screen: the
// title, the clock screen, the data directory with its dialogs, the
// restoration question, the data disc on A: or B:, the printout question,
// the operator's call sign, the contest choice and the generic contest's
// name, exchange names and duping rule. The screens reused by the options
// menu are reachable one by one.
#pragma once

#include "logger/state.h"
#include "platform/platform.h"

namespace dorva {

enum class StartupResult {
  kNewContest,  // the header was written at the end of the set-up
  kRestored,    // the contest was rebuilt from its files
};

// The whole start-up sequence. Returns when the main screen is to be drawn.
StartupResult RunStartup(Platform& platform, LoggerState& state);

void TitleScreen(Platform& platform);
// "SET THE CLOCK TO UTC TIME", with D / T / N. The date and time set here
// move the clock's offset; contacts take their date from the clock itself.
void ClockScreen(Platform& platform);
// "SELECT THE DIRECTORY" until the contact log file opens.
void DirectoryScreen(Platform& platform, LoggerState& state);
// Answers a failed open of the contact log or a failed write: the "SORRY"
// dialog for a missing directory (Y creates it), the dialog of a full disk
// (try again once space is freed, or choose another directory), else the
// directory screen. Returns when the contact log file opens again, possibly
// in another directory, and the contest header has been written beside it.
void AnswerFileError(Platform& platform, LoggerState& state, FileOutcome outcome);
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

// Rebuilds the contest from the header and every whole record of the
// contact log. A header that is no regular file, or a log too large to be
// one, is refused with its reason and the directory screen, and the
// restoration starts again in the directory chosen there.
void RestoreContest(Platform& platform, LoggerState& state);

// On the main screen after a restoration that gave the serial numbering
// back: the note that serial numbers go on from the log, with the next one,
// on the free row under the status line until the next call sign. Nothing
// when no sent item carries a serial number.
void ShowRestoredSerials(Screen& screen, LoggerState& state);

}  // namespace dorva
