// The chooser's screen and keys, and the two pickers with their answers'
// mappings. The reports the chooser starts come with their own modules;
// until they are there their letters show the "not available yet" notice.
#include "reports/report_chooser.h"

#include <array>

#include "common/catalogue.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/text.h"
#include "platform/core/memory_advice.h"
#include "reports/breakdown.h"
#include "reports/dupe_sheet.h"
#include "reports/log_sheets.h"
#include "reports/summary_sheet.h"
#include "ui/colours.h"
#include "ui/key_wait.h"
#include "ui/line_editor.h"

namespace dorva {

namespace {

// The reports of the chooser's letters, one line each.
AfterEntry SummarySheet(Platform& p, ReportsSession& s) { RunSummarySheet(p, s); return AfterEntry::kSamePage; }
AfterEntry DupeSheet(Platform& p, ReportsSession& s) { RunDupeSheet(p, s); return AfterEntry::kSamePage; }
// kAll goes with the C key; the by-band and by-mode runs start from PickBand and PickMode, which
// first store their text in the session.
AfterEntry LogSheet(Platform& p, ReportsSession& s) { RunLogSheet(p, s, LogSheetRun::kAll); return AfterEntry::kSamePage; }
AfterEntry Breakdown(Platform& p, ReportsSession& s) { RunBreakdown(p, s); return AfterEntry::kSamePage; }

void DrawChooser(Platform& platform, const ReportsSession& session) {
  ContestHeader header = ReadHeaderFile(session.FileOf(platform.drives, kHeaderName));
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, kBlack);
  screen.Clear();
  screen.Print(3, 1, "Which report do you want for the " + TrimRight(header.contest) + " contest?");
  screen.Print(5, 5, "(A) Summary Sheet");
  screen.Print(7, 5, "(B) Dupe Sheet");
  screen.Print(9, 5, "(C) Log Sheet - All");
  screen.Print(11, 5, "(D) Log Sheet - By Band");
  screen.Print(13, 5, "(E) Log Sheet - By Mode");
  screen.Print(15, 5, "(F) Hour/Band Breakdown");
  screen.Print(17, 5, "(G) Return to the Submissions 1 Directory");
  screen.Print(19, 5, "(Q) or (X) Quit to DOS");
  screen.ShowCursor(false);
  screen.Print(23, 1, "Make your Selection");
}

// A picker's heading: black on white across row 1.
void PickerHeading(Screen& screen, std::string_view title, int blanks_after) {
  screen.Clear();
  screen.SetColor(kBlack, kWhite);
  screen.Print(1, 1, Blanks(32) + std::string(title) + Blanks(blanks_after));
  screen.SetColor(kYellow, kBlack);
}

// Letter `A` + i of an answer, or -1 when the answer is no single letter.
int LetterIndex(std::string_view answer, int letters) {
  // The answer must already be upper case, since a small letter lies beyond the range and gives
  // -1. With 15 letters H gives 7 and O gives 14, while P, an empty answer and AB give -1.
  if (answer.size() != 1 || answer[0] < 'A' || answer[0] >= 'A' + letters) return -1;
  return answer[0] - 'A';
}

// The pickers' answers by letter: the stored texts of the band table from
// the highest band down, with the 17 m band the chart has no row for in its
// place, and six of the modes.
constexpr std::array<const char*, 15> kBandTexts = [] {
  std::array<const char*, 15> texts{};
  size_t n = 0;
  for (const BandFacts& band : kChartBands) {
    if (band.band == Band::k20Mtr) texts[n++] = "17 Mtr";
    texts[n++] = band.stored;
  }
  return texts;
}();
constexpr std::array<Mode, 6> kPickedModes = {Mode::kVoice, Mode::kCw,     Mode::kRtty,
                                              Mode::kSstv,  Mode::kPacket, Mode::kAmtor};

}  // namespace

