// The printer's line semantics, and the file and command sinks its bytes go
// to.
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "platform/printer_sinks.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::TempDir;

// Runs a Printer over a sink that keeps its bytes in memory and compares the whole byte stream
// after a series of calls, then writes through file and command sinks and reads the result back
// from disk. The fixture gives each printer test a fresh sink and printer, so the column starts
// anew. Where the end of a sink matters, it lives in an inner block and the file is read after the
// block.
std::string Xs(int n) { return std::string(n, 'X'); }

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrinterTest : public ::testing::Test {
 protected:
  // Declared before printer_, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  MemoryPrinterSink sink_;
  Printer printer_{sink_};
};

TEST_F(PrinterTest, LinesEndInCarriageReturnAndLineFeed) {
  printer_.Print("QSO 1");
  printer_.EndLine();
  printer_.EndLine();
  printer_.Print("QSO 2");
  EXPECT_EQ(sink_.bytes(), "QSO 1\r\n\r\nQSO 2");
  EXPECT_EQ(printer_.column(), 5);
}

TEST_F(PrinterTest, LongLinesWrapAtTheWidth) {
  printer_.Print(Xs(81));
  printer_.EndLine();
  EXPECT_EQ(sink_.bytes(), Xs(80) + "\r\nX\r\n");
  sink_.clear();
  // A line of exactly the width gets one line end, not an empty line too.
  printer_.Print(Xs(80));
  printer_.EndLine();
  EXPECT_EQ(sink_.bytes(), Xs(80) + "\r\n");
  sink_.clear();
  printer_.SetWidth(132);
  printer_.Print(Xs(100));
  printer_.Print(Xs(40));
  // The column carries over between calls: 100 are on the line, so 32 of the 40 fill it to 132 and
  // 8 go to the next.
  EXPECT_EQ(sink_.bytes(), Xs(132) + "\r\n" + Xs(8));
}

TEST_F(PrinterTest, ControlBytesPassThroughWithoutTakingAColumn) {
  // The literal is in two parts because E is a hex digit and would otherwise be read into the
  // escape.
  printer_.Raw("\x1b" "E");
  printer_.Print("\x0f" + Xs(80) + "\x12");
  // The carriage return sets the column back to 0, so three characters later it is 3, not 83.
  printer_.Print("\r" + Xs(3));
  EXPECT_EQ(sink_.bytes(), "\x1b" "E\x0f" + Xs(80) + "\x12\r" + Xs(3));
  EXPECT_EQ(printer_.column(), 3);
}

TEST_F(PrinterTest, TabMovesToAColumnOrToTheNextLine) {
  printer_.Print("AB");
  // Tab counts columns from 1: seven spaces after AB bring the line to nine characters, and C
  // lands in column 10.
  printer_.Tab(10);
  printer_.Print("C");
  printer_.Tab(10);  // already past column 10: a new line first
  printer_.Print("D");
  printer_.Tab(11);  // the head is at column 11 already: nothing
  EXPECT_EQ(sink_.bytes(), "AB       C\r\n         D");
  EXPECT_EQ(printer_.column(), 10);
}

TEST(FilePrinterSinkTest, AppendsEveryWriteAndOpensOnlyWhenFirstUsed) {
  TempDir dir;
  std::string path = dir.path() + "/printer.prn";
  ASSERT_TRUE(WriteText(path, "OLD\r\n"));
  {
    FilePrinterSink sink(path);
    sink.Write("NEW\r\n");
    // Each write is in the file at once, while the sink stays open.
    EXPECT_EQ(Bytes(path), "OLD\r\nNEW\r\n");
    sink.Write("\x0c");
  }
  EXPECT_EQ(Bytes(path), "OLD\r\nNEW\r\n\x0c");
  std::string missing = dir.path() + "/later.prn";
  FilePrinterSink unused(missing);
  EXPECT_FALSE(Exists(missing));
}

TEST(FilePrinterSinkTest, UnwritablePathIsAFatalError) {
  TempDir dir;
  FilePrinterSink sink(dir.path() + "/no/such/folder/printer.prn");
  EXPECT_THROW(sink.Write("X"), FatalError);
}

TEST(PipePrinterSinkTest, CommandGetsTheBytesAndIsWaitedForAtTheEnd) {
  TempDir dir;
  std::string path = dir.path() + "/piped";
  {
    // The leading bar selects the command sink. Leaving the block destroys it, which must wait for
    // cat, or the file could be read too early.
    auto sink = MakePrinterSink("|cat > '" + path + "'");
    sink->Write("LINE 1\r\n");
    sink->Write("LINE 2\r\n");
  }
  EXPECT_EQ(Bytes(path), "LINE 1\r\nLINE 2\r\n");
}

TEST(PipePrinterSinkTest, CommandThatStopsReadingIsAFatalErrorNotASignal) {
  PipePrinterSink sink("exit 0");
  // The pipe can take some blocks before the command's end shows, hence up to 100 writes of 65536
  // bytes.
  std::string block(1 << 16, 'X');
  EXPECT_THROW(
      for (int i = 0; i < 100; ++i) sink.Write(block), FatalError);
}

}  // namespace
}  // namespace dorva
