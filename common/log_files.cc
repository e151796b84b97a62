// Contact log and contest header files.
#include "common/log_files.h"

namespace dorva {

std::optional<ContactLog> ContactLog::Open(const std::string& path, FileOutcome* outcome) {
  std::optional<RecordFile> file = RecordFile::Open(path, kContactLength, outcome);
  if (!file) return std::nullopt;
  return ContactLog(std::move(*file));
}

FileOutcome AppendContact(const std::string& path, const ContactRecord& record) {
  FileOutcome outcome;
  std::optional<RecordFile> file = RecordFile::Open(path, kContactLength, &outcome);
  if (!file) return outcome;
  // Records count from 1: after 3 whole records and a torn fourth, the write goes to record 4 and
  // covers the torn bytes.
  return file->Write(file->WholeCount() + 1, EncodeContact(record));
}

FileOutcome WriteHeaderFile(const std::string& path, const ContestHeader& header) {
  FileOutcome outcome;
  std::optional<RecordFile> file = RecordFile::Open(path, kHeaderLength, &outcome);
  if (!file) return outcome;
  return file->Write(1, EncodeHeader(header));
}

ContestHeader ReadHeaderFile(const std::string& path) {
  std::optional<RecordFile> file = RecordFile::OpenForReading(path, kHeaderLength);
  // A missing file goes through the same decoding as a record of zero bytes, so callers get a
  // header either way and cannot tell the two apart.
  return DecodeHeader(file ? file->Read(1) : std::string(kHeaderLength, '\0'));
}

std::optional<RecordFile> OpenContactLogForReading(const std::string& path, std::string* why) {
  std::optional<RecordFile> file = RecordFile::OpenForReading(path, kContactLength, why);
  // `why` must not be null, as it is written here. Exactly 999999 records still pass; one more is
  // refused.
  if (file && file->Count() > kMostContactRecords) {
    *why = "is too large to be a contact log (more than " + std::to_string(kMostContactRecords) + " records)";
    return std::nullopt;
  }
  return file;
}

std::string ReadHeaderFile(const std::string& path, ContestHeader* header) {
  std::string why;
  std::optional<RecordFile> file = RecordFile::OpenForReading(path, kHeaderLength, &why);
  *header = DecodeHeader(std::string(kHeaderLength, '\0'));
  // The header has been set to the all-zero record by now, so it is defined on every return,
  // including the failures.
  if (!file) return why;
  // The length is checked before reading, so a short or empty file is reported with its size
  // instead of being decoded as a header.
  if (file->Length() < kHeaderLength) {
    return "holds no whole contest header (" + std::to_string(file->Length()) + " of " +
           std::to_string(kHeaderLength) + " bytes)";
  }
  *header = DecodeHeader(file->Read(1));
  return {};
}

}  // namespace dorva
