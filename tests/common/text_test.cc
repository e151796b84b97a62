// Number texts, number reading and rounding.
#include "common/text.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

// The leading blank holds the place of the sign, and NumberPrint adds a blank behind. The width
// given to ZeroPadded is a minimum: 12345 is not cut to four digits.
TEST(NumberTextTest, BlankOrMinusThenDigits) {
  EXPECT_EQ(NumberText(5), " 5");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-12), "-12");
  EXPECT_EQ(NumberPrint(5), " 5 ");
  EXPECT_EQ(ZeroPadded(5, 4), "0005");
  EXPECT_EQ(ZeroPadded(12345, 4), "12345");
}

// Reading stops at the first character that cannot belong to the number, so "06,29" gives 6; with
// no number at the start the result is 0.
TEST(ReadNumberTest, ReadsLikeTheConsole) {
  struct {
    const char* text;
    double value;
  } kCases[] = {
      {" 27   ", 27}, {"", 0}, {"   ", 0}, {"ABC", 0}, {"12AB", 12}, {"-5", -5},
      {"3.5", 3.5},   {"600", 600},       {"06,29", 6},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value);
  }
}

// A half goes to the even side, 27.5 up to 28 but 36.5 down to 36, while 2.51 is past the half and
// goes up.
TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(27.5), 28);
  EXPECT_EQ(RoundHalfEven(36.5), 36);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(2.51), 3);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
}

TEST(TrimTest, TrailingBlanksAndZeroBytesGo) {
  // The length is given because a plain literal would end at its first zero byte.
  EXPECT_EQ(TrimRight(std::string("W1AW  \0\0", 8)), "W1AW");
  EXPECT_EQ(TrimLeft("  2 Mtr"), "2 Mtr");
  EXPECT_EQ(Fit("ABCDEFG", 5), "ABCDE");
  EXPECT_EQ(Fit("AB", 5), "AB   ");
}

// Equal texts of every length up to past two words, and texts one
// character apart at each place or one character longer.
TEST(SameShortTextTest, EveryCharacterAndTheLengthCount) {
  const std::string text = "ABCDEFGHIJKLMNOPQRSTU";
  for (size_t n = 0; n <= text.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string a = text.substr(0, n);
    EXPECT_TRUE(SameShortText(a, std::string(a)));
    EXPECT_FALSE(SameShortText(a, a + " "));
    for (size_t at = 0; at < n; ++at) {
      std::string b = a;
      // Flipping the top bit changes one character and leaves the length alone.
      b[at] = static_cast<char>(b[at] ^ 0x80);
      EXPECT_FALSE(SameShortText(a, b)) << at;
    }
  }
}

}  // namespace
}  // namespace dorva
