// The conversation with rigctld: its answer lines read, and the follower
// against a scripted daemon of the test on a loopback port: readings and
// their changes, garbage, errors, silence, nothing listening, a name that
// does not resolve, and a daemon that goes away and comes back. The
// follower runs in background work waited on as the key wait waits on it,
// and no run of it may hold the key loop up.
#include "logger/rig_control.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "logger/radio.h"
#include "logger/state.h"
#include "tests/support/background_drive.h"
#include "tests/support/fake_daemons.h"

namespace dorva {
namespace {

using Clock = std::chrono::steady_clock;

TEST(RigAnswerTest, LinesOfTheDaemon) {
  struct {
    const char* line;
    std::optional<int64_t> hertz;
    std::optional<int> error;
    bool mode_name;
  } kCases[] = {
      {"14025000", 14025000, std::nullopt, true},
      {"7150000.000000", 7150000, std::nullopt, false},
      {"0", std::nullopt, std::nullopt, true},
      {"-14025000", std::nullopt, std::nullopt, false},
      {"14.025", 14, std::nullopt, false},
      {"14025000 Hz", std::nullopt, std::nullopt, false},
      {"", std::nullopt, std::nullopt, false},
      {"RPRT -11", std::nullopt, -11, false},
      {"RPRT 0", std::nullopt, 0, false},
      {"RPRT x", std::nullopt, std::nullopt, false},
      {"USB", std::nullopt, std::nullopt, true},
      {"PKTUSB", std::nullopt, std::nullopt, true},
      {"usb", std::nullopt, std::nullopt, false},
      {"CW\x1b", std::nullopt, std::nullopt, false},
      {"ABCDEFGHIJK", std::nullopt, std::nullopt, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParseRigFrequency(c.line), c.hertz);
    EXPECT_EQ(ParseRigError(c.line), c.error);
    EXPECT_EQ(IsRigModeName(c.line), c.mode_name);
  }
}

// The radio the fake daemon answers for, changed by the test as it goes.
struct Radio {
  std::mutex mutex;
  std::string frequency = "14025000\n";
  std::string mode = "CW\n500\n";
  void Set(std::string f, std::string m) {
    std::lock_guard lock(mutex);
    frequency = std::move(f);
    mode = std::move(m);
  }
  std::string Answer(const std::string& command) {
    std::lock_guard lock(mutex);
    if (command == "f") return frequency;
    if (command == "m") return mode;
    return "RPRT -1\n";
  }
};

class RigFollowerTest : public ::testing::Test {
 protected:
  void Follow(HostPort where) {
    follower.emplace(std::move(where));
    work.Add(*follower);
  }
  void TearDown() override {
    if (follower) work.Remove(*follower);
  }

  // The key wait and the idle pass, in real time, until `done` holds or
  // `seconds` have gone; every run of the work is watched.
  bool DriveUntil(const std::function<bool()>& done, double seconds) {
    return testing::DriveUntil(work, watch, done, seconds);
  }
  bool NoticeBecomes(const std::string& notice, double seconds = 4) {
    return DriveUntil([&] { return follower->notice() == notice; }, seconds);
  }
  void ExpectNoStall() { watch.ExpectNoStall(); }

