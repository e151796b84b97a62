// The readers of a data directory fed damaged files: a contact log of any
// length and bytes, a contest header and a station configuration that are
// short, long, missing, or a folder in the file's place. The input lays the
// directory out as
//   byte 0        which files are there: 1 the log, 2 the header, 4 the
//                 configuration; 8 puts a folder where the header would be
//   bytes 1-2     the header's length, low byte first, then its bytes
//   next 2 bytes  the configuration's length, then its bytes
//   the rest      the contact log
// (an input that ends early leaves the later files empty). What holds: the
// log reads as its whole records, the same in blocks of any size, with
// band and mode codes of the chart; a reader that rounds the length reads
// the torn tail with zero bytes; the header's settings written back as a
// header read as the same settings; the export's reading either refuses a
// file in the words of UnreadableInput or takes every whole record.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/catalogue.h"
#include "common/contact_log_reader.h"
#include "common/contest_settings.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/station_config.h"
#include "fuzz/fuzz_check.h"
#include "reports/export_log.h"

namespace dorva {
namespace {

namespace fs = std::filesystem;

// One folder for the run, emptied before each input, under TMPDIR (a run
// that libFuzzer ends at its time limit may leave it behind).
const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("dorva-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(path);
    std::atexit([] { std::error_code ignored; fs::remove_all(Folder(), ignored); });
    return path;
  }();
  return folder;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The next `length`-prefixed piece of the input.
std::string_view Piece(std::string_view& input) {
  if (input.size() < 2) {
    input = {};
    return {};
  }
  size_t length = static_cast<uint8_t>(input[0]) | static_cast<size_t>(static_cast<uint8_t>(input[1])) << 8;
  input.remove_prefix(2);
  std::string_view piece = input.substr(0, std::min(length, input.size()));
  input.remove_prefix(piece.size());
  return piece;
}

bool IsModeCode(int code) {
  return code == 0 || std::find(kModeCodes.begin(), kModeCodes.end(), code) != kModeCodes.end();
}

// Every whole record of the log, in blocks of `block_records`.
std::string ReadLog(const RecordFile& file, int64_t block_records) {
  ContactLogReader reader(file, block_records);
  FUZZ_CHECK(reader.count() == file.Length() / kContactLength);
  std::string bytes;
  int64_t expected_first = 1;
  for (ContactBlock block = reader.Next(); !block.empty(); block = reader.Next()) {
    FUZZ_CHECK(block.first() == expected_first);
    FUZZ_CHECK(block.size() >= 1 && block.size() <= block_records);
    for (int64_t i = 0; i < block.size(); ++i) {
      ContactView record = block[i];
      FUZZ_CHECK(record.bytes().size() == static_cast<size_t>(kContactLength));
      StoredBandMode stored = BandAndModeOf(record);
      FUZZ_CHECK(stored.band_code == 0 || (stored.band_code >= kFirstBand && stored.band_code <= kExtraBand));
      FUZZ_CHECK(IsModeCode(stored.mode_code));
      std::string_view call = record.Field(&ContactRecord::call);
      FUZZ_CHECK(call.empty() || (call.back() != ' ' && call.back() != '\0'));
      bytes.append(record.bytes());
    }
    expected_first += block.size();
  }
  FUZZ_CHECK(expected_first == reader.count() + 1);
  return bytes;
}

void CheckLog(const fs::path& path, std::string_view written) {
  std::string why;
  std::optional<RecordFile> file = OpenContactLogForReading(path.string(), &why);
  if (!file) return;
  const size_t whole = written.size() / kContactLength * kContactLength;
  std::string one_block = ReadLog(*file, ContactLogReader::kBlockRecords);
  FUZZ_CHECK(one_block == written.substr(0, whole));
  FUZZ_CHECK(ReadLog(*file, 3) == one_block);
  // Rounded to the nearest whole record, a torn tail reads as a record
  // filled with zero bytes, and nothing past the log is invented.
  ContactLogReader rounded(*file, file->Count(), 2);
  std::string read;
  for (ContactBlock block = rounded.Next(); !block.empty(); block = rounded.Next()) {
    for (int64_t i = 0; i < block.size(); ++i) read.append(block[i].bytes());
  }
  FUZZ_CHECK(read.size() == static_cast<size_t>(file->Count() * kContactLength));
  const size_t common = std::min(read.size(), written.size());
  FUZZ_CHECK(read.substr(0, common) == written.substr(0, common));
  FUZZ_CHECK(read.find_first_not_of('\0', common) == std::string::npos);
}

bool SameSettings(const ContestSettings& a, const ContestSettings& b) {
  return a.own_call == b.own_call && a.contest == b.contest && a.exch2_name == b.exch2_name &&
         a.exch3_name == b.exch3_name && a.year == b.year && a.printout == b.printout &&
         a.duping_rule == b.duping_rule && a.fd_multiplier == b.fd_multiplier;
}

void CheckHeader(const fs::path& path) {
  ContestHeader header;
  std::string why = ReadHeaderFile(path.string(), &header);
  if (!why.empty()) return;
  ContestSettings settings = SettingsOfHeader(header);
  FUZZ_CHECK(settings.fd_multiplier >= 0 && settings.fd_multiplier <= 9999);
  std::string written = EncodeHeader(HeaderOfSettings(settings));
  FUZZ_CHECK(written.size() == static_cast<size_t>(kHeaderLength));
  FUZZ_CHECK(SameSettings(SettingsOfHeader(DecodeHeader(written)), settings));
}

void CheckConfig(const fs::path& path) {
  StationConfig config = ReadConfigFile(path.string());
  std::string written = EncodeConfig(RecordFromConfig(config));
  FUZZ_CHECK(written.size() == static_cast<size_t>(kConfigLength));
  StationConfig again = ConfigFromRecord(DecodeConfig(written));
  FUZZ_CHECK(again.name == config.name && again.street == config.street && again.city == config.city &&
             again.state == config.state && again.zip == config.zip);
}

void CheckExportReading(const fs::path& log, const fs::path& header, const fs::path& config,
                        std::string_view written) {
  try {
    ExportLog read = ReadExportLog(log.string(), header.string(), config.string());
    // Every whole record is visited once, in order, whether the log is held
    // or read from its file a block at a time.
    int64_t visited = 0;
    read.ForEach([&](int64_t number, const ExportRecord&) { FUZZ_CHECK(number == ++visited); });
    FUZZ_CHECK(visited == static_cast<int64_t>(written.size() / kContactLength));
  } catch (const UnreadableInput& refused) {
    FUZZ_CHECK(!refused.why().empty());
  }
}

}  // namespace
}  // namespace dorva

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dorva;
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const uint8_t present = static_cast<uint8_t>(input[0]);
  input.remove_prefix(1);
  std::string_view header_bytes = Piece(input);
  std::string_view config_bytes = Piece(input);
  std::string_view log_bytes = input;

  const fs::path& folder = Folder();
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path(), ignored);
  const fs::path log = folder / kContactLogName, header = folder / kHeaderName, config = folder / kConfigName;
  if (present & 1) WriteFile(log, log_bytes);
  if (present & 8) {
    fs::create_directory(header);
  } else if (present & 2) {
    WriteFile(header, header_bytes);
  }
  if (present & 4) WriteFile(config, config_bytes);

  CheckLog(log, (present & 1) ? log_bytes : std::string_view());
  CheckHeader(header);
  CheckConfig(config);
  CheckExportReading(log, header, config, (present & 1) ? log_bytes : std::string_view());
  return 0;
}
