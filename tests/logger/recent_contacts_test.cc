// The recent-contacts list and correction mode: the fourteen lines in the
// chart's place, F3 between list and chart, the correction cursor and its
// wrap-around, and corrections written to the record of the right contact,
// also after a time-off record and when the log cannot be written.
#include "logger/recent_contacts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/log_files.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "logger/printout.h"
#include "tests/support/contact_builder.h"
#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::ContactBuilder;
using testing::Harness;

// Each test gets a fresh fixture. The log file and state.recent_lines are two separate stores of
// the same contacts, and a correction has to change both. The helpers fill them together, then run
// correction mode on them with scripted keys.
class RecentContactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.data_dir = h.DataDir();
    state.settings.contest = "FIELD DAY";
    state.settings.exch2_name = "CLASS";
    state.settings.exch3_name = "SECTION";
    state.settings.own_call = "W1XYZ";
  }

  // Appends the contact's record to the log and its line to the list.
  void Log(const ContactBuilder& contact) {
    // The file is written first, so a failed append leaves no line in the list for a contact that
    // was not logged. ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(AppendContact(LogPath(), contact.record()), FileOutcome::kOk);
    AddRecentLine(state.recent_lines, RecentLine(contact.contact()));
  }
  // Contacts 1 and 2, a time off, then contact 3 in record 4.
  void LogWithTimeOff() {
    // The break makes record and contact numbers differ: contact 3 starts at byte 3 * 87 = 261,
    // where counting by contact number would give 174, the time-off record.
    Log(ContactBuilder().Call("K1AA").Number(1));
    Log(ContactBuilder().Call("K2BB").Received("3A", "NH").Number(2));
    ASSERT_EQ(AppendContact(LogPath(), testing::TimeOffRecord()), FileOutcome::kOk);
    Log(ContactBuilder().Call("K3CC").Received("1B", "ME").Number(3));
  }
  // Correction mode over the keys; `before_exit` runs before the last F2.
  void Correct(std::string_view keys, std::function<void()> before_exit = {}) {
    // The whole script is queued before the run starts. before_exit sits between the typed keys
    // and F2, so it sees the screen while the mode is still active; checks made after Correct
    // returns see what leaving it has left behind.
    h.keys.Keys(keys);
    if (before_exit) h.keys.Do(before_exit);
    h.keys.Keys("<f2>");
    // The mode is handed the list and the settings but neither the tallies nor the chart, so a
    // correction reaches the log and the list without touching the counts.
    ASSERT_TRUE(h.Run(
        [&] { RunCorrectionMode(h.platform, state.data_dir, state.settings, state.recent_lines, state.share); }));
  }
  std::string LogPath() const { return ContactLogPath(h.platform, state.data_dir); }
  std::string LogBytes() const { return h.FileBytes(LogPath()); }
  // k counts records from 1, time-off records included. A log shorter than k - 1 records makes
  // substr throw, and a log cut inside record k gives a short string.
  std::string RecordBytes(int k) const { return LogBytes().substr((k - 1) * kContactLength, kContactLength); }

  Harness h;
  LoggerState state;
};

TEST_F(RecentContactsTest, ListShowsTheNewestFirstInTheChartsPlace) {
  Log(ContactBuilder().Call("K1AA").Number(1));
  // A call of twelve characters fills its column, which shows that one blank still parts it from
  // the band.
  Log(ContactBuilder().Call("VE3ABCDEFGHI").Band(8).Mode(12).Received("10ABCD", "ONTARI").Number(2));
  DrawRecentList(h.screen, state.settings, state.recent_lines);
  testing::ExpectScreen(h, R"(


  #    CALLSIGN     BAND    MODE   CLASS        SECTION
 ────────────────────────────────────────────────────────────
  2    VE3ABCDEFGHI 2 Mtr   VOICE  10ABCD       ONTARI
  1    K1AA         20 Mtr  CW     2A           CT)");
  EXPECT_EQ(h.Fg(3, 2), 0);
  EXPECT_EQ(h.Bg(3, 2), kWhite);
  EXPECT_EQ(h.Bg(3, 61), kWhite);
  EXPECT_EQ(h.Fg(4, 2), kYellow);
  EXPECT_EQ(h.Bg(4, 62), 0);  // the list ends at column 61
}

