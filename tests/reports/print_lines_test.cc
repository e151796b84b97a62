// The printer-line writer: which bytes take a column, where a column that
// was passed sends the output, and the configured codes as bytes.
#include "reports/print_lines.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace dorva {
namespace {

class PrintLinesTest : public ::testing::Test {
 protected:
  MemoryPrinterSink sink_;
  Printer printer_{sink_};
  PrintLines lines_{printer_, kDefaultCodes};
};

// The initialise code's "@" takes column 1, so "Page" at column 70 follows
// 68 bytes of text and blanks, not 69; the escape byte takes none.
TEST_F(PrintLinesTest, PrinterCodeBytesOfThirtyTwoAndAboveTakeAColumn) {
  lines_.Initialise().Text("1991 FIELD DAY Logsheet").At(70, "Page").Text(" 1").EndLine().Flush();
  EXPECT_EQ(sink_.bytes(), "\x1b@1991 FIELD DAY Logsheet" + std::string(45, ' ') + "Page 1\r\n");
  // The condensed code is below 32: column 7 follows six blanks.
  sink_.clear();
  lines_.Condensed().At(7, "Printed by").Byte(0).FormFeed().Flush();
  EXPECT_EQ(sink_.bytes(), "\x0f      Printed by\x00\x0c"s);
  EXPECT_EQ(lines_.column(), 16);
}

TEST_F(PrintLinesTest, ColumnAlreadyPassedStartsANewLinePaddedToIt) {
  const struct {
    const char* before;
    int column;
    std::string bytes;
  } kCases[] = {
      {"", 1, "X"},                                        // nothing to pad
      {"ABCD", 5, "ABCDX"},                               // exactly there: no blank
      {"ABCDE", 5, "ABCDE\r\n    X"},                     // one past: a new line
      {"W1AW        20 Mtr  ", 19, "W1AW        20 Mtr  \r\n" + std::string(18, ' ') + "X"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.before);
    sink_.clear();
    lines_.Text(c.before).At(c.column, "X").EndLine().Flush();
    EXPECT_EQ(sink_.bytes(), c.bytes + "\r\n");
  }
}

TEST_F(PrintLinesTest, CodesAreTheConfiguredBytesAndNonBytesSendNothing) {
  MemoryPrinterSink sink;
  Printer printer(sink);
  PrinterCodes codes{27, 64, 108, 15, 14, 45, 18, 12};
  codes.reserved = 0;
  codes.normal = 300;  // no byte
  PrintLines lines(printer, codes);
  lines.Initialise().Condensed().DoubleWide().Normal().FormFeed().Reserved();
  lines.Underline(true).Underline(false).LeftMargin(23).Flush();
  EXPECT_EQ(sink.bytes(), "\x1b@\x0f\x0e\x0c\x00\x1b-\x01\x1b-\x00\x1bl\x17"s);
  // "@", "-", "-" and "l" count; the rest are below 32.
  EXPECT_EQ(lines.column(), 4);

  // A configuration that was never written sends zero bytes.
  lines.EndLine();
  sink.clear();
  PrintLines blank(printer, PrinterCodes{});
  blank.Initialise().Text("A").At(3, "B").Flush();
  EXPECT_EQ(sink.bytes(), "\x00\x00" "A B"s);
}

// A line longer than the width is broken there, as the printer's output
// layer does; a column past the width pads to the last one.
TEST_F(PrintLinesTest, LineLongerThanTheWidthBreaksThere) {
  lines_.SetWidth(10);
  lines_.Initialise().Text("123456789ABC").EndLine();
  lines_.At(15, "X").EndLine().Flush();
  EXPECT_EQ(sink_.bytes(), "\x1b@123456789\r\nABC\r\n         X\r\n");
}

TEST_F(PrintLinesTest, FailingPrinterIsToldAndTakesNothingMore) {
  lines_.Text("QSO 1").EndLine().Flush();
  sink_.Fail("printer off line");
  lines_.Text("QSO 2").EndLine().Flush();
  EXPECT_FALSE(lines_.ok());
  EXPECT_EQ(lines_.fault(), "printer off line");
  sink_.Fail("");
  lines_.Text("QSO 3").EndLine().Flush();
  EXPECT_EQ(sink_.bytes(), "QSO 1\r\n");
  lines_.Text("QSO 3").EndLine();
  lines_.ClearFault();  // what was not sent is dropped
  lines_.Text("QSO 4").EndLine().Flush();
  EXPECT_EQ(sink_.bytes(), "QSO 1\r\nQSO 4\r\n");
  // Long printouts reach the printer as they go, not only at their end.
  for (int i = 0; i < 1000; ++i) lines_.Text("QSO 5").EndLine();
  EXPECT_GT(sink_.bytes().size(), 4096u);
}

}  // namespace
}  // namespace dorva
