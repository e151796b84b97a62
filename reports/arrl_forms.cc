// The ARRL forms line by line, and the blocks several of them share: the
// entry-class lines, the band-score instructions, the declaration, the
// mailing block and the two multiplier check-off grids.
#include "reports/arrl_forms.h"

#include <initializer_list>
#include <string>

namespace dorva {

namespace {

// `lines` one below the other at `column`.
void LinesAt(PrintLines& out, int column, std::initializer_list<std::string_view> lines) {
  // Each string takes a line of its own with no empty line between, which keeps tables and
  // paragraphs together; spacing around the block is left to the caller.
  for (std::string_view line : lines) out.At(column, line).EndLine();
}

// "Call Used: " and the call sign as stored at column 3, then `right` at
// column 40.
void CallLine(PrintLines& out, const SummaryInputs& in, std::string_view right) {
  out.At(3, "Call Used: ").Text(in.call).At(40, right).EndLine();
}

// The condensed code and the seven lines of the entry class; the form
// closes the condensed section itself.
void EntryClassLines(PrintLines& out) {
  // Leaves condensed print on when it returns. The caller must end it before the table:
  // PrintVhfForm does so with Normal, PrintUhfForm with EndCondensed.
  BeginCondensed(out);
  out.At(22, "______ Single Operator station. I wish to be listed in QST as: ______ Multi-band");
  out.EndLine();
  EmptyLines(out, 1);
  out.At(22, "______ Novice Single Operator station.                         ______ Single-band ______ MHz");
  out.EndLine();
  EmptyLines(out, 1);
  out.At(22, "______ Multi-Operator Station (show calls of all operators/loggers) ________________________");
  out.EndLine();
  EmptyLines(out, 1);
  out.At(22, "____________________________________________________ (not eligible for single-band awards)");
  out.EndLine();
}

// Shared by the VHF and UHF forms, whose tables have a row per band with its own multiplier.
void BandScoreInstructions(PrintLines& out) {
  LinesAt(out, 3,
          {"Figure your score for each band operated as well as your total score for all",
           "bands. Band scores equal QSO points times the multiplier on that band.",
           "All-band scores equals total QSO points times the total multiplier from all",
           "bands operated."});
}

void ArrlDeclaration(PrintLines& out) {
  LinesAt(out, 3,
          {"I have observed all contest rules, as well as regulations established for",
           "Amateur Radio in my country. This report is true and accurate to the best of",
           "my knowledge. I agree to be bound by the descisions of the Awards Committee."});
}

// Closes the block with the address on the same line as the time limit. The RTTY, Sweepstakes and
// International DX forms use it.
void MailBlock(PrintLines& out) {
  out.At(3, "Please enclose log, photos, comments ideas, etc. with your entry and mail").EndLine();
  out.At(3, "within 30 days to: ").Text(kArrlContestAddress).EndLine();
}

// The blanks inside the text shift the title toward the middle of the grid below it, and the empty
// line after it is part of the block, so callers print the grid directly.
void CheckOffTitle(PrintLines& out) {
  out.At(3, "                         MULTIPLIER CHECK-OFF LIST").EndLine();
  EmptyLines(out, 1);
}

// The grid is read downwards: under each call area digit stand its multipliers. A digit column is
// 6 characters wide, so area 4 starts at offset 18 and area 5 at 24. Where a column has run out,
// blanks must hold its place: the line for TN starts with 18 of them to land under the 4. Changing
// an entry's length means adjusting the blanks after it.
void RttyCheckOffList(PrintLines& out) {
  LinesAt(out, 3,
          {"1     2     3     4     5     6     7     8     9     0     VE         DX",
           "CT    NJ    DC    AL    AR    CA    AK    MI    IL    CO    NFLD/LAB",
           "MA    NY    DE    FL    LA    HI    AZ    OH    IN    IA    NB",
           "ME          MD    GA    MS          ID    WV    WI    KS    NS",
           "NH          PA    KY    NM          MT                MN    PEI",
           "RI                NC    OK          NV                MO    PQ",
           "VT                SC    TX          OR                NE    ON",
           "                  TN                UT                ND    MB",
           "                  VA                WA                SD    SK",
           "                                    WY                      AB",
           "                                                            BC",
           "                                                            NWT",
           "                                                            YUKON"});
}

// The same layout of 6 characters per digit, but with ARRL sections in place of states and no DX
// column. The Sweepstakes and the 160/10 meter forms share it, so a change here shows on both.
void SectionCheckOffList(PrintLines& out) {
  LinesAt(out, 10,
          {"1     2     3     4     5     6     7     8     9     0     VE",
           "CT    ENY   DE    AL    AR    EB    AZ    MI    IL    CO    MAR",
           "EMA   NLI   EPA   GA    LA    LAX   EWA   OH    IN    IA    PQ",
           "ME    NNJ   MDC   KY    MS    ORG   ID    WV    WI    KS    ON",
           "NH    SNJ   WPA   NC    NM    SB    MT                MN    MB",
           "RI    WNY         NFL   NTX   SCV   NV                MO    SK",
           "VT                SC    OK    SDG   OR                NE    AB",
           "WMA               SFL   STX   SF    UT                ND    BC",
           "                  TN    WTX   SJV   WWA               SD    YU/NWT",
           "                  VA          SV    WY       ",
           "                  PR          PAC",
           "                  VI"});
}

// The leading blanks move this text to the right half of the page although it is printed at column
// 3.
constexpr std::string_view kSectionBlank =
    "                                            ARRL Section: _________________";
// Handed to CallLine as its right-hand text, so it shares a line with the call sign.
constexpr std::string_view kGridSquareBlank = "Grid Square Locator: _________________";
constexpr std::string_view kTransmitter =
    "Transmitter/receiver: ______________________________________________________";
constexpr std::string_view kAntenna =
    "Antenna: ___________________________________________________________________";

// The band rows of the VHF and UHF tables, then the blank row, the rule
// and the total.
void BandScoreTable(PrintLines& out, std::initializer_list<std::string_view> bands) {
  for (std::string_view band : bands) {
    // The band label fills the first cell and must be exactly five characters, like " Band" in the
    // heading the caller prints; "   50" and " 1296" both fit. A shorter label would pull the
    // later bars out of line.
    out.Text("|").Text(band).Text("|      |        |            |               |").EndLine();
  }
  out.Text("|     |      |        |            |               |").EndLine();
  // As wide as the table: cells of 5, 6, 8, 12 and 15 characters make 46, and the six bars bring
  // it to 52.
  out.Text(std::string(52, ' ')).EndLine();
  out.Text("|Total|      |        |            |               |").EndLine();
}

struct Title {
  int contest;
  // Chosen for the length of the text: among the VHF titles the longest starts furthest left, at
  // column 7.
  int column;
  // Ends in a comma and a blank because the year is passed to TitleLine separately.
  std::string_view text;
};

// The title of `contest` among `titles`; the first for a number not among
// them.
template <size_t N>
const Title& TitleOf(const Title (&titles)[N], int contest) {
  for (const Title& title : titles) {
    if (title.contest == contest) return title;
  }
  return titles[0];
}

// The order matters for the first entry alone, the fallback: a number other than 9, 3 or 10 gets
// the January title.
constexpr Title kVhfTitles[] = {
    {9, 10, "JANUARY VHF SWEEPSTAKES, "},
    {3, 11, "JUNE ARRL VHF QSO PARTY, "},
    {10, 7, "SEPTEMBER ARRL VHF QSO PARTY, "},
};

// Here the 160-meter title is the fallback for a number other than 12 or 13.
constexpr Title kOneSixtyTenTitles[] = {
    {12, 14, "ARRL 160-METER CONTEST, "},
    {13, 16, "ARRL 10-METER CONTEST, "},
};

// The start sequence, the wide line width and the title line.
void StartWideForm(PrintLines& out, const SummaryInputs& in, int column, std::string_view title) {
  // The wide width is needed for lines such as those of the entry class, which start at column 22
  // and run well past column 80. The International DX form does not come through here and calls
  // StartForm itself.
  StartForm(out);
  out.SetWidth(kWideFormWidth);
  TitleLine(out, column, title, in.year);
}

}  // namespace

// One form serves three contests: the number picks the title and its column, and the rest is the
// same for each of them.
void PrintVhfForm(PrintLines& out, const SummaryInputs& in, int contest) {
  const Title& title = TitleOf(kVhfTitles, contest);
  StartWideForm(out, in, title.column, title.text);
  EmptyLines(out, 2);
  CallLine(out, in, kGridSquareBlank);
  EmptyLines(out, 1);
  out.At(3, kSectionBlank).EndLine();
  EmptyLines(out, 3);
  EntryClassLines(out);
  // The table's first line comes two empty lines below its codes.
  out.Normal();
  // Table mode is switched on before the line is ended, so its codes stand on a line of their own
  // above the empty lines. It has to be switched off again by TableOff before the running text
  // follows.
  TableOn(out, 13);
  out.EndLine();
  EmptyLines(out, 2);
  out.Text("| Band| QSOs | Points | Multiplier | Claimed Score |").EndLine();
  BandScoreTable(out, {"   50", "  144", "  220", "  432", "  902", " 1296", " 2300"});
  TableOff(out);
  EmptyLines(out, 2);
  BandScoreInstructions(out);
  EmptyLines(out, 2);
  out.At(3, "Name of your ARRL Affiliated Club: ___________________________________________").EndLine();
  EmptyLines(out, 2);
  ArrlDeclaration(out);
  EmptyLines(out, 3);
  SignatureLine(out);
  EmptyLines(out, 2);
  StationBlock(out, in);
  EmptyLines(out, 4);
  Footer(out);
}

// The contest number is not used, since this form has a single title. Compared with the VHF form
// the bands start at 220, there are lines for recruited stations, transmitter and antenna, and the
// club line is absent.
void PrintUhfForm(PrintLines& out, const SummaryInputs& in, int) {
  StartWideForm(out, in, 18, "ARRL UHF CONTEST, ");
  EmptyLines(out, 2);
  CallLine(out, in, kGridSquareBlank);
  EmptyLines(out, 1);
  out.At(3, kSectionBlank).EndLine();
  EmptyLines(out, 2);
  out.At(3, "Calls of stations recruited:_______________________________________________").EndLine();
  EmptyLines(out, 2);
  EntryClassLines(out);
  // Condensed print ends before the empty lines and the table, whose column 13 is thus set in the
  // normal pitch.
  EndCondensed(out);
  EmptyLines(out, 2);
  TableOn(out, 13);
  out.Text("| Band| QSOs | Points | Multiplier | Claimed Score |").EndLine();
  BandScoreTable(out, {"  220", "  432", "  902", " 1296", " 2300"});
  TableOff(out);
  EmptyLines(out, 2);
  BandScoreInstructions(out);
  EmptyLines(out, 2);
  out.At(3, kTransmitter).EndLine();
  EmptyLines(out, 1);
  out.At(3, kAntenna).EndLine();
  EmptyLines(out, 1);
  ArrlDeclaration(out);
  EmptyLines(out, 2);
  SignatureLine(out);
  EmptyLines(out, 3);
  StationBlock(out, in);
  EmptyLines(out, 3);
  Footer(out);
}

void PrintRttyRoundupForm(PrintLines& out, const SummaryInputs& in, int) {
  StartWideForm(out, in, 18, "ARRL RTTY ROUNDUP, ");
  EmptyLines(out, 2);
  CallLine(out, in, "ARRL Section or Country: _____________");
  EmptyLines(out, 2);
  // Condensed print covers just the license, station and operator lines; the table and the text
  // after it are in normal print again.
  BeginCondensed(out);
  out.At(3, "LICENSE CLASS: [ ] Novice  [ ] Technician   [ ] Other").EndLine();
  EmptyLines(out, 1);
  out.At(3, "[ ] Single Operator Station   [ ] Multioperator Station   [ ] Less that 150W output   "
            "[ ]  150W output or more");
  out.EndLine();
  EmptyLines(out, 1);
  // The two literals join into one printed line, so the blank for the call signs continues right
  // after the words.
  out.At(3, "If multioperator, show calls of all operators, loggers "
            "___________________________________________________________________________");
  out.EndLine();
  EndCondensed(out);
  EmptyLines(out, 1);
  TableOn(out, 30);
  out.Text("|MODE   | QSOs   |").EndLine();
  // The names are padded to seven characters, the width of the "MODE   " cell in the heading, to
  // keep the bars in line.
  for (std::string_view mode : {"PACKET ", "RTTY   ", "AMTOR  ", "ASCII  "}) {
    out.Text("|").Text(mode).Text("|        |").EndLine();
  }
  TableOff(out);
  EmptyLines(out, 2);
  out.At(3, "Total QSOs _________ X Total Multipliers _________ = Claimed Score ________").EndLine();
  EmptyLines(out, 2);
  ArrlDeclaration(out);
  EmptyLines(out, 2);
  SignatureLine(out);
  EmptyLines(out, 2);
  MailBlock(out);
  EmptyLines(out, 2);
  CheckOffTitle(out);
  RttyCheckOffList(out);
  EmptyLines(out, 3);
  StationBlock(out, in);
  EmptyLines(out, 3);
  Footer(out);
}

void PrintSweepstakesForm(PrintLines& out, const SummaryInputs& in, int) {
  StartWideForm(out, in, 15, "NOVEMBER SWEEPSTAKES, ");
  EmptyLines(out, 2);
  CallLine(out, in, "ARRL Section: __________________________");
  EmptyLines(out, 1);
  out.At(3, "NOTE: Seperate logs must be submitted, with seperate summaries, for each mode.").EndLine();
  EmptyLines(out, 1);
  out.At(3, "LICENSE CLASS: [ ] Novice  [ ] Technician   [ ] Other").EndLine();
  EmptyLines(out, 1);
  out.At(3, "SCORING: _________ QSO Points X _________ Sections = _________ Claimed Score").EndLine();
  EmptyLines(out, 1);
  BeginCondensed(out);
  // A line of blanks to fill in, with its labels below. Both lines are spaced by hand, so a label
  // and the blank above it have to be changed together.
  LinesAt(out, 23,
          {"_____________    ______________    __________________    ____________    __________________",
           "Claimed Score    Number of QSOs    Number of Sections    Power Output    Hours of Operation"});
  EndCondensed(out);
  EmptyLines(out, 1);
  out.At(3, "[ ] Single Operator Station (Operator's call) _____________________").EndLine();
  EmptyLines(out, 1);
  out.At(3, "[ ] Multioperator Station (Show calls of all operators/loggers) ___________").EndLine();
  // Follows without an empty line, so it reads as more room for the operators' calls asked for on
  // the line above.
  out.At(3, std::string(75, '_')).EndLine();
  EmptyLines(out, 1);
  out.At(3, "Name of your ARRL Affiliated Club: ________________________________________").EndLine();
  EmptyLines(out, 1);
  out.At(3, kTransmitter).EndLine();
  EmptyLines(out, 1);
  out.At(3, kAntenna).EndLine();
  EmptyLines(out, 1);
  ArrlDeclaration(out);
  EmptyLines(out, 2);
  SignatureLine(out);
  EmptyLines(out, 2);
  MailBlock(out);
  EmptyLines(out, 2);
  // The title and the grid form one block and stay next to each other; the title already leaves
  // the empty line between them.
  CheckOffTitle(out);
  SectionCheckOffList(out);
  EmptyLines(out, 2);
  StationBlock(out, in);
  EmptyLines(out, 2);
  Footer(out);
}

void PrintInternationalDxForm(PrintLines& out, const SummaryInputs& in, int) {
  // No line of this form is longer than 80 characters: the width stays.
  StartForm(out);
  TitleLine(out, 6, "ARRL INTERNATIONAL DX CONTEST, ", in.year);
  EmptyLines(out, 3);
  CallLine(out, in, "ARRL Section: _______________________");
  EmptyLines(out, 1);
  // Every line of this list is followed by an empty one, the last included, so the mailing block
  // below needs no spacing of its own before it.
  for (std::string_view line :
       {"NOTE: Seperate logs must be submitted, with seperate summaries, for each mode.",
        "MODE: [ ] CW   [ ] Phone", "LICENSE CLASS: [ ] Novice  [ ] Technician   [ ] Other",
        "SINGLE OPERATOR: [ ] All Band  [ ] Single Band  [ ] QRP (5W or less)",
        "MULTIOPERATOR: [ ] Single Transmitter  [ ] Two Transmitter  [ ] Unlimited",
        "List all Operators: _________________________________________________________",
        "POWER OUTPUT: [ ] 5 Watts or less  [ ] 6 to 150 Watts  [ ] Over 150 Watts",
        "Name of your ARRL Affiliated Club: ___________________________________________"}) {
    out.At(3, line).EndLine();
    EmptyLines(out, 1);
  }
  MailBlock(out);
  EmptyLines(out, 3);
  TableOn(out, 25);
  out.Text("| Band| QSOs | Countries |").EndLine();
  // The last label is five blanks: it makes the empty row above the total and still fills the band
  // cell.
  for (std::string_view band : {"  160", "   80", "   40", "   20", "   15", "   10", "     "}) {
    out.Text("|").Text(band).Text("|      |           |").EndLine();
  }
  // The table's width again: cells of 5, 6 and 11 characters and four bars make 26.
  out.Text(std::string(26, ' ')).EndLine();
  out.Text("|Total|      |           |").EndLine();
  TableOff(out);
  EmptyLines(out, 1);
  // The printed sum, read from left to right: 100 QSOs times 3 are 300 points, and with 20
  // countries the claimed score is 6000.
  LinesAt(out, 10,
          {"__________        __________   __________    _____________",
           "   QSOs     X 3 =   Points   X  Countries  = Claimed Score"});
  EmptyLines(out, 1);
  ArrlDeclaration(out);
  EmptyLines(out, 2);
  SignatureLine(out);
  EmptyLines(out, 3);
  StationBlock(out, in);
  EmptyLines(out, 3);
  Footer(out);
}

// Serves the 160-meter and the 10-meter contest; the number decides the title and its column and
// nothing else.
void PrintOneSixtyTenForm(PrintLines& out, const SummaryInputs& in, int contest) {
  const Title& title = TitleOf(kOneSixtyTenTitles, contest);
  StartWideForm(out, in, title.column, title.text);
  EmptyLines(out, 2);
  CallLine(out, in, "ARRL Section: _______________________");
  EmptyLines(out, 1);
  out.At(3, "Call of Operator if different from Call used: ___________________").EndLine();
  EmptyLines(out, 1);
  out.At(3, "MULTIOPERATOR: [ ] Single Transmitter  [ ] Two Transmitter  [ ] Unlimited").EndLine();
  EmptyLines(out, 1);
  out.At(3, "List all Operators: _________________________________________________________").EndLine();
  EmptyLines(out, 1);
  out.At(3, "LICENSE CLASS: [ ] Novice  [ ] Technician   [ ] Other").EndLine();
  EmptyLines(out, 2);
  // The signs stand in the label line, between the blanks above them, so the two lines must keep
  // the same spacing.
  LinesAt(out, 10,
          {"__________     __________   __________     _____________",
           "   QSOs     X   Sections  +  Countries  =  Claimed Score"});
  EmptyLines(out, 2);
  LinesAt(out, 7,
          {"_____________   __________   ___________    __________________",
           "Claimed Score      QSOs      Multipliers    Hours of Operation "});
  EmptyLines(out, 2);
  out.At(3, "POWER OUTPUT: [ ] 5 Watts or less  [ ] 6 to 150 Watts  [ ] Over 150 Watts").EndLine();
  EmptyLines(out, 2);
  out.At(3, kTransmitter).EndLine();
  EmptyLines(out, 1);
  out.At(3, kAntenna).EndLine();
  EmptyLines(out, 2);
  ArrlDeclaration(out);
  EmptyLines(out, 2);
  SignatureLine(out);
  EmptyLines(out, 2);
  // This form has no mailing block: the check-off list comes straight after the signature, then
  // the station block and the footer close the page.
  CheckOffTitle(out);
  SectionCheckOffList(out);
  EmptyLines(out, 2);
  StationBlock(out, in);
  EmptyLines(out, 2);
  Footer(out);
}

}  // namespace dorva
