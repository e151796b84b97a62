// The screens of the reports program's shell against golden screens laid out
// by hand: the title, the PATH screen, the four menu pages, the report
// chooser and the band and mode pickers.
#include <gtest/gtest.h>

#include "reports/menus.h"
#include "reports/reports.h"
#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "tests/reports/reports_support.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;
using testing::SessionIn;
using testing::WriteContest;

// The title screen is called on its own with no key scripted, so the screen compared is the one it
// leaves after drawing. The newline that opens the raw string is not a row: the four empty lines
// after it are rows 1 to 4 and the double box starts on row 5. The colour checks below count their
// rows in the same way.
TEST(ShellScreensTest, TitleGolden) {
  Harness h;
  h.Run([&] { ReportsTitleScreen(h.platform); });
  testing::ExpectScreen(h, R"(




                          ╔═══════════════════════╗
                          ║ ╔═══════════════════╗ ║
                          ║ ║       DORVA       ║ ║
                          ║ ║    CONTEST LOG    ║ ║
                          ║ ║                   ║ ║
                          ║ ║  REPORTS PROGRAM  ║ ║
                          ║ ╚═══════════════════╝ ║
                          ╚═══════════════════════╝

                                 Version E.3


                ┌────────────────────────────────────────────┐
                │ DORVA CONTEST LOG, a free software project │
                └────────────────────────────────────────────┘
)");
  // The golden text holds characters but no colours, so single cells are sampled by row and
  // column, both counted from 1. Column 37 of row 7 is the D of DORVA: 26 blanks, the two box
  // sides with a blank between them and 7 more blanks come before it, 36 cells.
  EXPECT_EQ(h.Fg(7, 37), kYellow);
  EXPECT_EQ(h.Fg(5, 27), kGreen);
  // On row 18 the side of the lower box stands in column 17 and its text starts in column 19, so
  // this pair of checks tells the yellow text from the green frame.
  EXPECT_EQ(h.Fg(18, 19), kYellow);
  EXPECT_EQ(h.Fg(18, 17), kGreen);
}

// This goes through RunReports instead of calling the screen directly, so it also covers the step
// from the title to the PATH question. The options are empty and give no path, which leaves the
// question open for an answer.
TEST(ShellScreensTest, PathScreenGolden) {
  Harness h;
  // The blank dismisses the title, and "a:" is typed without Enter. The answer is still open when
  // the keys run out, so the golden screen shows it echoed after the question; with Enter the
  // program would go on to the MISCELLANEOUS page.
  h.keys.Press(' ').Type("a:");
  h.Run([&] { RunReports(h.platform, {}); });
  testing::ExpectScreen(h, R"(

  Enter the PATH for the data:

  DORVA_1.DTA, DORVA_2.DTA and DORVACON.FIG must be present or
  File not Found error will be shown

  Examples: C:\FIELDDAY
            A:
            D:\CONTEST\1990



      Which PATH? a:




              ╔══════════════════════════════════════════════════╗
              ║ Please print out and read all the documentation. ║
              ╟──────────────────────────────────────────────────╢
              ║         Have you run the set-up program?         ║
              ╚══════════════════════════════════════════════════╝
)");
  // Column 15 of row 20 is the left end of the rule between the two notices, part of the frame;
  // column 17 of row 19 is the P of "Please".
  EXPECT_EQ(h.Fg(20, 15), kGreen);
  EXPECT_EQ(h.Fg(19, 17), kYellow);
}

