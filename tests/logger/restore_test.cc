// Restoring a contest from its two files: the header's settings, every
// record replayed into the duplicate table and the chart counts, the sent
// information and the band and mode of the last contact, time-off records,
// damaged logs, and the time a long log takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <set>

#include "common/contact_number.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/text.h"
#include "logger/data_directory.h"
#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "logger/restoration.h"
#include "logger/setup.h"
#include "platform/core/files.h"
#include "logger/numbers.h"
#include "tests/support/contact_builder.h"
#include "tests/support/full_disk.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

// A record of the log: the call is the key's after its band and mode parts,
// the band and mode as their stored texts.
ContactRecord Contact(const std::string& key, const std::string& band, const std::string& mode,
                      int64_t number, const std::string& sent2 = "1A", const std::string& sent3 = "NH") {
  return testing::ContactBuilder()
      .Key(key)
      .Call(key.substr(4))
      .BandName(band)
      .ModeName(mode)
      .Number(number)
      .Sent(sent2, sent3)
      .record();
}

int64_t CountedContacts(const LoggerState& state) {
  int64_t total = 0;
  for (const auto& row : state.tallies.counts.cells) {
    for (int64_t n : row) total += n;
  }
  return total;
}

int64_t Cell(const LoggerState& state, int band, int mode) {
  for (size_t m = 0; m < kModeCodes.size(); ++m) {
    if (kModeCodes[m] == mode) return state.tallies.counts.cells[band - kFirstBand][m];
  }
  return -1;
}

// Keeps every text shown in the contact-number field while restoring.
class NumberField : public ScreenObserver {
 public:
  explicit NumberField(Screen& screen) : screen_(screen) { screen.SetObserver(this); }
  ~NumberField() override { screen_.SetObserver(nullptr); }
  void ScreenChanged() override { shown.insert(screen_.Text(12, 36, 5)); }
  std::set<std::string> shown;

 private:
  Screen& screen_;
};

struct RestoreFixture {
  Harness h;
  std::string dir = h.DataDir("CONTEST");
  LoggerState state;

  RestoreFixture() { state.data_dir = "C:\\CONTEST"; }
  void Append(const ContactRecord& record) {
    ASSERT_EQ(AppendContact(dir + "/DORVA-1.DTA", record), FileOutcome::kOk);
  }
  bool Restore() {
    h.keys.Press(' ');
    return h.Run([&] { RestoreContest(h.platform, state); });
  }
};

