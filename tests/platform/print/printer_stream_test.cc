// The paper a printer makes of its byte stream: where each run of text
// lands, in which pitch and width, underlined or not, and on which page.
#include "platform/print/printer_stream.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace dorva {

// gtest finds this by argument-dependent lookup, so it stands in dorva itself; inside the unnamed
// namespace below the lookup would miss it and a failed comparison would not print readable runs.
void PrintTo(const PrintedRun& run, std::ostream* out) {
  *out << "{line " << run.line << ", x " << run.x
       << (run.pitch == Pitch::kCondensed ? ", condensed" : ", pica")
       << (run.double_wide ? ", double" : "") << (run.underline ? ", underlined" : "") << ", \""
       << run.text << "\"}";
}

namespace {

using namespace std::string_literals;

// Positions are whole steps in either pitch, so runs can be compared exactly: 80 pica columns and
// 136 condensed ones both come to 1360 steps.
constexpr int kPica = 17;       // steps of a pica character
constexpr int kCondensed = 10;  // and of a condensed one

// For these helpers x is in steps, not columns, and the two flags are double width, then
// underline.
PrintedRun Pica(int line, int x, std::string text) { return {line, x, Pitch::kPica, false, false, text}; }
PrintedRun Condensed(int line, int x, std::string text) {
  return {line, x, Pitch::kCondensed, false, false, text};
}
PrintedRun Wide(int line, int x, std::string text) { return {line, x, Pitch::kPica, true, false, text}; }
PrintedRun Underlined(int line, int x, std::string text) {
  return {line, x, Pitch::kPica, false, true, text};
}

// A page that is not there gives no runs, so a missing page shows up as a failed comparison and
// not as a read past the end.
std::vector<PrintedRun> RunsOf(const std::vector<PrintedPage>& pages, size_t page = 0) {
  return page < pages.size() ? pages[page].runs : std::vector<PrintedRun>{};
}

std::string LineEnds(int n) {
  std::string ends;
  for (int i = 0; i < n; ++i) ends += "\r\n";
  return ends;
}

// Pages() also holds the page still in progress, so a case needs no closing form feed to have its
// text seen.
std::vector<PrintedPage> Paper(const std::string& bytes) {
  PrinterStream stream;
  stream.Feed(bytes);
  return stream.Pages();
}

// Positions follow from the columns passed. In the underlined blanks case eight underlined
// characters fill columns 0 to 7, a plain blank takes column 8, and B lands at 9 * 17 = 153. In
// the ESC @ case A stands at 3 * 10 = 30 and the head is at 40 after it; the reset leaves the head
// there, so B starts at 40 in pica, and only the next line starts at margin 0.
TEST(PrinterStreamTest, EachCodeChangesThePaperAsThePrinterDoes) {
  struct {
    const char* what;
    // Literals are split after a hex escape when a hex digit follows, since "\x0fAB" would read A
    // and B as part of the escape. Those that hold a NUL need the s suffix, or the string would
    // end at the first NUL.
    std::string bytes;
    // Runs are listed in the order they were printed, not by position: text printed over a line
    // after a lone carriage return is a second run at the same x.
    std::vector<PrintedRun> runs;
  } kCases[] = {
      {"text at pica pitch, lines ended by CR LF", "AB CD\r\nEF\r\n",
       {Pica(0, 0, "AB CD"), Pica(1, 0, "EF")}},
      {"leading blanks leave nothing but move the head", "   X   \r\n",
       {Pica(0, 3 * kPica, "X")}},
      {"SI condenses until DC2", "\x0f" "AB\x12" "CD\r\nEF",
       {Condensed(0, 0, "AB"), Pica(0, 2 * kCondensed, "CD"), Pica(1, 0, "EF")}},
      {"condensed stays on across lines", "\x0f" "A\r\nB\x12",
       {Condensed(0, 0, "A"), Condensed(1, 0, "B")}},
      {"SO is double wide for the rest of the line", "\x0eTITLE\r\nNEXT",
       {Wide(0, 0, "TITLE"), Pica(1, 0, "NEXT")}},
      {"DC4 ends double wide within the line", "\x0e" "A\x14" "B",
       {Wide(0, 0, "A"), Pica(0, 2 * kPica, "B")}},
      {"SO after blanks starts the title where the blanks end", "   \x0eT",
       {Wide(0, 3 * kPica, "T")}},
      {"ESC W is double wide until it is turned off", "\x1bW\x01" "A\r\nB\x1bW0C",
       {Wide(0, 0, "A"), Wide(1, 0, "B"), Pica(1, 2 * kPica, "C")}},
      {"underlined blanks are kept, as the rules of a table",
       "\x1b-\x01| A  |  \x1b-\x00 B\r\n"s,
       {Underlined(0, 0, "| A  |  "), Pica(0, 9 * kPica, "B")}},
      {"underline with the digit forms of on and off", "\x1b-1A\x1b-0B",
       {Underlined(0, 0, "A"), Pica(0, kPica, "B")}},
      {"the left margin is where every line starts", "\x1bl\x05" "AB\r\nCD\x1bl\x00\r\nEF"s,
       {Pica(0, 5 * kPica, "AB"), Pica(1, 5 * kPica, "CD"), Pica(2, 0, "EF")}},
      {"a margin is counted in the pitch in use", "\x0f\x1bl\x0a" "A",
       {Condensed(0, 10 * kCondensed, "A")}},
      {"the table frame of a summary sheet",
       "\x1bl\x17\x1b-\x01| BAND|\r\n|  160| \x1b-\x00\x1bl\x00\r\nX"s,
       {Underlined(0, 23 * kPica, "| BAND|"), Underlined(1, 23 * kPica, "|  160| "),
        Pica(2, 0, "X")}},
      {"a carriage return alone prints over the line", "AB\rCD",
       {Pica(0, 0, "AB"), Pica(0, 0, "CD")}},
      {"a line feed alone also returns to the margin", "AB\nCD", {Pica(0, 0, "AB"), Pica(1, 0, "CD")}},
      {"backspace steps back one character", "AB\bC", {Pica(0, 0, "AB"), Pica(0, kPica, "C")}},
      {"tab stops every eight columns", "A\tB\tC",
       {Pica(0, 0, "A"), Pica(0, 8 * kPica, "B"), Pica(0, 16 * kPica, "C")}},
      {"code page 437 bytes are their characters", "\xc9\xcd\xbb \x81\xe1\xb0",
       {Pica(0, 0, "╔═╗ üß░")}},
      {"ESC @ puts pitch, width, underline and margin back",
       "\x0f\x1bl\x03\x1b-\x01" "A\x1b@B\r\nC",
       {{0, 3 * kCondensed, Pitch::kCondensed, false, true, "A"},
        Pica(0, 3 * kCondensed + kCondensed, "B"), Pica(1, 0, "C")}},
      {"NUL, BEL, DEL and other control bytes print nothing", "A\x00" "B\x07" "C\x7f" "D\x11\x13\x18"s,
       {Pica(0, 0, "ABCD")}},
      {"an unknown ESC command is passed over with its command byte", "\x1bzAB\x1b\x7f" "C",
       {Pica(0, 0, "ABC")}},
      {"ESC commands with parameters take them", "\x1bQ\x50" "A\x1b$\x10\x00" "B\x1b" "C\x00\x0b" "C"s,
       {Pica(0, 0, "ABC")}},
      {"graphics data is passed over by its count",
       "\x1b*\x00\x03\x00xyzA\x1bK\x02\x00\xff\xff" "B\x1b*\x21\x01\x00" "abcC"s,
       {Pica(0, 0, "ABC")}},
      {"a tab list ends at its NUL", "\x1b" "D\x08\x10\x00" "AB"s, {Pica(0, 0, "AB")}},
      {"a tab list without a NUL ends at the longest list", "\x1b" "D" + std::string(32, 'x') + "AB",
       {Pica(0, 0, "AB")}},
      {"a stream that ends inside a code keeps its text", "AB\x1b*\x00\xff\xff"s,
       {Pica(0, 0, "AB")}},
      {"an ESC at the very end", "AB\x1b", {Pica(0, 0, "AB")}},
      {"text past the wide carriage goes on at the next line's margin",
       "\x1bl\x02" + std::string(134, 'X') + "YZ",
       {Pica(0, 2 * kPica, std::string(134, 'X')), Pica(1, 2 * kPica, "YZ")}},
      {"a margin past the carriage is not taken", "\x1bl\xc8" "A\x1bl\x87" "B"s,
       {Pica(0, 0, "A"), Pica(0, 135 * kPica, "B")}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<PrintedPage> pages = Paper(c.bytes);
    // This has to stop the case, because the lines after it read pages[0].
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].runs, c.runs);
  }
}

