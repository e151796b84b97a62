// Directories made for the user, level by level, and the reasons in plain
// words when a typed path cannot be a data directory.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/files.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::TempDir;

TEST(DirectoriesTest, MakeAndCheckGiveTheOutcomeAndTheReason) {
  TempDir dir;
  const std::string base = dir.path();
  WriteText(base + "/FILE", "x");
  const std::string long_name(260, 'X');
  struct {
    const char* name;
    std::function<FileOutcome(std::string*)> run;
    FileOutcome outcome;
    const char* why;
  } kCases[] = {
      {"make every level", [&](std::string* why) { return MakeDirectories(base + "/A/B/C", why); },
       FileOutcome::kOk, ""},
      {"make an existing one", [&](std::string* why) { return MakeDirectories(base + "/A", why); },
       FileOutcome::kOk, ""},
      {"make over a file", [&](std::string* why) { return MakeDirectories(base + "/FILE", why); },
       FileOutcome::kNotADirectory, "a part of it is a file"},
      {"make under a file", [&](std::string* why) { return MakeDirectories(base + "/FILE/D", why); },
       FileOutcome::kNotADirectory, "a part of it is a file"},
      {"make a name too long", [&](std::string* why) { return MakeDirectories(base + "/" + long_name, why); },
       FileOutcome::kChooseAgain, "the name is too long"},
      {"check a directory", [&](std::string* why) { return CheckDirectory(base, why); }, FileOutcome::kOk, ""},
      {"check a missing one", [&](std::string* why) { return CheckDirectory(base + "/NO/SUCH", why); },
       FileOutcome::kMissingDirectory, "a part of it cannot be made"},
      {"check a file", [&](std::string* why) { return CheckDirectory(base + "/FILE", why); },
       FileOutcome::kNotADirectory, "a part of it is a file"},
      {"check under a file", [&](std::string* why) { return CheckDirectory(base + "/FILE/D", why); },
       FileOutcome::kNotADirectory, "a part of it is a file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(c.run(&why), c.outcome);
    EXPECT_EQ(why, c.why);
  }
  EXPECT_TRUE(IsDirectory(base + "/A/B/C"));
  EXPECT_FALSE(Exists(base + "/FILE/D"));
}

}  // namespace
}  // namespace dorva
