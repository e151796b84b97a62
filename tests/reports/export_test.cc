// The Cabrillo and ADIF files of small logs of each contest family, written
// out by hand from the two formats' rules; the ADIF file read back by a
// small reader of its own; awkward exchange texts that must leave both
// files readable; the dates, bands and categories the files are built on;
// and the --export command on a data directory, which never writes onto a
// file it reads and replaces an older export whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "common/frequency_file.h"
#include "common/log_files.h"
#include "common/records.h"
#include "platform/core/files.h"
#include "platform/core/headless.h"
#include "reports/adif.h"
#include "reports/cabrillo.h"
#include "reports/export_command.h"
#include "reports/export_log.h"
#include "tests/support/contact_builder.h"
#include "tests/support/field_day_log.h"
#include "tests/support/full_disk.h"
#include "tests/support/harness.h"
#include "tests/support/unreadable_files.h"

namespace dorva {
namespace {

// Builds small logs in memory, turns them into Cabrillo and ADIF text, and compares the result
// with text written out by hand. Stored makes one record, Log wraps records in the settings an
// export needs, and Families pairs such logs with their expected files for the two byte-for-byte
// tests. Where single fields matter more than layout, ReadAdif splits the ADIF text back into maps
// and Words splits a QSO line at its blanks. The fixture at the end encodes the Field Day log into
// a temporary folder and runs the command on those files under a fixed clock.
constexpr const char* kCreatedBy = "DORVA CONTEST LOG 0.6.0";
// The same moment appears in three places that must change together: here, as literal text in
// kAdifHeader, and as the seconds value given to the fixture's time source.
constexpr const char* kStamp = "20260628 120000";

// A contact as the log stores it: every field padded (or cut) to its width.
ContactRecord Stored(std::string call, std::string date, std::string time, std::string band,
                     std::string mode, std::string rcvd2, std::string rcvd3, std::string sent2,
                     std::string sent3) {
  // The parameters run call, date, time, band, mode, then received before sent. In a QSO line the
  // sent pair is written first, so the arguments stand in the opposite order to the expected text.
  ContactRecord r;
  // The key must be built before the next line moves call away; after the move the text left in
  // call is unspecified.
  r.dupe_key = "0000" + call;
  r.call = std::move(call);
  r.date = std::move(date);
  r.time = std::move(time);
  r.band = std::move(band);
  r.mode = std::move(mode);
  r.rcvd2 = std::move(rcvd2);
  r.rcvd3 = std::move(rcvd3);
  r.sent2 = std::move(sent2);
  r.sent3 = std::move(sent3);
  // The contact number is the same for every record made here, so no expected serial number can
  // come from it. The Sweepstakes serial 2, for instance, comes from the sent text "0002".
  r.number = " 1";
  // Encoding and decoding again gives the exporters the text a record on disk would give them.
  // They have to trim the padding themselves: W1AW must still come out as CALL with length 4.
  return DecodeContact(EncodeContact(r));
}

// A deleted contact keeps its key and number, and the call field holds the word DELETED behind
// three blanks. Nothing of it may reach either export.
ContactRecord Deleted() {
  ContactRecord r;
  r.dupe_key = "1218W1XX";
  r.call = "   DELETED";
  r.number = " 9";
  return DecodeContact(EncodeContact(r));
}

// The two exchange names steer the layout. RST makes a text a signal report with ADIF fields of
// its own, and an empty exch3 name drops the second exchange column from the QSO line. The Field
// Day multiplier and the station's name and address keep their defaults, so a test that needs them
// sets them on the returned log.
ExportLog Log(std::string call, std::string contest, std::string exch2, std::string exch3,
              std::string year, std::vector<ContactRecord> records) {
  ExportLog log;
  log.settings.own_call = std::move(call);
  log.settings.contest = std::move(contest);
  log.settings.exch2_name = std::move(exch2);
  log.settings.exch3_name = std::move(exch3);
  log.settings.year = std::move(year);
  log.records = std::move(records);
  return log;
}

// Four records of which two are contacts. The time-off record stands between the contacts and the
// deleted one at the end, so an exporter has to skip the first and carry on, not stop there. The
// ADIF read-back test appends to this log and the command fixture writes it to disk.
ExportLog FieldDayLog() {
  ExportLog log = Log("N1XYZ", "FIELD DAY", "CLASS", "SECTION", "2026",
                      {Stored("W1AW", "27 Jun 26", "1805", "20 Mtr", "VOICE", "2A", "CT", "3A", "EMA"),
                       DecodeContact(EncodeContact(testing::TimeOffRecord())),
                       Stored("K9ZZ", "27 Jun 26", "1807", "40 Mtr", "CW", "1D", "IL", "3A", "EMA"),
                       Deleted()});
  // The multiplier shows twice in the expected Cabrillo file: 2 gives CATEGORY-POWER: LOW, and it
  // doubles the 3 contact points into CLAIMED-SCORE: 6.
  log.settings.fd_multiplier = 2;
  // The families built by Log alone leave the station empty, and their expected files have no NAME
  // or ADDRESS lines at all instead of empty ones.
  log.station.name = "Ann Operator";
  log.station.street = "12 Main St";
  log.station.city = "Hartford";
  log.station.state = "CT";
  log.station.zip = "06101";
  return log;
}

// One log with both of its expected exports. The Cabrillo text is the whole file, while the ADIF
// text leaves out the header because it is the same for each log and is put in front by the test.
struct Family {
  const char* what;
  ExportLog log;
  std::string cabrillo;
  std::string adif_records;  // after the header
};

// Blanks inside the expected QSO lines are part of the test, since the columns have fixed widths
// that differ by contest family. A Sweepstakes call takes 10 columns and splits its exchange into
// four parts; the others give the call 13. ADIF lengths count the value alone, not the blank that
// follows it.
std::vector<Family> Families() {
  // Stored texts are taken apart differently by family. In Sweepstakes "12A" and "72SB" become 12
  // A 72 SB; the bare serial "0002" has no precedence, so Cabrillo writes "2 -" while ADIF just
  // omits the letter. In CQ WW the zone "05" stays 05 in SRX_STRING but becomes the number 5 in
  // CQZ. The VHF log names its second exchange RST, so the report goes to RST_SENT and RST_RCVD
  // and is absent from the QSO line.
  return {
      {"Field Day", FieldDayLog(),
       // Two contacts, one of them VOICE, at the multiplier 2: (2 x 2 - 1) x 2.
       "START-OF-LOG: 3.0\r\n"
       "CALLSIGN: N1XYZ\r\n"
       "CONTEST: ARRL-FD\r\n"
       "CATEGORY-OPERATOR: SINGLE-OP\r\n"
       "CATEGORY-BAND: ALL\r\n"
       "CATEGORY-MODE: MIXED\r\n"
       "CATEGORY-POWER: LOW\r\n"
       "CLAIMED-SCORE: 6\r\n"
       "LOCATION: EMA\r\n"
       "CREATED-BY: DORVA CONTEST LOG 0.6.0\r\n"
       "NAME: Ann Operator\r\n"
       "ADDRESS: 12 Main St\r\n"
       "ADDRESS: Hartford CT 06101\r\n"
       "ADDRESS-CITY: Hartford\r\n"
       "ADDRESS-STATE-PROVINCE: CT\r\n"
       "ADDRESS-POSTALCODE: 06101\r\n"
       //    freq  mo date       time call(13)      cls sec call(13)      cls sec
       "QSO: 14000 PH 2026-06-27 1805 N1XYZ         3A  EMA W1AW          2A  CT\r\n"
       "QSO:  7000 CW 2026-06-27 1807 N1XYZ         3A  EMA K9ZZ          1D  IL\r\n"
       "END-OF-LOG:\r\n",
       "<CALL:4>W1AW <QSO_DATE:8>20260627 <TIME_ON:4>1805 <BAND:3>20m <MODE:3>SSB "
       "<STX_STRING:6>3A EMA <SRX_STRING:5>2A CT <CLASS:2>2A <ARRL_SECT:2>CT "
       "<CONTEST_ID:14>ARRL-FIELD-DAY <OPERATOR:5>N1XYZ <STATION_CALLSIGN:5>N1XYZ <EOR>\r\n"
       "<CALL:4>K9ZZ <QSO_DATE:8>20260627 <TIME_ON:4>1807 <BAND:3>40m <MODE:2>CW "
       "<STX_STRING:6>3A EMA <SRX_STRING:5>1D IL <CLASS:2>1D <ARRL_SECT:2>IL "
       "<CONTEST_ID:14>ARRL-FIELD-DAY <OPERATOR:5>N1XYZ <STATION_CALLSIGN:5>N1XYZ <EOR>\r\n"},
      {"Sweepstakes",
       Log("K5ZD", "NOVEMBER SWEEPSTAKES", "NR-PREC", "CK-SECTION", "2025",
           {Stored("N6TW", "01 Nov 25", "2102", "15 Mtr", "CW", "12A", "72SB", "1A", "69WMA"),
            // A serial number sent in place of the number and precedence.
            Stored("K9ZO", "01 Nov 25", "2105", "20 Mtr", "VOICE", "104 B", "69-IL", "0002",
                   "69 WMA")}),
       // As many CW as phone contacts: the CW event.
       "START-OF-LOG: 3.0\r\n"
       "CALLSIGN: K5ZD\r\n"
       "CONTEST: ARRL-SS-CW\r\n"
       "CATEGORY-OPERATOR: SINGLE-OP\r\n"
       "CATEGORY-BAND: ALL\r\n"
       "CATEGORY-MODE: MIXED\r\n"
       "CATEGORY-POWER: HIGH\r\n"
       "LOCATION: WMA\r\n"
       "CREATED-BY: DORVA CONTEST LOG 0.6.0\r\n"
       //    freq  mo date       time call(10)   nr   p ck sec call(10)   nr   p ck sec
       "QSO: 21000 CW 2025-11-01 2102 K5ZD          1 A 69 WMA N6TW         12 A 72 SB\r\n"
       "QSO: 14000 PH 2025-11-01 2105 K5ZD          2 - 69 WMA K9ZO        104 B 69 IL\r\n"
       "END-OF-LOG:\r\n",
       "<CALL:4>N6TW <QSO_DATE:8>20251101 <TIME_ON:4>2102 <BAND:3>15m <MODE:2>CW <STX:1>1 "
       "<SRX:2>12 <STX_STRING:10>1 A 69 WMA <SRX_STRING:10>12 A 72 SB <PRECEDENCE:1>A "
       "<CHECK:2>72 <ARRL_SECT:2>SB <CONTEST_ID:10>ARRL-SS-CW <OPERATOR:4>K5ZD "
       "<STATION_CALLSIGN:4>K5ZD <EOR>\r\n"
       "<CALL:4>K9ZO <QSO_DATE:8>20251101 <TIME_ON:4>2105 <BAND:3>20m <MODE:3>SSB <STX:1>2 "
       "<SRX:3>104 <STX_STRING:8>2 69 WMA <SRX_STRING:11>104 B 69 IL <PRECEDENCE:1>B "
       "<CHECK:2>69 <ARRL_SECT:2>IL <CONTEST_ID:10>ARRL-SS-CW <OPERATOR:4>K5ZD "
       "<STATION_CALLSIGN:4>K5ZD <EOR>\r\n"},
      {"CQ WW",
       Log("HC8N", "CQ WORLDWIDE DX CONTEST", "RST", "ZONE", "1999",
           {Stored("W1AW", "06 Mar 99", "0711", "80 Mtr", "VOICE", "59", "05", "59", "10"),
            Stored("JA1ZZZ", "06 Mar 99", "0712", "10 Mtr", "VOICE", "59", "25", "59", "10")}),
       "START-OF-LOG: 3.0\r\n"
       "CALLSIGN: HC8N\r\n"
       "CONTEST: CQ-WW-SSB\r\n"
       "CATEGORY-OPERATOR: SINGLE-OP\r\n"
       "CATEGORY-BAND: ALL\r\n"
       "CATEGORY-MODE: SSB\r\n"
       "CATEGORY-POWER: HIGH\r\n"
       "CREATED-BY: DORVA CONTEST LOG 0.6.0\r\n"
       //    freq  mo date       time call(13)      rst exch   call(13)      rst exch
       "QSO:  3500 PH 1999-03-06 0711 HC8N          59  10     W1AW          59  05\r\n"
       "QSO: 28000 PH 1999-03-06 0712 HC8N          59  10     JA1ZZZ        59  25\r\n"
       "END-OF-LOG:\r\n",
       "<CALL:4>W1AW <QSO_DATE:8>19990306 <TIME_ON:4>0711 <BAND:3>80m <MODE:3>SSB "
       "<RST_SENT:2>59 <RST_RCVD:2>59 <STX_STRING:2>10 <SRX_STRING:2>05 <CQZ:1>5 "
       "<CONTEST_ID:9>CQ-WW-SSB <OPERATOR:4>HC8N <STATION_CALLSIGN:4>HC8N <EOR>\r\n"
       "<CALL:6>JA1ZZZ <QSO_DATE:8>19990306 <TIME_ON:4>0712 <BAND:3>10m <MODE:3>SSB "
       "<RST_SENT:2>59 <RST_RCVD:2>59 <STX_STRING:2>10 <SRX_STRING:2>25 <CQZ:2>25 "
       "<CONTEST_ID:9>CQ-WW-SSB <OPERATOR:4>HC8N <STATION_CALLSIGN:4>HC8N <EOR>\r\n"},
      {"VHF",
       Log("K1TTT", "JUNE VHF QSO PARTY", "GRID", "RST", "2003",
           {Stored("W1AW", "14 Jun 03", "1802", "6 Mtr", "VOICE", "FN31", "59", "FN32", "59"),
            Stored("K2XYZ", "14 Jun 03", "1830", "2 Mtr", "CW", "FN20", "599", "FN32", "599"),
            // The extra band, named by the operator.
            Stored("W3ABC", "14 Jun 03", "1900", "3.4 GHz", "VOICE", "FM19", "59", "FN32", "59")}),
       "START-OF-LOG: 3.0\r\n"
       "CALLSIGN: K1TTT\r\n"
       "CONTEST: ARRL-VHF-JUN\r\n"
       "CATEGORY-OPERATOR: SINGLE-OP\r\n"
       "CATEGORY-BAND: ALL\r\n"
       "CATEGORY-MODE: MIXED\r\n"
       "CATEGORY-POWER: HIGH\r\n"
       "CREATED-BY: DORVA CONTEST LOG 0.6.0\r\n"
       //    freq  mo date       time call(13)      grid   call(13)      grid
       "QSO:    50 PH 2003-06-14 1802 K1TTT         FN32   W1AW          FN31\r\n"
       "QSO:   144 CW 2003-06-14 1830 K1TTT         FN32   K2XYZ         FN20\r\n"
       "QSO:  3.4G PH 2003-06-14 1900 K1TTT         FN32   W3ABC         FM19\r\n"
       "END-OF-LOG:\r\n",
       "<CALL:4>W1AW <QSO_DATE:8>20030614 <TIME_ON:4>1802 <BAND:2>6m <MODE:3>SSB "
       "<RST_SENT:2>59 <RST_RCVD:2>59 <STX_STRING:4>FN32 <SRX_STRING:4>FN31 <GRIDSQUARE:4>FN31 "
       "<MY_GRIDSQUARE:4>FN32 <CONTEST_ID:12>ARRL-VHF-JUN <OPERATOR:5>K1TTT "
       "<STATION_CALLSIGN:5>K1TTT <EOR>\r\n"
       "<CALL:5>K2XYZ <QSO_DATE:8>20030614 <TIME_ON:4>1830 <BAND:2>2m <MODE:2>CW "
       "<RST_SENT:3>599 <RST_RCVD:3>599 <STX_STRING:4>FN32 <SRX_STRING:4>FN20 <GRIDSQUARE:4>FN20 "
       "<MY_GRIDSQUARE:4>FN32 <CONTEST_ID:12>ARRL-VHF-JUN <OPERATOR:5>K1TTT "
       "<STATION_CALLSIGN:5>K1TTT <EOR>\r\n"
       "<CALL:5>W3ABC <QSO_DATE:8>20030614 <TIME_ON:4>1900 <BAND:3>9cm <MODE:3>SSB "
       "<RST_SENT:2>59 <RST_RCVD:2>59 <STX_STRING:4>FN32 <SRX_STRING:4>FM19 <GRIDSQUARE:4>FM19 "
       "<MY_GRIDSQUARE:4>FN32 <CONTEST_ID:12>ARRL-VHF-JUN <OPERATOR:5>K1TTT "
       "<STATION_CALLSIGN:5>K1TTT <EOR>\r\n"},
      {"generic with two exchanges",
       Log("W9XYZ", "OHIO QSO PARTY", "RST", "COUNTY", "2024",
           {Stored("N8AA", "24 Aug 24", "1600", "40 Mtr", "CW", "599", "FRA", "599", "COOK")}),
       "START-OF-LOG: 3.0\r\n"
       "CALLSIGN: W9XYZ\r\n"
       "CONTEST: OHIO QSO PARTY\r\n"
       "CATEGORY-OPERATOR: SINGLE-OP\r\n"
       "CATEGORY-BAND: 40M\r\n"
       "CATEGORY-MODE: CW\r\n"
       "CATEGORY-POWER: HIGH\r\n"
       "CREATED-BY: DORVA CONTEST LOG 0.6.0\r\n"
       //    freq  mo date       time call(13)      exch2  exch3  call(13)      exch2  exch3
       "QSO:  7000 CW 2024-08-24 1600 W9XYZ         599    COOK   N8AA          599    FRA\r\n"
       "END-OF-LOG:\r\n",
       "<CALL:4>N8AA <QSO_DATE:8>20240824 <TIME_ON:4>1600 <BAND:3>40m <MODE:2>CW "
       "<RST_SENT:3>599 <RST_RCVD:3>599 <STX_STRING:4>COOK <SRX_STRING:3>FRA "
       "<CONTEST_ID:14>OHIO QSO PARTY <OPERATOR:5>W9XYZ <STATION_CALLSIGN:5>W9XYZ <EOR>\r\n"},
      {"generic with one exchange",
       Log("W9XYZ", "CLUB SPRINT", "NAME", "", "2024",
           {Stored("K1ABC", "06 Jan 24", "1700", "20 Mtr", "RTTY", "BOB", "", "ANN", "")}),
       "START-OF-LOG: 3.0\r\n"
       "CALLSIGN: W9XYZ\r\n"
       "CONTEST: CLUB SPRINT\r\n"
       "CATEGORY-OPERATOR: SINGLE-OP\r\n"
       "CATEGORY-BAND: 20M\r\n"
       "CATEGORY-MODE: RTTY\r\n"
       "CATEGORY-POWER: HIGH\r\n"
       "CREATED-BY: DORVA CONTEST LOG 0.6.0\r\n"
       "QSO: 14000 RY 2024-01-06 1700 W9XYZ         ANN    K1ABC         BOB\r\n"
       "END-OF-LOG:\r\n",
       "<CALL:5>K1ABC <QSO_DATE:8>20240106 <TIME_ON:4>1700 <BAND:3>20m <MODE:4>RTTY "
       "<STX_STRING:3>ANN <SRX_STRING:3>BOB <CONTEST_ID:11>CLUB SPRINT <OPERATOR:5>W9XYZ "
       "<STATION_CALLSIGN:5>W9XYZ <EOR>\r\n"},
  };
}

// The sentence before the first angle bracket matters: text there is what tells a reader that the
// file has a header. The version and time stamp must equal the arguments the tests pass to
// AdifText.
const std::string kAdifHeader =
    "ADIF export of a contest log\r\n"
    "<ADIF_VER:5>3.1.4 <PROGRAMID:17>DORVA CONTEST LOG <PROGRAMVERSION:5>0.6.0 "
    "<CREATED_TIMESTAMP:15>20260628 120000 <EOH>\r\n";

TEST(ExportTest, CabrilloFileOfEachContestFamily) {
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.what);
    // The empty braces choose no category, so the CATEGORY lines compared here are the ones
    // derived from the log. EXPECT instead of ASSERT lets the remaining families run after a
    // mismatch.
    EXPECT_EQ(CabrilloText(family.log, {}, kCreatedBy), family.cabrillo);
  }
}