TEST_F(RecentContactsTest, FifteenthContactDropsTheOldest) {
  // The lines are bare numbers, since neither adding nor drawing needs a whole contact line.
  // Fourteen fit in rows 5 to 18, so after fifteen the top row holds 15 and the bottom row 2.
  for (int n = 1; n <= 15; ++n) AddRecentLine(state.recent_lines, " " + std::to_string(n));
  DrawRecentList(h.screen, state.settings, state.recent_lines);
  EXPECT_EQ(Trim(h.Text(5, 2, 60)), "15");
  EXPECT_EQ(Trim(h.Text(18, 2, 60)), "2");
  EXPECT_EQ(state.recent_lines.back(), " 2");
}

TEST_F(RecentContactsTest, F3TogglesBetweenListAndChartAndTheListFollowsContacts) {
  // The cursor is put on band 13 and mode 18 before the contact is logged, so its count must
  // appear at row 13, column 18 of the chart.
  state.chart.band_code = 13;
  state.chart.band_name = BandName(13);
  state.chart.mode_code = 18;
  state.chart.mode_name = ModeName(18);
  RedrawMainScreen(h.platform, state);
  std::string list_row;
  h.keys.Keys("<f3>k1aa<enter>2a<enter>ct<enter>");
  // The row has to be read here, after the contact and before the second F3, which paints the
  // chart over the list.
  h.keys.Do([&] { list_row = h.Text(5, 2, 12); });
  h.keys.Keys("<f3>");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_EQ(list_row, " 1    K1AA  ");
  EXPECT_FALSE(state.recent_shown);
  EXPECT_EQ(h.Text(3, 11, 5), "VOICE");  // the chart again
  EXPECT_EQ(h.Text(13, 18, 3), " 1 ");
}

TEST_F(RecentContactsTest, F2FromTheMainScreenCorrectsAndLeavesTheListShown) {
  RedrawMainScreen(h.platform, state);
  h.keys.Keys("k1aa<enter>2a<enter>ct<enter><f2>w1aw<enter><f2>");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  EXPECT_TRUE(state.recent_shown);
  EXPECT_EQ(h.Text(5, 2, 12), " 1    W1AW  ");
  EXPECT_EQ(DecodeContact(RecordBytes(1)).call, "W1AW        ");
  // The correction notice is 27 characters long and the help text 9, so the blanks compared here
  // prove that no tail of the notice is left.
  EXPECT_EQ(h.Text(23, 1, 29), "F1 = Help                    ");
}

TEST_F(RecentContactsTest, CorrectionAfterATimeOffRewritesTheRecordOfThatContact) {
  LogWithTimeOff();
  // Comparing the raw bytes of records 1 to 3 also covers the time-off record, which a write
  // placed by contact number would have hit.
  std::string first_three = LogBytes().substr(0, 3 * kContactLength);
  int row = 0, col = 0;
  Correct("k9zz<enter>", [&] {
    row = h.screen.cursor_row();
    col = h.screen.cursor_col();
  });
  EXPECT_EQ(LogBytes().substr(0, 3 * kContactLength), first_three);
  // The key opens with band code 13 and mode code 18, followed by the call. Date, time, exchanges
  // and number must come through the rewrite unchanged.
  EXPECT_EQ(RecordBytes(4),
            "1318K9ZZ          "  // key rebuilt with the new call
            "K9ZZ        "
            "17 Sep 91"
            "1423"
            "20 Mtr "
            "CW   "
            "1B    "
            "ME    "
            "1A    "
            "EMA   "
            " 3   "
            "   ");
  EXPECT_EQ(h.Text(5, 2, 60), " 3    K9ZZ         20 Mtr  CW     1B           ME           ");
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 8);
  EXPECT_EQ(state.tallies.dupes.size(), 0);  // the running duplicate table is not corrected
}

// Contact 10000's line names it by all five digits, so its correction is
// written to its own record and never to contact 1000's.
TEST_F(RecentContactsTest, CorrectionOfContact10000RewritesItsOwnRecord) {
  // Contacts 1000 and 10000 lie in records 1 and 2, so a contact's number cannot serve as its
  // position in the log.
  Log(ContactBuilder().Call("K1AA").Number(1000));
  Log(ContactBuilder().Call("K2BB").Number(10000));
  const std::string first = RecordBytes(1);
  Correct("k9zz<enter>");
  EXPECT_EQ(RecordBytes(1), first);
  // The key takes the first 18 bytes, so the call starts at 18; the five-digit number starts at 79
  // and fills its field.
  EXPECT_EQ(RecordBytes(2).substr(18, 12), "K9ZZ        ");
  EXPECT_EQ(RecordBytes(2).substr(79, 5), "10000");
  EXPECT_EQ(h.Text(5, 2, 12), "10000 K9ZZ  ");
  EXPECT_EQ(h.Text(6, 2, 12), " 1000 K1AA  ");
}

