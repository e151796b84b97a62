// The PDF printer: its pages and text as a PDF reader finds them (through
// poppler's pdftotext and pdfinfo), the paper each page gets, the pages
// finished kept for the next start when the program is killed, ending a
// long printout, and a destination that cannot be written, which leaves an
// older file whole.
#include "platform/print/pdf_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/files.h"
#include "platform/print/printer_sinks.h"
#include "tests/support/full_disk.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using namespace std::string_literals;
using testing::TempDir;

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A word on a page as poppler's pdftotext finds it, at the left end and
// the top of its box, in points; and the bottom of its box.
struct Word {
  int page;
  double x;
  double y;
  std::string text;
  double bottom;
};

std::string Attribute(const std::string& line, const std::string& name) {
  size_t at = line.find(name + "=\"");
  if (at == std::string::npos) return "";
  at += name.size() + 2;
  return line.substr(at, line.find('"', at) - at);
}

std::string Unescaped(std::string text) {
  for (auto [from, to] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, strlen(from), to);
  }
  return text;
}

std::vector<Word> Words(const std::string& pdf) {
  std::string html = Output("pdftotext -bbox -enc UTF-8 '" + pdf + "' - 2>&1");
  std::vector<Word> words;
  int page = -1;
  size_t start = 0;
  for (size_t end; (end = html.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = html.substr(start, end - start);
    if (line.find("<page ") != std::string::npos) ++page;
    size_t open = line.find("<word ");
    if (open == std::string::npos) continue;
    size_t text = line.find('>', open) + 1;
    words.push_back({page, std::stod(Attribute(line, "xMin")), std::stod(Attribute(line, "yMin")),
                     Unescaped(line.substr(text, line.find("</word>") - text)),
                     std::stod(Attribute(line, "yMax"))});
  }
  std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
    if (a.page != b.page) return a.page < b.page;
    if (std::abs(a.y - b.y) > 1) return a.y < b.y;
    return a.x < b.x;
  });
  return words;
}

// The page's lines, top to bottom, each its words left to right with one
// blank between them.
std::string PageText(const std::vector<Word>& words, int page) {
  std::string text;
  const Word* previous = nullptr;
  for (const Word& word : words) {
    if (word.page != page) continue;
    if (previous != nullptr) text += std::abs(previous->y - word.y) > 1 ? "\n" : " ";
    text += word.text;
    previous = &word;
  }
  return text;
}

// `text` with every run of blanks made one blank.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// The left end of the first word `text` on `page`, or -1.
double XOf(const std::vector<Word>& words, int page, const std::string& text) {
  for (const Word& word : words) {
    if (word.page == page && word.text == text) return word.x;
  }
  return -1;
}

// Where column `column` (1-based) of a pitch begins: a quarter inch in,
// then 7.2 points a pica column, 72/17 a condensed one.
constexpr double kPicaPoints = 7.2;
constexpr double kCondensedPoints = 72.0 / 17;
double Column(int column, double points = kPicaPoints) { return 18 + (column - 1) * points; }
// pdftotext gives positions to about a twentieth of a point.
constexpr double kNear = 0.05;

int PageCount(const std::string& pdf) {
  std::string info = Output("pdfinfo '" + pdf + "' 2>&1");
  size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class PdfPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PdfPrintingAvailable()) GTEST_SKIP() << "built without cairo";
  }
  // Prints `bytes` through the sink of "pdf:PATH" and ends the printout.
  std::string Print(const std::string& bytes, const std::string& name = "out.pdf") {
    std::string path = dir_.path() + "/" + name;
    std::unique_ptr<PrinterSink> sink = MakePrinterSink({PrinterDestination::kPdf, path});
    EXPECT_TRUE(sink->Write(bytes));
    EXPECT_TRUE(sink->Finish()) << sink->fault();
    // Keeps a copy to look at when asked: DORVA_PDF_SAMPLES=DIR.
    if (const char* samples = std::getenv("DORVA_PDF_SAMPLES")) {
      std::ofstream(std::string(samples) + "/" + name, std::ios::binary) << Bytes(path);
    }
    return path;
  }
  TempDir dir_;
};

