// The F1, F6 and F8 screens: both help pages, the time-off box moving and
// recolouring every ten seconds with the record it leaves in the log (also
// across midnight), and the sent information with its serial templates.
#include "logger/function_keys.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/log_files.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "tests/support/contact_builder.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::ContactBuilder;
using testing::Harness;

// 14:20:05 on the day of the harness.
constexpr double kTwentyPastTwo = testing::kDefaultStart - 180;

// The setup puts a Field Day contest and a chart on band code 13 and mode code 18 into the state,
// with the log in the harness's own data directory. The tests either call one screen's function
// directly or go through RunLoop, which drives the whole entry loop.
class FunctionKeysTest : public ::testing::Test {
 protected:
  // The start goes to the harness when the fixture is constructed, so a derived fixture can begin
  // at another moment and the clock is already right when SetUp runs.
  explicit FunctionKeysTest(double start = kTwentyPastTwo) : h(start) {}
  void SetUp() override {
    state.data_dir = h.DataDir();
    state.settings.contest = "FIELD DAY";
    state.settings.exch2_name = "CLASS";
    state.settings.exch3_name = "SECTION";
    state.settings.own_call = "W1XYZ";
    state.chart.band_code = 13;
    state.chart.band_name = BandName(13);
    state.chart.mode_code = 18;
    state.chart.mode_name = ModeName(18);
  }
  std::string LogPath() const { return ContactLogPath(h.platform, state.data_dir); }
  std::string LogBytes() const { return h.FileBytes(LogPath()); }
  // Records count from 1, so record 3 starts at byte 2 * kContactLength. A log that ends before
  // that start makes substr throw, which is why most tests assert the size of the log first.
  std::string RecordBytes(int k) const { return LogBytes().substr((k - 1) * kContactLength, kContactLength); }
  // The main screen is drawn first, since the loop is entered on a screen already in place. The
  // keys are queued before the loop starts and are read while it runs, with a short wait on either
  // side of them.
  void RunLoop(std::string_view keys) {
    RedrawMainScreen(h.platform, state);
    h.keys.Wait(0.1);
    h.keys.Keys(keys);
    h.keys.Wait(0.1);
    h.Run([&] { RunEntryLoop(h.platform, state); });
  }

  Harness h;
  LoggerState state;
};

TEST_F(FunctionKeysTest, HelpShowsBothPagesEachUntilAKey) {
  std::string first_title, second_title;
  std::vector<std::string> first, second;
  int first_fg = 0, second_fg = 0;
  // A queued Do runs when the script reaches it, so this one reads page one while the page waits
  // for its key. Reading after the run would find only what was left at the end.
  h.keys.Do([&] {
    first_title = h.screen.Row(1);
    // The first page has its lines on every other row, so rows 3 to 21 in steps of two give the
    // ten entries. TrimRight drops the padding, and the expected texts need none.
    for (int row = 3; row <= 21; row += 2) first.push_back(TrimRight(h.Text(row, 3, 76)));
    first_fg = h.Fg(3, 3);
  });
  h.keys.Press(' ');
  h.keys.Do([&] {
    second_title = h.screen.Row(1);
    // The second page uses every row, so item k of the list, counted from 0, is row 3 + k: the
    // rule of \xC4 characters is item 17, on row 20. Its 78 characters fill columns 2 to 79, and
    // the joints with the frame in columns 1 and 80 are checked apart.
    for (int row = 3; row <= 22; ++row) second.push_back(TrimRight(h.Text(row, 2, 78)));
    second_fg = h.Fg(21, 4);
  });
  h.keys.Press(' ');
  ASSERT_TRUE(h.Run([&] { MainKeysHelp(h.platform); }));

  const std::string title = "MAIN SCREEN SELECTIONS - Available from the main screens only";
  EXPECT_NE(first_title.find(title), std::string::npos);
  EXPECT_NE(second_title.find(title), std::string::npos);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "F1 - Produces this screen",
                       "F2 - Toggles to fix errors screen",
                       "F3 - Toggles between Band/Mode chart and last 14 contacts listing",
                       "F4 - Not used",
                       "F5 - Toggles the duping feature ON & OFF",
                       "F6 - Toggles Screen Saver or Time OFF feature",
                       "F7 - Displays Score Sheet Summary (Some Contests)",
                       "F8 - Change Sent Information",
                       "F9 - Shows listing of Multipliers, Sections, Grid Squares, etc.",
                       "F10- Displays the options menu",
                   }));
  EXPECT_EQ(first_fg, kYellow);
  EXPECT_EQ(second, (std::vector<std::string>{
                        " /  - Entered as the last character in any exchange, will delete the item",
                        "      in that exchange",
                        "",
                        " // - Entered as the last two characters in any exchange, will delete the",
                        "      entire entry line",
                        "",
                        " BackSpace - Moves the cursor back one space",
                        "",
                        " Del - Deletes the exchange, same as (/)",
                        "",
                        " Del - From a blank exchange, goes back one exchange",
                        "",
                        " Left Arrow - Moves the cursor back one space, same as BackSpace",
                        "",
                        "",
                        "",
                        "",
                        std::string(78, '\xC4'),
                        "  Use the arrow keys to change the BAND or MODE. This feature only works when",
                        "  the chart is in view so you know where you are.",
                    }));
  EXPECT_EQ(second_fg, kYellow);
  EXPECT_EQ(h.Text(20, 1, 1), "\xC3");
  EXPECT_EQ(h.Text(20, 80, 1), "\xB4");
  EXPECT_EQ(h.Fg(20, 1), kGreen);
}