TEST_F(RecentContactsTest, EachColumnCorrectsItsFieldAndRebuildsTheKey) {
  struct {
    const char* name;
    const char* keys;  // from row 5, column 8
    // The newest contact is on row 5, so contact n of three is on row 8 - n: two downs reach
    // contact 1 on row 7.
    int target;        // the contact corrected, of three
    ContactBuilder contact;
    // The band and mode parts are rebuilt separately. From 0000W1AW, correcting the band to 2 Mtr
    // gives 0800W1AW: the band part becomes 08 while a mode part of 00 stays 00.
    const char* key;
    // A pointer to member lets one loop check and replace a different field in each case.
    std::string ContactRecord::*field;
    const char* stored;
  } kCases[] = {
      {"call on row 7", "<down><down>w1aw<enter>", 1, ContactBuilder().Call("K1AA"), "1318W1AW", &ContactRecord::call,
       "W1AW        "},
      {"band as typed", "<right>40 Mtr<enter>", 3, ContactBuilder(), "1518W1AW", &ContactRecord::band, "40 Mtr "},
      {"unknown band", "<right>40 mtr<enter>", 3, ContactBuilder(), "1818W1AW", &ContactRecord::band, "40 mtr "},
      {"mode upper-cased", "<right><right>rtty<enter>", 3, ContactBuilder(), "1324W1AW", &ContactRecord::mode,
       "RTTY "},
      {"unknown mode", "<left><left><left>fm<enter>", 3, ContactBuilder(), "1357W1AW", &ContactRecord::mode, "FM   "},
      {"mode part 00 stays", "<right><right>cw<enter>", 3, ContactBuilder().Key("1300W1AW"), "1300W1AW",
       &ContactRecord::mode, "CW   "},
      {"band part recomputed without one", "<right>2 Mtr<enter>", 3, ContactBuilder().Key("0000W1AW"), "0800W1AW",
       &ContactRecord::band, "2 Mtr  "},
      {"2nd received cut to width", "<left><left>abcdefgh<enter>", 3, ContactBuilder(), "1318W1AW",
       &ContactRecord::rcvd2, "ABCDEF"},
      {"3rd received", "<left>nnj<enter>", 3, ContactBuilder(), "1318W1AW", &ContactRecord::rcvd3, "NNJ   "},
      {"call cut to twelve", "abcdefghijklmno<enter>", 3, ContactBuilder(), "1318ABCDEFGHIJKL", &ContactRecord::call,
       "ABCDEFGHIJKL"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture. Records left from the case before would push the target away
    // from record c.target and repeat the contact numbers 1 to 3.
    std::filesystem::remove(LogPath());
    state.recent_lines = {};
    for (int n = 1; n <= 3; ++n) {
      // The other contacts get calls of their own, so a correction written to the wrong record
      // shows. The builder is copied because Number is then set on it.
      ContactBuilder b = n == c.target ? c.contact : ContactBuilder().Call("N" + std::to_string(n) + "X");
      Log(b.Number(n));
    }
    std::string before = LogBytes();
    Correct(c.keys);
    ContactRecord record = DecodeContact(RecordBytes(c.target));
    EXPECT_EQ(TrimRight(record.dupe_key), c.key);
    EXPECT_EQ(record.*c.field, c.stored);
    // Only the key and the corrected field changed, in that record alone.
    ContactRecord wanted = DecodeContact(before.substr((c.target - 1) * kContactLength, kContactLength));
    // The key is given without padding; EncodeContact must fill it to the field's width for the
    // records to compare equal.
    wanted.dupe_key = c.key;
    wanted.*c.field = c.stored;
    std::string expected = before;
    expected.replace((c.target - 1) * kContactLength, kContactLength, EncodeContact(wanted));
    EXPECT_EQ(LogBytes(), expected);
  }
}

// No contact is logged here: the cursor moves over fourteen rows even when the list is empty. The
// columns start at 8, 21, 29, 36 and 49, so four rights reach 49 and a fifth returns to 8;
// thirteen downs reach row 18 and a fourteenth returns to 5.
TEST_F(RecentContactsTest, CursorWrapsAroundItsRowsAndColumns) {
  struct {
    const char* keys;
    int row, col;
  } kCases[] = {
      {"<right><right><right><right><right>", 5, 8},
      {"<right><right><right><right>", 5, 49},
      {"<left>", 5, 49},
      {"<up>", 18, 8},
      {"<down><down><down><down><down><down><down><down><down><down><down><down><down>", 18, 8},
      {"<down><down><down><down><down><down><down><down><down><down><down><down><down><down>", 5, 8},
      {"<down><right><bs>", 5, 8},  // Backspace: back to the first line
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    int row = 0, col = 0;
    Correct(c.keys, [&] {
      row = h.screen.cursor_row();
      col = h.screen.cursor_col();
    });
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(col, c.col);
  }
}

TEST_F(RecentContactsTest, TypedTextShowsInLightCyanAndAnArrowDiscardsIt) {
  LogWithTimeOff();
  std::string before = LogBytes();
  std::string shown;
  int fg = 0;
  // Two letters typed over K3CC replace its first two on screen, still in lower case. F2 then
  // leaves without Enter, so this run must not write either.
  Correct("zz", [&] {
    shown = h.Text(5, 8, 4);
    fg = h.Fg(5, 8);
  });
  EXPECT_EQ(shown, "zzCC");
  EXPECT_EQ(fg, 11);
  // Cleared so that the one beep expected below can come from the second run alone.
  h.speaker.sounds.clear();
  Correct("zz<right><enter>");  // Enter on no text: a beep, nothing written
  EXPECT_EQ(LogBytes(), before);
  EXPECT_EQ(h.speaker.sounds, (std::vector<RecordingSpeaker::Sound>{{RecordingSpeaker::Sound::kBeep, 0, 0}}));
  EXPECT_EQ(h.Text(5, 8, 4), "K3CC");
}

TEST_F(RecentContactsTest, RowWithoutAContactWritesNothing) {
  LogWithTimeOff();
  std::string before = LogBytes();
  int row = 0;
  // Up from row 5 wraps to row 18, but three contacts fill rows 5 to 7. Enter there drops the
  // typed call and puts the cursor back on the first line.
  Correct("<up>k9zz<enter>", [&] { row = h.screen.cursor_row(); });
  EXPECT_EQ(LogBytes(), before);
  EXPECT_EQ(row, 5);
}

// A call with a blank in it, a contact whose record is gone, or a log that
// cannot be written, is told on row 24; no record is written and the list
// still shows the contact.
TEST_F(RecentContactsTest, CorrectionThatCannotBeWrittenSaysSoAndChangesNothing) {
  // Logged once for the whole table, so the faults add up and their order matters: first an intact
  // log, then one cut before record 4, then no directory.
  LogWithTimeOff();
  struct {
    const char* name;
    std::function<void()> fault;
    const char* typed;
    const char* message;
  } kCases[] = {
      {"a blank inside the call", [] {}, "k9 zz<enter>", "NOT CORRECTED: a call sign has no blank in it"},
      {"record not in the log",
       [&] { std::filesystem::resize_file(LogPath(), 3 * kContactLength); }, "k9zz<enter>",
       "NOT CORRECTED: contact 3 is not in the contact log"},
      {"data directory gone", [&] { std::filesystem::remove_all(state.data_dir); }, "k9zz<enter>",
       "NOT CORRECTED: the contact log cannot be opened, the data directory is gone"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    c.fault();
    // Taken after the fault, so the comparison below covers what the correction did and not the
    // damage itself.
    std::string before = LogBytes();
    std::string message;
    int fg = 0;
    // The message must be read before F2, because that key already clears it.
    Correct(c.typed, [&] {
      message = TrimRight(h.Text(24, 1, 79));
      fg = h.Fg(24, 1);
    });
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(fg, kBlinkRed);
    EXPECT_EQ(LogBytes(), before);
    EXPECT_EQ(h.Text(5, 8, 4), "K3CC");
    EXPECT_EQ(TrimRight(h.Text(24, 1, 79)), "");  // gone with the next key
  }
  EXPECT_FALSE(std::filesystem::exists(state.data_dir));  // nothing was created
}

TEST_F(RecentContactsTest, CorrectionModeNoticeBlinksOnTheStatusLine) {
  std::string notice;
  int fg = 0;
  // With no keys typed, the notice must be there from entering the mode. It is read before F2 ends
  // the mode.
  Correct("", [&] {
    notice = h.Text(23, 1, 27);
    fg = h.Fg(23, 1);
  });
  EXPECT_EQ(notice, "Correction Mode, F2 to exit");
  EXPECT_EQ(fg, 30);
}

}  // namespace
}  // namespace dorva
