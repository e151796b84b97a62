// The contact list editor: the list's paging keys on logs of 5 and 100
// records, a torn or empty log, the item screen and both boxes, and the
// bytes of the record each correction writes, every other record left as
// it was; in a shared contest, the entry each correction sends.
#include "reports/contact_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/records.h"
#include "common/shared_contest.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "reports/export_log.h"
#include "tests/reports/reports_support.h"
#include "tests/support/fake_entry_stream.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

// A record with the log's widths written out by hand: key 18, call 12,
// date 9, time 4, band 7, mode 5, four exchanges of 6, number 5, spare 3.
std::string Record(const std::string& key, const std::string& call, const std::string& date,
                   const std::string& time, const std::string& band, const std::string& mode,
                   const std::string& r2, const std::string& r3, const std::string& s2,
                   const std::string& s3, const std::string& number) {
  // Adds w blanks and then cuts to w, so short text is blank-filled, long text loses its end and
  // "" becomes a blank field. The widths add up to 87 whatever is passed, which lets the tests
  // find record n at (n - 1) * kContactLength.
  auto pad = [](const std::string& s, size_t w) { return (s + std::string(w, ' ')).substr(0, w); };
  return pad(key, 18) + pad(call, 12) + pad(date, 9) + pad(time, 4) + pad(band, 7) +
         pad(mode, 5) + pad(r2, 6) + pad(r3, 6) + pad(s2, 6) + pad(s3, 6) + pad(number, 5) +
         "   ";
}

// Contact i, its number a blank and the digits, the five digits alone from
// 10000 on.
std::string Contact(int i, const std::string& key = "1318W1AW") {
  return Record(key, "W1AW", "17 Sep 91", "1423", "20 Mtr", "CW", "2A", "CT", "1A", "EMA",
                (i < 10000 ? " " : "") + std::to_string(i));
}

// Puts a log and a header on disk, then runs the editor on them with typed keys; the tests
// afterwards read the screen through h and the log's bytes from the file. The members must keep
// this order, because dir is made from h and log from dir.
struct EditorRun {
  Harness h;
  std::string dir = h.DataDir();
  std::string log = dir + "/" + kContactLogName;

  // Record n carries contact number n, so number 7 lies at 6 * kContactLength. With 0 records the
  // log exists but is empty, ready for a test to write its own. The checks are EXPECT because a
  // gtest ASSERT returns from its function, which a constructor does not allow.
  explicit EditorRun(int records, const std::string& key = "1318W1AW",
                     const std::string& contest = "", const std::string& rule = "") {
    std::string bytes;
    for (int i = 1; i <= records; ++i) bytes += Contact(i, key);
    EXPECT_TRUE(WriteText(log, bytes));
    ContestHeader header;
    header.exch2_name = "Class";
    header.exch3_name = "Section";
    header.contest = contest;
    header.duping_rule = rule;
    EXPECT_EQ(WriteHeaderFile(dir + "/" + kHeaderName, header), FileOutcome::kOk);
  }
  // The keys are queued before the editor starts. Many tests give keys that never leave the
  // editor, then check the screen as the last key left it.
  bool Run(const std::string& keys) {
    h.keys.Keys(keys);
    return h.Run([&] { RunContactEditor(h.platform, testing::SessionIn(dir)); });
  }
  // The contact number shown on a list row, blanks removed.
  std::string NumberOn(int row) const { return Trim(h.Text(row, 1, 5)); }
  int Beeps() const {
    int n = 0;
    for (const auto& s : h.speaker.sounds) n += s.kind == RecordingSpeaker::Sound::kBeep;
    return n;
  }
};

