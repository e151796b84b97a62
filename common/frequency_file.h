// The radio's exact frequency of each contact, in a file of its own beside
// the contact log (DORVA-F.DTA), so the log's own layout stays as it is.
// Record k holds the frequency of the log's record k: eleven digits of
// hertz, right-aligned with leading blanks, and a newline; a record of
// blanks or zero bytes (never written) holds none. A record is written and
// synced whole before its contact's, so a log cut short by a crash never
// has a contact whose frequency was lost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files.h"

namespace dorva {

inline constexpr const char* kFrequencyLogName = "DORVA-F.DTA";
// Its copy beside the contact log's in the backup on drive A:.
inline constexpr const char* kFrequencyCopyName = "DORVA-F.CPY";
inline constexpr int kFrequencyLength = 12;
inline constexpr int64_t kHighestFrequency = 99'999'999'999;  // eleven digits of hertz

// The record of a frequency; a frequency of 0 or below, or past eleven
// digits, is none and gives a record of blanks.
std::string EncodeFrequency(std::optional<int64_t> hertz);
// The frequency a record holds; none for blanks, zero bytes or damage.
std::optional<int64_t> DecodeFrequency(std::string_view record);

// The file beside the contact log at `log_path`.
std::string FrequencyLogPathBeside(const std::string& log_path);

// Writes and syncs the frequency of the log's record `number`.
FileOutcome WriteFrequency(const std::string& path, int64_t number, std::optional<int64_t> hertz);

// The frequencies of records 1 to `records`, by record number less one;
// none where the file has no record or no frequency, and all none when
// there is no file.
std::vector<std::optional<int64_t>> ReadFrequencies(const std::string& path, int64_t records);
// The same of records `first` to `last` alone, by record number less
// `first`.
std::vector<std::optional<int64_t>> ReadFrequencyRange(const std::string& path, int64_t first, int64_t last);

// The frequency as Cabrillo's QSO line gives it: kHz below 30 MHz
// ("14025"), else nullopt so the band's own column stays.
std::optional<std::string> CabrilloKilohertz(int64_t hertz);
// The frequency as ADIF's FREQ field gives it: MHz with the hertz as
// decimals, trailing zeros dropped ("14.025", "7.0253").
std::string AdifMegahertz(int64_t hertz);

}  // namespace dorva
