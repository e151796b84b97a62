// The contact entry loop. Its top prepares the input line; the key wait
// runs the clock and the elapsed time between keys and dispatches on the key;
// the call-sign entry and the exchange fields lead either to one contact
// written to the log or to nothing written at all.
#include "logger/entry_loop.h"

#include <algorithm>

#include "common/catalogue.h"
#include "common/log_files.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/dupes.h"
#include "logger/fields.h"
#include "logger/main_screen.h"
#include "logger/message_area.h"
#include "logger/numbers.h"
#include "logger/options_menu.h"
#include "logger/printout.h"
#include "logger/setup.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

// Where the loop goes on after a key.
enum class Next { kTop, kKeyWait, kRedraw, kQuit };

// The states of one contact's exchange.
enum class Step { kSecond, kAfterSecond, kThird, kMorseWait, kLog, kAbandon };

// The loop's own bookkeeping that nothing else looks at.
struct LoopLocals {
  // The elapsed time, in seconds, at the previous idle pass: the alarm
  // sounds when the elapsed time reaches the alarm value from below, once
  // per period between contacts.
  int64_t last_elapsed = -1;
};

constexpr char kCtrlC = 3;
constexpr char kCtrlO = 15;

bool IsBackOrLeft(const Key& key) { return key == Char(kBackspace) || IsExtended(key, scan::kLeft); }

// A control character or extended key that would put an unprintable byte
// into a call sign or exchange on disk.
bool IsUnprintable(const Key& key) {
  return IsExtended(key) || (key.size() == 1 && static_cast<unsigned char>(key[0]) < 32);
}

void PrintIn(Screen& screen, int fg, int row, int col, std::string_view text) {
  screen.SetColor(fg, 0);
  screen.Print(row, col, text);
}

// What an entry field on row 21 reads as: the typed text, or "/" when
// cancelled. A field grown too long is refused with "TOO LONG", blanked in
// green from `col` to its bracket (`width` blanks, the "]" and three blanks
// more), and reads as `refused`.
std::string EntryFieldText(Platform& platform, const EditResult& edit, int col, size_t width,
                           std::string_view refused) {
  if (edit.end != EditEnd::kTooLong) return FieldText(edit);
  Screen& screen = platform.screen;
  ShowMessage(platform, "    TOO  LONG    ");
  int fg = screen.foreground(), bg = screen.background();
  PrintIn(screen, kGreen, 21, col, Blanks(width) + "]" + Blanks(3));
  screen.SetColor(fg, bg);
  return std::string(refused);
}

// --- Top of the loop ----------------------------------------------------

// A sent field whose template begins with "XX" carries the next serial
// number; with the template exactly "XX" the field shows the last one.
void SerialNumber(Screen& screen, const LoggerState& state, const std::string& sent_template,
                  std::string& sent, int col) {
  if (sent_template == "XX") sent.clear();
  if (sent_template.starts_with("XX")) {
    std::string tail = sent.size() > 2 ? sent.substr(sent.size() - 2) : sent;
    sent = ZeroPadded(state.contact_count + 1, 4) + tail;
  }
  if (sent_template == "XX") screen.Print(21, col, ZeroPadded(state.contact_count, 4) + "  ");
}

void PrepareInputLine(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, 0);
  screen.Print(21, 57, state.sent2);
  screen.Print(21, 69, state.sent3);
  SerialNumber(screen, state, state.template2, state.sent2, 57);
  SerialNumber(screen, state, state.template3, state.sent3, 69);
  screen.SetColor(kGreen, 0);
  screen.ShowCursor(false);
  screen.Print(21, 8, Blanks(12) + "]");
  screen.Print(21, 27, Blanks(6) + "]");
  screen.Print(21, 39, Blanks(6) + "]");
  screen.Print(10, 63, Blanks(17));
  PrintIn(screen, kBlinkMagenta, 20, 7, "CALL SIGN: ");
  PrintIn(screen, kYellow, 23, 1, "F1 = Help                    ");
}

// --- Key wait -------------------------------------------------------------

void StatusLine(Platform& platform, const LoggerState& state) {
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, 0);
  screen.Print(23, 69, state.checking_dupes() ? "Duping     " : "Not Duping");
  screen.Print(23, 64, state.morse == "ON" ? "[CW]" : "    ");
}

