// The document printer: the warning screen, the bytes that reach the
// printer, Esc, where a document is looked for, and a document or printer
// that fails; and the DOCS & TEXT page's entries reaching it.
#include "reports/documents.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "reports/menus.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

// Two folders take part: the session's PATH and a separate one for the installed documents, which
// Print hands over as the only fallback. Every byte sent to the printer gathers in h_.printed and
// stays there until it is cleared.
class DocumentsTest : public ::testing::Test {
 protected:
  DocumentsTest() {
    session_.path = h_.DataDir();
    installed_ = h_.DataDir("installed");
  }
  void Put(const std::string& folder, const char* name, std::string_view bytes) {
    ASSERT_TRUE(WriteText(folder + "/" + name, bytes));
  }
  // Prints `document` with the keys typed; true when it returned by itself.
  bool Print(const Document& document, std::string_view keys) {
    h_.keys.Keys(keys);
    return h_.Run([&] { PrintDocument(h_.platform, session_, {installed_}, document); });
  }

  Harness h_;
  ReportsSession session_;
  std::string installed_;
};

TEST_F(DocumentsTest, WarningScreenTellsThePagesAndEveryLineEndsInCrLf) {
  // The four lines end in a bare line feed, in CR LF, in nothing but a break, and in no break at
  // all. Each must reach the printer with exactly one CR LF, so the CR already there is not
  // doubled. The page count on the screen is not taken from this text: four short lines are still
  // announced as 4 pages.
  Put(session_.path, "FEATURES.TXT", "First line\nSecond, CR LF\r\n\nLast without a break");
  h_.keys.Do([&] {
    EXPECT_EQ(h_.Text(10, 27, 31), "This printout is 4 page(s) long");
    EXPECT_EQ(h_.screen.Row(21), "Turn on the printer and align the paper");
    EXPECT_EQ(h_.screen.Row(23), "Press any key to continue ... or Esc to cancel");
    // Nothing may reach the printer while the warning still waits for its key.
    EXPECT_EQ(h_.printed.bytes(), "");
  });
  EXPECT_TRUE(Print(DocumentOf('A'), "x"));
  EXPECT_EQ(h_.printed.bytes(), "First line\r\nSecond, CR LF\r\n\r\nLast without a break\r\n");
}

TEST_F(DocumentsTest, EscPrintsNothingAndAnEmptyDocumentSendsNothing) {
  Put(session_.path, "CARD.TXT", "A line\n");
  EXPECT_TRUE(Print(DocumentOf('C'), "<esc>"));
  EXPECT_EQ(h_.printed.bytes(), "");

  Put(session_.path, "UTC.TXT", "");
  EXPECT_TRUE(Print(DocumentOf('J'), "<enter>"));
  // An empty document has no lines, so not even a closing CR LF is sent, although the warning
  // announces one page.
  EXPECT_EQ(h_.printed.bytes(), "");
  EXPECT_EQ(h_.Text(10, 27, 31), "This printout is 1 page(s) long");
}

TEST_F(DocumentsTest, ThePathComesBeforeTheInstalledDocuments) {
  Put(installed_, "DORVALOG.DOC", "installed\n");
  EXPECT_TRUE(Print(DocumentOf('M'), "y"));
  EXPECT_EQ(h_.printed.bytes(), "installed\r\n");
  // One character wider than the other checks of this row, because 30 has two digits.
  EXPECT_EQ(h_.Text(10, 27, 32), "This printout is 30 page(s) long");

  // The printed bytes would otherwise pile up, and the second comparison would see both printings.
  // The installed copy stays in place, so the new text proves which folder is searched first.
  h_.printed.clear();
  Put(session_.path, "DORVALOG.DOC", "from the PATH\n");
  EXPECT_TRUE(Print(DocumentOf('M'), "y"));
  EXPECT_EQ(h_.printed.bytes(), "from the PATH\r\n");
}

TEST_F(DocumentsTest, AMissingDocumentIsNamedAndTheKeyReturns) {
  struct {
    const char* why;
    std::string path;
  } kCases[] = {
      {"missing from a PATH that exists", h_.DataDir()},
      {"a PATH that is a file", h_.DataDir() + "/CCR&CDC.TXT"},
      {"a PATH that does not exist", h_.home.path() + "/nowhere"},
  };
  Put(session_.path, "CCR&CDC.TXT", "");  // the file standing in for a PATH
  std::remove((installed_ + "/CCR&CDC.TXT").c_str());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    session_.path = c.path;
    if (c.path == h_.DataDir()) std::remove((c.path + "/CCR&CDC.TXT").c_str());
    // The y accepts the warning screen, the check then reads the notice, and the Enter given to
    // Print closes it.
    h_.keys.Keys("y");
    h_.keys.Do([&] {
      EXPECT_NE(h_.Dump().find("CCR&CDC.TXT"), std::string::npos) << h_.Dump();
      EXPECT_NE(h_.Dump().find("neither in the PATH nor among the installed documents"),
                std::string::npos);
    });
    EXPECT_TRUE(Print(DocumentOf('G'), "<enter>"));
    EXPECT_EQ(h_.printed.bytes(), "");
  }
}

TEST_F(DocumentsTest, APrinterThatFailsIsToldAndTheLinesStop) {
  Put(session_.path, "SUGGEST.TXT", "one\ntwo\n");
  h_.printed.Fail("out of paper");
  h_.keys.Keys("y");
  h_.keys.Do([&] { EXPECT_NE(h_.Dump().find("out of paper"), std::string::npos) << h_.Dump(); });
  EXPECT_TRUE(Print(DocumentOf('H'), "<enter>"));
  EXPECT_EQ(h_.printed.bytes(), "");
  // The failure does not stick: once the notice has been closed the printer reports itself ready
  // again.
  EXPECT_TRUE(h_.printer.ok());
}

TEST_F(DocumentsTest, TheDocsPageEntriesPrintTheirDocuments) {
  Put(installed_, "CWSHEET.TXT", "dit dah\n");
  // The menus take the fallback folders from the session, where Print passes them as an argument.
  session_.document_folders = {installed_};
  h_.keys.Keys("k");
  h_.keys.Do([&] { EXPECT_EQ(h_.Text(10, 27, 31), "This printout is 1 page(s) long"); });
  // The y starts the printing and the q leaves the page, without which RunMenus would not return.
  h_.keys.Keys("yq");
  EXPECT_TRUE(h_.Run([&] { RunMenus(h_.platform, session_, Page::kDocsAndText); }));
  EXPECT_EQ(h_.printed.bytes(), "dit dah\r\n");
}

// The documents shipped with the project: every one is there, fits the
// printer's 80 columns and names the project as its maker.
TEST(ShippedDocumentsTest, EveryDocumentIsShipped) {
  Harness h;
  ReportsSession session;
  session.path = h.DataDir();
  for (const Document& document : kDocuments) {
    SCOPED_TRACE(document.file);
    // No document was put into this PATH, so each one has to be found in the project's own
    // documents folder.
    std::string path = FindDocument(h.drives, session, {DORVA_DOCUMENTS_SOURCE}, document);
    ASSERT_FALSE(path.empty());
    std::optional<std::vector<std::string>> lines = ReadLines(path);
    // Both halves are needed before lines->back() below: a file that could not be read gives no
    // value, and an empty one has no last line.
    ASSERT_TRUE(lines && !lines->empty());
    for (const std::string& line : *lines) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(lines->back(), "Made by the DORVA CONTEST LOG project.");
  }
}

}  // namespace
}  // namespace dorva
