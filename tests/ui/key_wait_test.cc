// The single-key wait.
#include "ui/key_wait.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

// Two waits on one script pass over a second of empty polls, then yield Y for y and F10 as typed.
TEST(WaitKeyTest, LettersComeBackInUpperCaseExtendedKeysUnchanged) {
  Harness h;
  h.keys.Wait(1).Press('y').Ext(scan::kF10);
  EXPECT_EQ(WaitKey(h.platform), "Y");
  EXPECT_EQ(WaitKey(h.platform), Extended(scan::kF10));
}

}  // namespace
}  // namespace dorva