// Every code the reports send, and some they never do.
TEST_F(PdfPrinterTest, EveryCodeGivesItsPagesAndText) {
  const std::string stream =
      "\x1b@\r\n"
      "   \x0e" "DOUBLE WIDE TITLE\r\n"
      "pica line after the title\r\n"
      "\x0f" "condensed words of the certification\x12\r\n"
      "\x1bl\x17\x1b-\x01| BAND|  CW |\r\n|  160|   7 |\x1b-\x00\x1bl\x00\r\n"
      "box \xc9\xcd\xcd\xbb \x81" "ber \xe1 \xb1\r\n"
      "unknown\x1bz codes\x1b*\x00\x02\x00\xff\xff skipped\r\n"
      "\f\x1b@second page\r\n"
      "\f\x1b@\f\x1b@fourth page after a blank one\r\n"
      "\f\x1b@"s;
  std::string pdf = Print(stream, "every-code.pdf");
  EXPECT_EQ(PageCount(pdf), 4);
  EXPECT_NE(Output("pdfinfo '" + pdf + "'").find("Creator:         DORVA CONTEST LOG\n"),
            std::string::npos);

  std::vector<Word> words = Words(pdf);
  std::string first = PageText(words, 0);
  for (const char* text :
       {"DOUBLE WIDE TITLE", "pica line after the title", "condensed words of the certification",
        "| BAND| CW |", "| 160| 7 |", "box ╔══╗ über ß ▒", "unknown codes skipped"}) {
    EXPECT_NE(first.find(text), std::string::npos) << text << " in\n" << first;
  }
  EXPECT_EQ(first.find('\x1b'), std::string::npos);
  // Each pitch keeps its own grid: the title after three pica blanks in
  // double-wide letters, the condensed words at 17 to the inch, the table
  // under its margin of 23 columns.
  EXPECT_NEAR(XOf(words, 0, "DOUBLE"), Column(4), kNear);
  EXPECT_NEAR(XOf(words, 0, "WIDE"), Column(4) + 7 * 2 * kPicaPoints, kNear);
  EXPECT_NEAR(XOf(words, 0, "words"), Column(11, kCondensedPoints), kNear);
  EXPECT_NEAR(XOf(words, 0, "BAND|"), Column(26), kNear);
  EXPECT_NEAR(XOf(words, 0, "160|"), Column(27), kNear);

  EXPECT_EQ(PageText(words, 1), "second page");
  EXPECT_EQ(PageText(words, 2), "");
  EXPECT_EQ(PageText(words, 3), "fourth page after a blank one");
}

TEST_F(PdfPrinterTest, PagesGetThePaperTheirLinesNeed) {
  std::string pdf = Print(std::string(80, 'N') + "\f\x0f" + std::string(136, 'C') + "\x12\f" +
                          std::string(136, 'W') + "\f", "paper.pdf");
  std::string info = Output("pdfinfo -f 1 -l 3 '" + pdf + "' 2>&1");
  EXPECT_NE(info.find("Page    1 size:  612 x 792 pts (letter)"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  612 x 792 pts (letter)"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    3 size:  1071 x 792 pts"), std::string::npos) << info;

  struct {
    int right;
    Paper paper;
  } kCases[] = {
      {0, {612, 792}},
      {80 * 17, {612, 792}},
      {80 * 17 + 1, {1071, 792}},
      {136 * 17, {1071, 792}},
      {136 * 2 * 17, {136 * 2 * 7.2 + 36, 792}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.right);
    PrintedPage page;
    page.right = c.right;
    Paper paper = PaperFor(page);
    EXPECT_NEAR(paper.width, c.paper.width, 1e-9);
    EXPECT_EQ(paper.height, c.paper.height);
  }
}

// The paper's edges are left unprinted, as a printer leaves them: the top
// line stands below the top edge, and a page printed down to the form's
// last line keeps every line, the last above the bottom edge.
TEST_F(PdfPrinterTest, LinesKeepOffThePapersEdges) {
  std::string full;
  for (int line = 1; line <= 66; ++line) {
    char text[8];
    std::snprintf(text, sizeof text, "L%02d", line);
    full += text + std::string(line < 66 ? "\r\n" : "\f");
  }
  std::string pdf = Print("FIRST\r\nSECOND\r\n" + std::string(38, '\n') + "FORTY\r\n\f" + full,
                          "edges.pdf");
  ASSERT_EQ(PageCount(pdf), 2);
  std::vector<Word> words = Words(pdf);
  auto find = [&words](int page, const std::string& text) {
    for (const Word& word : words) {
      if (word.page == page && word.text == text) return word;
    }
    ADD_FAILURE() << "no " << text << " on page " << page + 1;
    return Word{page, 0, 0, text, 0};
  };
  // No printer prints nearer than a sixth of an inch to the paper's edge.
  constexpr double kEdge = 12;
  constexpr double kPaperHeight = 792;

  // A page of the usual length: six lines to the inch.
  Word first = find(0, "FIRST");
  EXPECT_GE(first.y, kEdge);
  EXPECT_NEAR(find(0, "SECOND").y - first.y, 12, kNear);
  EXPECT_NEAR(find(0, "FORTY").y - first.y, 40 * 12, kNear);

  // The whole form: its 66 lines in order, evenly spaced, within the edges.
  std::string lines;
  for (int line = 1; line <= 66; ++line) {
    char text[8];
    std::snprintf(text, sizeof text, "%sL%02d", line > 1 ? "\n" : "", line);
    lines += text;
  }
  EXPECT_EQ(PageText(words, 1), lines);
  Word top = find(1, "L01"), bottom = find(1, "L66");
  EXPECT_GE(top.y, kEdge);
  EXPECT_LE(bottom.bottom, kPaperHeight - kEdge);
  EXPECT_NEAR((bottom.y - top.y) / 65, find(1, "L02").y - top.y, 0.1);
}

