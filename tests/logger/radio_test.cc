// The radio's frequency and mode on the chart: the band edges and mode names
// as tables, the cursor a reading moves exactly as the arrow keys move it,
// and a contact logged on the band and mode of the radio.
#include "logger/radio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/catalogue.h"
#include "common/log_files.h"
#include "logger/contest_files.h"
#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "logger/radio_bands.h"
#include "tests/support/fake_daemons.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

TEST(RadioBandsTest, FrequencyToBandRow) {
  const std::string kExtra = kInitialExtraBandLabel;
  struct {
    int64_t hertz;
    std::string extra_band;
    int band_code;
  } kCases[] = {
      {1799999, kExtra, 0},        {1800000, kExtra, 17},      {2000000, kExtra, 17},
      {2000001, kExtra, 0},        {3500000, kExtra, 16},      {3999999, kExtra, 16},
      {4000001, kExtra, 0},        {5357000, kExtra, 0},       {5357000, "60 Mtr", 18},
      {7000000, kExtra, 15},       {7150000, kExtra, 15},      {7300001, kExtra, 0},
      {10100000, kExtra, 14},      {10150000, kExtra, 14},     {10150001, kExtra, 0},
      {13999999, kExtra, 0},       {14025000, kExtra, 13},     {14350000, kExtra, 13},
      {14350001, kExtra, 0},       {18100000, kExtra, 0},      {18100000, "17 Mtr", 18},
      {18100000, "60 Mtr", 0},     {21000000, kExtra, 12},     {21450000, kExtra, 12},
      {24890000, kExtra, 11},      {24990000, kExtra, 11},     {28000000, kExtra, 10},
      {29700000, kExtra, 10},      {29700001, kExtra, 0},      {50125000, kExtra, 9},
      {144300000, kExtra, 8},      {148000001, kExtra, 0},     {223500000, kExtra, 7},
      {432100000, kExtra, 6},      {903100000, kExtra, 5},     {1296100000, kExtra, 4},
      {2320000000, "13 Cm ", 18},  {2320000000, "2.3 GHz", 18}, {2320000000, "17 Mtr", 0},
      {10368000000, "10 GHz", 18}, {0, kExtra, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.hertz) + " Hz, extra band '" + c.extra_band + "'");
    EXPECT_EQ(BandOfFrequency(c.hertz, c.extra_band), c.band_code);
  }
}

TEST(RadioBandsTest, RigModeToModeColumn) {
  struct {
    const char* rig_mode;
    int current;
    int mode_code;
  } kCases[] = {
      {"CW", 12, 18},     {"CWR", 24, 18},    {"USB", 18, 12},    {"LSB", 18, 12},
      {"AM", 57, 12},     {"FM", 18, 12},     {"WFM", 18, 12},    {"RTTY", 12, 24},
      {"RTTY", 18, 24},   {"RTTYR", 12, 24},  {"PKTUSB", 12, 24},
      // The data column the operator chose stays.
      {"PKTUSB", 30, 30}, {"RTTY", 43, 43},   {"PKTLSB", 50, 50}, {"RTTY", 57, 57},
      // A mode the chart has no column for leaves the column alone.
      {"", 18, 0},        {"cw", 12, 0},      {"FAX", 12, 0},     {"RPRT", 12, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.rig_mode) + " from " + std::to_string(c.current));
    EXPECT_EQ(ModeOfRigMode(c.rig_mode, c.current), c.mode_code);
  }
}

class ChartFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (LoggerState* s : {&by_keys, &by_rig}) {
      s->data_dir = keys.DataDir();
      s->settings.own_call = "W1AW";
      s->settings.contest = "CQ WORLDWIDE DX CONTEST";
      s->settings.exch2_name = "RST";
      s->settings.exch3_name = "ZONE";
      // Counts under the old and the new cursor, so that the highlight
      // and the repainted cells show.
      s->tallies.counts.cells[13 - kFirstBand][1] = 3;
      s->tallies.counts.cells[0][0] = 2;
    }
    RedrawMainScreen(keys.platform, by_keys);
    RedrawMainScreen(rig.platform, by_rig);
  }

  // The chart rows, text and colours, of a screen.
  static std::string Chart(const Harness& h) {
    std::string chart;
    for (int row = 3; row <= 18; ++row) {
      chart += h.Text(row, 1, 62) + "\n";
      for (int col = 1; col <= 62; ++col) {
        chart += static_cast<char>('A' + h.Fg(row, col));
        chart += static_cast<char>('a' + h.Bg(row, col));
      }
      chart += "\n";
    }
    return chart;
  }

  Harness keys;
  Harness rig;
  LoggerState by_keys;
  LoggerState by_rig;
};

