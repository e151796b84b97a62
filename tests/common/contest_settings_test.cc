// The contest settings and the header record: every field written at its
// place, every field read back, and what a damaged or never-written header
// reads as.
#include "common/contest_settings.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

// Settings that the tests below share. The texts are shorter than their fields, so writing must
// pad them and reading must drop the padding again. A value changed here must change in
// kGenericHeader too, because the tests hold the two against each other.
ContestSettings GenericContest() {
  ContestSettings s;
  s.own_call = "KA1ABC";
  s.contest = "SPRING DASH";
  s.exch2_name = "NAME";
  s.exch3_name = "QTH";
  s.year = "1991";
  s.printout = PrintoutAnswer::kYes;
  s.duping_rule = DupingRule::kModeOnly;
  s.fd_multiplier = 3;
  return s;
}

// The header of GenericContest, byte by byte.
const std::string kGenericHeader = std::string("KA1ABC    ")   // own call, 10
                                   + "SPRING DASH               "  // contest, 26
                                   + "NAME        "                // 2nd exchange, 12
                                   + "QTH         "                // 3rd exchange, 12
                                   + "1991"                        // year, 4
                                   + "Y"                           // printout
                                   + "3"                           // duping rule
                                   + "0   0   0   0   0   0   0   0   0   "  // slots 1-9
                                   + "3   "                                  // Field Day multiplier
                                   + " 0   0   0   0   0   0   0   0   0  ";  // slots 11-19

TEST(ContestSettingsTest, EveryFieldIsWrittenAtItsPlace) {
  // The literal is measured first: 10 + 26 + 12 + 12 + 4 + 1 + 1 and 19 slots of 4 make 142. A
  // miscounted literal would otherwise look like a fault of the encoder.
  ASSERT_EQ(kGenericHeader.size(), static_cast<size_t>(kHeaderLength));
  EXPECT_EQ(EncodeHeader(HeaderOfSettings(GenericContest())), kGenericHeader);
}

TEST(ContestSettingsTest, EveryFieldIsReadBack) {
  // Reading starts from the bytes written by hand and not from the encoder's output, so a mistake
  // made alike in writing and reading cannot cancel itself out.
  ContestSettings s = SettingsOfHeader(DecodeHeader(kGenericHeader));
  ContestSettings expected = GenericContest();
  EXPECT_EQ(s.own_call, expected.own_call);
  EXPECT_EQ(s.contest, expected.contest);
  EXPECT_EQ(s.exch2_name, expected.exch2_name);
  EXPECT_EQ(s.exch3_name, expected.exch3_name);
  EXPECT_EQ(s.year, expected.year);
  EXPECT_EQ(s.printout, expected.printout);
  EXPECT_EQ(s.duping_rule, expected.duping_rule);
  EXPECT_EQ(s.fd_multiplier, expected.fd_multiplier);
  EXPECT_TRUE(s.printing());
}

