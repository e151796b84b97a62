// The data conversion: the four layouts' bytes for a small log with a time-off
// record and a five-digit contact number, the empty and the missing log, a
// previous DORVA-5.DTA replaced, the menu's keys and an output that cannot
// be written, which a full disk leaves as it was.
#include "reports/conversion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/contest_settings.h"
#include "common/records.h"
#include "platform/core/files.h"
#include "tests/support/contact_builder.h"
#include "tests/support/full_disk.h"
#include "tests/support/harness.h"
#include "tests/support/unreadable_files.h"

namespace dorva {
namespace {

using testing::Harness;

// The values come in the order the layouts write them: number, call, date, time, band, mode, two
// received exchanges, two sent ones. All ten are strings, so swapped arguments still compile and
// show up only as wrong bytes in the output. Padding to a field's width, such as the 12 columns of
// the call in layout B, is not the caller's work.
ContactRecord Record(std::string number, std::string call, std::string date, std::string time,
                     std::string band, std::string mode, std::string rcvd2, std::string rcvd3,
                     std::string sent2, std::string sent3) {
  ContactRecord r;
  r.call = std::move(call);
  r.date = std::move(date);
  r.time = std::move(time);
  r.band = std::move(band);
  r.mode = std::move(mode);
  r.rcvd2 = std::move(rcvd2);
  r.rcvd3 = std::move(rcvd3);
  r.sent2 = std::move(sent2);
  r.sent3 = std::move(sent3);
  r.number = std::move(number);
  return r;
}

class ConversionTest : public ::testing::Test {
 protected:
  ConversionTest() { session_.path = h_.DataDir(); }
  std::string In(const char* name) const { return session_.path + "/" + name; }
  // The three records differ where the layouts do: a one-digit number behind a blank, no number at
  // all, and a number that fills its five columns beside empty exchanges. A failed ASSERT leaves
  // only this helper, not the test that called it.
  void WriteSmallLog() {
    std::string bytes =
        EncodeContact(Record(" 5", "W1AW", "17 Sep 91", "1423", "20 Mtr", "CW", "599", "NV",
                             "599", "CT")) +
        EncodeContact(testing::TimeOffRecord()) +
        EncodeContact(Record("12345", "VE3XYZ", "18 Sep 91", "0005", "160 Mtr", "RTTY", "579", "",
                             "599", ""));
    ASSERT_TRUE(WriteText(In(kContactLogName), bytes));
  }
  // Runs the menu with `keys`; true when it returned by itself.
  bool Run(std::string_view keys) {
    // These keys go behind whatever the test has queued already, so after a Do callback the
    // argument is the key that follows the check, often the one that closes a notice.
    h_.keys.Keys(keys);
    return h_.Run([&] { RunConversion(h_.platform, session_); });
  }