void SoundAlarm(Platform& platform, LoggerState& state) {
  Speaker& speaker = platform.speaker;
  speaker.Tone(300, 10);
  speaker.Tone(600, 10);
  speaker.Tone(300, 10);
  speaker.Tone(900, 5);
  PrintIn(platform.screen, kBlinkRed, 9, 65, "Elapsed  Time");
  platform.screen.SetColor(kYellow, 0);
  state.alarm_shown = true;
}

// Whole minutes are moved from the running seconds into the elapsed
// minutes, so that time spent away from the key wait (a menu, a long
// exchange) still counts in full. A clock set back on the clock screen
// would make the elapsed time go back, or below zero: it holds at what it
// showed and counts on from there, so it never shrinks between contacts.
void UpdateElapsed(Platform& platform, LoggerState& state) {
  double now = platform.clock.Now();
  double shown = static_cast<double>(state.elapsed_seconds);
  if (now - state.elapsed_start < shown) state.elapsed_start = now - shown;
  int64_t whole = static_cast<int64_t>(now - state.elapsed_start);
  if (whole > 59) {
    int64_t minutes = whole / 60;
    state.elapsed_minutes += minutes;
    state.elapsed_start += 60.0 * static_cast<double>(minutes);
    whole -= 60 * minutes;
  }
  state.elapsed_seconds = whole;
}

// The elapsed time as the box between its borders shows it, 16 cells from
// column 64: the usual form while it fits, then without the trailing blank,
// then with one blank before the seconds; the minutes shown stop at 9999.
// The rest of the 16 cells is blank, so no letter of a longer text stays.
std::string ElapsedText(int64_t minutes, int64_t seconds) {
  constexpr size_t kWidth = 16;
  std::string text = NumberText(std::min<int64_t>(minutes, 9999)) + " Min " +
                     NumberText(seconds) + " Sec ";
  if (text.size() > kWidth) text.pop_back();
  if (text.size() > kWidth) text.erase(text.find("Min ") + 3, 1);
  return Fit(text, kWidth);
}

void IdleWork(Platform& platform, LoggerState& state, LoopLocals& loop) {
  Screen& screen = platform.screen;
  std::string time = platform.clock.TimeText();
  screen.SetColor(kYellow, 0);
  screen.Print(1, 72, time);
  UpdateElapsed(platform, state);
  screen.ShowCursor(false);
  screen.Print(10, 64, ElapsedText(state.elapsed_minutes, state.elapsed_seconds));
  // The elapsed time only grows between contacts, so the alarm sounds once
  // when it reaches the alarm value from below.
  int64_t elapsed = 60 * state.elapsed_minutes + state.elapsed_seconds;
  double alarm = state.elapsed_alarm;
  if (static_cast<double>(elapsed) >= alarm && static_cast<double>(loop.last_elapsed) < alarm) {
    SoundAlarm(platform, state);
  }
  loop.last_elapsed = elapsed;
  state.contact_time = ContactTime(time);
}

// --- Chart cursor -----------------------------------------------------------

// Moves along the mode columns. Landing on the extra mode asks for it; when
// the operator returns without naming one, the cursor stays where it was so
// that the mode code and the mode name agree.
bool MoveMode(Platform& platform, LoggerState& state, int direction) {
  int old_code = state.mode_code;
  std::string old_name = state.mode_name;
  state.mode_code = StepMode(state.mode_code, direction);
  if (state.mode_code != kExtraMode) {
    state.mode_name = ModeName(state.mode_code);
    return false;
  }
  if (!ExtraModePrompt(platform, state)) {
    state.mode_code = old_code;
    state.mode_name = old_name;
  }
  return true;
}

bool MoveBand(Platform& platform, LoggerState& state, int direction) {
  int old_code = state.band_code;
  std::string old_name = state.band_name;
  state.band_code = std::clamp(state.band_code + direction, kFirstBand, kExtraBand);
  if (state.band_code != kExtraBand) {
    state.band_name = BandName(state.band_code);
    return false;
  }
  if (!ExtraBandPrompt(platform, state)) {
    state.band_code = old_code;
    state.band_name = old_name;
  }
  return true;
}

