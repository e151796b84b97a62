// The set-up of the station and the printer: both screens against golden
// screens, the bytes of DORVACON.FIG written by hand, the defaults, the
// rounding and the refused codes, the too-long notice, files of any length
// and content, and a data directory that cannot hold the file.
#include "reports/station_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records.h"
#include "platform/core/files.h"
#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

// The record of the sample station with the codes of an ordinary printer:
// eight codes of six characters with the reserved field blank, 35 + 35 + 15
// + 2 + 10 characters of name and address, the form feed last.
const std::string kSampleRecord = std::string(" 27   ") + " 64   " + "      " + " 108  " +
                                  " 15   " + " 14   " + " 45   " + " 18   " + "Jane Operator" +
                                  std::string(22, ' ') + "12 Elm Street" + std::string(22, ' ') +
                                  "Hartford       " + "CT" + "06101     " + " 12   ";

// Queue the keys first, then call Run, then read Bytes and Beeps. The order of the members
// matters: dir is made from h and file from dir, so h must stay first.
struct SetupRun {
  Harness h;
  std::string dir = h.DataDir();
  std::string file = dir + "/" + kConfigName;

  // Writes the file the set-up will find; without this call it starts with none. A failed
  // ASSERT_TRUE leaves only this method, so the test is marked failed but still goes on.
  void Store(const std::string& bytes) { ASSERT_TRUE(WriteText(file, bytes)); }
  // Types the sample station's five texts.
  void TypeSampleTexts() {
    h.keys.Type("Jane Operator").Enter().Type("12 Elm Street").Enter().Type("Hartford").Enter();
    h.keys.Type("CT").Enter().Type("06101").Enter();
  }
  // Enter alone accepts the stored or default value of a prompt. Five pass the name and address
  // form when its texts are stored, and eight pass the control codes.
  void EnterTimes(int n) {
    for (int i = 0; i < n; ++i) h.keys.Enter();
  }
  // True when the set-up came to its own end, false when the queued keys ran out while it still
  // waited. The golden tests stop it halfway on purpose and so ignore the result.
  bool Run() {
    return h.Run([&] { RunStationSetup(h.platform, dir); });
  }
  std::string Bytes() const { return h.FileBytes(file); }
  // Counts beeps alone, whatever other sounds were recorded; each comparison adds 0 or 1.
  int Beeps() const {
    int n = 0;
    for (const auto& s : h.speaker.sounds) n += s.kind == RecordingSpeaker::Sound::kBeep;
    return n;
  }
};

TEST(StationSetupTest, NameAndAddressFormGolden) {
  SetupRun run;
  run.Store(kSampleRecord);
  // One Enter fewer than the form has fields: name, street, city and state are accepted, and the
  // keys run out at the Zip field with the form still on the screen.
  run.EnterTimes(4);
  run.Run();
  testing::ExpectScreen(run.h, R"(
                                     SET UP
│                                                                              │
│                                                                              │
│                                                                              │
│ Enter your name and address here.                                            │
│                                                                              │
│                                                                              │
│                                                                              │
│    Name: [Jane Operator                      ]                               │
│                                                                              │
│ Address: [12 Elm Street                      ]                               │
│                                                                              │
│    City: [Hartford       ]   State: [CT]  Zip: [06101     ]                  │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
)");
  // The title bar is white over its whole width with black letters. Row 13, column 51 is the first
  // digit of the Zip, so the last check is on the colour of a stored value.
  EXPECT_EQ(run.h.Bg(1, 1), kWhite);
  EXPECT_EQ(run.h.Bg(1, 80), kWhite);
  EXPECT_EQ(run.h.Fg(1, 38), 0);
  EXPECT_EQ(run.h.Fg(2, 1), kGreen);
  EXPECT_EQ(run.h.Fg(9, 3), kYellow);
  EXPECT_EQ(run.h.Fg(13, 51), kYellow);
}

