// The printer's reading of its byte stream, one byte at a time, so that a
// code split across writes reads as it would on the cable.
#include "platform/print/printer_stream.h"

#include <algorithm>

#include "platform/core/cp437.h"

namespace dorva {

namespace {

constexpr uint8_t kEsc = 27;
constexpr int kTabColumns = 8;
// A tab list (ESC D, ESC B) ends with a NUL byte; a list that never ends
// stops at the most stops a printer holds, so that text is not eaten.
constexpr size_t kLongestTabList = 32;

// How many parameter bytes an ESC command takes before its data, or -1 for
// a command this printer family does not have.
int ParameterCount(uint8_t command) {
  switch (command) {
    case '@': case 'E': case 'F': case 'G': case 'H': case '4': case '5':
    case '0': case '1': case '2': case '6': case '7': case '8': case '9':
    case '<': case 'M': case 'P': case 'g': case '#': case '=': case '>':
    case 'O': case 'T': case 14: case 15:
      return 0;
    case '-': case 'l': case 'Q': case 'W': case 'w': case 'x': case 'k':
    case '3': case 'A': case 'J': case 'j': case 'N': case 'a': case 'p':
    case 'S': case '!': case 'r': case 't': case 'U': case 'R': case 'I':
    case 'm': case 's': case 'i': case '/': case '+': case 'C': case '%':
    case 'q': case 'b':
      return 1;
    case '$': case '\\': case 'e': case 'f': case 'c': case '?':
    case 'K': case 'L': case 'Y': case 'Z':
      return 2;
    case 'X': case '*': case '^': case '(': case ':':
      return 3;
    case 'B': case 'D':
      return 0;  // then a list up to a NUL byte
    default:
      return -1;
  }
}

// The bytes of graphics data that follow an ESC * of mode `mode`, per column.
size_t BytesPerColumn(uint8_t mode) {
  if (mode >= 71) return 6;
  if (mode >= 32) return 3;
  return 1;
}

void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Blanks that are not underlined leave nothing on the paper at a run's end.
void Settle(PrintedRun run, int characters, PrintedPage* page) {
  if (!run.underline) {
    while (!run.text.empty() && run.text.back() == ' ') {
      run.text.pop_back();
      --characters;
    }
  }
  if (run.text.empty()) return;
  page->right = std::max(page->right, run.x + characters * CharacterSteps(run.pitch, run.double_wide));
  page->runs.push_back(std::move(run));
}

}  // namespace

int CharacterSteps(Pitch pitch, bool double_wide) {
  int steps = pitch == Pitch::kPica ? kStepsPerInch / 10 : kStepsPerInch / 17;
  return double_wide ? 2 * steps : steps;
}

void PrinterStream::Feed(std::string_view bytes) {
  for (char c : bytes) Take(static_cast<uint8_t>(c));
}

std::vector<PrintedPage> PrinterStream::Pages() const {
  std::vector<PrintedPage> pages = pages_;
  PrintedPage last = page_;
  if (run_open_) Settle(run_, run_characters_, &last);
  if (!last.runs.empty()) pages.push_back(std::move(last));
  return pages;
}

std::vector<PrintedPage> PrinterStream::TakeFinishedPages() {
  taken_ += pages_.size();
  std::vector<PrintedPage> pages;
  pages.swap(pages_);
  return pages;
}

void PrinterStream::Take(uint8_t byte) {
  switch (state_) {
    case State::kText:
      break;
    case State::kEscape:
      Escape(byte);
      return;
    case State::kParameters:
      parameters_.push_back(static_cast<char>(byte));
      // ESC C 0 n sets the form length in inches: one more byte.
      if (command_ == 'C' && parameters_ == std::string(1, '\0')) parameters_wanted_ = 2;
      if (parameters_.size() == parameters_wanted_) Command();
      return;
    case State::kUntilNul:
      if (byte == 0 || ++data_left_ >= kLongestTabList) state_ = State::kText;
      return;
    case State::kData:
      if (--data_left_ == 0) state_ = State::kText;
      return;
  }
  switch (byte) {
    case kEsc:
      state_ = State::kEscape;
      break;
    case '\r':
      CloseRun();
      x_ = margin_;
      at_line_start_ = true;
      break;
    case '\n':
    case '\v':
      NewLine();
      break;
    case '\f':
      NewPage();
      break;
    case '\b':
      CloseRun();
      x_ = std::max(margin_, x_ - Steps());
      break;
    case '\t': {
      CloseRun();
      int stop = kTabColumns * Steps();
      x_ = margin_ + ((x_ - margin_) / stop + 1) * stop;
      at_line_start_ = false;
      break;
    }
    case 14:
      line_double_ = true;
      break;
    case 15:
      pitch_ = Pitch::kCondensed;
      break;
    case 18:
      pitch_ = Pitch::kPica;
      break;
    case 20:
      line_double_ = false;
      break;
    default:
      // DEL and the rest of the control range print nothing.
      if (byte >= 32 && byte != 127) Put(byte);
      break;
  }
}

void PrinterStream::Escape(uint8_t command) {
  int count = ParameterCount(command);
  command_ = command;
  parameters_.clear();
  state_ = State::kText;
  if (count < 0) return;  // not a command: ESC and this byte are dropped
  if (command == 'B' || command == 'D') {
    state_ = State::kUntilNul;
    data_left_ = 0;
    return;
  }
  if (count == 0) {
    Command();
    return;
  }
  parameters_wanted_ = static_cast<size_t>(count);
  state_ = State::kParameters;
}

void PrinterStream::Command() {
  state_ = State::kText;
  data_left_ = 0;
  auto parameter = [this](size_t i) { return static_cast<uint8_t>(parameters_[i]); };
  switch (command_) {
    case '@':
      Initialise();
      break;
    case 14:
      line_double_ = true;
      break;
    case 15:
      pitch_ = Pitch::kCondensed;
      break;
    case '-':
      // 1 and '1' turn it on (2 and '2' for a double rule), 0 and '0' off.
      underline_ = (parameter(0) & 3) != 0;
      break;
    case 'W':
      double_wide_ = (parameter(0) & 1) != 0;
      break;
    case 'l': {
      int margin = parameter(0) * CharacterSteps(pitch_, false);
      if (margin + CharacterSteps(pitch_, false) > kCarriageSteps) break;
      CloseRun();
      margin_ = margin;
      x_ = at_line_start_ ? margin_ : std::max(x_, margin_);
      break;
    }
    case 'K': case 'L': case 'Y': case 'Z':
      data_left_ = parameter(0) + 256u * parameter(1);
      break;
    case '*':
      data_left_ = (parameter(1) + 256u * parameter(2)) * BytesPerColumn(parameter(0));
      break;
    case '^':
      data_left_ = (parameter(1) + 256u * parameter(2)) * 2u;
      break;
    case '(':
      data_left_ = parameter(1) + 256u * parameter(2);
      break;
    default:
      break;  // a code that changes nothing on this paper
  }
  // Graphics and other data that follow the parameters are passed over.
  if (data_left_ > 0) state_ = State::kData;
}

void PrinterStream::Put(uint8_t byte) {
  if (x_ + Steps() > kCarriageSteps && x_ > margin_) NewLine();
  at_line_start_ = false;
  bool blank = byte == ' ';
  bool continues = run_open_ && run_.line == line_ && run_end_ == x_ && run_.pitch == pitch_ &&
                   run_.double_wide == double_wide() && run_.underline == underline_;
  if (!continues) {
    CloseRun();
    if (blank && !underline_) {
      x_ += Steps();
      return;
    }
    run_ = PrintedRun{line_, x_, pitch_, double_wide(), underline_, ""};
    run_characters_ = 0;
    run_open_ = true;
  }
  AppendUtf8(byte < 128 ? static_cast<char32_t>(byte) : Cp437ToUnicode(byte), &run_.text);
  ++run_characters_;
  x_ += Steps();
  run_end_ = x_;
}

void PrinterStream::CloseRun() {
  if (!run_open_) return;
  Settle(std::move(run_), run_characters_, &page_);
  run_ = PrintedRun{};
  run_open_ = false;
}

void PrinterStream::NewLine() {
  CloseRun();
  x_ = margin_;
  at_line_start_ = true;
  line_double_ = false;
  // Continuous paper: past the last line of a form the next form begins.
  if (++line_ >= kLinesPerPage) NewPage();
}

void PrinterStream::NewPage() {
  CloseRun();
  pages_.push_back(std::move(page_));
  page_ = PrintedPage{};
  line_ = 0;
  x_ = margin_;
  at_line_start_ = true;
  line_double_ = false;
}

void PrinterStream::Initialise() {
  CloseRun();
  pitch_ = Pitch::kPica;
  line_double_ = false;
  double_wide_ = false;
  underline_ = false;
  margin_ = 0;
}

}  // namespace dorva