TEST_F(ChartFollowTest, AReadingMovesTheCursorAsTheArrowsDo) {
  // 23 cm VOICE to 20 m CODE: nine rows down and one column right.
  for (int i = 0; i < 9; ++i) keys.keys.Ext(scan::kDown);
  keys.keys.Ext(scan::kRight);
  keys.Run([&] { RunEntryLoop(keys.platform, by_keys); });
  ASSERT_EQ(by_keys.chart.band_code, 13);

  EXPECT_TRUE(PutReadingOnChart(rig.screen, by_rig.chart, by_rig, {14025000, "CW"}));
  EXPECT_EQ(by_rig.chart.band_code, 13);
  EXPECT_EQ(by_rig.chart.band_name, "20 Mtr");
  EXPECT_EQ(by_rig.chart.mode_code, 18);
  EXPECT_EQ(by_rig.chart.mode_name, "CW");
  EXPECT_EQ(Chart(rig), Chart(keys));
  EXPECT_EQ(rig.Text(13, 18, 3), " * ");
}

TEST_F(ChartFollowTest, OutsideTheBandsOrWithTheListShownTheChartStays) {
  const std::string before = Chart(rig);
  EXPECT_FALSE(PutReadingOnChart(rig.screen, by_rig.chart, by_rig, {18100000, "CW"}));
  EXPECT_EQ(by_rig.chart.band_code, kFirstBand);
  EXPECT_EQ(by_rig.chart.mode_name, "VOICE");
  EXPECT_EQ(Chart(rig), before);

  // The list of recent contacts stays on screen, but the next contact is
  // still logged on the radio's band and mode.
  by_rig.recent_shown = true;
  EXPECT_TRUE(PutReadingOnChart(rig.screen, by_rig.chart, by_rig, {7150000, "LSB"}));
  EXPECT_EQ(by_rig.chart.band_code, 15);
  EXPECT_EQ(by_rig.chart.band_name, "40 Mtr");
  EXPECT_EQ(by_rig.chart.mode_name, "VOICE");
  EXPECT_EQ(Chart(rig), before);

  // The extra band named for 17 m takes the radio there.
  by_rig.recent_shown = false;
  by_rig.chart.extra_band_label = "17 Mtr";
  EXPECT_TRUE(PutReadingOnChart(rig.screen, by_rig.chart, by_rig, {18100000, "PKTUSB"}));
  EXPECT_EQ(by_rig.chart.band_code, kExtraBand);
  EXPECT_EQ(by_rig.chart.band_name, "17 Mtr");
  EXPECT_EQ(by_rig.chart.mode_code, 24);
  EXPECT_EQ(by_rig.chart.mode_name, "RTTY");
}

// The whole way: a fake daemon on a loopback port, the follower in the
// background work, the idle pass of the entry loop moving the chart, and
// the contact logged on the radio's band and mode with the chart count.
TEST(RigFollowLoopTest, TheContactIsLoggedOnTheRadiosBandAndMode) {
  testing::FakeRigctld daemon([](const std::string& command) -> std::string {
    if (command == "f") return "7150000\n";
    if (command == "m") return "LSB\n2400\n";
    return "RPRT -1\n";
  });
  Harness h;
  BackgroundWork work;
  h.platform.background = &work;
  RigFollower follower({"127.0.0.1", daemon.port()});
  work.Add(follower);
  LoggerState state;
  state.data_dir = h.DataDir();
  state.settings.own_call = "W1AW";
  state.settings.contest = "CQ WORLDWIDE DX CONTEST";
  state.settings.exch2_name = "RST";
  state.settings.exch3_name = "ZONE";
  state.radio.rig = &follower;
  state.timer.start = h.clock.Now();
  RedrawMainScreen(h.platform, state);

  // The idle passes go on, in real time, until the reading is there.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  std::function<void()> wait_for_reading = [&] {
    while (!follower.reading() && std::chrono::steady_clock::now() < until) {
      RunBackgroundWork(&work);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  h.keys.Wait(0.1).Do(wait_for_reading).Wait(0.1).Keys("K1ABC<enter><enter>5<enter>").Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });
  work.Remove(follower);

  ASSERT_TRUE(follower.reading());
  EXPECT_EQ(state.chart.band_code, 15);
  EXPECT_EQ(state.chart.mode_code, 12);
  std::string log = h.FileBytes(ContactLogPath(h.platform, state.data_dir));
  ASSERT_EQ(log.size(), 87u);
  EXPECT_EQ(log.substr(43, 12), "40 Mtr VOICE");
  EXPECT_EQ(log.substr(55, 6), "59    ");
  EXPECT_EQ(state.tallies.counts.cells[15 - kFirstBand][0], 1);
  EXPECT_EQ(h.Text(23, 31, 32), "RIG 7150.00 kHz LSB             ");
  EXPECT_EQ(h.Fg(23, 31), 14);
}

}  // namespace
}  // namespace dorva
