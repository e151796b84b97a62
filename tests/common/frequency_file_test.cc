// The frequency file beside the log: its records by hand, written and read
// back by record number, and the two export forms of a frequency.
#include "common/frequency_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/harness.h"

namespace dorva {
namespace {

TEST(FrequencyFileTest, RecordsByHand) {
  struct {
    std::optional<int64_t> hertz;
    const char* record;
  } kCases[] = {
      {14025000, "   14025000\n"},
      {1830500, "    1830500\n"},
      {10368100000, "10368100000\n"},  // 10 GHz fits eleven digits
      {std::nullopt, "           \n"},
      {0, "           \n"},
      {-5, "           \n"},
      {100000000000, "           \n"},  // twelve digits: none
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(EncodeFrequency(c.hertz), c.record);
    const bool kept = c.hertz && *c.hertz > 0 && *c.hertz <= kHighestFrequency;
    EXPECT_EQ(DecodeFrequency(c.record), kept ? c.hertz : std::nullopt);
  }
  for (const char* damaged : {"", "14025000\n", "   14025x00\n", "   14025000 "}) {
    SCOPED_TRACE(damaged);
    EXPECT_EQ(DecodeFrequency(damaged), std::nullopt);
  }
  EXPECT_EQ(DecodeFrequency(std::string(12, '\0')), std::nullopt);
}

TEST(FrequencyFileTest, WrittenByRecordNumberAndReadBackWithGapsAsNone) {
  testing::Harness h;
  const std::string dir = h.DataDir("FREQ");
  const std::string path = FrequencyLogPathBeside(dir + "/DORVA-1.DTA");
  EXPECT_EQ(path, dir + "/DORVA-F.DTA");
  ASSERT_EQ(WriteFrequency(path, 1, 14025000), FileOutcome::kOk);
  ASSERT_EQ(WriteFrequency(path, 3, 7012300), FileOutcome::kOk);  // record 2: a time-off record
  // A frequency a crash left before its contact is written over by the
  // next contact's, with or without one.
  ASSERT_EQ(WriteFrequency(path, 4, 21000000), FileOutcome::kOk);
  ASSERT_EQ(WriteFrequency(path, 4, std::nullopt), FileOutcome::kOk);
  std::ifstream in(path, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  const std::string bytes = read.str();
  EXPECT_EQ(bytes, std::string("   14025000\n") + std::string(12, '\0') + "    7012300\n" + "           \n");
  EXPECT_EQ(ReadFrequencies(path, 5),
            (std::vector<std::optional<int64_t>>{14025000, std::nullopt, 7012300, std::nullopt, std::nullopt}));
  EXPECT_EQ(ReadFrequencies(dir + "/none.DTA", 2), (std::vector<std::optional<int64_t>>{std::nullopt, std::nullopt}));
}

TEST(FrequencyFileTest, ExportForms) {
  struct {
    int64_t hertz;
    std::optional<std::string> cabrillo;
    const char* adif;
  } kCases[] = {
      {14025000, "14025", "14.025"},
      {1830500, "1830", "1.8305"},
      {7012345, "7012", "7.012345"},
      {29999999, "29999", "29.999999"},
      {30000000, std::nullopt, "30"},  // the band's column from 30 MHz up
      {144300000, std::nullopt, "144.3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.hertz);
    EXPECT_EQ(CabrilloKilohertz(c.hertz), c.cabrillo);
    EXPECT_EQ(AdifMegahertz(c.hertz), c.adif);
  }
}

}  // namespace
}  // namespace dorva