// A page is 20 records on rows 2 to 21, so the last page of 100 starts at 81. PgUp goes to later
// records and PgDn to earlier ones: from 81, PgDn gives 61. F1 puts the wanted record on the fifth
// row, so 50 starts the page at 46; 1 would start at -3 and is held at 1.
TEST(ContactEditorTest, ListKeysOnAHundredRecords) {
  const struct {
    const char* keys;
    int first;
    bool end_of_file;
  } kCases[] = {
      {"", 1, false},
      {"<end>", 81, true},
      {"<end><pgdn>", 61, false},
      {"<end><pgdn><pgup>", 81, true},
      {"<up>", 2, false},              // an arrow up shows one record later
      {"<up><up><down>", 2, false},
      {"<down>", 1, false},            // clamped at the first page
      {"<pgup>", 21, false},
      {"<pgup><down>", 20, false},
      {"<pgup><pgdn><pgdn>", 1, false},
      {"<end><up>", 81, true},         // clamped at the last page
      {"<pgup><pgup><home>", 1, false},
      {"<f1>50<enter>", 46, false},
      {"<f1>1<enter>", 1, false},
      {"<f1>999999999999999<enter>", 81, true},
      {"<f1>abc<enter>", 1, false},
  };
  // A new run for each case, so that paging starts from record 1 and not from where the case
  // before stopped.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    EditorRun run(100);
    run.Run(c.keys);
    EXPECT_EQ(run.NumberOn(2), std::to_string(c.first));
    EXPECT_EQ(run.NumberOn(21), std::to_string(c.first + 19));
    // Comparing the two truth values also fails a case where the words show on a page that is not
    // the last.
    EXPECT_EQ(run.h.Text(22, 68, 12) == " End of File", c.end_of_file);
  }
}

// Five records fit on one page, so the first page is also the last: no paging key may move the
// list, and the end mark stays throughout.
TEST(ContactEditorTest, ListScreenOfFiveRecords) {
  for (const char* keys : {"", "<home>", "<end>", "<up>", "<down>", "<pgup>", "<pgdn>"}) {
    SCOPED_TRACE(keys);
    EditorRun run(5);
    run.Run(keys);
    EXPECT_EQ(run.h.Text(1, 1, 80),
              " #    Call Sign    Band     Mode   Da/Mo    Time    Received       Sent         ");
    EXPECT_EQ(run.h.Fg(1, 1), 0);
    EXPECT_EQ(run.h.Bg(1, 1), 15);
    for (int row = 2; row <= 6; ++row) EXPECT_EQ(run.NumberOn(row), std::to_string(row - 1));
    // The list leaves out the year of the date. The first part fills columns 1 to 50, which puts
    // the dividers, byte 179, in columns 51 and 66.
    EXPECT_EQ(run.h.Text(2, 1, 80),
              std::string(" 1    W1AW         20 Mtr   CW     17 Sep   1423  ") + "\xb3" +
                  " 2A     CT    " + "\xb3" + " 1A     EMA   ");
    // Rows past the last record are blank but keep both dividers. The cast is needed where char is
    // signed: byte 179 would otherwise compare as -77.
    for (int row = 7; row <= 21; ++row) {
      EXPECT_EQ(run.h.Text(row, 1, 50), std::string(50, ' '));
      EXPECT_EQ(static_cast<uint8_t>(run.h.Text(row, 51, 1)[0]), 179);
      EXPECT_EQ(static_cast<uint8_t>(run.h.Text(row, 66, 1)[0]), 179);
    }
    EXPECT_EQ(run.h.Text(22, 1, 67),
              " PgUp PgDn \x18\x19 Home End  [Esc-Exit]  [F1-Where to]  [F2-Change]" +
                  std::string(5, ' '));
    EXPECT_EQ(run.h.Text(22, 68, 12), " End of File");
    // Column 69 is the E, as the mark begins with a blank. 28 is light red, 12, plus 16 for
    // blinking.
    EXPECT_EQ(run.h.Fg(22, 69), 28);
  }
}

TEST(ContactEditorTest, OtherKeysBeepAndEscReturns) {
  // The letter and F5 make the two beeps. Esc makes none: it ends the editor, which leaves the top
  // row blank.
  EditorRun run(5);
  EXPECT_TRUE(run.Run("x<f5><esc>"));
  EXPECT_EQ(run.Beeps(), 2);
  EXPECT_EQ(run.h.Text(1, 1, 80), std::string(80, ' '));
}

TEST(ContactEditorTest, TornEmptyAndMissingLogsPage) {
  {
    EditorRun run(3);
    // 40 bytes are less than one record of 87, so the log still counts three records, and asking
    // for number 4 is refused with the one beep.
    ASSERT_TRUE(WriteText(run.log, run.h.FileBytes(run.log) + std::string(40, '\x07')));
    run.Run("<end><up><f2>4<enter>");
    EXPECT_EQ(run.Beeps(), 1);  // the torn tail is no record
  }
  {
    EditorRun run(0);
    run.Run("<end><down>");
    EXPECT_EQ(run.h.Text(2, 1, 50), std::string(50, ' '));
    EXPECT_EQ(run.h.Text(22, 68, 12), " End of File");
  }
}