TEST(StationSetupTest, ControlCodeScreenGolden) {
  SetupRun run;
  run.Store(kSampleRecord);
  // The five texts are accepted and no code is answered, so only the first prompt has appeared
  // while the value column already shows all the codes from the record.
  run.EnterTimes(5);
  run.Run();
  testing::ExpectScreen(run.h, R"(
     This is where you will be entering the control codes for your printer
│                                                                              │
│ Use Decimal Control Codes only.                            Change   In       │
│                                                              to   memory     │
│                                                                              │
│ Enter the control code for the ESCAPE CONTROL                      27        │
│                                                                              │
│                                                                    27, 64    │
│                                                                              │
│                                                                    15        │
│                                                                              │
│                                                                    14        │
│                                                                              │
│                                                                    18        │
│                                                                              │
│                                                                    12        │
│                                                                              │
│                                                                    27, 45, n │
│                                                                              │
│                                                                    27, 108, n│
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
)");
  EXPECT_EQ(run.h.Bg(1, 80), kWhite);
  EXPECT_EQ(run.h.Fg(1, 6), 0);
  EXPECT_EQ(run.h.Fg(6, 3), kYellow);
}

// Every prompt in its order, the value column shown after each answer.
TEST(StationSetupTest, PromptsInTheirOrderWithTheValueColumnAfterEachAnswer) {
  // The prompts do not follow the order of the record. On the screen the form feed is sixth and
  // the left margin last; in the file the left margin is fourth and the form feed stands after the
  // address.
  SetupRun run;
  run.Store(kSampleRecord);
  run.EnterTimes(5);
  std::vector<std::string> prompts;
  // All the answers differ, so two codes swapped on the screen or in the file would show up below.
  const char* answers[] = {"30", "40", "1", "2", "3", "4", "50", "60"};
  const int rows[] = {6, 8, 10, 12, 14, 16, 18, 20};
  for (int i = 0; i < 8; ++i) {
    // The step runs when the set-up has reached this prompt and before its answer is typed. It
    // takes i by value because it is called during Run, when the loop has already ended.
    run.h.keys.Do([&, i] { prompts.push_back(run.h.Text(rows[i], 3, 40)); });
    run.h.keys.Type(answers[i]).Enter();
  }
  EXPECT_TRUE(run.Run());
  EXPECT_EQ(prompts, (std::vector<std::string>{
                         "Enter the control code for the ESCAPE CO",
                         "Enter the control code to INITIALIZE THE",
                         "Enter the control code for CONDENSED PRI",
                         "Enter the control code for DOUBLE WIDE P",
                         "Enter the control code for RETURN TO NOR",
                         "Enter the control code for the FORM FEED",
                         "Enter the control code for UNDERLINING  ",
                         "Enter the control code for SETTING LEFT ",
                     }));
  // Rows with a sequence begin with the escape code held in memory: the 30 just typed replaces the
  // stored 27, so row 8 reads 30, 40.
  EXPECT_EQ(run.h.Text(6, 69, 11), " 30        ");
  EXPECT_EQ(run.h.Text(8, 69, 11), " 30, 40    ");
  EXPECT_EQ(run.h.Text(14, 69, 11), " 3         ");
  EXPECT_EQ(run.h.Text(18, 69, 11), " 30, 50, n ");
  EXPECT_EQ(run.h.Text(20, 69, 11), " 30, 60, n ");
  // In file order: escape 30, initialise 40, the blank reserved field, left margin 60, condensed
  // 1, double wide 2, underlining 50 and return to normal 3.
  EXPECT_EQ(run.Bytes().substr(0, 48),
            std::string(" 30   ") + " 40   " + "      " + " 60   " + " 1    " + " 2    " +
                " 50   " + " 3    ");
  // Eight codes of 6 and 97 characters of name and address come before the form feed: 48 + 97 =
  // 145.
  EXPECT_EQ(run.Bytes().substr(145), " 4    ");
}

// A file never written: every text must be typed (an empty answer beeps),
// and every code is saved as its default.
TEST(StationSetupTest, NeverWrittenFileIsSavedWithTheDefaults) {
  SetupRun run;
  // The name has no stored value to accept, so this Enter beeps and the same field waits for the
  // first of the typed texts.
  run.h.keys.Enter();
  run.TypeSampleTexts();
  run.EnterTimes(8);
  EXPECT_TRUE(run.Run());
  // The sample record serves as the expected result because its codes are also the defaults, such
  // as 27 for escape and 12 for the form feed.
  EXPECT_EQ(run.Bytes(), kSampleRecord);
  EXPECT_EQ(run.Beeps(), 1);
}

