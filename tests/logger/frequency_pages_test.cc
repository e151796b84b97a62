// The frequency allocation pages: every band of Alt-A to Alt-O, a band page
// whole, the pages of L and E, and the keys that lead there.
#include "logger/frequency_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text.h"
#include "logger/options_menu.h"
#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::ExpectScreen;
using testing::Harness;

// The menu's title has 12 letters centred on column 40, so it starts at column 34. Finding it
// there after a run shows that control came back from the page to the menu, which drew itself
// again.
bool AtMenu(const Harness& h) { return h.Text(1, 34, 12) == "OPTIONS MENU"; }

TEST(FrequencyPagesTest, EveryAltKeyOfTheMenuOpensItsBandsPage) {
  struct {
    char letter;
    // The blanks on either side of the title in the bar. With the title and the five characters of
    // "1/90 " they fill the row: 31 + 18 + 26 + 5 = 80 for the 33 centimetre page. The 23
    // centimetre page comes to 79 and is padded to 80 by Fit.
    int before;
    const char* title;
    int after;
    const char* first_line;  // row 17, or row 18 on the pages with two CW ranges
  } kCases[] = {
      {'A', 31, "23 CENTIMETER BAND", 25, "1240 to 1300 MHz - N0N,A1A,A2A,A2B,A3E,A3C,A3F,F1B,"},
      {'B', 31, "33 CENTIMETER BAND", 26, "902.0 to 928.0 MHz - N0N,A1A,A2A,A2B,A3E,A3C,A3F,F1B,"},
      {'C', 31, "70 CENTIMETER BAND", 26, "420.0 to 450.0 MHz - N0N,A1A,A2A,A2B,A3E,A3C,A3F,F1B,"},
      {'D', 32, "1.25 METER BAND", 28, "220.0 to 225.0 MHz - N0N,A1A,A2A,A2B,A3E,A3C,A3F,F1B,"},
      {'E', 34, "2 METER BAND", 29, "144.0 to 148.0 MHz - A1A."},
      {'F', 34, "6 METER BAND", 29, "50.0 to 54.0 MHz - A1A."},
      {'G', 33, "10 METER BAND", 29, "28.0 to 29.7 MHz - A1A."},
      {'H', 33, "12 METER BAND", 29, "24.890 to 24.990 MHz - A1A."},
      {'I', 33, "15 METER BAND", 29, "21.0 to 21.45 MHz - A1A."},
      {'J', 33, "17 METER BAND", 29, ""},
      {'K', 33, "20 METER BAND", 29, "14.00 to 14.35 MHz - A1A."},
      {'L', 33, "30 METER BAND", 29, "10.10 to 10.15 MHz - A1A,F1B."},
      {'M', 33, "40 METER BAND", 29, "7.000 to 7.300 MHz - A1A."},
      {'N', 33, "80 METER BAND", 29, "3.50 to 4.00 MHz - A1A."},
      {'O', 33, "160 METER BAND", 28, "1.80 to 2.00 MHz - A1A,F1B,A3E,F3E,G3E,A3C,F3C,A3F,F3F."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    Harness h;
    LoggerState state;
    std::string title_bar, first_line;
    int title_fg = -1, title_bg = -1;
    // On these four pages a second line of CW ranges pushes the emission lines down by one row.
    const bool two_ranges = c.letter == 'I' || c.letter == 'K' || c.letter == 'M' || c.letter == 'N';
    const int line_row = two_ranges ? 18 : 17;
    // The callback runs when the script reaches it, after the Alt key has been taken and before
    // 'x' is, so it sees the finished page. Reading the screen after Run would find the menu
    // instead.
    h.keys.Ext(scan::Alt(c.letter)).Do([&] {
      title_bar = h.Text(1, 1, 80);
      // This column is the last letter of the title, for example 80 - 26 - 5 = 49 = 31 + 18 on the
      // 33 centimetre page. On the 23 centimetre page it is the blank just after the title, which
      // has the same colours.
      title_fg = h.Fg(1, 80 - c.after - 5);
      title_bg = h.Bg(1, 1);
      first_line = h.screen.Row(line_row);
    });
    h.keys.Press('x');
    h.Run([&] { RunOptionsMenu(h.platform, state); });
    EXPECT_EQ(title_bar, Fit(Blanks(c.before) + c.title + Blanks(c.after) + "1/90 ", 80));
    EXPECT_EQ(title_fg, 0);
    EXPECT_EQ(title_bg, kWhite);
    // Only the start of the row is compared, because the limitations column follows further right.
    // The empty text of the 17 metre page matches whatever the row holds; the test with the lower
    // case 'l' looks at that page.
    EXPECT_EQ(first_line.substr(0, std::string_view(c.first_line).size()), c.first_line);
    EXPECT_TRUE(AtMenu(h));
  }
}

TEST(FrequencyPagesTest, FifteenMetrePageWithItsTwoRangeClasses) {
  Harness h;
  // No key is queued, so the page is still waiting on the screen when Run comes back and can be
  // read directly.
  h.Run([&] { FrequencyPages(h.platform, "15"); });
  ExpectScreen(h, R"(
                                 15 METER BAND                             1/90

               CODE                               VOICE

NOVICE        21.1 to 21.2 MHz                   Not Available

TECHNICIAN    21.1 to 21.2 MHz                   Not Available

GENERAL       21.025 to 21.200 MHz               21.300 to 21.450 MHz
              and 21.300 to 21.450 MHz

ADVANCED      21.025 to 21.200 MHz               21.225 to 21.450 MHz
              and 21.225 to 21.450 MHz

EXTRA         21.000 to 21.450 MHz               21.200 to 21.450 MHz

 EMMISSIONS ALLOWED                                                 LIMITATIONS
21.0 to 21.45 MHz - A1A.                                                NONE
21.0 to 21.20 MHz - F1B.                                                 #4
21.2 to 21.45 MHz - A3E,F3E,A3C,F3C,A3F,F3F.                             #3

Press L for limitations or E for emissions designators or -
Press any key to continue...
)");
  // Black on white marks the headings, including the blanks beside the words: columns 15 and 20 of
  // row 3 lie on either side of CODE. In row 17 the white stops between the two headings, so
  // column 21 is yellow on black while column 80 is white again.
  struct {
    int row, col, fg, bg;
  } kColours[] = {
      {3, 15, 0, kWhite},       {3, 20, 0, kWhite},      {3, 50, 0, kWhite},
      {17, 1, 0, kWhite},       {17, 80, 0, kWhite},     {17, 21, kYellow, 0},
      {5, 1, kYellow, 0},       {10, 15, kYellow, 0},    {20, 74, kYellow, 0},
      {22, 1, kYellow, 0},      {23, 1, kYellow, 0},
  };
  for (const auto& c : kColours) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    EXPECT_EQ(h.Fg(c.row, c.col), c.fg);
    EXPECT_EQ(h.Bg(c.row, c.col), c.bg);
  }
}

