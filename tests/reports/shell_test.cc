// The reports program's shell at work: the ring of pages and its keys, the
// contest an entry chooses, the chooser reading the header again, the
// pickers' answers, the PATH screen's answers and --path, the entries still
// to come, and data files of any content that the shell only reads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/core/files.h"
#include "reports/menus.h"
#include "reports/path_screen.h"
#include "reports/report_chooser.h"
#include "reports/reports.h"
#include "tests/reports/reports_support.h"
#include "tests/support/contact_builder.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::ContactBuilder;
using testing::Harness;
using testing::SessionIn;
using testing::WriteContest;

std::string Title(const Harness& h) { return h.Text(2, 31, 19); }

TEST(ShellTest, PAndEnterGoRoundTheRingInEitherCase) {
  struct {
    const char* keys;
    const char* title;
  } kCases[] = {
      {"", "   MISCELLANEOUS   "},
      {"p", "    DOCS & TEXT    "},
      {"P<enter>", "   SUBMISSIONS 1   "},
      {"pp<enter>", "   SUBMISSIONS 2   "},
      {"<enter><enter><enter><enter>", "   MISCELLANEOUS   "},
      {"n", "   MISCELLANEOUS   "},  // a blank entry redraws the page
      {"?<f1><up>", "   MISCELLANEOUS   "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    Harness h;
    h.keys.Press(' ').Type(h.DataDir()).Enter().Keys(c.keys);
    EXPECT_FALSE(h.Run([&] { RunReports(h.platform, {}); }));
    EXPECT_EQ(Title(h), c.title);
  }
}

TEST(ShellTest, QOrXEndsTheProgramWithAClearedScreen) {
  for (const char* keys : {"q", "X", "pq", "ppx", "ppaq", "ppaX"}) {
    SCOPED_TRACE(keys);
    Harness h;
    h.keys.Press(' ').Type(h.DataDir()).Enter().Keys(keys);
    int status = -1;
    EXPECT_TRUE(h.Run([&] { status = RunReports(h.platform, {}); }));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(h.Dump(), std::string(25, '\n'));
  }
}

// A chosen contest names its row of the contest table and takes that row's
// summary form; the generic contest names none and takes its own. No two
// take the same form, so the form a sheet is printed by is the contest's.
TEST(ShellTest, AChosenContestTakesTheSummaryFormOfItsRow) {
  std::set<int> forms;
  for (const Contest& contest : kContests) {
    SCOPED_TRACE(contest.name);
    const ChosenContest chosen(contest.id);
    EXPECT_EQ(chosen.id(), contest.id);
    EXPECT_EQ(chosen.summary_form(), contest.summary_form);
    EXPECT_TRUE(forms.insert(chosen.summary_form()).second);
  }
  const ChosenContest generic = ChosenContest::Generic();
  EXPECT_EQ(generic.id(), std::nullopt);
  EXPECT_EQ(generic.summary_form(), 16);
  EXPECT_TRUE(forms.insert(generic.summary_form()).second);
  EXPECT_NE(generic, ChosenContest(ContestId::kFieldDay));
}

TEST(ShellTest, AContestLetterChoosesItsNumberAndADrawnSubmissionsPageClearsIt) {
  struct {
    Page page;
    char letter;
    int contest;
  } kCases[] = {
      {Page::kSubmissions1, 'a', 1},  {Page::kSubmissions1, 'h', 8},
      {Page::kSubmissions1, 'M', 13}, {Page::kSubmissions2, 'a', 16},
      {Page::kSubmissions2, 'e', 20},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.contest);
    Harness h;
    ReportsSession session = SessionIn(h.DataDir());
    std::optional<ChosenContest> chosen;
    std::string shown;
    h.keys.Press(c.letter).Do([&] {
      chosen = session.contest;
      shown = h.Text(3, 1, 9);
    });
    h.keys.Press('g');
    h.Run([&] { RunMenus(h.platform, session, c.page); });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->summary_form(), c.contest);
    EXPECT_EQ(shown, "Which rep");
    EXPECT_EQ(Title(h), "   SUBMISSIONS 1   ");
    EXPECT_FALSE(session.contest);
  }
}

// G, Enter and Space leave the chooser for SUBMISSIONS 1, from either page.
TEST(ShellTest, ChooserReturnsToSubmissionsOne) {
  for (const char* keys : {"g", "<enter>", " "}) {
    SCOPED_TRACE(keys);
    Harness h;
    ReportsSession session = SessionIn(h.DataDir());
    h.keys.Press('b').Keys(keys);
    h.Run([&] { RunMenus(h.platform, session, Page::kSubmissions2); });
    EXPECT_EQ(Title(h), "   SUBMISSIONS 1   ");
  }
}

