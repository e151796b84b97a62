// The frequency pages as data: each band page is a row of the table below,
// drawn by one routine; the limitations and designator pages are lists of
// placed texts.
#include "logger/frequency_pages.h"

#include <array>
#include <span>
#include <string>

#include "common/text.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

// Stands in the column where a range would go. DrawBandPage prints the CW and the voice text
// without a null check, so a class without a privilege carries this text and never a null pointer.
constexpr const char* kNotAvailable = "Not Available";
// The trailing blank counts towards the width of the title bar, because OpenPage appends this text
// last.
constexpr const char* kBandPlanDate = "1/90 ";
constexpr const char* kContinue = "Press any key to continue...";

// One class's privileges: the CW range, with a second range on the next
// row where there is one, and the voice range.
struct Privilege {
  const char* code;
  // DrawBandPage prints this text one row below `code`, so the row plan of the page must leave
  // that row free.
  const char* code_and;  // "and ..." or null
  const char* voice;
};

// For a band where CW and voice share one range: the same text fills both columns and there is no
// second CW row.
constexpr Privilege Same(const char* range) { return {range, nullptr, range}; }
constexpr Privilege Ranges(const char* code, const char* voice) { return {code, nullptr, voice}; }
constexpr Privilege kNa = {kNotAvailable, nullptr, kNotAvailable};

// An emission line, with its limitation note where it has one.
struct EmissionLine {
  // DrawBandPage stops at the first null, so the used entries must come first in the array; an
  // entry placed after a null one would not be drawn.
  const char* text = nullptr;  // null past the page's last line
  const char* note = nullptr;
  // Read only when `note` is set. The text starts in column 1, so it must end before this column
  // or the note overwrites its tail.
  int note_col = 0;
};

constexpr EmissionLine NoNote(const char* text) { return {text}; }
// The column centres the note by its length under the " LIMITATIONS " heading, which covers
// columns 68 to 80: "NONE" takes 73 to 76, and the shorter "#3" of Note3At74 takes 74 and 75.
constexpr EmissionLine NoneAt73(const char* text) { return {text, "NONE", 73}; }
constexpr EmissionLine Note3At74(const char* text) { return {text, "#3", 74}; }

// Where the class names, the headings and the emission lines stand. The
// pages whose General and Advanced classes have two CW ranges move the
// lower rows down.
struct RowPlan {
  // Indexed like kClassNames and BandPage::classes, from Novice to Extra. A class with a second CW
  // range also takes the row below its own: in kTwoRangeRows General fills 9 and 10 and Advanced
  // 12 and 13, which puts Extra on 15.
  int class_rows[5];
  int heading_row;
  // A page has up to four emission lines on consecutive rows, and they must stay above the prompt
  // on row 22. Starting at 18, the fourth line lands on row 21, the last one free.
  int first_line_row;
};
constexpr RowPlan kPlainRows = {{5, 7, 9, 11, 13}, 15, 17};
constexpr RowPlan kTwoRangeRows = {{5, 7, 9, 12, 15}, 17, 18};
// For a page where only General has a second CW range: Advanced needs one row, so Extra moves up
// to 14 while the lower rows stay as in kTwoRangeRows.
constexpr RowPlan kFortyMeterRows = {{5, 7, 9, 12, 14}, 17, 18};

// The order must match BandPage::classes and RowPlan::class_rows, since DrawBandPage uses one
// index for all three.
constexpr const char* kClassNames[5] = {"NOVICE", "TECHNICIAN", "GENERAL", "ADVANCED", "EXTRA"};

struct BandPage {
  // Pressed together with Alt. It must differ from row to row, because FrequencyBandOfKey returns
  // the first match.
  char alt_letter;
  // Links the two public functions: FrequencyBandOfKey hands this text out and FrequencyPages
  // looks the page up by it. It must be unique and is compared character by character, so "1.25"
  // would not be found as "1.250".
  const char* band;
  const char* title;
  // The blanks on either side of the title are chosen by its length to fill the row. For the 2
  // meter page 34 blanks, 12 characters of title, 29 blanks and the 5 characters of kBandPlanDate
  // make 80 columns.
  int blanks_before;
  int blanks_after;
  // Points at one of the constant plans above and is dereferenced without a check, so each row of
  // the table must name one.
  const RowPlan* rows;
  std::array<Privilege, 5> classes;  // Novice, Technician, General, Advanced, Extra
  // Entries left out of a row keep their null text and end the list. The 17 meter page gives {}
  // and so shows the heading with no lines under it.
  std::array<EmissionLine, 4> lines;
};

