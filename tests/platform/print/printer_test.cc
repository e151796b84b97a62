// The printer's line semantics, and the file and command sinks its bytes go
// to.
#include "platform/core/printer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/core/files.h"
#include "platform/core/keys.h"
#include "platform/core/screen.h"
#include "platform/print/printer_sinks.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::TempDir;

std::string Xs(int n) { return std::string(n, 'X'); }

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrinterTest : public ::testing::Test {
 protected:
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
  EXPECT_EQ(sink_.bytes(), Xs(132) + "\r\n" + Xs(8));
}

TEST_F(PrinterTest, ControlBytesPassThroughWithoutTakingAColumn) {
  printer_.Raw("\x1b" "E");
  printer_.Print("\x0f" + Xs(80) + "\x12");
  printer_.Print("\r" + Xs(3));
  EXPECT_EQ(sink_.bytes(), "\x1b" "E\x0f" + Xs(80) + "\x12\r" + Xs(3));
  EXPECT_EQ(printer_.column(), 3);
}

TEST_F(PrinterTest, TabMovesToAColumnOrToTheNextLine) {
  printer_.Print("AB");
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
    EXPECT_TRUE(sink.Write("NEW\r\n"));
    // Each write is in the file at once, while the sink stays open.
    EXPECT_EQ(Bytes(path), "OLD\r\nNEW\r\n");
    EXPECT_TRUE(sink.Write("\x0c"));
  }
  EXPECT_EQ(Bytes(path), "OLD\r\nNEW\r\n\x0c");
  std::string missing = dir.path() + "/later.prn";
  FilePrinterSink unused(missing);
  EXPECT_FALSE(Exists(missing));
}

TEST(FilePrinterSinkTest, FileDeletedWhileOpenIsCreatedAgain) {
  TempDir dir;
  std::string path = dir.path() + "/printer.prn";
  FilePrinterSink sink(path);
  ASSERT_TRUE(sink.Write("PAGE 1\r\n"));
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_TRUE(sink.Write("PAGE 2\r\n"));
  EXPECT_EQ(Bytes(path), "PAGE 2\r\n");
}