TEST(ShellScreensTest, TheFourPagesGolden) {
  struct {
    Page page;
    const char* golden;
  } kCases[] = {
      {Page::kSubmissions1, R"(
                             ╔═══════════════════╗
┌────────────────────────────╢   SUBMISSIONS 1   ╟─────────────────────────────┐
│                            ╚═════════╤═════════╝                             │
│                                      │                                       │
│ (A) Field Day                        │ (I) January VHF Sweepstakes           │
│                                      │                                       │
│ (B) VHF/UHF Spring Sprints           │ (J) September VHF QSO Party           │
│                                      │                                       │
│ (C) June VHF QSO Party               │ (K) ARRL International DX Contest     │
│                                      │                                       │
│ (D) IARU HF World Championship       │ (L) ARRL 160-Meter Contest            │
│                                      │                                       │
│ (E) ARRL UHF Contest                 │ (M) ARRL 10-Meter Contest             │
│                                      │                                       │
│ (F) ARRL RTTY Roundup                │ (N)                                   │
│                                      │                                       │
│ (G) Novice Roundup                   │ (O)                                   │
│                                      │                                       │
│ (H) November Sweepstakes             │ (P) Submissions 2 Directory  (Q) Quit │
│                                      │                                       │
│                                      │                                       │
└────────────────────────────────────DORVA─────────────────────────────────────┘
 Make your selection here...
)"},
      {Page::kSubmissions2, R"(
                             ╔═══════════════════╗
┌────────────────────────────╢   SUBMISSIONS 2   ╟─────────────────────────────┐
│                            ╚═════════╤═════════╝                             │
│                                      │                                       │
│ (A) Generic Contest                  │ (I)                                   │
│                                      │                                       │
│ (B) CQ World Wide DX Contest         │ (J)                                   │
│                                      │                                       │
│ (C) CQ 160-Meter Contest             │ (K)                                   │
│                                      │                                       │
│ (D) CQ World Wide Prefix Contest     │ (L)                                   │
│                                      │                                       │
│ (E) CQ World Wide RTTY DX Contest    │ (M)                                   │
│                                      │                                       │
│ (F)                                  │ (N)                                   │
│                                      │                                       │
│ (G)                                  │ (O)                                   │
│                                      │                                       │
│ (H)                                  │ (P) Miscellaneous Directory  (Q) Quit │
│                                      │                                       │
│                                      │                                       │
└────────────────────────────────────DORVA─────────────────────────────────────┘
 Make your selection here...
)"},
      {Page::kMiscellaneous, R"(
                             ╔═══════════════════╗
┌────────────────────────────╢   MISCELLANEOUS   ╟─────────────────────────────┐
│                            ╚═════════╤═════════╝                             │
│                                      │                                       │
│ (A) Setup Program, Configure Printer │ (I) Zone, Prefix and Country Test     │
│                                      │                                       │
│ (B) Test Disk                        │ (J)                                   │
│                                      │                                       │
│ (C) DOS Shell, type [EXIT] to return │ (K)                                   │
│                                      │                                       │
│ (D) Fix the Contact Listing          │ (L)                                   │
│                                      │                                       │
│ (E) Re-Dupe (Generates DORVA-3.DTA)  │ (M)                                   │
│                                      │                                       │
│ (F) Convert the data (DORVA-5.DTA)   │ (N)                                   │
│                                      │                                       │
│ (G) Change the PATH                  │ (O)                                   │
│                                      │                                       │
│ (H) QSL Labels                       │ (P) Docs & Text Directory    (Q) Quit │
│                                      │                                       │
│                                      │                                       │
└────────────────────────────────────DORVA─────────────────────────────────────┘
 Make your selection here...
)"},
      {Page::kDocsAndText, R"(
                             ╔═══════════════════╗
┌────────────────────────────╢    DOCS & TEXT    ╟─────────────────────────────┐
│                            ╚═════════╤═════════╝                             │
│                                      │                                       │
│ (A) Listing of program features      │ (I) Blank Logging Sheets              │
│                                      │                                       │
│ (B) Overview of the programs         │ (J) UTC Converstion Chart             │
│                                      │                                       │
│ (C) Commands Card                    │ (K) CW Reference Sheet                │
│                                      │                                       │
│ (D) Section Abbreviations            │ (L)                                   │
│                                      │                                       │
│ (E) Post Office Abbreviations        │ (M) Main Program Documentation        │
│                                      │                                       │
│ (F) Standard Contest Guidelines      │ (N) Report Program Documentation      │
│                                      │                                       │
│ (G) Club Competition Rules           │ (O)                                   │
│                                      │                                       │
│ (H) Suggestion Form                  │ (P) Submissions 1 Directory  (Q) Quit │
│                                      │                                       │
│                                      │                                       │
└────────────────────────────────────DORVA─────────────────────────────────────┘
 Make your selection here...
)"},
  };
  for (const auto& c : kCases) {
    // The four golden screens look much alike, so a failure carries the title of the page it
    // belongs to.
    SCOPED_TRACE(PageOf(c.page).title);
    Harness h;
    ReportsSession session = SessionIn(h.DataDir());
    // Starting at the page under test skips the title, the PATH screen and the walk round the
    // ring. With no key scripted the menu is still waiting when Run returns, so the page stands;
    // quitting would have cleared it.
    h.Run([&] { RunMenus(h.platform, session, c.page); });
    testing::ExpectScreen(h, c.golden);
    // The same five cells serve all the pages, as only the texts differ: the frame's corner, the D
    // of DORVA after 37 cells of the bottom edge, the start of the title, the bracket of (A) and
    // the M of "Make". The title's field starts in column 31 with a padding blank, so that check
    // rests on colour alone.
    EXPECT_EQ(h.Fg(2, 1), kGreen);
    EXPECT_EQ(h.Fg(22, 38), kCyan);
    EXPECT_EQ(h.Fg(2, 31), kYellow);
    EXPECT_EQ(h.Fg(5, 3), kYellow);
    EXPECT_EQ(h.Fg(23, 2), kYellow);
  }
}