// The help pages and the time off change no figure: the main screen comes
// back with the score box as the last contact left it.
TEST_F(FunctionKeysTest, MainScreenComesBackWithItsScoreBox) {
  // F1 needs two blanks, one for each help page, and the second F6 ends the time off that the
  // first began. Both scripts therefore finish back on the main screen.
  for (const char* keys : {"<f1>  ", "<f6><f6>"}) {
    SCOPED_TRACE(keys);
    state.settings.contest = "CQ PREFIX CONTEST";
    // The box is set by hand to 7 and no contact is logged, so the 7 on the screen can only come
    // from the stored figure being drawn again.
    state.score.box = {true, 7};
    RunLoop(keys);
    EXPECT_EQ(h.Text(3, 65, 13), "Station  Call");
    EXPECT_EQ(h.Text(23, 1, 9), "F1 = Help");
    EXPECT_EQ(h.Text(14, 64, 9), "      7  ");
  }
}

// The box as the screen shows it: its top left corner, found by its
// corner character, and its colour.
struct ShownBox {
  // Zeros mean that no box was found, as screen rows and columns count from 1. The defaulted
  // comparison lets whole lists of boxes be compared at once.
  int row = 0, col = 0, fg = 0;
  bool operator==(const ShownBox&) const = default;
};
// The search goes row by row and stops at the first \xC9, so it finds the right place only while
// the box has the sole such corner on the screen.
ShownBox FindBox(const Harness& h) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (h.Text(row, col, 1) == "\xC9") return {row, col, h.Fg(row, col)};
    }
  }
  return {};
}

