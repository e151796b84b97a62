// The contact entry loop driven key by key: whole contacts through every
// path of the exchange, the records they leave in the log, the Enter
// defaults, the status words, the idle work, the chart cursor, a data
// directory that goes away during the contest and a disk that fills up.
#include "logger/entry_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "common/log_files.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/main_screen.h"
#include "logger/numbers.h"
#include "tests/support/contact_builder.h"
#include "tests/support/full_disk.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

// Key scripts as text: "\r" Enter, "\b" Backspace, "\x1b" Esc, "#" Delete,
// "<" the Left arrow, "^" Ctrl-F1; anything else is typed as it stands.
void Script(Harness& h, std::string_view keys) {
  for (char c : keys) {
    switch (c) {
      case '#': h.keys.Ext(scan::kDelete); break;
      case '<': h.keys.Ext(scan::kLeft); break;
      case '^': h.keys.Ext(scan::CtrlF(1)); break;
      default: h.keys.Press(c); break;
    }
  }
}

class EntryLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.data_dir = h.DataDir();
    state.settings.own_call = "W1AW";
    Contest("FIELD DAY", "CLASS", "SECTION");
    Band(13);
    Mode(18);
    state.timer.start = h.clock.Now();
    RedrawMainScreen(h.platform, state);
  }

  void Contest(const char* name, const char* exch2, const char* exch3) {
    state.settings.contest = name;
    state.settings.exch2_name = exch2;
    state.settings.exch3_name = exch3;
  }
  void Band(int code) {
    state.chart.band_code = code;
    state.chart.band_name = BandName(code);
  }
  void Mode(int code) {
    state.chart.mode_code = code;
    state.chart.mode_name = ModeName(code);
  }

  // Runs the loop over the script (after a short idle start, as when the
  // operator begins to type); true when the loop returned by itself.
  bool Run(std::string_view keys) {
    h.keys.Wait(0.1);
    Script(h, keys);
    h.keys.Wait(0.1);
    return h.Run([&] { RunEntryLoop(h.platform, state); });
  }

  std::string LogBytes() const { return h.FileBytes(ContactLogPath(h.platform, state.data_dir)); }
  std::vector<ContactRecord> Records() const {
    std::string bytes = LogBytes();
    std::vector<ContactRecord> out;
    for (size_t at = 0; at + kContactLength <= bytes.size(); at += kContactLength) {
      out.push_back(DecodeContact(bytes.substr(at, kContactLength)));
    }
    return out;
  }

  Harness h;
  LoggerState state;
};

TEST_F(EntryLoopTest, ContactIsWrittenAsItsRecordBeforeTheNextKey) {
  bool durable_before_next_key = false;
  h.keys.Wait(0.1);
  Script(h, "w1aw\r1a\rct\r");
  h.keys.Do([&] { durable_before_next_key = LogBytes().size() == 87; });
  Script(h, "K1ABC\r2B\rEMA\r");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });

  EXPECT_TRUE(durable_before_next_key);
  const std::string first =
      "1318W1AW          "  // duplicate key, 18
      "W1AW        "        // call sign, 12
      "17 Sep 91"           // date, 9
      "1423"                // time, 4
      "20 Mtr "             // band, 7
      "CW   "               // mode, 5
      "1A    "              // 2nd received, 6
      "CT    "              // 3rd received, 6
      "      "              // 2nd sent, 6
      "      "              // 3rd sent, 6
      " 1   "               // contact number, 5
      "   ";                // spare, 3
  const std::string second = "1318K1ABC         " "K1ABC       " "17 Sep 91" "1423"
                             "20 Mtr " "CW   " "2B    " "EMA   " "      " "      " " 2   " "   ";
  ASSERT_EQ(first.size(), 87u);
  ASSERT_EQ(second.size(), 87u);
  EXPECT_EQ(LogBytes(), first + second);
  EXPECT_EQ(state.tallies.contact_count, 2);
  EXPECT_EQ(state.tallies.dupes.Entry(1), "1318K1ABC");
}

