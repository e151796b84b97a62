// What every program's start and end share: the name it goes by, the exit
// status and message of an error, and the command line answered before the
// machine is touched.
#include "platform/terminal/program.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/core/files.h"
#include "platform/print/pdf_printer.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

TEST(ProgramTest, NameIsTheLastPartOfTheCommand) {
  EXPECT_EQ(ProgramName("/usr/bin/dorva-reports", "reports"), "dorva-reports");
  EXPECT_EQ(ProgramName("build/bin/logger", "reports"), "logger");
  EXPECT_EQ(ProgramName("logger", "reports"), "logger");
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
      {"a command line that asks for what cannot be done",
       []() -> int { throw UsageError("--output is the contact log"); }, 2,
       "reports: --output is the contact log\n"},
      {"any standard exception", []() -> int { throw std::out_of_range("no record 0"); }, 1,
       "reports: no record 0\n"},
      {"anything else thrown", []() -> int { throw 42; }, 1,
       "reports: stopped by an unexpected error\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string message = "left from before";
    EXPECT_EQ(StatusOrMessage("reports", c.run, &message), c.status);
    EXPECT_EQ(message, c.message);
  }
}

// The course would take over the terminal: none of these may reach it.
struct Started {
  int status = -1;
  bool course_ran = false;
  std::string out;
  std::string err;
};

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
  started.err = ::testing::internal::GetCapturedStderr();
  started.out = ::testing::internal::GetCapturedStdout();
  return started;
}

TEST(ProgramTest, CommandLineIsAnsweredBeforeTheCourse) {
  Started version = Start({"/opt/dorva/bin/dorva-reports", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "dorva-reports E.9\n");
  EXPECT_EQ(version.err, "");
  EXPECT_FALSE(version.course_ran);

  Started help = Start({"reports", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, UsageText("reports"));
  EXPECT_FALSE(help.course_ran);

  Started mistake = Start({"reports", "--sound", "loud"});
  EXPECT_EQ(mistake.status, kUsageStatus);
  EXPECT_EQ(mistake.out, "");
  EXPECT_EQ(mistake.err, "reports: unknown sound mode 'loud'\n" + UsageText("reports"));
  EXPECT_FALSE(mistake.course_ran);
}

// The help's line on pdf:FILE and the printer agree on whether this build
// draws PDF files, though the usage is written without the PDF printer.
TEST(ProgramTest, HelpSaysWhetherThisBuildDrawsPdfFiles) {
  Started help = Start({"reports", "--help"});
  ASSERT_NE(help.out.find("pdf:FILE draws every"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("(not available in this build)") == std::string::npos, PdfPrintingAvailable())
      << help.out;
}

// Standard output is captured into a file here, so there is no terminal to
// take over: the error ends the program with its message and status 1.
TEST(ProgramTest, NoTerminalEndsTheProgramWithItsMessage) {
  testing::TempDir dir;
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
  std::string pdf = dir.path() + "/missing/log.pdf";
  Started started = Start({"reports", "--sound", "off", "--printer", "pdf:" + pdf, "--drive-a",
                           dir.path() + "/a", "--drive-b", dir.path() + "/b"});
  EXPECT_EQ(started.status, kErrorStatus);
  EXPECT_EQ(started.err, PdfPrintingAvailable()
                             ? "reports: cannot write the PDF file " + pdf + ": No such file or directory\n"
                             : "reports: --printer pdf:" + pdf +
                                   ": PDF printing is not available in this build (it was made "
                                   "without cairo)\n");
  EXPECT_FALSE(started.course_ran);
}

// A command that runs instead of the screens: standard output is captured
// here, so a command that took the terminal would fail as above.
struct Commanded {
  Started started;
  std::vector<std::string> ran;  // "option=value" of each command that ran
};

Commanded StartCommands(std::vector<std::string> args) {
  static constexpr std::array<ProgramOption, 3> kOwn = {
      {{"--export", "FORMAT", "export"}, {"--merge", "DIR", "merge"}, {"--output", "FILE", "out"}}};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  Commanded commanded;
  auto command = [&](std::string option) {
    return [&commanded, option](HeadlessMachine& machine, const CommandLine& options) -> int {
      std::string value = options.own.at(option);
      if (value == "fail") throw FatalError("the log cannot be read");
      commanded.ran.push_back(option + "=" + value);
      machine.out << "written to " << options.own.at("--output") << "\n";
      return value == "late" ? 3 : 0;
    };
  };
  const std::array<HeadlessCommand, 2> commands = {
      {{"--export", command("--export")}, {"--merge", command("--merge")}}};
  Started& started = commanded.started;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // A value "bad" of --merge is a mistake found before anything runs.
  auto check = [](const CommandLine& options) {
    return options.Own("--merge") == "bad" ? std::string("--merge takes a server") : std::string();
  };
  started.status = RunProgram(static_cast<int>(argv.size()), argv.data(), "reports", "E.9", kOwn,
                              commands, check, [&](Platform&, const CommandLine&) {
                                started.course_ran = true;
                                return 0;
                              });
  started.err = ::testing::internal::GetCapturedStderr();
  started.out = ::testing::internal::GetCapturedStdout();
  return commanded;
}

TEST(ProgramTest, HeadlessCommandRunsInsteadOfTheScreens) {
  struct {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> ran;
    std::string out;
    std::string err;
  } kCases[] = {
      {{"reports", "--export", "adif", "--output", "x.adi"}, 0, {"--export=adif"},
       "written to x.adi\n", ""},
      {{"reports", "--output=y", "--merge=late"}, 3, {"--merge=late"}, "written to y\n", ""},
      {{"reports", "--export", "fail"}, kErrorStatus, {}, "", "reports: the log cannot be read\n"},
      {{"reports", "--export", "adif", "--merge", "/tmp/b"}, kUsageStatus, {}, "",
       "reports: '--export' and '--merge' cannot be given together\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    Commanded commanded = StartCommands(c.args);
    EXPECT_EQ(commanded.started.status, c.status);
    EXPECT_EQ(commanded.ran, c.ran);
    EXPECT_EQ(commanded.started.out, c.out);
    EXPECT_EQ(commanded.started.err, c.err);
    EXPECT_FALSE(commanded.started.course_ran);
  }
}

TEST(ProgramTest, AMistakeTheCheckFindsIsSaidWithTheUsageBeforeAnythingRuns) {
  Commanded commanded = StartCommands({"reports", "--merge", "bad"});
  EXPECT_EQ(commanded.started.status, kUsageStatus);
  EXPECT_TRUE(commanded.ran.empty());
  EXPECT_FALSE(commanded.started.course_ran);
  EXPECT_TRUE(commanded.started.err.starts_with("reports: --merge takes a server\nUsage: reports "))
      << commanded.started.err;
  EXPECT_EQ(commanded.started.out, "");
}

TEST(ProgramTest, WithoutACommandOptionTheScreensRun) {
  Commanded commanded = StartCommands({"reports", "--output", "x.adi", "--sound", "off"});
  EXPECT_TRUE(commanded.ran.empty());
  // The course needs the terminal, which a captured output is not.
  EXPECT_EQ(commanded.started.status, kErrorStatus);
  EXPECT_EQ(commanded.started.err, "reports: standard input and output must be a terminal\n");
}

}  // namespace
}  // namespace dorva
