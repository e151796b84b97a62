// The message-bank command: the bytes it writes, what it shows of banks of
// any content, and the files of banks it loads or refuses whole.
#include "tools/bank_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/message_banks.h"
#include "platform/core/files.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::TempDir;

class BankCommandTest : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunBankCommand(args, drive_a, "9.8.7", out, err);
  }
  std::string Bank(int n) const {
    std::string path = drive_a + "/" + BankFileName(n);
    if (!Exists(path)) return "(missing)";
    std::optional<RecordFile> file = RecordFile::OpenForReading(path, 70);
    return file->Read(1).substr(0, static_cast<size_t>(file->Length()));
  }
  static std::string Padded(std::string_view text) {
    return std::string(text) + std::string(70 - text.size(), ' ');
  }

  // Declared before drive_a, whose initialiser calls home.path().
  TempDir home;
  std::string drive_a = home.path() + "/drive-a";
  std::ostringstream out, err;
};

TEST_F(BankCommandTest, SetWritesOneRecordOfSeventyBytes) {
  EXPECT_EQ(Run({"set", "1", "^a^B^C^D^E^F^H^Q^U \\^ \\\\ \\xFF ^?"}), 0) << err.str();
  EXPECT_EQ(Bank(1), Padded("\x01\x02\x03\x04\x05\x06\x08\x11\x15 ^ \\ \xFF \x7F"));
  EXPECT_EQ(Bank(2), "(missing)");

  // A longer file left by anything else is replaced whole.
  ASSERT_TRUE(WriteText(drive_a + "/MESSAGE.2", std::string(10240, 'T')));
  EXPECT_EQ(Run({"--drive-a=" + drive_a, "set", "2", std::string(70, 'E')}), 0);
  EXPECT_EQ(Bank(2), std::string(70, 'E'));
  // An empty text leaves a record of 70 blanks, not a missing file.
  EXPECT_EQ(Run({"set", "2", ""}), 0);
  EXPECT_EQ(Bank(2), Padded(""));

  EXPECT_EQ(Run({"speed", "64"}), 0);
  EXPECT_EQ(Bank(0), Padded("64"));
}

TEST_F(BankCommandTest, MistakesAreRefusedAndWriteNothing) {
  struct {
    std::vector<std::string> args;
    const char* says;
  } kCases[] = {
      {{"set", "3", std::string(71, 'E')}, "bank 3 holds 70 characters, and this text is 71 long"},
      {{"set", "11", "CQ"}, "numbered 1 to 10, not \"11\""},
      {{"set", "0", "20"}, "numbered 1 to 10, not \"0\""},
      {{"set", "1", "TU ^"}, "a caret at the end"},
      {{"set", "1", "^1"}, "^1 is no control character"},
      {{"set", "1", "\\q"}, "\\q is no escape"},
      {{"speed", "1"}, "from 2 to 64, not \"1\""},
      {{"speed", "65"}, "from 2 to 64, not \"65\""},
      {{"speed", "20.5"}, "not \"20.5\""},
      {{"send", "1"}, "is no command"},
      {{}, "say what to do"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(Run(c.args), 2);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    // The folder itself must be absent. All cases share one home, so a write by one case would
    // fail the later ones too.
    EXPECT_FALSE(Exists(drive_a)) << "nothing is written";
  }
}

// --help and --version answer wherever they stand and do nothing else.
TEST_F(BankCommandTest, HelpAndVersionPrintAndWriteNothing) {
  struct {
    std::vector<std::string> args;
    const char* first_line;
  } kCases[] = {
      {{"--version"}, "dorva-banks 9.8.7"},
      {{"set", "1", "CQ", "--version"}, "dorva-banks 9.8.7"},
      {{"--help"}, "Usage: dorva-banks [--drive-a DIR] show"},
      {{"speed", "20", "-h"}, "Usage: dorva-banks [--drive-a DIR] show"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.first_line);
    EXPECT_EQ(Run(c.args), 0);
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), c.first_line);
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(Exists(drive_a)) << "nothing is written";
  }
}