TEST(ContactEditorTest, AHundredThousandContactsPage) {
  EditorRun run(0);
  std::string bytes;
  // The records are all alike, so only a changed call can tell the last page from the first.
  for (int i = 0; i < 100000; ++i) bytes += Contact(1);
  // Offset 18 skips the key and lands on the call of the last record. Four characters replace
  // four, so the file's length and the record boundaries stay as they were.
  bytes.replace(bytes.size() - kContactLength + 18, 4, "LAST");
  ASSERT_TRUE(WriteText(run.log, bytes));
  run.Run("<end>");
  EXPECT_EQ(run.h.Text(21, 7, 4), "LAST");
  EXPECT_EQ(run.h.Text(22, 68, 12), " End of File");
  EditorRun back(0);
  ASSERT_TRUE(WriteText(back.log, bytes));
  back.Run("<end><home>");
  // After Home, row 21 holds record 20, whose call was not changed.
  EXPECT_EQ(back.h.Text(21, 7, 4), "W1AW");
}

TEST(ContactEditorTest, ItemScreenAndBoxes) {
  EditorRun run(10);
  // The final b opens the band box and leaves its question unanswered, so the item screen, the box
  // and the question can be checked together.
  run.Run("<f2>7<enter>b");
  EXPECT_EQ(run.h.Text(3, 1, 28), "Correcting Contact Number 7 ");
  EXPECT_EQ(run.h.Text(6, 1, 34), "(A) The CALL SIGN is .......: W1AW");
  EXPECT_EQ(run.h.Text(7, 1, 36), "(B) The BAND is ............: 20 Mtr");
  EXPECT_EQ(run.h.Text(10, 1, 39), "(E) The DATE is ............: 17 Sep 91");
  // The names in F and G come from the header's exch2_name and exch3_name. Dots fill the gap up to
  // column 28, so a longer name gets fewer of them and the colons stay in line.
  EXPECT_EQ(run.h.Text(11, 1, 32), "(F) The Class is ...........: 2A");
  EXPECT_EQ(run.h.Text(12, 1, 32), "(G) The Section is .........: CT");
  EXPECT_EQ(run.h.Text(16, 1, 26), "(J) Accept the new changes");
  EXPECT_EQ(run.h.Text(20, 1, 30), "What should the new BAND be ? ");
  // 218 and 217 are the top left and bottom right corners of the box. Choice n stands on row n +
  // 3, so fifteen bands end on row 18 and the frame closes on row 19.
  EXPECT_EQ(static_cast<uint8_t>(run.h.Text(2, 58, 1)[0]), 218);
  EXPECT_EQ(static_cast<uint8_t>(run.h.Text(19, 73, 1)[0]), 217);
  EXPECT_EQ(run.h.Fg(2, 58), 5);
  EXPECT_EQ(run.h.Text(3, 60, 11), "Choose one:");
  EXPECT_EQ(run.h.Text(7, 60, 12), "(4) 1.25 Mtr");
  EXPECT_EQ(run.h.Text(11, 60, 9), "(8) 12 Cm");
  EXPECT_EQ(run.h.Text(18, 60, 10), "(15) EXTRA");
  EXPECT_EQ(run.h.Fg(18, 60), 9);

  // A second run, because the first still waits at the band question. With eight modes the last
  // choice is on row 11 and the frame closes on row 12.
  EditorRun modes(10);
  modes.Run("<f2>7<enter>c");
  EXPECT_EQ(static_cast<uint8_t>(modes.h.Text(12, 73, 1)[0]), 217);
  EXPECT_EQ(modes.h.Text(5, 60, 8), "(2) Code");
  EXPECT_EQ(modes.h.Text(11, 60, 9), "(8) OTHER");
  EXPECT_EQ(modes.h.Text(20, 1, 30), "What should the new MODE be ? ");
}