// Every path through the exchange either logs one contact or none.
TEST_F(EntryLoopTest, ExchangePathsLogOnceOrNothing) {
  struct Expect {
    std::string rcvd2, rcvd3;
  };
  struct {
    const char* name;
    const char* contest;
    const char* exch2;
    const char* exch3;
    int mode;
    bool morse;
    const char* keys;
    std::vector<Expect> records;
    int error_tones;
  } kCases[] = {
      {"RST filled with 599 on CW", "CQ WORLDWIDE DX CONTEST", "RST", "ZONE", 18, false,
       "W1AW\r\r5\r", {{"599", "5"}}, 0},
      {"RST filled with 59 on VOICE", "CQ WORLDWIDE DX CONTEST", "RST", "ZONE", 12, false,
       "W1AW\r\r5\r", {{"59", "5"}}, 0},
      // 20 m is no band of the UHF contest: logged, with the refusal's tone.
      {"RST in the 3rd field on RTTY", "ARRL UHF CONTEST", "GRID", "RST", 24, false,
       "W1AW\rFN31\r\r", {{"FN31", "599"}}, 1},
      {"Enter repeats the previous class and section", "FIELD DAY", "CLASS", "SECTION", 18,
       false, "W1AW\r1A\rCT\rK1ABC\r\r\r", {{"1A", "CT"}, {"1A", "CT"}}, 0},
      {"first Enter on a class says TRY AGAIN", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW\r\r3A\rCT\r", {{"3A", "CT"}}, 1},
      {"5A// abandons the contact", "FIELD DAY", "CLASS", "SECTION", 18, false, "W1AW\r5A//\r",
       {}, 0},
      {"5A/ clears the field and asks again", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW\r5A/\r2A\rCT\r", {{"2A", "CT"}}, 0},
      {"a cancelled value is no default", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW\r1A\rCT\rK1ABC\r5A//\rN1XY\r\r\r", {{"1A", "CT"}, {"1A", "CT"}}, 0},
      {"Delete in the 2nd field abandons", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW\r#", {}, 0},
      {"Backspace and Left restart the 2nd field", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW\r\b<4A\rCT\r", {{"4A", "CT"}}, 0},
      {"Delete in the 3rd field goes back to the 2nd", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW\r1A\r#2A\rCT\r", {{"2A", "CT"}}, 0},
      {"Backspace in the 3rd field asks it again", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW\r1A\r\bCT\r", {{"1A", "CT"}}, 0},
      {"CT/ in the 3rd field asks it again", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW\r1A\rCT/\rEMA\r", {{"1A", "EMA"}}, 0},
      {"CT// in the 3rd field abandons", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW\r1A\rCT//\r", {}, 0},
      {"a too long exchange asks again", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW\r12345671A\rCT\r", {{"1A", "CT"}}, 1},
      {"Morse on: Ctrl-F1 waits, Enter logs", "FIELD DAY", "CLASS", "SECTION", 18, true,
       "W1AW\r1A\rCT\r^x\r", {{"1A", "CT"}}, 0},
      {"Morse on: Esc goes back to the 3rd field", "FIELD DAY", "CLASS", "SECTION", 18, true,
       "W1AW\r1A\rCT\r\x1b" "EMA\r\r", {{"1A", "EMA"}}, 0},
      {"Morse on: Ctrl-C goes back to the 3rd field", "FIELD DAY", "CLASS", "SECTION", 18, true,
       "W1AW\r1A\rCT\r\x03" "\r\r", {{"1A", "CT"}}, 0},
      {"a call sign ending in / is dropped", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AW/\r", {}, 0},
      {"Backspace on an empty call editor cancels", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W\b\b1A\r", {}, 0},
      {"Enter without a call sign", "FIELD DAY", "CLASS", "SECTION", 18, false, "\r", {}, 1},
      {"a 13-character call sign is refused", "FIELD DAY", "CLASS", "SECTION", 18, false,
       "W1AWXXXXXXXXX", {}, 1},
      {"generic contest without 3rd exchange logs once", "SPRING DASH", "NAME", "", 12, false,
       "W1AW\rJOE\r", {{"JOE", ""}}, 0},
      {"generic contest: a following Enter logs nothing more", "SPRING DASH", "NAME", "", 12,
       false, "W1AW\rJOE\r\r", {{"JOE", ""}}, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness fresh;
    LoggerState s;
    s.data_dir = fresh.DataDir();
    s.settings.contest = c.contest;
    s.settings.exch2_name = c.exch2;
    s.settings.exch3_name = c.exch3;
    s.chart.band_code = 13;
    s.chart.band_name = BandName(13);
    s.chart.mode_code = c.mode;
    s.chart.mode_name = ModeName(c.mode);
    s.morse = c.morse;
    s.timer.start = fresh.clock.Now();
    RedrawMainScreen(fresh.platform, s);
    fresh.keys.Wait(0.1);
    Script(fresh, c.keys);
    fresh.keys.Wait(0.1);
    fresh.Run([&] { RunEntryLoop(fresh.platform, s); });

    std::string bytes = fresh.FileBytes(ContactLogPath(fresh.platform, s.data_dir));
    ASSERT_EQ(bytes.size(), c.records.size() * kContactLength);
    for (size_t i = 0; i < c.records.size(); ++i) {
      ContactRecord r = DecodeContact(bytes.substr(i * kContactLength, kContactLength));
      EXPECT_EQ(TrimRight(r.rcvd2), c.records[i].rcvd2) << "record " << i + 1;
      EXPECT_EQ(TrimRight(r.rcvd3), c.records[i].rcvd3) << "record " << i + 1;
      EXPECT_EQ(r.number, Fit(NumberText(static_cast<int64_t>(i) + 1), 5));
    }
    EXPECT_EQ(s.tallies.contact_count, static_cast<int64_t>(c.records.size()));
    EXPECT_EQ(fresh.ErrorTones(), c.error_tones);
  }
}

TEST_F(EntryLoopTest, EnterWithoutCallSignSaysTryAgain) {
  Run("\r");
  EXPECT_EQ(h.Text(12, 63, 17), "    TRY AGAIN    ");
  EXPECT_EQ(h.Fg(12, 63), kBlinkRed);
  EXPECT_EQ(h.ErrorTones(), 1);
  EXPECT_TRUE(LogBytes().empty());
  // Back at the top: the call-sign label blinks again.
  EXPECT_EQ(h.Fg(20, 7), kBlinkMagenta);
}

// A field grown past its longest text says so in the message area and is
// wiped up to its bracket, at the moment the loop waits for the next key.
TEST(EntryLoopTooLongTest, RefusedFieldSaysTooLongAndIsWipedToItsBracket) {
  struct {
    const char* name;
    const char* keys;  // the last one is refused
    int col;           // the field's first column on row 21
    int width;
  } kCases[] = {
      {"call sign of 13 characters", "W1AWXXXXXXXXX", 8, 12},
      {"2nd exchange of 7 characters", "W1AW\r1234567", 27, 6},
      {"3rd exchange of 7 characters", "W1AW\r1A\rABCDEFG", 39, 6},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    LoggerState s;
    s.data_dir = h.DataDir();
    s.settings.contest = "FIELD DAY";
    s.settings.exch2_name = "CLASS";
    s.settings.exch3_name = "SECTION";
    s.chart.band_code = 13;
    s.chart.band_name = BandName(13);
    s.chart.mode_code = 18;
    s.chart.mode_name = ModeName(18);
    s.timer.start = h.clock.Now();
    RedrawMainScreen(h.platform, s);
    std::string message, field, bracket;
    int message_fg = -1;
    h.keys.Wait(0.1);
    Script(h, c.keys);
    h.keys.Do([&] {
      message = h.Text(12, 63, 17);
      message_fg = h.Fg(12, 63);
      field = h.Text(21, c.col, c.width);
      bracket = h.Text(21, c.col + c.width, 1);
    });
    h.Run([&] { RunEntryLoop(h.platform, s); });

    EXPECT_EQ(message, "    TOO  LONG    ");
    EXPECT_EQ(message_fg, kBlinkRed);
    EXPECT_EQ(h.ErrorTones(), 1);
    EXPECT_EQ(field, Blanks(c.width));
    EXPECT_EQ(bracket, "]");
    EXPECT_EQ(s.tallies.contact_count, 0);
  }
}

TEST_F(EntryLoopTest, LabelsBlinkWhileTheirFieldWaits) {
  h.keys.Wait(0.1);
  EXPECT_EQ(h.Fg(20, 7), kYellow);  // before the loop has run
  Script(h, "W1AW\r");
  h.keys.Do([&] {
    EXPECT_EQ(h.Text(20, 26, 7), "CLASS: ");
    EXPECT_EQ(h.Fg(20, 26), kBlinkMagenta);
    EXPECT_EQ(h.Fg(20, 7), kYellow);
    EXPECT_EQ(h.Text(21, 8, 4), "W1AW");
  });
  Script(h, "1A\r");
  h.keys.Do([&] {
    EXPECT_EQ(h.Fg(20, 26), kYellow);
    EXPECT_EQ(h.Text(20, 38, 8), "SECTION:");
    EXPECT_EQ(h.Fg(20, 38), kBlinkMagenta);
  });
  Script(h, "CT\r");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_EQ(h.Fg(20, 7), kBlinkMagenta);
  EXPECT_EQ(h.Text(21, 8, 13), Blanks(12) + "]");
  EXPECT_EQ(h.Text(21, 27, 7), Blanks(6) + "]");
  EXPECT_EQ(h.Text(23, 1, 9), "F1 = Help");
}

TEST_F(EntryLoopTest, CwAndNocwSwitchMorseSendingWithoutLogging) {
  h.keys.Wait(0.1);
  Script(h, "CW\r");
  h.keys.Wait(0.1).Do([&] {
    EXPECT_EQ(h.Text(23, 64, 4), "[CW]");
    EXPECT_TRUE(state.morse);
  });
  Script(h, "nocw\r");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_EQ(h.Text(23, 64, 4), "    ");
  EXPECT_FALSE(state.morse);
  EXPECT_TRUE(LogBytes().empty());
  EXPECT_EQ(state.tallies.contact_count, 0);
}

// Morse tones heard so far.
int MorseTones(const Harness& h) {
  int n = 0;
  for (const auto& s : h.speaker.sounds) {
    n += s.kind == RecordingSpeaker::Sound::kTone && s.hertz == 699;
  }
  return n;
}

TEST_F(EntryLoopTest, CwWaitSendsTheBanksOfTheControlKeysUntilEnter) {
  const std::string root = h.platform.drives.EnsureRoot('A');
  ASSERT_TRUE(WriteText(root + "/MESSAGE.0", "20"));
  ASSERT_TRUE(WriteText(root + "/MESSAGE.1", "\x01"));       // the call: 18 elements in K1ABC
  ASSERT_TRUE(WriteText(root + "/MESSAGE.2", "\x03 \x04"));  // 2B EMA: 14
  ASSERT_TRUE(WriteText(root + "/MESSAGE.10", "\x02"));      // W1AW: 13
  state.morse = true;
  std::vector<int> tones;
  auto heard = [&] { tones.push_back(MorseTones(h)); };
  h.keys.Wait(0.1);
  Script(h, "K1ABC\r2B\rEMA\r");
  h.keys.Wait(0.1).Do([&] {
    EXPECT_EQ(h.Text(23, 64, 4), "[CW]");
    EXPECT_EQ(h.Fg(23, 64), kBlinkRed);
  });
  h.keys.Keys("<c-f1>").Do(heard).Keys("x<f1><f10><c-f11>").Do(heard);
  h.keys.Keys("<c-f2>").Do(heard).Keys("<c-f10>").Do(heard);
  h.keys.Do([&] { EXPECT_TRUE(LogBytes().empty()); }).Enter().Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });

  EXPECT_EQ(tones, (std::vector<int>{18, 18, 32, 45}));
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].call, "K1ABC       ");
}

TEST_F(EntryLoopTest, BankDriveThatCannotBeReadBecomesTheRunsFileError) {
  ASSERT_TRUE(WriteText(h.platform.drives.Root('A'), "a file where the folder should be"));
  state.morse = true;
  Run("K1ABC\r2B\rEMA\r^\x1b");
  EXPECT_EQ(MorseTones(h), 0);
  EXPECT_NE(state.file_error, FileOutcome::kOk);
  EXPECT_TRUE(LogBytes().empty());
}

TEST_F(EntryLoopTest, SerialTemplateNumbersTheSentField) {
  state.entry.template2 = "XX";
  state.entry.sent3 = "CT";
  Run("K1A1\r1A\rCT\rK1A2\r1A\rCT\rK1A3\r1A\rCT\rK1A4\r1A\rCT\r");
  EXPECT_EQ(h.Text(21, 57, 6), "0004  ");
  EXPECT_EQ(state.entry.sent2, "0005");
  Run("K1A5\r1A\rCT\r");
  std::vector<ContactRecord> records = Records();
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].sent2, "0001  ");
  EXPECT_EQ(records[4].sent2, "0005  ");
  EXPECT_EQ(records[4].sent3, "CT    ");
}

// Only a template that is exactly "XX" empties the sent text and shows the
// last serial over the field; one that merely begins with "XX" keeps the
// last two characters of the sent text behind the serial.
TEST_F(EntryLoopTest, SerialTemplateFormsOfBothSentFields) {
  struct {
    const char* name;
    const char* template2;
    const char* template3;
    const char* sent2;
    const char* sent3;
    std::vector<std::string> stored2, stored3;
    const char* shown2;
    const char* shown3;
  } kCases[] = {
      {"exactly XX in the 3rd", "", "XX", "5NN", "CT", {"5NN   ", "5NN   "}, {"0001  ", "0002  "},
       "5NN   ", "0002  "},
      {"beginning with XX keeps the tail", "XXA", "", "1ACT", "EMA", {"0001CT", "0002CT"},
       {"EMA   ", "EMA   "}, "0002CT", "EMA   "},
      {"the tail of an entry typed as #5", "", "XX#5", "1A", "#5", {"1A    ", "1A    "},
       {"0001#5", "0002#5"}, "1A    ", "0002#5"},
      {"XX elsewhere is no template", "AXX", "X", "1A", "CT", {"1A    ", "1A    "},
       {"CT    ", "CT    "}, "1A    ", "CT    "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness fresh;
    LoggerState s;
    s.data_dir = fresh.DataDir();
    s.settings.contest = "FIELD DAY";
    s.settings.exch2_name = "CLASS";
    s.settings.exch3_name = "SECTION";
    s.entry.template2 = c.template2;
    s.entry.template3 = c.template3;
    s.entry.sent2 = c.sent2;
    s.entry.sent3 = c.sent3;
    RedrawMainScreen(fresh.platform, s);
    Script(fresh, "K1A1\r1A\rCT\rK1A2\r1A\rCT\r");
    fresh.keys.Wait(0.1);
    fresh.Run([&] { RunEntryLoop(fresh.platform, s); });
    std::string bytes = fresh.FileBytes(ContactLogPath(fresh.platform, s.data_dir));
    ASSERT_EQ(bytes.size(), 2 * kContactLength);
    for (size_t i = 0; i < 2; ++i) {
      ContactRecord r = DecodeContact(bytes.substr(i * kContactLength, kContactLength));
      EXPECT_EQ(r.sent2, c.stored2[i]) << "record " << i + 1;
      EXPECT_EQ(r.sent3, c.stored3[i]) << "record " << i + 1;
    }
    EXPECT_EQ(fresh.Text(21, 57, 6), c.shown2);
    EXPECT_EQ(fresh.Text(21, 69, 6), c.shown3);
  }
}

// Contacts 9999 to 10002 of a sent field numbered with a tail: the serial
// takes its fifth digit, a blank or "#" before the precedence gives way to
// it, and a tail of two letters that has no room is left off whole (never
// cut to one) and named in the message area, where the next call sign
// clears it. Every contact number keeps its five digits.
TEST_F(EntryLoopTest, FiveDigitSerialKeepsThePrecedenceOrLeavesTheTailOffOnScreen) {
  struct {
    const char* name;
    const char* entry;  // the sent text as F8 left it
    std::vector<std::string> stored;
    const char* message;  // in the message area before contact 10000's call
  } kCases[] = {
      {"a mark before the precedence", "#A", {"9999#A", "10000A", "10001A", "10002A"}, ""},
      {"a blank before the precedence", "# A", {"9999 A", "10000A", "10001A", "10002A"}, ""},
      {"two letters", "#CT", {"9999CT", "10000 ", "10001 ", "10002 "}, " NO ROOM FOR CT  "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness fresh;
    LoggerState s;
    s.data_dir = fresh.DataDir();
    s.settings.contest = "NOVEMBER SWEEPSTAKES";
    s.settings.exch2_name = "NR-PREC";
    s.settings.exch3_name = "CK-SECTION";
    s.tallies.contact_count = 9998;
    s.entry.sent2 = c.entry;
    s.entry.template2 = std::string("XX") + c.entry;
    s.entry.sent3 = "91CT";
    RedrawMainScreen(fresh.platform, s);
    std::string message = "unseen";
    fresh.keys.Wait(0.1);
    Script(fresh, "K1A1\r1A\r91CT\r");
    fresh.keys.Wait(0.1).Do([&] { message = fresh.Text(12, 63, 17); });
    Script(fresh, "K1A2\r1A\r91CT\r");
    fresh.keys.Wait(0.1).Do([&] { EXPECT_EQ(fresh.Text(12, 63, 17), Blanks(17)); });
    Script(fresh, "K1A3\r1A\r91CT\rK1A4\r1A\r91CT\r");
    fresh.keys.Wait(0.1);
    fresh.Run([&] { RunEntryLoop(fresh.platform, s); });
    EXPECT_EQ(message, *c.message ? c.message : Blanks(17));
    std::string bytes = fresh.FileBytes(ContactLogPath(fresh.platform, s.data_dir));
    ASSERT_EQ(bytes.size(), 4 * kContactLength);
    const char* numbers[] = {" 9999", "10000", "10001", "10002"};
    for (size_t i = 0; i < 4; ++i) {
      ContactRecord r = DecodeContact(bytes.substr(i * kContactLength, kContactLength));
      EXPECT_EQ(r.sent2, c.stored[i]) << "record " << i + 1;
      EXPECT_EQ(r.number, numbers[i]) << "record " << i + 1;
    }
  }
}

// With the template exactly "XX" the field shows the last serial, five
// digits and a blank inside its six columns, the bracket after it kept.
TEST_F(EntryLoopTest, LastSerialOfFiveDigitsIsShownInsideTheField) {
  state.entry.template2 = "XX";
  state.tallies.contact_count = 9999;
  RedrawMainScreen(h.platform, state);
  Run("K1A1\r1A\rCT\r");
  EXPECT_EQ(h.Text(21, 57, 7), "10000 ]");
  EXPECT_EQ(state.entry.sent2, "10001");
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].sent2, "10000 ");
}

// Contact 99999 is the last one a contact number can hold: the call sign
// after it is refused with "LOG FULL" and nothing more is written.
TEST_F(EntryLoopTest, TheContactAfterNumber99999IsRefusedAsLogFull) {
  state.tallies.contact_count = 99998;
  Run("K1A1\r1A\rCT\rK1A2\r");
  EXPECT_EQ(h.Text(12, 63, 17), "    LOG  FULL    ");
  EXPECT_EQ(h.Text(21, 8, 13), Blanks(12) + "]");
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].number, "99999");
  EXPECT_EQ(state.tallies.contact_count, 99999);
  Run("K1A3\r1A\rCT\r");
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(EntryLoopTest, GenericContestWithoutThirdExchangeHasNoThirdLabel) {
  Contest("SPRING DASH", "NAME", "");
  state.generic = true;
  state.settings.duping_rule = DupingRule::kBandOnly;
  RedrawMainScreen(h.platform, state);
  Run("W1AW\rJOE\r");
  EXPECT_EQ(h.Text(20, 38, 10), Blanks(10));
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].dupe_key, Fit("1300W1AW", 18));
  EXPECT_EQ(Records()[0].rcvd3, Blanks(6));
}

TEST_F(EntryLoopTest, StatusWordsAndF5) {
  Run("");
  EXPECT_EQ(h.Text(23, 69, 11), "Duping     ");
  h.keys.Ext(scan::F(5)).Do([&] { EXPECT_EQ(h.Text(23, 69, 10), "Not Duping"); });
  Run("");
  EXPECT_FALSE(state.checking_dupes);
  h.keys.Ext(scan::F(5));
  Run("");
  EXPECT_EQ(h.Text(23, 69, 11), "Duping     ");
  EXPECT_TRUE(state.checking_dupes);
}

TEST_F(EntryLoopTest, UnusedKeysChangeNothing) {
  for (uint8_t s : {scan::kDelete, scan::kShiftTab, scan::kF11, scan::kF12, scan::F(4), scan::F(7),
                    scan::F(9), scan::kHome, scan::CtrlF(1), scan::CtrlF(10), scan::Alt('A')}) {
    h.keys.Ext(s);
  }
  Run("\b\t\x1b\x0f\x01");
  EXPECT_TRUE(LogBytes().empty());
  EXPECT_EQ(h.ErrorTones(), 0);
  ASSERT_EQ(h.speaker.sounds.size(), 1u);  // Ctrl-O beeps
  EXPECT_EQ(h.speaker.sounds[0].kind, RecordingSpeaker::Sound::kBeep);
  EXPECT_EQ(h.Text(21, 8, 12), Blanks(12));
  EXPECT_EQ(h.Text(3, 65, 13), "Station  Call");
}

// F4 and Ctrl-F1 to Ctrl-F10 go back to the top of the loop, which prepares
// the input line again; the ignored keys go straight back to the key wait.
TEST_F(EntryLoopTest, KeysBackToTheTopPrepareTheInputLineIgnoredKeysDoNot) {
  struct {
    const char* name;
    Key key;
    bool top;
  } kCases[] = {
      {"F4", Key::F(4), true},
      {"Ctrl-F1", Key::CtrlF(1), true},
      {"Ctrl-F6", Key::CtrlF(6), true},
      {"Ctrl-F10", Key::CtrlF(10), true},
      {"Backspace", Key::kBackspace, false},
      {"Tab", Key::kTab, false},
      {"Esc", Key::kEsc, false},
      {"code 15", Key::Char(15), false},
      {"Delete", Key::kDelete, false},
      {"Shift-Tab", Key::kShiftTab, false},
      {"F11", Key::Extended(scan::kF11), false},
      {"F12", Key::Extended(scan::kF12), false},
  };
  h.keys.Wait(0.1);
  for (const auto& c : kCases) {
    h.keys.Do([&] { h.screen.Print(21, 8, "STAIN"); }).Press(c.key).Wait(0.1).Do([&] {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(h.Text(21, 8, 5), c.top ? Blanks(5) : "STAIN");
    });
  }
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_TRUE(LogBytes().empty());
}

TEST_F(EntryLoopTest, DuplicateIsRefusedAndNothingWritten) {
  Run("W1AW\r1A\rCT\rW1AW\r");
  EXPECT_EQ(h.Text(12, 63, 17), "  WORKED BEFORE  ");
  EXPECT_EQ(h.ErrorTones(), 1);
  EXPECT_EQ(Records().size(), 1u);
  EXPECT_EQ(state.entry.dupe_key, "");
  // The next key clears the message when it starts a call sign.
  Run("K");
  EXPECT_EQ(h.Text(12, 63, 17), Blanks(17));
}

TEST_F(EntryLoopTest, TwelveCharacterCallIsFoundAsDuplicate) {
  Run("KB1ABCDEFGHI\r1A\rCT\rKB1ABCDEFGHI\r");
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].call, "KB1ABCDEFGHI");
  EXPECT_EQ(Records()[0].dupe_key, "1318KB1ABCDEFGHI  ");
  EXPECT_EQ(h.Text(12, 63, 17), "  WORKED BEFORE  ");
}

TEST_F(EntryLoopTest, ContactAfterAFullTableStillLogsAndDupes) {
  for (int64_t i = 0; i < 5001; ++i) state.tallies.dupes.Store(i, "1318K" + std::to_string(i));
  state.tallies.contact_count = 5001;
  Run("W1AW\r1A\rCT\rW1AW\r");
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].number, " 5002");
  EXPECT_EQ(state.tallies.dupes.Entry(5001), "1318W1AW");
  EXPECT_EQ(h.Text(12, 63, 17), "  WORKED BEFORE  ");
}