// Each stored flag character comes back as it was written, the ones that
// name no rule or answer included.
TEST(ContestSettingsTest, FlagsRoundTripAsTheirStoredCharacters) {
  struct {
    PrintoutAnswer printout;
    DupingRule rule;
    const char* stored;  // printout, duping rule
    // Of these cases only a stored "Y" prints; "Q" and the lower-case "y" are kept as they are but
    // do not count as yes.
    bool printing;
  } kCases[] = {
      {PrintoutAnswer::kNotAsked, DupingRule::kNone, "  ", false},
      {PrintoutAnswer::kNo, DupingRule::kEverything, "N1", false},
      {PrintoutAnswer::kYes, DupingRule::kBandOnly, "Y2", true},
      {PrintoutAnswer{'Q'}, DupingRule::kNothing, "Q4", false},
      {PrintoutAnswer{'y'}, DupingRule{'x'}, "yx", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    ContestSettings s = GenericContest();
    s.printout = c.printout;
    s.duping_rule = c.rule;
    std::string bytes = EncodeHeader(HeaderOfSettings(s));
    // The texts before the flags take 10 + 26 + 12 + 12 + 4 = 64 bytes, which puts the printout at
    // 64 and the duping rule at 65.
    EXPECT_EQ(bytes.substr(64, 2), c.stored);
    ContestSettings back = SettingsOfHeader(DecodeHeader(bytes));
    EXPECT_EQ(back.printout, c.printout);
    EXPECT_EQ(back.duping_rule, c.rule);
    EXPECT_EQ(back.printing(), c.printing);
  }
}

TEST(ContestSettingsTest, LongNamesAreCutToTheirFields) {
  ContestSettings s = GenericContest();
  s.own_call = "KB1ABCDEFGHI";  // 12 characters, 10 kept
  // 31 characters, of which the first 26, up to "CO", fit the field.
  s.contest = "THE VERY LONG NAME OF A CONTEST";
  ContestSettings back = SettingsOfHeader(DecodeHeader(EncodeHeader(HeaderOfSettings(s))));
  EXPECT_EQ(back.own_call, "KB1ABCDEFG");
  EXPECT_EQ(back.contest, "THE VERY LONG NAME OF A CO");
}

// A name longer than 26 characters loses its end in the header, and the end can only come back by
// matching the stored piece with the known names.
TEST(ContestSettingsTest, ANamedContestCutToItsFieldIsReadWhole) {
  for (const Contest& contest : kContests) {
    SCOPED_TRACE(contest.name);
    ContestSettings s;
    s.contest = contest.name;
    ContestHeader header = DecodeHeader(EncodeHeader(HeaderOfSettings(s)));
    EXPECT_EQ(SettingsOfHeader(header).contest, contest.name);
  }
  // At 21 characters this name fits with blanks to spare, so nothing was cut and reading must not
  // lengthen it to a known name with the same beginning.
  ContestSettings own;
  own.contest = "ARRL INTERNATIONAL DX";  // a name of the operator's own stays as it is
  EXPECT_EQ(SettingsOfHeader(DecodeHeader(EncodeHeader(HeaderOfSettings(own)))).contest, "ARRL INTERNATIONAL DX");
}

TEST(ContestSettingsTest, FieldDayMultiplierOfTheSlot) {
  struct {
    const char* slot;
    // "-1" gives 1 and a text without a number gives 0. "2.7" gives 2, so the fraction is dropped
    // and not rounded.
    int64_t multiplier;
  } kCases[] = {{"1   ", 1}, {"3   ", 3}, {"9999", 9999}, {"0   ", 0},
                {"-1  ", 1}, {"ABC ", 0}, {"2.7 ", 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.slot);
    std::string bytes = kGenericHeader;
    // Slot 10 starts at 66 + 9 * 4 = 102. Every case is four characters long, so slots 11 to 19
    // stay where they are.
    bytes.replace(102, 4, c.slot);
    EXPECT_EQ(SettingsOfHeader(DecodeHeader(bytes)).fd_multiplier, c.multiplier);
  }
  // Here the header goes straight back to settings without being encoded; 9999 is the largest
  // number that four characters hold.
  for (int64_t multiplier : {1, 5, 9999}) {
    SCOPED_TRACE(multiplier);
    ContestSettings s = GenericContest();
    s.fd_multiplier = multiplier;
    EXPECT_EQ(SettingsOfHeader(HeaderOfSettings(s)).fd_multiplier, multiplier);
  }
}

// Zero bytes must read like blanks: texts come out empty, and the flags match the answers that are
// stored as a blank.
TEST(ContestSettingsTest, NeverWrittenHeaderReadsAsBlankSettings) {
  ContestSettings s = SettingsOfHeader(DecodeHeader(std::string(kHeaderLength, '\0')));
  EXPECT_EQ(s.own_call, "");
  EXPECT_EQ(s.contest, "");
  EXPECT_EQ(s.exch2_name, "");
  EXPECT_EQ(s.exch3_name, "");
  EXPECT_EQ(s.year, "");
  EXPECT_EQ(s.printout, PrintoutAnswer::kNotAsked);
  EXPECT_EQ(s.duping_rule, DupingRule::kNone);
  EXPECT_EQ(s.fd_multiplier, 0);
}

}  // namespace
}  // namespace dorva
