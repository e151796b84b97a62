// The field tables of the shared records.
#include "common/records.h"

namespace dorva {

namespace {
using C = ContactRecord;
using H = ContestHeader;
using F = ConfigRecord;
}  // namespace

// The contact record's fields in their order on disk; the two layouts
// differ only in the widths.
constexpr std::array<std::string& (*)(C&), 12> kContactFields = {
    [](C& r) -> std::string& { return r.dupe_key; }, [](C& r) -> std::string& { return r.call; },
    [](C& r) -> std::string& { return r.date; },     [](C& r) -> std::string& { return r.time; },
    [](C& r) -> std::string& { return r.band; },     [](C& r) -> std::string& { return r.mode; },
    [](C& r) -> std::string& { return r.rcvd2; },    [](C& r) -> std::string& { return r.rcvd3; },
    [](C& r) -> std::string& { return r.sent2; },    [](C& r) -> std::string& { return r.sent3; },
    [](C& r) -> std::string& { return r.number; },   [](C& r) -> std::string& { return r.spare; },
};

// Fields laid end to end with the given widths.
constexpr std::array<RecordField<ContactRecord>, 12> ContactLayout(const std::array<int, 12>& widths) {
  // Value-initialised, so each entry is a null accessor with zero offset and width until the loop
  // fills it.
  std::array<RecordField<ContactRecord>, 12> layout{};
  int offset = 0;
  // Accessors and widths are paired by index alone, so the width lists must follow the order of
  // kContactFields. A list with too few numbers still compiles: the widths left out become 0 and
  // those fields hold nothing.
  for (size_t i = 0; i < widths.size(); ++i) {
    layout[i] = {kContactFields[i], offset, widths[i]};
    // The offset is a running sum, so widening one field moves every later one: 18 for the key
    // puts the call at 18, and 12 for the call puts the date at 30.
    offset += widths[i];
  }
  return layout;
}

// The widths add up to 87 and must stay in step with kContactLength. The four sixes are the
// exchanges, at offsets 55, 61, 67 and 73.
const std::array<RecordField<ContactRecord>, 12> kContactLayout =
    ContactLayout({18, 12, 9, 4, 7, 5, 6, 6, 6, 6, 5, 3});
// The exchanges are 5 wide here, so the total is 83. The layouts agree up to rcvd2 at 55 and part
// after it: rcvd3 starts at 60 here but at 61 in the log, so bytes of one form must not be decoded
// with the other's table.
const std::array<RecordField<ContactRecord>, 12> kContactBackupLayout =
    ContactLayout({18, 12, 9, 4, 7, 5, 5, 5, 5, 5, 5, 3});

// Offsets are written out by hand, each the sum of the offset and width before it. Slot i sits at
// 66 + 4 * i, so index 9 is at 102, and the last one ends at 142, which is kHeaderLength.
const std::array<RecordField<ContestHeader>, 26> kHeaderLayout = {{
    {[](H& h) -> std::string& { return h.own_call; }, 0, 10},
    {[](H& h) -> std::string& { return h.contest; }, 10, 26},
    {[](H& h) -> std::string& { return h.exch2_name; }, 36, 12},
    {[](H& h) -> std::string& { return h.exch3_name; }, 48, 12},
    {[](H& h) -> std::string& { return h.year; }, 60, 4},
    {[](H& h) -> std::string& { return h.printout; }, 64, 1},
    {[](H& h) -> std::string& { return h.duping_rule; }, 65, 1},
    {[](H& h) -> std::string& { return h.slots[0]; }, 66, 4},
    {[](H& h) -> std::string& { return h.slots[1]; }, 70, 4},
    {[](H& h) -> std::string& { return h.slots[2]; }, 74, 4},
    {[](H& h) -> std::string& { return h.slots[3]; }, 78, 4},
    {[](H& h) -> std::string& { return h.slots[4]; }, 82, 4},
    {[](H& h) -> std::string& { return h.slots[5]; }, 86, 4},
    {[](H& h) -> std::string& { return h.slots[6]; }, 90, 4},
    {[](H& h) -> std::string& { return h.slots[7]; }, 94, 4},
    {[](H& h) -> std::string& { return h.slots[8]; }, 98, 4},
    {[](H& h) -> std::string& { return h.slots[9]; }, 102, 4},
    {[](H& h) -> std::string& { return h.slots[10]; }, 106, 4},
    {[](H& h) -> std::string& { return h.slots[11]; }, 110, 4},
    {[](H& h) -> std::string& { return h.slots[12]; }, 114, 4},
    {[](H& h) -> std::string& { return h.slots[13]; }, 118, 4},
    {[](H& h) -> std::string& { return h.slots[14]; }, 122, 4},
    {[](H& h) -> std::string& { return h.slots[15]; }, 126, 4},
    {[](H& h) -> std::string& { return h.slots[16]; }, 130, 4},
    {[](H& h) -> std::string& { return h.slots[17]; }, 134, 4},
    {[](H& h) -> std::string& { return h.slots[18]; }, 138, 4},
}};

// The fields leave no gaps, and the last ends at 145 + 6 = 151, which is kConfigLength. A changed
// width means moving every offset below it.
const std::array<RecordField<ConfigRecord>, 14> kConfigLayout = {{
    {[](F& r) -> std::string& { return r.escape; }, 0, 6},
    {[](F& r) -> std::string& { return r.init; }, 6, 6},
    {[](F& r) -> std::string& { return r.reserved; }, 12, 6},
    {[](F& r) -> std::string& { return r.left_margin; }, 18, 6},
    {[](F& r) -> std::string& { return r.condensed; }, 24, 6},
    {[](F& r) -> std::string& { return r.double_wide; }, 30, 6},
    {[](F& r) -> std::string& { return r.underline; }, 36, 6},
    {[](F& r) -> std::string& { return r.normal; }, 42, 6},
    {[](F& r) -> std::string& { return r.name; }, 48, 35},
    {[](F& r) -> std::string& { return r.street; }, 83, 35},
    {[](F& r) -> std::string& { return r.city; }, 118, 15},
    {[](F& r) -> std::string& { return r.state; }, 133, 2},
    {[](F& r) -> std::string& { return r.zip; }, 135, 10},
    {[](F& r) -> std::string& { return r.form_feed; }, 145, 6},
}};

std::string EncodeContact(const ContactRecord& record) {
  // The record type is named because a std::array converts to the span parameter only when the
  // template argument is not left to deduction.
  return EncodeRecord<ContactRecord>(record, kContactLayout);
}
// Short input is no error: from 60 bytes, rcvd2 gets the five characters that are there and the
// fields after it stay empty.
ContactRecord DecodeContact(std::string_view bytes) {
  return DecodeRecord<ContactRecord>(bytes, kContactLayout);
}
namespace {

// Blanks and the zero bytes of a record never written, at the end.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  // The result is a view into the caller's text, empty when that held only blanks and zero bytes.
  return text;
}

}  // namespace