TEST_F(EntryLoopTest, FirstContactOnTwentyMetreCwIsCountedOnTheChart) {
  Run("W1AW\r1A\rCT\r");
  EXPECT_EQ(h.Text(13, 18, 3), " 1 ");
  EXPECT_EQ(h.Fg(13, 18), 0);
  EXPECT_EQ(h.Bg(13, 18), kWhite);
  EXPECT_EQ(h.Text(7, 70, 2), " 1");
}

TEST_F(EntryLoopTest, ContactLoggedWhileTheRecentListIsShownLeavesTheChartAlone) {
  state.recent_shown = true;
  Run("W1AW\r1A\rCT\r");
  EXPECT_EQ(h.Text(5, 2, 12), " 1    W1AW  ");  // the list in the chart's place
  EXPECT_EQ(h.Text(7, 70, 2), " 1");  // the total is still shown
  state.recent_shown = false;
  DrawCounts(h.screen, state.tallies.counts, state.chart);
  EXPECT_EQ(h.Text(13, 18, 3), " 1 ");
}

// The key of a contact goes into the duplicate table when the contact is
// written, so an abandoned one leaves nothing there.
TEST_F(EntryLoopTest, AbandonedContactLeavesNoDuplicateEntry) {
  Run("W1AW\r1A\rCT\rK1ABC\r5A//\r");
  EXPECT_EQ(state.tallies.dupes.size(), 1);
  EXPECT_EQ(state.tallies.contact_count, 1);
  Run("K1ABC\r2B\rEMA\r");
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_EQ(state.tallies.dupes.Entry(1), "1318K1ABC");
}