// The privileges of the bands where every class from Technician up has
// the same ranges.
constexpr std::array<Privilege, 5> FromTechnician(Privilege novice, Privilege technician) {
  return {novice, technician, technician, technician, technician};
}
// ... and of those where the General ranges hold for the classes above.
constexpr std::array<Privilege, 5> FromGeneral(Privilege novice, Privilege technician,
                                               Privilege general) {
  return {novice, technician, general, general, general};
}

// These Novice privileges are named because their pages give them to the Technician class as well.
constexpr Privilege k15mNovice = Ranges("21.1 to 21.2 MHz", kNotAvailable);
constexpr Privilege k40mNovice = Ranges("7.10 to 7.15 MHz", kNotAvailable);
constexpr Privilege k80mNovice = Ranges("3.70 to 3.75 MHz", kNotAvailable);
constexpr Privilege k10mNovice = Ranges("28.1 to 28.5 MHz", "28.3 to 28.5 MHz");

// Both public functions search this table from the top, so a new band needs only a new row here,
// with its own letter and band name. The array takes its size from the rows.
constexpr BandPage kBandPages[] = {
    {'A', "23", "23 CENTIMETER BAND", 31, 25, &kPlainRows,
     FromTechnician(Same("1270 to 1295 MHz"), Same("1240 to 1300 MHz")),
     {NoNote("1240 to 1300 MHz - N0N,A1A,A2A,A2B,A3E,A3C,A3F,F1B,"),
      Note3At74("                   F2B,F3E,G3E,F3C,F3F.")}},
    {'B', "33", "33 CENTIMETER BAND", 31, 26, &kPlainRows,
     FromTechnician(kNa, Same("902.0 to 928.0 MHz")),
     {NoNote("902.0 to 928.0 MHz - N0N,A1A,A2A,A2B,A3E,A3C,A3F,F1B,"),
      NoneAt73("                     F2B,F3E,G3E,F3C,F3F,F8E,P0N.")}},
    {'C', "70", "70 CENTIMETER BAND", 31, 26, &kPlainRows,
     FromTechnician(kNa, Same("420.0 to 450.0 MHz")),
     {NoNote("420.0 to 450.0 MHz - N0N,A1A,A2A,A2B,A3E,A3C,A3F,F1B,"),
      Note3At74("                     F2B,F3E,G3E,F3C,F3F.")}},
    {'D', "1.25", "1.25 METER BAND", 32, 28, &kPlainRows,
     FromTechnician(Same("222.1 to 223.91 MHz"), Same("220.0 to 225.00 MHz")),
     {NoNote("220.0 to 225.0 MHz - N0N,A1A,A2A,A2B,A3E,A3C,A3F,F1B,"),
      {"                     F2B,F3E,G3E,F3C,F3F.", "#3", 73}}},
    {'E', "2", "2 METER BAND", 34, 29, &kPlainRows,
     FromTechnician(kNa, Ranges("144.0 to 148.0 MHz", "144.1 to 148.0 MHz")),
     {NoneAt73("144.0 to 148.0 MHz - A1A."),
      NoNote("144.1 to 148.0 MHz - N0N,A2A,A2B,A3E,A3C,A3F,F1B,F2B,F3E,G3E,F3C,F3F,"),
      NoneAt73("                     F3E,G3E,F3C,F3F.")}},
    {'F', "6", "6 METER BAND", 34, 29, &kPlainRows,
     FromTechnician(kNa, Ranges("50.0 to 54.0 MHz", "50.1 to 54.0 MHz")),
     {NoneAt73("50.0 to 54.0 MHz - A1A."),
      NoneAt73("50.1 to 54.0 MHz - A2A,A2B,A3E,A3C,A3F,F1B,F2B,F3E,G3E,F3C,F3F."),
      NoneAt73("51.0 to 54.0 MHz - N0N.")}},
    {'G', "10", "10 METER BAND", 33, 29, &kPlainRows,
     FromGeneral(k10mNovice, k10mNovice, Ranges("28.0 to 29.7 MHz", "28.3 to 29.7 MHz")),
     {NoneAt73("28.0 to 29.7 MHz - A1A."), {"28.0 to 28.3 MHz - F1B.", "#4", 74},
      Note3At74("28.3 to 29.7 MHz - A3E,F3E,G3E,A3C,F3C,A3F,F3F.")}},
    {'H', "12", "12 METER BAND", 33, 29, &kPlainRows,
     FromGeneral(kNa, kNa, Ranges("24.89 to 24.99 MHz", "24.93 to 24.99 MHz")),
     {NoneAt73("24.890 to 24.990 MHz - A1A."), NoneAt73("24.890 to 24.930 MHz - F1B."),
      Note3At74("24.930 to 24.990 MHz - A3E,F3E,G3E,A3C,F3C,A3F,F3F.")}},
    {'I', "15", "15 METER BAND", 33, 29, &kTwoRangeRows,
     {k15mNovice, k15mNovice,
      Privilege{"21.025 to 21.200 MHz", "and 21.300 to 21.450 MHz", "21.300 to 21.450 MHz"},
      Privilege{"21.025 to 21.200 MHz", "and 21.225 to 21.450 MHz", "21.225 to 21.450 MHz"},
      Ranges("21.000 to 21.450 MHz", "21.200 to 21.450 MHz")},
     {NoneAt73("21.0 to 21.45 MHz - A1A."), {"21.0 to 21.20 MHz - F1B.", "#4", 74},
      Note3At74("21.2 to 21.45 MHz - A3E,F3E,A3C,F3C,A3F,F3F.")}},
    {'J', "17", "17 METER BAND", 33, 29, &kPlainRows,
     FromGeneral(kNa, kNa, Ranges("18.068 to 18.168 MHz", "18.110 to 18.168 MHz")), {}},
    {'K', "20", "20 METER BAND", 33, 29, &kTwoRangeRows,
     {kNa, kNa,
      Privilege{"14.025 to 14.150 MHz", "and 14.225 to 14.350 MHz", "14.225 to 14.350 MHz"},
      Privilege{"14.025 to 14.150 MHz", "and 14.175 to 14.350 MHz", "14.175 to 14.350 MHz"},
      Ranges("14.000 to 14.350 MHz", "14.150 to 14.350 MHz")},
     {NoneAt73("14.00 to 14.35 MHz - A1A."), NoneAt73("14.00 to 14.15 MHz - F1B."),
      Note3At74("14.15 to 14.35 MHz - A3E,F3E,A3C,F3C,A3F,F3F.")}},
    {'L', "30", "30 METER BAND", 33, 29, &kPlainRows,
     FromGeneral(kNa, kNa, Ranges("10.10 to 10.15 MHz", kNotAvailable)),
     {NoneAt73("10.10 to 10.15 MHz - A1A,F1B.")}},
    {'M', "40", "40 METER BAND", 33, 29, &kFortyMeterRows,
     {k40mNovice, k40mNovice,
      Privilege{"7.025 to 7.150 MHz", "and 7.225 to 7.300 MHz", "7.225 to 7.300 MHz"},
      Ranges("7.025 to 7.300 MHz", "7.150 to 7.300 MHz"),
      Ranges("7.000 to 7.300 MHz", "7.150 to 7.300 MHz")},
     {NoneAt73("7.000 to 7.300 MHz - A1A."), {"7.000 to 7.150 MHz - F1B.", "#4", 74},
      {"7.075 to 7.100 MHz - A3E,F3E,G3E.", "#1,3", 73},
      Note3At74("7.150 to 7.300 MHz - A3E,F3E,G3E,A3C,F3C,A3F,F3F.")}},
    {'N', "80", "80 METER BAND", 33, 29, &kTwoRangeRows,
     {k80mNovice, k80mNovice,
      Privilege{"3.525 to 3.750 MHz", "and 3.850 to 4.000 MHz", "3.850 to 4.000 MHz"},
      Privilege{"3.525 to 3.750 MHz", "and 3.775 to 4.000 MHz", "3.775 to 4.000 MHz"},
      Ranges("3.500 to 4.000 MHz", "3.750 to 4.000 MHz")},
     {NoneAt73("3.50 to 4.00 MHz - A1A."), {"3.50 to 3.75 MHz - F1B.", "#4", 74},
      Note3At74("3.75 to 4.00 MHz - A3E,F3E,G3E,A3C,A3F,F3C,F3F.")}},
    {'O', "160", "160 METER BAND", 33, 28, &kPlainRows,
     FromGeneral(kNa, kNa, Same("1.800 to 2.000 MHz")),
     {Note3At74("1.80 to 2.00 MHz - A1A,F1B,A3E,F3E,G3E,A3C,F3C,A3F,F3F.")}},
};

