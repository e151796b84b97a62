// The CQ forms line by line and the blocks they share: the call line with
// its country blank, the category lines, the station description, the
// certification and the band rows of the score tables.
#include "reports/cq_forms.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace dorva {

namespace {

// Prints the lines directly below one another at one column; a caller wanting gaps has to print
// them itself, as StationDescription does.
void LinesAt(PrintLines& out, int column, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) out.At(column, line).EndLine();
}

// The titles passed in end with a comma and a blank because the year is handed to TitleLine
// separately.
void StartCqForm(PrintLines& out, const SummaryInputs& in, int column, std::string_view title) {
  StartForm(out);
  out.SetWidth(kWideFormWidth);
  TitleLine(out, column, title, in.year);
}

void CallLine(PrintLines& out, const SummaryInputs& in) {
  // The label takes 11 characters from column 3, which leaves 26 for the call sign before the
  // country blank at column 40. The country is left to be filled in by hand.
  out.At(3, "Call Used: ").Text(in.call).At(40, "Country: ____________________________").EndLine();
}

// Takes no SummaryInputs: the boxes are printed empty for the operator to tick, whatever the log
// contains.
void CategoryLines(PrintLines& out) {
  out.At(3, "[ ]  Phone   [ ] Single Op., All Band   [ ] Multi-op. Single trans.  [ ] QRPp");
  out.EndLine();
  EmptyLines(out, 1);
  out.At(3, "[ ] CW       [ ] Single Op._______MHz   [ ] Multi-op. Multi-transmitter").EndLine();
}

void StationDescription(PrintLines& out) {
  // `lines` holds views into this string, so it must be declared before the array and outlive the
  // loop.
  const std::string rule(75, '_');
  const std::string_view lines[] = {
      "Station Description: ______________________________________________________",
      rule,
      "Antenna(s): _______________________________________________________________",
      rule,
      "Remarks: __________________________________________________________________",
      rule,
      "Club Competition: _________________________________________________________",
  };
  for (size_t i = 0; i < std::size(lines); ++i) {
    // The gap goes before each line but the first, giving 7 lines and 6 gaps, 13 in all. Nothing
    // trails the block, so the gap CloseForm adds next is exact.
    if (i > 0) EmptyLines(out, 1);
    out.At(3, lines[i]).EndLine();
  }
}

void CqCertification(PrintLines& out) {
  LinesAt(out, 3,
          {"This is to certify that in this contest I have operated my transmitter within",
           "the limits of my license and have observed fully the rules & regulations of",
           "the contest"});
}

// What follows the score tables: the form's own gaps around the shared
// blocks, down to the footer.
struct Closing {
  // The forms fill this struct by position, as in {4, 2, 3}. Reordering the three counts would
  // still compile and would silently shift the layout.
  int before_description;
  int before_certification;
  int after_station;
};

// The gaps of 2 and 3 around the signature are common to the CQ forms; the others come from
// `gaps`. With {4, 2, 3} the gaps here add up to 14 empty lines, with {5, 4, 4} to 18, so a change
// affects where the footer falls on the page.
void CloseForm(PrintLines& out, const SummaryInputs& in, const Closing& gaps) {
  EmptyLines(out, gaps.before_description);
  StationDescription(out);
  EmptyLines(out, gaps.before_certification);
  CqCertification(out);
  EmptyLines(out, 2);
  SignatureLine(out);
  EmptyLines(out, 3);
  StationBlock(out, in);
  EmptyLines(out, gaps.after_station);
  Footer(out);
}

// The order is the order of the rows, and 1.8 must stay first because PrintCqRttyForm skips it by
// starting at index 1. BandRow allows at most four characters per name.
constexpr std::string_view kBands[] = {"1.8", "3.5", "7.0", "14", "21", "28", "All"};

// A row of a score table: the band right-aligned in the four characters at
// the left, `cells` between, and the band again left-aligned at the right.
void BandRow(PrintLines& out, std::string_view band, std::string_view cells,
             std::string_view after = "") {
  // "14" gets two blanks, before it at the left and after it at the right, so both outer columns
  // stay four wide. A name longer than four would wrap the unsigned subtraction to a huge count
  // and make the string constructor throw.
  const std::string blanks(4 - band.size(), ' ');
  out.Text("|").Text(blanks).Text(band).Text(cells).Text(band).Text(blanks).Text("|");
  out.Text(after).EndLine();
}

// The three empty lines, the call line and the category lines that open
// the World Wide forms below their title.
void OpenWorldWideForm(PrintLines& out, const SummaryInputs& in) {
  // With the lines printed below, this opening takes 3 + 1 + 1 + 3 + 4 = 12 lines, the category
  // block counting as three with its inner gap.
  EmptyLines(out, 3);
  CallLine(out, in);
  EmptyLines(out, 1);
  CategoryLines(out);
  EmptyLines(out, 4);
}

}  // namespace

