// The logger's header record and contact records.
#include "logger/contest_files.h"

#include "common/log_files.h"

namespace dorva {

std::string ContactLogPath(const Platform& platform, std::string_view data_dir) {
  return platform.drives.FileIn(std::string(data_dir), kContactLogName);
}

std::string HeaderPath(const Platform& platform, std::string_view data_dir) {
  return platform.drives.FileIn(std::string(data_dir), kHeaderName);
}

ContestHeader HeaderOf(const ContestSettings& settings, const Clock& clock) {
  // The year goes into a copy, so the caller's settings keep the year they had.
  ContestSettings now = settings;
  std::string date = clock.DateText();
  // The date text must hold at least four characters: with fewer, the unsigned subtraction wraps
  // and substr throws.
  now.year = date.substr(date.size() - 4);
  return HeaderOfSettings(now);
}

FileOutcome WriteContestHeader(Platform& platform, std::string_view data_dir,
                               const ContestSettings& settings) {
  return WriteHeaderFile(HeaderPath(platform, data_dir), HeaderOf(settings, platform.clock));
}

// The path is built again on each call, so a retry after the directory dialogs goes to the newly
// chosen directory. Each successful call adds a record, so repeat it only after a failure.
FileOutcome WriteContact(const Platform& platform, std::string_view data_dir, const Contact& contact) {
  return AppendContact(ContactLogPath(platform, data_dir), RecordOfContact(contact));
}

}  // namespace dorva
