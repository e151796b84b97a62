// The check-off pages as the operator sees them: the state and section
// tables with a few worked positions blotted out (shared positions among
// them), the DX-station lines under their divider, the two zone pages, the
// grid-square page of the multiplier list, and what key F9 shows in each
// kind of contest.
#include "logger/check_off_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "logger/check_off_tables.h"
#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;


// A state of the contest with the positions of `worked` (any accepted text)
// checked off.
LoggerState Contest(const char* contest, std::initializer_list<const char*> worked) {
  LoggerState state;
  state.settings.contest = contest;
  state.settings.exch2_name = "RST";
  // The contest name picks the kind, and the kind picks both the table that sizes the list and the
  // lookup that turns text into a position, so an index returned below belongs to the list it is
  // used on.
  CheckOffKind kind = CheckOffKindOf(contest);
  state.score.check_off.worked.assign(CheckOffTable(kind).size(), false);
  for (const char* text : worked) {
    int position = CheckOffPositionOf(kind, text);
    EXPECT_GE(position, 0) << text;
    // EXPECT_GE records a failure but lets the loop go on, so this guard keeps a text the table
    // does not accept, which yields a negative position, from indexing before the start of the
    // list.
    if (position >= 0) state.score.check_off.worked[position] = true;
  }
  return state;
}

// The screen is compared after the key has ended the page, so the page must leave its picture
// standing when it returns; bringing back the main screen is the caller's work.
TEST(CheckOffPageTest, StatePageBlotsWorkedPositionsAndShowsTheDxLines) {
  Harness h;
  // NFLD and YUK check off the shared positions NFLD/LAB and YUKON.
  LoggerState state = Contest("ARRL RTTY ROUNDUP", {"CT", "NY", "TX", "NFLD", "YUK", "WY"});
  state.score.check_off.dx_lines[0] = "KH6  G3  ";
  // The DX lines start on row 18, so index 5 lands on row 23, the frame's bottom row. Its 90
  // characters must be cut to the 78 columns from 2 to 79, which leaves both corners in place.
  state.score.check_off.dx_lines[5] = std::string(90, 'X');
  // The key is queued before the page runs, because the page waits for one after drawing and Run
  // gives true just when the code under it finishes.
  h.keys.Press(' ');
  EXPECT_TRUE(h.Run([&] { ShowCheckOffPage(h.platform, state.settings.contest, state.score.check_off); }));
  testing::ExpectVisibleScreen(h, R"(
                       STATE MULTIPLIER CHECK OFF LIST
│                                                                              │
│ 1      2      3      4      5      6      7      8      9      0      VE     │
│                                                                              │
│        NJ     DC     AL     AR     CA     AK     MI     IL     CO            │
│ MA            DE     FL     LA     HI     AZ     OH     IN     IA     NB     │
│ ME            MD     GA     MS            ID     WV     WI     KS     NS     │
│ NH            PA     KY     NM            MT                   MN     PEI    │
│ RI                   NC     OK            NV                   MO     PQ     │
│ VT                   SC                   OR                   NE     ON     │
│                      TN                   UT                   ND     MB     │
│                      VA                   WA                   SD     SK     │
│                                                                       AB     │
│                                                                       BC     │
│                                                                       NWT    │
│                                                                              │
│DX Stations ──────────────────────────────────────────────────────────────────┤
│KH6  G3                                                                       │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
└XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX┘
)");
  // The picture shows a worked position as blank but not how far the blot reaches, so the colours
  // at its edges are tested. CT stands in columns 3 and 4 and is blotted from 2 to 5. The shared
  // NFLD/LAB is eight characters wide and fills columns 72 to 79, so its blot starts at 71 and has
  // to stop short of the frame at column 80.
  struct {
    int row, col;
    int fg, bg;
  } kColours[] = {
      {3, 73, kYellow, 0},  // the call-area heading
      {6, 3, kYellow, 0},   // MA, still to be worked
      {5, 2, 0, 0},         // the blank before CT
      {5, 3, 0, 0},         // CT
      {5, 5, 0, 0},         // the blank after CT
      {5, 71, 0, 0},        // NFLD/LAB from one column left of it
      {5, 79, 0, 0},        // to the frame's side, which stays
      {5, 80, kGreen, 0},
      {17, 2, kGreen, 0},   // the divider
      {17, 80, kGreen, 0},
      {18, 2, kBrown, 0},   // the DX-station lines
      {23, 79, kBrown, 0},
      {23, 80, kGreen, 0},
  };
  // The trace names the row and column, since a bare colour mismatch inside the loop would not
  // tell which entry of the table failed.
  for (const auto& c : kColours) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    EXPECT_EQ(h.Fg(c.row, c.col), c.fg);
    EXPECT_EQ(h.Bg(c.row, c.col), c.bg);
  }
  // The current drawing colour is checked apart from the cells: the page draws in several colours,
  // and whatever prints next without setting its own takes the one left here.
  EXPECT_EQ(h.screen.foreground(), kYellow);
}

