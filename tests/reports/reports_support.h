// What the reports tests share: a session on a data directory and a contest
// header written into it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/contests.h"
#include "common/log_files.h"
#include "common/records.h"
#include "reports/session.h"

namespace dorva::testing {

inline ReportsSession SessionIn(const std::string& dir) {
  ReportsSession session;
  session.path = dir;
  return session;
}

// The contest whose summary sheet is number `form`, as the tables of cases
// number them; none for a number no contest carries.
inline std::optional<ChosenContest> ContestOfForm(int form) {
  if (form == kGenericSummaryForm) return ChosenContest::Generic();
  for (const Contest& contest : kContests) {
    if (contest.summary_form == form) return ChosenContest(contest.id);
  }
  return std::nullopt;
}

inline void WriteContest(const std::string& dir, const std::string& contest) {
  ContestHeader header;
  header.own_call = "W1AW";
  header.contest = contest;
  ASSERT_EQ(WriteHeaderFile(dir + "/" + kHeaderName, header), FileOutcome::kOk);
}

}  // namespace dorva::testing