  Harness h_;
  ReportsSession session_;
};

TEST_F(ConversionTest, EachLayoutWritesItsBytes) {
  WriteSmallLog();
  const std::string log_before = h_.FileBytes(In(kContactLogName));
  // Layout A gives every record 76 bytes. Contact 5 uses 4 for its number, 71 for the fields and
  // gaps and 1 for the line feed. Without a number 71 + 1 = 72 bytes are left, hence the four
  // blanks. With five digits it would be 5 + 71 + 1 = 77, one too many, so the line feed goes.
  struct {
    const char* key;
    std::string bytes;
  } kCases[] = {
      {"a",
       // Contact 5: its number without the leading blank, then the fields.
       std::string("5   ") + "W1AW        " + "17 Sep 91" + "1423" + " " + "20 Mtr " + " " +
           "CW   " + "  " + "599   " + "  " + "NV    " + "  " + "599   " + "  " + "CT    " +
           "\n" +
           // The time-off record has no number: 72 bytes, then four blanks.
           "TIME-OFF    " + "15:30    " + "FOR " + " " + "14:10  " + " " + "TO   " + "  " +
           "80 M  " + "  " + "07 S  " + "  " + "      " + "  " + "      " + "\n" + "    " +
           // Five digits push the line feed past the 76th byte, where it is cut.
           "12345" + "VE3XYZ      " + "18 Sep 91" + "0005" + " " + "160 Mtr" + " " + "RTTY " +
           "  " + "579   " + "  " + "      " + "  " + "599   " + "  " + "      "},
      {"B",
       std::string(" #   Call        Date     Time Band    Mode  Received   Sent\r\n") +
           " 5   W1AW        17 Sep 911423 20 Mtr  CW    599   NV     599   CT    \r\n" +
           "     TIME-OFF    15:30    FOR  14:10   TO    80 M  07 S               \r\n" +
           "12345VE3XYZ      18 Sep 910005 160 Mtr RTTY  579          599         \r\n"},
      {"c",
       std::string(" 5   ,W1AW        ,17 Sep 91,1423,20 Mtr ,CW   ,599   ,NV    ,599   ,CT    \r\n") +
           "     ,TIME-OFF    ,15:30    ,FOR ,14:10  ,TO   ,80 M  ,07 S  ,      ,      \r\n" +
           "12345,VE3XYZ      ,18 Sep 91,0005,160 Mtr,RTTY ,579   ,      ,599   ,      \r\n"},
      {"D",
       std::string(R"("5","W1AW","17 Sep 91","1423","20 Mtr","CW","599","NV","599","CT")") +
           "\r\n" + R"("","TIME-OFF","15:30","FOR","14:10","TO","80 M","07 S","","")" + "\r\n" +
           R"("12345","VE3XYZ","18 Sep 91","0005","160 Mtr","RTTY","579","","599","")" + "\r\n"},
  };
  // The runs share one output file, so each must replace the one before it. Layout D writes 201
  // bytes after layout C's 231, and a tail left over from C would fail the comparison. The keys
  // mix cases because a letter counts in either case.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(Run(c.key));
    EXPECT_EQ(h_.FileBytes(In(kConvertedName)), c.bytes);
    EXPECT_EQ(h_.FileBytes(In(kContactLogName)), log_before);
    // The progress box, with the last record's number in it.
    EXPECT_EQ(h_.screen.Row(9), std::string(28, ' ') + "\xC9" + std::string(19, '\xCD') + "\xBB");
    EXPECT_EQ(h_.Text(10, 29, 21), "\xBA Processing number \xBA");
    // The box counts records, not contact numbers: the third record shows 3 although its number is
    // 12345, and the time-off record is counted too.
    EXPECT_EQ(h_.Text(11, 29, 21), "\xBA        3          \xBA");
    EXPECT_EQ(h_.Text(12, 29, 21), "\xC8" + std::string(19, '\xCD') + "\xBC");
  }
}

TEST_F(ConversionTest, AnEmptyOrMissingLogGivesAnEmptyFileOrTheHeaderAlone) {
  struct {
    const char* key;
    const char* bytes;
  } kCases[] = {
      {"a", ""},
      {"b", " #   Call        Date     Time Band    Mode  Received   Sent\r\n"},
      {"c", ""},
      {"d", ""},
  };
  // The missing log has to come first, since the second pass creates the empty one and nothing
  // removes it again.
  for (bool missing : {true, false}) {
    if (!missing) {
      ASSERT_TRUE(WriteText(In(kContactLogName), ""));
    }
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(c.key) + (missing ? " missing" : " empty"));
      // Older bytes are put back before each key. The expected empty result then proves that the
      // file was replaced and not merely left alone.
      ASSERT_TRUE(WriteText(In(kConvertedName), "an older, longer conversion\r\n"));
      EXPECT_TRUE(Run(c.key));
      EXPECT_EQ(h_.FileBytes(In(kConvertedName)), c.bytes);
      EXPECT_EQ(Exists(In(kContactLogName)), !missing) << "the log is only read";
    }
  }
}

