// The data conversion of the MISCELLANEOUS page: every record of the contact
// log, time-off records included, copied into DORVA-5.DTA in one of four
// text layouts for word processors, databases and spreadsheets. The file is
// made afresh on every run and replaces an older one whole; the contact log
// is only read.
#pragma once

#include <string>

#include "common/contact_log_reader.h"
#include "platform/core/platform.h"
#include "platform/core/whole_file.h"
#include "reports/session.h"

namespace dorva {

inline constexpr const char* kConvertedName = "DORVA-5.DTA";

enum class ConvertedLayout : char {
  kWordProcessor = 'A',  // fixed 76-byte records ending in a line feed
  kText = 'B',           // a header line, then 70-character lines
  kCommas = 'C',         // the fields as stored, separated by commas
  kQuoted = 'D',         // the fields trimmed, quoted and separated by commas
};

// The header line of the text layout, without its line end.
inline constexpr const char* kTextLayoutHeader =
    " #   Call        Date     Time Band    Mode  Received   Sent";

// Appends the bytes of one record in `layout` to `out`, its line end included.
void AppendConverted(ConvertedLayout layout, const ContactView& record, std::string& out);

// Writes DORVA-5.DTA afresh from the contact log at `log_path` (read as
// empty when missing), replacing an older one whole; the result says why
// when it cannot be written, and the older file is then kept. A log that
// is there but cannot be read, or is longer than any contact log, is an
// UnreadableInput, and nothing is written.
WriteResult ConvertLog(ConvertedLayout layout, const std::string& log_path, const std::string& out_path,
                Screen& screen);

// The menu: Esc returns writing nothing, A to D convert and return, E and F
// write the Cabrillo and ADIF files of the log and return, any other key
// draws the menu again.
void RunConversion(Platform& platform, const ReportsSession& session);

}  // namespace dorva
