// Memory figures come from the running process, not from constants.
#include "platform/core/system_info.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace dorva {
namespace {

TEST(MemoryFiguresTest, StackFigureIsTheLimitLessWhatIsInUse) {
  MemoryFigures figures = ReadMemoryFigures();
  EXPECT_GT(figures.next_free_block, 0);
  struct rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
  if (limit.rlim_cur == RLIM_INFINITY) GTEST_SKIP() << "no stack limit";
  // Some stack is always in use, so the unused figure is below the limit.
  EXPECT_GT(figures.unused_stack, 0);
  EXPECT_LT(figures.unused_stack, static_cast<int64_t>(limit.rlim_cur));
}

}  // namespace
}  // namespace dorva
