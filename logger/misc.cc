// Screen primitives of the logger.
#include "logger/misc.h"

#include "common/text.h"

namespace dorva {

namespace {

// Draws boxes, reads typed text and formats dates and columns for the logger's screens. Boxes of
// either style end in DrawLines, and the titled frame gets there by calling DrawBox again as a
// single box. The input routines loop on the keyboard's Poll, where an empty key means that
// nothing was pressed, and keep the typed text themselves until Enter. Warnings pass through
// WarnAt, which puts back the screen's colour.
struct BoxChars {
  uint8_t top_left, top_right, bottom_left, bottom_right, vertical, horizontal;
};

constexpr BoxChars kSingleChars{218, 191, 192, 217, 179, 196};
constexpr BoxChars kDoubleChars{201, 187, 200, 188, 186, 205};

// A corner is text such as "23,80": the row is read from its start, the column from its last two
// characters. A column below 10 therefore needs its zero, as in "01,01".
int CornerRow(std::string_view corner) { return static_cast<int>(ReadNumber(corner)); }
int CornerCol(std::string_view corner) {
  return static_cast<int>(ReadNumber(corner.size() >= 2 ? corner.substr(corner.size() - 2) : corner));
}

void DrawLines(Screen& screen, const BoxChars& c, int r1, int c1, int r2, int c2) {
  screen.PutChar(r1, c1, c.top_left);
  screen.PutChar(r1, c2, c.top_right);
  screen.PutChar(r2, c1, c.bottom_left);
  screen.PutChar(r2, c2, c.bottom_right);
  // Without this test a box with no inner columns could ask for a negative length, which turns
  // into a huge size and throws.
  if (c2 - c1 - 1 > 0) {
    std::string line(c2 - c1 - 1, static_cast<char>(c.horizontal));
    screen.Print(r1, c1 + 1, line);
    screen.Print(r2, c1 + 1, line);
  }
  for (int r = r1 + 1; r < r2; ++r) {
    screen.PutChar(r, c1, c.vertical);
    screen.PutChar(r, c2, c.vertical);
  }
}

bool IsBackOrLeft(const Key& key) {
  return key == Char(kBackspace) || IsExtended(key, scan::kLeft);
}

}  // namespace

// For the titled frame `bottom_right` brings the title, not a corner. The arguments are then
// overwritten with those of a single box from 1,1 to 23,80, and the caller's variables keep these
// values. An unknown style draws nothing and changes nothing.
void DrawBox(Screen& screen, int& style, std::string& top_left, std::string& bottom_right) {
  if (style == kSingleBox || style == kDoubleBox) {
    DrawLines(screen, style == kSingleBox ? kSingleChars : kDoubleChars, CornerRow(top_left),
              CornerCol(top_left), CornerRow(bottom_right), CornerCol(bottom_right));
    return;
  }
  if (style != kTitledFrame) return;
  std::string title = bottom_right;
  screen.SetColor(kGreen, 0);
  style = kSingleBox;
  top_left = "01,01";
  bottom_right = "23,80";
  DrawBox(screen, style, top_left, bottom_right);
  screen.SetColor(0, kWhite);
  // The title bar goes over the box's top edge, so it must follow the box.
  screen.Print(1, 1, Blanks(80));
  screen.Print(1, static_cast<int>(RoundHalfEven((80.0 - static_cast<double>(title.size())) / 2)),
               title);
  screen.SetColor(kGreen, 0);
}

void DrawBox(Screen& screen, int style, std::string_view top_left, std::string_view bottom_right) {
  std::string tl(top_left), br(bottom_right);
  DrawBox(screen, style, tl, br);
}

void TitledFrame(Screen& screen, std::string_view title) { DrawBox(screen, kTitledFrame, "", title); }

Key WaitKey(Platform& platform) {
  platform.screen.ShowCursor(false);
  Key key;
  while (key.empty()) key = platform.keys.Poll();
  // Only one-character keys are put in capitals; a longer key is returned as it came.
  if (key.size() == 1) key = Upper(key);
  platform.screen.ShowCursor(true);
  return key;
}

void WarnAt(Platform& platform, int row, int col, std::string_view text) {
  ErrorTone(platform.speaker);
  int fg = platform.screen.foreground(), bg = platform.screen.background();
  platform.screen.SetColor(kBlinkRed, 0);
  platform.screen.Print(row, col, text);
  platform.screen.SetColor(fg, bg);
}

void ShowMessage(Platform& platform, std::string_view message) { WarnAt(platform, 12, 63, message); }

// Returns the text on Enter, or "/" for Tab, Delete, or a backspace on an empty field, just as if
// the operator had typed the deleting slash. An empty result means Enter on nothing, or a call or
// sent item that grew too long.
std::string EditLine(Platform& platform, int row, int col, int field_code) {
  Screen& screen = platform.screen;
  std::string text;
  while (true) {
    Key key = platform.keys.Poll();
    if (key == Char(kTab) || IsExtended(key, scan::kDelete)) return "/";
    if (key == Char(kEnter)) return text;
    if (IsBackOrLeft(key)) {
      if (text.empty()) return "/";
      text.pop_back();
      screen.ShowCursor(false);
      // The added blank wipes the removed character, which reprinting the shorter text would leave
      // standing.
      screen.Print(row, col, text + " ");
      key.clear();
    }
    // Other extended keys and control characters would put unprintable bytes
    // into a call sign or exchange on disk, so they are ignored.
    if (IsExtended(key) || (key.size() == 1 && static_cast<unsigned char>(key[0]) < 32)) key.clear();
    // Leading blanks never enter the text, and everything but a path is put in capitals.
    text = TrimLeft(field_code == kPathField ? text + key : Upper(text + key));

    struct Rule {
      int code;
      size_t limit;
      const char* result;
      int blank_col;
      const char* blank;
    };
    // Limits are the longest text accepted: an eleventh call character passes, a twelfth discards
    // the whole entry. Twelve blanks from column 8 put the bracket back at 20. Paths have no rule
    // and so no limit.
    static constexpr Rule kRules[] = {
        {kCallField, 11, "", 8, "            ]   "},
        {kExch2Field, 5, "/", 27, "      ]   "},
        {kExch3Field, 5, "/", 39, "      ]   "},
        {kSentField, 6, "", 0, nullptr},
    };
    for (const Rule& rule : kRules) {
      if (rule.code != field_code || text.size() <= rule.limit) continue;
      ShowMessage(platform, "    TOO  LONG    ");
      if (rule.blank != nullptr) {
        int fg = screen.foreground(), bg = screen.background();
        screen.SetColor(kGreen, 0);
        screen.Print(21, rule.blank_col, rule.blank);
        screen.SetColor(fg, bg);
      }
      return rule.result;
    }
    screen.ShowCursor(false);
    screen.Print(row, col, text);
  }
}

std::string LineInput(Platform& platform, int row, int col, std::string_view prompt) {
  Screen& screen = platform.screen;
  screen.Print(row, col, prompt);
  int start = col + static_cast<int>(prompt.size());
  std::string text;
  screen.ShowCursor(true);
  while (true) {
    screen.Locate(row, start + static_cast<int>(text.size()));
    Key key = platform.keys.Poll();
    if (key.empty() || IsExtended(key)) continue;
    char c = key[0];
    if (c == kEnter) break;
    if (c == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        screen.Print(row, start + static_cast<int>(text.size()), " ");
      }
    } else if (c == kEsc) {
      screen.Print(row, start, Blanks(text.size()));
      text.clear();
    } else if (static_cast<unsigned char>(c) >= 32 && start + static_cast<int>(text.size()) <= 80) {
      // The new character lands on column start + size, at most 80: a field starting at 71 holds
      // ten characters, and further ones are ignored.
      text += c;
      screen.Print(row, start, text);
    }
  }
  screen.ShowCursor(false);
  return text;
}