TEST(ShellScreensTest, ReportChooserGolden) {
  Harness h;
  ReportsSession session = SessionIn(h.DataDir());
  // The question takes its contest name from the header file, not from the menu entry. The name
  // written here differs from the entry's "Field Day", so a chooser that showed the entry's text
  // would fail.
  WriteContest(session.path, "ARRL FIELD DAY");
  h.keys.Press('a');
  h.Run([&] { RunMenus(h.platform, session, Page::kSubmissions1); });
  testing::ExpectScreen(h, R"(


Which report do you want for the ARRL FIELD DAY contest?

    (A) Summary Sheet

    (B) Dupe Sheet

    (C) Log Sheet - All

    (D) Log Sheet - By Band

    (E) Log Sheet - By Mode

    (F) Hour/Band Breakdown

    (G) Return to the Submissions 1 Directory

    (Q) or (X) Quit to DOS



Make your Selection
)");
  EXPECT_EQ(h.Fg(3, 1), kYellow);
  // The chooser acts on a single key and echoes nothing, so it hides the cursor. The pickers
  // differ: they take a typed answer that ends with Enter.
  EXPECT_FALSE(h.screen.cursor_visible());
}

TEST(ShellScreensTest, BandPickerGolden) {
  Harness h;
  // No header is written, since nothing on the picker comes from it and the chooser on the way
  // there also works without one.
  ReportsSession session = SessionIn(h.DataDir());
  // Each key answers a different screen: 'a' takes Field Day on the page, 'd' the log sheet by
  // band in the chooser, and 'k' is the picker's own answer. Without Enter it stays on the
  // question line; Enter would print the 20 m sheet and go back to SUBMISSIONS 1.
  h.keys.Press('a').Press('d').Press('k');
  h.Run([&] { RunMenus(h.platform, session, Page::kSubmissions1); });
  testing::ExpectScreen(h, R"(
                                SELECT THE BAND



  (A) 23 Centimeters                      (H) 12 Meters

  (B) 33 Centimeters                      (I) 15 Meters

  (C) 70 Centimeters                      (J) 17 Meters

  (D) 1.25 Meters                         (K) 20 Meters

  (E) 2 Meters                            (L) 30 Meters

  (F) 6 Meters                            (M) 40 Meters

  (G) 10 Meters                           (N) 80 Meters

                                          (O) 160 Meters


  Which band? k
)");
  // The blanks of the title bar look the same as empty cells in the golden text, so both ends of
  // the bar are checked by background. The title itself starts in column 33, black on white, and
  // the last column of the row stays outside the bar.
  EXPECT_EQ(h.Bg(1, 1), kWhite);
  EXPECT_EQ(h.Fg(1, 33), 0);
  EXPECT_EQ(h.Bg(1, 79), kWhite);
  EXPECT_EQ(h.Bg(1, 80), 0);  // 32 + 15 + 32 cells
  EXPECT_EQ(h.Fg(5, 3), kYellow);
}

TEST(ShellScreensTest, ModePickerGolden) {
  Harness h;
  ReportsSession session = SessionIn(h.DataDir());
  // The route is the band picker's, with 'e' for the sheet by mode. No answer is typed, so the
  // question line ends at its question mark.
  h.keys.Press('a').Press('e');
  h.Run([&] { RunMenus(h.platform, session, Page::kSubmissions1); });
  testing::ExpectScreen(h, R"(
                                SELECT THE MODE



  (A) Voice

  (B) CW

  (C) RTTY

  (D) SSTV

  (E) Packet

  (F) Amtor




  Which Mode?
)");
  // This bar is one cell longer than the band picker's and reaches the screen's edge. Drawing both
  // titles with one shared width would break one of the two tests.
  EXPECT_EQ(h.Bg(1, 80), kWhite);  // 32 + 15 + 33 cells
  EXPECT_EQ(h.Fg(1, 33), 0);
}

}  // namespace
}  // namespace dorva