// Rows and columns count from 1. Row 1 belongs to the title bar and row 23 to the prompt of
// NotesPage, so the texts must stay between them.
struct Placed {
  int row;
  int col;
  const char* text;
};

// The numbers in parentheses are the ones the notes of the emission lines refer to: "#1,3" on the
// 40 meter page means paragraphs (1) and (3). Renumbering here means changing the notes in
// kBandPages too.
constexpr Placed kLimitations[] = {
    {3, 1, "(1) The use of emmissions A3E, F3E, and G3E in this band is limited to Amateur"},
    {4, 5, "Radio stations located in Regions 1 & 3, and Amateur Radio stations located"},
    {5, 5, "within Region 2 which are west of 130 degrees west longitude."},
    {7, 1, "(2) The emmission letters K, L, M, Q, V, W, and X may also be used in place of"},
    {8, 5, "the letter P for pulsed radars."},
    {10, 1, "(3) J3E, R3E, and H3E emmissions may also be used."},
    {12, 1, "(4) Novice and Technician class radio operators may not use F1B emmissions on"},
    {13, 5, "this band."},
};

constexpr Placed kFirstCharacter[] = {
    {3, 1, "The first character describes the type of modulation of the main carrier."},
    {5, 1, "N - Emmission of an unmodulated carrier"},
    {6, 1, "A - AM double sideband"},
    {7, 1, "H - Single sideband, full carier"},
    {8, 1, "R - Single sideband, reduced carrier"},
    {9, 1, "J - Single sideband, suppressed carrier"},
    {10, 1, "B - Independent sidebands"},
    {11, 1, "C - Vestigial sidebands"},
    {12, 1, "F - Frequency modulation"},
    {13, 1, "G - Phase modulation"},
    {14, 30, "*** Sequence of pulses ***"},
    {15, 1, "P - Unmodulated"},
    {16, 1, "K - Modulated with amplitude"},
    {17, 1, "L - Modulated in width/duration"},
    {18, 1, "M - Modulated in position/phase"},
    {19, 1, "Q - In which the carrier is angle modulated during the period of the pulse"},
    {20, 1, "V - Which is a combination of the above, or produced by other means"},
    {21, 1, "X - Cases not otherwise covered"},
};