TEST(ExportTest, AdifFileOfEachContestFamily) {
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.what);
    EXPECT_EQ(AdifText(family.log, kStamp, "0.6.0"), kAdifHeader + family.adif_records);
  }
}

// Sent serials as the logger stores them, four digits with the tail behind
// them and five with the mark before the precedence given way: every digit
// and the precedence reach both files.
TEST(ExportTest, SentSerialsOfFiveDigitsKeepNumberAndPrecedence) {
  ExportLog log = Log("K5ZD", "NOVEMBER SWEEPSTAKES", "NR-PREC", "CK-SECTION", "2025",
                      {Stored("N6TW", "01 Nov 25", "2102", "15 Mtr", "CW", "12A", "72SB", "0006#A", "69WMA"),
                       Stored("N6TW", "01 Nov 25", "2103", "20 Mtr", "CW", "12A", "72SB", "9999 A", "69WMA"),
                       Stored("N6TW", "01 Nov 25", "2104", "40 Mtr", "CW", "12A", "72SB", "10000A", "69WMA"),
                       Stored("N6TW", "01 Nov 25", "2105", "80 Mtr", "CW", "12A", "72SB", "99999Q", "69WMA")});
  const std::string cabrillo = CabrilloText(log, {}, kCreatedBy);
  for (const char* line : {
           "QSO: 21000 CW 2025-11-01 2102 K5ZD          6 A 69 WMA N6TW         12 A 72 SB\r\n",
           "QSO: 14000 CW 2025-11-01 2103 K5ZD       9999 A 69 WMA N6TW         12 A 72 SB\r\n",
           "QSO:  7000 CW 2025-11-01 2104 K5ZD       10000 A 69 WMA N6TW         12 A 72 SB\r\n",
           "QSO:  3500 CW 2025-11-01 2105 K5ZD       99999 Q 69 WMA N6TW         12 A 72 SB\r\n",
       }) {
    EXPECT_NE(cabrillo.find(line), std::string::npos) << line << cabrillo;
  }
  const std::string adif = AdifText(log, kStamp, "0.6.0");
  for (const char* fields : {"<STX:1>6 <SRX:2>12 <STX_STRING:10>6 A 69 WMA ",
                             "<STX:4>9999 <SRX:2>12 <STX_STRING:13>9999 A 69 WMA ",
                             "<STX:5>10000 <SRX:2>12 <STX_STRING:14>10000 A 69 WMA ",
                             "<STX:5>99999 <SRX:2>12 <STX_STRING:14>99999 Q 69 WMA "}) {
    EXPECT_NE(adif.find(fields), std::string::npos) << fields << adif;
  }
}