// The columns of a summary sheet stay in line on the page: the table under
// its margin, the score line under its rule, the double-wide title, the
// condensed certification beside pica lines.
TEST_F(PdfPrinterTest, FieldDaySheetKeepsItsColumns) {
  auto at = [](int column, const std::string& text) { return std::string(column - 1, ' ') + text; };
  std::string sheet = "\x1b@\r\n" + at(20, "\x0e" "ARRL FIELD DAY, 1991") + "\r\n\r\n" +
                      at(3, "Field Day Call Used: W1AW      ") + "Club or Group Name: ____\r\n\r\n" +
                      "\x0f" + at(5, "Check if you began set-up") + std::string(21, ' ') +
                      "Number of people partici-\r\n" +
                      at(5, "prior to 1800 UTC Saturday _____") + "\x12\r\n\r\n" +
                      "\x1bl\x17\x1b-\x01| BAND|      CW    ||    PHONE   |\r\n"
                      "|     | QSOs |POWER|| QSOs |POWER|\r\n"s;
  const char* bands[] = {"  160", "   80", "   40", "   20", "   15", "   10", "    6", "    2"};
  for (const char* band : bands) {
    std::string row = "|"s + band + "| " + (std::string(band) == "   20" ? "10" : "0");
    row.resize(13, ' ');
    row += "| B";
    row.resize(19, ' ');
    row += "|| " + std::string(std::string(band) == "   20" ? "20" : "0");
    row.resize(27, ' ');
    row += "| B";
    row.resize(33, ' ');
    sheet += row + "|\r\n";
  }
  sheet += "|     |      |     ||      |     |\r\n\x1b-\x00\x1bl\x00\r\n"s + at(11, " 15 ") +
           std::string(13, ' ') + " 20 " + std::string(17, ' ') + "2" + std::string(10, ' ') +
           " 100 \r\n" + at(8, "  _______         __________         __________   _____________") +
           "\r\n" + at(8, "((CW QSOs X 2) + (Phone QSOs X 1)) X Multiplier = Claimed Score") +
           "\r\n\r\n\x0f" + at(4, "Printed by: DORVA CONTEST LOG") + "\r\n\f\x1b@";
  std::string pdf = Print(sheet, "field-day.pdf");
  EXPECT_EQ(PageCount(pdf), 1);
  std::vector<Word> words = Words(pdf);
  std::string page = PageText(words, 0);
  for (const char* text : {"ARRL FIELD DAY, 1991", "Field Day Call Used: W1AW",
                           "| BAND| CW || PHONE |", "| 20| 10 | B || 20 | B |",
                           "| 2| 0 | B || 0 | B |", "Printed by: DORVA CONTEST LOG",
                           "((CW QSOs X 2) + (Phone QSOs X 1)) X Multiplier = Claimed Score"}) {
    EXPECT_NE(page.find(Collapsed(text)), std::string::npos) << text << " in\n" << page;
  }
  EXPECT_NEAR(XOf(words, 0, "ARRL"), Column(20), kNear);
  EXPECT_NEAR(XOf(words, 0, "FIELD"), Column(20) + 5 * 2 * kPicaPoints, kNear);
  EXPECT_NEAR(XOf(words, 0, "Check"), Column(5, kCondensedPoints), kNear);
  EXPECT_NEAR(XOf(words, 0, "Number"), Column(51, kCondensedPoints), kNear);
  EXPECT_NEAR(XOf(words, 0, "15"), Column(12), kNear);
  EXPECT_NEAR(XOf(words, 0, "100"), Column(61), kNear);
  EXPECT_NEAR(XOf(words, 0, "((CW"), Column(8), kNear);
  EXPECT_NEAR(XOf(words, 0, "Printed"), Column(4, kCondensedPoints), kNear);
  // Every line of the table starts under the margin.
  int rows = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    bool starts_line = i == 0 || std::abs(words[i - 1].y - words[i].y) > 1;
    if (!starts_line || words[i].text.front() != '|') continue;
    ++rows;
    EXPECT_NEAR(words[i].x, Column(24), kNear) << words[i].text;
  }
  EXPECT_EQ(rows, 11);  // two heads, eight bands, one blank row
}

