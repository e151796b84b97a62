// The contest, band and mode tables: each row found by its letter, code,
// name and stored text, and each look-up refusing what no row holds; a
// contest name decoded as it is set; the facts the programs used to find by
// comparing names; and the duplicate key of a corrected contact.
#include <gtest/gtest.h>

#include "common/catalogue.h"
#include "common/contest_settings.h"
#include "common/contests.h"
#include "common/records.h"

namespace dorva {
namespace {

// Comparing addresses, not contents, makes each look-up return this very row. Two rows sharing a
// letter or a name would fail here, since a look-up can give back only one of them.
TEST(ContestTableTest, EveryRowIsFoundByItsLetterItsIdAndItsName) {
  ASSERT_EQ(kContests.size(), 17u);
  for (const Contest& row : kContests) {
    SCOPED_TRACE(row.name);
    const char letter = static_cast<char>(row.id);
    // The id is itself the menu letter, so the letter printed in the menu text must agree with it,
    // or the operator would press one letter and get another contest.
    EXPECT_EQ(row.menu_text[1], letter);  // "(A) FIELD DAY"
    EXPECT_EQ(ContestByKey(letter), &row);
    EXPECT_EQ(&ContestOf(row.id), &row);
    EXPECT_EQ(ContestByName(row.name), &row);
    const ContestName name(row.name);
    EXPECT_EQ(name.named(), &row);
    EXPECT_TRUE(name.Is(row.id));
  }
}

TEST(ContestTableTest, NoRowForALetterOrNameOutsideTheTable) {
  // The keys lie just outside the letters A to Q on either side: '@' comes right before 'A' and
  // 'R' right after 'Q'. The small letters show that case counts, and '\xC1' is 'A' (0x41) with
  // the top bit set, a negative value where char is signed.
  for (char key : {'R', 'X', '@', 'a', 'q', '\0', '\xC1'}) {
    SCOPED_TRACE(static_cast<int>(key));
    EXPECT_EQ(ContestByKey(key), nullptr);
  }
  // A name must match in full: one blank before or after it, small letters, or the 26 characters
  // that a header keeps of the longest name all decode to no contest. Blanks and cut names are
  // dealt with when a header is decoded, not here.
  for (const char* text : {"", "FIELD DAY ", " FIELD DAY", "field day", "ARRL INTERNATIONAL DX CONT", "MY PARTY"}) {
    SCOPED_TRACE(text);
    const ContestName name(text);
    EXPECT_EQ(name.named(), nullptr);
    EXPECT_FALSE(name.Is(ContestId::kFieldDay));
    EXPECT_FALSE(name.Is(ContestId::kInternationalDx));
  }
}

// The facts that the scoring, check-off and export used to pick by name,
// written out for each contest from what its rules do.
TEST(ContestTableTest, EachContestsStepsAsItsRulesHaveThem) {
  struct {
    ContestId id;
    KeyForm key_form;
    MultiplierStep step;
    CheckOffKind check_off;
    CheckOffBands bands;
    bool second_check_off;
    std::optional<ScoringAction> scoring;
    ExchangeForm form;
  } kCases[] = {
      {ContestId::kFieldDay, KeyForm::kBandAndMode, MultiplierStep::kAddThenCheckOff, CheckOffKind::kSections,
       CheckOffBands::kAny, false, std::nullopt, ExchangeForm::kFieldDay},
      {ContestId::kSpringSprints, KeyForm::kBand, MultiplierStep::kGrid, CheckOffKind::kNone, CheckOffBands::kAny,
       false, ScoringAction::kSpringSprints, ExchangeForm::kGrid},
      {ContestId::kCqPrefix, KeyForm::kBand, MultiplierStep::kNone, CheckOffKind::kNone, CheckOffBands::kAny, false,
       ScoringAction::kPrefixContest, ExchangeForm::kReportAndOne},
      {ContestId::kIaruHf, KeyForm::kBandAndMode, MultiplierStep::kNone, CheckOffKind::kItuZones,
       CheckOffBands::kAny, true, std::nullopt, ExchangeForm::kReportAndOne},
      {ContestId::kArrlUhf, KeyForm::kBand, MultiplierStep::kGrid, CheckOffKind::kNone, CheckOffBands::kAny, false,
       ScoringAction::kUhfContest, ExchangeForm::kGrid},
      {ContestId::kRttyRoundup, KeyForm::kBand, MultiplierStep::kAddThenCheckOff, CheckOffKind::kStates,
       CheckOffBands::kAny, false, ScoringAction::kRttyRoundup, ExchangeForm::kReportAndOne},
      {ContestId::kCqWwRtty, KeyForm::kBand, MultiplierStep::kCheckOffOnly, CheckOffKind::kCqZones,
       CheckOffBands::kAny, false, ScoringAction::kCqWwRtty, ExchangeForm::kReportAndZone},
      {ContestId::kSweepstakes, KeyForm::kBandAndMode, MultiplierStep::kAddThenCheckOff, CheckOffKind::kSections,
       CheckOffBands::kAny, false, std::nullopt, ExchangeForm::kSweepstakes},
      {ContestId::kJanuaryVhf, KeyForm::kBand, MultiplierStep::kGrid, CheckOffKind::kNone, CheckOffBands::kAny,
       false, ScoringAction::kJanuaryVhf, ExchangeForm::kGrid},
      {ContestId::kSeptemberVhf, KeyForm::kBand, MultiplierStep::kGrid, CheckOffKind::kNone, CheckOffBands::kAny,
       false, ScoringAction::kSeptemberVhf, ExchangeForm::kGrid},
      {ContestId::kJuneVhf, KeyForm::kBand, MultiplierStep::kGrid, CheckOffKind::kNone, CheckOffBands::kAny, false,
       ScoringAction::kJuneVhf, ExchangeForm::kGrid},
      {ContestId::kNoviceRoundup, KeyForm::kBand, MultiplierStep::kAddThenCheckOff, CheckOffKind::kSections,
       CheckOffBands::kNoviceRoundup, false, std::nullopt, ExchangeForm::kReportAndOne},
      {ContestId::kInternationalDx, KeyForm::kBand, MultiplierStep::kNone, CheckOffKind::kNone, CheckOffBands::kAny,
       false, ScoringAction::kInternationalDx, ExchangeForm::kReportAndOne},
      {ContestId::kArrl160, KeyForm::kBand, MultiplierStep::kAddThenCheckOff, CheckOffKind::kSections,
       CheckOffBands::k160Only, false, std::nullopt, ExchangeForm::kReportAndOne},
      {ContestId::kArrl10, KeyForm::kBand, MultiplierStep::kAddThenCheckOff, CheckOffKind::kStates,
       CheckOffBands::k10Only, false, std::nullopt, ExchangeForm::kReportAndOne},
      {ContestId::kCqWwDx, KeyForm::kBand, MultiplierStep::kCheckOffThenAdd, CheckOffKind::kCqZones,
       CheckOffBands::kAny, true, std::nullopt, ExchangeForm::kReportAndOne},
      {ContestId::kCq160, KeyForm::kBand, MultiplierStep::kCheckOffThenAdd, CheckOffKind::kStates,
       CheckOffBands::kAny, false, ScoringAction::kCq160, ExchangeForm::kReportAndOne},
  };
  // A contest added to the table without a case here stops the test, so its rules have to be
  // written out too.
  ASSERT_EQ(std::size(kCases), kContests.size());
  for (const auto& c : kCases) {
    // The row is fetched by id, so the cases need not stand in the order of the table.
    const Contest& row = ContestOf(c.id);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.key_form, c.key_form);
    EXPECT_EQ(row.multiplier, c.step);
    // Sweepstakes alone has this flag set, so it is worked out from the id and has no column in
    // the cases.
    EXPECT_EQ(row.section_text, c.id == ContestId::kSweepstakes);
    EXPECT_EQ(row.check_off, c.check_off);
    EXPECT_EQ(row.check_off_bands, c.bands);
    EXPECT_EQ(row.second_check_off, c.second_check_off);
    EXPECT_EQ(row.scoring, c.scoring);
    EXPECT_EQ(row.exported.form, c.form);
    // The label does not follow from the check-off kind. The ARRL 10 and CQ 160 contests check off
    // states as well, yet keep the SECTIONS label. Both labels are 13 characters wide.
    EXPECT_STREQ(row.check_off_count_label, c.id == ContestId::kRttyRoundup ? "  STATE/PROV " : "   SECTIONS  ");
  }
}

// The SUBMISSIONS pages number the contests in their own order, the
// operator's own contest at 16 and 14 and 15 unused.
TEST(ContestTableTest, SummaryFormNumbersAreThoseOfTheSubmissionsPages) {
  // The position in this list is the position in kContests, so moving a row of the table fails
  // here as well. The third row, C, must carry form 19, for example.
  const int kForms[] = {1, 2, 19, 4, 5, 6, 20, 8, 9, 10, 3, 7, 11, 12, 13, 17, 18};  // A to Q
  ASSERT_EQ(std::size(kForms), kContests.size());
  for (size_t i = 0; i < kContests.size(); ++i) {
    SCOPED_TRACE(kContests[i].name);
    EXPECT_EQ(kContests[i].summary_form, kForms[i]);
  }
  // No row above has 16, so an operator's own contest cannot be taken for one of the table.
  EXPECT_EQ(kGenericSummaryForm, 16);
}

// The text and the row decoded from it have to change together, whether the name is set from a
// literal, a std::string or a std::string_view.
TEST(ContestNameTest, SettingANameDecodesItAgain) {
  ContestSettings settings;
  EXPECT_EQ(settings.contest.named(), nullptr);
  settings.contest = "NOVEMBER SWEEPSTAKES";
  EXPECT_TRUE(settings.contest.Is(ContestId::kSweepstakes));
  // Going from a known name to an unknown one must clear the row found before, or the operator's
  // own contest would go on being scored as Sweepstakes.
  settings.contest = std::string("MY PARTY");
  EXPECT_EQ(settings.contest.named(), nullptr);
  settings.contest = std::string_view("CQ 160-METER CONTEST");
  EXPECT_TRUE(settings.contest.Is(ContestId::kCq160));
  // A copy has to keep both the text and the decoded row.
  ContestSettings copy = settings;
  EXPECT_TRUE(copy.contest.Is(ContestId::kCq160));
  EXPECT_EQ(copy.contest, "CQ 160-METER CONTEST");
  EXPECT_EQ(copy.contest, std::string("CQ 160-METER CONTEST"));
  // Comparison with a text takes in the whole name, so its first 12 characters are not equal to
  // all 20.
  EXPECT_FALSE(copy.contest == "CQ 160-METER");
  EXPECT_EQ(copy.contest.size(), 20u);
}

// The header's 26 places hold only the start of the longest name: the
// decoded settings name the contest it was cut from.
TEST(ContestNameTest, TheHeaderOfACutNameDecodesToItsContest) {
  ContestSettings s;
  s.contest = "ARRL INTERNATIONAL DX CONTEST";
  ContestHeader header = DecodeHeader(EncodeHeader(HeaderOfSettings(s)));
  // The full name has 29 characters, so the header loses the last three, "EST".
  ASSERT_EQ(header.contest, "ARRL INTERNATIONAL DX CONT");
  EXPECT_TRUE(SettingsOfHeader(header).contest.Is(ContestId::kInternationalDx));
  // A shorter name comes out of the header padded with blanks. ContestName refuses "FIELD DAY "
  // with its blank, so the padding has to be dealt with on the way from header to settings.
  header.contest = "FIELD DAY                 ";
  EXPECT_TRUE(SettingsOfHeader(header).contest.Is(ContestId::kFieldDay));
  header.contest = "SPRING DASH               ";
  EXPECT_EQ(SettingsOfHeader(header).contest.named(), nullptr);
}

// The look-ups are checked in both directions, from code to row and from the row's texts back. Two
// bands with the same stored text would fail, as the text can lead to only one of them.
TEST(BandTableTest, EveryCodeIsFoundByItsCodeAndItsStoredText) {
  ASSERT_EQ(kChartBands.size(), 14u);
  for (int code = kFirstBand; code < kExtraBand; ++code) {
    SCOPED_TRACE(code);
    const BandFacts* band = BandFactsOf(code);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(CodeOf(band->band), code);
    EXPECT_EQ(BandOfStoredText(band->stored), band->band);
    EXPECT_EQ(BandName(code), band->name);
    EXPECT_EQ(BandChartLabel(code), band->chart_label);
    EXPECT_EQ(StoredBandText(band->name), band->stored);
  }
  // kExtraBand is a valid code for the chart but has no row of facts, so callers must be ready for
  // a null pointer there as well as for codes out of range.
  for (int code : {0, 3, kExtraBand, 19, -1}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(BandFactsOf(code), nullptr);
  }
}

TEST(BandTableTest, StoredTextsAreComparedExactly) {
  // The 1.25 metre band is stored as "1.2 Mtr", and its proper name finds nothing. Blanks are not
  // trimmed by this look-up: " 2 Mtr" is refused here, though CorrectedKey below reads it as the 2
  // metre band.
  struct {
    const char* text;
    std::optional<Band> band;
  } kCases[] = {
      {"1.2 Mtr", Band::k1_25Mtr}, {"2 Mtr", Band::k2Mtr},     {"160 Mtr", Band::k160Mtr}, {"23 Cm", Band::k23Cm},
      {"1.25 Mtr", std::nullopt},  {" 2 Mtr", std::nullopt},   {"2 Mtr ", std::nullopt},   {"17 Mtr", std::nullopt},
      {"EXTRA", std::nullopt},     {"", std::nullopt},         {"20 mtr", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BandOfStoredText(c.text), c.band);
  }
}

// The radio's frequency is placed in the first row whose edges hold it, so
// no two rows may share a frequency; the rows run from the highest band down.
TEST(BandTableTest, RadioEdgesRunDownTheChartWithoutOverlap) {
  for (size_t i = 0; i < kChartBands.size(); ++i) {
    SCOPED_TRACE(kChartBands[i].stored);
    EXPECT_LT(kChartBands[i].low_hz, kChartBands[i].high_hz);
    if (i + 1 < kChartBands.size()) {
      // The comparison is strict, so two neighbouring bands may not even share an edge.
      EXPECT_LT(kChartBands[i + 1].high_hz, kChartBands[i].low_hz);
    }
  }
  // The order alone would also hold for a table in kilohertz. These two values, for the 20 metre
  // band, pin the unit to hertz.
  EXPECT_EQ(BandFactsOf(13)->low_hz, 14000000);
  EXPECT_EQ(BandFactsOf(13)->high_hz, 14350000);
}

TEST(ModeTableTest, EveryModeIsFoundByItsCodeAndItsName) {
  ASSERT_EQ(kChartModes.size(), 7u);
  for (size_t i = 0; i < kChartModes.size(); ++i) {
    const ModeFacts& mode = kChartModes[i];
    SCOPED_TRACE(mode.name);
    // kModeCodes runs parallel to the rows of the chart, with the code of kOther after them at the
    // end.
    EXPECT_EQ(CodeOf(mode.mode), kModeCodes[i]);
    EXPECT_EQ(ModeName(CodeOf(mode.mode)), mode.name);
    EXPECT_EQ(ModeCodeOf(mode.name), CodeOf(mode.mode));
  }
  const ModeKind kKinds[] = {ModeKind::kPhone,   ModeKind::kCw,      ModeKind::kRtty,   ModeKind::kDigital,
                             ModeKind::kDigital, ModeKind::kDigital, ModeKind::kDigital};
  ASSERT_EQ(std::size(kKinds), kChartModes.size());
  for (size_t i = 0; i < kChartModes.size(); ++i) EXPECT_EQ(kChartModes[i].kind, kKinds[i]) << kChartModes[i].name;
  EXPECT_EQ(kModeCodes.back(), CodeOf(Mode::kOther));
  EXPECT_EQ(ModeName(CodeOf(Mode::kOther)), "");
  // "OTHER" is not a name of its own: whatever text matches no mode gives this code, "cw" in small
  // letters included.
  EXPECT_EQ(ModeCodeOf("OTHER"), CodeOf(Mode::kOther));
  EXPECT_EQ(ModeCodeOf("cw"), CodeOf(Mode::kOther));
}

// One rule for the logger's recent list and the report program's editor.
TEST(CorrectedKeyTest, TheContestsFormOrTheFormOfTheKeyAsRead) {
  // A key is two digits of band, two of mode, then the call: "1318W1AW" is 20 metres, CW, W1AW. A
  // part that does not count is written 00. A contest of the table decides which parts count, an
  // own contest goes by its duping rule, and without a contest the old key does.
  struct {
    const char* what;
    // Only the form of this key matters, never its values. With no contest, "1300W1AW" has mode
    // 00, so the new key leaves the mode out too: 40 metres and VOICE give 1500, not 1512. A key
    // as short as "13" cannot show this, and the mode is then put in.
    const char* key_as_read;
    const char* band;
    const char* mode;
    const char* call;
    const char* contest;
    // The rule makes a difference only in the two "MY PARTY" cases: kEverything blanks out band
    // and mode (0000), and kModeOnly keeps the mode (0024 for RTTY).
    DupingRule rule;
    const char* key;
  } kCases[] = {
      {"no contest: the band and mode of the record", "1318W1AW", "40 Mtr", "VOICE", "K1ABC", "", DupingRule::kNone,
       "1512K1ABC"},
      {"no contest: a key without a mode keeps none", "1300W1AW", "40 Mtr", "VOICE", "K1ABC", "", DupingRule::kNone,
       "1500K1ABC"},
      {"no contest: a key too short to tell takes the mode", "13", "20 Mtr", "CW", "K1ABC", "", DupingRule::kNone,
       "1318K1ABC"},
      {"a band and mode outside the tables", "1318W1AW", "17 Mtr", "FM", "K1ABC", "", DupingRule::kNone,
       "1857K1ABC"},
      {"a held name, blank and all, reads as its band", "1318W1AW", " 2 Mtr", "CW", "K1ABC", "", DupingRule::kNone,
       "0818K1ABC"},
      {"blanks around the texts are no part of them", "1318W1AW", "20 Mtr  ", " CW ", " K1ABC  ", "",
       DupingRule::kNone, "1318K1ABC"},
      {"Field Day keys band and mode whatever the key was", "1300W1AW", "20 Mtr", "VOICE", "K1ABC", "FIELD DAY",
       DupingRule::kNone, "1312K1ABC"},
      {"CQ WW keys the band alone", "1318W1AW", "20 Mtr", "CW", "K1ABC", "CQ WORLDWIDE DX CONTEST",
       DupingRule::kNone, "1300K1ABC"},
      {"an own contest by its duping rule", "1318W1AW", "20 Mtr", "CW", "K1ABC", "MY PARTY",
       DupingRule::kEverything, "0000K1ABC"},
      {"an own contest's mode-only rule", "1318W1AW", "20 Mtr", "RTTY", "K1ABC", "MY PARTY", DupingRule::kModeOnly,
       "0024K1ABC"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CorrectedKey(c.key_as_read, c.band, c.mode, c.call, ContestName(c.contest), c.rule), c.key);
  }
}

}  // namespace
}  // namespace dorva