// An ADIF file read by its rules alone: text before the first field is the
// header's, each field is <NAME:LENGTH> or <NAME:LENGTH:TYPE> and exactly
// LENGTH bytes of value, <EOH> ends the header and <EOR> a record. Anything
// else between fields is skipped. A malformed field fails the test.
struct AdifFile {
  // Fields are keyed by upper-case name without length or type. A name repeated within one record
  // would keep its last value.
  std::map<std::string, std::string> header;
  std::vector<std::map<std::string, std::string>> records;
};

// The reader walks the text once with a single position, gathers fields, and hands them to the
// header or to a new record when an end tag arrives. It returns a value, so it cannot use the
// ASSERT macros, which need a void function; it records a failure, leaves the loop and returns
// what it has read.
AdifFile ReadAdif(const std::string& text) {
  AdifFile file;
  std::map<std::string, std::string> fields;
  // A file that starts with a field has no header by the format's rule, and then a missing EOH is
  // no failure. The flag is read again only after the loop.
  bool in_header = !text.empty() && text[0] != '<';
  size_t at = 0;
  // The search for the next field starts behind the previous value, because the position is moved
  // past it below. That is how a value such as <EOR> is taken as text and does not end the record.
  while ((at = text.find('<', at)) != std::string::npos) {
    size_t close = text.find('>', at);
    if (close == std::string::npos) {
      ADD_FAILURE() << "a field that never closes at byte " << at;
      break;
    }
    std::string tag = text.substr(at + 1, close - at - 1);
    // Field names count in any letter case, so they are compared in upper case. The cast to
    // unsigned char is needed because toupper is undefined for negative values, which a plain char
    // above 127 can have.
    for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    at = close + 1;
    // Either end tag takes the fields gathered so far. For EOR the right side is copied into a
    // record freshly added to the list, so an EOR without fields still counts as a record.
    if (tag == "EOH" || tag == "EOR") {
      (tag == "EOH" ? file.header : file.records.emplace_back()) = fields;
      if (tag == "EOH") in_header = false;
      // Clearing has to follow the copy. Without it the header's fields would show up in the first
      // record, and the check for leftovers after the loop would fail on a good file.
      fields.clear();
      continue;
    }
    size_t colon = tag.find(':');
    if (colon == std::string::npos) {
      ADD_FAILURE() << "a field without a length: " << tag;
      break;
    }
    // The number is read up to the first character that is no digit, so a type behind it does no
    // harm: from CALL:4:S the text "4:S" gives 4.
    size_t length = std::stoul(tag.substr(colon + 1));
    // substr would quietly return a shorter value when the length points past the end, so a wrong
    // length in the last field has to be caught here. A value that ends exactly at the end of the
    // text is accepted.
    if (at + length > text.size()) {
      ADD_FAILURE() << tag << " runs past the end";
      break;
    }
    fields[tag.substr(0, colon)] = text.substr(at, length);
    at += length;
  }
  EXPECT_FALSE(in_header) << "no <EOH>";
  // Fields left over mean that the last record was not closed with EOR. After one of the early
  // exits above this can fail as well, as a consequence of the first failure.
  EXPECT_TRUE(fields.empty()) << "fields after the last <EOR>";
  return file;
}

// Exchange texts that could break a file: blanks, quotes, angle brackets
// (an ADIF reader that did not count would take "<EOR>" for the end of the
// record), a byte of the PC's character set, and nothing at all.
struct Awkward {
  const char* what;
  std::string typed;
  // A QSO line is split at blanks, so the field has to be one word that is not empty: an inner
  // blank becomes a hyphen, and a text with nothing in it becomes a lone hyphen.
  std::string cabrillo_field;  // the field the QSO: line holds
  std::string adif_value;      // empty: no field at all
};

const std::vector<Awkward>& AwkwardTexts() {
  // The CP437 case is written as two adjacent literals because B and E are hexadecimal digits and
  // would otherwise be read as part of the \x escape. Joined, they are four bytes, the first of
  // which is exported as a question mark.
  static const std::vector<Awkward> kCases = {
      {"blank inside", "5 9", "5-9", "5 9"},
      {"blanks around", "  NY  ", "NY", "NY"},
      {"quotes", "\"Q\"'", "\"Q\"'", "\"Q\"'"},
      {"angle brackets", "<EOR>", "<EOR>", "<EOR>"},
      {"a CP437 byte", "\x81" "BER", "?BER", "?BER"},
      {"a control byte", "A\tB", "A?B", "A?B"},
      {"empty", "", "-", ""},
      {"all blanks", "      ", "-", ""},
      {"the whole width", "ABCDEF", "ABCDEF", "ABCDEF"},
  };
  return kCases;
}

// The awkward text is both sent and received, while X and Y differ so that a swap of the two sides
// would be noticed. The exchange names are not RST, which keeps the text in the joined exchange
// strings where the test looks for it.
ExportLog AwkwardLog(const std::string& typed) {
  return Log("W9XYZ", "CLUB SPRINT", "INFO", "MORE", "2024",
             {Stored("VE3/W1ABC/M", "06 Jan 24", "1700", "20 Mtr", "CW", typed, "X", typed, "Y")});
}

// Runs of blanks count as one separator, so the column widths do not matter here, but an empty
// column would vanish and shift the words after it.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST(ExportTest, AwkwardExchangeTextsLeaveBothFilesReadable) {
  for (const Awkward& c : AwkwardTexts()) {
    SCOPED_TRACE(c.what);
    ExportLog log = AwkwardLog(c.typed);

    // QSO: freq mo date time call exch2 exch3 call exch2 exch3, one field
    // each, however the texts look.
    std::string cabrillo = CabrilloText(log, {}, kCreatedBy);
    size_t qso = cabrillo.find("QSO: ");
    ASSERT_NE(qso, std::string::npos);
    std::string line = cabrillo.substr(qso, cabrillo.find("\r\n", qso) - qso);
    std::vector<std::string> words = Words(line);
    // The count is 11 with the QSO: tag itself as word 0, the sent exchange at 6 and 7, and the
    // received one at 9 and 10. It has to be an ASSERT because the lines below index the words.
    ASSERT_EQ(words.size(), 11u) << line;
    EXPECT_EQ(words[6], c.cabrillo_field);
    EXPECT_EQ(words[7], "Y");
    EXPECT_EQ(words[8], "VE3/W1ABC/M");
    EXPECT_EQ(words[9], c.cabrillo_field);
    EXPECT_EQ(words[10], "X");
    // The whole file is checked, not just the QSO line. Reading the bytes as unsigned char keeps
    // those above 127 from turning negative.
    for (unsigned char byte : cabrillo) {
      EXPECT_TRUE(byte == '\r' || byte == '\n' || (byte >= 32 && byte < 127)) << int(byte);
    }

    std::string adif = AdifText(log, kStamp, "0.6.0");
    AdifFile read = ReadAdif(adif);
    ASSERT_EQ(read.records.size(), 1u);
    const auto& record = read.records[0];
    EXPECT_EQ(record.at("CALL"), "VE3/W1ABC/M");
    // An empty text takes its separating blank with it: the result is "X", not " X". For "5 9" the
    // inner blank stays, which gives "5 9 X" with length 5.
    const std::string joined_rcvd = c.adif_value.empty() ? "X" : c.adif_value + " X";
    EXPECT_EQ(record.at("SRX_STRING"), joined_rcvd);
    EXPECT_EQ(record.at("STX_STRING"), c.adif_value.empty() ? "Y" : c.adif_value + " Y");
    EXPECT_EQ(record.at("CONTEST_ID"), "CLUB SPRINT");
    // The length is the count of the bytes written, so the 4-byte "?BER"
    // says 4 and the next field starts right after it.
    EXPECT_NE(adif.find("<SRX_STRING:" + std::to_string(joined_rcvd.size()) + ">" + joined_rcvd + " "),
              std::string::npos);
  }
}