TEST_F(PdfPrinterTest, FileIsWrittenWhenThePrintoutEnds) {
  std::string path = dir_.path() + "/log.pdf";
  {
    PdfPrinterSink sink(path);
    EXPECT_FALSE(Exists(path)) << "checking the destination leaves no file";
    sink.Write("QSO 0001\r\n");
    EXPECT_FALSE(Exists(path)) << "written as the printout ends, not before";
  }
  // A sink let go without Finish(), as when an error ends the program.
  EXPECT_EQ(Bytes(path).substr(0, 5), "%PDF-");
  EXPECT_EQ(PageText(Words(path), 0), "QSO 0001");

  // Nothing printed: an older file is left as it was, and none is made.
  std::ofstream(path, std::ios::trunc) << "older";
  {
    PdfPrinterSink sink(path);
    EXPECT_TRUE(sink.Finish());
  }
  EXPECT_EQ(Bytes(path), "older");
  std::string none = dir_.path() + "/none.pdf";
  { PdfPrinterSink sink(none); }
  EXPECT_FALSE(Exists(none));

  // Printed again: the file is replaced whole, no temporary file is left.
  {
    PdfPrinterSink sink(path);
    sink.Write("QSO 0002\r\n");
    EXPECT_TRUE(sink.Finish());
  }
  EXPECT_EQ(PageText(Words(path), 0), "QSO 0002");
  EXPECT_EQ(Output("ls '" + dir_.path() + "'"), "log.pdf\n");
}