// A contact typed ahead of the next idle pass carries the time of the last
// one; a printed contact renews that time as it is printed.
TEST_F(EntryLoopTest, PrintedContactRenewsTheTimeOfTheContactTypedAfterIt) {
  for (bool printing : {false, true}) {
    SCOPED_TRACE(printing);
    Harness fresh;
    LoggerState s;
    s.data_dir = fresh.DataDir();
    s.settings.contest = "FIELD DAY";
    s.settings.exch2_name = "CLASS";
    s.settings.exch3_name = "SECTION";
    s.settings.printout = printing ? PrintoutAnswer::kYes : PrintoutAnswer::kNo;
    s.timer.start = fresh.clock.Now();
    RedrawMainScreen(fresh.platform, s);
    fresh.keys.Wait(0.1);
    Script(fresh, "W1AW\r1A\r");
    fresh.keys.Do([&] { fresh.time.Advance(120); });
    Script(fresh, "CT\rK1ABC\r2B\rEMA\r");
    fresh.keys.Wait(0.1);
    fresh.Run([&] { RunEntryLoop(fresh.platform, s); });
    std::string bytes = fresh.FileBytes(ContactLogPath(fresh.platform, s.data_dir));
    ASSERT_EQ(bytes.size(), 2 * kContactLength);
    EXPECT_EQ(DecodeContact(bytes.substr(0, kContactLength)).time, "1423");
    EXPECT_EQ(DecodeContact(bytes.substr(kContactLength)).time, printing ? "1425" : "1423");
    EXPECT_EQ(fresh.printed.bytes().empty(), !printing);
  }
}