TEST(ExportTest, AdifFileReadsBackContactForContact) {
  ExportLog log = FieldDayLog();
  // These two are added behind the deleted contact, so the export must go on after it too. They
  // bring a value in angle brackets and two modes that ADIF names differently: PACK becomes PKT,
  // and AMTOR becomes TOR with the submode AMTORFEC.
  log.records.push_back(Stored("W3LPL", "28 Jun 26", "0102", "70 Cm", "PACK", "<5A>", "MDC", "3A", "EMA"));
  log.records.push_back(Stored("G4ABC", "28 Jun 26", "0203", "160 Mtr", "AMTOR", "1E", "DX", "3A", "EMA"));
  AdifFile read = ReadAdif(AdifText(log, kStamp, "0.6.0"));
  EXPECT_EQ(read.header.at("ADIF_VER"), "3.1.4");
  EXPECT_EQ(read.header.at("PROGRAMID"), "DORVA CONTEST LOG");
  EXPECT_EQ(read.header.at("CREATED_TIMESTAMP"), kStamp);
  // The time-off record and the deleted contact are left out.
  struct {
    const char* call;
    const char* date;
    const char* time;
    const char* band;
    const char* mode;
    const char* submode;  // "" when none
    const char* rcvd;
  } kExpected[] = {
      {"W1AW", "20260627", "1805", "20m", "SSB", "", "2A CT"},
      {"K9ZZ", "20260627", "1807", "40m", "CW", "", "1D IL"},
      {"W3LPL", "20260628", "0102", "70cm", "PKT", "", "<5A> MDC"},
      {"G4ABC", "20260628", "0203", "160m", "TOR", "AMTORFEC", "1E DX"},
  };
  // Equal counts are required before the loop, since it uses one index for both lists.
  ASSERT_EQ(read.records.size(), std::size(kExpected));
  for (size_t i = 0; i < read.records.size(); ++i) {
    const auto& record = read.records[i];
    const auto& want = kExpected[i];
    SCOPED_TRACE(want.call);
    EXPECT_EQ(record.at("CALL"), want.call);
    EXPECT_EQ(record.at("QSO_DATE"), want.date);
    EXPECT_EQ(record.at("TIME_ON"), want.time);
    EXPECT_EQ(record.at("BAND"), want.band);
    EXPECT_EQ(record.at("MODE"), want.mode);
    // at throws when the field is absent, so its presence is tested first and a missing submode is
    // compared as an empty text.
    EXPECT_EQ(record.count("SUBMODE") ? record.at("SUBMODE") : "", want.submode);
    EXPECT_EQ(record.at("SRX_STRING"), want.rcvd);
    EXPECT_EQ(record.at("STX_STRING"), "3A EMA");
    EXPECT_EQ(record.at("CONTEST_ID"), "ARRL-FIELD-DAY");
    EXPECT_EQ(record.at("STATION_CALLSIGN"), "N1XYZ");
    EXPECT_EQ(record.at("OPERATOR"), "N1XYZ");
  }
}

// The radio's frequencies from the file beside the log go into both files:
// Cabrillo's column in kHz below 30 MHz, ADIF's FREQ in MHz; a record the
// file has no frequency for keeps the band's column and has no FREQ.
TEST(ExportTest, RadiosFrequenciesFromTheFileBesideTheLog) {
  ExportLog log = FieldDayLog();
  // Records: W1AW, the time-off record, K9ZZ, the deleted contact, W3LPL.
  log.records.push_back(Stored("W3LPL", "28 Jun 26", "0102", "6 Mtr", "VOICE", "5A", "MDC", "3A", "EMA"));
  log.frequencies = {14251500, std::nullopt, std::nullopt, std::nullopt, 50125000};
  const std::string cabrillo = CabrilloText(log, {}, "test");
  EXPECT_NE(cabrillo.find("QSO: 14251 PH 2026-06-27 1805 N1XYZ"), std::string::npos) << cabrillo;
  EXPECT_NE(cabrillo.find("QSO:  7000 CW 2026-06-27 1807 N1XYZ"), std::string::npos) << cabrillo;
  EXPECT_NE(cabrillo.find("QSO:    50 PH 2026-06-28 0102 N1XYZ"), std::string::npos) << cabrillo;
  AdifFile read = ReadAdif(AdifText(log, kStamp, "0.6.0"));
  ASSERT_EQ(read.records.size(), 3u);
  EXPECT_EQ(read.records[0].at("FREQ"), "14.2515");
  EXPECT_EQ(read.records[1].count("FREQ"), 0u);
  EXPECT_EQ(read.records[2].at("FREQ"), "50.125");
}

// A log read from its files a block at a time: each contact takes the
// frequency of its own record from the file beside the log, across the
// blocks, a blank record of that file none, and the contacts past its end
// none; a time-off record between them takes no contact's frequency.
TEST(ExportTest, FrequenciesOfALongLogStayWithTheirRecords) {
  testing::Harness h;
  const std::string dir = h.DataDir("long");
  ContestHeader header;
  header.own_call = "N1XYZ";
  header.contest = "FIELD DAY";
  header.exch2_name = "CLASS";
  header.exch3_name = "SECTION";
  header.year = "2026";
  WriteHeaderFile(dir + "/" + kHeaderName, header);
  constexpr int64_t kRecords = 9000, kWithFrequency = 5000, kTimeOff = 4100;
  std::string log_bytes, frequency_bytes;
  for (int64_t k = 1; k <= kRecords; ++k) {
    ContactRecord r = Stored("W" + std::to_string(k), "27 Jun 26", "1805", "20 Mtr", "CW", "2A", "CT", "1A", "EMA");
    if (k == kTimeOff) {
      r.dupe_key = "";
      r.call = "TIME-OFF";
    }
    log_bytes += EncodeContact(r);
    // The radio on 20 m, at 14 MHz and 1 to 300 kHz by k.
    if (k <= kWithFrequency) frequency_bytes += EncodeFrequency(k % 1000 == 0 ? std::nullopt : std::optional<int64_t>(14'000'000 + (k % 300 + 1) * 1000));
  }
  std::ofstream(dir + "/" + kContactLogName, std::ios::binary) << log_bytes;
  std::ofstream(dir + "/" + kFrequencyLogName, std::ios::binary) << frequency_bytes;
  const ExportLog log = ReadExportLog(dir + "/" + kContactLogName, dir + "/" + kHeaderName, dir + "/" + kConfigName);
  auto kilohertz_of = [&](int64_t k) -> std::optional<int64_t> {
    if (k > kWithFrequency || k % 1000 == 0) return std::nullopt;
    return 14'000 + k % 300 + 1;
  };
  // Cabrillo: the frequency column of each call's line.
  std::istringstream cabrillo(CabrilloText(log, {}, kCreatedBy));
  int64_t lines = 0;
  for (std::string line; std::getline(cabrillo, line);) {
    if (line.rfind("QSO:", 0) != 0) continue;
    std::istringstream fields(line);
    std::string qso, frequency, mode, date, time, own, own_class, own_section, call;
    fields >> qso >> frequency >> mode >> date >> time >> own >> own_class >> own_section >> call;
    const int64_t k = std::stoll(call.substr(1));
    const std::optional<int64_t> kilohertz = kilohertz_of(k);
    EXPECT_EQ(frequency, kilohertz ? std::to_string(*kilohertz) : "14000") << line;
    ++lines;
  }
  EXPECT_EQ(lines, kRecords - 1);
  // ADIF: FREQ in MHz where there is one.
  const AdifFile adif = ReadAdif(AdifText(log, kStamp, "0.6.0"));
  ASSERT_EQ(adif.records.size(), static_cast<size_t>(kRecords - 1));
  for (const auto& record : adif.records) {
    const int64_t k = std::stoll(record.at("CALL").substr(1));
    const std::optional<int64_t> kilohertz = kilohertz_of(k);
    if (!kilohertz) {
      EXPECT_EQ(record.count("FREQ"), 0u) << k;
      continue;
    }
    ASSERT_EQ(record.count("FREQ"), 1u) << k;
    EXPECT_DOUBLE_EQ(std::stod(record.at("FREQ")) * 1000, static_cast<double>(*kilohertz)) << k;
  }
}

// A contact goes out on the band it is logged and scored on. The radio's
// frequency goes with it where it lies in that band; one of another band
// (the chart set by hand to 40 m while the radio sat on 20 m, or the band
// corrected since) is left out of both files, and so is one on no band of
// the chart beside a band of the chart. A frequency on no band of the chart
// stands beside the extra band's 17 m, and a band text no reader knows is no
// fault when the frequency names the band.
TEST(ExportTest, TheRadiosFrequencyGoesWithTheBandItLiesIn) {
  struct {
    const char* band_text;
    std::optional<int64_t> hertz;
    const char* band;
    const char* freq;       // ADIF's FREQ, nullptr for none
    const char* cabrillo;   // the QSO line's frequency column, nullptr when not checked
  } kCases[] = {
      {"20 Mtr", 14'025'000, "20m", "14.025", "14025"},
      {"20 Mtr", 7'025'300, "20m", nullptr, "14000"},
      {"40 Mtr", 14'031'500, "40m", nullptr, " 7000"},
      {"2 Mtr", 144'200'000, "2m", "144.2", "  144"},
      {"6 Mtr", 18'100'000, "6m", nullptr, "   50"},
      {"6 Mtr", std::nullopt, "6m", nullptr, "   50"},
      {"10 Mtr", 29'700'000, "10m", "29.7", "29700"},
      {"10 Mtr", 29'700'001, "10m", nullptr, "28000"},
      {"1.2 Mtr", 222'100'000, "1.25m", "222.1", "  222"},
      {"17 Mtr", 18'100'000, "17m", "18.1", "18100"},
      {"17 Mtr", 14'025'000, "17m", nullptr, "18068"},
      {"99 Mtr", 1'296'100'000, "23cm", "1296.1", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.band_text) + " at " + (c.hertz ? std::to_string(*c.hertz) : "none"));
    ExportLog log = Log("N1XYZ", "FIELD DAY", "CLASS", "SECTION", "2026",
                        {Stored("W1AW", "27 Jun 26", "1805", c.band_text, "CW", "2A", "CT", "3A", "EMA")});
    log.frequencies = {c.hertz};
    std::vector<ExportProblem> problems;
    AdifFile read = ReadAdif(AdifText(log, kStamp, "0.6.0", &problems));
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].at("BAND"), c.band);
    if (c.freq != nullptr) {
      EXPECT_EQ(read.records[0].count("FREQ") ? read.records[0].at("FREQ") : "(none)", c.freq);
    } else {
      EXPECT_EQ(read.records[0].count("FREQ"), 0u);
    }
    EXPECT_TRUE(problems.empty()) << ProblemText(problems[0]);
    if (c.cabrillo != nullptr) {
      const std::string cabrillo = CabrilloText(log, {}, "test");
      EXPECT_NE(cabrillo.find(std::string("QSO: ") + c.cabrillo + " CW 2026-06-27 1805 N1XYZ"), std::string::npos)
          << cabrillo;
    }
  }
}