TEST(PrinterStreamTest, FormFeedsAndTheEndOfTheFormMakePages) {
  struct {
    const char* what;
    std::string bytes;
    // An empty inner list is a blank sheet; an empty outer list means no page at all.
    std::vector<std::vector<PrintedRun>> pages;
  } kCases[] = {
      {"nothing printed, no page", "", {}},
      {"codes and line ends alone print nothing", "\x1b@\r\n\r\n", {}},
      {"a form feed starts a page", "A\fB", {{Pica(0, 0, "A")}, {Pica(0, 0, "B")}}},
      {"a report's last form feed and initialise leave no empty page", "A\r\n\f\x1b@",
       {{Pica(0, 0, "A")}}},
      {"form feeds on an empty page give a blank sheet", "\f\fA", {{}, {}, {Pica(0, 0, "A")}}},
      {"the 67th line is the first of the next form", "A" + LineEnds(65) + "Z\r\nB",
       {{Pica(0, 0, "A"), Pica(65, 0, "Z")}, {Pica(0, 0, "B")}}},
      {"a form feed returns to the margin and ends double width", "\x1bl\x02\x0e" "A\fB",
       {{Wide(0, 2 * kPica, "A")}, {Pica(0, 2 * kPica, "B")}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<PrintedPage> pages = Paper(c.bytes);
    // The sizes must agree before the loop, which indexes the expected pages by the printed ones.
    ASSERT_EQ(pages.size(), c.pages.size());
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(RunsOf(pages, i), c.pages[i]) << "page " << i;
  }
}

// PaperFor chooses the sheet by this edge: 1360 steps still fit letter paper and 1361 do not. So
// plain trailing blanks must not move it, while underlined ones leave ink and must. The margin
// counts too: 23 + 35 columns end at 58 * 17 = 986.
TEST(PrinterStreamTest, RightEdgeIsTheFurthestCharacter) {
  struct {
    const char* what;
    std::string bytes;
    int right;
  } kCases[] = {
      {"an 80-column pica line", std::string(80, 'X'), 80 * kPica},
      {"136 condensed columns fit the same width", "\x0f" + std::string(136, 'X'), 136 * kCondensed},
      {"trailing blanks that print nothing", "AB" + std::string(100, ' '), 2 * kPica},
      {"underlined blanks reach the edge", "\x1b-\x01" + std::string(90, ' '), 90 * kPica},
      {"a double-wide title", "\x0e" + std::string(50, 'T'), 100 * kPica},
      {"after a margin", "\x1bl\x17" + std::string(35, 'X'), (23 + 35) * kPica},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<PrintedPage> pages = Paper(c.bytes);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].right, c.right);
  }
}

