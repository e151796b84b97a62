// The blank ARRL and CQ entry forms: the whole byte stream of one form of
// every body against a golden file kept beside the test (printed lines one
// to a golden line, control bytes written as <n>), the titles that share a
// body, the lines that must fit the printer, a header and configuration of
// garbage bytes, and the contest numbers that choose the forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/log_files.h"
#include "common/records.h"
#include "common/station_config.h"
#include "platform/core/printer.h"
#include "reports/arrl_forms.h"
#include "reports/cq_forms.h"
#include "reports/summary_print.h"
#include "reports/summary_sheet.h"
#include "tests/reports/reports_support.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

// The printed bytes as a golden file holds them: a line end as a new line,
// every other byte below 32 or above 126, and "<" itself, as <n>.
std::string Visible(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else if (c < 32 || c > 126 || c == '<') {
      out += "<" + std::to_string(c) + ">";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(DORVA_GOLDEN_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// A station as the set-up and the logger store it, fields blank-padded.
SummaryInputs Station() {
  SummaryInputs in;
  in.call = Padded("W1AW", 10);
  in.year = "1991";
  in.name = Padded("Hiram Maxim", 35);
  in.street = Padded("225 Main St.", 35);
  in.city = Padded("Newington", 15);
  in.state = "CT";
  in.zip = Padded("06111", 10);
  in.codes = kDefaultCodes;
  return in;
}

std::string Print(SummaryFormPrinter form, const SummaryInputs& in, int contest) {
  MemoryPrinterSink sink;
  Printer printer(sink);
  {
    PrintLines out(printer, in.codes);
    form(out, in, contest);
  }
  return sink.bytes();
}

struct Form {
  const char* golden;
  SummaryFormPrinter print;
  int contest;
};

constexpr Form kForms[] = {
    {"vhf_january.txt", PrintVhfForm, 9},
    {"uhf.txt", PrintUhfForm, 5},
    {"rtty_roundup.txt", PrintRttyRoundupForm, 6},
    {"sweepstakes.txt", PrintSweepstakesForm, 8},
    {"international_dx.txt", PrintInternationalDxForm, 11},
    {"arrl_160.txt", PrintOneSixtyTenForm, 12},
    {"cq_world_wide_dx.txt", PrintCqWorldWideDxForm, 17},
    {"cq_160.txt", PrintCqOneSixtyForm, 18},
    {"cq_wpx.txt", PrintCqWpxForm, 19},
    {"cq_rtty.txt", PrintCqRttyForm, 20},
};

TEST(BlankFormsTest, EveryFormPrintsItsGoldenBytes) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.golden);
    const std::string golden = Golden(form.golden);
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Visible(Print(form.print, Station(), form.contest)), golden);
  }
}

// The lines of `bytes` between line ends, codes included.
std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  lines.push_back(bytes.substr(start));
  return lines;
}

// The forms that serve several contests print one body: only the title
// line differs, in its text and its column.
TEST(BlankFormsTest, TitlesThatShareABodyDifferOnlyInTheTitleLine) {
  struct {
    SummaryFormPrinter print;
    int contest;
    std::string title_line;
  } kCases[] = {
      {PrintVhfForm, 9, std::string(9, ' ') + "\x0eJANUARY VHF SWEEPSTAKES, 1991"},
      {PrintVhfForm, 3, std::string(10, ' ') + "\x0eJUNE ARRL VHF QSO PARTY, 1991"},
      {PrintVhfForm, 10, std::string(6, ' ') + "\x0eSEPTEMBER ARRL VHF QSO PARTY, 1991"},
      {PrintOneSixtyTenForm, 12, std::string(13, ' ') + "\x0e" "ARRL 160-METER CONTEST, 1991"},
      {PrintOneSixtyTenForm, 13, std::string(15, ' ') + "\x0e" "ARRL 10-METER CONTEST, 1991"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.contest);
    std::vector<std::string> lines = LinesOf(Print(c.print, Station(), c.contest));
    std::vector<std::string> first = LinesOf(Print(c.print, Station(), c.print == PrintVhfForm ? 9 : 12));
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.title_line);
    lines.erase(lines.begin() + 1);
    first.erase(first.begin() + 1);
    EXPECT_EQ(lines, first);
  }
}