TEST(ContactEditorTest, CorrectionsWriteOneWholeRecordAtItsPlace) {
  const std::string k = "17 Sep 91";
  const struct {
    const char* keys;
    std::string key_as_read;
    std::string written;
  } kCases[] = {
      {"ak1abc<enter>j", "1318W1AW",
       Record("1318K1ABC", "K1ABC", k, "1423", "20 Mtr", "CW", "2A", "CT", "1A", "EMA", " 7")},
      {"aabcdefghijklmn<enter>j", "1318W1AW",
       Record("1318ABCDEFGHIJ", "ABCDEFGHIJ", k, "1423", "20 Mtr", "CW", "2A", "CT", "1A", "EMA",
              " 7")},
      {"b4<enter>j", "1318W1AW",
       Record("0718W1AW", "W1AW", k, "1423", "1.2 Mtr", "CW", "2A", "CT", "1A", "EMA", " 7")},
      {"b15<enter>j", "1318W1AW",
       Record("1818W1AW", "W1AW", k, "1423", "EXTRA", "CW", "2A", "CT", "1A", "EMA", " 7")},
      {"b99<enter>c1<enter>j", "1318W1AW",
       Record("1312W1AW", "W1AW", k, "1423", "20 Mtr", "VOICE", "2A", "CT", "1A", "EMA", " 7")},
      {"c8<enter>j", "1318W1AW",
       Record("1357W1AW", "W1AW", k, "1423", "20 Mtr", "OTHER", "2A", "CT", "1A", "EMA", " 7")},
      {"b9<enter>c3<enter>j", "1300W1AW",
       Record("1200W1AW", "W1AW", k, "1423", "15 Mtr", "RTTY", "2A", "CT", "1A", "EMA", " 7")},
      {"d14:35<enter>j", "1318W1AW",
       Record("1318W1AW", "W1AW", k, "1435", "20 Mtr", "CW", "2A", "CT", "1A", "EMA", " 7")},
      {"d25:00<enter>09:30:15<enter>j", "1318W1AW",
       Record("1318W1AW", "W1AW", k, "0930", "20 Mtr", "CW", "2A", "CT", "1A", "EMA", " 7")},
      {"e18 Sep 91<enter>j", "1318W1AW",
       Record("1318W1AW", "W1AW", "18 Sep 91", "1423", "20 Mtr", "CW", "2A", "CT", "1A", "EMA",
              " 7")},
      {"f3a<enter>gnnjabcdefghijkl<enter>j", "1318W1AW",
       Record("1318W1AW", "W1AW", k, "1423", "20 Mtr", "CW", "3A", "NNJABC", "1A", "EMA", " 7")},
      {"a<enter>f<enter>j", "1318W1AW",
       Record("1318W1AW", "W1AW", k, "1423", "20 Mtr", "CW", "2A", "CT", "1A", "EMA", " 7")},
      {"gxx<enter>h", "1318W1AW",
       Record("1318W1AW", "W1AW", k, "1423", "20 Mtr", "CW", "2A", "CT", "1A", "EMA", " 7")},
      {"iy", "1318W1AW",
       Record("1318W1AW", "   DELETED", "", "", "", "", "", "", "", "", " 7")},
      {"ak1abc<enter>in", "1318W1AW", Contact(7)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    EditorRun run(10, c.key_as_read);
    std::string before = run.h.FileBytes(run.log);
    run.Run(std::string("<f2>7<enter>") + c.keys);
    std::string after = run.h.FileBytes(run.log);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(6 * kContactLength, kContactLength), c.written);
    EXPECT_EQ(after.substr(0, 6 * kContactLength), before.substr(0, 6 * kContactLength));
    EXPECT_EQ(after.substr(7 * kContactLength), before.substr(7 * kContactLength));
    // Back at the number prompt.
    EXPECT_EQ(run.h.Text(7, 33, 11), "(Q) to Quit");
  }
}