TEST_F(ConversionTest, ATornTailCountsAsARecordFromHalfARecordOn) {
  const std::string record =
      EncodeContact(Record(" 1", "W1AW", "17 Sep 91", "1423", "20 Mtr", "CW", "", "", "", ""));
  const std::string line =
      std::string(R"("1","W1AW","17 Sep 91","1423","20 Mtr","CW","","","","")") + "\r\n";
  // 43 bytes past the record round down to no record; 44 to one more,
  // whose missing bytes read as zero bytes.
  ASSERT_TRUE(WriteText(In(kContactLogName), record + std::string(43, 'X')));
  EXPECT_TRUE(Run("d"));
  EXPECT_EQ(h_.FileBytes(In(kConvertedName)), line);

  ASSERT_TRUE(WriteText(In(kContactLogName), record + std::string(44, 'X')));
  EXPECT_TRUE(Run("d"));
  // Built by count, because a plain literal of zero bytes would end at its first one when turned
  // into a string.
  const std::string zeros5(5, '\0'), zeros6(6, '\0');
  // Of the 44 X bytes 26 show up: 12 in the call, 9 in the date, 4 in the time and 1 in the band.
  // The other 18 fall on bytes of the record that this layout does not print. Blanks are trimmed
  // inside the quotes but zero bytes are not, so the fields without data keep their full width, 5
  // for the number and 6 for each exchange.
  EXPECT_EQ(h_.FileBytes(In(kConvertedName)),
            line + "\"" + zeros5 + "\",\"" + std::string(12, 'X') + "\",\"" + std::string(9, 'X') +
                "\",\"" + std::string(4, 'X') + "\",\"" + std::string(1, 'X') + std::string(6, '\0') +
                "\",\"" + zeros5 + "\",\"" + zeros6 + "\",\"" + zeros6 + "\",\"" + zeros6 + "\",\"" +
                zeros6 + "\"\r\n");
}

TEST_F(ConversionTest, MenuShowsTheLayoutsAndOnlyEscOrALetterLeavesIt) {
  WriteSmallLog();
  // With no key queued ahead of it, this check runs when the menu first waits for one, on the
  // screen as first drawn.
  h_.keys.Do([&] {
    // 33 blanks, 15 letters and 32 blanks make the full 80 columns. The title covers columns 34 to
    // 48, so the colours read at column 40 are those of its text.
    EXPECT_EQ(h_.Text(1, 1, 80), std::string(33, ' ') + "DATA CONVERSION" + std::string(32, ' '));
    EXPECT_EQ(h_.Fg(1, 40), 0);
    EXPECT_EQ(h_.Bg(1, 40), 15);
    EXPECT_EQ(h_.Text(2, 1, 1), "\xB3");
    EXPECT_EQ(h_.Fg(2, 1), 2);
    EXPECT_EQ(h_.Text(5, 5, 19), "(A) WordPerfect 5.1");
    EXPECT_EQ(h_.Fg(5, 5), 14);
    EXPECT_EQ(h_.Text(7, 5, 14), "(B) ASCII File");
    EXPECT_EQ(h_.Text(9, 5, 24), "(C) Comma Delimited File");
    EXPECT_EQ(h_.Text(11, 5, 39), "(D) Comma & Double Quote Delimited File");
    EXPECT_EQ(h_.Text(15, 5, 39), "This proceedure will create DORVA-5.DTA");
    EXPECT_EQ(h_.Text(16, 5, 44), "If any other formats are needed, let me know");
    EXPECT_EQ(h_.Text(5, 46, 21), "(E) Cabrillo 3.0 file");
    EXPECT_EQ(h_.Text(7, 46, 15), "(F) ADIF 3 file");
    EXPECT_EQ(h_.Text(18, 5, 46), "(E) and (F) create DORVA-5.CBR and DORVA-5.ADI");
    EXPECT_EQ(h_.Text(22, 3, 19), "Press Esc to cancel");
  });
  // G and Enter are no layouts: the menu is drawn again and waits.
  h_.keys.Keys("g<enter>").Do([&] {
    EXPECT_EQ(h_.Text(5, 5, 19), "(A) WordPerfect 5.1");
    EXPECT_FALSE(Exists(In(kConvertedName)));
  });
  EXPECT_TRUE(Run("<esc>"));
  EXPECT_FALSE(Exists(In(kConvertedName)));
}