// Counted as the printer counts them: bytes of 32 and above.
size_t Counted(std::string_view line) {
  size_t n = 0;
  for (char c : line) n += static_cast<unsigned char>(c) >= 32;
  return n;
}

// No line is broken by the printer's line width: each fits in 135 columns,
// and the International DX form, which keeps the width of 80, in 80.
TEST(BlankFormsTest, EveryLineFitsThePrinterWidth) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.golden);
    const size_t limit = form.print == PrintInternationalDxForm ? 80 : 135;
    size_t longest = 0;
    for (const std::string& line : LinesOf(Print(form.print, Station(), form.contest))) {
      longest = std::max(longest, Counted(line));
    }
    EXPECT_LE(longest, limit);
    EXPECT_GT(longest, 70u);
  }
}

// A header and a configuration of garbage: every code, text and zero byte
// that the files may hold prints as it reads, and nothing breaks a line.
TEST(BlankFormsTest, GarbageInTheHeaderAndConfigurationPrints) {
  std::string garbage;
  for (int i = 0; i < 256; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  ContestHeader header = DecodeHeader(garbage.substr(0, kHeaderLength));
  ConfigRecord config = DecodeConfig(garbage.substr(100, kConfigLength));
  const SummaryInputs in = SummaryInputsOf(header, config);
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.golden);
    const std::string bytes = Print(form.print, in, form.contest);
    EXPECT_NE(bytes.find(kPrintedByText), std::string::npos);
    EXPECT_NE(bytes.find(in.call), std::string::npos);
  }
  // Missing files read as zero bytes: blank fields and zero codes.
  const SummaryInputs none = SummaryInputsOf(ContestHeader{}, DecodeConfig(std::string(kConfigLength, '\0')));
  const std::string bytes = Print(PrintCqWpxForm, none, 19);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\r\n", 4));
  EXPECT_NE(bytes.find("Call Used: "), std::string::npos);
}

// From the chooser, each of these contest numbers prints its form at once
// from the header and configuration in the PATH: no question, nothing on
// the screen, and the contact log is never opened.
TEST(BlankFormsTest, TheContestNumberChoosesTheFormAndItPrintsAtOnce) {
  const struct {
    int contest;
    SummaryFormPrinter print;
  } kCases[] = {
      {3, PrintVhfForm},           {5, PrintUhfForm},          {6, PrintRttyRoundupForm},
      {8, PrintSweepstakesForm},   {9, PrintVhfForm},          {10, PrintVhfForm},
      {11, PrintInternationalDxForm}, {12, PrintOneSixtyTenForm}, {13, PrintOneSixtyTenForm},
      {17, PrintCqWorldWideDxForm}, {18, PrintCqOneSixtyForm},  {19, PrintCqWpxForm},
      {20, PrintCqRttyForm},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.contest);
    testing::Harness h;
    ReportsSession session;
    session.path = h.DataDir();
    ContestHeader header;
    header.own_call = "K1ABC";
    header.year = "1992";
    ASSERT_EQ(WriteHeaderFile(session.path + "/" + kHeaderName, header), FileOutcome::kOk);
    StationConfig config;
    config.codes = kDefaultCodes;
    config.name = "Ann Operator";
    ASSERT_EQ(WriteConfigFile(session.path + "/" + kConfigName, config), FileOutcome::kOk);
    session.contest = testing::ContestOfForm(c.contest);
    ASSERT_TRUE(session.contest);
    const std::string before = h.Dump();
    ASSERT_TRUE(h.Run([&] { RunSummarySheet(h.platform, session); }));
    EXPECT_EQ(h.printed.bytes(), Print(c.print, ReadSummaryInputs(h.platform, session), c.contest));
    EXPECT_NE(h.printed.bytes().find("Call Used: K1ABC"), std::string::npos);
    EXPECT_NE(h.printed.bytes().find("Ann Operator (K1ABC)"), std::string::npos);
    EXPECT_EQ(h.Dump(), before);
    EXPECT_FALSE(std::filesystem::exists(session.path + "/" + kContactLogName));
  }
}

}  // namespace
}  // namespace dorva
