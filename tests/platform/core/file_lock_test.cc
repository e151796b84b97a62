// The lock on a contact log: one holder at a time, told by pid and name,
// kept across the program's own opens and closes of the file, and moved
// from file to file without a moment in which neither is held.
#include "platform/core/file_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/files.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::TempDir;

struct LockFixture {
  TempDir dir;
  std::string first = dir.path() + "/ONE.DTA";
  std::string second = dir.path() + "/TWO.DTA";
  LockFixture() {
    WriteText(first, "");
    WriteText(second, "");
  }
};

std::string OwnName() {
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

TEST(FileLockTest, SecondTakerIsRefusedAndToldWhoHoldsIt) {
  LockFixture f;
  FileLock holder, other;
  ASSERT_EQ(holder.Take(f.first), FileOutcome::kOk);
  EXPECT_EQ(holder.Take(f.first), FileOutcome::kOk);  // the same file stays held
  EXPECT_EQ(other.Take(f.first), FileOutcome::kInUse);
  EXPECT_FALSE(other.held());
  EXPECT_EQ(other.holder().pid, ::getpid());
  EXPECT_EQ(other.holder().program, OwnName());
  holder.Release();
  EXPECT_EQ(other.Take(f.first), FileOutcome::kOk);
}

// Every contact opens, writes and closes the log; none of that may drop
// the lock, as closing a file drops a record lock of fcntl().
TEST(FileLockTest, OwnOpensAndClosesOfTheFileKeepTheLock) {
  LockFixture f;
  FileLock holder, other;
  ASSERT_EQ(holder.Take(f.first), FileOutcome::kOk);
  for (int k = 1; k <= 3; ++k) {
    FileOutcome outcome;
    std::optional<RecordFile> file = RecordFile::Open(f.first, 87, &outcome);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Write(k, "RECORD"), FileOutcome::kOk);
  }
  EXPECT_EQ(other.Take(f.first), FileOutcome::kInUse);
}

TEST(FileLockTest, LockMovesOnlyOnceTheNextFileIsTaken) {
  LockFixture f;
  FileLock mover, other, third;
  ASSERT_EQ(mover.Take(f.first), FileOutcome::kOk);
  ASSERT_EQ(other.Take(f.second), FileOutcome::kOk);
  // Refused the second file, the mover keeps the first.
  EXPECT_EQ(mover.Take(f.second), FileOutcome::kInUse);
  EXPECT_EQ(third.Take(f.first), FileOutcome::kInUse);
  other.Release();
  EXPECT_EQ(mover.Take(f.second), FileOutcome::kOk);
  EXPECT_EQ(third.Take(f.first), FileOutcome::kOk);
  EXPECT_EQ(other.Take(f.second), FileOutcome::kInUse);
}

}  // namespace
}  // namespace dorva
