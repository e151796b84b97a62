// The station and printer configuration as values: the eight printer codes
// as numbers and the name and address as texts, read from and written to
// the single record of DORVACON.FIG in its declared layout. Reading never
// creates the file; only the set-up writes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/records.h"
#include "platform/core/files.h"

namespace dorva {

// The printer codes in the order of the record's fields.
struct PrinterCodes {
  int64_t escape = 0;
  int64_t init = 0;
  int64_t left_margin = 0;
  int64_t condensed = 0;    // SI
  int64_t double_wide = 0;  // SO
  int64_t underline = 0;
  int64_t normal = 0;       // DC2
  int64_t form_feed = 0;    // FF
  // The reserved field: the set-up always writes it blank, so the byte that
  // the log and dupe sheets send of it is a zero byte.
  int64_t reserved = 0;
  bool operator==(const PrinterCodes&) const = default;
};

// The codes of an ordinary printer, which the set-up offers for codes that
// were never set.
inline constexpr PrinterCodes kDefaultCodes{27, 64, 108, 15, 14, 45, 18, 12};

struct StationConfig {
  PrinterCodes codes;  // as stored: a never-written record holds zeros
  // Trailing blanks, and the zero bytes of a never-written record, removed.
  std::string name;
  std::string street;
  std::string city;
  std::string state;
  std::string zip;
};

StationConfig ConfigFromRecord(const ConfigRecord& record);
// The codes as number texts, the reserved field blank, the texts as they are.
ConfigRecord RecordFromConfig(const StationConfig& config);

// Record 1 of the file at `path`; a missing, short or unreadable file, or
// anything but a regular file, reads as far as it goes and zeros after.
StationConfig ReadConfigFile(const std::string& path);
// Writes record 1 (creating the file when missing), the file replaced whole
// so that a program killed or a disk full part way leaves the older one;
// returns the outcome.
FileOutcome WriteConfigFile(const std::string& path, const StationConfig& config);

// A code the set-up keeps in memory: the stored one when it can be sent as
// one byte and is not 0, else the default.
int64_t CodeInMemory(int64_t stored, int64_t fallback);
PrinterCodes CodesInMemory(const PrinterCodes& stored);

}  // namespace dorva