std::string BandTextOf(std::string_view answer) {
  std::string upper = Upper(answer);
  int i = LetterIndex(upper, kBandTexts.size());
  // H becomes "12 Mtr", while a typed "20 mtr" comes back as "20 MTR". Nothing is rejected, so an
  // empty answer comes back empty.
  return i < 0 ? upper : kBandTexts[i];
}

std::string ModeTextOf(std::string_view answer) {
  std::string upper = Upper(answer);
  int i = LetterIndex(upper, kPickedModes.size());
  return i < 0 ? upper : ModeName(CodeOf(kPickedModes[i]));
}

AfterEntry ChooseReport(Platform& platform, ReportsSession& session) {
  while (true) {
    // What the last report freed goes back to the system before the next.
    GiveBackFreedMemory();
    DrawChooser(platform, session);
    Key key = WaitKey(platform);
    if (key == Key::Letter('A')) {
      SummarySheet(platform, session);
    } else if (key == Key::Letter('B')) {
      DupeSheet(platform, session);
    } else if (key == Key::Letter('C')) {
      LogSheet(platform, session);
    } else if (key == Key::Letter('D')) {
      return PickBand(platform, session);
    } else if (key == Key::Letter('E')) {
      return PickMode(platform, session);
    } else if (key == Key::Letter('F')) {
      Breakdown(platform, session);
    } else if (key == Key::Letter('G') || key == Key::kEnter || key == Key::kSpace) {
      return AfterEntry::kSubmissions1;
    } else if (key == Key::Letter('Q') || key == Key::Letter('X')) {
      return AfterEntry::kQuit;
    }
  }
}

AfterEntry PickBand(Platform& platform, ReportsSession& session) {
  Screen& screen = platform.screen;
  PickerHeading(screen, "SELECT THE BAND", 32);
  constexpr std::array<const char*, 7> kLeft = {
      "(A) 23 Centimeters", "(B) 33 Centimeters", "(C) 70 Centimeters", "(D) 1.25 Meters",
      "(E) 2 Meters",       "(F) 6 Meters",       "(G) 10 Meters"};
  constexpr std::array<const char*, 8> kRight = {
      "(H) 12 Meters", "(I) 15 Meters", "(J) 17 Meters", "(K) 20 Meters",
      "(L) 30 Meters", "(M) 40 Meters", "(N) 80 Meters", "(O) 160 Meters"};
  // Both columns use every second row from 5. The right one has eight entries and reaches row 19,
  // which leaves row 22 free for the question.
  for (size_t i = 0; i < kLeft.size(); ++i) screen.Print(5 + 2 * i, 3, kLeft[i]);
  for (size_t i = 0; i < kRight.size(); ++i) screen.Print(5 + 2 * i, 43, kRight[i]);
  // The text has to be in the session before RunLogSheet starts, because the call itself passes
  // only kByBand and no band.
  session.band_text = BandTextOf(LineInput(platform, 22, 3, "Which band? "));
  RunLogSheet(platform, session, LogSheetRun::kByBand);
  return AfterEntry::kSubmissions1;
}

AfterEntry PickMode(Platform& platform, ReportsSession& session) {
  Screen& screen = platform.screen;
  PickerHeading(screen, "SELECT THE MODE", 33);
  constexpr std::array<const char*, 6> kChoices = {"(A) Voice",  "(B) CW",     "(C) RTTY",
                                                   "(D) SSTV",   "(E) Packet", "(F) Amtor"};
  for (size_t i = 0; i < kChoices.size(); ++i) screen.Print(5 + 2 * i, 3, kChoices[i]);
  // Only mode_text is set here; a band_text from an earlier pick stays in the session.
  session.mode_text = ModeTextOf(LineInput(platform, 20, 3, "Which Mode? "));
  RunLogSheet(platform, session, LogSheetRun::kByMode);
  return AfterEntry::kSubmissions1;
}

}  // namespace dorva
