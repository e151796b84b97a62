// The three sheets' texts and their printing. Every line ends in carriage
// return and line feed; the codes that the sheets send without a line end
// say so where they are sent.
#include "reports/reference_sheets.h"

#include <array>
#include <string>
#include <string_view>

#include "common/records.h"
#include "common/station_config.h"
#include "common/text.h"
#include "reports/file_notice.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

// A line of three entries, each starting at its column; an empty entry is
// not printed.
using Entries = std::array<std::string_view, 3>;

// Columns count from 1, as PrintLines::At takes them. A state entry is 17 characters, so the three
// fill columns 6 to 22, 32 to 48 and 58 to 74. They stay inside the width of 80, and no entry
// reaches the start of the next, which would make At break the line.
constexpr std::array<int, 3> kStateColumns{6, 32, 58};
// The names run alphabetically down each column, not across, so a name added in the middle moves
// the ones after it. The last line gives two texts; the third is then an empty view, which
// PrintEntries skips.
constexpr std::array<Entries, 17> kStates{{
    {{"Alabama        AL", "Louisiana      LA", "Ohio           OH"}},
    {{"Alaska         AK", "Maine          ME", "Oklahoma       OK"}},
    {{"Arizona        AZ", "Maryland       MD", "Oregon         OR"}},
    {{"Arkansas       AR", "Massachusettes MA", "Pennsylvania   PA"}},
    {{"California     CA", "Michigan       MI", "Rhode Island   RI"}},
    {{"Colorado       CO", "Minnesota      MN", "South Carolina SC"}},
    {{"Connecticut    CT", "Mississippi    MS", "South Dakota   SD"}},
    {{"Delaware       DE", "Missouri       MO", "Tennessee      TN"}},
    {{"Florida        FL", "Montana        MT", "Texas          TX"}},
    {{"Georgia        GA", "Nebraska       NE", "Utah           UT"}},
    {{"Hawaii         HI", "Nevada         NV", "Vermont        VT"}},
    {{"Idaho          ID", "New Hampshire  NH", "Virginia       VA"}},
    {{"Illinois       IL", "New Jersey     NJ", "Washington     WA"}},
    {{"Indiana        IN", "New Mexico     NM", "West Virginia  WV"}},
    {{"Iowa           IA", "New York       NY", "Wisconsin      WI"}},
    {{"Kansas         KS", "North Carolina NC", "Wyoming        WY"}},
    {{"Kentucky       KY", "North Dakota   ND"}},
}};

// The entries of a column share one length (19, 21 and 24 characters), with the abbreviation set
// to the right, so that NWT and PEI end where the two-letter ones do. The last column runs from 55
// to 78.
constexpr std::array<int, 3> kProvinceColumns{5, 30, 55};
constexpr std::array<Entries, 4> kProvinces{{
    {{"Alberta          AB", "Newfoundland       NF", "Prince Edward Island PEI"}},
    {{"British Columbia BC", "Northwest Terr.   NWT", "Quebec                PQ"}},
    {{"Manitoba         MB", "Nova Scotia        NS", "Saskatchewan          SK"}},
    {{"New Brunswick    NB", "Ontario            ON", "Yukon                 YK"}},
}};