// A correction rewrites the contact's record alone: the radio's frequency
// stays with the record number, the file beside the log untouched. A band
// corrected to one the frequency is not in keeps the radio's reading in the
// file too, but the exports give the contact its corrected band alone.
TEST(ContactEditorTest, CorrectionsKeepTheRadiosFrequency) {
  const struct {
    const char* keys;
    const char* call;  // of record 7 after the correction
    const char* band;
    std::optional<int64_t> exported;  // the frequency the exports give it
  } kCases[] = {
      {"ak1abc<enter>j", "K1ABC", "20 Mtr", 14'017'000},
      // Moved to another band, the contact goes out on it without the
      // frequency of the band it was logged on.
      {"b12<enter>j", "W1AW", "40 Mtr", std::nullopt},
      {"b4<enter>ak1abc<enter>j", "K1ABC", "1.2 Mtr", std::nullopt},
      {"gxx<enter>h", "W1AW", "20 Mtr", 14'017'000},
      {"iy", "DELETED", "", 14'017'000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    EditorRun run(10);
    std::string frequencies;
    for (int i = 1; i <= 10; ++i) frequencies += "   140" + std::to_string(10 + i) + "000\n";
    ASSERT_EQ(frequencies.size(), 10u * 12);
    const std::string frequency_path = run.dir + "/DORVA-F.DTA";
    ASSERT_TRUE(WriteText(frequency_path, frequencies));
    run.Run(std::string("<f2>7<enter>") + c.keys);
    EXPECT_EQ(run.h.FileBytes(frequency_path), frequencies);
    ExportLog log = ReadExportLog(run.log, run.dir + "/" + kHeaderName, run.dir + "/none");
    bool visited = false;
    log.ForEach([&](int64_t number, const ExportRecord& record) {
      if (number != 7) return;
      visited = true;
      EXPECT_EQ(record.hertz, c.exported);
      EXPECT_EQ(Trim(record.call), c.call);
      EXPECT_EQ(Trim(record.band), c.band);
    });
    EXPECT_TRUE(visited);
  }
}

// The corrected key is the one the logger builds for the header's contest,
// so that the logger refuses the corrected call once it restores the log.
// The delete question is answered with one key. A key that is neither yes
// nor no is no answer: it beeps, the line under the question says what to
// press, and the question waits on; only then does Y delete or N keep.
TEST(ContactEditorTest, DeleteQuestionTakesYOrNAndAsksAgainForAnyOtherKey) {
  const std::string deleted = Record("1318W1AW", "   DELETED", "", "", "", "", "", "", "", "", " 7");
  const struct {
    const char* stray;   // keys that are no answer, one beep each
    int beeps;
    const char* answer;  // the key that answers
    bool deletes;
  } kCases[] = {
      {"", 0, "Y", true},        {"", 0, "y", true},
      {"", 0, "N", false},       {"", 0, "n", false},
      {"", 0, "<esc>", false},   {"<enter>", 1, "y", true},
      {"x", 1, "n", false},      {"x<enter>", 2, "y", true},
      {"<f3>1", 2, "n", false},  {" ", 1, "Y", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.stray) + "|" + c.answer);
    EditorRun run(10);
    const std::string before = run.h.FileBytes(run.log);
    std::string question, told, written_while_asking;
    run.h.keys.Keys(std::string("<f2>7<enter>i") + c.stray);
    run.h.keys.Do([&] {
      question = run.h.Text(21, 1, 54);
      told = TrimRight(run.h.screen.Row(22));
      written_while_asking = run.h.FileBytes(run.log);
    });
    run.Run(c.answer);
    const std::string after = run.h.FileBytes(run.log);
    EXPECT_EQ(question, "Are you sure you want to delete this entry ? (Y or N) ");
    EXPECT_EQ(told, *c.stray ? "Press Y to delete the entry, or N to keep it." : "");
    EXPECT_EQ(written_while_asking, before);
    EXPECT_EQ(run.Beeps(), c.beeps);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(6 * kContactLength, kContactLength), c.deletes ? deleted : Contact(7));
    EXPECT_EQ(after.substr(7 * kContactLength), before.substr(7 * kContactLength));
    EXPECT_EQ(run.h.Text(7, 33, 11), "(Q) to Quit");
  }
}

// The corrected key is the one the logger builds for the header's contest,
// so that the logger refuses the corrected call once it restores the log.
TEST(ContactEditorTest, CorrectedKeyFollowsTheContestOfTheHeader) {
  // For MY CONTEST the rule decides which halves of the key are used: 1 leaves both at 00, 2 fills
  // the band alone, as 0600, and 3 the mode alone, as 0012. A half that is not used is set to 00
  // and not carried over: TEST CONTEST turns 1318 into 1800.
  const struct {
    const char* contest;
    const char* rule;
    const char* keys;
    const char* key_as_read;
    const char* key;
  } kCases[] = {
      {"FIELD DAY", "", "b4<enter>c1<enter>j", "1318W1AW", "0712W1AW"},
      {"ARRL UHF CONTEST", "", "b3<enter>c3<enter>j", "1300W1AW", "0600W1AW"},
      {"MY CONTEST", "1", "b3<enter>j", "0000W1AW", "0000W1AW"},
      {"MY CONTEST", "2", "b3<enter>j", "1300W1AW", "0600W1AW"},
      {"MY CONTEST", "3", "b3<enter>c1<enter>j", "0018W1AW", "0012W1AW"},
      // The test disk's contest: the logger keys it by band alone.
      {"TEST CONTEST", "Y", "b15<enter>j", "1318W1AW", "1800W1AW"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.contest) + " " + c.keys);
    EditorRun run(10, c.key_as_read, c.contest, c.rule);
    run.Run(std::string("<f2>7<enter>") + c.keys);
    EXPECT_EQ(run.h.FileBytes(run.log).substr(6 * kContactLength, 18),
              (c.key + std::string(18, ' ')).substr(0, 18));
  }
}