TEST_F(EntryLoopTest, ArrowKeysMoveTheChartCursor) {
  Band(4);
  Mode(12);
  h.screen.Print(10, 19, "X");  // a stain the repaint removes
  h.keys.Ext(scan::kUp);
  Run("");
  EXPECT_EQ(state.chart.band_code, 4);
  EXPECT_EQ(state.chart.band_name, "23 Cm");
  EXPECT_EQ(h.Text(10, 19, 1), "-");
  EXPECT_EQ(h.Text(4, 12, 3), " * ");
  EXPECT_EQ(h.Bg(4, 12), kWhite);

  h.keys.Ext(scan::kDown).Ext(scan::kDown).Ext(scan::kDown).Ext(scan::kRight).Ext(scan::kLeft)
      .Ext(scan::kLeft).Ext(scan::kRight);
  Run("");
  EXPECT_EQ(state.chart.band_code, 7);
  EXPECT_EQ(state.chart.band_name, "1.25 Mtr");
  EXPECT_EQ(state.chart.mode_code, 18);
  EXPECT_EQ(state.chart.mode_name, "CW");
  EXPECT_EQ(h.Text(7, 18, 3), " * ");
  EXPECT_EQ(h.Text(4, 12, 3), " - ");

  // While the recent contacts replace the chart the arrows do nothing.
  state.recent_shown = true;
  h.keys.Ext(scan::kUp);
  Run("");
  EXPECT_EQ(state.chart.band_code, 7);
}

TEST_F(EntryLoopTest, LoggedContactCarriesTheMovedBandAndMode) {
  Band(12);
  Mode(12);
  h.keys.Ext(scan::kDown).Ext(scan::kRight);
  Run("W1AW\r1A\rCT\r");
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].dupe_key, Fit("1318W1AW", 18));
  EXPECT_EQ(Records()[0].band, "20 Mtr ");
  EXPECT_EQ(Records()[0].mode, "CW   ");
}

TEST_F(EntryLoopTest, ElapsedTimeRestartsAtAContactAndCounts) {
  h.keys.Wait(30);
  Script(h, "W1AW\r1A\rCT\r");
  h.keys.Wait(0.1).Do([&] { EXPECT_EQ(h.Text(10, 64, 14), " 0 Min  0 Sec "); });
  h.keys.Wait(65);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_EQ(h.Text(10, 64, 14), " 1 Min  5 Sec ");
  EXPECT_EQ(h.Text(1, 72, 8), "14:24:40");
}

// The contact is logged 0.66 s into 14:23:05. The elapsed time reads k
// seconds from the clock's tick to 14:23:05 + k until just before the next
// one: looked at 0.04 s after each tick and 0.02 s before the next, through
// the turn of the minute.
TEST_F(EntryLoopTest, ElapsedTimeMovesWithTheClockSecondsAfterAContact) {
  h.keys.Wait(0.56);
  Script(h, "W1AW\r1A\rCT\r");
  auto expect = [&](int k, const char* moment) {
    h.keys.Do([&h = h, k, moment] {
      SCOPED_TRACE(std::string(moment) + " second " + std::to_string(k));
      int second = 5 + k;
      std::string clock = "14:" + std::to_string(23 + second / 60) + ":" +
                          (second % 60 < 10 ? "0" : "") + std::to_string(second % 60);
      EXPECT_EQ(h.Text(1, 72, 8), clock);
      std::string elapsed = " " + std::to_string(k / 60) + " Min  " + std::to_string(k % 60) + " Sec";
      EXPECT_EQ(h.Text(10, 64, static_cast<int>(elapsed.size())), elapsed);
    });
  };
  h.keys.Wait(0.1);
  expect(0, "after the contact");
  h.keys.Wait(0.32);
  expect(0, "before the tick");
  for (int k = 1; k <= 62; ++k) {
    h.keys.Wait(0.06);
    expect(k, "after the tick");
    h.keys.Wait(0.94);
    expect(k, "before the tick");
  }
  h.Run([&] { RunEntryLoop(h.platform, state); });
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].time, "1423");
}