// Three spellings have to lead to the same position, so one expected picture serves all the
// passes. The blank at row 12 in the VE column is that shared position, next to the blank left by
// SD in the column before it.
TEST(CheckOffPageTest, SectionPageWithTheSharedYukonPosition) {
  for (const char* yukon : {"YUK", "YU", "NWT"}) {
    SCOPED_TRACE(yukon);
    // A new harness for each spelling gives an empty screen, so a blot left by the pass before
    // cannot make this one succeed.
    Harness h;
    LoggerState state = Contest("NOVEMBER SWEEPSTAKES", {"EMA", "SFL", "PAC", yukon, "SD"});
    state.score.check_off.dx_lines[0] = "CT91  ";
    // With no key queued the page is still waiting when the script runs out, so Run's result is
    // not tested here; the picture is complete by then, as the drawing comes before the wait.
    h.Run([&] { ShowCheckOffPage(h.platform, state.settings.contest, state.score.check_off); });
    testing::ExpectVisibleScreen(h, R"(
                       SECTION MULTIPLIER CHECK OFF LIST
│                                                                              │
│ 1      2      3      4      5      6      7      8      9      0      VE     │
│                                                                              │
│ CT     ENY    DE     AL     AR     EB     AZ     MI     IL     CO     MAR    │
│        NLI    EPA    GA     LA     LAX    EWA    OH     IN     IA     PQ     │
│ ME     NNJ    MDC    KY     MS     ORG    ID     WV     WI     KS     ON     │
│ NH     SNJ    WPA    NC     NM     SB     MT                   MN     MB     │
│ RI     WNY           NFL    NTX    SCV    NV                   MO     SK     │
│ VT                   SC     OK     SDG    OR                   NE     AB     │
│ WMA                         STX    SF     UT                   ND     BC     │
│                      TN     WTX    SJV    WWA                                │
│                      VA            SV     WY                                 │
│                      PR                   AK                                 │
│                      VI                                                      │
│                                                                              │
│DX Stations ──────────────────────────────────────────────────────────────────┤
│CT91                                                                          │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
)");
  }
}

// The two lines printed first tell clearing from keeping. Row 10 lies inside the frame, between
// the rows of zones 4 and 5, and its old text must vanish, while row 24 lies below the frame's
// bottom on row 23 and must survive.
TEST(CheckOffPageTest, ItuZonePageKeepsTheRowsBelowItsFrame) {
  Harness h;
  h.screen.Print(10, 30, "main screen text");
  h.screen.Print(24, 1, "printer fault line");
  // The zones chosen cover the ends and the turns of the layout. Zones run down in tens on every
  // second row from row 3, so 1 is the top of the first column, 10 its foot on row 21, 40 the foot
  // of the fourth, and 75 the last zone of the short final column on row 11.
  LoggerState state = Contest("IARU HF WORLD CHAMPIONSHIP", {"1", "8", "10", "40", "75"});
  // A zone with a leading zero, and the DX lines, which only the state and
  // section pages show, change nothing here.
  state.score.check_off.dx_lines[0] = "08  ";
  h.Run([&] { ShowCheckOffPage(h.platform, state.settings.contest, state.score.check_off); });
  testing::ExpectVisibleScreen(h, R"(
                                   ITU ZONES
│                                                                              │
│                 11      21      31      41      51      61      71           │
│                                                                              │
│          2      12      22      32      42      52      62      72           │
│                                                                              │
│          3      13      23      33      43      53      63      73           │
│                                                                              │
│          4      14      24      34      44      54      64      74           │
│                                                                              │
│          5      15      25      35      45      55      65                   │
│                                                                              │
│          6      16      26      36      46      56      66                   │
│                                                                              │
│          7      17      27      37      47      57      67                   │
│                                                                              │
│                 18      28      38      48      58      68                   │
│                                                                              │
│          9      19      29      39      49      59      69                   │
│                                                                              │
│                 20      30              50      60      70                   │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
printer fault line
)");
  // Single-digit zones stand in column 12. Zone 10 has its units digit there too, so its number
  // starts at column 11, and a blot placed at column 12 would leave the leading 1 visible.
  EXPECT_EQ(h.Fg(21, 11), 0);  // zone 10, one column left of the others
  EXPECT_EQ(h.Fg(21, 12), 0);
  // Zone 20, the next number on the row, starts at column 19 and is not worked, so the blot over
  // zone 10 must not run on into it.
  EXPECT_EQ(h.Fg(21, 19), kYellow);
}