TEST(RestoreTest, RoundTripThroughTheStartupQuestion) {
  RestoreFixture f;
  ContestHeader header;
  header.own_call = "KA1ABCDEFG";
  header.contest = "FIELD DAY";
  header.exch2_name = "CLASS";
  header.exch3_name = "SECTION";
  header.year = "1991";
  header.printout = "Y";
  header.slots.fill("0");
  header.slots[9] = "3";
  ASSERT_EQ(WriteHeaderFile(f.dir + "/DORVA-2.DTA", header), FileOutcome::kOk);
  f.Append(Contact("1318W1AW", "20 Mtr", "CW", 1));
  f.Append(Contact("1312K1ABC", "20 Mtr", "VOICE", 2));
  f.Append(Contact("1857N2XYZ", "17 Mtr", "FM", 3, "2A", "VT"));
  f.Append(testing::TimeOffRecord());

  NumberField numbers(f.h.screen);
  f.h.keys.Press(' ').Press('y').Type("C:\\CONTEST").Enter().Press('y').Press(' ');
  // The replay ends on the check-off page of the contest, shown once.
  std::string page_title;
  f.h.keys.Do([&] { page_title = Trim(f.h.Text(1, 1, 80)); }).Press(' ');
  StartupResult result = StartupResult::kNewContest;
  ASSERT_TRUE(f.h.Run([&] { result = RunStartup(f.h.platform, f.state); }));
  EXPECT_EQ(page_title, "SECTION MULTIPLIER CHECK OFF LIST");
  EXPECT_EQ(result, StartupResult::kRestored);

  const LoggerState& s = f.state;
  EXPECT_EQ(s.settings.own_call, "KA1ABCDEFG");
  EXPECT_EQ(s.settings.contest, "FIELD DAY");
  EXPECT_EQ(s.settings.exch2_name, "CLASS");
  EXPECT_EQ(s.settings.exch3_name, "SECTION");
  EXPECT_EQ(s.settings.duping_rule, DupingRule::kNone);
  EXPECT_EQ(s.settings.printout, PrintoutAnswer::kNo);
  EXPECT_TRUE(s.generic);
  EXPECT_EQ(s.settings.fd_multiplier, 3);
  EXPECT_TRUE(s.paging.continuation);

  // The time-off record is no contact and takes no entry.
  const Tallies& t = s.tallies;
  EXPECT_EQ(t.contact_count, 3);
  EXPECT_EQ(t.dupes.size(), 3);
  EXPECT_EQ(t.dupes.Entry(0), "1318W1AW");
  EXPECT_EQ(t.dupes.Entry(1), "1312K1ABC");
  EXPECT_EQ(t.dupes.Entry(2), "1857N2XYZ");
  EXPECT_EQ(t.dupes.Find("1857N2XYZ", t.contact_count), 2);

  // Sent information, band and mode of the last contact, not of the time-off record.
  EXPECT_EQ(s.entry.sent2, "2A");
  EXPECT_EQ(s.entry.sent3, "VT");
  EXPECT_EQ(s.chart.band_code, 18);
  EXPECT_EQ(s.chart.band_name, "17 Mtr");
  EXPECT_EQ(s.chart.extra_band_label, "17 Mtr");
  EXPECT_EQ(s.chart.mode_code, 57);
  EXPECT_EQ(s.chart.mode_name, "FM");
  EXPECT_EQ(s.chart.extra_mode_name, "FM");

  EXPECT_EQ(Cell(s, 13, 18), 1);
  EXPECT_EQ(Cell(s, 13, 12), 1);
  EXPECT_EQ(Cell(s, 18, 57), 1);
  EXPECT_EQ(CountedContacts(s), 3);
  // The cell of the chart's cursor, the one highlighted.
  EXPECT_EQ(CellCount(t.counts, s.chart.band_code, s.chart.mode_code), 1);

  for (const char* number : {" 1   ", " 2   ", " 3   "}) {
    EXPECT_EQ(numbers.shown.count(number), 1u) << number;
  }
  EXPECT_EQ(f.h.Dump(), std::string(25, '\n'));
}

TEST(RestoreTest, BandComesFromTheBandTextWhenTheKeyHasNoBandPart) {
  struct {
    const char* key;
    const char* band;
    const char* mode;
    int band_code;
    const char* band_name;
    int mode_code;
    const char* mode_name;
  } kCases[] = {
      {"0000W1AW", "40 Mtr", "CW", 15, "40 Mtr", 18, "CW"},
      {"0018W1AW", "1.2 Mtr", "CW", 7, "1.25 Mtr", 18, "CW"},
      {"0012W1AW", "2 Mtr", "VOICE", 8, " 2 Mtr", 12, "VOICE"},
      {"0024W1AW", "3.4 GHz", "RTTY", 18, "3.4 GHz", 24, "RTTY"},
      {"0957W1AW", "6 Mtr", "ASCII", 9, " 6 Mtr", 43, "ASCII"},
      {"1800W1AW", "902 Cm", "PACK", 18, "902 Cm", 30, "PACK"},
      {"0400W1AW", "23 Cm", "SSTV", 4, "23 Cm", 36, "SSTV"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key + std::string(" ") + c.band);
    RestoreFixture f;
    f.Append(Contact(c.key, c.band, c.mode, 1));
    ASSERT_TRUE(f.Restore());
    const ChartPosition& chart = f.state.chart;
    EXPECT_EQ(chart.band_code, c.band_code);
    EXPECT_EQ(chart.band_name, c.band_name);
    EXPECT_EQ(chart.mode_code, c.mode_code);
    EXPECT_EQ(chart.mode_name, c.mode_name);
    EXPECT_EQ(chart.extra_band_label, c.band_code == 18 ? c.band_name : "EXTRA     ");
    EXPECT_EQ(chart.extra_mode_name, "OTHER");
    EXPECT_EQ(Cell(f.state, c.band_code, c.mode_code), 1);
  }
}