// A damaged header's year that is no year a date is written in (before
// 1930) is read as no year, so the date stays a date the sponsor and the
// ADIF readers take, instead of "-0037-08-30" or "0000-09-17"; near 9999 the
// nearest century with four digits is taken.
TEST(ExportTest, HeaderYearOfNoDateIsReadAsNone) {
  struct {
    const char* stored;
    const char* year;
    const char* iso;
  } kCases[] = {
      {"30 Aug 63", "0000", "1963-08-30"},
      {"30 Aug 37", "0012", "2037-08-30"},
      {"17 Sep 91", "1929", "1991-09-17"},
      {"17 Sep 91", "1930", "1991-09-17"},
      {"17 Sep 29", "1930", "2029-09-17"},
      {"01 Jan 00", "9999", "9900-01-01"},
      {"09-17", "0000", ""},
      {"09-17", "1930", "1930-09-17"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.stored) + " in " + c.year);
    EXPECT_EQ(IsoDate(c.stored, c.year), c.iso);
  }
  EXPECT_EQ(FullYear("63", "0000"), "1963");
}

// A stored date has two digits for the year, and the header's year settles the century by
// nearness: 99 under a header of 2000 is 1999, and 00 under 1999 is 2000. A text that is no date,
// such as day 32 or an unknown month, gives an empty result. So does "09-17" without a header
// year, as it has no year of its own.
TEST(ExportTest, StoredDateInTheHeadersYear) {
  struct {
    const char* stored;
    const char* year;
    const char* iso;
  } kCases[] = {
      {"17 Sep 91", "1991", "1991-09-17"},
      {"01 Jan 00", "2000", "2000-01-01"},
      // A log carried past New Year's night into a header written after it.
      {"31 Dec 99", "2000", "1999-12-31"},
      {"02 Jan 00", "1999", "2000-01-02"},
      {" 7 Feb 26", "2026", "2026-02-07"},
      {"07 feb 26", "2026", "2026-02-07"},
      // The test disk's month-hyphen-day takes the header's year whole.
      {"09-17", "1991", "1991-09-17"},
      // A never-written header has no year: the century nearest today's.
      {"17 Sep 91", "", "1991-09-17"},
      {"17 Sep 26", "    ", "2026-09-17"},
      {"09-17", "", ""},
      {"32 Sep 91", "1991", ""},
      {"17 Sem 91", "1991", ""},
      {"", "1991", ""},
      {"TO", "1991", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.stored) + " in " + c.year);
    EXPECT_EQ(IsoDate(c.stored, c.year), c.iso);
  }
}

// Cabrillo names the lower bands by a frequency in kHz and those from 50 MHz up in MHz or GHz, so
// 10 Mtr gives 28000 but 6 Mtr gives 50. The stored "1.2 Mtr" stands for 1.25m in ADIF and 222 in
// Cabrillo. Trailing blanks are ignored, and a well-formed text for an unknown band, "7 Mtr",
// gives no band.
TEST(ExportTest, BandTextsAsTheFormatsNameThem) {
  struct {
    const char* stored;
    const char* cabrillo;  // nullptr: no band of theirs
    const char* adif;
  } kCases[] = {
      {"160 Mtr", "1800", "160m"}, {"80 Mtr", "3500", "80m"},   {"30 Mtr", "10100", "30m"},
      {"17 Mtr", "18068", "17m"},  {"10 Mtr  ", "28000", "10m"}, {"6 Mtr", "50", "6m"},
      {"2 Mtr", "144", "2m"},      {"1.2 Mtr", "222", "1.25m"},   {"70 Cm", "432", "70cm"},
      {"33 Cm", "902", "33cm"},    {"23 Cm", "1.2G", "23cm"},
      // Extra bands as the logger's prompt builds them.
      {"3.4 GHz", "3.4G", "9cm"},  {"10 GHz", "10G", "3cm"},    {"13 Cm ", "2.3G", "13cm"},
      {"60 Mtr", "5332", "60m"},   {"4 Mtr", "70", "4m"},
      {"EXTRA", nullptr, nullptr}, {"7 Mtr", nullptr, nullptr}, {"", nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    std::optional<ExportBand> band = ExportBandOf(c.stored);
    // The two sides must agree before the value is used; the rows that expect no band then leave
    // the loop early, because there is nothing to dereference.
    ASSERT_EQ(band.has_value(), c.cabrillo != nullptr);
    if (!band) continue;
    EXPECT_EQ(band->cabrillo, c.cabrillo);
    EXPECT_EQ(band->adif, c.adif);
  }
}

// A stored field that is no valid value never reaches either file as
// garbage: Cabrillo, whose QSO: line must hold every field, leaves the
// contact out; ADIF writes the contact without the field, unless it is the
// call; each is told with the record's number and why.
TEST(ExportTest, InvalidFieldsAreNeverWrittenAndEachIsTold) {
  struct {
    const char* what;
    ContactRecord record;  // record 2, after a good one
    const char* why;       // as both formats tell it
    const char* cabrillo;  // the QSO: line, or nullptr when it is left out
    const char* adif_without;  // "" when ADIF writes every field, nullptr when it leaves the record out
  } kCases[] = {
      {"a day February does not have",
       Stored("K1ABC", "31 Feb 26", "1700", "20 Mtr", "CW", "599", "05", "599", "04"),
       "the date '31 Feb 26' is no date", nullptr, "QSO_DATE"},
      {"29 February of a common year",
       Stored("K1ABC", "29 Feb 26", "1700", "20 Mtr", "CW", "599", "05", "599", "04"),
       "the date '29 Feb 26' is no date", nullptr, "QSO_DATE"},
      {"no month", Stored("K1ABC", "06 Foo 26", "1700", "20 Mtr", "CW", "599", "05", "599", "04"),
       "the date '06 Foo 26' is no date", nullptr, "QSO_DATE"},
      {"25 o'clock", Stored("K1ABC", "06 Jan 26", "2599", "20 Mtr", "CW", "599", "05", "599", "04"),
       "the time '2599' is no time", nullptr, "TIME_ON"},
      {"60 minutes", Stored("K1ABC", "06 Jan 26", "1760", "20 Mtr", "CW", "599", "05", "599", "04"),
       "the time '1760' is no time", nullptr, "TIME_ON"},
      {"no HHMM", Stored("K1ABC", "06 Jan 26", "17:0", "20 Mtr", "CW", "599", "05", "599", "04"),
       "the time '17:0' is no time", nullptr, "TIME_ON"},
      {"a band of no format", Stored("K1ABC", "06 Jan 26", "1700", "EXTRA", "CW", "599", "05", "599", "04"),
       "the band 'EXTRA' is no band", nullptr, "BAND"},
      {"a control byte in the band",
       Stored("K1ABC", "06 Jan 26", "1700", "20\x01Mtr", "CW", "599", "05", "599", "04"),
       "the band '20?Mtr' is no band", nullptr, "BAND"},
      {"no mode", Stored("K1ABC", "06 Jan 26", "1700", "20 Mtr", "", "599", "05", "599", "04"),
       "no mode is stored", nullptr, "MODE"},
      {"a call with a blank", Stored("K1 ABC", "06 Jan 26", "1700", "20 Mtr", "CW", "599", "05", "599", "04"),
       "the call 'K1 ABC' is no call sign", nullptr, nullptr},
      {"a bell in the call", Stored("K1ABC\a", "06 Jan 26", "1700", "20 Mtr", "CW", "599", "05", "599", "04"),
       "the call 'K1ABC?' is no call sign", nullptr, nullptr},
      {"two faults", Stored("K1ABC", "00 Jan 26", "2400", "20 Mtr", "CW", "599", "05", "599", "04"),
       "the date '00 Jan 26' is no date; the time '2400' is no time", nullptr, "QSO_DATE, TIME_ON"},
      // A mode of the user's own is digital to Cabrillo, unknown to ADIF.
      {"a mode ADIF has no name for",
       Stored("K1ABC", "06 Jan 26", "1700", "20 Mtr", "OTHER", "599", "05", "599", "04"),
       "the mode 'OTHER' has no ADIF name",
       "QSO: 14000 DG 2026-01-06 1700 W9XYZ         599    04     K1ABC         599    05", "MODE"},
      {"29 February of a leap year and the last minute of the day",
       Stored("K1ABC", "29 Feb 24", "2359", "20 Mtr", "CW", "599", "05", "599", "04"), "",
       "QSO: 14000 CW 2024-02-29 2359 W9XYZ         599    04     K1ABC         599    05", ""},
  };
  const ContactRecord good = Stored("W1AW", "06 Jan 26", "1659", "40 Mtr", "CW", "599", "05", "599", "04");
  const std::string good_line = "QSO:  7000 CW 2026-01-06 1659 W9XYZ         599    04     W1AW          599    05";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const ExportLog log = Log("W9XYZ", "CLUB SPRINT", "RST", "ZONE", "2026", {good, c.record});
    const bool told = std::string(c.why) != "";

    std::vector<ExportProblem> problems;
    const std::string cabrillo = CabrilloText(log, {}, kCreatedBy, &problems);
    std::string qso;
    for (size_t at = cabrillo.find("QSO: "); at != std::string::npos; at = cabrillo.find("QSO: ", at + 1)) {
      qso += cabrillo.substr(at, cabrillo.find("\r\n", at) - at) + "|";
    }
    EXPECT_EQ(qso, good_line + "|" + (c.cabrillo ? std::string(c.cabrillo) + "|" : ""));
    const bool cabrillo_told = told && c.cabrillo == nullptr;
    if (cabrillo_told) {
      EXPECT_EQ(problems, (std::vector<ExportProblem>{{2, true, "", c.why}}));
      EXPECT_EQ(ProblemText(problems[0]), "record 2 left out: " + std::string(c.why));
    } else {
      EXPECT_TRUE(problems.empty()) << ProblemText(problems[0]);
    }
    // The categories are those of what was written.
    EXPECT_NE(cabrillo.find(cabrillo_told ? "CATEGORY-BAND: 40M\r\n" : "CATEGORY-BAND: ALL\r\n"), std::string::npos);

    problems.clear();
    AdifFile read = ReadAdif(AdifText(log, kStamp, "0.6.0", &problems));
    if (c.adif_without == nullptr) {
      ASSERT_EQ(read.records.size(), 1u);
      EXPECT_EQ(problems, (std::vector<ExportProblem>{{2, true, "", c.why}}));
      continue;
    }
    ASSERT_EQ(read.records.size(), 2u);
    const auto& record = read.records[1];
    EXPECT_EQ(record.at("CALL"), "K1ABC");
    const std::string without = c.adif_without;
    for (const char* field : {"QSO_DATE", "TIME_ON", "BAND", "MODE"}) {
      EXPECT_EQ(record.count(field), without.find(field) == std::string::npos ? 1u : 0u) << field;
    }
    if (without.empty()) {
      EXPECT_TRUE(problems.empty());
    } else {
      EXPECT_EQ(problems, (std::vector<ExportProblem>{{2, false, without, c.why}}));
      EXPECT_EQ(ProblemText(problems[0]), "record 2 written without " + without + ": " + c.why);
    }
  }
}

