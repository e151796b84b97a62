// The configuration record's fields turned into numbers and texts and back.
#include "common/station_config.h"

#include <optional>

#include "common/text.h"

namespace dorva {

namespace {

// Carries the printer codes and the address between the configuration file's first record and
// plain values. Reading decodes the record, then turns code texts into numbers and trims the
// address texts; writing runs the same path backwards. A code text that holds no number becomes 0,
// and CodesInMemory is the separate step that replaces such codes with defaults.
int64_t CodeOf(const std::string& field) { return RoundHalfEven(ReadNumber(field)); }

}  // namespace

StationConfig ConfigFromRecord(const ConfigRecord& r) {
  StationConfig config;
  // Filled by position, so the order must follow the declaration of PrinterCodes; all members are
  // int64_t, and a swapped pair would still compile.
  config.codes = {CodeOf(r.escape),    CodeOf(r.init),      CodeOf(r.left_margin),
                  CodeOf(r.condensed), CodeOf(r.double_wide), CodeOf(r.underline),
                  CodeOf(r.normal),    CodeOf(r.form_feed)};
  config.name = TrimRight(r.name);
  config.street = TrimRight(r.street);
  config.city = TrimRight(r.city);
  config.state = TrimRight(r.state);
  config.zip = TrimRight(r.zip);
  return config;
}

ConfigRecord RecordFromConfig(const StationConfig& config) {
  const PrinterCodes& c = config.codes;
  ConfigRecord r;
  r.escape = NumberText(c.escape);
  r.init = NumberText(c.init);
  // Whatever a record held here is not carried by StationConfig, so reading and writing back
  // blanks it.
  r.reserved = "";
  r.left_margin = NumberText(c.left_margin);
  r.condensed = NumberText(c.condensed);
  r.double_wide = NumberText(c.double_wide);
  r.underline = NumberText(c.underline);
  r.normal = NumberText(c.normal);
  r.name = config.name;
  r.street = config.street;
  r.city = config.city;
  r.state = config.state;
  r.zip = config.zip;
  r.form_feed = NumberText(c.form_feed);
  return r;
}

StationConfig ReadConfigFile(const std::string& path) {
  std::optional<RecordFile> file = RecordFile::OpenForReading(path, kConfigLength);
  // Zero bytes stand in for a file that cannot be opened: ReadNumber stops at them and TrimRight
  // removes them, giving codes of 0 and empty texts.
  return ConfigFromRecord(DecodeConfig(file ? file->Read(1) : std::string(kConfigLength, '\0')));
}

FileOutcome WriteConfigFile(const std::string& path, const StationConfig& config) {
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> file = RecordFile::Open(path, kConfigLength, &outcome);
  // Without a file the outcome set by Open is returned; otherwise the result of the write decides.
  if (!file) return outcome;
  return file->Write(1, EncodeConfig(RecordFromConfig(config)));
}

int64_t CodeInMemory(int64_t stored, int64_t fallback) {
  // With fallback 27, a stored 0, -1 or 300 gives 27, while 255 is kept.
  return stored > 0 && stored <= 255 ? stored : fallback;
}

PrinterCodes CodesInMemory(const PrinterCodes& s) {
  const PrinterCodes& d = kDefaultCodes;
  return {CodeInMemory(s.escape, d.escape),         CodeInMemory(s.init, d.init),
          CodeInMemory(s.left_margin, d.left_margin), CodeInMemory(s.condensed, d.condensed),
          CodeInMemory(s.double_wide, d.double_wide), CodeInMemory(s.underline, d.underline),
          CodeInMemory(s.normal, d.normal),           CodeInMemory(s.form_feed, d.form_feed)};
}

}  // namespace dorva
