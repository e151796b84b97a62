// The reference sheets: the bytes of the post-office, section and blank
// logging sheets, the key of the configured escape code on the warning
// screen and during a blank sheet, a printer that fails, a configuration of
// garbage, and the DOCS & TEXT entries that start them.
#include "reports/reference_sheets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/records.h"
#include "common/station_config.h"
#include "reports/menus.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

constexpr std::string_view kFooter =
    "Printed by: DORVA CONTEST LOG, a free software project - Ver. 910321";

std::string Lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\r\n";
  return s;
}

// Codes that differ from an ordinary printer's in every field, so that a
// configured code and a fixed one are told apart.
constexpr PrinterCodes kOddCodes{33, 35, 36, 1, 2, 37, 3, 4, 0};

class ReferenceSheetTest : public ::testing::Test {
 protected:
  ReferenceSheetTest() { session_.path = h_.DataDir(); }

  void Codes(const PrinterCodes& codes) {
    StationConfig config;
    config.codes = codes;
    ASSERT_EQ(WriteConfigFile(session_.path + "/" + kConfigName, config), FileOutcome::kOk);
  }
  // Runs the sheet with the keys typed; true when it returned by itself.
  bool Run(ReferenceSheet sheet, std::string_view keys) {
    h_.keys.Keys(keys);
    return h_.Run([&] { RunReferenceSheet(h_.platform, session_, sheet); });
  }
  const std::string& Printed() const { return h_.printed.bytes(); }

  Harness h_;
  ReportsSession session_;
};

std::string PostOfficeSheet(const PrinterCodes& c) {
  std::string s{static_cast<char>(c.escape), static_cast<char>(c.init)};
  s += Lines(2);
  s += "========================== POST OFFICE ABBREVIATIONS ==========================\r\n";
  s += Lines(4);
  s += "                                 UNITED STATES\r\n";
  s += Lines(2);
  s +=
      "     Alabama        AL         Louisiana      LA         Ohio           OH\r\n"
      "     Alaska         AK         Maine          ME         Oklahoma       OK\r\n"
      "     Arizona        AZ         Maryland       MD         Oregon         OR\r\n"
      "     Arkansas       AR         Massachusettes MA         Pennsylvania   PA\r\n"
      "     California     CA         Michigan       MI         Rhode Island   RI\r\n"
      "     Colorado       CO         Minnesota      MN         South Carolina SC\r\n"
      "     Connecticut    CT         Mississippi    MS         South Dakota   SD\r\n"
      "     Delaware       DE         Missouri       MO         Tennessee      TN\r\n"
      "     Florida        FL         Montana        MT         Texas          TX\r\n"
      "     Georgia        GA         Nebraska       NE         Utah           UT\r\n"
      "     Hawaii         HI         Nevada         NV         Vermont        VT\r\n"
      "     Idaho          ID         New Hampshire  NH         Virginia       VA\r\n"
      "     Illinois       IL         New Jersey     NJ         Washington     WA\r\n"
      "     Indiana        IN         New Mexico     NM         West Virginia  WV\r\n"
      "     Iowa           IA         New York       NY         Wisconsin      WI\r\n"
      "     Kansas         KS         North Carolina NC         Wyoming        WY\r\n"
      "     Kentucky       KY         North Dakota   ND\r\n";
  s += Lines(5);
  s += "                                     CANADA\r\n";
  s += Lines(2);
  s +=
      "    Alberta          AB      Newfoundland       NF    Prince Edward Island PEI\r\n"
      "    British Columbia BC      Northwest Terr.   NWT    Quebec                PQ\r\n"
      "    Manitoba         MB      Nova Scotia        NS    Saskatchewan          SK\r\n"
      "    New Brunswick    NB      Ontario            ON    Yukon                 YK\r\n";
  s += Lines(20);
  s += std::string{static_cast<char>(c.condensed)} + "\r\n";
  s += "     " + std::string(kFooter) + "\r\n";
  s += std::string(1, '\0') + "\r\n";
  s += static_cast<char>(c.form_feed);
  return s;
}

TEST_F(ReferenceSheetTest, PostOfficeSheetWithTheConfiguredCodes) {
  for (const PrinterCodes& codes : {kDefaultCodes, kOddCodes}) {
    SCOPED_TRACE(codes.escape);
    Codes(codes);
    h_.printed.clear();
    ASSERT_TRUE(Run(ReferenceSheet::kPostOffice, " "));
    EXPECT_EQ(Printed(), PostOfficeSheet(codes));
    EXPECT_EQ(h_.Text(10, 20, 34), "PRINTING POST OFFICE ABBREVIATIONS");
  }
}