// A program printing into `path` in a child process of its own, killed
// with SIGKILL as soon as it has printed `bytes` (so the file is never
// ended), or left printing until Kill().
class PrintingProgram {
 public:
  PrintingProgram(const std::string& path, const std::string& bytes) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      PdfPrinterSink sink(path);
      // A line at a time, as the reports send a log sheet.
      for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        end = end == std::string::npos ? bytes.size() : end + 1;
        sink.Write(std::string_view(bytes).substr(at, end - at));
        at = end;
      }
      (void)!write(ready[1], "!", 1);
      while (true) pause();  // as a program waits for a key
    }
    close(ready[1]);
    char c;
    ready_ = read(ready[0], &c, 1) == 1;
    close(ready[0]);
  }
  ~PrintingProgram() { Kill(); }
  bool ready() const { return ready_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

// The text of page `page` of Pages() as pdftotext finds it.
std::string PageTextOf(int page) {
  std::string text = "page " + std::to_string(page);
  for (int line = 0; line < 50; ++line) text += "\nW" + std::to_string(line) + " 599";
  return text;
}

// `count` finished pages, each a head and 50 lines, then `in_progress`.
std::string Pages(int count, const std::string& in_progress) {
  std::string bytes;
  for (int page = 1; page <= count; ++page) {
    bytes += "page " + std::to_string(page) + "\r\n";
    for (int line = 0; line < 50; ++line) bytes += "W" + std::to_string(line) + " 599\r\n";
    bytes += "\f";
  }
  return bytes + in_progress;
}

// A program killed in a printout leaves its PDF to the next start: the
// older file stays whole until then, and the next start completes the new
// one with every page that was finished, however few or many, and leaves
// out only the page that was being printed.
TEST_F(PdfPrinterTest, KilledPrintoutIsCompletedAtTheNextStart) {
  struct {
    int finished;
    std::string in_progress;
  } kCases[] = {
      {1, ""},
      {3, "the page being printed\r\n"},
      // More pages than are drawn behind the printout: the ones waiting to
      // be drawn are in the journal too.
      {300, "\x1b@W1XYZ 59"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.finished);
    std::string path = Print("an older printout\r\n", "log.pdf");
    const std::string older = Bytes(path);
    {
      PrintingProgram program(path, Pages(c.finished, c.in_progress));
      ASSERT_TRUE(program.ready());
      // While it prints, a program starting leaves its file alone.
      EXPECT_EQ(CompleteKilledPrintout(path), "");
      EXPECT_TRUE(Exists(JournalPathOf(path)));
      program.Kill();
    }
    EXPECT_EQ(Bytes(path), older);
    PdfPrinterSink next_start(path);
    EXPECT_EQ(PageCount(path), c.finished);
    std::vector<Word> words = Words(path);
    for (int page : {1, c.finished / 2 + 1, c.finished}) {
      EXPECT_EQ(PageText(words, page - 1), PageTextOf(page)) << page;
    }
    EXPECT_EQ(Output("ls -A '" + dir_.path() + "'"), "log.pdf\n") << "no journal, no temporary file";
  }
}

// A program killed before it finished a page leaves no journal: its start
// later keeps the older file.
TEST_F(PdfPrinterTest, ProgramKilledBeforeAnyPageIsFinishedLeavesTheOlderFile) {
  std::string path = Print("an older printout\r\n", "log.pdf");
  const std::string older = Bytes(path);
  {
    PrintingProgram program(path, "the first page, unfinished\r\n");
    ASSERT_TRUE(program.ready());
  }
  PdfPrinterSink next_start(path);
  EXPECT_EQ(Bytes(path), older);
  EXPECT_EQ(Output("ls -A '" + dir_.path() + "'"), "log.pdf\n");
}

// The file is drawn as the pages come: ending a long printout only draws
// its last few pages and ends the file, well within a second.
TEST_F(PdfPrinterTest, EndingALongPrintoutTakesUnderASecond) {
  std::string path = dir_.path() + "/log.pdf";
  const std::string bytes = Pages(1000, "the last page\r\n");
  PdfPrinterSink sink(path);
  for (size_t at = 0; at < bytes.size(); at += 4096) {
    ASSERT_TRUE(sink.Write(std::string_view(bytes).substr(at, 4096)));
  }
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(sink.Finish()) << sink.fault();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_EQ(PageCount(path), 1001);
  EXPECT_EQ(PageText(Words(path), 1000), "the last page");
  EXPECT_FALSE(Exists(JournalPathOf(path)));
}

// A disk that cannot take the new file leaves the older one, a valid PDF,
// as it was, and nothing beside it; the end of the printout says why.
TEST_F(PdfPrinterTest, AFullDiskKeepsTheOlderFileWhole) {
  std::string path = Print("an older printout\r\n", "log.pdf");
  const std::string older = Bytes(path);
  PdfPrinterSink sink(path);
  std::string many;
  for (int i = 0; i < 40; ++i) many += "page " + std::to_string(i) + " " + std::string(70, 'x') + "\r\n\f";
  {
    testing::FileSizeLimit limit(static_cast<int64_t>(older.size()));
    sink.Write(many);
    EXPECT_FALSE(sink.Finish());
  }
  EXPECT_EQ(sink.fault(), "cannot write the PDF file " + path + ": File too large");
  EXPECT_EQ(Bytes(path), older);
  EXPECT_EQ(Output("ls -A '" + dir_.path() + "'"), "log.pdf\n");
}

// The folder goes while the program runs: the end of the printout says why
// the file is not there.
TEST_F(PdfPrinterTest, FileThatCannotBeWrittenAtTheEndIsSaid) {
  std::string folder = dir_.path() + "/gone";
  std::string path = folder + "/log.pdf";
  ASSERT_EQ(std::system(("mkdir '" + folder + "'").c_str()), 0);
  PdfPrinterSink sink(path);
  sink.Write("QSO 0001\r\n");
  ASSERT_EQ(std::system(("rmdir '" + folder + "'").c_str()), 0);
  EXPECT_FALSE(sink.Finish());
  EXPECT_EQ(sink.fault(), "cannot write the PDF file " + path + ": No such file or directory");
}

TEST(PdfDestinationTest, DestinationThatCannotBeWrittenIsRefusedAtOnce) {
  TempDir dir;
  std::string missing = dir.path() + "/no such folder/out.pdf";
  struct {
    std::string path;
    std::string says;
  } kCases[] = {
      {missing, "cannot write the PDF file " + missing + ": No such file or directory"},
      {dir.path(), "cannot write the PDF file " + dir.path() + ": Is a directory"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    try {
      MakePrinterSink({PrinterDestination::kPdf, c.path});
      ADD_FAILURE() << "no error";
    } catch (const FatalError& e) {
      if (PdfPrintingAvailable()) {
        EXPECT_EQ(std::string(e.what()), c.says);
      } else {
        EXPECT_NE(std::string(e.what()).find("not available in this build"), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace dorva