TEST(FrequencyPagesTest, LowerCaseLOpensTheLimitationsEvenWithoutEmissionLines) {
  Harness h;
  std::string seventeen;
  // The dump is queued ahead of 'l' because the limitations page replaces the band page. The 'x'
  // then closes the limitations, and as no menu draws over them here they can still be read after
  // Run.
  h.keys.Do([&] { seventeen = h.Dump(); }).Press('l').Press('x');
  EXPECT_TRUE(h.Run([&] { FrequencyPages(h.platform, "17"); }));
  // The band's own lines are looked for first. In the search after it, seven line ends lead from
  // row 15 to row 22, so rows 16 to 21 must be empty; a single emission line among them would
  // break the match.
  EXPECT_NE(seventeen.find("GENERAL       18.068 to 18.168 MHz               18.110 to 18.168 MHz"),
            std::string::npos);
  // No emission line between the headings of row 15 and the prompt of row 22.
  EXPECT_NE(seventeen.find(" EMMISSIONS ALLOWED" + Blanks(49) + "LIMITATIONS" + std::string(7, '\n') +
                           "Press L"),
            std::string::npos)
      << seventeen;
  ExpectScreen(h, R"(
                            LIMITATIONS of EMMISSIONS                      1/90

(1) The use of emmissions A3E, F3E, and G3E in this band is limited to Amateur
    Radio stations located in Regions 1 & 3, and Amateur Radio stations located
    within Region 2 which are west of 130 degrees west longitude.

(2) The emmission letters K, L, M, Q, V, W, and X may also be used in place of
    the letter P for pulsed radars.

(3) J3E, R3E, and H3E emmissions may also be used.

(4) Novice and Technician class radio operators may not use F1B emmissions on
    this band.









Press any key to continue...
)");
  EXPECT_EQ(h.Bg(1, 30), kWhite);
  EXPECT_EQ(h.Fg(3, 1), kYellow);
}

