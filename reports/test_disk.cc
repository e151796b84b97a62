// The test disk's screens and records. Old files of a contest on drive A:
// are replaced whole after the user agrees, so no record of an earlier run
// is left after the last new one, and until the new ones are done the old
// ones stay as they were. The progress screen shows the values of
// the contact written before, as the values of this pass are drawn after it.
#include "reports/test_disk.h"

#include <array>
#include <string>

#include "common/catalogue.h"
#include "common/contact_number.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "platform/core/whole_file.h"
#include "reports/file_notice.h"
#include "reports/screen_primitives.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"
#include "ui/line_editor.h"

namespace dorva {

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "1234567890";
// Only the first 46 characters, up to ")", are ever drawn.
constexpr std::string_view kExchangeCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890!@#$%^&*()_+-={}[]:;'<>?,./|\\~`";

// The bands in the order of their codes, 4 to 17 (no 17-metre band).
constexpr std::array<const char*, 14> kBands = {
    "23 Cm   ", "33 Cm   ", "70 Cm   ", "1.2 Mtr ", " 2 Mtr  ", " 6 Mtr  ", "10 Mtr  ",
    "12 Mtr  ", "15 Mtr  ", "20 Mtr  ", "30 Mtr  ", "40 Mtr  ", "80 Mtr  ", "160 Mtr "};
// A mode as it is shown and stored, with the code that goes into the duplicate key.
struct TestMode {
  const char* text;
  int code;
};
// The codes are listed because they cannot be computed from the position: they rise by 6 up to 36,
// then by 7 to 43 and 50.
constexpr std::array<TestMode, 7> kModes = {{{"VOICE ", 12},
                                             {"CW    ", 18},
                                             {"RTTY  ", 24},
                                             {"PACK  ", 30},
                                             {"SSTV  ", 36},
                                             {"ASCII ", 43},
                                             {"AMTOR ", 50}}};

// Draws count from 1 and the alphabet from 0, hence the minus one: with kLetters a draw of 1 gives
// A and 26 gives Z. `n` must not exceed the length of the alphabet; a smaller `n` leaves its tail
// unused.
char Pick(RandomDraws& draws, std::string_view alphabet, int n) {
  return alphabet[static_cast<size_t>(draws.Draw(n) - 1)];
}

// Two letters, a digit and three letters, six characters in all. Each draw has its own statement,
// which fixes their order, so a repeated seed gives the same call.
std::string RandomCall(RandomDraws& draws) {
  std::string call;
  call += Pick(draws, kLetters, 26);
  call += Pick(draws, kLetters, 26);
  call += Pick(draws, kDigits, 10);
  for (int i = 0; i < 3; ++i) call += Pick(draws, kLetters, 26);
  return call;
}

// One to six characters, so an exchange is never empty and fits the six-character fields of the
// contact record.
std::string RandomExchange(RandomDraws& draws) {
  int length = draws.Draw(6);
  std::string text;
  for (int i = 0; i < length; ++i) text += Pick(draws, kExchangeCharacters, 46);
  return text;
}

// Subtracting one turns the draws into 0 to 23 and 0 to 59; draws of 8 and 6 give "0705".
std::string RandomTime(RandomDraws& draws) {
  int hour = draws.Draw(24) - 1;
  int minute = draws.Draw(60) - 1;
  return ZeroPadded(hour, 2) + ZeroPadded(minute, 2);
}

void Frame(Screen& screen) {
  screen.Clear();
  screen.SetColor(kGreen, kBlack);
  DrawBox(screen, BoxLines::kSingle, {1, 1, 23, 80});
  screen.PutChar(20, 1, 195);
  for (int col = 2; col <= 79; ++col) screen.PutChar(20, col, 196);
  screen.PutChar(20, 80, 180);
  screen.SetColor(kBlack, kWhite);
  screen.Print(1, 1, Blanks(36) + "TEST DISK" + Blanks(35));
  screen.SetColor(kYellow, kBlack);
}

// Whether the user lets the contest already on drive A: be replaced.
bool MayReplace(Platform& platform) {
  Screen& screen = platform.screen;
  screen.Print(14, 3, "Drive A: already holds a contest log or contest header.");
  screen.Print(16, 3, "Replace them with the test contest? (Y or N) ");
  platform.speaker.Beep();
  bool yes = WaitKey(platform) == Key::Letter('Y');
  screen.Print(14, 3, Blanks(60));
  screen.Print(16, 3, Blanks(60));
  return yes;
}

// Asks again, with a beep, for as long as the number is above kMostTestContacts.
int64_t AskContacts(Platform& platform) {
  Screen& screen = platform.screen;
  while (true) {
    screen.Print(12, 3, Blanks(60));
    screen.Print(10, 3, Blanks(70));
    std::string answer =
        LineInput(platform, 10, 3, "How many contacts should be put on the disk? ");
    double n = ReadNumber(answer);
    // The limit is tested before rounding, so 9999.4 is refused and a huge number never reaches
    // the integer conversion. Negative numbers become 0, and halves go to the even neighbour: 2.5
    // gives 2, 3.5 gives 4.
    if (n <= static_cast<double>(kMostTestContacts)) return n < 0 ? 0 : RoundHalfEven(n);
    platform.speaker.Beep();
  }
}

ContestHeader TestHeader(const Clock& clock) {
  ContestHeader header;
  header.own_call = "NONE";
  header.contest = "TEST CONTEST";
  header.exch2_name = "2nd Exchange";
  header.exch3_name = "3rd Exchange";
  std::string date = clock.DateText();
  // The year is taken from the last four characters of the date text, which must be at least that
  // long.
  header.year = date.substr(date.size() - 4);
  header.duping_rule = "Y";
  return header;
}

// The values the progress screen shows for the contact written before.
struct Shown {
  std::string time, rcvd2, rcvd3, sent2, sent3;
};

void ShowProgress(Screen& screen, const std::string& call, const std::string& band,
                  const std::string& mode, const std::string& date, const Shown& before) {
  const std::array<std::pair<const char*, std::string>, 9> lines = {{
      {"Call Sign    ", call},
      {"Date         ", date},
      {"Time         ", before.time},
      {"Band         ", band},
      {"Mode         ", mode},
      {"1st Exchange ", before.rcvd2},
      {"2nd Exchange ", before.rcvd3},
      {"1st Sent     ", before.sent2},
      {"2nd Sent     ", before.sent3},
  }};
  for (size_t i = 0; i < lines.size(); ++i) {
    int row = 5 + static_cast<int>(i);
    // Blanked first, because a shorter value would leave the end of the previous one standing, as
    // when a one-character exchange follows one of six.
    screen.Print(row, 1, Blanks(40));
    screen.Print(row, 1, std::string(lines[i].first) + lines[i].second);
  }
}

}  // namespace

