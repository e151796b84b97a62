// The Field Day form as a printer of the usual kind puts it on paper, the
// paper that the PDF printer draws: one letter-size page, the title double
// wide, the certification condensed, and the table ruled by underlining
// under its margin, each part in the column the form gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/pdf_printer.h"
#include "platform/print/printer_stream.h"
#include "reports/summary_sheet.h"
#include "tests/reports/sheet_fixture.h"

namespace dorva {
namespace {

using testing::ContactBuilder;

constexpr int kPica = 17;       // steps of a pica character
constexpr int kCondensed = 10;  // and of a condensed one

class SummaryPaperTest : public testing::SheetTest {
 protected:
  std::vector<PrintedPage> FieldDayPaper() {
    std::vector<ContactRecord> log;
    // Thirty stations, so that no contact repeats another's key.
    for (int i = 0; i < 10; ++i) {
      log.push_back(ContactBuilder().Call("K" + std::to_string(i) + "CW").Band(13).ModeName("CW").record());
    }
    for (int i = 0; i < 20; ++i) {
      log.push_back(ContactBuilder().Call("W" + std::to_string(i) + "PH").Band(13).ModeName("VOICE").record());
    }
    Log(log);
    session_.contest = ContestId::kFieldDay;
    h_.keys.Keys("2<enter>150w<enter>");
    Run([&] { RunSummarySheet(h_.platform, session_); });
    PrinterStream stream;
    stream.Feed(h_.printed.bytes());
    return stream.Pages();
  }
};

// The first run on the page whose text starts with `text`, or null.
const PrintedRun* RunOf(const PrintedPage& page, const std::string& text) {
  for (const PrintedRun& run : page.runs) {
    if (run.text.rfind(text, 0) == 0) return &run;
  }
  return nullptr;
}

TEST_F(SummaryPaperTest, FieldDayFormLiesOnOnePageInItsColumns) {
  std::vector<PrintedPage> pages = FieldDayPaper();
  ASSERT_EQ(pages.size(), 1u);
  const PrintedPage& page = pages[0];
  EXPECT_EQ(PaperFor(page), (Paper{612, 792}));

  struct {
    const char* text;
    int x;
    Pitch pitch;
    bool double_wide;
  } kCases[] = {
      {"ARRL FIELD DAY, 1991", 19 * kPica, Pitch::kPica, true},
      {"Field Day Call Used: W1AW", 2 * kPica, Pitch::kPica, false},
      {"Check if you began set-up", 4 * kCondensed, Pitch::kCondensed, false},
      {"Entry Class: (Check one only)", 2 * kPica, Pitch::kPica, false},
      {"((CW QSOs X 2)", 7 * kPica, Pitch::kPica, false},
      {"I certify that this station", 6 * kCondensed, Pitch::kCondensed, false},
      {"Date: _________ Signature:", 2 * kPica, Pitch::kPica, false},
      {"Printed by: DORVA CONTEST LOG", 3 * kCondensed, Pitch::kCondensed, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const PrintedRun* run = RunOf(page, c.text);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->x, c.x);
    EXPECT_EQ(run->pitch, c.pitch);
    EXPECT_EQ(run->double_wide, c.double_wide);
    EXPECT_FALSE(run->underline);
  }

  // The table: twelve lines one under another, each a single underlined
  // run of its 34 characters under the margin of 23 columns.
  std::vector<const PrintedRun*> table;
  for (const PrintedRun& run : page.runs) {
    if (run.underline) table.push_back(&run);
  }
  ASSERT_EQ(table.size(), 12u);
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i]->text);
    EXPECT_EQ(table[i]->x, 23 * kPica);
    EXPECT_EQ(table[i]->line, table[0]->line + static_cast<int>(i));
    EXPECT_EQ(table[i]->text.size(), 34u);
  }
  EXPECT_EQ(table[0]->text, "| BAND|      CW    ||    PHONE   |");
  EXPECT_EQ(table[5]->text, "|   20| 10   | 150W|| 20   | 150W|");

  // The printer codes leave nothing on the paper, the initialise code's
  // "@" and the underlining code's "-" among them.
  for (const PrintedRun& run : page.runs) {
    EXPECT_EQ(run.text.find_first_of("\x1b\x0e\x0f\x12@"), std::string::npos) << run.text;
    EXPECT_NE(run.text, "-");
  }
}

}  // namespace
}  // namespace dorva
