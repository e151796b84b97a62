// The options both programs take, and the answers to --help, --version and
// mistakes.
#include "platform/core/command_line.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

// Fixes the program name and version for the tests below and passes no options of the program's
// own. The name comes back in the usage, in the version line and at the head of an error.
ParsedCommandLine Parse(std::vector<std::string_view> args) {
  return ParseCommandLine(args, "logger", "E.8");
}

TEST(CommandLineTest, NoArgumentsGiveTheDefaults) {
  ParsedCommandLine parsed = Parse({});
  // The options are empty when parsing ends in an answer or a mistake, so each test asserts them
  // before reading through them. ASSERT leaves the test at once, where EXPECT would go on to the
  // dereference.
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->drive_a);
  EXPECT_FALSE(parsed.options->drive_b);
  EXPECT_EQ(parsed.options->printer, (PrinterDestination{PrinterDestination::kFile, "dorva-printer.prn"}));
  EXPECT_EQ(parsed.options->sound, (SoundChoice{SoundChoice::kAlsa, ""}));
}

// The blank form spends two arguments and the equals form one, and both may be mixed in one call.
// The bar only selects the pipe and is cut off; the rest, "lp -o raw", stays one string with its
// blanks.
TEST(CommandLineTest, OptionsTakeTheirValueAfterABlankOrAnEqualsSign) {
  ParsedCommandLine parsed = Parse({"--drive-a", "/media/floppy", "--drive-b=/tmp/b",
                                    "--printer", "|lp -o raw", "--sound=wav:out.wav"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->drive_a, "/media/floppy");
  EXPECT_EQ(parsed.options->drive_b, "/tmp/b");
  EXPECT_EQ(parsed.options->printer, (PrinterDestination{PrinterDestination::kPipe, "lp -o raw"}));
  EXPECT_EQ(parsed.options->sound, (SoundChoice{SoundChoice::kWav, "out.wav"}));
}

// Only the start of the value decides the kind, and one marker is removed. So "||x" is a pipe to
// "|x", "pdf:|x" is a PDF file named "|x", and "x|pdf:y", with both markers further in, is a plain
// file name.
TEST(CommandLineTest, EveryPrinterDestination) {
  struct {
    const char* value;
    PrinterDestination printer;
  } kCases[] = {
      {"out.prn", {PrinterDestination::kFile, "out.prn"}},
      {"/dev/usb/lp0", {PrinterDestination::kFile, "/dev/usb/lp0"}},
      {"|lp", {PrinterDestination::kPipe, "lp"}},
      {"||x", {PrinterDestination::kPipe, "|x"}},
      {"pdf:log.pdf", {PrinterDestination::kPdf, "log.pdf"}},
      {"pdf:|x", {PrinterDestination::kPdf, "|x"}},
      {"PDF:log.pdf", {PrinterDestination::kFile, "PDF:log.pdf"}},  // the prefix is lower case
      {"x|pdf:y", {PrinterDestination::kFile, "x|pdf:y"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    ParsedCommandLine parsed = Parse({"--printer", c.value});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->printer, c.printer);
  }
}

// Only the wav mode carries a file name, taken whole after the colon even with a blank in it. The
// other modes leave that field empty, which the comparison checks too.
TEST(CommandLineTest, EverySoundMode) {
  struct {
    const char* mode;
    SoundChoice sound;
  } kCases[] = {
      {"alsa", {SoundChoice::kAlsa, ""}},
      {"bell", {SoundChoice::kBell, ""}},
      {"off", {SoundChoice::kOff, ""}},
      {"wav:/tmp/a b.wav", {SoundChoice::kWav, "/tmp/a b.wav"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    ParsedCommandLine parsed = Parse({"--sound", c.mode});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->sound, c.sound);
  }
}

TEST(CommandLineTest, HelpAndVersionPrintAndEndWithStatusZero) {
  // A valid option before --help does not rescue the options: the result holds only the text to
  // print and the status.
  ParsedCommandLine help = Parse({"--sound", "off", "--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.output, UsageText("logger"));
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix. The error checks below use the same form.
  EXPECT_EQ(help.output.rfind("Usage: logger [OPTION]...\n", 0), 0u);
  EXPECT_EQ(help.error, "");
  EXPECT_NE(help.output.find("  -h, --help "), std::string::npos);
  EXPECT_EQ(Parse({"-h"}).output, help.output);

  ParsedCommandLine version = Parse({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.output, "logger E.8\n");
}

// A mistake leaves the output empty and puts everything into the error: program name, message,
// then the usage. A flag that takes no value is not recognised with one, so "--help=yes" is
// reported whole. A missing file name is worded by the option: "wav:" counts as an unknown mode,
// while "pdf:" has a message of its own.
TEST(CommandLineTest, MistakesPrintTheUsageToStandardErrorWithStatusTwo) {
  struct {
    std::vector<std::string_view> args;
    const char* says;
  } kCases[] = {
      {{"--frobnicate"}, "unknown argument '--frobnicate'"},
      {{"data"}, "unknown argument 'data'"},
      {{"-x"}, "unknown argument '-x'"},
      {{"--help=yes"}, "unknown argument '--help=yes'"},
      {{"--sound", "loud"}, "unknown sound mode 'loud'"},
      {{"--sound", "wav:"}, "unknown sound mode 'wav:'"},
      {{"--drive-a"}, "option '--drive-a' needs a value"},
      {{"--drive-b="}, "option '--drive-b' needs a value"},
      {{"--printer", "|"}, "option '--printer' needs a command after '|'"},
      {{"--printer=pdf:"}, "option '--printer' needs a file name after 'pdf:'"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.says);
    ParsedCommandLine parsed = Parse(c.args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exit_status, 2);
    EXPECT_EQ(parsed.output, "");
    EXPECT_EQ(parsed.error.rfind(std::string("logger: ") + c.says, 0), 0u) << parsed.error;
    EXPECT_NE(parsed.error.find(UsageText("logger")), std::string::npos);
  }
}

// A program's own option: taken in both forms, shown in its usage after the
// shared options, refused without a value, and unknown to other programs.
TEST(CommandLineTest, AProgramsOwnOptionTakesAValueAndJoinsItsUsage) {
  // The three parts are the option as typed, the name of its value in the usage, and its help
  // text.
  const ProgramOption own[] = {{"--path", "DIR", "the data directory"}};
  for (auto args : {std::vector<std::string_view>{"--path", "A:"},
                    std::vector<std::string_view>{"--path=A:"}}) {
    ParsedCommandLine parsed = ParseCommandLine(args, "reports", "E.3", own);
    ASSERT_TRUE(parsed.options) << parsed.error;
    // Values are stored under the name with its dashes. The at() call throws for a missing key,
    // and an option that was not given has no entry, as the empty map below shows.
    EXPECT_EQ(parsed.options->own.at("--path"), "A:");
  }
  ParsedCommandLine none = ParseCommandLine({}, "reports", "E.3", own);
  ASSERT_TRUE(none.options);
  EXPECT_TRUE(none.options->own.empty());

  std::string usage = ParseCommandLine({"--help"}, "reports", "E.3", own).output;
  size_t sound = usage.find("  --sound MODE");
  // The head "  --path DIR" is 12 characters long and is padded with 7 blanks, so the help starts
  // after 19 characters.
  size_t path = usage.find("  --path DIR       the data directory\n");
  size_t help = usage.find("  -h, --help");
  ASSERT_NE(path, std::string::npos) << usage;
  EXPECT_LT(sound, path);
  EXPECT_LT(path, help);
  EXPECT_EQ(UsageText("logger").find("--path"), std::string::npos);
  // A head too long for the help's column has its help on the next lines.
  const ProgramOption long_head[] = {{"--category-power", "POWER", "\n                   HIGH or LOW"}};
  // This head takes 24 characters, more than the 19 before the help column. The line break and the
  // 19 blanks come from the option's own help text, and the usage puts no padding between the head
  // and that break.
  EXPECT_NE(UsageText("reports", long_head)
                .find("\n  --category-power POWER\n                   HIGH or LOW\n  -h, --help"),
            std::string::npos);

  ParsedCommandLine empty = ParseCommandLine({"--path="}, "reports", "E.3", own);
  EXPECT_FALSE(empty.options);
  EXPECT_EQ(empty.error.rfind("reports: option '--path' needs a value", 0), 0u) << empty.error;
  // The usage inside an error lists the program's own options as well, being the same text that
  // --help gave above.
  EXPECT_NE(empty.error.find(usage), std::string::npos);
  EXPECT_FALSE(Parse({"--path", "A:"}).options);
}

}  // namespace
}  // namespace dorva