// Both contests must choose the same zone table and draw the same page, so the expected picture is
// written once. Zones run down in fives here, on every second row from row 7: zone 14 is the
// fourth of the third column, which gives row 7 + 2 * 3 = 13.
TEST(CheckOffPageTest, CqZonePage) {
  for (const char* contest : {"CQ WORLDWIDE DX CONTEST", "CQ WORLDWIDE RTTY CONTEST"}) {
    SCOPED_TRACE(contest);
    Harness h;
    // Zones 5 and 10 share the bottom row of the table, one with a single digit and one with two,
    // and 40 is the table's last position.
    LoggerState state = Contest(contest, {"5", "10", "14", "40"});
    h.Run([&] { ShowCheckOffPage(h.platform, state.settings.contest, state.score.check_off); });
    testing::ExpectVisibleScreen(h, R"(
                        CQ ZONES STILL TO BE CONTACTED
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│          1      6      11      16      21      26      31      36            │
│                                                                              │
│          2      7      12      17      22      27      32      37            │
│                                                                              │
│          3      8      13      18      23      28      33      38            │
│                                                                              │
│          4      9              19      24      29      34      39            │
│                                                                              │
│                        15      20      25      30      35                    │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
)");
    // A zone is blotted by two blanks in black over its number.
    EXPECT_EQ(h.Text(15, 18, 2), "  ");
    // Zone 10 is the fifth of the second column, so it stands on row 7 + 2 * 4 = 15. Its units
    // digit lines up with zones 6 to 9 in column 19, which puts its first digit in column 18.
    EXPECT_EQ(h.Fg(15, 18), 0);
    EXPECT_EQ(h.Fg(15, 19), 0);
  }
}

// A worked list shorter than the table (a contest changed from the options
// menu, say) leaves the rest of the table to be worked.
TEST(CheckOffPageTest, WorkedListShorterThanTheTable) {
  Harness h;
  LoggerState state = Contest("NOVICE ROUNDUP", {});
  // This replaces the full-length list made by Contest with a single entry. The page therefore has
  // to compare a position with the list's length before reading it, and take a position past the
  // end as not worked.
  state.score.check_off.worked = {true};
  h.Run([&] { ShowCheckOffPage(h.platform, state.settings.contest, state.score.check_off); });
  // Position 0 is drawn at row 5, column 3, and is blotted; position 1, just below it, is the
  // first one past the end of the list and must still be shown in yellow.
  EXPECT_EQ(h.Fg(5, 3), 0);
  EXPECT_EQ(h.Fg(6, 3), kYellow);
  // The shared position lies far beyond the end of the short list, and while it is still to be
  // worked it appears under its joint name.
  EXPECT_EQ(h.Text(12, 73, 6), "YU/NWT");
  EXPECT_EQ(h.Fg(12, 73), kYellow);
}

// A contest may have a page of another sort and still have no check-off table: JUNE VHF QSO PARTY
// gets the grid squares from F9, yet this call must leave the screen alone for it.
TEST(CheckOffPageTest, ContestWithoutATableShowsNothingAndWaitsForNothing) {
  for (const char* contest : {"ARRL INTERNATIONAL DX CONTEST", "JUNE VHF QSO PARTY", "MY OWN TEST"}) {
    SCOPED_TRACE(contest);
    Harness h;
    h.screen.Print(5, 5, "untouched");
    LoggerState state;
    state.settings.contest = contest;
    // No key is queued, so a true result proves that the call returned without waiting for one.
    EXPECT_TRUE(h.Run([&] { ShowCheckOffPage(h.platform, state.settings.contest, state.score.check_off); }));
    // The dump ends each of the 25 rows with a newline and drops trailing blanks. Row 5, column 5
    // therefore follows four newlines and four blanks, and 21 newlines close rows 5 to 25.
    EXPECT_EQ(h.Dump(), "\n\n\n\n    untouched" + std::string(21, '\n'));
  }
}

