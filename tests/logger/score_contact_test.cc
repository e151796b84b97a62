// A contact scored as its contest counts it: a table of contacts per contest
// with the multiplier count, the notices and the score box they leave;
// exchanges of any content; and a restored log that shows the same figures
// as the same contacts logged in one run.
#include "logger/score_contact.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "common/contest_settings.h"
#include "common/log_files.h"
#include "common/text.h"
#include "logger/check_off_tables.h"
#include "logger/main_screen.h"
#include "logger/numbers.h"
#include "logger/restoration.h"
#include "common/contact_log_reader.h"
#include "tests/support/contact_builder.h"
#include "tests/support/field_day_log.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::ContactBuilder;
using testing::Harness;

// Band codes as a contact carries them. The tests index counters.bands by the code less
// kFirstBand, so a bare code there would read another band's slot.
constexpr int k23Cm = 4, k2m = 8, k6m = 9, k10m = 10, k15m = 12, k20m = 13, k40m = 15, k160m = 17;
// Mode codes. 12 is both kVoice here and k15m above, and both are plain ints, so a band and a mode
// swapped in a row would still compile.
constexpr int kVoice = 12, kCw = 18, kRtty = 24, kPacket = 30;

// One contact of a table row. The call stands last with a default, so a row can leave it off where
// only band, mode and exchange matter; the prefix rows must give it, since their multiplier comes
// from the call.
struct Worked {
  int band;
  int mode;
  std::string rcvd2;
  std::string rcvd3;
  std::string call = "W1AW";
};

// An expected piece of the screen. The length of the text also sets how many columns are compared,
// so trailing blanks in a row are part of the check.
struct At {
  int row, col;
  std::string text;
};

// A main screen and a contest; Log() does what the entry loop does once a
// contact is written: count it, then score it.
struct Logging {
  // Each Logging has its own screen, keys, speaker and state, so the tones and figures of one case
  // cannot leak into the next.
  Harness h;
  LoggerState state;

  explicit Logging(const std::string& contest) {
    state.settings.contest = contest;
    state.generic = ContestByName(contest) == nullptr;
    RedrawMainScreen(h.platform, state);
  }
  Contact Log(const Worked& w) {
    Contact c = ContactBuilder()
                    .Call(w.call)
                    .Band(w.band)
                    .Mode(w.mode)
                    .Received(w.rcvd2, w.rcvd3)
                    .Number(state.tallies.contact_count + 1)
                    .contact();
    state.tallies.dupes.Store(state.tallies.contact_count, c.dupe_key);
    ++state.tallies.contact_count;
    CountContact(state.tallies.counts, c.band_code, c.mode_code);
    ScoreContact(h.platform, state, c, Feedback::kLive);
    return c;
  }
};

// Answers 1 for a position worked, 0 for one not worked and -1 for a name the contest's table does
// not have. A mistyped name in a test thus fails instead of passing for a position not worked.
int IsWorked(const LoggerState& state, std::string_view shown) {
  auto table = CheckOffTable(CheckOffKindOf(state.settings.contest));
  for (size_t i = 0; i < table.size(); ++i) {
    // The bound is tested before the flag is read, because the list of worked flags can be shorter
    // than the table, for instance while it is still empty.
    if (table[i].shown == shown) return i < state.score.check_off.worked.size() && state.score.check_off.worked[i];
  }
  return -1;
}

