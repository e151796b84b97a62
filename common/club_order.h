// The club's log of a shared contest: which records of the positions are its
// contacts, and the order they go in. The merged log is written in that
// order, and the live board follows it for the club's last contacts and for
// the contact that scores a repeated key.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

#include "common/records.h"

namespace dorva {

// A contact's place in the club's log: by date, then time, then position
// (its name as text) and record number (as a number).
struct ClubPlace {
  int64_t date = 0;    // DateOrder of the stored date
  uint32_t time = 0;   // TimeOrder of the stored time
  std::string_view station;
  int64_t record = 0;
  auto operator<=>(const ClubPlace&) const = default;
};

// The stored time's order: its trimmed text's first four bytes, the first
// highest, so that times sort as their texts do.
uint32_t TimeOrder(std::string_view time);

// The place of `record`, record number `number` of position `station`;
// the view of `station` is kept.
ClubPlace ClubPlaceOf(const ContactRecord& record, std::string_view station, int64_t number);

// A time-off record is no contact of the club's log, nor a contact deleted
// in the editor (it has no date), nor a record without a key.
bool InClubLog(const ContactRecord& record);

}  // namespace dorva