constexpr Placed kSecondCharacter[] = {
    {3, 1, "The second character describes the signal modulating the main carrier."},
    {6, 1, "0 - No modulating signal"},
    {7, 1, "1 - A single channel carrying quantized or digital information without the use"},
    {8, 1, "    of a modulating subcarrier"},
    {9, 1, "2 - A single channel carrying quantized or digital information with the use of"},
    {10, 1, "    a modulating subcarrier"},
    {11, 1, "3 - A single channel containing analog information"},
    {12, 1, "7 - Two or more channels containing quantized or digital information"},
    {13, 1, "8 - Two or more channels containing analog information"},
    {14, 1, "9 - Composite system with one or more channels containing quantized or digital"},
    {15, 1, "    information, together with one or more channels containing analog"},
    {16, 1, "    information"},
    {17, 1, "X - Cases not otherwise covered"},
};

constexpr Placed kThirdCharacter[] = {
    {3, 1, "The third character describes the type of information to be transmitted."},
    {5, 1, "N - No information transmitted"},
    {6, 1, "A - Telegraphy for aural reception"},
    {7, 1, "B - Telegraphy for automatic reception"},
    {8, 1, "C - Facsimile"},
    {9, 1, "D - Data transmission. telemetry, telecommand"},
    {10, 1, "E - Telephony"},
    {11, 1, "F - Television"},
    {12, 1, "W - Combination of the above"},
    {13, 1, "X - Cases not otherwise covered"},
    {15, 1, "EXAMPLES"},
    {17, 1, "J3E - Single-sideband suppressed-carrier telephony"},
    {18, 1, "A1A - Continous-wave (CW) telegraphy"},
    {19, 1, "F1B - Frequency-shift-keyed radioteletype (RTTY)"},
    {20, 1, "F3E - Frequency-modulated telephony"},
};

// The span does not own its texts; it views one of the constant arrays above, which last as long
// as the program.
struct DesignatorPage {
  const char* title;
  std::span<const Placed> lines;
};

// The pages are shown in this order.
constexpr DesignatorPage kDesignatorPages[] = {
    {"EMMISSIONS DESIGNATORS - 1st Character", kFirstCharacter},
    {"EMMISSIONS DESIGNATORS - 2nd Character", kSecondCharacter},
    {"EMMISSIONS DESIGNATORS - 3rd Character", kThirdCharacter},
};

