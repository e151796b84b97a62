// Morse through cwdaemon: the speed in words per minute, the text the daemon
// is given, the choice on the command line, and the datagrams a listener of
// the test catches for one message from the CW wait and its abort.
#include "logger/cw_daemon.h"

#include <gtest/gtest.h>

#include "common/message_banks.h"
#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "platform/core/files.h"
#include "tests/support/fake_daemons.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

TEST(CwdaemonTest, WordsPerMinuteOfTheCodeSpeed) {
  struct {
    int code_speed;
    int wpm;
  } kCases[] = {{2, 4}, {7, 4}, {8, 5}, {20, 12}, {25, 15}, {45, 27}, {64, 38}, {200, 60}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code_speed);
    EXPECT_EQ(CwdaemonWordsPerMinute(c.code_speed), c.wpm);
  }
}

TEST(CwdaemonTest, OnlyWhatTheKeyerSendsBecomesADatagram) {
  struct {
    const char* name;
    std::string expanded;
    std::vector<std::string> datagrams;
  } kCases[] = {
      {"plain", "CQ TEST DE W1AW", {"\x1b" "212", "CQ TEST DE W1AW"}},
      {"lower case", "cq de w1aw", {"\x1b" "212", "CQ DE W1AW"}},
      {"an escape request typed in a bank", "\x1b" "4" "K1ABC \x1b" "2" "60",
       {"\x1b" "212", "4K1ABC 260"}},
      {"control bytes", std::string("K1\r\n\t\x07\x00\x7f" "ABC", 11), {"\x1b" "212", "K1ABC"}},
      {"what the keyer skips", "K1A-B+~^*#@%\x80\xff", {"\x1b" "212", "K1AB"}},
      {"punctuation it sends", "W1AW/7 5NN? =,.:;!_'()", {"\x1b" "212", "W1AW/7 5NN? =,.:;!_'()"}},
      {"leading blanks kept", "  TU", {"\x1b" "212", "  TU"}},
      {"blanks only", "   ", {}},
      {"nothing sendable", "\x1b\x1b-+", {}},
      {"empty", "", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CwdaemonDatagrams(20, c.expanded), c.datagrams);
  }
}

TEST(CwdaemonTest, ChoiceOnTheCommandLine) {
  struct {
    const char* text;
    std::optional<HostPort> where;
  } kCases[] = {
      {"cwdaemon", HostPort{"localhost", 6789}},
      {"cwdaemon:shack", HostPort{"shack", 6789}},
      {"cwdaemon:10.0.0.2:7000", HostPort{"10.0.0.2", 7000}},
      {"cwdaemon:[::1]:7000", HostPort{"::1", 7000}},
      {"cwdaemon:", std::nullopt},
      {"cwdaemon:shack:", std::nullopt},
      {"cwdaemon:shack:0", std::nullopt},
      {"cwdaemon:shack:65536", std::nullopt},
      {"cwdaemon:shack:67x", std::nullopt},
      {"cwdaemonx", std::nullopt},
      {"winkeyer", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCwdaemonChoice(c.text), c.where);
  }
}

TEST(CwdaemonTest, KeyerSendsTheDatagramsAndTheAbort) {
  testing::DatagramCatcher catcher;
  CwdaemonKeyer keyer({"127.0.0.1", catcher.port()});
  EXPECT_TRUE(keyer.Send(64, "5nn \x1b" "4"));
  EXPECT_TRUE(keyer.Abort());
  EXPECT_EQ(catcher.Take(3), (std::vector<std::string>{"\x1b" "238", "5NN 4", "\x1b" "4"}));
}

// Ctrl-F1 in the CW wait hands bank 1, filled in from the contact, to the
// daemon instead of the speaker; Esc stops it; Enter later logs the contact.
TEST(CwdaemonTest, TheCwWaitSendsThroughTheDaemonAndEscStopsIt) {
  Harness h;
  testing::DatagramCatcher catcher;
  CwdaemonKeyer keyer({"127.0.0.1", catcher.port()});
  std::string root = h.platform.drives.EnsureRoot('A');
  ASSERT_TRUE(WriteText(root + "/" + BankFileName(0), "25"));
  ASSERT_TRUE(WriteText(root + "/" + BankFileName(1), "\x01 5NN \x05"));
  LoggerState state;
  state.data_dir = h.DataDir();
  state.settings.own_call = "W1AW";
  state.settings.contest = "CQ WORLDWIDE DX CONTEST";
  state.settings.exch2_name = "RST";
  state.settings.exch3_name = "ZONE";
  state.entry.sent2 = "5NN";
  state.entry.sent3 = "05";
  state.morse = true;
  state.radio.cw = &keyer;
  state.timer.start = h.clock.Now();
  RedrawMainScreen(h.platform, state);
  h.keys.Wait(0.1).Keys("K1ABC<enter><enter>14<enter><c-f1><esc>").Wait(0.1);
  h.keys.Keys("15<enter><enter>").Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });

  EXPECT_EQ(catcher.Take(3), (std::vector<std::string>{"\x1b" "215", "K1ABC 5NN 5NN", "\x1b" "4"}));
  for (const RecordingSpeaker::Sound& sound : h.speaker.sounds) {
    ADD_FAILURE() << "a sound of " << sound.hertz << " Hz for " << sound.ticks << " ticks";
  }
  EXPECT_EQ(state.tallies.contact_count, 1);
  EXPECT_EQ(state.entry.rcvd3, "15");
}

// A daemon whose name does not resolve takes nothing: the operator hears
// the error tone and reads it in the message area, and the contact goes on.
TEST(CwdaemonTest, AMessageThatCannotBeSentIsSaidSo) {
  Harness h;
  CwdaemonKeyer keyer({"no-such-host.invalid", kCwdaemonPort});
  std::string root = h.platform.drives.EnsureRoot('A');
  ASSERT_TRUE(WriteText(root + "/" + BankFileName(1), "TEST"));
  LoggerState state;
  state.data_dir = h.DataDir();
  state.settings.contest = "CQ WORLDWIDE DX CONTEST";
  state.settings.exch2_name = "RST";
  state.settings.exch3_name = "ZONE";
  state.morse = true;
  state.radio.cw = &keyer;
  state.timer.start = h.clock.Now();
  RedrawMainScreen(h.platform, state);
  h.keys.Wait(0.1).Keys("K1ABC<enter><enter>14<enter><c-f1>").Wait(0.1);
  h.Run([&] { RunEntryLoop(h.platform, state); });

  EXPECT_EQ(h.Text(12, 63, 17), "   CW NOT SENT   ");
  EXPECT_EQ(h.ErrorTones(), 1);
  EXPECT_EQ(state.tallies.contact_count, 0);
}

}  // namespace
}  // namespace dorva
