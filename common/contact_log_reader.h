// Reading the contact log in place: a view of one record into the bytes of a
// block of the log, the log read a block of whole records at a time, the
// time-off records told apart from contacts, and the band and mode a stored
// contact was logged on. Nothing is copied per record, so a long log is read
// at the speed of the disk.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/records.h"
#include "platform/core/files.h"

namespace dorva {

// A contact record read in place: each field a view into the record's bytes,
// placed by the contact record's layout table.
class ContactView {
 public:
  using Member = std::string ContactRecord::*;

  // `bytes` is one record of kContactLength bytes and must outlive the view.
  explicit ContactView(std::string_view bytes) : ContactView(bytes, Places()) {}
  // The field without its trailing blanks and without the zero bytes of a
  // record never written.
  std::string_view Field(Member member) const { return WithoutTrailingBlanks(Stored(member)); }
  // The field as stored, blanks included.
  std::string_view Stored(Member member) const {
    // Written out here, and unrolled, so that a field named where the view
    // is used costs one look-up in the table of places, not a search.
#pragma GCC unroll 12
    for (size_t i = 0; i < kMembers.size(); ++i) {
      if (kMembers[i] == member) return bytes_.substr((*places_)[i].offset, (*places_)[i].width);
    }
    return {};
  }
  std::string_view bytes() const { return bytes_; }

 private:
  struct Place {
    size_t offset = 0, width = 0;
  };
  static constexpr std::array<Member, 12> kMembers = {
      &ContactRecord::dupe_key, &ContactRecord::call,  &ContactRecord::date,  &ContactRecord::time,
      &ContactRecord::band,     &ContactRecord::mode,  &ContactRecord::rcvd2, &ContactRecord::rcvd3,
      &ContactRecord::sent2,    &ContactRecord::sent3, &ContactRecord::number, &ContactRecord::spare};
  // Where each of kMembers lies in the record, taken from the layout table.
  static const std::array<Place, 12>& Places();
  // The text without its trailing blanks and zero bytes.
  static std::string_view WithoutTrailingBlanks(std::string_view text);

  friend class ContactBlock;
  ContactView(std::string_view bytes, const std::array<Place, 12>& places) : bytes_(bytes), places_(&places) {}

  std::string_view bytes_;
  const std::array<Place, 12>* places_;
};

// Whether the record read in place is a time-off record (records.h decides).
bool IsTimeOff(const ContactView& record);
// A contact the contact editor deleted keeps its place, its number and its
// key, with the call sign DELETED.
bool IsDeletedContact(const ContactView& record);

// The band and mode of a stored contact. The key's band part gives the band
// code; a key without one (duping rules "1" and "3") takes it from the band
// text, and a text outside the band table is the extra band. A record that
// names no band, or no mode, gives code 0 for it.
struct StoredBandMode {
  int band_code = 0;
  int mode_code = 0;
  std::string_view band_text;  // the stored texts, trailing blanks removed
  std::string_view mode_text;
};
StoredBandMode BandAndModeOf(const ContactView& record);

// Records first() to first() + size() - 1 of the log, read in one piece.
class ContactBlock {
 public:
  ContactBlock() = default;
  ContactBlock(int64_t first, std::string_view bytes) : first_(first), bytes_(bytes) {}
  int64_t first() const { return first_; }
  int64_t size() const { return static_cast<int64_t>(bytes_.size()) / kContactLength; }
  bool empty() const { return bytes_.empty(); }
  // Record first() + i.
  ContactView operator[](int64_t i) const {
    return ContactView(bytes_.substr(static_cast<size_t>(i) * kContactLength, kContactLength), *places_);
  }

 private:
  int64_t first_ = 1;
  std::string_view bytes_;
  const std::array<ContactView::Place, 12>* places_ = &ContactView::Places();
};

// The records of an open contact log, a block at a time: by default every
// whole record, so a torn tail left by a crash is no record. A block's views
// stay valid until the next block is read.
class ContactLogReader {
 public:
  static constexpr int64_t kBlockRecords = 4096;

  // `file` must stay open while the reader reads it.
  explicit ContactLogReader(const RecordFile& file, int64_t block_records = kBlockRecords)
      : ContactLogReader(file, file.WholeCount(), block_records) {}
  // The first `records` records; those past the end of the file read as
  // zero bytes.
  ContactLogReader(const RecordFile& file, int64_t records, int64_t block_records)
      : file_(file), count_(records), block_records_(block_records > 0 ? block_records : 1) {}

  // The records the reader reads.
  int64_t count() const { return count_; }
  // The next block of records; an empty block after the last record.
  ContactBlock Next();

 private:
  const RecordFile& file_;
  int64_t count_;
  int64_t block_records_;
  int64_t next_ = 1;
  std::string buffer_;
};

}  // namespace dorva