// A cleared page with its title bar of row 1 in black on white, and the
// colour of the page's texts set.
void OpenPage(Screen& screen, int blanks_before, const char* title, int blanks_after) {
  screen.SetColor(kYellow, kBlack);
  screen.Clear();
  // Black on white is still the current colour when this function returns. DrawBandPage relies on
  // that for its headings, and both callers switch to yellow before they print the body.
  screen.SetColor(kBlack, kWhite);
  screen.Print(1, 1, Blanks(blanks_before) + title + Blanks(blanks_after) + kBandPlanDate);
}

void PrintAll(Screen& screen, std::span<const Placed> texts) {
  for (const Placed& t : texts) screen.Print(t.row, t.col, t.text);
}

// A page of notes that ends with one key.
void NotesPage(Platform& platform, int blanks_before, const char* title, int blanks_after,
               std::span<const Placed> lines) {
  Screen& screen = platform.screen;
  OpenPage(screen, blanks_before, title, blanks_after);
  screen.SetColor(kYellow, kBlack);
  PrintAll(screen, lines);
  screen.Print(23, 1, kContinue);
  // Whichever key comes is dropped; it only ends the page.
  WaitKey(platform);
}

void LimitationsPage(Platform& platform) {
  NotesPage(platform, 28, "LIMITATIONS of EMMISSIONS", 22, kLimitations);
}

void DesignatorPages(Platform& platform) {
  // Each page waits for its own key inside NotesPage, so it takes three keys to get through, and
  // no key leaves early.
  for (const DesignatorPage& page : kDesignatorPages) {
    NotesPage(platform, 20, page.title, 17, page.lines);
  }
}

// Prints in two colours: title bar and headings first, in the black on white that OpenPage leaves,
// then everything else in yellow. A heading moved below the SetColor call would lose its bar. The
// function only draws; FrequencyPages reads the key.
void DrawBandPage(Screen& screen, const BandPage& page) {
  const RowPlan& rows = *page.rows;
  OpenPage(screen, page.blanks_before, page.title, page.blanks_after);
  screen.Print(3, 15, " CODE ");
  screen.Print(3, 50, " VOICE ");
  screen.Print(rows.heading_row, 1, " EMMISSIONS ALLOWED ");
  screen.Print(rows.heading_row, 68, " LIMITATIONS ");
  screen.SetColor(kYellow, kBlack);
  for (int i = 0; i < 5; ++i) {
    const int row = rows.class_rows[i];
    const Privilege& privilege = page.classes[static_cast<size_t>(i)];
    screen.Print(row, 1, kClassNames[i]);
    screen.Print(row, 15, privilege.code);
    // On the 40 meter page General prints "7.025 to 7.150 MHz" on row 9 and "and 7.225 to 7.300
    // MHz" on row 10. The voice range stays on the first of the two rows.
    if (privilege.code_and != nullptr) screen.Print(row + 1, 15, privilege.code_and);
    screen.Print(row, 50, privilege.voice);
  }
  int row = rows.first_line_row;
  for (const EmissionLine& line : page.lines) {
    if (line.text == nullptr) break;
    screen.Print(row, 1, line.text);
    if (line.note != nullptr) screen.Print(row, line.note_col, line.note);
    ++row;
  }
  // The sentence runs on into the prompt on row 23, which is why it ends in a dash.
  screen.Print(22, 1, "Press L for limitations or E for emissions designators or -");
  screen.Print(23, 1, kContinue);
}

}  // namespace

// Returns the band name of the page whose letter was pressed with Alt, and nothing for any other
// key, so a caller can try a key here before giving it another meaning. The view points at a
// string literal and stays valid.
std::optional<std::string_view> FrequencyBandOfKey(const Key& key) {
  for (const BandPage& page : kBandPages) {
    if (key == Key::Alt(page.alt_letter)) return page.band;
  }
  return std::nullopt;
}

// Shows the page of `band`, as FrequencyBandOfKey names it, and reads one key. A band that is not
// in the table draws nothing and waits for no key.
void FrequencyPages(Platform& platform, std::string_view band) {
  for (const BandPage& page : kBandPages) {
    // `band` is a string_view, so this compares the characters and not the pointers.
    if (band != page.band) continue;
    DrawBandPage(platform.screen, page);
    Key key = WaitKey(platform);
    // L and E are tested against the same key, so at most one of the two sets of notes opens; any
    // other key simply ends the page.
    if (key == Key::Letter('L')) LimitationsPage(platform);
    if (key == Key::Letter('E')) DesignatorPages(platform);
    // The band page is not drawn again after the notes. The last page shown stays on the screen,
    // and restoring what was there before is left to the caller.
    return;
  }
}

}  // namespace dorva