TEST(StationSetupTest, AcceptingEverythingRewritesTheSameRecordButTheReservedFieldAndZeroCodes) {
  SetupRun run;
  std::string stored = kSampleRecord;
  // Each code takes 6 characters, so offset 6 is the second code, 12 the third field and 24 the
  // fifth code. The blank and the zero code must come back as the defaults 64 and 15.
  stored.replace(6, 6, "      ");   // the initialise code never set
  stored.replace(12, 6, " 99   ");  // the reserved field holding something
  stored.replace(24, 6, " 0    ");  // the condensed code stored as 0
  run.Store(stored);
  run.EnterTimes(5);
  // A typed 0 at the escape prompt means no change, so 27 stays; the seven Enters after it accept
  // the other codes.
  run.h.keys.Type("0").Enter();
  run.EnterTimes(7);
  EXPECT_TRUE(run.Run());
  EXPECT_EQ(run.Bytes(), kSampleRecord);
}

TEST(StationSetupTest, CodesRoundHalfToEvenAndCodesThatCannotBeSentAreAskedAgain) {
  // A half goes to the even neighbour: 27.5 becomes 28 but 26.5 becomes 26. The range is judged
  // after rounding, so 255.4 passes as 255 and -0.4 counts as 0. Text that is no number is asked
  // again silently, while a number outside the byte range also beeps.
  struct {
    std::vector<const char*> answers;  // to the escape prompt, in turn
    std::string stored;
    int beeps;
  } kCases[] = {
      {{"27.5"}, " 28   ", 0},
      {{"26.5"}, " 26   ", 0},
      {{" 33 "}, " 33   ", 0},
      {{"+40"}, " 40   ", 0},
      {{"0.4"}, " 27   ", 0},        // rounds to 0, which keeps the code
      {{"255.4"}, " 255  ", 0},
      {{"abc", "30"}, " 30   ", 0},  // no number: asked again
      {{"1e3", ""}, " 27   ", 0},
      {{"3 4", "5"}, " 5    ", 0},
      {{"256", "300", "1"}, " 1    ", 2},  // more than one byte holds: a beep
      {{"-1", ""}, " 27   ", 1},
      {{"-0.4"}, " 27   ", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answers[0]);
    SetupRun run;
    run.Store(kSampleRecord);
    run.EnterTimes(5);
    // Only the last answer of a case may be accepted. The seven Enters below then fit the
    // remaining prompts exactly.
    for (const char* answer : c.answers) run.h.keys.Type(answer).Enter();
    run.EnterTimes(7);
    EXPECT_TRUE(run.Run());
    EXPECT_EQ(run.Bytes().substr(0, 6), c.stored);
    // Had a refused answer been accepted, the next one would have gone to the initialise prompt
    // and could change these bytes.
    EXPECT_EQ(run.Bytes().substr(6), kSampleRecord.substr(6));
    EXPECT_EQ(run.Beeps(), c.beeps);
  }
}

TEST(StationSetupTest, CodeAnswersAsNumbers) {
  // No value means the text is not a number; an empty or blank answer is 0. The range of a byte is
  // not applied here: -2 comes back as it is, though the prompt refuses -1. A number too large for
  // int64_t comes back as 10 to the 15th.
  struct {
    const char* typed;
    std::optional<int64_t> value;
  } kCases[] = {
      {"", 0},       {"   ", 0},     {"12", 12},   {"12.5", 12},      {"13.5", 14},
      {"-2", -2},    {".5", 0},      {"1.", 1},    {"x", std::nullopt}, {"1.2.3", std::nullopt},
      {"-", std::nullopt}, {"12a", std::nullopt}, {"99999999999999999999999", 1000000000000000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CodeAnswer(c.typed), c.value);
  }
}