void PrintCqWorldWideDxForm(PrintLines& out, const SummaryInputs& in, int) {
  StartCqForm(out, in, 12, "CQ WORLD WIDE DX CONTEST, ");
  OpenWorldWideForm(out, in);
  TableOn(out, 6);
  out.Text("|    |      | |        | |   Zone   | | Country  | |         |    |").EndLine();
  out.Text("|Band| QSOs | | Points | |Multiplier| |Multiplier| |  Score  |Band|").EndLine();
  for (std::string_view band : kBands) {
    // The cells must keep the widths of the headings above: 57 characters here, 67 with both band
    // columns. The signs between them spell out the formula, points times the sum of both
    // multipliers.
    BandRow(out, band, "|      |>|        |X|          |+|          |=|         |");
  }
  TableOff(out);
  // The printed example is worked out: 56 + 78 = 134, and 1234 x 134 = 165,356. Changing one
  // figure means recomputing the result.
  LinesAt(out, 3,
          {"How to score: QSO Points X (Zones + Countries) = SCORE",
           "Example: 1234 QSO Points X (56 Zones + 78 Countries) = 165,356 Points"});
  CloseForm(out, in, {4, 2, 3});
}

void PrintCqWpxForm(PrintLines& out, const SummaryInputs& in, int) {
  StartCqForm(out, in, 12, "CQ WORLD WIDE WPX CONTEST, ");
  OpenWorldWideForm(out, in);
  TableOn(out, 5);
  out.Text("|Band| QSOs | | Points | | Prefix | |  Score  |Band|  | Rest Periods |").EndLine();
  for (std::string_view band : kBands) {
    // The rest period cell stands outside the closing band column, so it goes in as `after` rather
    // than as part of the cells. Its 14 characters between the bars match the heading.
    BandRow(out, band, "|      |>|        |X|        |=|         |", "  |      to      |");
  }
  TableOff(out);
  LinesAt(out, 3,
          {"How to score: QSO Points X Prefixes = SCORE",
           "A prefix is counted only once. Score bottom line for All Band Score"});
  CloseForm(out, in, {4, 2, 3});
}

void PrintCqRttyForm(PrintLines& out, const SummaryInputs& in, int) {
  StartCqForm(out, in, 6, "CQ WORLD WIDE RTTY DX CONTEST, ");
  OpenWorldWideForm(out, in);
  TableOn(out, 2);
  out.Text("|    |      | |  QSO   | |   Zone   | | Country  | |State &| |         |    |").EndLine();
  out.Text("|Band| QSOs | | Points | |Multiplier| |Multiplier| |VE Area| |  Score  |    |").EndLine();
  // No 1.8 MHz row on this form.
  for (size_t i = 1; i < std::size(kBands); ++i) {
    // The third multiplier adds ten characters to the World Wide DX row, 77 against 67, and the
    // loop gives six rows, from 3.5 to All.
    BandRow(out, kBands[i], "|      |>|        |X|          |+|          |+|       |=|         |");
  }
  TableOff(out);
  // Here the example is 56 + 78 + 90 = 224, and 1234 x 224 = 276,416.
  LinesAt(out, 3,
          {"How to score: QSO Points X (Zones + Countries + States) = SCORE",
           "Ex.: 1234 QSO Points X (56 Zones + 78 Countries + 90 States) = 276,416 Points"});
  CloseForm(out, in, {4, 2, 3});
}

// With a single band there is nothing for BandRow to label, so the table is one row written out in
// full. The opening is its own too, with one category line and other gaps, yet 3 + 1 + 2 + 1 + 5
// again makes 12 lines, so the table starts as far below the title as on the other CQ forms.
void PrintCqOneSixtyForm(PrintLines& out, const SummaryInputs& in, int) {
  StartCqForm(out, in, 5, "CQ 160-METER WORLD WIDE CONTEST, ");
  EmptyLines(out, 3);
  CallLine(out, in);
  EmptyLines(out, 2);
  out.At(3, "[ ]  Phone   [ ] CW   [ ] Single Op.   [ ] Multi-op.  [ ] QRPp").EndLine();
  EmptyLines(out, 5);
  TableOn(out, 12);
  out.Text("|      | |  QSO   | |State, VE | | Country  |           |").EndLine();
  out.Text("| QSOs | | Points | |Multiplier| |Multiplier| |  Score  |").EndLine();
  out.Text("|      |>|        |X|          |+|          |=|         |").EndLine();
  TableOff(out);
  out.At(3, "How to score: QSO Points X (States, VE + Countries) = SCORE").EndLine();
  CloseForm(out, in, {5, 4, 4});
}

}  // namespace dorva
