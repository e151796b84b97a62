// What every program's start and end share: the name it goes by, the exit
// status and message of an error, and the command line answered before the
// machine is touched.
#include "platform/program.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/pdf_printer.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

TEST(ProgramTest, NameIsTheLastPartOfTheCommand) {
  EXPECT_EQ(ProgramName("/usr/bin/dorva-reports", "reports"), "dorva-reports");
  EXPECT_EQ(ProgramName("build/bin/logger", "reports"), "logger");
  EXPECT_EQ(ProgramName("logger", "reports"), "logger");
  // A path that ends in a slash has an empty last part, so the fallback name is used, as it is for
  // a null command.
  EXPECT_EQ(ProgramName("bin/", "reports"), "reports");
  EXPECT_EQ(ProgramName(nullptr, "reports"), "reports");
}

TEST(ProgramTest, StatusOfTheCourseOrOfTheErrorThatEndedIt) {
  struct {
    const char* what;
    std::function<int()> run;
    int status;
    std::string message;
  } kCases[] = {
      {"a normal end", [] { return 0; }, 0, ""},
      {"a status of its own", [] { return 3; }, 3, ""},
      {"a fatal error", []() -> int { throw FatalError("/media/a: disc not ready"); }, 1,
       "reports: /media/a: disc not ready\n"},
      {"any standard exception", []() -> int { throw std::out_of_range("no record 0"); }, 1,
       "reports: no record 0\n"},
      {"anything else thrown", []() -> int { throw 42; }, 1,
       "reports: stopped by an unexpected error\n"},
  };
  // Exceptions derived from std::exception give their own text after the program's name. A thrown
  // int has none, so a fixed sentence stands in. Both kinds end with status 1.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Filled beforehand so that the cases without an error show that the message is emptied, not
    // just left alone.
    std::string message = "left from before";
    EXPECT_EQ(StatusOrMessage("reports", c.run, &message), c.status);
    EXPECT_EQ(message, c.message);
  }
}

// The course would take over the terminal: none of these may reach it.
struct Started {
  // None of the tests expects -1, so a status that was never set cannot pass for a result.
  int status = -1;
  bool course_ran = false;
  std::string out;
  std::string err;
};

// The arguments are taken by value because argv needs writable characters. The pointers lead into
// these strings, so args must stay unchanged until RunProgram has returned.
Started Start(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  Started started;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  started.status = RunProgram(static_cast<int>(argv.size()), argv.data(), "reports", "E.9",
                              [&](Platform&) {
                                started.course_ran = true;
                                return 0;
                              });
  // Fetching the captured text also gives the stream back to the test run, so both are fetched
  // before any expectation is checked.
  started.err = ::testing::internal::GetCapturedStderr();
  started.out = ::testing::internal::GetCapturedStdout();
  return started;
}

TEST(ProgramTest, CommandLineIsAnsweredBeforeTheCourse) {
  // The version line uses the name from the command path, not the fallback "reports" passed to
  // RunProgram.
  Started version = Start({"/opt/dorva/bin/dorva-reports", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "dorva-reports E.9\n");
  EXPECT_EQ(version.err, "");
  EXPECT_FALSE(version.course_ran);

  Started help = Start({"reports", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, UsageText("reports"));
  EXPECT_FALSE(help.course_ran);

  // Usage that was asked for goes to standard output with status 0. After a mistake the same text
  // follows the message on standard error, and standard output stays empty.
  Started mistake = Start({"reports", "--sound", "loud"});
  EXPECT_EQ(mistake.status, kUsageStatus);
  EXPECT_EQ(mistake.out, "");
  EXPECT_EQ(mistake.err, "reports: unknown sound mode 'loud'\n" + UsageText("reports"));
  EXPECT_FALSE(mistake.course_ran);
}

// Standard output is captured into a file here, so there is no terminal to
// take over: the error ends the program with its message and status 1.
TEST(ProgramTest, NoTerminalEndsTheProgramWithItsMessage) {
  testing::TempDir dir;
  // With sound off and the printer and drives inside the temporary folder, the terminal is the one
  // thing left to stop the start.
  Started started = Start({"reports", "--sound", "off", "--printer", dir.path() + "/out.prn",
                           "--drive-a", dir.path() + "/a", "--drive-b", dir.path() + "/b"});
  EXPECT_EQ(started.status, kErrorStatus);
  EXPECT_EQ(started.err, "reports: standard input and output must be a terminal\n");
  EXPECT_EQ(started.out, "");
  EXPECT_FALSE(started.course_ran);
}

// A PDF file that cannot be written is said before the terminal is taken
// over, and the program does not start.
TEST(ProgramTest, PdfFileThatCannotBeWrittenEndsTheProgramAtStart) {
  testing::TempDir dir;
  // The folder "missing" is never made, so the file cannot be created.
  std::string pdf = dir.path() + "/missing/log.pdf";
  Started started = Start({"reports", "--sound", "off", "--printer", "pdf:" + pdf, "--drive-a",
                           dir.path() + "/a", "--drive-b", dir.path() + "/b"});
  EXPECT_EQ(started.status, kErrorStatus);
  // There is no terminal here either, so getting this message instead of the terminal's proves
  // that the PDF file is checked first. A build without cairo refuses the option itself, with the
  // same status.
  EXPECT_EQ(started.err, PdfPrintingAvailable()
                             ? "reports: cannot write the PDF file " + pdf + ": No such file or directory\n"
                             : "reports: --printer pdf:" + pdf +
                                   ": PDF printing is not available in this build (it was made "
                                   "without cairo)\n");
  EXPECT_FALSE(started.course_ran);
}

}  // namespace
}  // namespace dorva