// An entry on every band the page knows, one on a band it does not know,
// an empty one, a grid longer than four characters, and the list filled to
// index 101: index 100 stands on the frame's bottom row, 101 nowhere.
TEST(GridSquarePageTest, EntriesByIndexWithTheirBands) {
  Harness h;
  Multipliers m;
  // An entry is a band code, the byte 1 and the grid. The literals are split after \x01 because a
  // hex escape takes in all the hex digits that follow: written in one piece, the F of FN42 or the
  // E of EM12 would become part of the escape.
  m.texts = {" 4\x01" "FN42", " 5\x01" "FN31", " 6\x01" "EM12", " 7\x01" "FN20", " 8\x01" "FN42",
             " 9\x01" "FN42", " 18\x01" "FN42", " 13\x01" "FN42", " 8\x01" "ABCDE"};
  // Nine entries are already in the list, so starting at 9 makes the number in the text equal to
  // the index. A misplaced entry can then be read straight off the picture: index i stands in
  // column group i / 20 on row 3 + i % 20, up to 99.
  for (int i = 9; i <= 101; ++i) m.texts.push_back(" 9\x01X" + ZeroPadded(i, 3));
  // Index 30 is the second group's row 3 + 10 = 13. It must stay blank there while its neighbours
  // keep their places, so an empty entry uses up its position instead of closing the gap.
  m.texts[30].clear();
  h.keys.Press(' ');
  EXPECT_TRUE(h.Run([&] { ShowGridSquarePage(h.platform, m); }));
  // Code 13 at index 7 leaves row 10 blank, because the page has no name for that band, and ABCDE
  // is shown by its last four characters. Index 100 continues the fifth group downwards onto row
  // 23, over the frame.
  testing::ExpectScreen(h, R"(
                                 GRID SQUARES
│              │               │               │               │               │
│FN42 - 23 Cm  │ X020 - 6 Mtr  │ X040 - 6 Mtr  │ X060 - 6 Mtr  │ X080 - 6 Mtr  │
│FN31 - 33 Cm  │ X021 - 6 Mtr  │ X041 - 6 Mtr  │ X061 - 6 Mtr  │ X081 - 6 Mtr  │
│EM12 - 70 Cm  │ X022 - 6 Mtr  │ X042 - 6 Mtr  │ X062 - 6 Mtr  │ X082 - 6 Mtr  │
│FN20 - 1¼ Mtr │ X023 - 6 Mtr  │ X043 - 6 Mtr  │ X063 - 6 Mtr  │ X083 - 6 Mtr  │
│FN42 - 2 Mtr  │ X024 - 6 Mtr  │ X044 - 6 Mtr  │ X064 - 6 Mtr  │ X084 - 6 Mtr  │
│FN42 - 6 Mtr  │ X025 - 6 Mtr  │ X045 - 6 Mtr  │ X065 - 6 Mtr  │ X085 - 6 Mtr  │
│FN42 - EXTRA  │ X026 - 6 Mtr  │ X046 - 6 Mtr  │ X066 - 6 Mtr  │ X086 - 6 Mtr  │
│              │ X027 - 6 Mtr  │ X047 - 6 Mtr  │ X067 - 6 Mtr  │ X087 - 6 Mtr  │
│BCDE - 2 Mtr  │ X028 - 6 Mtr  │ X048 - 6 Mtr  │ X068 - 6 Mtr  │ X088 - 6 Mtr  │
│X009 - 6 Mtr  │ X029 - 6 Mtr  │ X049 - 6 Mtr  │ X069 - 6 Mtr  │ X089 - 6 Mtr  │
│X010 - 6 Mtr  │               │ X050 - 6 Mtr  │ X070 - 6 Mtr  │ X090 - 6 Mtr  │
│X011 - 6 Mtr  │ X031 - 6 Mtr  │ X051 - 6 Mtr  │ X071 - 6 Mtr  │ X091 - 6 Mtr  │
│X012 - 6 Mtr  │ X032 - 6 Mtr  │ X052 - 6 Mtr  │ X072 - 6 Mtr  │ X092 - 6 Mtr  │
│X013 - 6 Mtr  │ X033 - 6 Mtr  │ X053 - 6 Mtr  │ X073 - 6 Mtr  │ X093 - 6 Mtr  │
│X014 - 6 Mtr  │ X034 - 6 Mtr  │ X054 - 6 Mtr  │ X074 - 6 Mtr  │ X094 - 6 Mtr  │
│X015 - 6 Mtr  │ X035 - 6 Mtr  │ X055 - 6 Mtr  │ X075 - 6 Mtr  │ X095 - 6 Mtr  │
│X016 - 6 Mtr  │ X036 - 6 Mtr  │ X056 - 6 Mtr  │ X076 - 6 Mtr  │ X096 - 6 Mtr  │
│X017 - 6 Mtr  │ X037 - 6 Mtr  │ X057 - 6 Mtr  │ X077 - 6 Mtr  │ X097 - 6 Mtr  │
│X018 - 6 Mtr  │ X038 - 6 Mtr  │ X058 - 6 Mtr  │ X078 - 6 Mtr  │ X098 - 6 Mtr  │
│X019 - 6 Mtr  │ X039 - 6 Mtr  │ X059 - 6 Mtr  │ X079 - 6 Mtr  │ X099 - 6 Mtr  │
└──────────────┴───────────────┴───────────────┴───────────────┴─X100 - 6 Mtr──┘
)");
  EXPECT_EQ(h.Fg(3, 2), kYellow);
  // Row 10 of the first group is the one left blank for the unknown band, and the divider beside
  // it must still be there in the frame's colour.
  EXPECT_EQ(h.Fg(10, 16), kGreen);
  EXPECT_EQ(h.Fg(23, 64), kGreen);
  EXPECT_EQ(h.Dump().find("X101"), std::string::npos);
}