TEST_F(EntryLoopTest, ElapsedTimeCountsMinutesSpentOutsideTheKeyWait) {
  // Two minutes spent waiting in the exchange field, then abandoned.
  Script(h, "W1AW\r");
  h.keys.Wait(130);
  Run("#");
  EXPECT_EQ(h.Text(10, 64, 14), " 2 Min  10 Sec");
}

TEST_F(EntryLoopTest, IdlePassesWithinOneSecondLeaveEveryCellAsItWas) {
  std::vector<Cell> before, after;
  auto snapshot = [&](std::vector<Cell>& cells) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) cells.push_back(h.screen.At(row, col));
    }
  };
  h.keys.Wait(0.3).Do([&] { snapshot(before); }).Wait(0.3).Do([&] { snapshot(after); });
  h.Run([&] { RunEntryLoop(h.platform, state); });
  ASSERT_EQ(before.size(), after.size());
  EXPECT_TRUE(before == after);
  EXPECT_EQ(h.Text(1, 72, 8), "14:23:05");
}

TEST(EntryLoopMidnightTest, ElapsedTimeRunsOnAcrossMidnight) {
  Harness h(685151990.0);  // 1991-09-17 23:59:50 UTC
  LoggerState state;
  state.data_dir = h.DataDir();
  state.timer.start = h.clock.Now();
  h.keys.Wait(20.5);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_EQ(h.Text(1, 72, 8), "00:00:10");
  EXPECT_EQ(h.Text(10, 64, 14), " 0 Min  20 Sec");
}

// A Field Day logged on past 00:00 UTC: the contact begun before midnight
// keeps the date and time of the moment its call sign was begun, even when
// its exchange is finished after midnight, and the first contact begun
// after midnight carries the new date, as the title row does.
TEST(EntryLoopMidnightTest, ContactsEitherSideOfMidnightTakeTheirOwnDate) {
  Harness h(1798847997.0);  // 2027-01-01 23:59:57 UTC
  LoggerState state;
  state.data_dir = h.DataDir();
  state.settings.contest = "FIELD DAY";
  state.settings.exch2_name = "CLASS";
  state.settings.exch3_name = "SECTION";
  state.timer.start = h.clock.Now();
  RedrawMainScreen(h.platform, state);
  std::string title_before, title_after;
  h.keys.Wait(0.1).Do([&] { title_before = h.Text(1, 2, 11); });
  Script(h, "W1AW\r1A\rCT\r");
  Script(h, "K1ABC\r");
  h.keys.Wait(4);  // in the 2nd field across midnight
  Script(h, "2B\rEMA\r");
  h.keys.Wait(1.5).Do([&] { title_after = h.Text(1, 2, 11); });
  Script(h, "N1XYZ\r3C\rNH\r");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });

  EXPECT_EQ(title_before, "01 Jan 2027");
  EXPECT_EQ(title_after, "02 Jan 2027");
  EXPECT_EQ(h.Text(1, 72, 8), "00:00:02");
  std::string bytes = h.FileBytes(ContactLogPath(h.platform, state.data_dir));
  ASSERT_EQ(bytes.size(), 3 * kContactLength);
  struct {
    const char* call;
    const char* date;
    const char* time;
  } kWant[] = {
      {"W1AW        ", "01 Jan 27", "2359"},
      {"K1ABC       ", "01 Jan 27", "2359"},
      {"N1XYZ       ", "02 Jan 27", "0000"},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(kWant[i].call);
    ContactRecord r = DecodeContact(bytes.substr(i * kContactLength, kContactLength));
    EXPECT_EQ(r.call, kWant[i].call);
    EXPECT_EQ(r.date, kWant[i].date);
    EXPECT_EQ(r.time, kWant[i].time);
  }
  // The record's date field, byte by byte, at offset 30.
  EXPECT_EQ(bytes.substr(2 * kContactLength + 30, 13), "02 Jan 270000");
}

// A date and time set on the clock screen move the clock's offset; the
// date then turns over with it at the end of a month, of a year and of
// February in a leap year and in a common one.
TEST(EntryLoopMidnightTest, DateSetOnTheClockTurnsOverAtTheEndOfTheDay) {
  struct {
    const char* set_date;
    const char* stored_before;
    const char* stored_after;
    const char* title_after;
  } kCases[] = {
      {"09/30/91", "30 Sep 91", "01 Oct 91", "01 Oct 1991"},
      {"12/31/26", "31 Dec 26", "01 Jan 27", "01 Jan 2027"},
      {"12/31/99", "31 Dec 99", "01 Jan 00", "01 Jan 2000"},
      {"02/28/28", "28 Feb 28", "29 Feb 28", "29 Feb 2028"},
      {"02/29/28", "29 Feb 28", "01 Mar 28", "01 Mar 2028"},
      {"02/28/27", "28 Feb 27", "01 Mar 27", "01 Mar 2027"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.set_date);
    Harness h;
    ASSERT_TRUE(h.clock.SetDate(c.set_date));
    ASSERT_TRUE(h.clock.SetTime("23:59:58"));
    LoggerState state;
    state.data_dir = h.DataDir();
    state.settings.contest = "ARRL 10-METER CONTEST";
    state.settings.exch2_name = "RST";
    state.settings.exch3_name = "ST/SER";
    state.timer.start = h.clock.Now();
    RedrawMainScreen(h.platform, state);
    h.keys.Wait(0.1);
    Script(h, "W1AW\r\rCT\r");
    h.keys.Wait(3);
    Script(h, "K1ABC\r\rMA\r");
    h.keys.Wait(0.1);
    h.Run([&] { RunEntryLoop(h.platform, state); });
    std::string bytes = h.FileBytes(ContactLogPath(h.platform, state.data_dir));
    ASSERT_EQ(bytes.size(), 2 * kContactLength);
    EXPECT_EQ(bytes.substr(30, 13), std::string(c.stored_before) + "2359");
    EXPECT_EQ(bytes.substr(kContactLength + 30, 13), std::string(c.stored_after) + "0000");
    EXPECT_EQ(h.Text(1, 2, 11), c.title_after);
  }
}

