// The blocks every summary form shares, as printer bytes: where the codes
// go, which of them take a column, and the station block's trimming.
#include "reports/summary_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/station_config.h"
#include "tests/reports/reports_support.h"
#include "tests/support/harness.h"

using namespace std::string_literals;

namespace dorva {
namespace {

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

class SummaryPrintTest : public ::testing::Test {
 protected:
  std::string Bytes() {
    out_.Flush();
    return sink_.bytes();
  }

  MemoryPrinterSink sink_;
  Printer printer_{sink_};
  PrintLines out_{printer_, kDefaultCodes};
};

// The start line's "@" is ended before the title, so the title's column
// counts from a fresh line; the double-wide byte takes no column.
TEST_F(SummaryPrintTest, StartAndTitleLine) {
  StartForm(out_);
  TitleLine(out_, 20, "ARRL FIELD DAY, ", "1991");
  EXPECT_EQ(Bytes(), "\x1b@\r\n" + Blanks(19) + "\x0e" "ARRL FIELD DAY, 1991\r\n");
}

// The return-to-normal code goes on a line of its own after the section's
// last line, whether or not that line was ended.
TEST_F(SummaryPrintTest, CondensedSectionOpensWithoutALineEndAndClosesOnALineOfItsOwn) {
  for (bool ended : {false, true}) {
    SCOPED_TRACE(ended);
    sink_.clear();
    BeginCondensed(out_);
    out_.At(5, "one").EndLine().At(5, "two");
    if (ended) out_.EndLine();
    EndCondensed(out_);
    EXPECT_EQ(Bytes(), "\x0f    one\r\n    two\r\n\x12\r\n");
  }
}

// The left-margin "l" and the underlining "-" are bytes of 32 and above:
// they take columns 1 and 2 of the table's first line; the margin and the
// on/off bytes take none.
TEST_F(SummaryPrintTest, TableFrameCodesAndTheirColumns) {
  TableOn(out_, 23);
  out_.Text("|A").At(6, "|").EndLine();
  TableOff(out_);
  EXPECT_EQ(Bytes(), "\x1bl\x17\x1b-\x01|A |\r\n\x1b-\x00\x1bl\x00\r\n"s);
}

TEST_F(SummaryPrintTest, SignatureLineAndFooter) {
  SignatureLine(out_);
  Footer(out_);
  EXPECT_EQ(Bytes(), "  Date: _________ Signature: ____________________________ Call: _____________\r\n"
                     "\x0f      " + std::string(kPrintedByText) + "\r\n\x0c\x1b@");
  // The Field Day form's footer at column 4.
  MemoryPrinterSink sink;
  Printer printer(sink);
  PrintLines out(printer, kDefaultCodes);
  Footer(out, 4);
  EXPECT_EQ(sink.bytes(), "\x0f   " + std::string(kPrintedByText) + "\r\n\x0c\x1b@");
}

// Name, call, city and state lose their trailing blanks; the street and the
// zip code print as stored, blanks and all.
TEST(SummaryStationBlock, TrimsNameCallCityAndStateOnly) {
  ContestHeader header;
  header.own_call = "W1AW      ";
  header.year = "1991";
  ConfigRecord config;
  config.name = "Hiram Maxim" + Blanks(24);
  config.street = "225 Main Street" + Blanks(20);
  config.city = "Newington" + Blanks(6);
  config.state = "C ";
  config.zip = "06111" + Blanks(5);
  const SummaryInputs in = SummaryInputsOf(header, config);
  MemoryPrinterSink sink;
  Printer printer(sink);
  {
    PrintLines out(printer, kDefaultCodes);
    StationBlock(out, in);
  }
  EXPECT_EQ(sink.bytes(), "  Hiram Maxim (W1AW)\r\n"
                          "  225 Main Street" + Blanks(20) + "\r\n"
                          "  Newington C 06111     \r\n");
}

// No header and no configuration: blank fields of their stored widths,
// zero codes, and neither file made.
TEST(SummaryInputs, MissingFilesReadAsBlankFieldsAndZeroCodesWithoutCreatingThem) {
  testing::Harness h;
  const std::string dir = h.DataDir();
  const SummaryInputs in = ReadSummaryInputs(h.platform, testing::SessionIn(dir));
  EXPECT_EQ(in.call, Blanks(10));
  EXPECT_EQ(in.year, Blanks(4));
  EXPECT_EQ(in.name, Blanks(35));
  EXPECT_EQ(in.zip, Blanks(10));
  EXPECT_EQ(in.codes, PrinterCodes{});
  EXPECT_FALSE(std::filesystem::exists(dir + "/" + kHeaderName));
  EXPECT_FALSE(std::filesystem::exists(dir + "/" + kConfigName));
  // The station block of blank fields: the separators alone remain.
  MemoryPrinterSink sink;
  Printer printer(sink);
  {
    PrintLines out(printer, in.codes);
    StationBlock(out, in);
  }
  EXPECT_EQ(sink.bytes(), "   ()\r\n  " + Blanks(35) + "\r\n    " + Blanks(10) + "\r\n");
}

}  // namespace
}  // namespace dorva