// Whatever the bytes, every character lands on the form and the carriage.
TEST(PrinterStreamTest, AnyBytesStayOnThePaper) {
  // The fixed seed makes a failing run repeat with the same standard library.
  std::mt19937 random(1991);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 20; ++round) {
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
      // Many escapes and control bytes, so that every code is met often.
      int b = byte(random);
      // A quarter of the values become control bytes and an eighth become ESC: 140 divides by 4
      // and gives 140 % 32 = 12, a form feed; 137 leaves 1 when divided by 8 and gives 27; 66
      // stays as it is.
      bytes.push_back(static_cast<char>(b % 4 == 0 ? b % 32 : b % 8 == 1 ? 27 : b));
    }
    PrinterStream stream;
    stream.Feed(bytes);
    for (const PrintedPage& page : stream.Pages()) {
      // The bound leaves room beyond the carriage for one double-wide pica character, 2 * 17 = 34
      // steps.
      EXPECT_LE(page.right, kCarriageSteps + CharacterSteps(Pitch::kPica, true));
      for (const PrintedRun& run : page.runs) {
        EXPECT_GE(run.line, 0);
        EXPECT_LT(run.line, kLinesPerPage);
        EXPECT_GE(run.x, 0);
        EXPECT_FALSE(run.text.empty());
      }
    }
  }
}

