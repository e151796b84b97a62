// The logger's header record and contact records.
#include "logger/contest_files.h"

#include "common/log_files.h"
#include "common/text.h"

namespace dorva {

std::string ContactLogPath(const Platform& platform, const LoggerState& state) {
  return platform.drives.FileIn(state.data_dir, kContactLogName);
}

std::string HeaderPath(const Platform& platform, const LoggerState& state) {
  return platform.drives.FileIn(state.data_dir, kHeaderName);
}

ContestHeader HeaderOf(const LoggerState& state, const Clock& clock) {
  ContestHeader h;
  h.own_call = state.own_call;
  h.contest = state.contest;
  h.exch2_name = state.exch2_name;
  h.exch3_name = state.exch3_name;
  std::string date = clock.DateText();
  h.year = date.substr(date.size() - 4);
  h.printout = state.printout;
  h.duping_rule = state.duping_rule;
  for (int i = 0; i < 19; ++i) h.slots[i] = i < 9 ? "0" : NumberText(0);
  h.slots[9] = TrimLeft(NumberText(state.fd_multiplier));
  return h;
}

void WriteContestHeader(Platform& platform, LoggerState& state) {
  FileOutcome outcome = WriteHeaderFile(HeaderPath(platform, state), HeaderOf(state, platform.clock));
  if (outcome != FileOutcome::kOk) state.file_error = outcome;
}

ContactRecord RecordOfContact(const LoggerState& state) {
  ContactRecord r;
  r.dupe_key = state.dupe_key;
  r.call = state.call_in_entry;
  // Stamped with the day, month and the last two digits of the year.
  const std::string& d = state.contest_date;
  r.date = d.size() >= 4 ? d.substr(0, d.size() - 4) + d.substr(d.size() - 2) : d;
  r.time = state.contact_time;
  r.band = StoredBandText(state.band_name);
  r.mode = state.mode_name;
  r.rcvd2 = state.rcvd2;
  r.rcvd3 = state.rcvd3;
  r.sent2 = state.sent2;
  r.sent3 = state.sent3;
  r.number = NumberText(state.contact_count + 1);
  // From contact 10000 on the leading blank gives way, so that the field
  // keeps every digit of the number.
  const size_t number_width = static_cast<size_t>(kContactLayout[10].width);
  if (r.number.size() > number_width) r.number = TrimLeft(r.number);
  r.spare = "";
  return r;
}

}  // namespace dorva