TEST(ContactEditorTest, NumberPromptRefusesAndQuits) {
  EditorRun run(10);
  std::string before = run.h.FileBytes(run.log);
  // 0, 11, letters and 200 nines are refused; 7.5 is in range but no record
  // carries it; control and function keys are not typed.
  run.Run("<pgup><f2>0<enter>11<enter>abc<enter>7.5<enter>" + std::string(200, '9') +
          "<enter><c-a><f3>q<enter>");
  // One beep each for 0, 11, abc, 7.5 and the nines, so Ctrl-A and F3 are ignored without a sound.
  EXPECT_EQ(run.Beeps(), 5);
  EXPECT_EQ(run.NumberOn(2), "1");  // the page it left
  EXPECT_EQ(run.h.FileBytes(run.log), before);
}

TEST(ContactEditorTest, TheNumberIsSearchedInTheContactNumberField) {
  // Record 3 carries contact number 7, so 7 corrects the third record.
  EditorRun run(0);
  std::string bytes = Contact(1) + Contact(2) + Contact(7) + Contact(4) + Contact(5) +
                      Contact(6) + Contact(7) + Contact(8);
  ASSERT_TRUE(WriteText(run.log, bytes));
  run.Run("<f2>7<enter>iy");
  std::string after = run.h.FileBytes(run.log);
  EXPECT_EQ(after.substr(2 * kContactLength, 40).substr(18, 12), "   DELETED  ");
  EXPECT_EQ(after.substr(6 * kContactLength), bytes.substr(6 * kContactLength));
}

// A log of 10002 contacts: the list shows five-digit numbers whole, 10000
// finds its own record (not contact 1000's), and deleting it keeps the
// number "10000" in its field.
TEST(ContactEditorTest, FiveDigitNumbersAreShownFoundAndKeptWhole) {
  EditorRun run(10002);
  std::string before = run.h.FileBytes(run.log);
  run.Run("<f1>9987<enter>");
  EXPECT_EQ(run.h.Text(18, 1, 6), " 9999 ");
  EXPECT_EQ(run.h.Text(19, 1, 6), "10000 ");
  EXPECT_EQ(run.h.Text(21, 1, 6), "10002 ");
  EditorRun deleting(10002);
  std::string heading;
  deleting.h.keys.Keys("<f2>10000<enter>").Do([&] { heading = deleting.h.Text(3, 1, 32); });
  deleting.Run("iy<enter>");
  EXPECT_EQ(heading, "Correcting Contact Number 10000 ");
  std::string after = deleting.h.FileBytes(deleting.log);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(9999 * kContactLength, kContactLength),
            Record("1318W1AW", "   DELETED", "", "", "", "", "", "", "", "", "10000"));
  EXPECT_EQ(after.substr(0, 9999 * kContactLength), before.substr(0, 9999 * kContactLength));
  EXPECT_EQ(after.substr(10000 * kContactLength), before.substr(10000 * kContactLength));
}

// The editor as position A of a shared contest on a link in memory; the
// contest's position reads the stream before the editor opens unless a test
// says otherwise.
struct SharedEditorRun : EditorRun {
  // The stream comes before the share that is built on it, and dir is ready by then because the
  // base is constructed first.
  testing::FakeEntryStream stream;
  SharedContest share{stream, "A"};
  ReportsSession session = testing::SessionIn(dir);

  explicit SharedEditorRun(int records) : EditorRun(records) {
    share.LocalReady();
    // The session points at a member of this object, so a copy of the struct would still point at
    // the original's share. The matching share_path is what makes corrections in this directory go
    // to the stream.
    session.share = &share;
    session.share_path = dir;
  }
  // Hides the base's Run, which makes a session without a share; this one passes the session that
  // has it.
  void Run(const std::string& keys) {
    h.keys.Keys(keys);
    h.Run([&] { RunContactEditor(h.platform, session); });
  }
  std::string RecordOnDisk(int64_t record) const {
    return h.FileBytes(log).substr(static_cast<size_t>(record - 1) * kContactLength, kContactLength);
  }
};