TEST_F(FunctionKeysTest, TimeOffBoxMovesAndRecoloursEveryTenSeconds) {
  std::vector<ShownBox> boxes;
  std::string first_time, first_box;
  // Half a second past the fifth leaves the shown time at 00:05 without depending on the exact
  // moment of a tick.
  h.keys.Wait(5.5);
  h.keys.Do([&] {
    ShownBox box = FindBox(h);
    // The time is on the sixth line of the box, after the border and four blanks, hence five down
    // and five across from the corner. The whole box is 9 rows of 15 characters.
    first_time = h.Text(box.row + 5, box.col + 5, 5);
    for (int i = 0; i < 9; ++i) first_box += h.Text(box.row + i, box.col, 15) + "\n";
  });
  h.keys.Wait(4.4);
  h.keys.Do([&] { boxes.push_back(FindBox(h)); });  // 9.9 s: not moved yet
  for (int i = 0; i < 9; ++i) {
    // The looks fall at 10.2 s, 20.3 s, 30.4 s and so on up to 91.0 s. Each is a little after a
    // move and well before the next, so nine looks see nine different places.
    h.keys.Wait(i == 0 ? 0.3 : 10.1);
    h.keys.Do([&] { boxes.push_back(FindBox(h)); });
  }
  h.keys.Ext(scan::F(6));
  ASSERT_TRUE(h.Run([&] { TimeOff(h.platform, state.data_dir, state.file_error); }));

  EXPECT_EQ(first_time, "00:05");
  EXPECT_EQ(first_box,
            "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\n"
            "\xBA    DORVA    \xBA\n"
            "\xBA CONTEST LOG \xBA\n"
            "\xC7\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB6\n"
            "\xBA  Time  off  \xBA\n"
            "\xBA    00:05    \xBA\n"
            "\xC7\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB6\n"
            "\xBA  Press  F6  \xBA\n"
            "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\n");
  // A move goes 21 columns to the right. From column 63 that would be 84, beyond the screen, so
  // the box drops two rows and starts again at column 2; from 65 it does the same. The colour goes
  // up by one at each move.
  EXPECT_EQ(boxes, (std::vector<ShownBox>{
                       {2, 21, 9},  // the first box, still in place at 9.9 s
                       {2, 42, 10},
                       {2, 63, 11},
                       {4, 2, 12},
                       {4, 23, 13},
                       {4, 44, 14},
                       {4, 65, 15},
                       {6, 2, 1},  // colour 15 is followed by 1
                       {6, 23, 2},
                       {6, 44, 3},
                   }));
}

TEST_F(FunctionKeysTest, TimeOffRecordFollowsTheLastRecord) {
  ASSERT_EQ(AppendContact(LogPath(), ContactBuilder().Call("K1AA").record()), FileOutcome::kOk);
  ASSERT_EQ(AppendContact(LogPath(), ContactBuilder().Call("K2BB").Number(2).record()), FileOutcome::kOk);
  std::string shown;
  h.keys.Wait(1);
  // 907 seconds are 15 minutes and 7 seconds, which gives both the 15:07 in the box and the "15 M"
  // and "07 S" of the record.
  h.keys.Do([&] { h.time.Set(kTwentyPastTwo + 907); });  // 14:35:12
  h.keys.Ext(scan::F(6));
  ASSERT_TRUE(h.Run([&] {
    TimeOff(h.platform, state.data_dir, state.file_error);
    // The clock jumps just before F6, so the box is read after TimeOff has returned, when it must
    // show the final length and still be on the screen.
    ShownBox box = FindBox(h);
    shown = h.Text(box.row + 5, box.col + 5, 5);
  }));
  EXPECT_EQ(shown, "15:07");
  ASSERT_EQ(LogBytes().size(), 3u * kContactLength);
  // The time off borrows the fields of a contact: the end time is in the date field and the start
  // time in the band field. The pieces are padded to their field widths, so that a shifted field
  // shows as a difference.
  EXPECT_EQ(RecordBytes(3),
            "                  "  // no key
            "TIME-OFF    "
            "14:35    "
            "FOR "
            "14:20  "
            "TO   "
            "15 M  "
            "07 S  "
            "      "
            "      "
            "     "
            "   ");
  EXPECT_EQ(state.file_error, FileOutcome::kOk);
}

// The harness starts at 14:23:05, so taking that off gives midnight at the start of its day.
// Adding 86390 seconds, ten short of the 86400 of a day, gives the moment wanted.
class TimeOffAtMidnightTest : public FunctionKeysTest {
 protected:
  // 23:59:50, ten seconds before midnight.
  TimeOffAtMidnightTest() : FunctionKeysTest(testing::kDefaultStart - (14 * 3600 + 23 * 60 + 5) + 86390) {}
};