// Both ends are included, so `n` must be at least 1. The standard leaves the distribution's method
// to the library, so a seed repeats its draws with the same library.
int SeededDraws::Draw(int n) { return std::uniform_int_distribution<int>(1, n)(engine_); }

uint32_t SeedOfTimeOfDay(const Clock& clock) {
  // Keeps the fraction down to thousandths: a timer value of 43200.5 gives the seed 43200500.
  return static_cast<uint32_t>(clock.Timer() * 1000.0);
}

void RunTestDisk(Platform& platform, RandomDraws& draws) {
  Screen& screen = platform.screen;
  Frame(screen);
  screen.Print(10, 3, "Insert a blank formatted disk in Drive A:");
  screen.Print(12, 3, "Then press any key when ready.");
  screen.Print(21, 3, "When finished,");
  screen.Print(22, 3, "copy the DORVACON.FIG file to this disk or run the Printer Setup again.");
  WaitKey(platform);

  std::string why;
  std::string folder = platform.drives.Root('A');
  if (MakeDirectories(folder, &why) != FileOutcome::kOk ||
      CheckDirectory(folder, &why) != FileOutcome::kOk) {
    FileNotice(platform, "Drive A: (" + folder + ")", "cannot be written: " + why);
    return;
  }
  std::string log_path = folder + "/" + kContactLogName;
  std::string header_path = folder + "/" + kHeaderName;
  if ((Exists(log_path) || Exists(header_path)) && !MayReplace(platform)) return;

  int64_t n = AskContacts(platform);
  screen.Clear();
  // Replaced whole: both files are written beside the old ones and put in
  // their place only when the run is done or stopped, so a run that is
  // killed or finds the disk full leaves the old contest as it was.
  WriteResult written;
  std::optional<WholeFileWriter> header = WholeFileWriter::Begin(header_path, &written);
  std::optional<WholeFileWriter> log;
  if (header) log = WholeFileWriter::Begin(log_path, &written);
  if (!log) {
    FileNotice(platform, "Drive A: (" + folder + ")", "the test contest cannot be written: " + written.reason);
    return;
  }
  header->Append(EncodeHeader(TestHeader(platform.clock)));

  screen.Print(23, 1, "Hold down Esc to quit");
  std::string date = platform.clock.DateText();
  Shown before;
  for (int64_t i = 1; i <= n && !log->failed(); ++i) {
    Key key = platform.keys.PollNow();
    screen.Print(2, 2, "Contact Number" + NumberPrint(i));
    std::string call = RandomCall(draws);
    int band = draws.Draw(static_cast<int>(kBands.size()));
    int mode = draws.Draw(static_cast<int>(kModes.size()));
    std::string band_text = TrimLeft(kBands[static_cast<size_t>(band - 1)]);
    std::string mode_text = kModes[static_cast<size_t>(mode - 1)].text;
    ShowProgress(screen, call, band_text, mode_text, date, before);

    ContactRecord record;
    record.dupe_key =
        TwoDigits(band + 3) + TwoDigits(kModes[static_cast<size_t>(mode - 1)].code) + call;
    record.call = call;
    record.date = date.substr(0, 5);
    record.time = RandomTime(draws);
    record.band = band_text;
    record.mode = mode_text;
    record.rcvd2 = RandomExchange(draws);
    record.rcvd3 = RandomExchange(draws);
    record.sent2 = "123456";
    record.sent3 = "ABCDEF";
    record.number = ContactNumberText(i);
    log->Append(EncodeContact(record));
    before = {record.time, record.rcvd2, record.rcvd3, record.sent2, record.sent3};
    if (key == Key::kEsc) break;
  }
  // Both files are on disk whole before either takes its old one's place.
  written = log->Sync();
  if (written.ok()) written = header->Sync();
  if (written.ok()) written = log->Commit();
  if (written.ok()) written = header->Commit();
  if (!written.ok()) {
    FileNotice(platform, "Drive A: (" + folder + ")", "the test contest cannot be written: " + written.reason);
  }
}

}  // namespace dorva