TEST(ExportTest, AHeaderCallSignThatIsNoneIsNotWritten) {
  ExportLog log = AwkwardLog("X");
  log.settings.own_call = "W9 XYZ";
  std::vector<ExportProblem> problems;
  const std::string cabrillo = CabrilloText(log, {}, kCreatedBy, &problems);
  EXPECT_EQ(cabrillo.find("CALLSIGN:"), std::string::npos);
  EXPECT_EQ(problems, (std::vector<ExportProblem>{{0, false, "CALLSIGN", "the call sign 'W9 XYZ' is no call sign"}}));
  EXPECT_EQ(ProblemText(problems[0]), "the contest header written without CALLSIGN: the call sign 'W9 XYZ' is no call sign");
  EXPECT_EQ(ProblemCountText(problems, 1), "0 of 1 contact not exported validly: 0 left out, 0 written without a field; the header is incomplete");
  AdifFile read = ReadAdif(AdifText(log, kStamp, "0.6.0", &problems));
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].count("OPERATOR") + read.records[0].count("STATION_CALLSIGN"), 0u);
  EXPECT_EQ(problems.size(), 1u);
}

// The name's ending follows the larger group of contacts: two CW against one VOICE give CQ-WW-CW.
// RTTY and ASCII together outnumber one CW and give the RTTY name. An empty log falls back to CW.
// Contests with one fixed name ignore the modes, and Field Day is the row where the two formats
// use different names.
TEST(ExportTest, ContestNamesCarryTheModeTheLogWasWorkedIn) {
  struct {
    const char* contest;
    std::vector<const char*> modes;
    const char* cabrillo;
    const char* adif;
  } kCases[] = {
      {"CQ WORLDWIDE DX CONTEST", {"CW", "CW", "VOICE"}, "CQ-WW-CW", "CQ-WW-CW"},
      {"CQ WORLDWIDE DX CONTEST", {"VOICE", "VOICE", "CW"}, "CQ-WW-SSB", "CQ-WW-SSB"},
      {"CQ PREFIX CONTEST", {"RTTY", "ASCII", "CW"}, "CQ-WPX-RTTY", "CQ-WPX-RTTY"},
      // No RTTY event of the ARRL DX contest: the digital contacts do not count.
      {"ARRL INTERNATIONAL DX CONTEST", {"RTTY", "RTTY", "VOICE"}, "ARRL-DX-SSB", "ARRL-DX-SSB"},
      {"CQ 160-METER CONTEST", {}, "CQ-160-CW", "CQ-160-CW"},
      {"FIELD DAY", {"VOICE"}, "ARRL-FD", "ARRL-FIELD-DAY"},
      {"ARRL RTTY ROUNDUP", {"RTTY"}, "ARRL-RTTY", "ARRL-RTTY"},
      {"IARU HF WORLD CHAMPIONSHIP", {"CW"}, "IARU-HF", "IARU-HF"},
      {"JANUARY VHF SWEEPSTAKES", {"CW"}, "ARRL-VHF-JAN", "ARRL-VHF-JAN"},
      // A generic contest under its own name.
      {"ZOMBIE SHUFFLE", {"CW"}, "ZOMBIE SHUFFLE", "ZOMBIE SHUFFLE"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.cabrillo);
    std::vector<ContactRecord> records;
    for (const char* mode : c.modes) {
      records.push_back(Stored("W1AW", "17 Sep 91", "1423", "20 Mtr", mode, "599", "5", "599", "5"));
    }
    ExportLog log = Log("N1XYZ", c.contest, "RST", "ZONE", "1991", records);
    EXPECT_EQ(CabrilloContestName(log), c.cabrillo);
    EXPECT_EQ(AdifContestId(log), c.adif);
  }
}

TEST(ExportTest, CategoriesDefaultFromTheLogAndTheUsersChoiceWins) {
  auto tags = [](const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("CATEGORY-", 0) == 0) out += line.substr(9, line.size() - 10) + ";";
    }
    return out;
  };
  struct {
    const char* what;
    std::vector<std::pair<const char*, const char*>> band_modes;
    int64_t fd_multiplier;
    CabrilloCategories chosen;
    const char* tags;
  } kCases[] = {
      {"one band, one mode", {{"2 Mtr", "CW"}, {"2 Mtr", "CW"}}, 1, {},
       "OPERATOR: SINGLE-OP;BAND: 2M;MODE: CW;POWER: HIGH;"},
      {"70 cm FM", {{"70 Cm", "FM"}}, 1, {}, "OPERATOR: SINGLE-OP;BAND: 432;MODE: FM;POWER: HIGH;"},
      {"RTTY and packet", {{"20 Mtr", "RTTY"}, {"40 Mtr", "PACK"}}, 1, {},
       "OPERATOR: SINGLE-OP;BAND: ALL;MODE: DIGI;POWER: HIGH;"},
      {"17 m is no contest band", {{"17 Mtr", "VOICE"}}, 1, {},
       "OPERATOR: SINGLE-OP;BAND: ALL;MODE: SSB;POWER: HIGH;"},
      {"an empty log", {}, 1, {}, "OPERATOR: SINGLE-OP;BAND: ALL;MODE: MIXED;POWER: HIGH;"},
      {"Field Day at QRP", {{"20 Mtr", "CW"}}, 5, {},
       "OPERATOR: SINGLE-OP;BAND: 20M;MODE: CW;POWER: QRP;"},
      {"chosen, in any case", {{"20 Mtr", "CW"}}, 2, {"multi-op", "all", "mixed", "qrp"},
       "OPERATOR: MULTI-OP;BAND: ALL;MODE: MIXED;POWER: QRP;"},
      // The power of the Field Day multiplier: 5 QRP, 2 LOW, 1 HIGH, and
      // HIGH for a figure the bonus screen never gives; the power given wins.
      {"Field Day at low power", {{"20 Mtr", "CW"}}, 2, {},
       "OPERATOR: SINGLE-OP;BAND: 20M;MODE: CW;POWER: LOW;"},
      {"Field Day at high power", {{"20 Mtr", "CW"}}, 1, {},
       "OPERATOR: SINGLE-OP;BAND: 20M;MODE: CW;POWER: HIGH;"},
      {"Field Day of a damaged header's multiplier 3", {{"20 Mtr", "CW"}}, 3, {},
       "OPERATOR: SINGLE-OP;BAND: 20M;MODE: CW;POWER: HIGH;"},
      {"Field Day at QRP, high power given", {{"20 Mtr", "CW"}}, 5, {"", "", "", "high"},
       "OPERATOR: SINGLE-OP;BAND: 20M;MODE: CW;POWER: HIGH;"},
      {"Field Day at high power, low given", {{"20 Mtr", "CW"}}, 1, {"", "", "", "low"},
       "OPERATOR: SINGLE-OP;BAND: 20M;MODE: CW;POWER: LOW;"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<ContactRecord> records;
    for (const auto& [band, mode] : c.band_modes) {
      records.push_back(Stored("W1AW", "27 Jun 26", "1805", band, mode, "2A", "CT", "3A", "EMA"));
    }
    ExportLog log = Log("N1XYZ", "FIELD DAY", "CLASS", "SECTION", "2026", records);
    log.settings.fd_multiplier = c.fd_multiplier;
    EXPECT_EQ(tags(CabrilloText(log, c.chosen, kCreatedBy)), c.tags);
  }
}

// Another contest takes no power from the slot the Field Day multiplier
// lives in.
TEST(ExportTest, PowerOfAnotherContestIsHighWhateverTheMultiplierSlot) {
  ExportLog log = Log("N1XYZ", "ARRL 10-METER CONTEST", "RST", "STATE/PROV", "2026",
                      {Stored("W1AW", "12 Dec 26", "1805", "10 Mtr", "CW", "599", "CT", "599", "MA")});
  log.settings.fd_multiplier = 5;
  EXPECT_NE(CabrilloText(log, {}, kCreatedBy).find("CATEGORY-POWER: HIGH\r\n"), std::string::npos);
}