// The section sheet's framing bytes are those of an ordinary printer even
// when the configuration holds other codes, or none.
TEST_F(ReferenceSheetTest, SectionSheetSendsItsFixedBytesWhateverTheConfiguration) {
  const std::string head =
      "\x1b@\r\n\r\n"
      "    ========================= SECTION ABBREVIATIONS =========================\r\n"
      "\r\n\r\n\r\n"
      "    Section               Division Abbr   Section               Division Abbr\r\n"
      "\r\n"
      "    Alabama               S Eastrn  AL    Alaska                N Westrn  AK\r\n";
  const std::string tail =
      "    West Washington       N Westrn  WWA   Wisconsin             Central   WI\r\n"
      "    Wyoming               Rocky Mtn WY\r\n"
      "\r\n\r\n\r\n\r\n\r\n"
      "\x0f    " + std::string(kFooter) + "\r\n\x0c";
  // A configuration with Esc as its escape code of every kind; none at all.
  for (bool configured : {true, false}) {
    SCOPED_TRACE(configured);
    if (configured) Codes({27, 35, 36, 1, 2, 37, 3, 4, 0});
    else std::remove((session_.path + "/" + kConfigName).c_str());
    h_.printed.clear();
    ASSERT_TRUE(Run(ReferenceSheet::kSections, " "));
    const std::string& bytes = Printed();
    ASSERT_GT(bytes.size(), head.size() + tail.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    // The heading, the 47 lines of sections and no line longer than 80.
    size_t lines = 0, longest = 0;
    for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
      ++lines;
      longest = std::max(longest, end - start);
    }
    EXPECT_EQ(lines, 2u + 1 + 3 + 1 + 1 + 47 + 5 + 1);
    EXPECT_EQ(longest, 77u);  // within the 80 columns of the printer
    EXPECT_NE(bytes.find("\r\n    Manitoba              Canada    MB    Maritime, Newfoundlnd Canada    MAR\r\n"),
              std::string::npos);
    EXPECT_EQ(h_.Text(1, 22, 30), "PRINTING SECTION ABBREVIATIONS");
  }
}

std::string BlankPageHead(bool after_initialise) {
  // After the first page's initialise sequence the byte of its code counts
  // as the line's first column.
  return std::string(after_initialise ? 69 : 70, ' ') + "Ver. 1\r\n"
         "Contest Name:\r\n"
         "\r\n"
         "Date\r\n"
         "\r\n\r\n\r\n\r\n"
         "#  Time     Call Sign    Band       Mode       Exchange \r\n" +
         std::string(79, '=') + "\r\n";
}

std::string BlankLine(const char* number) {
  return std::string(number) +
         " ________|____________|__________|__________|________________________________\r\n";
}

std::string BlankLines(int first, int last) {
  std::string s;
  for (int k = first; k <= last; ++k) {
    char number[3];
    std::snprintf(number, sizeof number, "%02d", k % 100);
    s += BlankLine(number);
  }
  return s;
}

std::string BlankPageEnd() {
  return "\x0f\r\n\r\n" + std::string(kFooter) + "\r\n\x0c\x1b@";
}

TEST_F(ReferenceSheetTest, BlankSheetsNumberOneToFiftyThenFiftyOneToNinetyNineAndZeroZero) {
  Codes(kDefaultCodes);
  ASSERT_TRUE(Run(ReferenceSheet::kBlankLog, " "));
  EXPECT_EQ(Printed(), BlankPageHead(false) + BlankLines(1, 50) + BlankPageEnd() +
                           BlankPageHead(true) + BlankLines(51, 100) + BlankPageEnd());
  // The second page's last line is 00, after 99.
  EXPECT_NE(Printed().find(BlankLine("99") + BlankLine("00") + "\x0f"), std::string::npos);
  EXPECT_EQ(h_.Text(10, 28, 24), "PRINTING THE GENERAL LOG");
  EXPECT_EQ(h_.Text(22, 2, 19), "Printing line # 99 ");
  EXPECT_EQ(h_.Text(23, 2, 17), "Press Esc to stop");
}