// A contact always has a key (its band and mode parts are "00" at least), so
// a worked station that signs TIME-OFF stays a contact.
bool IsTimeOffRecord(std::string_view dupe_key, std::string_view call) {
  // Both tests are needed: a record of zero bytes has an empty key too, but its call trims to
  // nothing and not to TIME-OFF.
  return WithoutTrailingBlanks(dupe_key).empty() && WithoutTrailingBlanks(call) == kTimeOffCall;
}
bool IsTimeOff(const ContactRecord& record) { return IsTimeOffRecord(record.dupe_key, record.call); }

std::string EncodeContactBackup(const ContactRecord& record) {
  // Works on a copy, since the spare field is cleared and the caller's record must keep its own.
  ContactRecord backup = record;
  backup.spare = "";
  // The narrower table does the cutting: an exchange of "123456" is stored as "12345".
  return EncodeRecord<ContactRecord>(backup, kContactBackupLayout);
}
std::string EncodeHeader(const ContestHeader& header) {
  return EncodeRecord<ContestHeader>(header, kHeaderLayout);
}
// Fields come back with their padding, so a caller that compares or shows them has to trim them
// first.
ContestHeader DecodeHeader(std::string_view bytes) {
  return DecodeRecord<ContestHeader>(bytes, kHeaderLayout);
}
std::string EncodeConfig(const ConfigRecord& config) {
  // A value longer than its field is cut without notice, so a seventh character of a 6-wide field
  // is lost.
  return EncodeRecord<ConfigRecord>(config, kConfigLayout);
}
ConfigRecord DecodeConfig(std::string_view bytes) {
  return DecodeRecord<ConfigRecord>(bytes, kConfigLayout);
}

}  // namespace dorva
