// The logger's header record and contact records.
#include "logger/contest_files.h"

#include "common/frequency_file.h"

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

FileOutcome WriteContact(const Platform& platform, std::string_view data_dir, const Contact& contact) {
  return WriteContact(platform, data_dir, contact, std::nullopt);
}

FileOutcome WriteContact(const Platform& platform, std::string_view data_dir, const Contact& contact,
                         std::optional<int64_t> hertz) {
  const std::string log_path = ContactLogPath(platform, data_dir);
  const std::string frequency_path = FrequencyLogPathBeside(log_path);
  // The frequency goes first, so a contact on disk always has its own. A
  // contact without one still writes its blank record where the file is,
  // so a frequency left by a contact a crash cut off is never another's.
  if (hertz || RecordFile::OpenForReading(frequency_path, kFrequencyLength)) {
    std::optional<RecordFile> log = RecordFile::OpenForReading(log_path, kContactLength);
    const int64_t number = (log ? log->WholeCount() : 0) + 1;
    // A frequency that cannot be written costs only itself, never the
    // contact.
    WriteFrequency(frequency_path, number, hertz);
  }
  return AppendContact(log_path, RecordOfContact(contact));
}

}  // namespace dorva
