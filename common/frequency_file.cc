// The frequency file's records.
#include "common/frequency_file.h"

#include <algorithm>

namespace dorva {

std::string EncodeFrequency(std::optional<int64_t> hertz) {
  std::string record(kFrequencyLength - 1, ' ');
  if (hertz && *hertz > 0 && *hertz <= kHighestFrequency) {
    std::string digits = std::to_string(*hertz);
    // The range check above caps the number at eleven digits, so the start index cannot go below
    // zero: 14025000 has eight digits and fills indexes 3 to 10.
    record.replace(record.size() - digits.size(), digits.size(), digits);
  }
  return record + "\n";
}

std::optional<int64_t> DecodeFrequency(std::string_view record) {
  if (record.size() != static_cast<size_t>(kFrequencyLength) || record.back() != '\n') return std::nullopt;
  std::string_view digits = record.substr(0, kFrequencyLength - 1);
  size_t first = digits.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  int64_t hertz = 0;
  for (char c : digits.substr(first)) {
    // Blanks are allowed only in front: once the digits start, a blank, a sign or a zero byte
    // voids the whole record rather than giving a shortened number.
    if (c < '0' || c > '9') return std::nullopt;
    hertz = hertz * 10 + (c - '0');
  }
  if (hertz <= 0) return std::nullopt;
  return hertz;
}

std::string FrequencyLogPathBeside(const std::string& log_path) {
  // Keeps the slash, so "data/x.DTA" gives "data/DORVA-F.DTA"; a path without one gives the bare
  // name.
  size_t slash = log_path.rfind('/');
  return (slash == std::string::npos ? std::string() : log_path.substr(0, slash + 1)) + kFrequencyLogName;
}

FileOutcome WriteFrequency(const std::string& path, int64_t number, std::optional<int64_t> hertz) {
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> file = RecordFile::Open(path, kFrequencyLength, &outcome);
  if (!file) return outcome;
  return file->Write(number, EncodeFrequency(hertz));
}

std::vector<std::optional<int64_t>> ReadFrequencies(const std::string& path, int64_t records) {
  return ReadFrequencyRange(path, 1, records);
}

std::vector<std::optional<int64_t>> ReadFrequencyRange(const std::string& path, int64_t first, int64_t last) {
  first = std::max<int64_t>(first, 1);
  // Sized by the range asked for, not by the file, so entries past the file's end stay nullopt. A
  // reversed range gives an empty vector.
  std::vector<std::optional<int64_t>> frequencies(static_cast<size_t>(std::max<int64_t>(last - first + 1, 0)));
  if (frequencies.empty()) return frequencies;
  std::optional<RecordFile> file = RecordFile::OpenForReading(path, kFrequencyLength);
  if (!file) return frequencies;
  // With first 5, last 10 and 7 whole records, held is 3: entries 0 to 2 are decoded and 3 to 5
  // stay none.
  const int64_t held = std::min(last, file->WholeCount()) - first + 1;
  if (held <= 0) return frequencies;
  const std::string bytes = file->ReadRecords(first, held);
  for (int64_t k = 0; k < held; ++k) {
    frequencies[static_cast<size_t>(k)] =
        DecodeFrequency(std::string_view(bytes).substr(static_cast<size_t>(k * kFrequencyLength), kFrequencyLength));
  }
  return frequencies;
}

std::optional<std::string> CabrilloKilohertz(int64_t hertz) {
  // The division below drops the odd hertz: 14025300 gives "14025".
  if (hertz <= 0 || hertz >= 30'000'000) return std::nullopt;
  return std::to_string(hertz / 1000);
}

std::string AdifMegahertz(int64_t hertz) {
  std::string fraction = std::to_string(hertz % 1'000'000);
  // The remainder loses its leading zeros as a number: 7025300 leaves "25300", which must become
  // "025300" before trimming gives "7.0253". A whole 14000000 trims to nothing and gives "14",
  // without a point.
  fraction.insert(0, 6 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return std::to_string(hertz / 1'000'000) + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace dorva