// The key of the escape code stops a blank sheet at once: the lines printed
// so far stay, with no footer and no form feed. The Esc key of a printer
// whose escape code is not 27 is just a key.
TEST_F(ReferenceSheetTest, EscapeKeyStopsABlankSheetWithoutFooterOrFormFeed) {
  struct {
    const char* name;
    PrinterCodes codes;
    int lines_before;  // empty polls before the key
    const char* key;
    std::string printed;
  } kCases[] = {
      {"Esc on the first page", kDefaultCodes, 10, "<esc>", BlankPageHead(false) + BlankLines(1, 10)},
      {"Esc before the first line", kDefaultCodes, 0, "<esc>", BlankPageHead(false)},
      {"Esc on the second page", kDefaultCodes, 53, "<esc>",
       BlankPageHead(false) + BlankLines(1, 50) + BlankPageEnd() + BlankPageHead(true) +
           BlankLines(51, 53)},
      {"the key of escape code 33", kOddCodes, 4, "!",
       BlankPageHead(false) + BlankLines(1, 4)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Codes(c.codes);
    h_.printed.clear();
    h_.keys.Press(' ').Wait(c.lines_before * testing::kPollSlice).Keys(c.key);
    ASSERT_TRUE(Run(ReferenceSheet::kBlankLog, ""));
    EXPECT_EQ(Printed(), c.printed);
  }
  // Esc with escape code 33 is read and passed over; the sheets go on.
  Codes(kOddCodes);
  h_.printed.clear();
  ASSERT_TRUE(Run(ReferenceSheet::kBlankLog, " <esc>"));
  EXPECT_NE(Printed().find(BlankLine("00")), std::string::npos);
}

TEST_F(ReferenceSheetTest, WarningScreenCancelsOnlyOnTheKeyOfTheEscapeCode) {
  struct {
    PrinterCodes codes;
    const char* keys;
    bool prints;
  } kCases[] = {
      {kDefaultCodes, "<esc>", false},
      {kDefaultCodes, "<enter>", true},
      {kOddCodes, "<esc>", true},
      {kOddCodes, "!", false},
      {{9999, 64}, "<esc>", true},  // no key has a code above 255
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.codes.escape) + " " + c.keys);
    Codes(c.codes);
    h_.printed.clear();
    std::string frame;
    h_.keys.Do([&] {
      frame = h_.screen.Row(9).substr(10, 57) + h_.screen.Row(10).substr(10, 57) +
              h_.screen.Row(11).substr(10, 57);
      EXPECT_EQ(h_.Text(2, 1, 19), "Press Esc to cancel");
      EXPECT_EQ(h_.Text(23, 1, 29), "Press any key to continue ...");
    });
    ASSERT_TRUE(Run(ReferenceSheet::kPostOffice, c.keys));
    EXPECT_EQ(frame, "\xC9" + std::string(55, '\xCD') + "\xBB" +
                         "\xBA Make sure your printer is on and the paper is aligned \xBA" +
                         "\xC8" + std::string(55, '\xCD') + "\xBC");
    EXPECT_EQ(!Printed().empty(), c.prints);
  }
}

TEST_F(ReferenceSheetTest, APrinterThatFailsIsToldAndTheSheetStops) {
  Codes(kDefaultCodes);
  h_.printed.Fail("out of paper");
  std::string why;
  std::string notice;
  // The first line is looked for a key before it is printed and fails.
  h_.keys.Press(' ').Wait(testing::kPollSlice).Do([&] { notice = h_.Dump(); }).Press(' ');
  ASSERT_TRUE(Run(ReferenceSheet::kBlankLog, ""));
  EXPECT_NE(notice.find("The printer stopped the sheet"), std::string::npos) << notice;
  EXPECT_NE(notice.find("out of paper"), std::string::npos) << notice;
  EXPECT_TRUE(h_.printer.ok());
}

// A configuration of garbage bytes sends the bytes its fields read as, and
// nothing for a value that is no byte.
TEST_F(ReferenceSheetTest, AConfigurationOfGarbagePrintsTheSheets) {
  ASSERT_TRUE(WriteText(session_.path + "/" + kConfigName, std::string(151, '\xFF')));
  for (ReferenceSheet sheet :
       {ReferenceSheet::kPostOffice, ReferenceSheet::kSections, ReferenceSheet::kBlankLog}) {
    SCOPED_TRACE(static_cast<int>(sheet));
    h_.printed.clear();
    ASSERT_TRUE(Run(sheet, " "));
    EXPECT_NE(Printed().find(kFooter), std::string::npos);
  }
}

TEST_F(ReferenceSheetTest, DocsPageEntriesStartTheirSheetsAndComeBack) {
  struct {
    const char* letter;
    std::string_view first_printed;
  } kCases[] = {
      {"e", "\x1b@\r\n\r\n=========================="},
      {"d", "\x1b@\r\n\r\n    ========================= SECTION"},
      {"i", "                                                                      Ver. 1\r\n"},
  };
  Codes(kDefaultCodes);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.letter);
    h_.printed.clear();
    // The script ends on the page that comes back.
    h_.keys.Keys(c.letter).Press(' ');
    h_.Run([&] { RunMenus(h_.platform, session_, Page::kDocsAndText); });
    EXPECT_EQ(Printed().substr(0, c.first_printed.size()), c.first_printed);
    EXPECT_NE(h_.screen.Row(2).find("    DOCS & TEXT    "), std::string::npos) << h_.screen.Row(2);
  }
}

}  // namespace
}  // namespace dorva