Next MoveChartCursor(Platform& platform, LoggerState& state, uint8_t key_scan) {
  if (state.recent_shown != 0) return Next::kKeyWait;
  bool prompted = false;
  switch (key_scan) {
    case scan::kLeft: prompted = MoveMode(platform, state, -1); break;
    case scan::kRight: prompted = MoveMode(platform, state, +1); break;
    case scan::kUp: prompted = MoveBand(platform, state, -1); break;
    default: prompted = MoveBand(platform, state, +1); break;
  }
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, 0);
  BlankChartCells(screen);
  BandModeCounts(screen, state, kDrawCounts);
  screen.SetColor(0, kWhite);
  screen.Print(state.band_code, state.mode_code, " * ");
  screen.SetColor(kYellow, 0);
  // A prompt cleared the screen, so the input line is prepared again.
  return prompted ? Next::kTop : Next::kKeyWait;
}

Next ToggleDupeCheck(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, 0);
  if (!state.checking_dupes()) {
    state.dupe_check = "";
    screen.Print(23, 69, "Duping    ");
  } else {
    state.dupe_check = "N";
    screen.Print(23, 69, "Not Duping");
  }
  return Next::kKeyWait;
}

// --- Exchange ---------------------------------------------------------------

// The key that starts an exchange field, upper case. Keys that would only
// put unprintable bytes into the field are passed over.
Key FieldKey(Platform& platform) {
  while (true) {
    Key key = WaitKey(platform);
    if (key == Char(kEnter) || IsBackOrLeft(key) || IsExtended(key, scan::kDelete)) return key;
    if (!IsUnprintable(key)) return key;
  }
}

// Enter on an empty field: a signal report for an RST field, else the
// value of the previous contact.
std::string DefaultValue(const std::string& exch_name, const LoggerState& state,
                         const std::string& previous) {
  if (exch_name != "RST") return previous;
  return state.mode_name == "CW" || state.mode_name == "RTTY" ? "599" : "59";
}

void FieldPrompt(Screen& screen, const std::string& label, int label_col, int value_col) {
  screen.ShowCursor(false);
  PrintIn(screen, kBlinkMagenta, 20, label_col, label);
  PrintIn(screen, kYellow, 21, value_col, Blanks(5));
}

Step SecondField(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  const std::string label = state.exch2_name + ": ";
  FieldPrompt(screen, label, 26, 27);
  Key key = FieldKey(platform);
  screen.Print(12, 63, Blanks(17));
  if (IsBackOrLeft(key)) {
    screen.Print(21, 27, Blanks(5));
    return Step::kSecond;
  }
  if (IsExtended(key, scan::kDelete)) {
    screen.Print(20, 26, label);
    return Step::kAbandon;
  }
  if (key == Char(kEnter)) {
    state.rcvd2 = DefaultValue(state.exch2_name, state, state.prev_rcvd2);
    screen.Print(21, 27, state.rcvd2);
    return Step::kAfterSecond;
  }
  screen.Print(20, 26, label);
  screen.Print(21, 27, key);
  EditResult edit = EditLine(platform, 21, 28, kExchangeField);
  std::string value = TrimLeft(key + EntryFieldText(platform, edit, 27, 6, "/"));
  if (value.ends_with("//")) {
    state.call_in_entry.clear();
    state.rcvd2.clear();
    return Step::kAbandon;
  }
  if (value.ends_with("/")) {
    state.rcvd2.clear();
    screen.Print(21, 27, Blanks(5));
    return Step::kSecond;
  }
  // Only a value that is kept becomes the default of the next contact, so a
  // cancelled "5A//" can never be logged by a later Enter.
  state.rcvd2 = value;
  state.prev_rcvd2 = value;
  return Step::kAfterSecond;
}

Step AfterSecond(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  PrintIn(screen, kYellow, 20, 26, state.exch2_name + ":");
  screen.Print(21, 39, Blanks(5));
  if (state.rcvd2.empty()) {
    ShowMessage(platform, "    TRY AGAIN    ");
    return Step::kSecond;
  }
  return state.exch3_name.empty() ? Step::kLog : Step::kThird;
}

Step ValueSet(const LoggerState& state) { return state.morse == "ON" ? Step::kMorseWait : Step::kLog; }

