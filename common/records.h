// The three fixed-length records that both programs share: the contact
// record of the contact log file (and its shorter form in the backup), the
// contest header, and the station and printer configuration.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/record_layout.h"

namespace dorva {

inline constexpr const char* kContactLogName = "DORVA-1.DTA";
inline constexpr const char* kHeaderName = "DORVA-2.DTA";
inline constexpr const char* kConfigName = "DORVACON.FIG";
inline constexpr const char* kContactBackupName = "DORVA-1.BAK";
inline constexpr const char* kHeaderBackupName = "DORVA-2.BAK";
// Beside the backup, copies of the two data files byte for byte: the
// backup's shorter exchange fields lose the sixth character of an exchange,
// the copies lose nothing and go back into a data directory under the
// names kContactLogName and kHeaderName.
inline constexpr const char* kContactCopyName = "DORVA-1.CPY";
inline constexpr const char* kHeaderCopyName = "DORVA-2.CPY";

// One contact, or a time-off record, of the contact log file.
struct ContactRecord {
  std::string dupe_key;  // band code or "00", mode code or "00", call sign
  std::string call;
  std::string date;      // "17 Sep 91"
  std::string time;      // "1423"
  std::string band;      // stored band text
  std::string mode;
  std::string rcvd2;
  std::string rcvd3;
  std::string sent2;
  std::string sent3;
  std::string number;    // number-to-text form of the contact number
  std::string spare;
};

inline constexpr int kContactLength = 87;
inline constexpr int kContactBackupLength = 83;
extern const std::array<RecordField<ContactRecord>, 12> kContactLayout;
// The backup on drive A: keeps the same fields with exchanges one shorter.
extern const std::array<RecordField<ContactRecord>, 12> kContactBackupLayout;

std::string EncodeContact(const ContactRecord& record);
ContactRecord DecodeContact(std::string_view bytes);

// A time-off record: a break the operator took, appended to the log by the
// time-off screen with a blank key and "TIME-OFF" in the call field. It
// takes a record number but no contact number, and is no contact in any
// count, score, sheet, breakdown or export. The fields are given as stored
// or trimmed; this is the one place that decides.
inline constexpr std::string_view kTimeOffCall = "TIME-OFF";
bool IsTimeOffRecord(std::string_view dupe_key, std::string_view call);
bool IsTimeOff(const ContactRecord& record);
// The backup's record of a contact: its fields in the backup layout, the
// exchanges cut to their shorter width and the spare field blank.
std::string EncodeContactBackup(const ContactRecord& record);

// The single record of the contest header file.
struct ContestHeader {
  std::string own_call;
  std::string contest;
  std::string exch2_name;
  std::string exch3_name;
  std::string year;
  std::string printout;
  std::string duping_rule;
  std::array<std::string, 19> slots;  // slot 10 (index 9) is the Field Day multiplier
};

inline constexpr int kHeaderLength = 142;
extern const std::array<RecordField<ContestHeader>, 26> kHeaderLayout;

std::string EncodeHeader(const ContestHeader& header);
ContestHeader DecodeHeader(std::string_view bytes);

// The station and printer configuration of the reports program.
struct ConfigRecord {
  std::string escape;
  std::string init;
  std::string reserved;
  std::string left_margin;
  std::string condensed;
  std::string double_wide;
  std::string underline;
  std::string normal;
  std::string name;
  std::string street;
  std::string city;
  std::string state;
  std::string zip;
  std::string form_feed;
};

inline constexpr int kConfigLength = 151;
extern const std::array<RecordField<ConfigRecord>, 14> kConfigLayout;

std::string EncodeConfig(const ConfigRecord& config);
ConfigRecord DecodeConfig(std::string_view bytes);

}  // namespace dorva