// The one Field Day log of the three scores: every contact has its QSO:
// line, the repeat included, but the claim is the 16 the logger shows and
// the summary sheet prints.
TEST(ExportTest, FieldDayLogClaimsItsHandWorkedScore) {
  ExportLog log = Log("N1XYZ", "FIELD DAY", "CLASS", "SECTION", "1991", testing::FieldDayLog());
  log.settings.fd_multiplier = testing::kFieldDayLogMultiplier;
  const std::string text = CabrilloText(log, {}, kCreatedBy);
  EXPECT_NE(text.find("\r\nCLAIMED-SCORE: 16\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nCATEGORY-POWER: LOW\r\n"), std::string::npos) << text;
  size_t qso_lines = 0;
  for (size_t at = text.find("\nQSO: "); at != std::string::npos; at = text.find("\nQSO: ", at + 1)) ++qso_lines;
  EXPECT_EQ(qso_lines, 6u);  // eight records less the break and the deleted contact
  // The repeat keeps its line: K1ABC is worked twice on 20 m CW.
  size_t k1abc = 0;
  for (size_t at = text.find(" K1ABC "); at != std::string::npos; at = text.find(" K1ABC ", at + 1)) ++k1abc;
  EXPECT_EQ(k1abc, 2u);
}

// No value means that the category is accepted, in either letter case; otherwise the result is the
// message for the user, quoting the text as it was typed. An empty text is refused here, although
// in CabrilloCategories it means no choice.
TEST(ExportTest, CategoryValuesOutsideTheFormatsAreRefused) {
  EXPECT_EQ(CategoryMistake("OPERATOR", "single-op"), std::nullopt);
  EXPECT_EQ(CategoryMistake("BAND", "1.2G"), std::nullopt);
  EXPECT_EQ(CategoryMistake("POWER", "MEDIUM"),
            "CATEGORY-POWER takes HIGH, LOW, QRP, not 'MEDIUM'");
  EXPECT_EQ(CategoryMistake("MODE", ""), "CATEGORY-MODE takes CW, DIGI, FM, RTTY, SSB, MIXED, not ''");
  // 17 m has a frequency for QSO lines but is no category band. Just the refusal is checked, as
  // the full message with its long list is compared in the command's failure test.
  EXPECT_NE(CategoryMistake("BAND", "17M"), std::nullopt);
}

// Binary mode keeps the carriage returns that the tests look for. A file that cannot be opened
// reads as an empty string, so a missing export shows up as a failed comparison.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The --export command on a data directory of a temporary folder.
class ExportCommandTest : public ::testing::Test {
 protected:
  ExportCommandTest()
      : drives_(DriveFolders{dir_.path() + "/a", dir_.path() + "/b", dir_.path(), dir_.path(),
                             dir_.path()}),
        time_(1782648000.0),  // 2026-06-28 12:00:00 UTC
        clock_(time_),
        machine_{drives_, clock_, out_, err_} {}

  // Records are written one after another without separators, as they have a fixed size. The
  // settings go into the header file, but the station's name and address are not written, so
  // exports made from these files cannot be compared with the whole Field Day text in Families.
  void WriteFieldDay() {
    ExportLog log = FieldDayLog();
    std::string bytes;
    for (const ContactRecord& record : log.records) bytes += EncodeContact(record);
    ASSERT_TRUE(WriteText(In(kContactLogName), bytes));
    ASSERT_TRUE(WriteText(In(kHeaderName), EncodeHeader(HeaderOfSettings(log.settings))));
  }
  std::string In(const char* name) const { return dir_.path() + "/" + name; }
  // Returns the command's exit status. Failures do not come back as a status in these tests but as
  // a FatalError, which the caller has to catch.
  int Run(std::map<std::string, std::string> own) {
    CommandLine options;
    for (auto& [name, value] : own) options.own[name] = value;
    return RunExportCommand(machine_, options, "0.6.0");
  }

  testing::TempDir dir_;
  Drives drives_;
  FakeTimeSource time_;
  Clock clock_;
  std::ostringstream out_;
  std::ostringstream err_;
  HeadlessMachine machine_;
};

// A log or header that is there but cannot be read is named with what it
// is, and nothing is written: the default file is not made, nor an older
// one touched.
TEST_F(ExportCommandTest, AnInputThatCannotBeReadIsNamedAndNothingIsWritten) {
  struct Case {
    std::string what;
    const char* file;
    std::function<bool(const std::string&)> make;
    std::string why;
  };
  std::vector<Case> cases;
  for (const testing::UnreadableFile& log : testing::UnreadableLogs()) {
    cases.push_back({log.what, kContactLogName, log.make, log.why});
  }
  cases.push_back({"an empty header", kHeaderName, [](const std::string& path) { return WriteText(path, ""); },
                   "holds no whole contest header (0 of 142 bytes)"});
  cases.push_back({"a header cut short", kHeaderName,
                   [](const std::string& path) { return WriteText(path, std::string(141, ' ')); },
                   "holds no whole contest header (141 of 142 bytes)"});
  cases.push_back({"a header that is a FIFO", kHeaderName, testing::UnreadableLogs()[0].make, "is a FIFO"});
  for (const char* format : {"cabrillo", "adif"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + " to " + format);
      WriteFieldDay();
      std::filesystem::remove(In(c.file));
      ASSERT_TRUE(c.make(In(c.file)));
      const auto start = std::chrono::steady_clock::now();
      try {
        Run({{"--export", format}, {"--path", dir_.path()}});
        ADD_FAILURE() << "no error";
      } catch (const FatalError& e) {
        EXPECT_EQ(std::string(e.what()), In(c.file) + " " + c.why);
      }
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "refused before reading";
      EXPECT_FALSE(Exists(In(kCabrilloName)));
      EXPECT_FALSE(Exists(In(kAdifName)));
      EXPECT_EQ(out_.str(), "");
      std::filesystem::remove(In(c.file));
    }
  }
}

// The records that hold a field no format can take are told on standard
// error, one a line with the count last, and the status says the file is
// not the whole log.
TEST_F(ExportCommandTest, RecordsNotExportedValidlyAreToldAndGiveStatus3) {
  ExportLog log = FieldDayLog();
  log.records.push_back(Stored("W3LPL", "28 Jun 26", "2599", "20 Mtr", "CW", "1A", "MDC", "3A", "EMA"));
  log.records.push_back(Stored("W4 AA", "28 Jun 26", "0102", "20 Mtr", "CW", "1A", "VA", "3A", "EMA"));
  std::string bytes;
  for (const ContactRecord& record : log.records) bytes += EncodeContact(record);
  ASSERT_TRUE(WriteText(In(kContactLogName), bytes));
  ASSERT_TRUE(WriteText(In(kHeaderName), EncodeHeader(HeaderOfSettings(log.settings))));

  EXPECT_EQ(Run({{"--export", "cabrillo"}, {"--path", dir_.path()}}), 3);
  EXPECT_EQ(out_.str(), "2 contacts written to " + In(kCabrilloName) + "\n");
  EXPECT_EQ(err_.str(),
            "record 5 left out: the time '2599' is no time\n"
            "record 6 left out: the call 'W4 AA' is no call sign\n"
            "2 of 4 contacts not exported validly: 2 left out, 0 written without a field\n");
  EXPECT_EQ(Bytes(In(kCabrilloName)).find("W3LPL"), std::string::npos);

  out_.str("");
  err_.str("");
  EXPECT_EQ(Run({{"--export", "adif"}, {"--path", dir_.path()}}), 3);
  EXPECT_EQ(out_.str(), "3 contacts written to " + In(kAdifName) + "\n");
  EXPECT_EQ(err_.str(),
            "record 5 written without TIME_ON: the time '2599' is no time\n"
            "record 6 left out: the call 'W4 AA' is no call sign\n"
            "2 of 4 contacts not exported validly: 1 left out, 1 written without a field\n");
}

TEST_F(ExportCommandTest, WritesIntoTheDataDirectoryOrWhereItIsTold) {
  WriteFieldDay();
  EXPECT_EQ(Run({{"--export", "cabrillo"}, {"--path", dir_.path()}}), 0);
  EXPECT_EQ(out_.str(), "2 contacts written to " + In(kCabrilloName) + "\n");
  std::string cabrillo = Bytes(In(kCabrilloName));
  EXPECT_EQ(cabrillo.substr(0, 19), "START-OF-LOG: 3.0\r\n");
  EXPECT_NE(cabrillo.find("QSO:  7000 CW 2026-06-27 1807 N1XYZ"), std::string::npos);

  out_.str("");
  EXPECT_EQ(Run({{"--export", "ADIF"}, {"--path", dir_.path()}, {"--output", "-"}}), 0);
  AdifFile read = ReadAdif(out_.str());
  EXPECT_EQ(read.header.at("CREATED_TIMESTAMP"), "20260628 120000");
  EXPECT_EQ(read.records.size(), 2u);
  EXPECT_FALSE(Exists(In(kAdifName))) << "standard output only";

  out_.str("");
  const std::string elsewhere = dir_.path() + "/n1xyz.log";
  EXPECT_EQ(Run({{"--export", "cabrillo"}, {"--path", dir_.path()}, {"--output", elsewhere},
                 {"--category-power", "qrp"}}),
            0);
  EXPECT_NE(Bytes(elsewhere).find("CATEGORY-POWER: QRP\r\n"), std::string::npos);
  EXPECT_EQ(err_.str(), "") << "every contact was exported";
}