Step ThirdField(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  const std::string label = state.exch3_name + ":";
  FieldPrompt(screen, label, 38, 39);
  Key key = FieldKey(platform);
  screen.Print(12, 63, Blanks(17));
  if (IsBackOrLeft(key)) return Step::kAfterSecond;
  if (IsExtended(key, scan::kDelete)) {
    screen.Print(20, 38, label);
    return Step::kSecond;
  }
  if (key == Char(kEnter)) {
    state.rcvd3 = DefaultValue(state.exch3_name, state, state.prev_rcvd3);
    screen.Print(21, 39, state.rcvd3);
    return ValueSet(state);
  }
  screen.Print(20, 38, label);
  screen.Print(21, 39, key);
  EditResult edit = EditLine(platform, 21, 40, kExchangeField);
  std::string value = TrimLeft(key + EntryFieldText(platform, edit, 39, 6, "/"));
  if (value.ends_with("//")) {
    state.multiplier_text.clear();
    state.call_in_entry.clear();
    state.rcvd2.clear();
    state.rcvd3.clear();
    return Step::kAbandon;
  }
  if (value.ends_with("/")) {
    state.rcvd3.clear();
    state.multiplier_text.clear();
    return Step::kAfterSecond;
  }
  state.rcvd3 = value;
  state.prev_rcvd3 = value;
  state.multiplier_text = value;
  return ValueSet(state);
}

// With Morse sending on, the contact waits for Enter while the message keys
// can be sent.
Step MorseWait(Platform& platform) {
  Screen& screen = platform.screen;
  PrintIn(screen, kBlinkRed, 23, 64, "[CW]");
  screen.SetColor(kYellow, 0);
  while (true) {
    Key key = platform.keys.Poll();
    if (key == Char(kEnter)) return Step::kLog;
    if (key == Char(kCtrlC) || key == Char(kEsc)) {
      PrintIn(screen, kYellow, 23, 64, "[CW]");
      return Step::kAfterSecond;
    }
    // Ctrl-F1 to Ctrl-F10 send the message banks once the keyer is built;
    // until then they, like every other key, keep the wait going.
  }
}

// True when the contact was logged, false when it was abandoned.
bool EnterExchange(Platform& platform, LoggerState& state) {
  state.rcvd2.clear();
  state.rcvd3.clear();
  Step step = Step::kSecond;
  while (true) {
    switch (step) {
      case Step::kSecond: step = SecondField(platform, state); break;
      case Step::kAfterSecond: step = AfterSecond(platform, state); break;
      case Step::kThird: step = ThirdField(platform, state); break;
      case Step::kMorseWait: step = MorseWait(platform); break;
      case Step::kLog: return true;
      case Step::kAbandon: return false;
    }
  }
}

// --- Logging ----------------------------------------------------------------

// Appends the contact's record and syncs it. A failure, or a file error
// met earlier elsewhere, is answered by the directory dialogs, and the same
// record then goes to the directory they settle on, so the contact is never
// lost and never written twice. True when a dialog took over the screen.
bool WriteContact(Platform& platform, LoggerState& state) {
  platform.screen.SetColor(kYellow, 0);
  // Keys typed ahead can reach a contact before any idle pass has read the
  // clock; the contact still carries its time.
  if (state.contact_time.empty()) {
    state.contact_time = ContactTime(platform.clock.TimeText());
  }
  ContactRecord record = RecordOfContact(state);
  FileOutcome outcome = state.file_error;
  state.file_error = FileOutcome::kOk;
  if (outcome == FileOutcome::kOk) outcome = AppendContact(ContactLogPath(platform, state), record);
  bool dialog = false;
  while (outcome != FileOutcome::kOk) {
    AnswerFileError(platform, state, outcome);
    dialog = true;
    state.file_error = FileOutcome::kOk;
    outcome = AppendContact(ContactLogPath(platform, state), record);
  }
  state.elapsed_minutes = 0;
  state.elapsed_seconds = 0;
  state.elapsed_start = platform.clock.Now();
  return dialog;
}

// What follows a contact written to the log: the count, the chart numbers
// and the printout.
void CountContact(Platform& platform, LoggerState& state) {
  ++state.contact_count;
  BandModeCounts(platform.screen, state, kCountAndDraw);
  PrintContact(platform, state);
  BuildRecentLine(state);
  BandModeCounts(platform.screen, state, kShowTotal);
  BandModeCounts(platform.screen, state, kVoiceCount);
}