// Record 3 carries contact number 7: the entry names the record's place in
// the log, as the logger numbers its entries.
TEST(ContactEditorShareTest, ACorrectionGoesAtOnceAsTheRecordOfThePosition) {
  SharedEditorRun run(0);
  ASSERT_TRUE(WriteText(run.log, Contact(1) + Contact(2) + Contact(7) + Contact(4) + Contact(5) +
                                     Contact(6) + Contact(8) + Contact(9)));
  run.stream.Joined(1);
  run.stream.Entry(1, EncodeSharedRecord({"A", 3, Contact(7)}));
  run.stream.CaughtUp(1);
  run.Run("<f2>7<enter>ak1abc<enter>j");
  ASSERT_EQ(run.RecordOnDisk(3).substr(18, 5), "K1ABC");
  ASSERT_EQ(run.stream.added.size(), 1u);
  EXPECT_EQ(run.stream.added[0].connection, 1u);
  // The stream's entry of record 3 carries no version (an older position's):
  // the correction goes as version 1.
  EXPECT_EQ(DecodeSharedRecord(run.stream.added[0].fields),
            (SharedRecord{"A", 3, run.RecordOnDisk(3), 1}));
  EXPECT_EQ(run.h.Text(24, 1, 35), "Shared as A: up, 1 correction sent ");
}

// What the stream already holds goes no second time: a contact restored
// unchanged, and the same correction made twice.
TEST(ContactEditorShareTest, WhatTheStreamHoldsIsNotSentAgain) {
  SharedEditorRun run(10);
  run.stream.Joined(1);
  for (int k = 1; k <= 10; ++k) run.stream.Entry(1, EncodeSharedRecord({"A", k, Contact(k)}));
  run.stream.CaughtUp(1);
  // H and J both return to the number prompt, so the second F2 is ignored there and the third
  // contact needs only its number.
  run.Run("<f2>7<enter>h<f2>7<enter>ak1abc<enter>j7<enter>ak1abc<enter>j");
  ASSERT_EQ(run.stream.added.size(), 1u);
  EXPECT_EQ(DecodeSharedRecord(run.stream.added[0].fields)->record, 7);
}

TEST(ContactEditorShareTest, ADownShareSaysSoAndTheCorrectionGoesWhenItIsBack) {
  SharedEditorRun run(10);
  run.stream.Down(0, "Connection refused");
  run.h.keys.Keys("<f2>7<enter>ak1abc<enter>j");
  run.h.keys.Do([&] {
    // Still down: on disk only, and the screen says where it stands.
    EXPECT_EQ(run.RecordOnDisk(7).substr(18, 5), "K1ABC");
    EXPECT_TRUE(run.stream.added.empty());
  });
  run.h.keys.Keys("q<enter>").Wait(0.1);
  run.h.keys.Do([&] {
    EXPECT_EQ(run.h.Text(24, 1, 79),
              Fit("Shared as A: DOWN, corrections go when it is back (Connection refused)", 79));
    EXPECT_EQ(run.h.Fg(24, 1), 12);
    run.stream.Joined(2);
    run.stream.Entry(2, EncodeSharedRecord({"A", 7, Contact(7)}));
    run.stream.CaughtUp(2);
  });
  run.h.keys.Wait(0.1);
  run.Run("");
  ASSERT_EQ(run.stream.added.size(), 1u);
  EXPECT_EQ(run.stream.added[0].connection, 2u);
  EXPECT_EQ(DecodeSharedRecord(run.stream.added[0].fields), (SharedRecord{"A", 7, run.RecordOnDisk(7), 1}));
  EXPECT_EQ(run.h.Text(24, 1, 35), "Shared as A: up, 1 correction sent ");
}

