// A contact as a value: what the operator logged, with the band and mode
// both as chart codes and as the names held while logging, and the record
// of the contact log that stores it.
#pragma once

#include <cstdint>
#include <string>

#include "common/records.h"

namespace dorva {

struct Contact {
  std::string call;
  int band_code = 0;
  std::string band_name;  // as held while logging: "20 Mtr", " 2 Mtr", "1.25 Mtr"
  int mode_code = 0;
  std::string mode_name;
  std::string date;  // "17 Sep 1991"
  std::string time;  // "1423"
  std::string rcvd2, rcvd3;
  std::string sent2, sent3;
  int64_t number = 0;  // 1 for the first record of the log
  std::string dupe_key;
};

// The contact log record of a contact: the band as its stored text, the
// date with the last two digits of the year, the number in its field.
ContactRecord RecordOfContact(const Contact& contact);

}  // namespace dorva