TEST(ShellTest, ChooserReadsTheHeaderAgainEveryTimeAndAfterAChangedPath) {
  Harness h;
  std::string first = h.DataDir("first"), second = h.DataDir("second");
  WriteContest(first, "ARRL FIELD DAY");
  WriteContest(second, "CQ WW DX");
  ReportsSession session = SessionIn(first);
  std::vector<std::string> shown;
  auto keep_row_3 = [&] { shown.push_back(h.screen.Row(3)); };

  h.keys.Press('a').Do(keep_row_3);
  // Any other key draws the chooser again, from the header as it is now.
  h.keys.Do([&] { WriteContest(first, "NEW NAME"); }).Press('z').Do(keep_row_3);
  // Change the PATH on MISCELLANEOUS, then the chooser again.
  h.keys.Press('g').Keys("pp").Press('g').Type(second).Enter().Keys("pp").Press('a').Do(keep_row_3);
  h.Run([&] { RunMenus(h.platform, session, Page::kSubmissions1); });
  EXPECT_EQ(session.path, second);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Which report do you want for the ARRL FIELD DAY contest?",
                       "Which report do you want for the NEW NAME contest?",
                       "Which report do you want for the CQ WW DX contest?"}));
}

TEST(ShellTest, PickerAnswersBecomeTheirTexts) {
  struct {
    const char* answer;
    std::string band;
    std::string mode;
  } kCases[] = {
      {"a", "23 Cm", "VOICE"}, {"D", "1.2 Mtr", "SSTV"}, {"f", "6 Mtr", "AMTOR"},
      {"g", "10 Mtr", "G"},    {"k", "20 Mtr", "K"},     {"o", "160 Mtr", "O"},
      {"p", "P", "P"},         {"7", "7", "7"},          {"ab", "AB", "AB"},
      {"", "", ""},            {"20 mtr", "20 MTR", "20 MTR"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(BandTextOf(c.answer), c.band);
    EXPECT_EQ(ModeTextOf(c.answer), c.mode);
  }
}

// Each picker prints the log sheet of its answer and goes to SUBMISSIONS 1;
// a sheet printed to its end clears both texts.
TEST(ShellTest, PickersPrintTheSheetOfTheirAnswerAndGoToSubmissionsOne) {
  Harness h;
  const std::string log = h.DataDir() + "/" + kContactLogName;
  ASSERT_EQ(AppendContact(log, ContactBuilder().Call("K1ABC").record()), FileOutcome::kOk);  // 20 m CW
  ASSERT_EQ(AppendContact(log, ContactBuilder().Call("N2XYZ").Band(15).Mode(24).record()), FileOutcome::kOk);
  ReportsSession session = SessionIn(h.DataDir());
  session.mode_text = "CW";
  std::vector<std::string> seen;
  auto look = [&] {
    const std::string& printed = h.printed.bytes();
    seen.push_back(Title(h) + session.band_text + "/" + session.mode_text +
                   (printed.find("K1ABC") != std::string::npos ? " K1ABC" : "") +
                   (printed.find("N2XYZ") != std::string::npos ? " N2XYZ" : ""));
    h.printed.clear();
  };
  h.keys.Keys("dd").Type("k").Enter().Wait(1).Do(look);
  h.keys.Keys("ee").Type("c").Enter().Wait(1).Do(look);
  h.Run([&] { RunMenus(h.platform, session, Page::kSubmissions2); });
  EXPECT_EQ(seen, (std::vector<std::string>{"   SUBMISSIONS 1   / K1ABC", "   SUBMISSIONS 1   / N2XYZ"}));
}

TEST(ShellTest, CommandShellRunsAndTheMenuComesBack) {
  Harness h;
  ReportsSession session = SessionIn(h.DataDir());
  h.keys.Press('c');
  h.Run([&] { RunMenus(h.platform, session, Page::kMiscellaneous); });
  EXPECT_EQ(h.shell.runs, 1);
  EXPECT_EQ(Title(h), "   MISCELLANEOUS   ");
}

TEST(ShellTest, PathScreenBeepsOnAnEmptyAnswerAndTakesTheTypedOne) {
  struct {
    const char* keys;
    std::string path;
    int beeps;
  } kCases[] = {
      {"<enter>d:\\contest\\1990<enter>", "d:\\contest\\1990", 1},
      {"<enter><enter>A:<enter>", "A:", 2},
      {"my data<enter>", "mydata", 0},               // typed blanks vanish
      {"<bs>ab<bs>c<enter>", "ac", 1},               // Backspace on an empty field beeps
      {"long text<del>B:<enter>", "B:", 0},          // Delete erases the field
      {"   <enter>C:<enter>", "C:", 1},              // only blanks is empty
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    Harness h;
    h.keys.Keys(c.keys);
    std::string path;
    EXPECT_TRUE(h.Run([&] { path = AskForPath(h.platform); }));
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(static_cast<int>(h.speaker.sounds.size()), c.beeps);
  }
}

TEST(ShellTest, PathOfAnyLengthIsTakenWithoutWritingPastTheScreen) {
  Harness h;
  std::string typed(500, 'x');
  h.keys.Type(typed).Enter();
  std::string path;
  EXPECT_TRUE(h.Run([&] { path = AskForPath(h.platform); }));
  EXPECT_EQ(path, typed);
  EXPECT_EQ(h.Text(13, 19, 62), std::string(62, 'x'));
}

TEST(ShellTest, PathGivenOnTheCommandLineAnswersThePathScreen) {
  Harness h;
  std::string dir = h.DataDir();
  WriteContest(dir, "ARRL FIELD DAY");
  h.keys.Press(' ').Keys("ppa");
  h.Run([&] { RunReports(h.platform, {dir, {}, {}, {}}); });
  EXPECT_EQ(h.screen.Row(3), "Which report do you want for the ARRL FIELD DAY contest?");
}

// The PATH is mapped as the logger maps its directory: drive letters in
// either case, backslashes, folder names in the case typed; a PATH inside a
// file shows no contest.
TEST(ShellTest, ChooserFindsTheHeaderWhereThePathMapsTo) {
  struct {
    const char* typed;
    std::string folder;  // where the header is written, or "" for none
    std::string shown;
  } kCases[] = {
      {"c:\\FieldDay", "C:\\FieldDay", "Which report do you want for the FIELD DAY contest?"},
      {"c:\\fieldday", "C:\\FieldDay", "Which report do you want for the  contest?"},
      {"a:", "A:", "Which report do you want for the FIELD DAY contest?"},
      {"B:\\ss\\", "b:\\ss", "Which report do you want for the FIELD DAY contest?"},
      {"c:\\plain\\sub", "", "Which report do you want for the  contest?"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    Harness h;
    if (!c.folder.empty()) {
      std::string dir = h.drives.Resolve(c.folder);
      MakeDirectories(dir);
      WriteContest(dir, "FIELD DAY");
    } else {
      ASSERT_TRUE(WriteText(h.drives.Resolve("C:\\PLAIN"), "a file"));
    }
    h.keys.Press(' ').Type(c.typed).Enter().Keys("ppa");
    h.Run([&] { RunReports(h.platform, {}); });
    EXPECT_EQ(h.screen.Row(3), c.shown);
  }
}

// The shell reads the header whatever it holds and creates no data file in
// the directory it only reads.
TEST(ShellTest, HeaderOfAnyContentIsReadAndNoFileIsMade) {
  struct {
    const char* name;
    std::string bytes;
    std::string shown;
  } kCases[] = {
      {"missing", "", "Which report do you want for the  contest?"},
      {"empty", "", "Which report do you want for the  contest?"},
      {"short", "W1AW      FIELD", "Which report do you want for the FIELD contest?"},
      {"zero bytes", std::string(142, '\0'), "Which report do you want for the  contest?"},
      {"longer", "W1AW      " + std::string(26, 'Z') + std::string(400, '\x01'),
       "Which report do you want for the " + std::string(26, 'Z') + " contest?"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    std::string dir = h.DataDir();
    std::string header = dir + "/" + kHeaderName;
    if (std::string(c.name) != "missing") {
      ASSERT_TRUE(WriteText(header, c.bytes));
    }
    ReportsSession session = SessionIn(dir);
    h.keys.Press('a');
    h.Run([&] { RunMenus(h.platform, session, Page::kSubmissions1); });
    EXPECT_EQ(h.screen.Row(3), c.shown);
    EXPECT_EQ(ListDirectory(dir).size(), std::string(c.name) == "missing" ? 0u : 1u);
  }
  // Garbage bytes of every value are shown as they are, on one row.
  Harness h;
  std::string garbage;
  for (int i = 0; i < 256; ++i) garbage += static_cast<char>(i);
  ASSERT_TRUE(WriteText(h.DataDir() + "/" + kHeaderName, garbage));
  ReportsSession session = SessionIn(h.DataDir());
  h.keys.Press('a').Press('q');
  EXPECT_TRUE(h.Run([&] { RunMenus(h.platform, session, Page::kSubmissions1); }));
}

}  // namespace
}  // namespace dorva
