// The live aids from a log on disk: its calls and its contacts' moments
// taken at start, time-off records and deleted contacts left out, so a
// restarted logger's rate is the one the uninterrupted run showed; and the
// panel drawn from them, the log's duplicates marked.
#include "logger/live_aids.h"

#include <gtest/gtest.h>

#include "common/catalogue.h"
#include "common/contact.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/shared_contest.h"
#include "common/text.h"
#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "tests/support/contact_builder.h"
#include "tests/support/fake_entry_stream.h"
#include "platform/core/whole_file.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::ContactBuilder;
using testing::Harness;

struct AidsFixture {
  Harness h;
  std::string dir = h.DataDir("CONTEST");
  LoggerState state;
  AidsFixture() { state.data_dir = "C:\\CONTEST"; }
  void Append(const ContactRecord& record) {
    ASSERT_EQ(AppendContact(dir + "/DORVA-1.DTA", record), FileOutcome::kOk);
  }
};

TEST(LiveAidsTest, RestartTakesTheSameRateAsTheRunThatLoggedTheContacts) {
  AidsFixture f;
  // Logged as the run went: four contacts, a break, a deleted one.
  const struct {
    const char* call;
    const char* time;
  } kLog[] = {{"K1AR", "1400"}, {"W1AW", "1405"}, {"N2IC", "1431"}, {"K1ARX", "1458"}};
  LiveAids run;
  for (const auto& c : kLog) {
    Contact contact = ContactBuilder().Call(c.call).Date("17 Sep 1991").Time(c.time).contact();
    NoteContact(run, contact);
    f.Append(RecordOfContact(contact));
  }
  f.Append(testing::TimeOffRecord());
  f.Append(RecordOfContact(ContactBuilder().Call("DELETED").Date("17 Sep 1991").Time("1459").contact()));

  LiveAids restarted;
  TakeLog(f.h.platform, restarted, f.state.data_dir);
  const int64_t at_1500 = *MinuteOf("17 Sep 91", "1500");
  EXPECT_EQ(restarted.rate.FiguresAt(at_1500), run.rate.FiguresAt(at_1500));
  // 14:01 to 15:00 holds 14:05, 14:31 and 14:58; 14:00 to 14:59 all four.
  EXPECT_EQ(restarted.rate.FiguresAt(at_1500), (RateFigures{1, 3, std::nullopt, 4}));
  EXPECT_EQ(restarted.log_calls.size(), 4u);
  EXPECT_FALSE(restarted.log_calls.Contains("DELETED"));
  EXPECT_FALSE(restarted.log_calls.Contains("TIME-OFF"));
}

TEST(LiveAidsTest, PanelMarksTheLogsCallsWorkedOnTheChartsBandAndMode) {
  AidsFixture f;
  LiveAids aids;
  aids.database = ReadCallDatabase("K1AR\nK1ARX\nKK1AR\nW1AW\n").calls;
  f.state.aids = &aids;
  f.state.settings.duping_rule = DupingRule::kNone;
  f.state.chart.band_code = 13;
  f.state.chart.mode_code = 18;
  // K1AR on this band and mode, K1ARX on another band.
  f.state.tallies.dupes.Store(0, DupeKey("K1AR", 13, 18, DupingRule::kNone, f.state.settings.contest));
  f.state.tallies.dupes.Store(1, DupeKey("K1ARX", 12, 18, DupingRule::kNone, f.state.settings.contest));
  f.state.tallies.contact_count = 2;
  aids.log_calls.Add("K1AR");
  aids.log_calls.Add("K1ARX");
  aids.typed = "1AR";
  Screen panel;
  DrawAids(panel, 1, kAidsRows, aids, f.state, std::nullopt);
  EXPECT_EQ(panel.Row(3), " CHECK PARTIAL 1AR  (3)");
  EXPECT_EQ(panel.Row(4), "  K1AR         K1ARX        KK1AR");
  EXPECT_EQ(panel.Row(8), " THIS LOG 1AR  (* worked before here)");
  EXPECT_EQ(panel.Row(9), "  K1AR*        K1ARX");
  // In a shared contest position B worked K1ARX on this band and mode: the
  // entry refuses it here, so the list marks it too.
  testing::FakeEntryStream link;
  SharedContest share{link, "A"};
  link.Joined(1);
  const std::string key = DupeKey("K1ARX", 13, 18, DupingRule::kNone, f.state.settings.contest);
  const ContactRecord at_b = ContactBuilder().Call("K1ARX").Band(13).Mode(18).Key(key).record();
  link.Entry(1, EncodeSharedRecord({"B", 1, EncodeContact(at_b)}));
  link.CaughtUp(1);
  share.Drain();
  f.state.share = &share;
  DrawAids(panel, 1, kAidsRows, aids, f.state, std::nullopt);
  EXPECT_EQ(panel.Row(9), "  K1AR*        K1ARX*");
  f.state.share = nullptr;
  // Rows past those asked for are left alone.
  Screen short_panel;
  DrawAids(short_panel, 1, 3, aids, f.state, std::nullopt);
  EXPECT_EQ(short_panel.Row(3), " CHECK PARTIAL 1AR  (3)");
  EXPECT_EQ(short_panel.Row(4), "");
}