DateAndDay DateAndDayName(std::string_view system_date) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr const char* kDays[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                          "FRIDAY", "SATURDAY", "SUNDAY"};
  std::string date(system_date);
  int m = static_cast<int>(ReadNumber(date.substr(0, 2)));
  std::string day = date.substr(3, 2);
  std::string year = date.size() >= 4 ? date.substr(date.size() - 4) : date;
  int d = static_cast<int>(ReadNumber(day));
  int y = static_cast<int>(ReadNumber(year));
  DateAndDay out;
  out.date_text = day + " " + (m >= 1 && m <= 12 ? kMonths[m - 1] : "???") + " " + year;
  // January and February count as months 13 and 14 of the year before. This must follow the date
  // text, whose month lookup needs the real number. For 01-01-1990, m is 13 and y 1989, x is 2508
  // and the remainder 2, which picks MONDAY; remainders 0 and 1 become 7 and 8, Saturday and
  // Sunday.
  if (m == 1 || m == 2) {
    y -= 1;
    m += 12;
  }
  int x = y / 4 + y / 400 + (3 * m + 3) / 5 + 2 * m + d + y - y / 100 + 2;
  int w = x % 7;
  if (w == 0 || w == 1) w += 7;
  out.day_name = kDays[w - 2];
  return out;
}

// Drops the colon and the seconds: "14:05:30" becomes "1405".
std::string ContactTime(std::string_view clock_time) {
  return std::string(clock_time.substr(0, 2)) + std::string(clock_time.substr(3, 2));
}

// Halves go to the even column: around 40, a length of 5 gives 37.5 and so 38, a length of 7 gives
// 36.5 and so 36.
int CentredColumn(int centre, size_t length) {
  return static_cast<int>(RoundHalfEven(centre - static_cast<double>(length) / 2));
}

}  // namespace dorva