// F9 on the main screen: the pages of the contest's kind, each waiting for
// a key, then the main screen again.
TEST(F9Test, PagesOfEachKindOfContestThenTheMainScreen) {
  // The title list also sets how many keys are sent. A page too many would stay on the screen
  // waiting for its key and fail the main-screen checks at the end, and a page too few would put
  // the main screen's first row among the titles.
  struct {
    const char* contest;
    std::vector<std::string> titles;  // the title row of each page, in order
  } kCases[] = {
      {"JUNE VHF QSO PARTY", {"GRID SQUARES"}},
      {"ARRL UHF CONTEST", {"GRID SQUARES"}},
      {"ARRL 10-METER CONTEST", {"STATE MULTIPLIER CHECK OFF LIST"}},
      {"FIELD DAY", {"SECTION MULTIPLIER CHECK OFF LIST"}},
      {"IARU HF WORLD CHAMPIONSHIP", {"ITU ZONES"}},
      {"CQ WORLDWIDE DX CONTEST", {"CQ ZONES STILL TO BE CONTACTED"}},
      {"ARRL INTERNATIONAL DX CONTEST", {}},
      {"CQ PREFIX CONTEST", {}},
      {"MY OWN TEST", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.contest);
    Harness h;
    LoggerState state;
    state.settings.contest = c.contest;
    state.settings.exch2_name = "RST";
    state.settings.own_call = "W1AW";
    RedrawMainScreen(h.platform, state);
    std::vector<std::string> titles;
    h.keys.Wait(0.1).Keys("<f9>");
    for (size_t i = 0; i < c.titles.size(); ++i) {
      // The title is read by a step of the script, since it has to be taken while the page is up,
      // before the blank that follows dismisses it.
      h.keys.Do([&] { titles.push_back(Trim(h.Text(1, 1, 80))); }).Press(' ');
    }
    // The pause gives the entry loop time to put the main screen back after the last key, before
    // the script ends and the screen is examined.
    h.keys.Wait(0.1);
    h.Run([&] { RunEntryLoop(h.platform, state); });
    EXPECT_EQ(titles, c.titles);
    // The call sign and the totals heading belong to the main screen, so finding them shows that
    // it was redrawn after a page, or left standing where F9 has no page to show.
    EXPECT_EQ(h.Text(4, 69, 4), "W1AW");
    EXPECT_EQ(h.Text(6, 64, 15), "Total  Contacts");
  }
}

}  // namespace
}  // namespace dorva
