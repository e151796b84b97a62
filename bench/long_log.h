// A Field Day data directory of a long log, for the benchmarks: a header,
// the printer codes, and `contacts` contacts on four bands and two modes,
// one in twenty a repeat of an earlier call.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "common/log_files.h"
#include "common/records.h"
#include "common/station_config.h"
#include "common/text.h"

namespace dorva {

inline void WriteLongLog(const std::string& path, int64_t contacts) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  static const char* kBands[] = {"20 Mtr", "40 Mtr", "80 Mtr", "15 Mtr"};
  std::string block;
  for (int64_t i = 0; i < contacts; ++i) {
    ContactRecord r;
    const int64_t station = i % 20 == 19 ? i / 2 : i;
    r.call = "W" + std::to_string(station);
    r.band = kBands[station % 4];
    r.mode = station % 3 == 0 ? "VOICE" : "CW";
    r.dupe_key = "1318" + r.call;
    r.date = "17 Sep 91";
    r.time = ZeroPadded(i % 24 * 100 + i % 60, 4);
    r.rcvd2 = "2A";
    r.rcvd3 = "CT";
    r.sent2 = "1A";
    r.sent3 = "EMA";
    r.number = NumberText(i + 1);
    block += EncodeContact(r);
    if (block.size() > (1 << 20)) {
      out << block;
      block.clear();
    }
  }
  out << block;
}

// The data directory `dir` (which must be there) with the log of `contacts`.
inline void WriteLongLogDirectory(const std::string& dir, int64_t contacts) {
  ContestHeader header;
  header.own_call = "W1XYZ";
  header.contest = "FIELD DAY";
  header.exch2_name = "CLASS";
  header.exch3_name = "SECTION";
  header.year = "1991";
  header.slots[9] = "2";
  WriteHeaderFile(dir + "/" + kHeaderName, header);
  StationConfig config;
  config.codes = kDefaultCodes;
  WriteConfigFile(dir + "/" + kConfigName, config);
  WriteLongLog(dir + "/" + kContactLogName, contacts);
}

}  // namespace dorva