  Radio radio;
  testing::FakeRigctld daemon{[this](const std::string& command) { return radio.Answer(command); }};
  BackgroundWork work;
  std::optional<RigFollower> follower;
  testing::StallWatch watch;
};

TEST_F(RigFollowerTest, FollowsTheRadioAndCountsOnlyItsChanges) {
  Follow({"127.0.0.1", daemon.port()});
  ASSERT_TRUE(DriveUntil([&] { return follower->reading().has_value(); }, 3));
  EXPECT_EQ(*follower->reading(), (RigReading{14025000, "CW"}));
  EXPECT_EQ(follower->changes(), 1u);
  EXPECT_EQ(follower->notice(), "");
  ChartPosition chart;
  RigStatus status = RigStatusOf(*follower, chart);
  EXPECT_EQ(status.text, "RIG 14025.00 kHz CW");
  EXPECT_FALSE(status.warning);

  // Several polls of the same radio are no change.
  DriveUntil([] { return false; }, 0.8);
  EXPECT_EQ(follower->changes(), 1u);

  radio.Set("7150000\n", "LSB\n2400\n");
  ASSERT_TRUE(DriveUntil([&] { return follower->changes() == 2; }, 2));
  EXPECT_EQ(*follower->reading(), (RigReading{7150000, "LSB"}));

  radio.Set("18100000\n", "CW\n500\n");
  ASSERT_TRUE(DriveUntil([&] { return follower->changes() == 3; }, 2));
  status = RigStatusOf(*follower, chart);
  EXPECT_EQ(status.text, "RIG 18100.00 kHz OUT OF BAND");
  EXPECT_TRUE(status.warning);
  EXPECT_EQ(daemon.connections(), 1);
  ExpectNoStall();
}

TEST_F(RigFollowerTest, AnswersThatAreWrongAreNoticedWithoutStalling) {
  struct {
    const char* name;
    std::string frequency, mode;
    std::string notice;
  } kCases[] = {
      {"garbage", "HELLO\n", "", "RIG: BAD ANSWER"},
      {"garbage mode", "14025000\n", "??\n500\n", "RIG: BAD ANSWER"},
      {"garbage passband", "14025000\n", "CW\nWIDE\n", "RIG: BAD ANSWER"},
      {"an endless line", std::string(300, '7'), "", "RIG: BAD ANSWER"},
      {"binary bytes", std::string("\x1b\x00\xff\n", 4), "", "RIG: BAD ANSWER"},
      {"error code", "RPRT -11\n", "", "RIG: ERROR -11"},
      {"mode error code", "14025000\n", "RPRT -8\n", "RIG: ERROR -8"},
      {"silence", "", "", "RIG: NO ANSWER"},
      {"slow mode", "14025000\n", "", "RIG: NO ANSWER"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    radio.Set(c.frequency, c.mode);
    if (follower) work.Remove(*follower);
    Follow({"127.0.0.1", daemon.port()});
    EXPECT_TRUE(NoticeBecomes(c.notice));
    EXPECT_FALSE(follower->reading().has_value());
    ChartPosition chart;
    EXPECT_EQ(RigStatusOf(*follower, chart).text, c.notice);
    EXPECT_TRUE(RigStatusOf(*follower, chart).warning);
  }
  ExpectNoStall();
}

TEST_F(RigFollowerTest, ASlowDaemonIsFollowedWithoutHoldingTheLoopUp) {
  // Each answer takes 300 ms, within the second an answer may take.
  daemon.SetAnswer([this](const std::string& command) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return radio.Answer(command);
  });
  Follow({"127.0.0.1", daemon.port()});
  ASSERT_TRUE(DriveUntil([&] { return follower->reading().has_value(); }, 3));
  EXPECT_EQ(*follower->reading(), (RigReading{14025000, "CW"}));
  EXPECT_EQ(follower->notice(), "");
  ExpectNoStall();
}

TEST_F(RigFollowerTest, AnErrorCodeKeepsTheReadingAndTheConnection) {
  Follow({"127.0.0.1", daemon.port()});
  ASSERT_TRUE(DriveUntil([&] { return follower->reading().has_value(); }, 3));
  radio.Set("RPRT -5\n", "");
  ASSERT_TRUE(NoticeBecomes("RIG: ERROR -5"));
  EXPECT_EQ(*follower->reading(), (RigReading{14025000, "CW"}));
  radio.Set("14030000\n", "CW\n500\n");
  ASSERT_TRUE(DriveUntil([&] { return follower->changes() == 2; }, 2));
  EXPECT_EQ(follower->notice(), "");
  EXPECT_EQ(daemon.connections(), 1);
}

TEST_F(RigFollowerTest, NothingListeningOrNoSuchHost) {
  int port = testing::UnusedPort();
  Follow({"127.0.0.1", port});
  EXPECT_TRUE(NoticeBecomes("RIG: NO DAEMON ON PORT " + std::to_string(port)));
  work.Remove(*follower);
  // The name is looked up away from the key loop, however long that takes.
  Follow({"no-such-host.invalid", kRigctldPort});
  EXPECT_TRUE(NoticeBecomes("RIG: HOST NOT FOUND", 6));
  EXPECT_FALSE(follower->reading().has_value());
  ExpectNoStall();
}

TEST_F(RigFollowerTest, ALostDaemonIsSaidSoAndFollowedAgainWhenItReturns) {
  Follow({"localhost", daemon.port()});
  ASSERT_TRUE(DriveUntil([&] { return follower->reading().has_value(); }, 3));
  daemon.Stop();
  ASSERT_TRUE(NoticeBecomes("RIG LOST: LOGGING BY HAND"));
  // A retry that finds nothing listening still says the daemon was lost.
  DriveUntil([] { return false; }, RigFollower::kRetryMs / 1000.0 + 0.5);
  EXPECT_EQ(follower->notice(), "RIG LOST: LOGGING BY HAND");
  // The radio moved while the daemon was away.
  radio.Set("3550000\n", "CW\n500\n");
  daemon.Start();
  ASSERT_TRUE(DriveUntil([&] { return follower->notice().empty(); }, 4));
  EXPECT_EQ(*follower->reading(), (RigReading{3550000, "CW"}));
  EXPECT_EQ(follower->changes(), 2u);
  EXPECT_EQ(daemon.connections(), 2);
  ExpectNoStall();
}

}  // namespace
}  // namespace dorva