// One log whose records share some texts and differ in others: the key's
// band part, the band text or the mode text alone tells two records apart,
// and a text met again after others counts where it did the first time.
TEST(RestoreTest, RecordsOfOneLogKeepTheirOwnBandsAndModes) {
  struct Record {
    const char* key;
    const char* band;
    const char* mode;
  };
  const Record kLog[] = {
      {"1318W1AA", "20 Mtr", "CW"},   {"1518W1AB", "20 Mtr", "CW"}, {"1318W1AC", "20 Mtr", "VOICE"},
      {"0018W1AD", "1.2 Mtr", "CW"},  {"0018W1AE", "3.4 GHz", "CW"}, {"1318W1AF", "20 Mtr", "CW"},
      {"1518W1AG", "20 Mtr", "CW"},   {"0018W1AH", "1.2 Mtr", "CW"},
  };
  RestoreFixture f;
  int number = 0;
  for (const Record& r : kLog) f.Append(Contact(r.key, r.band, r.mode, ++number));
  ASSERT_TRUE(f.Restore());
  struct CellCase {
    int band, mode;
    int64_t count;
  };
  for (const CellCase c : {CellCase{13, 18, 2}, CellCase{15, 18, 2}, CellCase{13, 12, 1}, CellCase{7, 18, 2},
                           CellCase{18, 18, 1}}) {
    EXPECT_EQ(Cell(f.state, c.band, c.mode), c.count) << c.band << " " << c.mode;
  }
  EXPECT_EQ(CountedContacts(f.state), 8);
}

TEST(RestoreTest, FiftyContactsFillEntriesUpTo49) {
  RestoreFixture f;
  std::string all;
  for (int i = 1; i <= 50; ++i) all += EncodeContact(Contact("1318W" + std::to_string(i) + "AA", "20 Mtr", "CW", i));
  ASSERT_TRUE(WriteText(f.dir + "/DORVA-1.DTA", all));
  ASSERT_TRUE(f.Restore());
  EXPECT_EQ(f.state.tallies.contact_count, 50);
  EXPECT_EQ(f.state.tallies.dupes.Entry(49), "1318W50AA");
  EXPECT_EQ(f.state.tallies.dupes.Entry(0), "1318W1AA");
  EXPECT_EQ(f.state.tallies.dupes.Find("1318W50AA", 50), 49);
  EXPECT_EQ(f.state.tallies.dupes.Entry(50), "");
  EXPECT_EQ(Cell(f.state, 13, 18), 50);
}