TEST_F(EntryLoopTest, AlarmSoundsOnceWhenTheElapsedTimeReachesIt) {
  using S = RecordingSpeaker::Sound;
  const std::vector<S> alarm = {{S::kTone, 300, 10}, {S::kTone, 600, 10}, {S::kTone, 300, 10},
                                {S::kTone, 900, 5}};
  state.timer.alarm = 5;
  Script(h, "W1AW\r1A\rCT\r");
  h.keys.Wait(4.5).Do([&] { EXPECT_TRUE(h.speaker.sounds.empty()); });
  h.keys.Wait(2).Do([&] {
    EXPECT_EQ(h.speaker.sounds, alarm);
    EXPECT_EQ(h.Text(9, 65, 13), "Elapsed  Time");
    EXPECT_EQ(h.Fg(9, 65), kBlinkRed);
    EXPECT_TRUE(state.timer.alarm_shown);
  });
  // The label blinks until the next call sign is started, through a redraw
  // of the main screen (the options menu left with Space).
  h.keys.Ext(scan::F(10)).Press(' ').Wait(0.1).Do([&] {
    EXPECT_EQ(h.Text(3, 65, 13), "Station  Call");
    EXPECT_EQ(h.Fg(9, 65), kBlinkRed);
    EXPECT_EQ(h.Fg(6, 64), kYellow);
    EXPECT_EQ(h.speaker.sounds.size(), 4u);
  });
  Script(h, "K1ABC\r");
  h.keys.Do([&] {
    EXPECT_EQ(h.Fg(9, 65), kYellow);
    EXPECT_FALSE(state.timer.alarm_shown);
  });
  // The next period after a contact sounds the alarm again.
  Script(h, "1A\rCT\r");
  h.keys.Wait(6);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_EQ(h.speaker.sounds.size(), 8u);
}

TEST_F(EntryLoopTest, ClockSetBackHoldsTheElapsedTimeAndTheAlarmSoundsOnce) {
  state.timer.alarm = 35;
  h.keys.Wait(36.1).Do([&] { EXPECT_EQ(h.speaker.sounds.size(), 4u); });
  // An hour back, as the clock screen of the options menu sets it.
  h.keys.Do([&] { ASSERT_TRUE(h.clock.SetTime("13:23:41")); });
  h.keys.Wait(10.1).Do([&] {
    EXPECT_EQ(h.Text(10, 64, 16), " 0 Min  46 Sec  ");
    EXPECT_EQ(h.Text(1, 72, 8), "13:23:51");
    EXPECT_EQ(h.speaker.sounds.size(), 4u);
  });
  // Twenty seconds back within the minute changes nothing either.
  h.keys.Do([&] { ASSERT_TRUE(h.clock.SetTime("13:23:31")); });
  h.keys.Wait(2.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_EQ(h.Text(10, 64, 16), " 0 Min  48 Sec  ");
  EXPECT_EQ(h.speaker.sounds.size(), 4u);
}

TEST_F(EntryLoopTest, ElapsedTimeStaysWithinItsBox) {
  const struct {
    int64_t minutes;
    double wait;
    const char* shown;  // the 16 cells from column 64
  } kCases[] = {
      {5, 7, " 5 Min  7 Sec   "},
      {99, 59, " 99 Min  59 Sec "},
      {100, 59, " 100 Min  59 Sec"},
      {1383, 23, " 1383 Min 23 Sec"},
      {20000, 1, " 9999 Min  1 Sec"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    state.timer.minutes = c.minutes;
    state.timer.seconds = 0;
    state.timer.start = h.clock.Now();
    h.keys.Wait(c.wait + 0.1);
    h.Run([&] { RunEntryLoop(h.platform, state); });
    EXPECT_EQ(h.Text(10, 64, 16), c.shown);
    EXPECT_EQ(h.Text(10, 80, 1), "\xBA");
  }
  // The next contact leaves no letter of the longer text behind.
  Run("W1AW\r1A\rCT\r");
  EXPECT_EQ(h.Text(10, 64, 16), " 0 Min  0 Sec   ");
}

TEST_F(EntryLoopTest, DataDirectoryRemovedMidContestIsAskedForAtTheNextContact) {
  bool sorry_shown = false;
  h.keys.Wait(0.1);
  Script(h, "W1AW\r1A\rCT\r");
  h.keys.Do([&] { std::filesystem::remove_all(state.data_dir); });
  Script(h, "K1ABC\r2B\rEMA\r");
  h.keys.Do([&] { sorry_shown = h.Text(7, 38, 5) == "SORRY"; });
  Script(h, "Y");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });

  EXPECT_TRUE(sorry_shown);
  // The directory is made again and holds the one contact typed after it
  // went away, whole.
  std::string bytes = LogBytes();
  ASSERT_EQ(bytes.size(), 87u);
  ContactRecord r = DecodeContact(bytes);
  EXPECT_EQ(r.call, Fit("K1ABC", 12));
  EXPECT_EQ(r.number, " 2   ");
  EXPECT_EQ(state.tallies.contact_count, 2);
  // The main screen is back, ready for the next call sign.
  EXPECT_EQ(h.Text(3, 65, 13), "Station  Call");
  EXPECT_EQ(h.Fg(20, 7), kBlinkMagenta);
}

TEST_F(EntryLoopTest, FileErrorMetElsewhereIsAnsweredAtTheNextContact) {
  state.file_error = FileOutcome::kMissingDirectory;
  bool sorry_shown = false;
  h.keys.Wait(0.1);
  Script(h, "W1AW\r1A\rCT\r");
  h.keys.Do([&] { sorry_shown = h.Text(7, 38, 5) == "SORRY"; });
  Script(h, "Y");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_TRUE(sorry_shown);
  EXPECT_EQ(state.file_error, FileOutcome::kOk);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].call, Fit("W1AW", 12));
}