TEST_F(TimeOffAtMidnightTest, TimeOffAcrossMidnightIsItsTrueLength) {
  double start = h.clock.Now();
  h.keys.Wait(1);
  // The clock is set from the start and not from the present moment, so the second already waited
  // is part of the 95. A length taken from the times of day alone would come out negative here,
  // 00:01 being less than 23:59.
  h.keys.Do([&] { h.time.Set(start + 95); });  // 00:01:25
  h.keys.Ext(scan::F(6));
  ASSERT_TRUE(h.Run([&] { TimeOff(h.platform, state.data_dir, state.file_error); }));
  ContactRecord record = DecodeContact(RecordBytes(1));
  EXPECT_EQ(record.date, "00:01    ");
  EXPECT_EQ(record.band, "23:59  ");
  // Minutes are written without a leading zero, while seconds keep two digits, as "07 S" shows in
  // the test above.
  EXPECT_EQ(record.rcvd2, "1 M   ");
  EXPECT_EQ(record.rcvd3, "35 S  ");
}

TEST_F(FunctionKeysTest, TimeOffThatCannotBeWrittenIsAnsweredAtTheNextContact) {
  // Without its directory the record cannot be written. TimeOff must still return on F6, leave the
  // reason in the state's file_error and not make the directory again.
  std::filesystem::remove_all(state.data_dir);
  h.keys.Ext(scan::F(6));
  ASSERT_TRUE(h.Run([&] { TimeOff(h.platform, state.data_dir, state.file_error); }));
  EXPECT_EQ(state.file_error, FileOutcome::kMissingDirectory);
  EXPECT_FALSE(std::filesystem::exists(state.data_dir));
}

// A time-off record takes a record number but no contact number.
TEST_F(FunctionKeysTest, ContactAfterATimeOffKeepsItsNumberInTheNextRecord) {
  // A contact takes three entries, call, class and section, so this script logs one, takes a time
  // off and logs another. The second contact is then record 3 with number 2.
  RunLoop("k1aa<enter>2a<enter>ct<enter><f6><f6>k2bb<enter>3a<enter>nh<enter>");
  ASSERT_EQ(LogBytes().size(), 3u * kContactLength);
  EXPECT_EQ(DecodeContact(RecordBytes(2)).call, "TIME-OFF    ");
  EXPECT_EQ(DecodeContact(RecordBytes(3)).call, "K2BB        ");
  EXPECT_EQ(DecodeContact(RecordBytes(3)).number, " 2   ");
  EXPECT_EQ(h.Text(3, 65, 13), "Station  Call");  // the main screen again
}

TEST_F(FunctionKeysTest, SentInformationAndItsTemplates) {
  // A leading # asks for a serial number, and XX holds its place in the template. The two items
  // differ when the text is long: XX#12345 would have eight characters, so the second item loses
  // its last digit and the third its #. A text without # leaves the template empty.
  struct {
    const char* keys;
    const char* sent2;
    const char* template2;
    const char* sent3;
    const char* template3;
    int error_tones;
  } kCases[] = {
      {"#<enter>#<enter>", "#", "XX", "#", "XX", 0},
      {"#1a<enter>#1a<enter>", "#1A", "XX#1A", "#1A", "XX#1A", 0},
      {"#12345<enter>#12345<enter>", "#12345", "XX#1234", "#12345", "XX12345", 0},
      {"1a<enter>ema<enter>", "1A", "", "EMA", "", 0},
      {"<enter>   <enter>1a<enter><enter>ema<enter>", "1A", "", "EMA", "", 0},  // nothing typed: asked again
      {"1234567<enter>1a<enter>ema<enter>", "1A", "", "EMA", "", 1},  // too long: refused, asked again
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    // Each case has a harness and an entry of its own, so neither the count of error tones nor a
    // template carries over from the case before.
    Harness fresh;
    ContactInEntry entry;
    fresh.keys.Keys(c.keys);
    ASSERT_TRUE(fresh.Run([&] { ChangeSentInfo(fresh.platform, entry); }));
    EXPECT_EQ(entry.sent2, c.sent2);
    EXPECT_EQ(entry.template2, c.template2);
    EXPECT_EQ(entry.sent3, c.sent3);
    EXPECT_EQ(entry.template3, c.template3);
    EXPECT_EQ(fresh.ErrorTones(), c.error_tones);
  }
}