// A full server: the correction is on disk and queued once; the row says
// the server holds it back, in red, until the server takes it.
TEST(ContactEditorShareTest, AFullServerIsShownAndTheCorrectionWaitsOnce) {
  SharedEditorRun run(10);
  run.stream.Joined(1);
  run.stream.CaughtUp(1);
  run.h.keys.Keys("<f2>7<enter>ak1abc<enter>j");
  run.h.keys.Do([&] { run.stream.Held(1, "server full"); });
  run.h.keys.Keys("q<enter>").Wait(0.1);
  run.h.keys.Do([&] {
    EXPECT_EQ(run.RecordOnDisk(7).substr(18, 5), "K1ABC");
    EXPECT_EQ(run.stream.added.size(), 1u);
    EXPECT_EQ(run.h.Text(24, 1, 79),
              Fit("Shared as A: ENTRIES HELD, corrections go when it takes them (server full)", 79));
    EXPECT_EQ(run.h.Fg(24, 1), 12);
    run.stream.Held(1, "");
  });
  run.h.keys.Wait(0.1);
  run.Run("");
  EXPECT_EQ(run.stream.added.size(), 1u) << "the link tries it again, not the editor";
  EXPECT_EQ(run.h.Text(24, 1, 35), "Shared as A: up, 1 correction sent ");
}

// A logger of position A runs: the editor says the name is in use, keeps
// the correction on disk, and sends it once the name is free.
TEST(ContactEditorShareTest, ANameInUseElsewhereHoldsTheCorrectionUntilItIsFree) {
  SharedEditorRun run(10);
  run.stream.Refused(1, "another position is sharing under this name");
  run.h.keys.Keys("<f2>7<enter>ak1abc<enter>jq<enter>").Wait(0.1);
  run.h.keys.Do([&] {
    EXPECT_EQ(run.RecordOnDisk(7).substr(18, 5), "K1ABC");
    EXPECT_TRUE(run.stream.added.empty());
    EXPECT_EQ(run.h.Text(24, 1, 79), Fit("Shared as A: NAME IN USE elsewhere, corrections go when it is free", 79));
    EXPECT_EQ(run.h.Fg(24, 1), 12);
    run.stream.Joined(2);
    run.stream.CaughtUp(2);
  });
  run.h.keys.Wait(0.1);
  run.Run("");
  ASSERT_EQ(run.stream.added.size(), 1u);
  EXPECT_EQ(run.stream.added[0].connection, 2u);
  EXPECT_EQ(DecodeSharedRecord(run.stream.added[0].fields), (SharedRecord{"A", 7, run.RecordOnDisk(7), 1}));
}

// Without a share the editor's screen has no share row; a share of another
// directory sends nothing from this one and says so.
TEST(ContactEditorShareTest, NothingGoesWithoutTheShareOfThisDirectory) {
  EditorRun plain(10);
  plain.Run("<f2>7<enter>ak1abc<enter>jq<enter>");
  EXPECT_EQ(plain.h.FileBytes(plain.log).substr(6 * kContactLength + 18, 5), "K1ABC");
  EXPECT_EQ(plain.h.Text(24, 1, 80), std::string(80, ' '));

  SharedEditorRun run(10);
  run.stream.Joined(1);
  run.stream.CaughtUp(1);
  // The share is up, so the other directory is the one reason left for sending nothing. The
  // correction still reaches the disk.
  run.session.share_path = run.h.DataDir("other");
  run.Run("<f2>7<enter>ak1abc<enter>jq<enter>");
  EXPECT_EQ(run.RecordOnDisk(7).substr(18, 5), "K1ABC");
  EXPECT_TRUE(run.stream.added.empty());
  EXPECT_EQ(run.h.Text(24, 1, 38), "Not shared here: A is the position of ");
}

// Hours and minutes need two digits each, so 9:05 is refused. Seconds are dropped from the stored
// form but still checked: 14:35:00 becomes 1435, while 12:30:61 is refused.
TEST(ContactEditorTest, StoredTimeForms) {
  const struct {
    const char* typed;
    const char* stored;  // nullptr: refused
  } kCases[] = {{"1435", "1435"},   {"14:35", "1435"}, {"14:35:00", "1435"}, {"00:00:00", "0000"},
                {"23:59", "2359"},  {"24:00", nullptr}, {"12:60", nullptr},  {"9:05", nullptr},
                {"12:30:61", nullptr}, {"AB:CD", nullptr}, {"14-35", nullptr}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    std::optional<std::string> stored = StoredTime(c.typed);
    if (c.stored == nullptr) {
      EXPECT_FALSE(stored);
    } else {
      EXPECT_EQ(stored, std::optional<std::string>(c.stored));
    }
  }
}

}  // namespace
}  // namespace dorva