TEST_F(ConversionTest, CabrilloAndAdifFilesOfTheLog) {
  WriteSmallLog();
  ContestSettings settings;
  settings.own_call = "N1XYZ";
  settings.contest = "CQ WORLDWIDE DX CONTEST";
  settings.exch2_name = "RST";
  settings.exch3_name = "ZONE";
  settings.year = "1991";
  ASSERT_TRUE(WriteText(In(kHeaderName), EncodeHeader(HeaderOfSettings(settings))));
  // The fourth value, "low", is the one that comes out as CATEGORY-POWER: LOW below.
  session_.export_settings = {{"", "", "", "low"}, "0.6.0"};

  EXPECT_TRUE(Run("e"));
  const std::string cabrillo = h_.FileBytes(In(kCabrilloName));
  EXPECT_EQ(cabrillo.substr(0, cabrillo.find("CATEGORY-OPERATOR")),
            "START-OF-LOG: 3.0\r\nCALLSIGN: N1XYZ\r\nCONTEST: CQ-WW-CW\r\n");
  EXPECT_NE(cabrillo.find("CATEGORY-POWER: LOW\r\n"), std::string::npos);
  // The time-off record is left out.
  EXPECT_EQ(cabrillo.substr(cabrillo.find("QSO:")),
            "QSO: 14000 CW 1991-09-17 1423 N1XYZ         599 CT     W1AW          599 NV\r\n"
            "QSO:  1800 RY 1991-09-18 0005 N1XYZ         599 -      VE3XYZ        579 -\r\n"
            "END-OF-LOG:\r\n");

  // The ADIF header carries the time of its making, so the clock must be fixed before the run.
  // 685152000 / 86400 is exactly 7930 days, which gives midnight and the 15 characters "19910918
  // 000000".
  h_.time.Set(685152000.0);  // 1991-09-18 00:00:00
  EXPECT_TRUE(Run("f"));
  const std::string adif = h_.FileBytes(In(kAdifName));
  EXPECT_NE(adif.find("<CREATED_TIMESTAMP:15>19910918 000000 <EOH>\r\n<CALL:4>W1AW "), std::string::npos)
      << adif;
  EXPECT_EQ(adif.find("TIME-OFF"), std::string::npos);
  EXPECT_FALSE(Exists(In(kConvertedName))) << "the four layouts' file is not touched";
}

TEST_F(ConversionTest, ExportOfAMissingLogOrHeaderIsToldAndWritesNothing) {
  // Neither log nor header exists yet, and the notice names the log. The header's own notice is
  // reached further down, once the log is there.
  h_.keys.Keys("e").Do([&] {
    EXPECT_NE(h_.Dump().find(In(kContactLogName)), std::string::npos);
    EXPECT_NE(h_.Dump().find("is missing"), std::string::npos);
  });
  EXPECT_TRUE(Run("x"));
  EXPECT_FALSE(Exists(In(kCabrilloName)));
  EXPECT_FALSE(Exists(In(kContactLogName)));

  WriteSmallLog();
  h_.keys.Keys("f").Do([&] {
    EXPECT_NE(h_.Dump().find(In(kHeaderName)), std::string::npos);
    EXPECT_NE(h_.Dump().find("is missing"), std::string::npos);
  });
  EXPECT_TRUE(Run("x"));
  EXPECT_FALSE(Exists(In(kAdifName)));
  EXPECT_FALSE(Exists(In(kHeaderName)));
}

// Each file of the menu is replaced whole: on a disk that cannot take the
// new one the older file stays as it was, with nothing beside it.
TEST_F(ConversionTest, AFullDiskKeepsTheOlderFileWhole) {
  WriteSmallLog();
  ContestSettings settings;
  settings.own_call = "N1XYZ";
  settings.contest = "CQ WORLDWIDE DX CONTEST";
  settings.year = "1991";
  ASSERT_TRUE(WriteText(In(kHeaderName), EncodeHeader(HeaderOfSettings(settings))));
  struct {
    const char* key;
    const char* file;
  } kCases[] = {{"a", kConvertedName}, {"d", kConvertedName}, {"e", kCabrilloName}, {"f", kAdifName}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    // These 4002 bytes exceed the limit set below, so they must be written before it takes hold.
    const std::string older = std::string(4000, 'o') + "\r\n";
    ASSERT_TRUE(WriteText(In(c.file), older));
    // The listing taken before the run is compared afterwards, which would reveal a partly written
    // file left beside the older one.
    const std::vector<std::string> files = ListDirectory(session_.path);
    std::string notice;
    h_.keys.Keys(c.key).Do([&] { notice = h_.Dump(); });
    {
      // The limit lasts for this block only, so the next case can write its older file again.
      // Layout A needs 228 bytes and layout D 201, both past the limit of 100.
      testing::FileSizeLimit limit(100);
      EXPECT_TRUE(Run("x"));
    }
    EXPECT_NE(notice.find("cannot be written"), std::string::npos) << notice;
    EXPECT_EQ(h_.FileBytes(In(c.file)), older);
    EXPECT_EQ(ListDirectory(session_.path), files);
  }
}