// Two sections to a line in alphabetical order; some sections appear twice
// under two names (DC, Maryland and Maryland, DC) so either is found.
constexpr std::array<std::string_view, 47> kSectionLines{
    "    Alabama               S Eastrn  AL    Alaska                N Westrn  AK",
    "    Alberta               Canada    AB    Arizona               S Westrn  AZ",
    "    Arkansas              Delta     AR    British Columbia      Canada    BC",
    "    Colorado              Rocky Mtn CO    Connecticut           New Eng   CT",
    "    DC, Maryland          Atlantic  MDC   Delaware              Atlantic  DE",
    "    East Bay              Pacific   EB    East Massachusetts    New Eng   EMA",
    "    East New York         Hudson    ENY   East Pennsylvania     Atlantic  EPA",
    "    East Washington       N Westrn  EWA   Florida, North        S Eastrn  NFL",
    "    Florida, South        S Eastrn  SFL   Georgia               S Eastrn  GA",
    "    Idaho                 N Westrn  ID    Illinois              Central   IL",
    "    Indiana               Central   IN    Iowa                  Midwest   IA",
    "    Kansas                Midwest   KS    Kentucky              Grt Lakes KY",
    "    Long Island, NYC      Hudson    NYC   Los Angeles           S Westrn  LAX",
    "    Louisiana             Delta     LA    Maine                 New Eng   ME",
    "    Manitoba              Canada    MB    Maritime, Newfoundlnd Canada    MAR",
    "    Maryland, DC          Atlantic  MDC   Massachusetts, East   New Eng   EMA",
    "    Massachusetts, West   New Eng   WMA   Michigan              Grt Lakes MI",
    "    Minnesota             Dakota    MN    Mississippi           Delta     MS",
    "    Missouri              Midwest   MO    Montana               N Westrn  MT",
    "    Nebraska              Midwest   NE    Nevada                Pacific   NV",
    "    Newfoundlnd, Maritime Canada    MAR   New Hampshire         New Eng   NH",
    "    New Jersey, North     Hudson    NNJ   New Jersey, South     Atlantic  SNJ",
    "    New Mexico            Rocky Mtn NM    New York City, LI     Hudson    NYC",
    "    New York, East        Hudson    ENY   New York, West        Atlantic  WNY",
    "    North Carolina        Roanoke   NC    North Dakota          Dakota    ND",
    "    North Florida         S Eastrn  NFL   North New Jersey      Hudson    NNJ",
    "    North Texas           West Gulf NTX   Ohio                  Grt Lakes OH",
    "    Oklahoma              West Gulf OK    Ontario               Canada    ON",
    "    Orange                S Westrn  ORJ   Oregon                N Westrn  OR",
    "    Pacific               Pacific   PAC   Pennsylvania, East    Atlantic  EPA",
    "    Pennsylvania, West    Atlantic  WPA   Puerto Rico           S Eastrn  PR",
    "    Quebec                Canada    PQ    Rhode Island          New Eng   RI",
    "    Sacremento Valley     Pacific   SV    San Diego             S Westrn  SDG",
    "    San Francisco         Pacific   SF    San Joaquin Valley    Pacific   SJV",
    "    Santa Barbara         S Westrn  SB    Santa Clara Valley    Pacific   SCV",
    "    Saskatchewan          Canada    SK    South Carolina        Roanoke   SC",
    "    South Dakota          Dakota    SD    South Florida         S Eastrn  SFL",
    "    South New Jersey      Atlantic  SNJ   South Texas           West Gulf STX",
    "    Tennessee             Delta     TN    Texas, North          West Gulf NTX",
    "    Texas, South          West Gulf STX   Texas, West           West Gulf WTX",
    "    Utah                  Rocky Mtn UT    Vermont               New Eng   VT",
    "    Virginia              Roanoke   VA    Virgin Islands        S Eastrn  VI",
    "    Washington, East      N Westrn  EWA   Washington, West      N Westrn  WWA",
    "    West Massachusetts    New Eng   WMA   West New York         Atlantic  WNY",
    "    West Pennsylvania     Atlantic  WPA   West Virginia         Roanoke   WV",
    "    West Washington       N Westrn  WWA   Wisconsin             Central   WI",
    "    Wyoming               Rocky Mtn WY",
};

constexpr std::string_view kBlankLogHeading =
    "#  Time     Call Sign    Band       Mode       Exchange ";
// What follows the two digits of a line's number on a blank logging sheet.
constexpr std::string_view kBlankLogLine =
    " ________|____________|__________|__________|________________________________";
constexpr int kLinesPerBlankPage = 50;

// The fixed bytes of the section sheet.
constexpr int kFixedEscape = 27;
// Sent after kFixedEscape. Being above 32 it counts as a column, until the next line end sets the
// count back to 0.
constexpr int kFixedInit = 64;
constexpr int kFixedCondensed = 15;
constexpr int kFixedFormFeed = 12;

// Ends `count` lines, the first being the line already begun. After an EndLine that gives `count`
// blank lines; after a printer code sent without a line end, the first call only closes the code's
// line, so a count of 2 leaves one blank line.
void EmptyLines(PrintLines& out, int count) {
  for (int i = 0; i < count; ++i) out.EndLine();
}