// The size limit cuts the second contact's record short after 49 bytes, as
// a full disk did. The torn piece is gone before the dialog shows, and once
// there is room the contact in hand is written once: in the same directory
// after "try again", or in the one chosen instead.
TEST_F(EntryLoopTest, WriteCutShortIsUndoneAndTheContactWrittenOnceAfterTheDialog) {
  for (bool choose_another : {false, true}) {
    SCOPED_TRACE(choose_another);
    Harness h;
    // The fixture's contest in a state of this run's own (a state holds
    // the log's lock, so it is built, not copied).
    LoggerState state;
    state.settings.own_call = this->state.settings.own_call;
    state.settings.contest = this->state.settings.contest;
    state.settings.exch2_name = this->state.settings.exch2_name;
    state.settings.exch3_name = this->state.settings.exch3_name;
    state.chart.band_code = this->state.chart.band_code;
    state.chart.band_name = this->state.chart.band_name;
    state.chart.mode_code = this->state.chart.mode_code;
    state.chart.mode_name = this->state.chart.mode_name;
    state.timer.start = h.clock.Timer();
    state.data_dir = h.DataDir("FULL");
    std::string other = h.DataDir("OTHER");
    std::string full_log = ContactLogPath(h.platform, state.data_dir);
    std::optional<testing::FileSizeLimit> limit;
    std::string dialog;
    size_t length_in_dialog = 0;
    bool still_in_dialog = false;

    h.keys.Wait(0.1);
    Script(h, "W1AW\r1A\rCT\r");
    h.keys.Do([&] { limit.emplace(87 + 49); });
    Script(h, "K1ABC\r2B\rEMA\r");
    h.keys.Do([&] {
      dialog = h.Dump();
      length_in_dialog = h.FileBytes(full_log).size();
      limit.reset();
    });
    // A key typed ahead does not leave the dialog.
    Script(h, "N");
    h.keys.Do([&] { still_in_dialog = h.Text(11, 22, 35) == "The disk of this directory is full."; });
    if (choose_another) {
      Script(h, "C");
      h.keys.Do([&] { EXPECT_EQ(h.Text(1, 30, 20), "SELECT THE DIRECTORY"); });
      h.keys.Type(other).Enter();
    } else {
      Script(h, "T");
    }
    h.keys.Wait(0.1);
    h.Run([&] { RunEntryLoop(h.platform, state); });

    EXPECT_NE(dialog.find("SORRY"), std::string::npos) << dialog;
    EXPECT_NE(dialog.find(h.home.path() + "/FULL"), std::string::npos);
    EXPECT_NE(dialog.find("The disk of this directory is full."), std::string::npos);
    EXPECT_NE(dialog.find("(T)ry again once space is freed, or (C)hoose another directory"), std::string::npos);
    EXPECT_EQ(length_in_dialog, 87u);
    EXPECT_TRUE(still_in_dialog);
    std::string full_bytes = h.FileBytes(full_log);
    std::string other_bytes = h.FileBytes(other + "/DORVA-1.DTA");
    ASSERT_EQ(full_bytes.size(), choose_another ? 87u : 174u);
    ASSERT_EQ(other_bytes.size(), choose_another ? 87u : 0u);
    ContactRecord second = DecodeContact(choose_another ? other_bytes : full_bytes.substr(87));
    EXPECT_EQ(second.call, Fit("K1ABC", 12));
    EXPECT_EQ(second.number, " 2   ");
    EXPECT_EQ(state.tallies.contact_count, 2);
    EXPECT_EQ(state.data_dir, choose_another ? other : h.home.path() + "/FULL");
    // The header is written where the contacts now go.
    EXPECT_EQ(h.FileBytes(HeaderPath(h.platform, state.data_dir)).size(), static_cast<size_t>(kHeaderLength));
    EXPECT_EQ(h.Text(3, 65, 13), "Station  Call");
  }
}

// The header written at the end of the set-up meets the full disk: nothing
// of it is left torn, the set-up goes on, and the first contact brings the
// dialog; after "try again" the header and the contact are both written.
TEST_F(EntryLoopTest, HeaderOnAFullDiskIsAnsweredAtTheFirstContact) {
  std::string header_path = HeaderPath(h.platform, state.data_dir);
  {
    testing::FileSizeLimit limit(100);
    state.file_error = WriteContestHeader(h.platform, state.data_dir, state.settings);
  }
  EXPECT_EQ(state.file_error, FileOutcome::kDiskFull);
  EXPECT_EQ(h.FileBytes(header_path), "");
  bool dialog_shown = false;
  h.keys.Wait(0.1);
  Script(h, "W1AW\r1A\rCT\r");
  h.keys.Do([&] { dialog_shown = h.Text(11, 22, 35) == "The disk of this directory is full."; });
  Script(h, "T");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_TRUE(dialog_shown);
  EXPECT_EQ(h.FileBytes(header_path), EncodeHeader(HeaderOf(state.settings, h.clock)));
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].call, Fit("W1AW", 12));
}

// A real full disk: a small tmpfs whose last free byte a filler file takes.
// 47 records leave 7 bytes of the log's first page, so the next record is
// cut short there, as on a disk that fills up during a contest.
TEST_F(EntryLoopTest, FullTmpfsTakesTheContactOnceSpaceIsFreed) {
  testing::SmallDisk disk(h.home.path() + "/SMALL", 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  state.data_dir = h.home.path() + "/SMALL";
  ASSERT_EQ(WriteContestHeader(h.platform, state.data_dir, state.settings), FileOutcome::kOk);
  std::string earlier;
  for (int i = 1; i <= 47; ++i) {
    earlier += EncodeContact(
        testing::ContactBuilder().Call("W" + std::to_string(i) + "AA").Time("1400").Number(i).record());
    state.tallies.contact_count = i;
  }
  ASSERT_TRUE(WriteText(ContactLogPath(h.platform, state.data_dir), earlier));
  disk.Fill();

  size_t length_in_dialog = 0;
  bool dialog_shown = false;
  h.keys.Wait(0.1);
  Script(h, "K1ABC\r2B\rEMA\r");
  h.keys.Do([&] {
    dialog_shown = h.Text(11, 22, 35) == "The disk of this directory is full.";
    length_in_dialog = LogBytes().size();
  });
  // "Try again" with the disk still full brings the dialog back.
  Script(h, "T");
  h.keys.Do([&] {
    EXPECT_EQ(h.Text(11, 22, 35), "The disk of this directory is full.");
    disk.Free();
  });
  Script(h, "T");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });

  EXPECT_TRUE(dialog_shown);
  EXPECT_EQ(length_in_dialog, 47u * 87);
  std::string bytes = LogBytes();
  ASSERT_EQ(bytes.size(), 48u * 87);
  EXPECT_EQ(bytes.substr(0, earlier.size()), earlier);
  ContactRecord r = DecodeContact(bytes.substr(47 * 87));
  EXPECT_EQ(r.call, Fit("K1ABC", 12));
  EXPECT_EQ(r.number, " 48  ");
  EXPECT_EQ(state.tallies.contact_count, 48);
}

TEST_F(EntryLoopTest, OptionsMenuResumesOrQuits) {
  h.keys.Ext(scan::F(10)).Press(' ');
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(h.Text(3, 65, 13), "Station  Call");
  EXPECT_EQ(h.Fg(20, 7), kBlinkMagenta);
  h.keys.Ext(scan::F(10)).Press('Q').Press('N');
  EXPECT_TRUE(Run(""));
}

TEST_F(EntryLoopTest, ExtraModeColumnAsksForTheMode) {
  Mode(50);
  h.keys.Ext(scan::kRight);
  Run("FM\r");
  EXPECT_EQ(state.chart.mode_code, 57);
  EXPECT_EQ(state.chart.mode_name, "FM");
  EXPECT_EQ(h.Text(3, 11, 47), std::string(kModeHeading) + "FM");
  EXPECT_EQ(h.Text(13, 57, 3), " * ");
}

TEST_F(EntryLoopTest, ReturningFromTheExtraModePromptKeepsTheCursorWhereItWas) {
  Mode(50);
  // Even an extra mode named like the column the cursor came from is told
  // apart from it.
  state.chart.extra_mode_name = "AMTOR";
  h.keys.Ext(scan::kRight);
  Run("X\r");
  EXPECT_EQ(state.chart.mode_code, 50);
  EXPECT_EQ(state.chart.mode_name, "AMTOR");
  EXPECT_EQ(h.Text(13, 50, 3), " * ");
}

TEST_F(EntryLoopTest, ExtraBandRowAsksForTheBand) {
  Band(17);
  h.keys.Ext(scan::kDown);
  Run("17\rM");
  EXPECT_EQ(state.chart.band_code, 18);
  EXPECT_EQ(state.chart.band_name, "17 Mtr");
  EXPECT_EQ(h.Text(18, 3, 6), "17 Mtr");
  EXPECT_EQ(h.Text(18, 18, 3), " * ");
}

}  // namespace
}  // namespace dorva
