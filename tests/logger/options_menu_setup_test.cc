// The options-menu keys that reopen the set-up screens: the clock, the
// contest, the exchange names, the own call sign and the printout, with the
// contest header written after the changes that it holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "logger/options_menu.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

// One menu session with its own harness and state. Keys have to be queued on h.keys before Go,
// because the menu reads them while Go runs; the checks then look at the state, the screen and the
// header file left behind.
struct MenuRun {
  Harness h;
  LoggerState state;
  // Stays false when the menu was still waiting after the last scripted key, so it tells a return
  // to logging from a return to the menu page.
  bool returned = false;
  // Starts at the value no test here expects, so kResume can only have come from RunOptionsMenu.
  MenuOutcome outcome = MenuOutcome::kQuit;

  MenuRun() {
    state.data_dir = h.DataDir();
    state.settings.own_call = "K1ABC";
    state.settings.contest = "FIELD DAY";
    state.settings.exch2_name = "CLASS";
    state.settings.exch3_name = "SECTION";
  }
  void Go() {
    returned = h.Run([&] { outcome = RunOptionsMenu(h.platform, state); });
  }
  // Empty when no header was written; the cases below rely on that to tell a header write from
  // none.
  std::string Header() const { return h.FileBytes(state.data_dir + "/DORVA-2.DTA"); }
  bool AtMenu() const { return h.Text(1, 34, 12) == "OPTIONS MENU"; }
};

// Slots 1-9 "0", slot 10 the Field Day multiplier 1, slots 11-19 " 0".
const std::string kSlots =
    "0   0   0   0   0   0   0   0   0   1    0   0   0   0   0   0   0   0   0  ";

TEST(OptionsMenuSetupTest, NamedContestWritesTheHeaderAndResumesLogging) {
  MenuRun r;
  r.h.keys.Press('N').Press('h');
  r.Go();
  EXPECT_TRUE(r.returned);
  EXPECT_EQ(r.outcome, MenuOutcome::kResume);
  EXPECT_EQ(r.state.settings.contest, "NOVEMBER SWEEPSTAKES");
  EXPECT_EQ(r.state.settings.exch2_name, "NR-PREC");
  EXPECT_EQ(r.state.settings.exch3_name, "CK-SECTION");
  // Fixed-width fields: call sign 10, contest 26, exchange names 12 each, so they start at offsets
  // 0, 10, 36 and 48 and end at 60. The substr calls in the next test use these same offsets.
  EXPECT_EQ(r.Header(), std::string("K1ABC     ") + "NOVEMBER SWEEPSTAKES      " + "NR-PREC     " +
                            "CK-SECTION  " + "1991" + " " + " " + kSlots);
}

TEST(OptionsMenuSetupTest, KeysThatComeBackToTheMenu) {
  struct {
    const char* name;
    std::function<void(testing::ScriptedKeys&)> keys;
    std::function<void(const MenuRun&)> check;
  } kCases[] = {
      {"generic choice changes nothing but writes the header",
       [](auto& k) { k.Press('N').Press('X'); },
       [](const MenuRun& r) {
         EXPECT_EQ(r.state.settings.contest, "FIELD DAY");
         EXPECT_EQ(r.Header().substr(0, 60),
                   std::string("K1ABC     ") + "FIELD DAY                 " + "CLASS       " + "SECTION     ");
       }},
      // The Y answers the clock screen; without it Y would open the call sign.
      {"time", [](auto& k) { k.Press('T').Press('Y'); },
       [](const MenuRun& r) { EXPECT_EQ(r.Header(), ""); }},
      {"date", [](auto& k) { k.Press('d').Press('Y'); },
       [](const MenuRun& r) { EXPECT_EQ(r.Header(), ""); }},
      {"2nd exchange", [](auto& k) { k.Press('2').Type("grid").Enter(); },
       [](const MenuRun& r) {
         EXPECT_EQ(r.state.settings.exch2_name, "GRID");
         EXPECT_EQ(r.Header().substr(36, 12), "GRID        ");
       }},
      {"3rd exchange left empty", [](auto& k) { k.Press('3').Enter(); },
       [](const MenuRun& r) {
         EXPECT_EQ(r.state.settings.exch3_name, "");
         // An empty name still takes its full 12 columns, as blanks, so the fields after it keep
         // their offsets.
         EXPECT_EQ(r.Header().substr(48, 12), std::string(12, ' '));
       }},
      {"own call sign", [](auto& k) { k.Press('Y').Type("w1xyz").Enter(); },
       [](const MenuRun& r) {
         EXPECT_EQ(r.state.settings.own_call, "W1XYZ");
         EXPECT_EQ(r.Header().substr(0, 10), "W1XYZ     ");
       }},
      {"printout question", [](auto& k) { k.Press('A').Press('N'); },
       [](const MenuRun& r) {
         EXPECT_EQ(r.state.settings.printout, PrintoutAnswer::kNo);
         EXPECT_EQ(r.Header(), "");  // the printout alone writes no header
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh session for each case: a header or setting left by an earlier one would spoil the
    // checks for an empty header.
    MenuRun r;
    c.keys(r.h.keys);
    r.Go();
    EXPECT_FALSE(r.returned);
    EXPECT_TRUE(r.AtMenu());
    c.check(r);
  }
}

}  // namespace
}  // namespace dorva
