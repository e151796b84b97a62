// The entries of a contest shared by several logging positions through one
// stream. A record entry carries the position's name, the record's number in
// the position's own log, the record's 87 bytes and the version of the
// record that the position gave it; a header entry carries the position's
// name and its contest header; a frequency entry carries the position's
// name, a record number and the radio's frequency of that record, sent by a
// position that follows its radio. Anything else on the stream is no entry
// of a shared contest.
//
// The frequency goes in an entry of its own, never as a field of the
// record's entry: a position or club log that knows only records and
// headers refuses an entry with a field it does not know, and would lose
// the record with it. A frequency entry it passes over as no entry of its
// own, and every record stays readable to it.
//
// The versions order the forms of one record as the position wrote them,
// whatever order the entries reach the stream in: a form sent again on a
// new connection and then the old entry arriving late from a connection the
// network held on to, say. An entry of an older position carries no version
// and counts as version 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/entry_stream.h"

namespace dorva {

// One to eight capital letters or digits.
bool IsStationName(std::string_view name);

// One record of one position's log, as an entry carries it.
struct SharedRecord {
  std::string station;
  int64_t record = 0;   // 1 for the first record of the position's log
  std::string contact;  // the record's 87 bytes
  int64_t version = 0;  // 1 and up; 0 for an entry that carries none
  bool operator==(const SharedRecord&) const = default;
};

// The highest version an entry carries; a position that has reached it
// sends its next forms with it too, and the later entry stands.
inline constexpr int64_t kMostSharedVersion = 999'999'999;

// Whether an entry of version `version` stands over the form held of the
// same record at version `held`: unless it is older. Of two entries of one
// version the later in the stream stands, as every entry did before
// versions.
inline bool Supersedes(int64_t version, int64_t held) { return version >= held; }

// One position's contest header.
struct SharedHeader {
  std::string station;
  std::string header;  // the header record's 142 bytes
  bool operator==(const SharedHeader&) const = default;
};

// The radio's frequency of one record of one position's log. The later
// entry for a record stands.
struct SharedFrequency {
  std::string station;
  int64_t record = 0;
  int64_t hertz = 0;  // 1 to kHighestFrequency
  bool operator==(const SharedFrequency&) const = default;
};

StreamFields EncodeSharedRecord(const SharedRecord& shared);
StreamFields EncodeSharedHeader(const SharedHeader& shared);
// The record an entry carries, or nullopt for anything else: other fields,
// a bad position name, record number or version, bytes of the wrong length or with
// control characters, a key field that holds no duplicate key, or a call
// sign (in the key or the call field) that no logger writes.
std::optional<SharedRecord> DecodeSharedRecord(const StreamFields& fields);
// The header an entry carries, or nullopt.
std::optional<SharedHeader> DecodeSharedHeader(const StreamFields& fields);
StreamFields EncodeSharedFrequency(const SharedFrequency& shared);
// The frequency an entry carries, or nullopt for anything else: other
// fields, a bad position name or record number, or a frequency that is not
// whole hertz from 1 to kHighestFrequency written without leading zeros.
std::optional<SharedFrequency> DecodeSharedFrequency(const StreamFields& fields);

// The duplicate-key field of a record's bytes.
std::string_view KeyFieldOf(std::string_view contact);

}  // namespace dorva