TEST(RestoreTest, DamagedLogsRestoreWithoutHarm) {
  std::string two = EncodeContact(Contact("1318W1AW", "20 Mtr", "CW", 1)) +
                    EncodeContact(Contact("1318K1ABC", "20 Mtr", "CW", 2));
  std::string third = EncodeContact(Contact("1512N2XYZ", "40 Mtr", "VOICE", 3));
  std::string garbage;
  for (int i = 0; i < 87 * 5 + 13; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  struct {
    const char* name;
    std::string log;
    std::string header;
    int64_t count;
  } kCases[] = {
      {"record cut after its key", two + third.substr(0, 50), "", 2},
      {"a few stray bytes at the end", two + third.substr(0, 10), "", 2},
      {"garbage bytes", garbage, garbage.substr(0, 142), 5},
      {"zero bytes", std::string(87 * 3, '\0'), std::string(142, '\0'), 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    RestoreFixture f;
    ASSERT_TRUE(WriteText(f.dir + "/DORVA-1.DTA", c.log));
    if (!c.header.empty()) {
      ASSERT_TRUE(WriteText(f.dir + "/DORVA-2.DTA", c.header));
    }
    ASSERT_TRUE(f.Restore());
    EXPECT_EQ(f.state.tallies.contact_count, c.count);
    EXPECT_EQ(f.state.tallies.dupes.size(), c.count);
    EXPECT_GE(f.state.chart.band_code, 4);
    EXPECT_LE(f.state.chart.band_code, 18);
    EXPECT_NE(std::find(kModeCodes.begin(), kModeCodes.end(), f.state.chart.mode_code), kModeCodes.end());
    EXPECT_FALSE(f.state.chart.band_name.empty());
    EXPECT_FALSE(f.state.chart.mode_name.empty());
  }
}

// A crash or another program can leave part of a record at the end of the
// log. It is no contact: its call is not a duplicate, the band is the last
// whole contact's, the file stays as it is, and the next record goes where
// the torn one began.
TEST(RestoreTest, TornTailIsNoContactAndIsWrittenOver) {
  std::string two = EncodeContact(Contact("1318W1AW", "20 Mtr", "CW", 1)) +
                    EncodeContact(Contact("1318K1ABC", "20 Mtr", "CW", 2));
  std::string third = EncodeContact(Contact("1512N2XYZ", "40 Mtr", "VOICE", 3));
  RestoreFixture f;
  std::string log = f.dir + "/DORVA-1.DTA";
  ASSERT_TRUE(WriteText(log, two + third.substr(0, 49)));
  ASSERT_TRUE(f.Restore());
  EXPECT_EQ(f.state.tallies.contact_count, 2);
  EXPECT_EQ(f.state.tallies.dupes.size(), 2);
  EXPECT_EQ(f.state.tallies.dupes.Find("1512N2XYZ", f.state.tallies.contact_count), -1);
  EXPECT_EQ(f.state.chart.band_code, 13);
  EXPECT_EQ(f.h.FileBytes(log), two + third.substr(0, 49));
  ASSERT_EQ(AppendContact(log, DecodeContact(third)), FileOutcome::kOk);
  EXPECT_EQ(f.h.FileBytes(log), two + third);
}

// The next start and the reports look for the header beside the log.
TEST(RestoreTest, LogWithoutHeaderGetsAnEmptyHeaderFile) {
  RestoreFixture f;
  f.Append(Contact("1318W1AW", "20 Mtr", "CW", 1));
  ASSERT_FALSE(Exists(f.dir + "/DORVA-2.DTA"));
  ASSERT_TRUE(f.Restore());
  EXPECT_EQ(f.state.tallies.contact_count, 1);
  EXPECT_TRUE(IsRegularFile(f.dir + "/DORVA-2.DTA"));
  EXPECT_EQ(f.h.FileBytes(f.dir + "/DORVA-2.DTA"), "");
}

// The last contact's band and mode names outlive the block it was read in.
TEST(RestoreTest, LastContactInAnEarlierBlockThanTheLastRecordGivesTheNames) {
  RestoreFixture f;
  std::string all;
  for (int i = 1; i <= 4095; ++i) all += EncodeContact(Contact("1318W" + std::to_string(i), "20 Mtr", "CW", i));
  all += EncodeContact(Contact("1857N2XYZ", "17 Mtr", "FM", 4096));
  for (int i = 0; i < 3; ++i) all += EncodeContact(testing::TimeOffRecord());
  ASSERT_TRUE(WriteText(f.dir + "/DORVA-1.DTA", all));
  ASSERT_TRUE(f.Restore());
  EXPECT_EQ(f.state.tallies.contact_count, 4096);
  EXPECT_EQ(f.state.chart.band_name, "17 Mtr");
  EXPECT_EQ(f.state.chart.mode_name, "FM");
}

// A header that is no regular file, or a log too long to be one, is refused
// on the restoration screen before anything is read or waited on; the
// directory screen follows, and the restoration starts again in the
// directory chosen there.
TEST(RestoreTest, DataFilesThatCannotBeRestoredLeadBackToTheDirectoryScreen) {
  struct {
    const char* name;
    std::function<void(const std::string& dir)> spoil;
    const char* message;
  } kCases[] = {
      {"header is a pipe", [](const std::string& dir) { testing::MakeFifo(dir + "/DORVA-2.DTA"); },
       "DORVA-2.DTA in this directory is not a data file."},
      {"header is a folder", [](const std::string& dir) { MakeDirectories(dir + "/DORVA-2.DTA"); },
       "DORVA-2.DTA in this directory is not a data file."},
      // 64 GB of nothing: a sparse file costs no disk.
      {"log of 64 GB",
       [](const std::string& dir) { std::filesystem::resize_file(dir + "/DORVA-1.DTA", int64_t{64} << 30); },
       "DORVA-1.DTA is too large to be a contact log."},
      {"log one record too long",
       [](const std::string& dir) {
         std::filesystem::resize_file(dir + "/DORVA-1.DTA", (kMostContactRecords + 1) * kContactLength);
       },
       "DORVA-1.DTA is too large to be a contact log."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    RestoreFixture f;
    f.Append(Contact("1318W1AW", "20 Mtr", "CW", 1));
    c.spoil(f.dir);
    std::string other = f.h.DataDir("OTHER");
    ASSERT_EQ(AppendContact(other + "/DORVA-1.DTA", Contact("1312K1ABC", "20 Mtr", "VOICE", 1)), FileOutcome::kOk);
    ASSERT_EQ(AppendContact(other + "/DORVA-1.DTA", Contact("1312N2XYZ", "20 Mtr", "VOICE", 2)), FileOutcome::kOk);
    std::string message, directory;
    f.h.keys.Press(' ');
    f.h.keys.Do([&] { message = f.h.Dump(); });
    f.h.keys.Press(' ');
    f.h.keys.Do([&] { directory = f.h.Text(1, 30, 20); });
    f.h.keys.Type("C:\\OTHER").Enter().Press(' ');
    ASSERT_TRUE(f.h.Run([&] { RestoreContest(f.h.platform, f.state); }));
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_NE(message.find("RESTORING MEMORY"), std::string::npos);
    EXPECT_NE(message.find("Press any key to choose the directory again."), std::string::npos);
    EXPECT_EQ(directory, "SELECT THE DIRECTORY");
    EXPECT_EQ(f.state.data_dir, "C:\\OTHER");
    EXPECT_EQ(f.state.tallies.contact_count, 2);
    EXPECT_EQ(f.state.tallies.dupes.Entry(1), "1312N2XYZ");
  }
}

TEST(RestoreTest, EmptyDirectoryGivesABlankHeaderAndNoContacts) {
  RestoreFixture f;
  ASSERT_TRUE(f.Restore());
  EXPECT_EQ(f.state.settings.own_call, "");
  EXPECT_EQ(f.state.settings.contest, "");
  EXPECT_EQ(f.state.settings.exch2_name, "");
  EXPECT_EQ(f.state.settings.exch3_name, "");
  EXPECT_EQ(f.state.settings.duping_rule, DupingRule::kNone);
  EXPECT_EQ(f.state.tallies.contact_count, 0);
  EXPECT_EQ(f.state.tallies.dupes.size(), 0);
  EXPECT_EQ(f.state.chart.band_code, 4);
  EXPECT_EQ(f.state.chart.band_name, "23 Cm");
  EXPECT_EQ(f.state.chart.mode_code, 12);
  EXPECT_EQ(f.state.chart.mode_name, "VOICE");
  EXPECT_EQ(CountedContacts(f.state), 0);
}

// A Sweepstakes logged through the entry loop, stopped, and restored into a
// fresh state in the same directory, the way a restart after a crash does.
struct RestartFixture {
  Harness h;
  std::string dir = h.DataDir("CONTEST");
  std::string log = dir + "/DORVA-1.DTA";
  LoggerState state;

  RestartFixture() {
    state.data_dir = "C:\\CONTEST";
    state.settings.own_call = "W1XYZ";
    state.settings.contest = "NOVEMBER SWEEPSTAKES";
    state.settings.exch2_name = "NR-PREC";
    state.settings.exch3_name = "CK-SECTION";
    EXPECT_EQ(WriteHeaderFile(dir + "/DORVA-2.DTA", HeaderOfSettings(state.settings)), FileOutcome::kOk);
  }
  // The keys, in the notation of the scripted keys, on the main screen.
  void Log(std::string_view keys) {
    RedrawMainScreen(h.platform, state);
    h.keys.Wait(0.1).Keys(keys).Wait(0.1);
    h.Run([&] { RunEntryLoop(h.platform, state); });
  }
  // The power goes: a new run restores the contest (a key for the notice and
  // one for the check-off page) and shows the main screen as the logger does.
  void Restart() {
    state = LoggerState{};
    state.data_dir = "C:\\CONTEST";
    h.keys.Press(' ').Press(' ');
    ASSERT_TRUE(h.Run([&] { RestoreContest(h.platform, state); }));
    RedrawMainScreen(h.platform, state);
    ShowRestoredSerials(h.screen, state.entry, state.tallies.contact_count);
  }
  std::string Total() const { return Trim(h.Text(7, 63, 17)); }
  ContactRecord Record(int k) const {
    std::string bytes = h.FileBytes(log);
    if (bytes.size() < static_cast<size_t>(k) * kContactLength) return {};
    return DecodeContact(bytes.substr(static_cast<size_t>(k - 1) * kContactLength, kContactLength));
  }
  int64_t Records() const { return static_cast<int64_t>(h.FileBytes(log).size()) / kContactLength; }
};

// A time-off record takes a record number but no contact number, during the
// run and after a restart alike: the total reads the same, the next contact
// numbers on from the contacts, and the stations logged on both sides of
// the break and after the restart are still duplicates.
TEST(RestartTest, TimeOffIsNoContactBeforeOrAfterARestart) {
  RestartFixture f;
  f.Log("w1aa<enter>1a<enter>ct<enter><f6><f6>w2bb<enter>2b<enter>nh<enter>");
  ASSERT_EQ(f.Records(), 3);
  ASSERT_EQ(Trim(f.Record(2).call), "TIME-OFF");
  const std::string total_in_the_run = f.Total();
  EXPECT_EQ(total_in_the_run, "2");

  f.Restart();
  EXPECT_EQ(f.state.tallies.contact_count, 2);
  EXPECT_EQ(f.Total(), total_in_the_run);
  f.Log("n3cc<enter>3a<enter>epa<enter>");
  ASSERT_EQ(f.Records(), 4);
  EXPECT_EQ(Trim(f.Record(4).call), "N3CC");
  EXPECT_EQ(f.Record(4).number, " 3   ");
  EXPECT_EQ(f.Total(), "3");

  // Each one refused: no record more.
  for (const char* call : {"w1aa", "w2bb", "n3cc"}) {
    SCOPED_TRACE(call);
    f.Log(std::string(call) + "<enter>");
    EXPECT_EQ(f.h.Text(12, 63, 17), "  WORKED BEFORE  ");
    EXPECT_EQ(f.Records(), 4);
  }
}

// Serial numbers sent go on from the log after a restart, and the main
// screen says so until the next call sign; a sent item that merely starts
// with digits is sent as it was.
TEST(RestartTest, SerialNumbersGoOnFromTheLog) {
  struct {
    const char* name;
    const char* f8;  // the two sent items typed on F8
    std::array<const char*, 3> sent2;  // contacts 7 to 9
    const char* sent3;
    bool note;
  } kCases[] = {
      {"serial number alone", "#<enter>91ct<enter>", {"0007", "0008", "0009"}, "91CT", true},
      {"serial number and precedence", "#  a<enter>91ct<enter>", {"0007 A", "0008 A", "0009 A"}, "91CT", true},
      {"serial number in the 3rd item", "a<enter>#<enter>", {"A", "A", "A"}, nullptr, true},
      {"a fixed number", "1500<enter>91ct<enter>", {"1500", "1500", "1500"}, "91CT", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    RestartFixture f;
    std::string six = std::string("<f8>") + c.f8;
    for (const char* call : {"w1aa", "w2bb", "w3cc", "w4dd", "w5ee", "w6ff"}) six += std::string(call) + "<enter>1b<enter>ct<enter>";
    f.Log(six);
    ASSERT_EQ(f.Records(), 6);

    f.Restart();
    // On the restored main screen, through the idle passes; gone once a
    // call sign is started.
    std::string before, after;
    int before_fg = -1;
    f.h.keys.Wait(0.5).Do([&] {
      before = TrimRight(f.h.Text(24, 1, 80));
      before_fg = f.h.Fg(24, 1);
    });
    f.h.keys.Keys("w7gg<enter>").Do([&] { after = TrimRight(f.h.Text(24, 1, 80)); });
    f.h.keys.Keys("1b<enter>ct<enter>w8hh<enter>1b<enter>ct<enter>w9ii<enter>1b<enter>ct<enter>").Wait(0.1);
    f.h.Run([&] { RunEntryLoop(f.h.platform, f.state); });
    const std::string note = "Serial numbers go on from the log: the next contact is number 0007.";
    EXPECT_EQ(before, c.note ? note : "");
    if (c.note) {
      EXPECT_EQ(before_fg, kYellow);
    }
    EXPECT_EQ(after, "");
    ASSERT_EQ(f.Records(), 9);
    for (int k = 7; k <= 9; ++k) {
      SCOPED_TRACE(k);
      const ContactRecord r = f.Record(k);
      EXPECT_EQ(Trim(r.number), std::to_string(k));
      EXPECT_EQ(TrimRight(r.sent2), c.sent2[k - 7]);
      EXPECT_EQ(TrimRight(r.sent3), c.sent3 != nullptr ? std::string(c.sent3) : ZeroPadded(k, 4));
    }
  }
}

// A log of 10000 contacts, its last sent serial 10000 with its precedence:
// restoring it shows the five-digit numbers whole, keeps the sent text as
// stored, and the next contact logged carries number 10001.
TEST(RestoreTest, TenThousandContactsRestoreAndTheNextIsNumbered10001) {
  RestoreFixture f;
  std::string all;
  for (int i = 1; i <= 10000; ++i) {
    all += EncodeContact(Contact("1318W" + std::to_string(i), "20 Mtr", "CW", i, SerialDigits(i) + "A", "69WMA"));
  }
  ASSERT_EQ(all.substr(9999 * kContactLength + 67, 6), "10000A");
  ASSERT_EQ(all.substr(9999 * kContactLength + 79, 5), "10000");
  ASSERT_TRUE(WriteText(f.dir + "/DORVA-1.DTA", all));
  NumberField numbers(f.h.screen);
  ASSERT_TRUE(f.Restore());
  EXPECT_TRUE(numbers.shown.contains(" 9999"));
  EXPECT_TRUE(numbers.shown.contains("10000"));
  EXPECT_EQ(f.state.tallies.contact_count, 10000);
  EXPECT_EQ(f.state.entry.sent2, "10000A");

  f.state.settings.contest = "FIELD DAY";
  f.state.settings.exch2_name = "CLASS";
  f.state.settings.exch3_name = "SECTION";
  RedrawMainScreen(f.h.platform, f.state);
  f.h.keys.Wait(0.1).Type("K1ZZ\r1A\rCT\r").Wait(0.1);
  f.h.Run([&] { RunEntryLoop(f.h.platform, f.state); });
  const std::string after = f.h.FileBytes(f.dir + "/DORVA-1.DTA");
  ASSERT_EQ(after.size(), 10001u * kContactLength);
  EXPECT_EQ(after.substr(0, all.size()), all);
  const ContactRecord next = DecodeContact(after.substr(all.size()));
  EXPECT_EQ(next.call, "K1ZZ        ");
  EXPECT_EQ(next.number, "10001");
  EXPECT_EQ(f.state.tallies.contact_count, 10001);
}

// How long this takes is measured by the restoration benchmark, not here.
// Repeats of stations worked a thousand contacts before, blocks of the
// log apart, with breaks among the contacts: each repeat scores no Field
// Day points, and its key is found at the entry of the first contact.
TEST(RestoreTest, RepeatsBlocksApartScoreNothing) {
  RestoreFixture f;
  std::string all;
  std::vector<std::string> keys;  // by entry: the contacts alone
  int64_t repeats = 0;
  for (int i = 1; i <= 3000; ++i) {
    std::string key = "1318W" + std::to_string(i);
    if (i > 1000 && i % 5 == 0) {
      key = keys[static_cast<size_t>(i - 1000)];  // contact i - 999, itself no repeat
      ++repeats;
    }
    keys.push_back(key);
    all += EncodeContact(Contact(key, "20 Mtr", "CW", i));
    if (i % 401 == 0) all += EncodeContact(testing::TimeOffRecord());
  }
  ASSERT_TRUE(WriteText(f.dir + "/DORVA-1.DTA", all));
  ASSERT_TRUE(f.Restore());
  const int64_t contacts = static_cast<int64_t>(keys.size());
  EXPECT_EQ(f.state.tallies.dupes.size(), contacts);
  EXPECT_EQ(repeats, 400);
  EXPECT_EQ(f.state.score.field_day.contact_points, 2 * (contacts - repeats));
  EXPECT_EQ(f.state.tallies.dupes.Find("1318W1001", contacts), 1000);
  EXPECT_EQ(f.state.tallies.dupes.Find("1318W2001", contacts), 2000);
  // Contact 3000 repeats contact 2001.
  EXPECT_EQ(f.state.tallies.dupes.Find(keys.back(), contacts), 2000);
  EXPECT_EQ(f.state.tallies.dupes.Find(keys.back(), 2000), -1);
}

TEST(RestoreTest, HundredThousandRecordsAreAllReplayed) {
  RestoreFixture f;
  constexpr int kRecords = 100000;
  std::string all;
  all.reserve(static_cast<size_t>(kRecords) * kContactLength);
  for (int i = 1; i <= kRecords; ++i) {
    all += EncodeContact(Contact("1318W" + std::to_string(i), "20 Mtr", "CW", i));
  }
  ASSERT_TRUE(WriteText(f.dir + "/DORVA-1.DTA", all));
  ASSERT_TRUE(f.Restore());
  EXPECT_EQ(f.state.tallies.contact_count, kRecords);
  EXPECT_EQ(f.state.tallies.dupes.Entry(kRecords - 1), "1318W100000");
  EXPECT_EQ(Cell(f.state, 13, 18), kRecords);
}

}  // namespace
}  // namespace dorva
