// What a dot-matrix printer of the Epson kind puts on paper for a byte
// stream: pages of text runs, each at a line and a horizontal position, in
// pica (10 characters to the inch) or condensed (17 to the inch) pitch,
// double-wide or not, underlined or not. It is the paper that a PDF or any
// other picture of a printout is drawn from, and knows nothing of drawing.
//
// The codes it knows are those the reports send with the default printer
// codes: ESC @ (initialise), SI (condensed), DC2 (back to pica), SO (double
// wide for the rest of the line), DC4 (end of that), ESC - n (underline on
// or off), ESC l n (left margin, in columns of the pitch in use), ESC W n
// (double wide until turned off), CR, LF, FF, BS and HT. A margin that
// would leave no room on the carriage is not taken, as the printer does. The other ESC
// commands of that printer family are passed over with their parameters;
// an unknown one is passed over as ESC and its command byte, and any other
// control byte is ignored, so that text is never lost to a stray code.
// Bytes 128 to 255 are the printer's code page 437 characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

// Horizontal positions are counted in steps of 1/170 inch, in which both
// pitches are whole: a pica character is 17 steps wide, a condensed one 10.
inline constexpr int kStepsPerInch = 170;
// The carriage of a wide printer: 136 pica columns, 13.6 inches. Text that
// reaches its end goes on at the margin of the next line.
inline constexpr int kCarriageSteps = 136 * kStepsPerInch / 10;
// Six lines to the inch, 66 to the 11-inch form.
inline constexpr int kLinesPerInch = 6;
inline constexpr int kLinesPerPage = 66;

enum class Pitch { kPica, kCondensed };

// The width in steps of one character.
int CharacterSteps(Pitch pitch, bool double_wide);

struct PrintedRun {
  int line = 0;  // 0-based from the top of the form
  int x = 0;     // steps from the left edge of the printable area
  Pitch pitch = Pitch::kPica;
  bool double_wide = false;
  bool underline = false;
  std::string text;  // UTF-8, one character to each position
  bool operator==(const PrintedRun&) const = default;
};

struct PrintedPage {
  std::vector<PrintedRun> runs;
  // The right edge, in steps, of the furthest character on the page.
  int right = 0;
  bool operator==(const PrintedPage&) const = default;
};

class PrinterStream {
 public:
  // Takes the next bytes; a code may be split across calls.
  void Feed(std::string_view bytes);
  // Every page a form feed has ended (a blank one too, as the paper gives)
  // and not yet taken, then the page in progress when anything is printed
  // on it.
  std::vector<PrintedPage> Pages() const;
  // The finished pages not taken before, which the stream then forgets, so
  // that a long printout need not be held whole.
  std::vector<PrintedPage> TakeFinishedPages();
  // The pages ended so far, by a form feed or by the end of the form, the
  // taken ones too.
  size_t finished_pages() const { return taken_ + pages_.size(); }

 private:
  enum class State { kText, kEscape, kParameters, kUntilNul, kData };
  void Take(uint8_t byte);
  void Escape(uint8_t command);
  void Command();  // the ESC command whose parameters are all in
  void Put(uint8_t byte);
  void CloseRun();
  void NewLine();
  void NewPage();
  void Initialise();
  int Steps() const { return CharacterSteps(pitch_, double_wide()); }
  bool double_wide() const { return line_double_ || double_wide_; }

  std::vector<PrintedPage> pages_;
  size_t taken_ = 0;  // finished pages given out by TakeFinishedPages()
  PrintedPage page_;
  PrintedRun run_;
  int run_characters_ = 0;
  int run_end_ = 0;  // where the run's next character would go
  bool run_open_ = false;

  int line_ = 0;
  int x_ = 0;
  int margin_ = 0;
  bool at_line_start_ = true;  // nothing printed since the carriage returned
  Pitch pitch_ = Pitch::kPica;
  bool line_double_ = false;  // SO: until the line ends
  bool double_wide_ = false;  // ESC W 1: until ESC W 0
  bool underline_ = false;

  State state_ = State::kText;
  uint8_t command_ = 0;
  std::string parameters_;
  size_t parameters_wanted_ = 0;
  size_t data_left_ = 0;
};

}  // namespace dorva