// The bytes reach the printer in pieces of any size; a code cut in two
// still reads as one.
TEST(PrinterStreamTest, BytesFedOneAtATimeMakeTheSamePaper) {
  // The stream ends in a lone ESC, and the P before it is the parameter of ESC Q, so neither may
  // show in the text of the second page.
  const std::string bytes =
      "\x1b@\r\n   \x0e" "TITLE 1991\r\n\x0f" "small\x12\r\n\x1bl\x17\x1b-\x01| BAND|\r\n"
      "\x1b-\x00\x1bl\x00\r\n\x1b*\x00\x02\x00zzX\xc4\xc4\fpage two\x1bQ" "P\x1b"s;
  PrinterStream whole;
  whole.Feed(bytes);
  PrinterStream bytewise;
  // Each byte is a Feed of its own, so a half-read escape, its count and the graphics data left to
  // skip must all be kept in the stream between calls.
  for (char c : bytes) bytewise.Feed(std::string(1, c));
  // Checked first, so that two empty results cannot pass as equal. Calling Pages() again and again
  // must not change the stream.
  ASSERT_EQ(whole.Pages().size(), 2u);
  EXPECT_EQ(bytewise.Pages(), whole.Pages());
  EXPECT_EQ(RunsOf(whole.Pages(), 1), std::vector<PrintedRun>{Pica(0, 0, "page two")});
}

// Finished pages taken as they come leave the stream as it was for what
// follows: the pitch, the margin and the underline carry over a form feed,
// and the count of finished pages still counts the taken ones.
TEST(PrinterStreamTest, TakingFinishedPagesLeavesTheRestOfThePaperAsItWas) {
  // Three form feeds make four pages, the third of them blank; it has to be taken in its turn like
  // the others.
  const std::string bytes =
      "\x1bl\x05\x0f" "one\r\n\f\x1b-\x01two\f\fthree\x1b-\x00 on\r\n\x12" "four"s;
  PrinterStream whole;
  whole.Feed(bytes);
  PrinterStream taken;
  std::vector<PrintedPage> pages;
  // Taking after every byte also takes in the middle of a code, where the half-read state must
  // survive.
  for (char c : bytes) {
    taken.Feed(std::string(1, c));
    for (PrintedPage& page : taken.TakeFinishedPages()) pages.push_back(std::move(page));
  }
  EXPECT_EQ(taken.finished_pages(), 3u);
  // Only the page in progress is left.
  EXPECT_EQ(taken.Pages().size(), 1u);
  // The page in progress is added last, which puts the collected pages in printing order for the
  // comparison with the untouched stream.
  for (PrintedPage& page : taken.Pages()) pages.push_back(std::move(page));
  ASSERT_EQ(whole.Pages().size(), 4u);
  EXPECT_EQ(pages, whole.Pages());
  EXPECT_TRUE(taken.TakeFinishedPages().empty()) << "a page is taken once";
}

}  // namespace
}  // namespace dorva