// A line of entries at their columns.
void PrintEntries(PrintLines& out, const Entries& entries, const std::array<int, 3>& columns) {
  for (size_t i = 0; i < entries.size(); ++i) {
    // The columns must rise from left to right, because At starts a new line for a column already
    // passed. Skipping an empty entry also leaves out the blanks before it.
    if (!entries[i].empty()) out.At(columns[i], entries[i]);
  }
  out.EndLine();
}

// The key whose character has the configured escape code; a code that is no
// byte matches no key.
bool IsCancelKey(const Key& key, int64_t escape) {
  // Without this test the cast below would keep only the low eight bits, and a stored 283 (256 +
  // 27) would match the key of code 27. PrintLines::Byte refuses the same values.
  if (escape < 0 || escape > 255) return false;
  // The step through unsigned char gives codes 128 to 255 the same char that a byte of that value
  // has, also where char is signed.
  return key == Key::Char(static_cast<char>(static_cast<unsigned char>(escape)));
}

// The warning screen; false when the key of the escape code cancels.
bool ConfirmStart(Platform& platform, int64_t escape) {
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, kBlack);
  screen.Clear();
  // The frame is 57 characters wide: 55 line characters between two corners, matching the 55
  // characters between the side bars of the text below. A changed text needs both counts changed.
  screen.Print(9, 11, "\xC9" + std::string(55, '\xCD') + "\xBB");
  screen.Print(10, 11, "\xBA Make sure your printer is on and the paper is aligned \xBA");
  screen.Print(11, 11, "\xC8" + std::string(55, '\xCD') + "\xBC");
  screen.Print(2, 1, "Press Esc to cancel");
  screen.Print(23, 1, "Press any key to continue ...");
  // The key is compared with the configured escape code, not with a fixed 27. On a cancel nothing
  // has been written, as the caller makes its PrintLines only after this returns true.
  if (IsCancelKey(WaitKey(platform), escape)) return false;
  screen.ShowCursor(false);
  // Covers the cancel hint, which no longer holds once printing starts.
  screen.Print(2, 1, Blanks(30));
  return true;
}

// How a logging sheet ended. Only kPrinted lets the second sheet follow; the notice for the user
// depends on out.ok() and not on this value.
enum class PageEnd { kPrinted, kStopped, kPrinterFailed };

// One blank logging sheet, lines `first` to `first` + 49 (line 100 is
// numbered 00). The keyboard is looked at before every line; each line
// reaches the printer before the next look.
PageEnd PrintBlankLogPage(Platform& platform, PrintLines& out, int first) {
  Screen& screen = platform.screen;
  screen.Clear();
  screen.Print(10, 28, "PRINTING THE GENERAL LOG");
  out.At(71, "Ver. 1").EndLine();
  out.Text("Contest Name:").EndLine();
  EmptyLines(out, 1);
  out.Text("Date").EndLine();
  EmptyLines(out, 4);
  out.Text(kBlankLogHeading).EndLine();
  out.Text(std::string(79, '=')).EndLine();
  for (int k = first; k < first + kLinesPerBlankPage; ++k) {
    screen.ShowCursor(false);
    // The number shown is that of the lines already done: 0 at the start of the first sheet, 50 at
    // the start of the second.
    screen.Print(22, 2, "Printing line #" + NumberPrint(k - 1));
    screen.Print(23, 2, "Press Esc to stop");
    if (IsCancelKey(platform.keys.PollNow(), out.codes().escape)) {
      // Before the first line the heading is still held in PrintLines and goes out here; later
      // nothing is pending, since each line was flushed. A stopped sheet gets no footer and no
      // form feed.
      out.Flush();
      return PageEnd::kStopped;
    }
    // The remainder by 100 is taken before the division by 10: 7 gives "07", 57 gives "57" and 100
    // gives "00". The array has no closing zero, so its length is passed along with it below.
    const char number[] = {static_cast<char>('0' + k % 100 / 10), static_cast<char>('0' + k % 10)};
    out.Text(std::string_view(number, 2)).Text(kBlankLogLine).EndLine();
    // EndLine alone would hold the lines back until 4096 bytes were waiting, and both the stop key
    // and the fault test would then lag behind the paper.
    out.Flush();
    if (!out.ok()) return PageEnd::kPrinterFailed;
  }
  out.Condensed();
  EmptyLines(out, 2);
  out.Text(kPrintedByText).EndLine();
  // No line end follows these codes, so an initialise code of 32 or above still counts as one
  // column when the second sheet's heading begins, and At(71) there adds one blank fewer.
  out.FormFeed().Initialise();
  out.Flush();
  return out.ok() ? PageEnd::kPrinted : PageEnd::kPrinterFailed;
}