// Step 1 of the call-sign entry: the message area and the status line are
// cleared and the labels stop blinking.
void StartCallSign(Screen& screen, LoggerState& state, const Key& first) {
  screen.SetColor(kYellow, 0);
  screen.Print(12, 63, Blanks(17));
  screen.Print(23, 1, Blanks(27));
  screen.Print(9, 65, "Elapsed  Time");
  state.alarm_shown = false;
  screen.Print(20, 7, "CALL SIGN:");
  screen.Print(21, 8, Upper(first));
}

Next CallSignEntry(Platform& platform, LoggerState& state, const Key& first) {
  Screen& screen = platform.screen;
  StartCallSign(screen, state, first);
  std::string edited =
      EntryFieldText(platform, EditLine(platform, 21, 9, kCallSignField), 8, 12, "");
  if (edited.empty()) return Next::kTop;
  state.call_in_entry = Trim(Upper(first + edited));
  const std::string& call = state.call_in_entry;
  if (call == "CW" || call == "NOCW") {
    state.morse = call == "CW" ? "ON" : "OFF";
    return Next::kTop;
  }
  if (call.empty()) {
    platform.speaker.Beep();
    return Next::kTop;
  }
  if (call.ends_with("/")) {
    state.call_in_entry.clear();
    PrintIn(screen, kGreen, 21, 8, Blanks(12) + "]");
    return Next::kTop;
  }
  BuildDupeKey(state);
  if (CheckAndStoreDupe(platform, state)) return Next::kTop;
  if (!EnterExchange(platform, state)) return Next::kTop;
  bool dialog = WriteContact(platform, state);
  CountContact(platform, state);
  return dialog ? Next::kRedraw : Next::kTop;
}

Next EnterWithoutCall(Platform& platform, LoggerState& state) {
  StartCallSign(platform.screen, state, "");
  ShowMessage(platform, "    TRY AGAIN    ");
  return Next::kTop;
}

Next OptionsMenu(Platform& platform, LoggerState& state) {
  return RunOptionsMenu(platform, state) == MenuOutcome::kQuit ? Next::kQuit : Next::kRedraw;
}

Next ExtendedKey(Platform& platform, LoggerState& state, uint8_t key_scan) {
  switch (key_scan) {
    case scan::kLeft:
    case scan::kRight:
    case scan::kUp:
    case scan::kDown:
      return MoveChartCursor(platform, state, key_scan);
    case scan::F(4):
      return Next::kTop;
    case scan::F(5):
      return ToggleDupeCheck(platform, state);
    case scan::F(10):
      return OptionsMenu(platform, state);
    default:
      break;
  }
  if (key_scan >= scan::kCtrlF1 && key_scan <= scan::kCtrlF10) return Next::kTop;
  // Delete, Shift-Tab, F11 and F12 are ignored, and so are, for now, the
  // help, recent-contacts, time-off, score, sent-information and check-off
  // keys F1-F3 and F6-F9, and every key with no use here.
  return Next::kKeyWait;
}

Next Dispatch(Platform& platform, LoggerState& state, LoopLocals& loop, const Key& key) {
  if (key.empty()) {
    IdleWork(platform, state, loop);
    return Next::kKeyWait;
  }
  if (IsExtended(key)) return ExtendedKey(platform, state, static_cast<uint8_t>(key[1]));
  if (key == Char(kEnter)) return EnterWithoutCall(platform, state);
  // Backspace, Tab and Esc are ignored, and so is any other control
  // character, which could only put an unprintable byte into a call sign.
  if (IsUnprintable(key)) return Next::kKeyWait;
  return CallSignEntry(platform, state, key);
}

Next KeyWaitPass(Platform& platform, LoggerState& state, LoopLocals& loop) {
  Key key = platform.keys.Poll();
  if (key == Char(kCtrlO)) {
    platform.speaker.Beep();
    return Next::kKeyWait;
  }
  StatusLine(platform, state);
  return Dispatch(platform, state, loop, key);
}

}  // namespace

void RunEntryLoop(Platform& platform, LoggerState& state) {
  LoopLocals loop;
  Next next = Next::kTop;
  while (next != Next::kQuit) {
    if (next == Next::kRedraw) RedrawMainScreen(platform, state);
    if (next != Next::kKeyWait) PrepareInputLine(platform, state);
    next = KeyWaitPass(platform, state, loop);
  }
}

}  // namespace dorva