// Too long: the notice, then the field again with the stored value; a line
// that ran to the frame leaves the frame whole.
TEST(StationSetupTest, TooLongEntryShowsTheNoticeAndAsksTheFieldAgain) {
  SetupRun run;
  run.Store(kSampleRecord);
  // Filled in while the set-up runs, because later prompts overwrite these rows before Run
  // returns.
  struct Seen {
    std::string notice, press, row;
    int notice_fg, press_fg;
  } seen;
  // The name field holds 35 characters, so 36 is the shortest entry that is too long.
  run.h.keys.Type(std::string(36, 'N')).Enter().Do([&] {
    seen = {run.h.Text(21, 1, 20), run.h.Text(23, 1, 25), "", run.h.Fg(21, 1), run.h.Fg(23, 1)};
  });
  run.h.keys.Press(' ').Do([&] { seen.row = run.h.screen.Row(9); });
  int frame_after_long_line = 0;
  // From the name field 200 letters would run far past column 80. The check comes after the notice
  // is dismissed and expects the frame's vertical bar, character 179.
  run.h.keys.Type(std::string(200, 'L')).Enter().Press(' ').Do([&] {
    frame_after_long_line = run.h.screen.At(9, 80).ch;
  });
  run.h.keys.Type("A Name").Enter();
  // Street and city are accepted, then CTX is one letter too long for the state. The key dismisses
  // the notice, and the two Enters keep the stored CT and Zip.
  run.h.keys.Enter().Enter().Type("CTX").Enter().Press(' ').Enter().Enter();
  run.EnterTimes(8);
  EXPECT_TRUE(run.Run());
  EXPECT_EQ(seen.notice, "Entry Too Long......");
  EXPECT_EQ(seen.notice_fg, 31);
  EXPECT_EQ(seen.press, "Press any key to continue");
  EXPECT_EQ(seen.press_fg, kWhite);
  EXPECT_EQ(seen.row,
            "\xb3    Name: [Jane Operator                      ]                               \xb3");
  EXPECT_EQ(frame_after_long_line, 179);
  std::string expected = kSampleRecord;
  // The name starts after the eight codes, 8 x 6 = 48, and is padded to 35: 6 letters and 29
  // blanks.
  expected.replace(48, 35, "A Name" + std::string(29, ' '));
  EXPECT_EQ(run.Bytes(), expected);
  EXPECT_EQ(run.Beeps(), 6);  // two for each of the three notices
}

// Whatever DORVACON.FIG held, the set-up writes a sound record.
TEST(StationSetupTest, ConfigurationOfAnyLengthAndContentIsRewrittenSound) {
  struct {
    const char* name;
    std::string bytes;
  } kCases[] = {
      {"empty", ""},
      {"short", " 27"},
      {"zero bytes", std::string(151, '\0')},
      {"garbage", std::string(151, '\xff')},
      {"longer", std::string(300, 'Z')},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetupRun run;
    run.Store(c.bytes);
    // The texts are typed in every case, so nothing the file held there can remain; the codes are
    // only accepted with Enter and must fall back to their defaults.
    run.TypeSampleTexts();
    run.EnterTimes(8);
    EXPECT_TRUE(run.Run());
    std::string bytes = run.Bytes();
    EXPECT_EQ(bytes.substr(0, 151), kSampleRecord);
    // The record is written over the start of the file without shortening it: 300 bytes stay 300,
    // while shorter files grow to 151.
    EXPECT_EQ(bytes.size(), std::max<size_t>(151, c.bytes.size()));
  }
}

TEST(StationSetupTest, FolderThatCannotHoldTheFileIsNamedAndNothingIsAsked) {
  // The path is a function because each case builds its folder or file inside the Harness that the
  // loop makes for it.
  struct {
    const char* name;
    std::function<std::string(Harness&)> path;
    std::string why;
  } kCases[] = {
      {"missing", [](Harness& h) { return h.home.path() + "/nowhere"; },
       "There is no such folder: the set-up needs one to save in."},
      {"a file", [](Harness& h) {
         std::string file = h.home.path() + "/plain";
         WriteText(file, "x");
         return file;
       }, "This is a file, not a folder."},
      {"the file a folder", [](Harness& h) {
         std::string dir = h.DataDir();
         // A folder takes the name of the configuration file, so the data directory exists but the
         // file cannot be written.
         MakeDirectories(dir + "/" + kConfigName);
         return dir;
       }, "This is not a file that the set-up can write."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    std::string path = c.path(h);
    // One key is enough to leave the message. If the set-up went on to ask for a name, the keys
    // would run out and Run would return false.
    h.keys.Press(' ');
    EXPECT_TRUE(h.Run([&] { RunStationSetup(h.platform, path); }));
    EXPECT_NE(h.screen.Row(11).find(c.why), std::string::npos) << h.Dump();
    // Looks only for the last part of the path, such as /nowhere, with its slash.
    EXPECT_NE(h.screen.Row(9).find(path.substr(path.rfind('/'))), std::string::npos) << h.Dump();
    // Asks for a regular file, so the case where a folder has that name passes too.
    EXPECT_FALSE(IsRegularFile(path + "/" + kConfigName));
  }
}

}  // namespace
}  // namespace dorva