// The panel below the screen follows the call field as it is typed, down to
// the field erased whole, when it names no call any more.
TEST(LiveAidsTest, PanelFollowsTheCallFieldErasedWhole) {
  AidsFixture f;
  f.state.data_dir = f.dir;
  f.state.settings.own_call = "W1AW";
  f.state.settings.contest = "FIELD DAY";
  f.state.settings.exch2_name = "CLASS";
  f.state.settings.exch3_name = "SECTION";
  f.state.chart.band_code = 13;
  f.state.chart.band_name = BandName(13);
  f.state.chart.mode_code = 18;
  f.state.chart.mode_name = ModeName(18);
  f.state.timer.start = f.h.clock.Now();
  LiveAids aids;
  aids.database = ReadCallDatabase("K1AR\nW1AW\n").calls;
  Screen panel;
  aids.panel = &panel;
  f.state.aids = &aids;
  RedrawMainScreen(f.h.platform, f.state);
  const struct {
    const char* keys;
    const char* row;
  } kCases[] = {
      {"w1a", " CHECK PARTIAL W1A  (1)"},
      {"w1a<bs><bs>", " CHECK PARTIAL W"},
      {"w1a<bs><bs><bs>", " CHECK PARTIAL"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    f.h.keys.Wait(0.1);
    f.h.keys.Keys(c.keys);
    f.h.keys.Wait(0.1);
    f.h.Run([&] { RunEntryLoop(f.h.platform, f.state); });
    EXPECT_EQ(panel.Row(3), c.row);
    EXPECT_TRUE(f.h.keys.empty());
  }
}

TEST(LiveAidsTest, MissingOrDamagedDatabaseIsANotice) {
  Harness h;
  const std::string dir = h.DataDir("SCP");
  struct {
    const char* name;
    const char* text;  // nullptr: no file
    const char* notice;
    bool database;
  } kCases[] = {
      {"none.scp", nullptr, "NO CALL DATABASE", false},
      {"empty.scp", "", "NO CALL DATABASE", false},
      {"junk.scp", "<html>\n<body>\nnot found\n</body>\nK1AR\n", "SCP FILE DAMAGED", true},
      {"good.scp", "# calls\nK1AR\nBAD LINE\nW1AW\n", "", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    if (c.text != nullptr) {
      ASSERT_TRUE(WriteFileWhole(path, c.text).ok());
    }
    LiveAids aids;
    ReadCallDatabaseFile(aids, path);
    EXPECT_EQ(aids.notice, c.notice);
    EXPECT_EQ(aids.database.has_value(), c.database);
  }
}

}  // namespace
}  // namespace dorva