void PrinterNotice(Platform& platform, PrintLines& out) {
  // The fault text must be shown before ClearFault. Clearing also drops the unsent bytes, so the
  // destructor of `out` has nothing left to send.
  FileNotice(platform, "The printer stopped the sheet", out.fault());
  out.ClearFault();
}

}  // namespace

// Lays out the sheet with the configured codes and without looking at the printer or keyboard on
// the way. The whole text is below the 4096 bytes at which EndLine flushes, so it leaves in one
// piece at the closing Flush, and the caller tests for a fault afterwards.
void PrintPostOfficeSheet(PrintLines& out) {
  out.Initialise();
  EmptyLines(out, 2);
  out.Text(std::string(26, '=') + " POST OFFICE ABBREVIATIONS " + std::string(26, '=')).EndLine();
  EmptyLines(out, 4);
  out.At(34, "UNITED STATES").EndLine();
  EmptyLines(out, 2);
  for (const Entries& line : kStates) PrintEntries(out, line, kStateColumns);
  EmptyLines(out, 5);
  out.At(38, "CANADA").EndLine();
  EmptyLines(out, 2);
  for (const Entries& line : kProvinces) PrintEntries(out, line, kProvinceColumns);
  EmptyLines(out, 20);
  // The condensed code has a line to itself, so that a code counted as a column cannot shift the
  // footer text.
  out.Condensed().EndLine();
  out.Text("     ").Text(kPrintedByText).EndLine();
  out.Reserved().EndLine();
  out.FormFeed();
  out.Flush();
}

// Takes every code from the fixed constants, so the sheet sends the same bytes whatever the
// configuration holds. The lines of kSectionLines carry their own blanks and need no At.
void PrintSectionSheet(PrintLines& out) {
  out.Byte(kFixedEscape).Byte(kFixedInit);
  EmptyLines(out, 2);
  out.Text("    ========================= SECTION ABBREVIATIONS =========================");
  out.EndLine();
  EmptyLines(out, 3);
  out.Text("    Section               Division Abbr   Section               Division Abbr");
  out.EndLine();
  EmptyLines(out, 1);
  for (std::string_view line : kSectionLines) out.Text(line).EndLine();
  EmptyLines(out, 5);
  out.Byte(kFixedCondensed);
  out.Text("    ").Text(kPrintedByText).EndLine();
  out.Byte(kFixedFormFeed);
  out.Flush();
}

// The configuration is read first because the cancel key of the warning screen comes from it, as
// do the codes given to PrintLines.
void RunReferenceSheet(Platform& platform, const ReportsSession& session, ReferenceSheet sheet) {
  StationConfig config = ReadConfigFile(session.FileOf(platform.drives, kConfigName));
  if (!ConfirmStart(platform, config.codes.escape)) return;
  Screen& screen = platform.screen;
  PrintLines out(platform.printer, config.codes);
  switch (sheet) {
    case ReferenceSheet::kSections:
      screen.Clear();
      screen.Print(1, 22, "PRINTING SECTION ABBREVIATIONS");
      PrintSectionSheet(out);
      break;
    case ReferenceSheet::kBlankLog:
      for (int first : {1, 1 + kLinesPerBlankPage}) {
        PageEnd end = PrintBlankLogPage(platform, out, first);
        // Leaves the loop over the two sheets only; the break after the loop leaves the switch, so
        // the fault test at the end is still reached.
        if (end != PageEnd::kPrinted) break;
      }
      break;
    case ReferenceSheet::kPostOffice:
      screen.Clear();
      screen.Print(10, 20, "PRINTING POST OFFICE ABBREVIATIONS");
      PrintPostOfficeSheet(out);
      break;
  }
  // One test serves all three sheets, as each has flushed by now and the fault stays set until it
  // is cleared. A sheet stopped by key with a working printer brings no notice.
  if (!out.ok()) PrinterNotice(platform, out);
}

}  // namespace dorva