TEST(ScoreContactTest, ContactsOfEachContest) {
  const std::string kIllegalBand = "  ILLEGAL  BAND  ";
  const std::string kIllegalMode = "  ILLEGAL  MODE  ";
  const std::string kNoMessage(17, ' ');
  struct {
    const char* name;
    const char* contest;
    std::vector<Worked> contacts;
    int64_t multipliers;
    int error_tones;
    std::string message;  // row 12, column 63: the last notice stays
    std::vector<At> box;
    std::vector<const char*> worked;  // positions of the check-off page
    std::string dx_line;
  } kCases[] = {
      {"Sweepstakes sections by the section rule", "NOVEMBER SWEEPSTAKES",
       {{k20m, kCw, "A", "A 91 CT"}, {k20m, kCw, "B", "91-EMA"}, {k40m, kVoice, "Q", "CT91"},
        {k40m, kCw, "A", "72 CT"}},
       3, 0, kNoMessage,
       {{17, 63, std::string(8, ' ') + "3" + std::string(6, ' ')}, {18, 64, "   SECTIONS  "}},
       {"CT", "EMA"}, "CT91  "},
      {"RTTY Roundup: NFLD, NFLD/LAB, and the mode check", "ARRL RTTY ROUNDUP",
       {{k20m, kRtty, "599", "NFLD"}, {k20m, kRtty, "599", "NFLD/LAB"}, {k15m, kCw, "599", "MA"}},
       2, 1, kIllegalMode,
       {{17, 70, " 2"}, {18, 64, "  STATE/PROV "}},
       // Only the scoring checks the mode, after MA was checked off.
       {"NFLD/LAB", "MA"}, "NFLD/LAB  "},
      {"IARU: 08 is not zone 8", "IARU HF WORLD CHAMPIONSHIP",
       {{k20m, kCw, "599", "08"}, {k20m, kCw, "599", "8"}, {k20m, kCw, "599", "76"}},
       0, 0, kNoMessage,
       {{14, 64, "      NOT      "}, {17, 65, " DORVA (E.8)"}},
       {"8"}, ""},
      {"Novice Roundup: 40 m VOICE and 20 m refused, 10 m VOICE counts", "NOVICE ROUNDUP",
       {{k40m, kVoice, "579", "CT"}, {k10m, kVoice, "579", "EMA"}, {k20m, kCw, "579", "ME"},
        {k40m, kCw, "579", "NH"}},
       2, 2, kIllegalBand,
       {{17, 70, " 2"}, {18, 64, "   SECTIONS  "}},
       {"EMA", "NH"}, ""},
      {"ARRL 10-Meter: only 10 m", "ARRL 10-METER CONTEST",
       {{k10m, kCw, "599", "CT"}, {k15m, kCw, "599", "MA"}},
       1, 1, kIllegalBand,
       {{17, 70, " 1"}, {18, 64, "   SECTIONS  "}},
       {"CT"}, ""},
      {"ARRL 160-Meter: only 160 m", "ARRL 160-METER CONTEST",
       {{k160m, kCw, "599", "EMA"}, {k40m, kCw, "599", "WMA"}, {k160m, kCw, "599", "ZZZ"}},
       2, 1, kIllegalBand,
       {{17, 70, " 2"}},
       {"EMA"}, "ZZZ  "},
      {"UHF contest: 2 m is refused and changes no counter", "ARRL UHF CONTEST",
       {{k23Cm, kCw, "FN31", "599"}, {k2m, kCw, "FN42", "599"}},
       1, 1, kIllegalBand,
       {{14, 64, "    On the    "}, {15, 64, "  23 Cm Band  "}, {16, 63, "    You have     "},
        {17, 64, " 1       1     "}, {18, 64, " POINTS  GRIDS "}},
       {}, ""},
      {"June VHF: a repeated grid on 2 m", "JUNE VHF QSO PARTY",
       {{k2m, kVoice, "FN31", "59"}, {k2m, kCw, "FN31", "599", "K1ABC"}},
       1, 0, kNoMessage,
       {{14, 64, "    On the    "}, {15, 64, "  2 Mtr Band  "}, {17, 64, " 2       1     "}},
       {}, ""},
      {"September VHF: a new grid on 23 cm weighs 3", "SEPTEMBER VHF QSO PARTY",
       {{k23Cm, kCw, "FN31", "599"}},
       1, 0, kNoMessage,
       {{15, 64, "  23 Cm Band  "}, {17, 64, " 3       1     "}},
       {}, ""},
      {"Spring Sprints: a grid on 2 m and on 6 m counts twice", "VHF/UHF SPRING SPRINTS",
       {{k2m, kCw, "FN31", "599"}, {k6m, kCw, "FN31", "599"}},
       2, 0, kNoMessage,
       {{15, 64, "  6 Mtr Band  "}, {17, 64, " 1       1     "}},
       {}, ""},
      {"CQ WW RTTY: 160 m, then VOICE, refused; PACKET silent", "CQ WORLDWIDE RTTY CONTEST",
       {{k160m, kRtty, "599", "5"}, {k20m, kVoice, "599", "5"}, {k20m, kPacket, "599", "05"}},
       0, 2, kIllegalMode, {}, {"5"}, ""},
      {"CQ WW DX: zones checked off, the count counts them", "CQ WORLDWIDE DX CONTEST",
       {{k20m, kCw, "599", "5"}, {k20m, kCw, "599", "14"}, {k15m, kCw, "599", "5"}},
       2, 0, kNoMessage, {{17, 65, " DORVA (E.8)"}}, {"5", "14"}, ""},
      {"CQ 160: a state off 160 m counts nothing", "CQ 160-METER CONTEST",
       {{k160m, kCw, "599", "MA"}, {k20m, kCw, "599", "CT"}},
       1, 1, kIllegalBand, {{17, 70, " 1"}, {18, 64, "   SECTIONS  "}}, {"MA", "CT"}, ""},
      {"International DX: 160 m refused", "ARRL INTERNATIONAL DX CONTEST",
       {{k160m, kCw, "599", "MA"}}, 0, 1, kIllegalBand, {}, {}, ""},
      {"Prefix contest: prefixes once, the box shows them", "CQ PREFIX CONTEST",
       {{k20m, kCw, "599", "001", "K1ABC"}, {k40m, kCw, "599", "002", "W1AW/3"},
        {k20m, kCw, "599", "003", "K1XYZ"}, {k2m, kCw, "599", "004", "WA2XYZ"}},
       2, 1, kIllegalBand, {{14, 63, std::string(6, ' ') + " 2" + std::string(4, ' ')}, {15, 65, "  PREFIXES  "}},
       {}, ""},
      {"Field Day: VOICE 1, other modes 2, a section count", "FIELD DAY",
       {{k20m, kVoice, "1A", "CT", "K1A"}, {k20m, kVoice, "1A", "CT", "K1B"}, {k20m, kVoice, "1A", "CT", "K1C"},
        {k40m, kVoice, "1A", "EMA", "K1D"}, {k40m, kCw, "1A", "EMA", "K1E"}, {k40m, kCw, "1A", "EMA", "K1F"},
        {k15m, kCw, "1A", "CT", "K1G"}, {k15m, kCw, "1A", "CT", "K1H"}, {k15m, kCw, "1A", "CT", "K1I"},
        {k10m, kCw, "1A", "CT", "K1J"}},
       2, 0, kNoMessage,
       {{14, 65, "     32     "}, {15, 65, "   POINTS   "}, {17, 70, " 2"}}, {"CT", "EMA"}, ""},
      {"an own contest before its point schedule scores 0", "SPRING DASH",
       {{k20m, kCw, "JOE", ""}}, 0, 0, kNoMessage,
       {{14, 66, "     0      "}, {15, 65, "   POINTS   "}}, {}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Logging run(c.contest);
    run.state.settings.fd_multiplier = 2;
    for (const auto& w : c.contacts) run.Log(w);
    const LoggerState& s = run.state;
    EXPECT_EQ(s.score.multipliers.count, c.multipliers);
    EXPECT_EQ(run.h.ErrorTones(), c.error_tones);
    EXPECT_EQ(run.h.Text(12, 63, 17), c.message);
    for (const At& at : c.box) {
      EXPECT_EQ(run.h.Text(at.row, at.col, static_cast<int>(at.text.size())), at.text) << "row " << at.row;
    }
    int worked = 0;
    for (bool w : s.score.check_off.worked) worked += w;
    EXPECT_EQ(worked, static_cast<int>(c.worked.size()));
    for (const char* shown : c.worked) EXPECT_EQ(IsWorked(s, shown), 1) << shown;
    EXPECT_EQ(s.score.check_off.dx_lines[0], c.dx_line);
  }
}

// Three contacts on 2 m with two different grids, then one of those grids on 23 cm. A grid counts
// once for each band, so the contest has 2 + 1 = 3 multipliers.
TEST(ScoreContactTest, VhfCountersAndTheBoxLines) {
  Logging run("SEPTEMBER VHF QSO PARTY");
  run.Log({k2m, kCw, "FN31", "599"});
  run.Log({k2m, kCw, "FN42", "599", "K1ABC"});
  run.Log({k2m, kCw, "FN42", "599", "K2ABC"});
  run.Log({k23Cm, kCw, "FN42", "599", "K3ABC"});
  const BandCounters& counters = run.state.score.counters;
  EXPECT_EQ(counters.bands[k2m - kFirstBand].contacts, 3);
  EXPECT_EQ(counters.bands[k2m - kFirstBand].multipliers, 2);
  EXPECT_EQ(counters.bands[k23Cm - kFirstBand].multipliers, 1);
  EXPECT_EQ(run.state.score.multipliers.count, 3);
  // The box follows the band of the last contact: 3 points and 1 grid for 23 cm, not the 3
  // contacts and 2 grids of 2 m.
  EXPECT_EQ(run.h.Text(17, 64, 16), " 3       1      ");
  // Row 16's text covers the box's sides, which are drawn again in green.
  EXPECT_EQ(run.h.Fg(16, 62), kGreen);
  // 186 is the double vertical line of code page 437, the same character as "\xBA" in the tests
  // below.
  EXPECT_EQ(run.h.screen.At(16, 80).ch, 186);
  EXPECT_EQ(run.h.Fg(16, 63), kYellow);
}

TEST(ScoreContactTest, OwnContestScoresItsPointSchedule) {
  Logging run("SPRING DASH");
  OwnScoring& own = run.state.score.own;
  // One value for each of eight modes: VOICE is the first slot and CW the second, while the extra
  // mode uses the last, whose value is 0.
  own.point_values = {2, 3, 0, 0, 0, 0, 0, 0};
  own.multiplier = 2;
  own.bonus = 10;
  run.Log({k20m, kVoice, "JOE", ""});
  run.Log({k20m, kVoice, "ANN", ""});
  run.Log({k40m, kCw, "BOB", ""});
  run.Log({k40m, 57, "SUE", ""});  // the extra mode, worth nothing here
  // Two VOICE contacts at 2 and one CW contact at 3 make 7; times the multiplier 2 is 14, and the
  // bonus of 10, added after the multiplying, makes 24.
  EXPECT_EQ(own.score, (2 * 2 + 3) * 2 + 10);
  EXPECT_EQ(run.h.Text(14, 66, 12), "    24      ");
  EXPECT_EQ(own.contacts[0], 2);
  // The extra mode is counted although it adds no points.
  EXPECT_EQ(own.contacts[7], 1);

  // A score far past 32 bits is held, not wrapped, and stays in the box.
  own.point_values[0] = int64_t{1} << 62;
  // One VOICE contact at this value, times the multiplier 2, is already 2 to the 63rd, one more
  // than the largest int64_t, so the arithmetic has to stop at a limit.
  run.Log({k20m, kVoice, "TOM", ""});
  EXPECT_GT(own.score, 0);
  // A figure too wide for the 17 columns becomes stars, and the side of the box at column 62 stays
  // as it was.
  EXPECT_EQ(run.h.Text(14, 63, 17), std::string(17, '*'));
  EXPECT_EQ(run.h.Text(14, 62, 1), "\xBA");
}

TEST(ScoreContactTest, FieldDayScoreColumnAndNoPositiveScoreYet) {
  Logging run("FIELD DAY");
  run.state.score.field_day.total = -5;  // a bonus screen can make it so
  run.Log({k20m, kVoice, "1A", "CT"});
  EXPECT_EQ(run.h.Text(14, 65, 12), "     -4     ");  // no positive score yet: column 70
  run.state.score.field_day.total = 5000;
  run.Log({k20m, kCw, "1A", "CT"});
  EXPECT_EQ(run.h.Text(14, 65, 12), "    5003    ");
  run.state.score.field_day.total = -10000;
  run.Log({k20m, kCw, "1A", "CT", "K1ABC"});
  // The column of the last positive score.
  EXPECT_EQ(run.h.Text(14, 65, 12), "   -9995    ");
}

// The one Field Day log of the three scores: logged live, its repeat
// scores nothing; restored, its break and its deleted contact score nothing
// either and the contact logged again after the deletion scores, so the box
// shows the same 16 as the summary sheet and the Cabrillo file.
TEST(ScoreContactTest, FieldDayLogScoresItsHandWorkedFigure) {
  const std::vector<ContactRecord> log = testing::FieldDayLog();
  Logging run("FIELD DAY");
  run.state.settings.fd_multiplier = testing::kFieldDayLogMultiplier;
  for (const ContactRecord& r : log) {
    const std::string bytes = EncodeContact(r);
    const ContactView view(bytes);
    if (IsTimeOff(view) || IsDeletedContact(view)) continue;  // the logger writes neither as a contact
    const StoredBandMode stored = BandAndModeOf(view);
    run.Log({stored.band_code, stored.mode_code, "1A", "CT", Trim(r.call)});
  }
  EXPECT_EQ(run.state.score.field_day.contact_points, testing::kFieldDayLogPoints);
  EXPECT_EQ(run.state.score.box.figure, testing::kFieldDayLogScore);
  EXPECT_EQ(run.h.Text(14, 65, 12), "     16     ");

  Harness h;
  const std::string dir = h.DataDir("FD");
  ContestSettings settings;
  settings.own_call = "W1XX";
  settings.contest = "FIELD DAY";
  settings.fd_multiplier = testing::kFieldDayLogMultiplier;
  ASSERT_EQ(WriteHeaderFile(dir + "/DORVA-2.DTA", HeaderOfSettings(settings)), FileOutcome::kOk);
  for (const ContactRecord& r : log) ASSERT_EQ(AppendContact(dir + "/DORVA-1.DTA", r), FileOutcome::kOk);
  LoggerState restored;
  restored.data_dir = "C:\\FD";
  h.keys.Press(' ').Press(' ');
  ASSERT_TRUE(h.Run([&] { RestoreContest(h.platform, restored); }));
  RedrawMainScreen(h.platform, restored);
  ShowScoreBox(h.screen, restored.score, restored.settings.contest, restored.generic);
  EXPECT_EQ(restored.score.field_day.contact_points, testing::kFieldDayLogPoints);
  EXPECT_EQ(h.Text(14, 65, 12), "     16     ");
}

// A key that only a deleted contact holds is no earlier contact: the next
// contact with it scores, and a live one after that repeats it.
TEST(ScoreContactTest, FieldDayKeyOfADeletedContactScoresOnceAfterRestoring) {
  Harness h;
  const std::string dir = h.DataDir("FD");
  ContestSettings settings;
  settings.contest = "FIELD DAY";
  settings.fd_multiplier = 1;
  ASSERT_EQ(WriteHeaderFile(dir + "/DORVA-2.DTA", HeaderOfSettings(settings)), FileOutcome::kOk);
  ContactRecord deleted = ContactBuilder().Call("K5MNO").Band(k40m).Mode(kVoice).record();
  deleted.call = "   DELETED";
  deleted.band = deleted.mode = "";
  ASSERT_EQ(AppendContact(dir + "/DORVA-1.DTA", deleted), FileOutcome::kOk);
  ASSERT_EQ(AppendContact(dir + "/DORVA-1.DTA", ContactBuilder().Call("K5MNO").Band(k40m).Mode(kVoice).Number(2).record()),
            FileOutcome::kOk);
  LoggerState state;
  state.data_dir = "C:\\FD";
  h.keys.Press(' ').Press(' ');
  ASSERT_TRUE(h.Run([&] { RestoreContest(h.platform, state); }));
  // The two records: the deleted one scores nothing, the one after it 1.
  EXPECT_EQ(state.score.field_day.contact_points, 1);

  // Logged live with the duplicate check off, as the entry loop does it.
  auto live = [&](const char* call, int band, int mode) {
    Contact c = ContactBuilder().Call(call).Band(band).Mode(mode).Number(state.tallies.contact_count + 1).contact();
    state.tallies.dupes.Store(state.tallies.contact_count, c.dupe_key);
    ++state.tallies.contact_count;
    CountContact(state.tallies.counts, c.band_code, c.mode_code);
    ScoreContact(h.platform, state, c, Feedback::kLive);
  };
  live("K5MNO", k40m, kVoice);  // repeats record 2
  EXPECT_EQ(state.score.field_day.contact_points, 1);
  live("K5MNO", k40m, kCw);  // another mode, another key
  EXPECT_EQ(state.score.field_day.contact_points, 3);
  EXPECT_EQ(state.score.box.figure, 3);
}

// A contact is scored by the steps of the contest the settings name when
// it is logged, not by those of the contest before: Field Day lists the 3rd
// received whole, Sweepstakes its section, and only Field Day scores.
TEST(ScoreContactTest, TheStepsFollowAChangeOfContest) {
  Logging run("FIELD DAY");
  run.Log({k20m, kCw, "1A", "A 91 CT"});
  EXPECT_EQ(run.state.score.multipliers.texts.back(), "A 91 CT");
  EXPECT_EQ(run.state.score.box.figure, 2);
  run.state.settings.contest = "NOVEMBER SWEEPSTAKES";
  run.Log({k20m, kCw, "A", "91 EMA", "K1ABC"});
  EXPECT_EQ(run.state.score.multipliers.texts.back(), "EMA");
  EXPECT_EQ(run.state.score.box.figure, 2);
  run.state.settings.contest = "FIELD DAY";
  run.Log({k20m, kVoice, "1A", "B 92 NH"});
  EXPECT_EQ(run.state.score.multipliers.texts.back(), "B 92 NH");
  // The Field Day score counts the Sweepstakes contact too, as a
  // restoration of the log as Field Day would: 2 + 2 + 1.
  EXPECT_EQ(run.state.score.box.figure, 5);
}

// With the dupe check off, a new grid or prefix is not taken as a multiplier, neither in the
// contest's count nor in the band's, while the contact itself still counts.
TEST(ScoreContactTest, DupingOffAddsNoGridAndNoPrefix) {
  Logging vhf("JUNE VHF QSO PARTY");
  vhf.state.checking_dupes = false;
  vhf.Log({k2m, kCw, "FN31", "599"});
  EXPECT_EQ(vhf.state.score.multipliers.count, 0);
  EXPECT_EQ(vhf.state.score.counters.bands[k2m - kFirstBand].multipliers, 0);
  EXPECT_EQ(vhf.state.score.counters.bands[k2m - kFirstBand].contacts, 1);

  Logging prefix("CQ PREFIX CONTEST");
  prefix.state.checking_dupes = false;
  prefix.Log({k20m, kCw, "599", "1", "K1ABC"});
  EXPECT_EQ(prefix.state.score.multipliers.count, 0);
  EXPECT_EQ(prefix.state.score.counters.bands[k20m - kFirstBand].multipliers, 0);
}

TEST(ScoreContactTest, ExchangesOfAnyContentNeverCorruptTheLists) {
  // Empty and blank texts, bare numbers, a check number with no section after it and bytes above
  // 127, which are negative where char is signed.
  const char* kTexts[] = {"", " ", "123", "08", "!!", "ABCDEF", "-", "A 91 ", "\xB0\xDB", "CT-", "0", "-1"};
  for (const char* contest : {"NOVEMBER SWEEPSTAKES", "ARRL RTTY ROUNDUP", "IARU HF WORLD CHAMPIONSHIP",
                              "CQ WORLDWIDE DX CONTEST", "FIELD DAY", "JUNE VHF QSO PARTY"}) {
    SCOPED_TRACE(contest);
    Logging run(contest);
    // The same text goes into both exchanges, so it reaches the scoring whichever of the two a
    // contest reads.
    for (const char* text : kTexts) run.Log({k20m, kCw, text, text});
    const ScoreState& score = run.state.score;
    // The count, the list of texts and the lookup of known texts must stay in step, with no empty
    // text among them, or a later repeat would be judged wrongly.
    EXPECT_EQ(score.multipliers.count, static_cast<int64_t>(score.multipliers.texts.size()));
    EXPECT_EQ(score.multipliers.known.size(), score.multipliers.texts.size());
    for (const std::string& text : score.multipliers.texts) EXPECT_FALSE(text.empty());
    // None of the texts names a position: "08" is no zone, nor are "0" and "-1".
    for (bool w : score.check_off.worked) EXPECT_FALSE(w);
    // A contest without a check-off page must have no flags at all: the comparison is then 0 and
    // makes the product 0, whatever table comes back.
    EXPECT_EQ(score.check_off.worked.size(), CheckOffTable(CheckOffKindOf(contest)).size() *
                                                 (CheckOffKindOf(contest) != CheckOffKind::kNone));
  }
}

TEST(ScoreContactTest, DxStationLinesStayBounded) {
  for (const char* contest : {"NOVEMBER SWEEPSTAKES", "ARRL RTTY ROUNDUP"}) {
    SCOPED_TRACE(contest);
    Logging run(contest);
    // Ten different texts come round fifty times. With two blanks after each they would fill just
    // 50 columns, so the lines checked below can pass 75 only if repeats are written as well.
    for (int i = 0; i < 500; ++i) run.Log({k20m, kRtty, "A", "ZZ" + std::to_string(i % 10)});
    const auto& lines = run.state.score.check_off.dx_lines;
    for (const std::string& line : lines) {
      EXPECT_GT(line.size(), 75u);
      // A line takes texts until it is past 75. Fifteen texts of 5 characters make exactly 75, so
      // a sixteenth still goes on and the line ends at 80.
      EXPECT_LE(line.size(), 75u + 5u);
    }
  }
  // The state table shows no count once a text goes to the sixth line.
  Logging rtty("ARRL RTTY ROUNDUP");
  rtty.Log({k20m, kRtty, "599", "CT"});
  for (int i = 0; i < 500; ++i) rtty.Log({k20m, kRtty, "599", "DX" + std::to_string(i)});
  rtty.Log({k20m, kRtty, "599", "MA"});
  // CT, the 500 numbered texts and MA are all different, which makes 502. MA is a position of the
  // state table, so logging it brings the box up to date.
  EXPECT_EQ(rtty.state.score.multipliers.count, 502);
  EXPECT_EQ(rtty.h.Text(17, 69, 4), " 502");
  rtty.Log({k20m, kRtty, "599", "NEWDX"});
  EXPECT_EQ(rtty.state.score.multipliers.count, 503);
  // The multiplier is counted, but the box keeps the figure drawn for MA.
  EXPECT_EQ(rtty.h.Text(17, 69, 4), " 502");
}

// --- The restart ------------------------------------------------------------

// Contacts that every contest reads something of: bands legal and illegal,
// repeats, grids, states, sections and zones.
std::vector<Worked> MixedContacts() {
  std::vector<Worked> w;
  const int kBands[] = {k20m, k40m, k2m, k23Cm, k160m, k10m, k6m, k15m};
  const int kModes[] = {kCw, kVoice, kRtty, kPacket};
  const char* kGrids[] = {"FN31", "FN42", "FN31", "EM12"};
  const char* kThirds[] = {"91 CT", "EMA", "NFLD", "5", "08", "MA", "91-WMA", "ZZ", "14", "CT"};
  const char* kCalls[] = {"W1AW", "K1ABC", "WA2XYZ", "W1AW/3", "KH6XX", "VE3ABC", "K1", "N2"};
  for (int i = 0; i < 64; ++i) {
    // The lists turn at different speeds so that the fields mix: i = 13 gives 10 m, CW, FN42, "5"
    // and K1. Each band keeps one grid, as 8 is a multiple of 4, so the grids repeat on their own
    // band.
    w.push_back({kBands[i % 8], kModes[(i / 3) % 4], kGrids[i % 4], kThirds[i % 10], kCalls[(i / 2) % 8]});
  }
  return w;
}

TEST(ScoreContactTest, ARestoredLogShowsWhatOneRunShowed) {
  std::vector<std::string> contests;
  for (const Contest& contest : kContests) contests.push_back(contest.name);
  contests.push_back("SPRING DASH");
  for (const std::string& contest : contests) {
    SCOPED_TRACE(contest);
    Logging run(contest);
    run.state.settings.fd_multiplier = 2;
    Harness& h = run.h;
    const std::string dir = h.DataDir("CONTEST");
    ContestSettings settings;
    settings.own_call = "W1XX";
    settings.contest = contest;
    settings.fd_multiplier = 2;
    ASSERT_EQ(WriteHeaderFile(dir + "/DORVA-2.DTA", HeaderOfSettings(settings)), FileOutcome::kOk);
    int n = 0;
    for (const auto& w : MixedContacts()) {
      Contact c = run.Log(w);
      ASSERT_EQ(AppendContact(dir + "/DORVA-1.DTA", RecordOfContact(c)), FileOutcome::kOk);
      // A break among the contacts counts for nothing.
      if (++n % 20 == 0) {
        ASSERT_EQ(AppendContact(dir + "/DORVA-1.DTA", testing::TimeOffRecord()), FileOutcome::kOk);
        ++run.state.tallies.contact_count;
      }
    }

    Harness restored_h;
    LoggerState restored;
    restored.data_dir = "C:\\CONTEST";
    std::filesystem::rename(dir, restored_h.DataDir("CONTEST"));
    // The restoration's key, and one for the check-off page where there is one.
    restored_h.keys.Press(' ').Press(' ');
    ASSERT_TRUE(restored_h.Run([&] { RestoreContest(restored_h.platform, restored); }));
    RedrawMainScreen(restored_h.platform, restored);
    ShowScoreBox(restored_h.screen, restored.score, restored.settings.contest, restored.generic);

    const ScoreState& a = run.state.score;
    const ScoreState& b = restored.score;
    EXPECT_EQ(b.multipliers.count, a.multipliers.count);
    EXPECT_EQ(b.multipliers.texts, a.multipliers.texts);
    EXPECT_EQ(b.check_off.worked, a.check_off.worked);
    EXPECT_EQ(b.check_off.dx_lines, a.check_off.dx_lines);
    for (size_t band = 0; band < a.counters.bands.size(); ++band) {
      EXPECT_EQ(b.counters.bands[band].contacts, a.counters.bands[band].contacts) << band;
      EXPECT_EQ(b.counters.bands[band].multipliers, a.counters.bands[band].multipliers) << band;
    }
    EXPECT_EQ(b.own.contacts, a.own.contacts);
    EXPECT_EQ(b.field_day.contact_points, a.field_day.contact_points);
    for (int row = 14; row <= 18; ++row) {
      EXPECT_EQ(restored_h.Text(row, 62, 19), h.Text(row, 62, 19)) << "row " << row;
    }
    // Nothing of the replay was said or sounded.
    EXPECT_EQ(restored_h.ErrorTones(), 0);
  }
}

}  // namespace
}  // namespace dorva
