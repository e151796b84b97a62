// The share's row: one share taken through each of its states, the row
// saying each in the program's own words, and well only while it is up with
// nothing held.
#include "common/share_row.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/fake_entry_stream.h"

namespace dorva {
namespace {

TEST(ShareRowTest, EachStateInTheProgramsWords) {
  testing::FakeEntryStream link;
  SharedContest share{link, "POS1"};
  share.LocalReady();
  const ShareRowWords words{.up = "3 things", .held = "held words", .name_in_use = "in-use words",
                            .down = "down words"};
  struct Step {
    const char* name;
    std::function<void()> happen;
    const char* text;
    bool well;
  } const kSteps[] = {
      {"connecting", [] {}, "Shared as POS1: connecting and reading the stream", false},
      {"up",
       [&] {
         link.Joined(1);
         link.CaughtUp(1);
       },
       "Shared as POS1: up, 3 things", true},
      {"held", [&] { link.Held(1, "server full"); }, "Shared as POS1: ENTRIES HELD, held words (server full)",
       false},
      {"taken again", [&] { link.Held(1, ""); }, "Shared as POS1: up, 3 things", true},
      {"down", [&] { link.Down(1, "Connection refused"); },
       "Shared as POS1: DOWN, down words (Connection refused)", false},
      {"name in use", [&] { link.Refused(2, "another position is sharing under this name"); },
       "Shared as POS1: NAME IN USE in-use words", false},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    step.happen();
    share.Drain();
    ShareRow row = ShareRowOf(share, words);
    EXPECT_EQ(row.text, step.text);
    EXPECT_EQ(row.well, step.well);
  }
}

}  // namespace
}  // namespace dorva
