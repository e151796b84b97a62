// A data directory for the printed sheets: a contest header, the printer
// codes of an ordinary printer and a contact log, written as the logger and
// the set-up write them, with the log reports run on.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/log_files.h"
#include "common/records.h"
#include "common/station_config.h"
#include "reports/session.h"
#include "tests/support/contact_builder.h"
#include "tests/support/harness.h"

namespace dorva::testing {

inline bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

// K1ABC twice on 20 m CW (the second a repeat), a break between them, and
// N2XYZ on 40 m VOICE: the log most sheet tests print.
inline std::vector<ContactRecord> SmallLog() {
  return {ContactBuilder().Call("K1ABC").record(), TimeOffRecord(),
          ContactBuilder().Call("K1ABC").Number(2).record(),
          ContactBuilder().Call("N2XYZ").Band(15).Mode(12).Received("3A", "NH").Number(3).record()};
}

class SheetTest : public ::testing::Test {
 protected:
  SheetTest() {
    session_.path = dir_;
    StationConfig config;
    config.codes = kDefaultCodes;
    EXPECT_EQ(WriteConfigFile(File(kConfigName), config), FileOutcome::kOk);
    Contest("FIELD DAY", "2");
  }

  std::string File(const char* name) const { return dir_ + "/" + name; }
  std::string Bytes(const char* name) const { return h_.FileBytes(File(name)); }

  void Contest(const std::string& name, const std::string& multiplier) {
    ContestHeader header;
    header.own_call = "W1AW";
    header.contest = name;
    header.exch2_name = "CLASS";
    header.exch3_name = "SECTION";
    header.year = "1991";
    for (auto& slot : header.slots) slot = "0";
    header.slots[9] = multiplier;
    EXPECT_EQ(WriteHeaderFile(File(kHeaderName), header), FileOutcome::kOk);
  }

  void Log(const std::vector<ContactRecord>& records) {
    for (const ContactRecord& r : records) ASSERT_EQ(AppendContact(File(kContactLogName), r), FileOutcome::kOk);
  }

  // `n` contacts of calls W1A1, W1A2, ... numbered 1 to n, on 20 m CW.
  void Contacts(int n) {
    std::vector<ContactRecord> records;
    for (int i = 1; i <= n; ++i) {
      records.push_back(ContactBuilder().Call("W1A" + std::to_string(i)).Number(i).record());
    }
    Log(records);
  }

  // Runs `program` with enough empty polls for a log of `records` records.
  void Run(const std::function<void()>& program, int records = 60) {
    h_.keys.Wait(records * kPollSlice);
    h_.Run(program);
  }

  Harness h_;
  std::string dir_ = h_.DataDir();
  ReportsSession session_;
};

}  // namespace dorva::testing