TEST_F(FunctionKeysTest, SentFieldFramesBlinkWhileTheyWait) {
  int label_fg = 0, second_frame = 0, third_frame_before = 0, second_after = 0, third_frame = 0;
  std::string second_shown;
  h.keys.Do([&] {
    label_fg = h.Fg(20, 7);
    second_frame = h.Fg(21, 56);
    // The -1 is no colour of the screen, so a missing bracket fails the check instead of passing
    // with the colour of some other character.
    third_frame_before = h.Text(21, 68, 1) == "[" ? h.Fg(21, 68) : -1;
  });
  h.keys.Keys("1a<enter>");
  h.keys.Do([&] {
    // Eight characters take in both brackets and the six places of the field between them.
    second_shown = h.Text(21, 56, 8);
    second_after = h.Fg(21, 56);
    third_frame = h.Fg(21, 68);
  });
  h.keys.Keys("ema<enter>");
  // These two lines act at once, before the run, although they stand below the queued steps. The
  // test puts a yellow bracket there itself, so that it can see the third frame stay untouched
  // until its turn comes.
  h.screen.SetColor(kYellow, 0);
  h.screen.Print(21, 68, "[");
  ASSERT_TRUE(h.Run([&] { ChangeSentInfo(h.platform, state.entry); }));
  EXPECT_EQ(h.Text(20, 7, 10), "CALL SIGN:");
  EXPECT_EQ(label_fg, kYellow);
  EXPECT_EQ(second_frame, kBlinkMagenta);
  EXPECT_EQ(third_frame_before, kYellow);  // the 3rd frame waits its turn
  EXPECT_EQ(second_shown, "[1A    ]");
  EXPECT_EQ(second_after, kGreen);
  EXPECT_EQ(third_frame, kBlinkMagenta);
  EXPECT_EQ(h.Text(21, 68, 8), "[EMA   ]");
}

// What a restoration reads back of the last contact's sent item: a serial
// number only where the leading digits are the contact's own number.
TEST(TemplateOfSerialSentTest, OnlyTheContactsOwnNumberIsASerial) {
  // The serial has at least four digits, padded with zeros, and must equal the number: "0006 A" of
  // contact 6 gives "XX A", the rest kept as it stands. An empty result means that the item is a
  // plain text, to be sent again unchanged.
  struct {
    const char* sent;
    double number;
    const char* template_;
  } kCases[] = {
      {"0006", 6, "XX"},
      {"0006 A", 6, "XX A"},
      {"0006#A", 6, "XX#A"},
      {"0123", 123, "XX"},
      {"10000", 10000, "XX"},
      {"0005", 6, ""},     // another number: a text typed on F8
      {"1500", 6, ""},     // a power sent in the ARRL DX
      {"599", 6, ""},      // fewer than four digits
      {"006", 6, ""},
      {"A0006", 6, ""},    // digits only at the start count
      {"", 6, ""},
      {"0000", 0, ""},     // a record without a contact number
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.sent) + " of " + std::to_string(c.number));
    EXPECT_EQ(TemplateOfSerialSent(c.sent, c.number), c.template_);
  }
}

TEST_F(FunctionKeysTest, SerialTemplateOfF8NumbersTheNextContact) {
  // F8 asks for both sent items first. The # makes the second a serial and EMA stays a fixed text,
  // so contact 1 is written with 0001 and EMA.
  RunLoop("<f8>#<enter>ema<enter>k1aa<enter>2a<enter>ct<enter>");
  ContactRecord record = DecodeContact(RecordBytes(1));
  EXPECT_EQ(record.sent2, "0001  ");
  EXPECT_EQ(record.sent3, "EMA   ");
  EXPECT_EQ(h.Text(21, 57, 6), "0001  ");  // the serial of the last contact
}

}  // namespace
}  // namespace dorva