TEST_F(ConversionTest, AnOutputThatCannotBeWrittenIsToldAndTheMenuReturns) {
  // The log is missing here as well, but the four layouts take that for an empty log, so the
  // notice can only be about the output.
  session_.path = h_.home.path() + "/nowhere";
  h_.keys.Keys("c").Do([&] { EXPECT_NE(h_.Dump().find("cannot be written"), std::string::npos); });
  EXPECT_TRUE(Run("x"));
  EXPECT_FALSE(Exists(session_.path));
}

// A log that is there but cannot be read is named with what it is, for
// the four layouts and for the two exports alike; no file is made and an
// older DORVA-5.DTA keeps its bytes.
TEST_F(ConversionTest, ALogThatCannotBeReadIsNamedAndNothingIsWritten) {
  ContestSettings settings;
  settings.own_call = "N1XYZ";
  settings.year = "1991";
  // With a valid header in place, the notice for E and F can only come from the log.
  ASSERT_TRUE(WriteText(In(kHeaderName), EncodeHeader(HeaderOfSettings(settings))));
  ASSERT_TRUE(WriteText(In(kConvertedName), "older"));
  for (const testing::UnreadableFile& log : testing::UnreadableLogs()) {
    for (const char* key : {"a", "c", "e", "f"}) {
      SCOPED_TRACE(std::string(log.what) + " with " + key);
      ASSERT_TRUE(log.make(In(kContactLogName)));
      std::string notice;
      h_.keys.Keys(key).Do([&] { notice = h_.Dump(); });
      EXPECT_TRUE(Run("x"));
      EXPECT_TRUE(h_.keys.empty()) << "every key was read";
      EXPECT_NE(notice.find(In(kContactLogName)), std::string::npos) << notice;
      EXPECT_NE(notice.find(log.why), std::string::npos) << notice;
      EXPECT_EQ(h_.FileBytes(In(kConvertedName)), "older");
      EXPECT_FALSE(Exists(In(kCabrilloName)));
      EXPECT_FALSE(Exists(In(kAdifName)));
      // Each pass makes its log afresh, so the last one has to be gone before the next make.
      std::filesystem::remove(In(kContactLogName));
    }
  }
}

// The menu's export tells what it could not write validly, record by
// record, a screen at a time.
TEST_F(ConversionTest, ExportOfRecordsWithInvalidFieldsIsToldRecordByRecord) {
  std::string bytes;
  // Odd records get the time 2599, even ones 1423, so 20 of the 40 are left out, from record 1 to
  // record 39.
  for (int i = 1; i <= 40; ++i) {
    bytes += EncodeContact(Record(" " + std::to_string(i), "W1A" + std::to_string(i), "17 Sep 91",
                                  i % 2 == 0 ? "1423" : "2599", "20 Mtr", "CW", "599", "05", "599", "04"));
  }
  ASSERT_TRUE(WriteText(In(kContactLogName), bytes));
  ContestSettings settings;
  settings.own_call = "N1XYZ";
  settings.year = "1991";
  ASSERT_TRUE(WriteText(In(kHeaderName), EncodeHeader(HeaderOfSettings(settings))));
  std::string first, second;
  // The first x turns the page and the one passed to Run closes the last. The first screen holds
  // the 17 odd records from 1 to 33; 35, 37 and 39 follow on the second with the totals.
  h_.keys.Keys("e").Do([&] { first = h_.Dump(); }).Press('x').Do([&] { second = h_.Dump(); });
  EXPECT_TRUE(Run("x"));
  EXPECT_NE(first.find(" record 1 left out: the time '2599' is no time"), std::string::npos) << first;
  EXPECT_NE(first.find("Press any key for more, Esc to stop"), std::string::npos) << first;
  EXPECT_NE(first.find(" record 33 left out"), std::string::npos) << first;
  EXPECT_EQ(first.find("record 35 "), std::string::npos) << first;
  EXPECT_NE(second.find(" record 39 left out: the time '2599' is no time"), std::string::npos) << second;
  EXPECT_NE(second.find("20 of 40 contacts not exported validly: 20 left out, 0 written without a field"),
            std::string::npos)
      << second;
  EXPECT_NE(second.find("Press any key to continue"), std::string::npos) << second;
  const std::string cabrillo = h_.FileBytes(In(kCabrilloName));
  EXPECT_EQ(cabrillo.find("2599"), std::string::npos);
  EXPECT_NE(cabrillo.find("W1A40 "), std::string::npos);
}

}  // namespace
}  // namespace dorva
