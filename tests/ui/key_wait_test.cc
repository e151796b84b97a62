// The single-key wait.
#include "ui/key_wait.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

TEST(WaitKeyTest, LettersComeBackInUpperCaseExtendedKeysUnchanged) {
  Harness h;
  h.keys.Wait(1).Press('y').Ext(scan::kF10);
  EXPECT_EQ(WaitKey(h.platform), Key::Letter('Y'));
  EXPECT_EQ(WaitKey(h.platform), Key::Extended(scan::kF10));
}

}  // namespace
}  // namespace dorva