TEST(FilePrinterSinkTest, RefusedWritesSayWhyAndTheNextWriteTriesAgain) {
  TempDir dir;
  const struct {
    std::string path;
    std::string reason;
  } kCases[] = {
      {dir.path() + "/no/such/folder/printer.prn",
       "cannot open the printer file " + dir.path() +
           "/no/such/folder/printer.prn: No such file or directory"},
      {dir.path(), "cannot open the printer file " + dir.path() + ": Is a directory"},
      {"/dev/full", "cannot write to the printer file /dev/full: No space left on device"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    FilePrinterSink sink(c.path);
    EXPECT_FALSE(sink.Write("X"));
    EXPECT_EQ(sink.fault(), c.reason);
  }
  // A folder made after the first refusal takes the next write.
  FilePrinterSink sink(dir.path() + "/later/printer.prn");
  EXPECT_FALSE(sink.Write("X"));
  MakeDirectories(dir.path() + "/later");
  EXPECT_TRUE(sink.Write("Y"));
  EXPECT_EQ(Bytes(dir.path() + "/later/printer.prn"), "Y");
}

TEST(PipePrinterSinkTest, CommandGetsTheBytesAndIsWaitedForAtTheEnd) {
  TempDir dir;
  std::string path = dir.path() + "/piped";
  {
    auto sink = MakePrinterSink({PrinterDestination::kPipe, "cat > '" + path + "'"});
    EXPECT_TRUE(sink->Write("LINE 1\r\n"));
    EXPECT_TRUE(sink->Write("LINE 2\r\n"));
  }
  EXPECT_EQ(Bytes(path), "LINE 1\r\nLINE 2\r\n");
}

// Writes until the command's end shows (the pipe holds the first writes);
// false when every write was taken.
bool WriteUntilRefused(PrinterSink& sink) {
  std::string block = std::string((1 << 16) - 1, 'X') + "\n";
  for (int i = 0; i < 100; ++i) {
    if (!sink.Write(block)) return true;
  }
  return false;
}

TEST(PipePrinterSinkTest, CommandThatEndsOrStopsReadingIsRefusedWithTheReason) {
  const struct {
    const char* command;
    const char* reason;
  } kCases[] = {
      {"exit 0", "the printer command 'exit 0' has ended"},
      {"exit 4", "the printer command 'exit 4' has ended with status 4"},
      {"no-such-printer-command", "the printer command 'no-such-printer-command' has ended with status 127"},
      {"exec 0<&-; sleep 2", "the printer command 'exec 0<&-; sleep 2' takes no more output"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    PipePrinterSink sink(c.command);
    ASSERT_TRUE(WriteUntilRefused(sink));
    EXPECT_EQ(sink.fault(), c.reason);
  }
}

TEST(PipePrinterSinkTest, CommandThatTakesNothingIsGivenUpAfterTheStallTime) {
  PipePrinterSink sink("sleep 2", 100);
  ASSERT_TRUE(WriteUntilRefused(sink));
  EXPECT_EQ(sink.fault(), "the printer command 'sleep 2' takes no more output");
}

TEST(PipePrinterSinkTest, NextWriteAfterARefusalStartsTheCommandAgain) {
  TempDir dir;
  std::string path = dir.path() + "/runs";
  // Each run notes itself, reads one line and ends.
  PipePrinterSink sink("echo run >> '" + path + "'; head -n 1 > /dev/null");
  ASSERT_TRUE(WriteUntilRefused(sink));
  EXPECT_TRUE(sink.Write("LINE\n"));
  for (int i = 0; i < 100 && Bytes(path) != "run\nrun\n"; ++i) usleep(10000);
  EXPECT_EQ(Bytes(path), "run\nrun\n");
}

// However little it was given, a command's end is looked at when the
// program ends: one that failed makes Finish() false with how it ended.
TEST(PipePrinterSinkTest, AtTheEndTheCommandsStatusIsLookedAtWhateverItWasGiven) {
  const struct {
    const char* command;
    const char* fault;  // "" when Finish() is true
  } kCases[] = {
      // Each reads the line before it ends, so that the write never meets
      // a command that has already gone.
      {"head -n 1 >/dev/null; false", "the printer command 'head -n 1 >/dev/null; false' has ended with status 1"},
      {"cat > /dev/null; exit 2", "the printer command 'cat > /dev/null; exit 2' has ended with status 2"},
      {"head -n 1 >/dev/null; kill -9 $$",
       "the printer command 'head -n 1 >/dev/null; kill -9 $$' was ended by signal 9"},
      {"cat > /dev/null", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    PipePrinterSink sink(c.command);
    ASSERT_TRUE(sink.Write("ONE SMALL LINE\r\n")) << "the pipe takes it before the command is done";
    EXPECT_EQ(sink.Finish(), std::string(c.fault).empty());
    EXPECT_EQ(sink.fault(), c.fault);
  }
}

// A command that has ended is told at the next write, before its pipe takes
// bytes nobody reads; the write after that starts it again.
TEST(PipePrinterSinkTest, ACommandThatHasEndedIsToldAtTheNextWrite) {
  const std::string command = "head -n 1 >/dev/null; exit 3";
  PipePrinterSink sink(command);
  ASSERT_TRUE(sink.Write("FIRST\r\n"));
  usleep(300000);  // the command has long ended
  EXPECT_FALSE(sink.Write("SECOND\r\n"));
  EXPECT_EQ(sink.fault(), "the printer command '" + command + "' has ended with status 3");
  EXPECT_TRUE(sink.Write("THIRD\r\n"));
}

// Keys for the wait at the end: `empty` empty keys, each after a short
// pause as a real wait takes, then Esc; the screen is noted at the first.
class PausingKeys : public KeySource {
 public:
  PausingKeys(const Screen& screen, int empty) : screen_(screen), empty_(empty) {}
  Key Poll() override {
    if (polls_++ == 0) first_screen = screen_.Row(11) + "|" + screen_.Row(13);
    if (polls_ > empty_) return Key::kEsc;
    usleep(20000);
    return {};
  }
  Key PollNow() override { return {}; }
  std::string first_screen;
  int polls() const { return polls_; }

 private:
  const Screen& screen_;
  int empty_;
  int polls_ = 0;
};

TEST(WaitForPrinterTest, TheWaitIsSaidAndEscStopsIt) {
  Screen screen;
  screen.Print(1, 1, "THE LAST PAGE");
  // It reads its input to the end, then goes on a while: a few seconds, so
  // that it does not outlive the test by much.
  PipePrinterSink sink("cat > /dev/null; sleep 3");
  ASSERT_TRUE(sink.Write("LINE\r\n"));
  PausingKeys keys(screen, 2);
  const auto start = std::chrono::steady_clock::now();
  WaitForPrinter(sink, screen, keys);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(keys.polls(), 3);
  EXPECT_NE(keys.first_screen.find("Waiting for the printer command 'cat > /dev/null; sleep 3' to end"), std::string::npos)
      << keys.first_screen;
  EXPECT_NE(keys.first_screen.find("Press Esc to stop waiting"), std::string::npos) << keys.first_screen;
  // Left running, and not waited for again.
  EXPECT_TRUE(sink.Finish());
  // The program's last screen is back, as it is left on the terminal.
  EXPECT_EQ(screen.Row(1), "THE LAST PAGE");
  EXPECT_EQ(screen.Row(11), "");
}

TEST(WaitForPrinterTest, ACommandThatEndsIsWaitedForAndItsFaultKept) {
  Screen screen;
  PipePrinterSink sink("cat > /dev/null; sleep 0.2; exit 5");
  ASSERT_TRUE(sink.Write("LINE\r\n"));
  PausingKeys keys(screen, 1000);
  WaitForPrinter(sink, screen, keys);
  EXPECT_GT(keys.polls(), 0) << "it was still at work when the wait began";
  EXPECT_LT(keys.polls(), 1000) << "it ended without Esc";
  EXPECT_FALSE(sink.Finish());
  EXPECT_EQ(sink.fault(), "the printer command 'cat > /dev/null; sleep 0.2; exit 5' has ended with status 5");

  // A sink that is not at work is not waited for and nothing is shown.
  MemoryPrinterSink memory;
  PausingKeys none(screen, 0);
  screen.Clear();
  WaitForPrinter(memory, screen, none);
  EXPECT_EQ(none.polls(), 0);
  EXPECT_EQ(screen.Row(11), "");
}

TEST(PrinterFaultTest, RefusedBytesStopThePrinterUntilTheFaultIsCleared) {
  MemoryPrinterSink sink;
  Printer printer(sink);
  printer.Print("AB");
  sink.Fail("out of paper");
  printer.Print("CD");
  EXPECT_FALSE(printer.ok());
  EXPECT_EQ(printer.fault(), "out of paper");
  sink.Fail("");
  printer.Print("EF");  // still stopped: nothing of a half-printed page
  EXPECT_EQ(sink.bytes(), "AB");
  printer.ClearFault();
  EXPECT_TRUE(printer.ok());
  EXPECT_EQ(printer.column(), 0);
  printer.Print("GH");
  EXPECT_EQ(sink.bytes(), "ABGH");
}

}  // namespace
}  // namespace dorva