// Each step removes the cause before it, so the next one comes to light. The table needs no log of
// its own: a wrong format or category is expected to be named ahead of any complaint about the
// directory's files.
TEST_F(ExportCommandTest, EachFailureNamesItsCause) {
  struct {
    std::map<std::string, std::string> own;
    std::string message;
  } kCases[] = {
      {{{"--export", "xml"}, {"--path", "/tmp"}}, "--export takes cabrillo or adif, not 'xml'"},
      {{{"--export", "adif"}}, "--export needs the data directory: --path DIR"},
      {{{"--export", "adif"}, {"--path", "/nowhere/at/all"}},
       "no contact log /nowhere/at/all/DORVA-1.DTA to export"},
      {{{"--export", "cabrillo"}, {"--path", "."}, {"--category-band", "17M"}},
       "--category-band: CATEGORY-BAND takes ALL, 160M, 80M, 40M, 20M, 15M, 10M, 6M, 4M, 2M, 222, "
       "432, 902, 1.2G, 2.3G, 3.4G, 5.7G, 10G, 24G, 47G, 75G, 122G, 134G, 241G, LIGHT, VHF-3-BAND, "
       "VHF-FM-ONLY, not '17M'"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    try {
      Run(c.own);
      // Reached when the command returns normally. Without it a run that wrongly succeeds would
      // pass, since the comparison stands in the handler alone.
      ADD_FAILURE() << "no error";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // An empty contact log is enough to get past the check for a missing one, which leaves the
  // header file as the next thing that is not there.
  ASSERT_TRUE(WriteText(In(kContactLogName), ""));
  try {
    Run({{"--export", "cabrillo"}, {"--path", dir_.path()}});
    ADD_FAILURE() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(std::string(e.what()), "no contest header " + In(kHeaderName) + " to export");
  }
  // With both files in place the export can be built, and the remaining obstacle is the output
  // path, whose folders do not exist. The message has to carry the system's own reason behind the
  // path.
  WriteFieldDay();
  try {
    Run({{"--export", "adif"}, {"--path", dir_.path()}, {"--output", dir_.path() + "/no/such/x.adi"}});
    ADD_FAILURE() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(std::string(e.what()),
              dir_.path() + "/no/such/x.adi cannot be written: No such file or directory");
  }
}

// The file written is never one the export reads, however it is named: the
// command is refused as a wrong command line and every file stays as it was.
TEST_F(ExportCommandTest, AnOutputThatIsADataFileIsRefusedAndNothingIsWritten) {
  WriteFieldDay();
  ASSERT_TRUE(WriteText(In(kConfigName), std::string(151, ' ')));
  MakeDirectories(dir_.path() + "/elsewhere");
  const std::string hard = dir_.path() + "/elsewhere/log-copy.adi";
  ASSERT_EQ(::link(In(kContactLogName).c_str(), hard.c_str()), 0);
  const std::string soft = dir_.path() + "/elsewhere/header.cbr";
  std::filesystem::create_symlink(In(kHeaderName), soft);
  const std::string dir = dir_.path();
  struct {
    std::string output;
    std::string says;
  } kCases[] = {
      {dir + "/DORVA-1.DTA", "--output " + dir + "/DORVA-1.DTA is a file the export reads: name another file"},
      {dir + "/DORVA-2.DTA", "--output " + dir + "/DORVA-2.DTA is a file the export reads: name another file"},
      {dir + "/DORVACON.FIG", "--output " + dir + "/DORVACON.FIG is a file the export reads: name another file"},
      {dir + "/elsewhere/../DORVA-1.DTA", "--output " + dir + "/elsewhere/../DORVA-1.DTA reaches " + dir +
                                              "/DORVA-1.DTA, a file the export reads: name another file"},
      {hard, "--output " + hard + " reaches " + dir + "/DORVA-1.DTA, a file the export reads: name another file"},
      {soft, "--output " + soft + " reaches " + dir + "/DORVA-2.DTA, a file the export reads: name another file"},
  };
  const std::vector<std::string> files = ListDirectory(dir_.path());
  const std::string log = Bytes(In(kContactLogName));
  const std::string header = Bytes(In(kHeaderName));
  const std::string config = Bytes(In(kConfigName));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.output);
    for (const char* format : {"adif", "cabrillo"}) {
      try {
        Run({{"--export", format}, {"--path", dir_.path()}, {"--output", c.output}});
        ADD_FAILURE() << "no error";
      } catch (const UsageError& e) {
        EXPECT_EQ(std::string(e.what()), c.says);
      }
    }
    EXPECT_EQ(Bytes(In(kContactLogName)), log);
    EXPECT_EQ(Bytes(In(kHeaderName)), header);
    EXPECT_EQ(Bytes(In(kConfigName)), config);
    EXPECT_EQ(ListDirectory(dir_.path()), files);
    EXPECT_TRUE(std::filesystem::is_symlink(soft));
  }
  EXPECT_EQ(out_.str(), "") << "no contact is said to be written";
}

// An older export is replaced whole: a disk that cannot take the new one
// leaves it as it was, with nothing beside it.
TEST_F(ExportCommandTest, AFullDiskKeepsTheOlderFileWhole) {
  WriteFieldDay();
  const std::string older = "START-OF-LOG: 3.0\r\n" + std::string(3000, 'o') + "\r\nEND-OF-LOG:\r\n";
  ASSERT_TRUE(WriteText(In(kCabrilloName), older));
  const std::vector<std::string> files = ListDirectory(dir_.path());
  try {
    testing::FileSizeLimit limit(200);
    Run({{"--export", "cabrillo"}, {"--path", dir_.path()}});
    ADD_FAILURE() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(std::string(e.what()), In(kCabrilloName) + " cannot be written: File too large");
  }
  EXPECT_EQ(Bytes(In(kCabrilloName)), older);
  EXPECT_EQ(ListDirectory(dir_.path()), files);
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

// A log of several reading blocks, read from its file as the export goes:
// the contacts of every block are written in the order of the log, the one
// in a thousand whose time is no time is left out on both passes of the
// Cabrillo file and named once, and the header's defaults and score count
// the contacts of every block.
TEST_F(ExportCommandTest, ALogOfManyBlocksIsWrittenWholeAsItIsRead) {
  constexpr int kRecords = 9000;  // more than two blocks of 4096
  ContestSettings settings = FieldDayLog().settings;
  std::string bytes;
  std::string qso_lines, adif_calls;
  int valid = 0;
  for (int i = 1; i <= kRecords; ++i) {
    const std::string call = "W" + std::to_string(i);
    const bool bad_time = i % 1000 == 0;
    bytes += EncodeContact(Stored(call, "27 Jun 26", bad_time ? "2599" : "1805", "20 Mtr", "CW", "2A", "CT", "3A", "EMA"));
    if (bad_time) continue;
    ++valid;
    //            freq  mo date       time call(13)      cls sec call(13)  cls sec
    qso_lines += "QSO: 14000 CW 2026-06-27 1805 N1XYZ         3A  EMA " + call +
                 std::string(13 - call.size(), ' ') + " 2A  CT\r\n";
  }
  ASSERT_TRUE(WriteText(In(kContactLogName), bytes));
  ASSERT_TRUE(WriteText(In(kHeaderName), EncodeHeader(HeaderOfSettings(settings))));

  EXPECT_EQ(Run({{"--export", "cabrillo"}, {"--path", dir_.path()}, {"--output", "-"}}), kExportIncompleteStatus);
  const std::string cabrillo = out_.str();
  // Every contact a CW contact on 20 m: 2 points each, at the multiplier 2.
  EXPECT_NE(cabrillo.find("CATEGORY-BAND: 20M\r\nCATEGORY-MODE: CW\r\nCATEGORY-POWER: LOW\r\nCLAIMED-SCORE: " +
                          std::to_string(valid * 2 * 2) + "\r\n"),
            std::string::npos);
  const size_t first_qso = cabrillo.find("QSO: ");
  ASSERT_NE(first_qso, std::string::npos);
  EXPECT_EQ(cabrillo.substr(first_qso), qso_lines + "END-OF-LOG:\r\n");
  std::string named;
  for (int i = 1000; i <= kRecords; i += 1000) named += "record " + std::to_string(i) + " left out: the time '2599' is no time\n";
  named += "9 of 9000 contacts not exported validly: 9 left out, 0 written without a field\n";
  EXPECT_EQ(err_.str(), named);

  out_.str("");
  err_.str("");
  EXPECT_EQ(Run({{"--export", "adif"}, {"--path", dir_.path()}, {"--output", "-"}}), kExportIncompleteStatus);
  const std::string adif = out_.str();
  // Each record in the order of the log, those without a time written without it.
  size_t at = 0;
  for (int i = 1; i <= kRecords; ++i) {
    const std::string call = "W" + std::to_string(i);
    const std::string field = "<CALL:" + std::to_string(call.size()) + ">" + call + " <QSO_DATE:8>20260627 ";
    at = adif.find(field, at);
    ASSERT_NE(at, std::string::npos) << "record " << i;
    const size_t end = adif.find("<EOR>", at);
    EXPECT_EQ(adif.substr(at, end - at).find("<TIME_ON:4>1805 ") != std::string::npos, i % 1000 != 0) << "record " << i;
    at = end;
  }
}

// The log is read as it was when the export opened it: a contact a logger
// appends while the file is written is in neither pass, so the header's
// count and the QSO: lines still agree, and one with no band is not
// written without it.
TEST_F(ExportCommandTest, AContactAppendedDuringTheExportIsInNoPass) {
  ContestSettings settings = FieldDayLog().settings;
  ASSERT_TRUE(WriteText(In(kContactLogName),
                        EncodeContact(Stored("W1AW", "27 Jun 26", "1805", "20 Mtr", "CW", "2A", "CT", "3A", "EMA"))));
  ASSERT_TRUE(WriteText(In(kHeaderName), EncodeHeader(HeaderOfSettings(settings))));
  const ExportLog log = ReadExportLog(In(kContactLogName), In(kHeaderName), In(kConfigName));
  std::string appended = EncodeContact(Stored("K9ZZ", "27 Jun 26", "1807", "2 Furlong", "CW", "1D", "IL", "3A", "EMA"));
  {
    std::ofstream out(In(kContactLogName), std::ios::binary | std::ios::app);
    out << appended;
  }
  std::vector<ExportProblem> problems;
  const std::string cabrillo = CabrilloText(log, {}, kCreatedBy, &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_NE(cabrillo.find("CATEGORY-BAND: 20M\r\n"), std::string::npos);
  EXPECT_NE(cabrillo.find("CLAIMED-SCORE: 4\r\n"), std::string::npos);
  const size_t first_qso = cabrillo.find("QSO: ");
  ASSERT_NE(first_qso, std::string::npos);
  EXPECT_EQ(cabrillo.substr(first_qso),
            "QSO: 14000 CW 2026-06-27 1805 N1XYZ         3A  EMA W1AW          2A  CT\r\nEND-OF-LOG:\r\n");
}

}  // namespace
}  // namespace dorva