TEST(FrequencyPagesTest, EWalksTheThreeDesignatorPagesOneKeyEach) {
  Harness h;
  LoggerState state;
  std::vector<std::string> titles;
  std::string second;
  // Shared by three steps of the script. It captures titles by reference, so each call adds the
  // bar of the page then on view, in the order of the keys.
  auto title = [&] { titles.push_back(TrimRight(h.Text(1, 1, 80))); };
  h.keys.Ext(scan::Alt('C')).Press('e').Do(title).Press('1').Do(title);
  h.keys.Do([&] { second = h.Dump(); });
  // An extended key such as F1 is enough to leave the last page, just as a character key turns the
  // others.
  h.keys.Press(' ').Do(title).Ext(scan::F(1));
  h.Run([&] { RunOptionsMenu(h.platform, state); });
  // 20 + 25 + 3 + 10 + 17 + 4 = 79 characters; the blank in column 80 is gone because the title
  // callback trims the row.
  auto bar = [](const char* nth) {
    return Blanks(20) + "EMMISSIONS DESIGNATORS - " + nth + " Character" + Blanks(17) + "1/90";
  };
  EXPECT_EQ(titles, (std::vector<std::string>{bar("1st"), bar("2nd"), bar("3rd")}));
  // The bar in row 1 was compared above, so the text is cut after the first line end. The literal
  // therefore begins with the empty row 2 and runs on to the empty rows 24 and 25.
  EXPECT_EQ(second.substr(second.find('\n') + 1), R"(
The second character describes the signal modulating the main carrier.


0 - No modulating signal
1 - A single channel carrying quantized or digital information without the use
    of a modulating subcarrier
2 - A single channel carrying quantized or digital information with the use of
    a modulating subcarrier
3 - A single channel containing analog information
7 - Two or more channels containing quantized or digital information
8 - Two or more channels containing analog information
9 - Composite system with one or more channels containing quantized or digital
    information, together with one or more channels containing analog
    information
X - Cases not otherwise covered





Press any key to continue...


)");
  EXPECT_TRUE(AtMenu(h));  // the third page's key led back to the menu
}

// The name "17.5" begins like the known band "17", so a match by prefix would open a page here.
// The text left on the screen shows that nothing was cleared, and the key still in the queue shows
// that nobody waited for one.
TEST(FrequencyPagesTest, UnknownBandShowsNothingAndReadsNoKey) {
  Harness h;
  h.screen.Print(5, 5, "untouched");
  h.keys.Press('L');
  EXPECT_TRUE(h.Run([&] { FrequencyPages(h.platform, "17.5"); }));
  EXPECT_EQ(h.Text(5, 5, 9), "untouched");
  EXPECT_FALSE(h.keys.empty());
}

}  // namespace
}  // namespace dorva
