// The set-up screens of a new contest one by one: the printout question
// and a printer that cannot be opened, the call-sign checks and the
// generic contest's name.
#include "logger/contest_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "logger/state.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

TEST(ContestNameScreenTest, EmptyAnswerKeepsTheNameAndMarksTheContestGeneric) {
  Harness h;
  LoggerState state;
  state.settings.contest = "FIELD DAY";
  h.keys.Enter();
  ASSERT_TRUE(h.Run([&] { ContestNameScreen(h.platform, state.settings, state.generic); }));
  // The name was set beforehand, so this shows that an empty answer does not overwrite it with an
  // empty string; the generic flag is what records the choice.
  EXPECT_EQ(state.settings.contest, "FIELD DAY");
  EXPECT_TRUE(state.generic);
}

// The cases sit on both sides of each limit. Three characters are too few, a digit in second or
// third place passes but one in fourth place (KAB1CD) does not, and 12 characters fit where 13 are
// refused with a message of their own.
TEST(CallSignScreenTest, LengthAndDigitChecks) {
  struct {
    const char* typed;
    bool accepted;
    int col;
    const char* message;
  } kCases[] = {
      {"K1A", false, 33, " BAD CALL SIGN "},
      {"KA1ABC", true, 0, ""},
      {"KAB1CD", false, 33, " BAD CALL SIGN "},
      {"K1ABC", true, 0, ""},
      {"KA1ABCDEFGHI", true, 0, ""},
      {"KA1ABCDEFGHIJ", false, 35, " TOO LONG "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    Harness h;
    LoggerState state;
    h.keys.Type(c.typed).Enter();
    // A refused call sign makes the screen ask again, and as no more keys are queued Run gives
    // false; an accepted one lets the screen finish.
    EXPECT_EQ(h.Run([&] { CallSignScreen(h.platform, state.settings); }), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(state.settings.own_call, c.typed);
      EXPECT_EQ(h.ErrorTones(), 0);
      continue;
    }
    EXPECT_EQ(state.settings.own_call, "");
    EXPECT_EQ(h.Text(12, c.col, static_cast<int>(std::string(c.message).size())), c.message);
    EXPECT_EQ(h.Fg(12, c.col), kBlinkRed);
    EXPECT_EQ(h.ErrorTones(), 1);
    // The field is offered again, empty.
    EXPECT_EQ(h.Text(11, 33, 14), "[            ]");
  }
}

TEST(CallSignScreenTest, NextAnswerBlanksTheWarning) {
  Harness h;
  LoggerState state;
  h.keys.Type("K1A").Enter().Type("W1AW").Enter();
  ASSERT_TRUE(h.Run([&] { CallSignScreen(h.platform, state.settings); }));
  EXPECT_EQ(state.settings.own_call, "W1AW");
  // The 30 columns from 30 to 59 take in the longer warning, which occupies 33 to 47.
  EXPECT_EQ(h.Text(12, 30, 30), std::string(30, ' '));
}

TEST(PrintoutQuestionTest, AnyOtherKeyMeansNoPrintout) {
  Harness h;
  LoggerState state;
  h.keys.Press('q');
  ASSERT_TRUE(h.Run([&] { PrintoutQuestion(h.platform, state.settings); }));
  // A letter other than Y is stored as typed but in upper case, not turned into kNo, so code that
  // tests for a printout should compare with kYes.
  EXPECT_EQ(state.settings.printout, PrintoutAnswer{'Q'});
  EXPECT_TRUE(h.printed.bytes().empty());
  h.keys.Ext(scan::F(1));
  ASSERT_TRUE(h.Run([&] { PrintoutQuestion(h.platform, state.settings); }));
  // A function key carries no letter to store, so it gives kNo and replaces the Q of the first
  // answer.
  EXPECT_EQ(state.settings.printout, PrintoutAnswer::kNo);
}

TEST(PrintoutQuestionTest, PrinterThatCannotBeOpenedIsReportedAndPrintoutStaysOff) {
  Harness h;
  LoggerState state;
  h.printed.Fail("cannot open the printer file /gone/printer.prn: No such file or directory");
  std::string row19, row20;
  // The rows are read between the two blanks: the notice is on the screen after the first and is
  // dismissed by the second.
  h.keys.Press('y').Press(' ').Do([&] {
    row19 = h.Text(19, 3, 47);
    row20 = h.Text(20, 3, 73);
  });
  h.keys.Press(' ');
  ASSERT_TRUE(h.Run([&] { PrintoutQuestion(h.platform, state.settings); }));
  EXPECT_EQ(state.settings.printout, PrintoutAnswer::kNo);
  EXPECT_EQ(row19, "The printer cannot be used: printout stays off.");
  EXPECT_EQ(row20, "cannot open the printer file /gone/printer.prn: No such file or directory");
  // Once the file can be opened, Y turns the printout on and resets the printer.
  h.printed.Fail("");
  // One blank is enough this time, as there is no failure notice to dismiss.
  h.keys.Press('y').Press(' ');
  ASSERT_TRUE(h.Run([&] { PrintoutQuestion(h.platform, state.settings); }));
  EXPECT_EQ(state.settings.printout, PrintoutAnswer::kYes);
  EXPECT_EQ(h.printed.bytes(), "\x1b\x40");
}

}  // namespace
}  // namespace dorva
