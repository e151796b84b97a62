// A data directory of a long log, for the benchmarks: a header, the printer
// codes, and `contacts` contacts on four bands. Of a Field Day log, two
// modes and one contact in twenty a repeat of an earlier call; of a
// serial-number contest (the CQ prefix contest), three modes, a report and
// a serial number each way, and the radio's frequency of every contact in
// the frequency file beside the log.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "common/frequency_file.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/station_config.h"
#include "common/text.h"

namespace dorva {

enum class LongLogContest { kFieldDay, kSerials };

inline void WriteLongLog(const std::string& path, int64_t contacts,
                         LongLogContest contest = LongLogContest::kFieldDay) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::ofstream frequencies;
  if (contest == LongLogContest::kSerials) {
    frequencies.open(FrequencyLogPathBeside(path), std::ios::binary | std::ios::trunc);
  }
  static const char* kBands[] = {"20 Mtr", "40 Mtr", "80 Mtr", "15 Mtr"};
  static const int64_t kBandHertz[] = {14'000'000, 7'000'000, 3'500'000, 21'000'000};
  static const char* kSerialModes[] = {"CW", "VOICE", "RTTY"};
  std::string block, frequency_block;
  for (int64_t i = 0; i < contacts; ++i) {
    ContactRecord r;
    const int64_t station = i % 20 == 19 ? i / 2 : i;
    r.call = "W" + std::to_string(station);
    r.band = kBands[station % 4];
    r.date = "17 Sep 91";
    r.time = ZeroPadded(i % 24 * 100 + i % 60, 4);
    r.number = NumberText(i + 1);
    if (contest == LongLogContest::kFieldDay) {
      r.mode = station % 3 == 0 ? "VOICE" : "CW";
      r.dupe_key = "1318" + r.call;
      r.rcvd2 = "2A";
      r.rcvd3 = "CT";
      r.sent2 = "1A";
      r.sent3 = "EMA";
    } else {
      r.mode = kSerialModes[station % 3];
      r.dupe_key = "13" + r.call;
      r.rcvd2 = station % 2 == 0 ? "599" : "579";
      r.rcvd3 = ZeroPadded(station % 5000 + 1, 4);
      r.sent2 = "599";
      r.sent3 = ZeroPadded((i + 1) % 10000, 4);
      frequency_block += EncodeFrequency(kBandHertz[station % 4] + 1000 + station % 300 * 100);
    }
    block += EncodeContact(r);
    if (block.size() > (1 << 20)) {
      out << block;
      frequencies << frequency_block;
      block.clear();
      frequency_block.clear();
    }
  }
  out << block;
  frequencies << frequency_block;
}

// The data directory `dir` (which must be there) with the log of `contacts`.
inline void WriteLongLogDirectory(const std::string& dir, int64_t contacts,
                                  LongLogContest contest = LongLogContest::kFieldDay) {
  ContestHeader header;
  header.own_call = "W1XYZ";
  if (contest == LongLogContest::kFieldDay) {
    header.contest = "FIELD DAY";
    header.exch2_name = "CLASS";
    header.exch3_name = "SECTION";
  } else {
    header.contest = "CQ PREFIX CONTEST";
    header.exch2_name = "RST";
    header.exch3_name = "SERIAL #";
  }
  header.year = "1991";
  header.slots[9] = "2";
  WriteHeaderFile(dir + "/" + kHeaderName, header);
  StationConfig config;
  config.codes = kDefaultCodes;
  WriteConfigFile(dir + "/" + kConfigName, config);
  WriteLongLog(dir + "/" + kContactLogName, contacts, contest);
}

}  // namespace dorva