TEST_F(BankCommandTest, LoadsTheExampleBanks) {
  EXPECT_EQ(Run({"load", std::string(DORVA_SOURCE_DIR) + "/share/banks/cqww.banks"}), 0)
      << err.str();
  EXPECT_EQ(Bank(0), Padded("25"));
  // The blank after \x11 also ends the hex escape, which would otherwise take in the D and E.
  EXPECT_EQ(Bank(1), Padded("\x11 DE \x02 \x02 TEST"));
  EXPECT_EQ(Bank(2), Padded("\x01 \x05 \x06"));
  EXPECT_EQ(Bank(10), Padded("CQ TEST \x02 \x02 TEST"));
}

TEST_F(BankCommandTest, FileWithAMistakeWritesNoneOfItsBanks) {
  const std::string banks = home.path() + "/banks.txt";
  // Blank lines and comments count, so the line without a colon is number 5; banks 1 and 2 before
  // it are valid and still must not appear.
  ASSERT_TRUE(WriteText(banks, "# ours\r\n1: CQ\r\n\n  2:  two blanks, one kept\nspeed 20\n"));
  EXPECT_EQ(Run({"load", banks}), 2);
  EXPECT_NE(err.str().find("banks.txt, line 5: a line is"), std::string::npos) << err.str();
  EXPECT_FALSE(Exists(drive_a));

  ASSERT_TRUE(WriteText(banks, "# ours\r\n1: CQ\r\n\n  2:  two blanks, one kept\nspeed: 20\n3:\n"));
  EXPECT_EQ(Run({"load", banks}), 0) << err.str();
  EXPECT_EQ(Bank(1), Padded("CQ"));
  EXPECT_EQ(Bank(2), Padded(" two blanks, one kept"));
  EXPECT_EQ(Bank(3), Padded(""));
  EXPECT_EQ(Bank(4), "(missing)");
  EXPECT_EQ(Run({"load", home.path() + "/no-such-file"}), 1);
}

TEST_F(BankCommandTest, ShowsBanksOfAnyContentSoThatLoadingWritesTheSameMessages) {
  MakeDirectories(drive_a);
  std::string binary;
  // As 37 is odd, the 70 values are all different: 11, 48, 85 and so on, control and high bytes
  // among them.
  for (int i = 0; i < 70; ++i) binary += static_cast<char>((i * 37 + 11) % 256);
  ASSERT_TRUE(WriteText(drive_a + "/MESSAGE.0", "FAST"));
  ASSERT_TRUE(WriteText(drive_a + "/MESSAGE.1", "  CQ  "));
  ASSERT_TRUE(WriteText(drive_a + "/MESSAGE.2", binary + std::string(10000, 'x')));
  ASSERT_TRUE(WriteText(drive_a + "/MESSAGE.3", ""));
  ASSERT_TRUE(WriteText(drive_a + "/MESSAGE.4", "TU\n"));
  EXPECT_EQ(Run({"show"}), 0);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("speed: 2\n# MESSAGE.0 holds \"FAST\", which the logger takes as speed 2\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\n 1:   CQ\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("# MESSAGE.2 is 10070 bytes long; only its first 70 are sent\n 2: "),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\n 3:\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\n 4: TU^J\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\n10:\n"), std::string::npos) << shown;

  const std::string banks = home.path() + "/shown.banks";
  ASSERT_TRUE(WriteText(banks, shown));
  // A new folder, so the records checked below can come only from the load.
  drive_a = home.path() + "/other-drive";
  EXPECT_EQ(Run({"load", banks}), 0) << err.str();
  EXPECT_EQ(Bank(0), Padded("2"));
  EXPECT_EQ(Bank(1), Padded("  CQ"));
  EXPECT_EQ(Bank(2), Padded(BankMessage(binary)));
  EXPECT_EQ(Bank(4), Padded("TU\n"));
  // Bank 5 had no file; it was shown as an empty line, and loading that line writes blanks.
  EXPECT_EQ(Bank(5), Padded(""));
}

}  // namespace
}  // namespace dorva
