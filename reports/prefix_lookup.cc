// The lookup over the ordered rules, the current country file read for the
// check screen, and the screen that shows both.
#include "reports/prefix_lookup.h"

#include <cctype>
#include <stdexcept>

#include "common/text.h"
#include "platform/core/files.h"
#include "reports/screen_primitives.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/line_editor.h"

namespace dorva {

// Answers a typed call sign from two sources, a built-in table of ordered prefix rules and a
// country file that may be absent. The table's text is parsed once into rules, and a lookup takes
// the first rule that matches the call's first six characters. LoadCurrentCountries yields a file,
// a fault or neither, and RunPrefixCheck shows that result under the table's answer for each call
// until a blank one is entered. The table's lookup shortens the call it is given, so the whole
// call is set aside for the country file first.
extern const std::string_view kPrefixTableText;

namespace {

constexpr char kUnknown[] = "UNKNOWN";
constexpr size_t kKeyLength = 6;
constexpr int kCurrentRow = 18;  // the country file's part, under the table's answer
constexpr size_t kInsideWidth = 76;  // columns 3 to 78
// From column 3, 29 characters end at column 31, which leaves column 32 blank before the zone at
// 33.
constexpr size_t kNameWidth = 29;    // up to the CQ zone's column, with a blank

// Empty parts are kept, so there is one part more than there are separators: "A|B|" gives "A", "B"
// and "". The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

PrefixRule ParseRule(std::string_view line, int number) {
  // Throws and so never returns; the checks below rely on that, as the code after each takes the
  // field count or the dash for granted.
  auto refuse = [number](const char* why) {
    throw std::invalid_argument("prefix table line " + std::to_string(number) + ": " + why);
  };
  std::vector<std::string_view> fields = Split(line, '|');
  if (fields.size() != 5) refuse("five fields separated by | are needed");
  PrefixRule rule;
  // An empty first field still gives one empty part, which is refused for want of a dash, so a
  // parsed rule has at least one alternative.
  for (std::string_view text : Split(fields[0], ';')) {
    PrefixAlternative alternative;
    if (!text.empty() && text[0] == '=') {
      alternative.exact = true;
      alternative.low = text.substr(1);
    } else {
      size_t dash = text.find('-');
      if (dash == std::string_view::npos) refuse("an alternative is LOW-HIGH or =CALL");
      alternative.low = text.substr(0, dash);
      alternative.high = text.substr(dash + 1);
      // The comparison is by character code, and equal ends are allowed. An empty end after a
      // start, as in "K-", is refused here too, since an empty text sorts below any other.
      if (alternative.high < alternative.low) refuse("a range ends below its start");
    }
    if (alternative.low.empty()) refuse("an alternative without a key");
    rule.alternatives.push_back(std::move(alternative));
  }
  rule.answer = {std::string(fields[1]), std::string(fields[2]), std::string(fields[3]),
                 std::string(fields[4])};
  if (rule.answer.country.empty() || rule.answer.cq_zone.empty()) refuse("no country or zone");
  return rule;
}

}  // namespace

PrefixTable PrefixTable::Parse(std::string_view text) {
  PrefixTable table;
  int number = 0;
  for (std::string_view line : Split(text, '\n')) {
    // Empty lines are counted before they are skipped, so the number in an error is the line's
    // place in the text, from 1.
    ++number;
    if (line.empty()) continue;
    table.rules_.push_back(ParseRule(line, number));
  }
  return table;
}

const PrefixTable& PrefixTable::BuiltIn() {
  // Parsed at the first call and kept from then on, so a bad line in the text throws at first use
  // and not at program start.
  static const PrefixTable table = Parse(kPrefixTableText);
  return table;
}

// The order of the rules decides: if rules 2 and 7 both match, 2 is returned, so a narrow
// exception must stand before the wider range that covers it. -1 means that no rule matches.
int PrefixTable::RuleFor(std::string_view key) const {
  for (size_t i = 0; i < rules_.size(); ++i) {
    for (const PrefixAlternative& alternative : rules_[i].alternatives) {
      if (alternative.Matches(key)) return static_cast<int>(i);
    }
  }
  return -1;
}

PrefixAnswer PrefixTable::Lookup(std::string& call) const {
  // This changes the caller's string: "PA3ABC/P" comes back as "PA3ABC". The upper-case form is
  // made in a copy, so the caller's letters keep their case.
  if (call.size() > kKeyLength) call.resize(kKeyLength);
  std::string key = call;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int rule = RuleFor(key);
  if (rule < 0) return {kUnknown, kUnknown, kUnknown, kUnknown};
  return rules_[rule].answer;
}

CurrentCountries LoadCurrentCountries(const std::optional<std::string>& named,
                                      const std::string& installed) {
  CurrentCountries current;
  current.path = named ? *named : installed;
  // An installed file that is not there is no fault and leaves both `file` and `fault` empty; a
  // file named by the user goes on to be reported as unreadable.
  if (!named && !Exists(current.path)) return current;
  std::optional<std::vector<std::string>> lines;
  if (IsRegularFile(current.path)) lines = ReadLines(current.path);
  if (!lines) {
    current.fault = "it cannot be read";
    return current;
  }
  std::string text;
  for (const std::string& line : *lines) text.append(line).push_back('\n');
  ParsedCountryFile parsed = CountryFile::Parse(text);
  if (!parsed.file) {
    current.fault = "line " + std::to_string(parsed.fault_line) + ": " + parsed.fault;
    return current;
  }
  current.file = std::move(parsed.file);
  return current;
}

namespace {

// A text cut to the inside of the frame; a long path keeps its end, which
// names the file.
std::string Inside(std::string_view text, bool keep_end = false) {
  if (text.size() <= kInsideWidth) return std::string(text);
  // The three dots count towards the width: of an 80-character path the last 73 are kept, 76 in
  // all.
  if (keep_end) return "..." + std::string(text.substr(text.size() - (kInsideWidth - 3)));
  return std::string(text.substr(0, kInsideWidth));
}

// The current entity of `call` under the table's answer, or why the file
// is not used; nothing when there is no file.
void ShowCurrentCountry(Screen& screen, const CurrentCountries& current, const std::string& call) {
  if (!current.file && current.fault.empty()) return;
  screen.SetColor(kBrown, kBlack);
  if (!current.file) {
    screen.Print(kCurrentRow, 3, "COUNTRY FILE NOT USED");
    screen.SetColor(kYellow, kBlack);
    screen.Print(kCurrentRow + 1, 3, Inside(current.path, true));
    // The fault takes two rows at most, broken at a blank.
    std::string_view fault = current.fault;
    // The search starts at index 76, one past the row, because a blank there still leaves a first
    // part of exactly 76 characters. With no blank to break at, the text is cut at 76.
    size_t cut = fault.size() <= kInsideWidth ? fault.size() : fault.rfind(' ', kInsideWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kInsideWidth;
    screen.Print(kCurrentRow + 2, 3, Inside(fault.substr(0, cut)));
    if (cut < fault.size()) {
      screen.Print(kCurrentRow + 3, 3, Inside(TrimLeft(fault.substr(cut))));
    }
    return;
  }
  screen.Print(kCurrentRow, 3, "CURRENT ENTITY");
  screen.Print(kCurrentRow, 33, "CQ ZONE");
  screen.Print(kCurrentRow, 44, "CONTINENT");
  screen.Print(kCurrentRow, 55, "ITU ZONE");
  screen.SetColor(kYellow, kBlack);
  std::optional<CountryAnswer> answer = current.file->Lookup(call);
  if (!answer) {
    for (int col : {3, 33, 44, 55}) screen.Print(kCurrentRow + 1, col, kUnknown);
    return;
  }
  screen.Print(kCurrentRow + 1, 3, answer->entity->name.substr(0, kNameWidth));
  screen.Print(kCurrentRow + 1, 33, std::to_string(answer->place.cq_zone));
  screen.Print(kCurrentRow + 1, 44, answer->place.continent);
  screen.Print(kCurrentRow + 1, 55, std::to_string(answer->place.itu_zone));
}

}  // namespace

void RunPrefixCheck(Platform& platform, const CurrentCountries& current,
                    const PrefixTable& table) {
  Screen& screen = platform.screen;
  screen.Clear();
  while (true) {
    // The frame and the prompt go over the last answer without clearing it.
    screen.SetColor(kGreen, kBlack);
    DrawBox(screen, BoxLines::kSingle, {1, 1, 23, 80});
    screen.Print(8, 1, "\xC3" + std::string(78, '\xC4') + "\xB4");
    screen.SetColor(kBlack, kWhite);
    // 26 blanks, 27 characters of title and 27 blanks make 80, so the bar covers the frame's top
    // edge and has to be drawn after it.
    screen.Print(1, 1, std::string(26, ' ') + "ZONE, COUNTRY, PREFIX CHECK" + std::string(27, ' '));
    screen.SetColor(kYellow, kBlack);
    std::string call = LineInput(platform, 5, 5, "Enter a Call Sign ");
    // An answer of nothing but blanks counts as empty and is the way out of the screen.
    size_t first = call.find_first_not_of(' ');
    if (first == std::string::npos) return;
    call = call.substr(first, call.find_last_not_of(' ') - first + 1);

    // Cleared only once a call is in, so the last answer stays readable while the next is typed.
    screen.Clear();
    // The country file answers for the whole call as typed: its exact
    // calls may be longer than the six characters the table looks at.
    std::string whole_call = call;
    // `call` is cut to six characters here, so the line below shows the part the table looked at,
    // not the whole of what was typed.
    PrefixAnswer answer = table.Lookup(call);
    for (char& c : call) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    screen.Print(11, 3, "The Call Sign you selected is " + call);
    screen.Print(16, 3, answer.country);
    screen.Print(16, 33, answer.cq_zone);
    screen.Print(16, 44, answer.prefix);
    screen.Print(16, 55, answer.itu_zone);
    screen.SetColor(kBrown, kBlack);
    screen.Print(15, 3, "COUNTRY");
    screen.Print(15, 33, "CQ ZONE");
    screen.Print(15, 44, "PREFIX");
    screen.Print(15, 55, "ITU ZONE");
    ShowCurrentCountry(screen, current, whole_call);
  }
}

}  // namespace dorva
