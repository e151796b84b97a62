// The settings of the contest being logged, as both programs use them: the
// operator's call sign, the contest and its exchange names, the duping rule,
// the printout answer, the Field Day multiplier and the year. The contest
// header record holds them; the two functions here are the one mapping
// between the record's texts and these typed values.
#pragma once

#include <cstdint>
#include <string>

#include "common/catalogue.h"
#include "common/records.h"

namespace dorva {

// The answer to the printout question as the header stores it: the key the
// operator pressed. Y prints every contact; any other printable key is kept
// as it was pressed and means no printout, and a blank means the question
// was never asked.
enum class PrintoutAnswer : char { kNotAsked = ' ', kNo = 'N', kYes = 'Y' };

struct ContestSettings {
  std::string own_call;
  ContestName contest;  // the named contest it is decoded as the name is set
  std::string exch2_name;
  std::string exch3_name;  // empty when the contest has no 3rd exchange
  std::string year;        // four digits, renewed whenever the logger writes the header
  PrintoutAnswer printout = PrintoutAnswer::kNotAsked;
  DupingRule duping_rule = DupingRule::kNone;
  int64_t fd_multiplier = 1;

  bool printing() const { return printout == PrintoutAnswer::kYes; }
};

// The header record of the settings. The numeric slots other than the
// Field Day multiplier carry nothing and are written as zeros.
ContestHeader HeaderOfSettings(const ContestSettings& settings);
// The settings of a header record: the four names and the year without
// trailing blanks, the zero bytes of a never-written record read as blanks,
// and a multiplier outside 0-9999 read as 1.
ContestSettings SettingsOfHeader(const ContestHeader& header);

}  // namespace dorva
