// The configuration record's fields turned into numbers and texts and back.
#include "common/station_config.h"

#include <optional>

#include "common/text.h"
#include "platform/core/whole_file.h"

namespace dorva {

namespace {

// Turns the configuration record's text fields into numbers and trimmed texts, and back. Reading
// goes from the file's bytes through DecodeConfig to ConfigFromRecord; writing goes through
// RecordFromConfig to EncodeConfig and then replaces the file. Codes come out of reading as
// stored, zeros included: putting defaults in place of unusable ones is a separate step,
// CodesInMemory, which the reader does not call.
int64_t CodeOf(const std::string& field) { return RoundHalfEven(ReadNumber(field)); }

}  // namespace

StationConfig ConfigFromRecord(const ConfigRecord& r) {
  StationConfig config;
  config.codes = {CodeOf(r.escape),    CodeOf(r.init),      CodeOf(r.left_margin),
                  CodeOf(r.condensed), CodeOf(r.double_wide), CodeOf(r.underline),
                  CodeOf(r.normal),    CodeOf(r.form_feed)};
  // Set by name because the list above ends at form_feed, and the member would otherwise stay 0.
  config.codes.reserved = CodeOf(r.reserved);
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
  return ConfigFromRecord(DecodeConfig(file ? file->Read(1) : std::string(kConfigLength, '\0')));
}

FileOutcome WriteConfigFile(const std::string& path, const StationConfig& config) {
  // Only a regular file is a configuration file; a pipe or a device in its
  // place is refused, as by the readers.
  if (Exists(path) && !IsRegularFile(path)) return FileOutcome::kMissingDirectory;
  std::string bytes = EncodeConfig(RecordFromConfig(config));
  // Whatever an older file holds after record 1 is kept as it was.
  if (std::optional<RecordFile> old = RecordFile::OpenForReading(path, kConfigLength)) {
    const int64_t after = old->Length() - kConfigLength;
    if (after > 0) {
      // The count is rounded up so that a torn last record is read too: one byte past record 1
      // still asks for one record. The resize then brings the text to exactly the old length. This
      // must come before the write, which replaces the file.
      std::string rest = old->ReadRecords(2, (after + kConfigLength - 1) / kConfigLength);
      rest.resize(static_cast<size_t>(after));
      bytes += rest;
    }
  }
  return WriteFileWhole(path, bytes).outcome;
}

// A stored 27 stays 27, while 0, -1 or 300 gives the fallback.
int64_t CodeInMemory(int64_t stored, int64_t fallback) {
  return stored > 0 && stored <= 255 ? stored : fallback;
}

// The list stops before reserved, so that member is 0 in the result whatever was stored.
PrinterCodes CodesInMemory(const PrinterCodes& s) {
  const PrinterCodes& d = kDefaultCodes;
  return {CodeInMemory(s.escape, d.escape),         CodeInMemory(s.init, d.init),
          CodeInMemory(s.left_margin, d.left_margin), CodeInMemory(s.condensed, d.condensed),
          CodeInMemory(s.double_wide, d.double_wide), CodeInMemory(s.underline, d.underline),
          CodeInMemory(s.normal, d.normal),           CodeInMemory(s.form_feed, d.form_feed)};
}

}  // namespace dorva
