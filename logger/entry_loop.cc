// The contact entry loop. Its top prepares the input line; the key wait
// runs the clock and the elapsed time between keys and dispatches on the key;
// the call-sign entry and the exchange fields lead either to one contact
// written to the log or to nothing written at all.
#include "logger/entry_loop.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/catalogue.h"
#include "common/contact_number.h"
#include "common/log_files.h"
#include "common/text.h"
#include "logger/band_map.h"
#include "logger/check_off_pages.h"
#include "logger/cluster_notice.h"
#include "logger/cw_daemon.h"
#include "logger/contest_files.h"
#include "logger/dupes.h"
#include "logger/fields.h"
#include "logger/live_aids.h"
#include "logger/function_keys.h"
#include "logger/main_screen.h"
#include "logger/main_screen_layout.h"
#include "logger/message_area.h"
#include "logger/morse_keyer.h"
#include "logger/numbers.h"
#include "logger/options_menu.h"
#include "logger/printout.h"
#include "logger/radio.h"
#include "logger/recent_contacts.h"
#include "logger/score_contact.h"
#include "logger/data_directory.h"
#include "logger/sharing.h"
#include "logger/summary_pages.h"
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

bool IsBackOrLeft(const Key& key) { return key == Key::kBackspace || key == Key::kLeft; }

// A control character or extended key that would put an unprintable byte
// into a call sign or exchange on disk.
bool IsUnprintable(const Key& key) {
  return key.IsExtended() || (key.IsChar() && static_cast<unsigned char>(key.Character()) < 32);
}

// The date and time a contact begun now is stamped with.
void StampEntry(ContactInEntry& entry, const ClockReading& now) {
  ContactStamp stamp = StampOf(now);
  entry.date = std::move(stamp.date);
  entry.time = std::move(stamp.time);
}

void PrintIn(Screen& screen, int fg, int row, int col, std::string_view text) {
  screen.SetColor(fg, kBlack);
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
  PrintIn(screen, kGreen, layout::kInputRow, col, Blanks(width) + "]" + Blanks(3));
  screen.SetColor(fg, bg);
  return std::string(refused);
}

// --- Top of the loop ----------------------------------------------------

// A sent field whose template begins with "XX" carries the next serial
// number and the tail it carried before; with the template exactly "XX" the
// field shows the last one. A tail that a five-digit serial leaves no room
// for is named in the message area, so the operator knows it is not sent.
void SerialNumber(Platform& platform, int64_t contact_count, const std::string& sent_template,
                  std::string& sent, int col) {
  Screen& screen = platform.screen;
  if (sent_template == "XX") sent.clear();
  if (sent_template.starts_with("XX")) {
    const std::string tail = SerialTail(sent, contact_count);
    const SentSerial serial = SentSerialText(contact_count + 1, tail);
    sent = serial.text;
    if (serial.tail_left_off) ShowMessage(platform, Fit(" NO ROOM FOR " + Trim(tail), 17));
  }
  if (sent_template == "XX") screen.Print(layout::kInputRow, col, Fit(SerialDigits(contact_count), 6));
}

void PrepareInputLine(Platform& platform, ContactInEntry& entry, int64_t contact_count) {
  using namespace layout;
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, kBlack);
  screen.Print(kInputRow, kSent2Col, entry.sent2);
  screen.Print(kInputRow, kSent3Col, entry.sent3);
  SerialNumber(platform, contact_count, entry.template2, entry.sent2, kSent2Col);
  SerialNumber(platform, contact_count, entry.template3, entry.sent3, kSent3Col);
  screen.SetColor(kGreen, kBlack);
  screen.ShowCursor(false);
  screen.Print(kInputRow, kCallCol, Blanks(12) + "]");
  screen.Print(kInputRow, kExch2Col, Blanks(6) + "]");
  screen.Print(kInputRow, kExch3Col, Blanks(6) + "]");
  screen.Print(kElapsedRow, kBoxCol, Blanks(kBoxWidth));
  PrintIn(screen, kBlinkMagenta, kLabelRow, kCallLabelCol, "CALL SIGN: ");
  PrintIn(screen, kYellow, kStatusRow, kHelpCol, "F1 = Help                    ");
  ShowWorkedAt(screen, entry.worked_at);
}

// --- Key wait -------------------------------------------------------------

void StatusLine(Screen& screen, bool checking_dupes, bool morse) {
  screen.SetColor(kYellow, kBlack);
  screen.Print(layout::kStatusRow, layout::kDupingCol, checking_dupes ? "Duping     " : "Not Duping");
  screen.Print(layout::kStatusRow, layout::kMorseCol, morse ? "[CW]" : "    ");
}

void SoundAlarm(Platform& platform, ElapsedTimer& timer) {
  Speaker& speaker = platform.speaker;
  speaker.Tone(300, 10);
  speaker.Tone(600, 10);
  speaker.Tone(300, 10);
  speaker.Tone(900, 5);
  PrintIn(platform.screen, kBlinkRed, layout::kElapsedLabelRow, layout::kElapsedLabelCol, "Elapsed  Time");
  platform.screen.SetColor(kYellow, kBlack);
  timer.alarm_shown = true;
}

// Whole minutes are moved from the running seconds into the elapsed
// minutes, so that time spent away from the key wait (a menu, a long
// exchange) still counts in full. A clock set back on the clock screen
// would make the elapsed time go back, or below zero: it holds at what it
// showed and counts on from there, so it never shrinks between contacts.
// The count goes by the clock's whole seconds, so that it moves when the
// clock's seconds do: a contact logged at 14:20:04 reads 1 second at
// 14:20:05, whatever fraction of their seconds either moment fell on.
void UpdateElapsed(Platform& platform, ElapsedTimer& timer) {
  double now = std::floor(platform.clock.Now());
  double shown = static_cast<double>(timer.seconds);
  if (now - std::floor(timer.start) < shown) timer.start = now - shown;
  int64_t whole = static_cast<int64_t>(now - std::floor(timer.start));
  if (whole > 59) {
    int64_t minutes = whole / 60;
    timer.minutes += minutes;
    timer.start += 60.0 * static_cast<double>(minutes);
    whole -= 60 * minutes;
  }
  timer.seconds = whole;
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
  RunBackgroundWork(platform.background);
  FollowRig(platform, state.radio, state.chart, state);
  ShowClusterNotice(platform.screen, state.radio);
  Screen& screen = platform.screen;
  ElapsedTimer& timer = state.timer;
  ClockReading now = platform.clock.Read();
  StampEntry(state.entry, now);
  screen.SetColor(kYellow, kBlack);
  // The title row's date turns over with the clock, at midnight as after a
  // date set on the clock screen.
  ShowTitleDate(screen, state.entry.date);
  screen.Print(layout::kTitleRow, layout::kClockCol, now.time);
  UpdateElapsed(platform, timer);
  screen.ShowCursor(false);
  screen.Print(layout::kElapsedRow, layout::kElapsedCol, ElapsedText(timer.minutes, timer.seconds));
  // The elapsed time only grows between contacts, so the alarm sounds once
  // when it reaches the alarm value from below.
  int64_t elapsed = 60 * timer.minutes + timer.seconds;
  double alarm = timer.alarm;
  if (static_cast<double>(elapsed) >= alarm && static_cast<double>(loop.last_elapsed) < alarm) {
    SoundAlarm(platform, timer);
  }
  loop.last_elapsed = elapsed;
  // A time-off record, say, is written away from the entry loop.
  OfferNewRecords(platform, state.data_dir, state.share);
  ServeShare(platform, state.share);
  RefreshPanel(platform, state.aids, state);
}

// --- Chart cursor -----------------------------------------------------------

// Moves along the mode columns. Landing on the extra mode asks for it; when
// the operator returns without naming one, the cursor stays where it was so
// that the mode code and the mode name agree. `shown` reads the same chart,
// for the prompt's redraw of the main screen.
bool MoveMode(Platform& platform, ChartPosition& chart, const MainScreenView& shown, int direction) {
  int old_code = chart.mode_code;
  std::string old_name = chart.mode_name;
  chart.mode_code = StepMode(chart.mode_code, direction);
  if (chart.mode_code != kExtraMode) {
    chart.mode_name = ModeName(chart.mode_code);
    return false;
  }
  if (!ExtraModePrompt(platform, chart, shown)) {
    chart.mode_code = old_code;
    chart.mode_name = old_name;
  }
  return true;
}

bool MoveBand(Platform& platform, ChartPosition& chart, const MainScreenView& shown, int direction) {
  int old_code = chart.band_code;
  std::string old_name = chart.band_name;
  chart.band_code = std::clamp(chart.band_code + direction, kFirstBand, kExtraBand);
  if (chart.band_code != kExtraBand) {
    chart.band_name = BandName(chart.band_code);
    return false;
  }
  if (!ExtraBandPrompt(platform, chart, shown)) {
    chart.band_code = old_code;
    chart.band_name = old_name;
  }
  return true;
}

Next MoveChartCursor(Platform& platform, ChartPosition& chart, const MainScreenView& shown, uint8_t key_scan) {
  if (shown.recent_shown) return Next::kKeyWait;
  bool prompted = false;
  switch (key_scan) {
    case scan::kLeft: prompted = MoveMode(platform, chart, shown, -1); break;
    case scan::kRight: prompted = MoveMode(platform, chart, shown, +1); break;
    case scan::kUp: prompted = MoveBand(platform, chart, shown, -1); break;
    default: prompted = MoveBand(platform, chart, shown, +1); break;
  }
  DrawMovedChartCursor(platform.screen, chart, shown.tallies.counts);
  // A prompt cleared the screen, so the input line is prepared again.
  return prompted ? Next::kTop : Next::kKeyWait;
}

Next ToggleDupeCheck(Screen& screen, bool& checking_dupes) {
  screen.SetColor(kYellow, kBlack);
  checking_dupes = !checking_dupes;
  screen.Print(layout::kStatusRow, layout::kDupingCol, checking_dupes ? "Duping    " : "Not Duping");
  return Next::kKeyWait;
}

// --- Exchange ---------------------------------------------------------------

// The key that starts an exchange field, upper case. Keys that would only
// put unprintable bytes into the field are passed over.
Key FieldKey(Platform& platform) {
  while (true) {
    Key key = WaitKey(platform);
    if (key == Key::kEnter || IsBackOrLeft(key) || key == Key::kDelete) return key;
    if (!IsUnprintable(key)) return key;
  }
}

// Enter on an empty field: a signal report for an RST field, else the
// value of the previous contact.
std::string DefaultValue(const std::string& exch_name, const ChartPosition& chart,
                         const std::string& previous) {
  if (exch_name != "RST") return previous;
  return chart.mode_name == "CW" || chart.mode_name == "RTTY" ? "599" : "59";
}

void FieldPrompt(Screen& screen, const std::string& label, int label_col, int value_col) {
  screen.ShowCursor(false);
  PrintIn(screen, kBlinkMagenta, layout::kLabelRow, label_col, label);
  PrintIn(screen, kYellow, layout::kInputRow, value_col, Blanks(5));
}

void ClearMessage(Screen& screen) {
  screen.Print(layout::kMessageRow, layout::kMessageCol, Blanks(layout::kMessageWidth));
}

Step SecondField(Platform& platform, ContactInEntry& entry, const std::string& name, const ChartPosition& chart) {
  using namespace layout;
  Screen& screen = platform.screen;
  const std::string label = name + ": ";
  FieldPrompt(screen, label, kExch2LabelCol, kExch2Col);
  Key key = FieldKey(platform);
  ClearMessage(screen);
  if (IsBackOrLeft(key)) {
    screen.Print(kInputRow, kExch2Col, Blanks(5));
    return Step::kSecond;
  }
  if (key == Key::kDelete) {
    screen.Print(kLabelRow, kExch2LabelCol, label);
    return Step::kAbandon;
  }
  if (key == Key::kEnter) {
    entry.rcvd2 = DefaultValue(name, chart, entry.prev_rcvd2);
    screen.Print(kInputRow, kExch2Col, entry.rcvd2);
    return Step::kAfterSecond;
  }
  screen.Print(kLabelRow, kExch2LabelCol, label);
  screen.Print(kInputRow, kExch2Col, key.Text());
  EditResult edit = EditLine(platform, kInputRow, kExch2Col + 1, kExchangeField);
  std::string value = TrimLeft(key.Text() + EntryFieldText(platform, edit, kExch2Col, 6, "/"));
  if (value.ends_with("//")) {
    entry.call.clear();
    entry.rcvd2.clear();
    return Step::kAbandon;
  }
  if (value.ends_with("/")) {
    entry.rcvd2.clear();
    screen.Print(kInputRow, kExch2Col, Blanks(5));
    return Step::kSecond;
  }
  // Only a value that is kept becomes the default of the next contact, so a
  // cancelled "5A//" can never be logged by a later Enter.
  entry.rcvd2 = value;
  entry.prev_rcvd2 = value;
  return Step::kAfterSecond;
}

Step AfterSecond(Platform& platform, const ContestSettings& settings, const std::string& rcvd2) {
  using namespace layout;
  Screen& screen = platform.screen;
  PrintIn(screen, kYellow, kLabelRow, kExch2LabelCol, settings.exch2_name + ":");
  screen.Print(kInputRow, kExch3Col, Blanks(5));
  if (rcvd2.empty()) {
    ShowMessage(platform, "    TRY AGAIN    ");
    return Step::kSecond;
  }
  return settings.exch3_name.empty() ? Step::kLog : Step::kThird;
}

Step ValueSet(bool morse) { return morse ? Step::kMorseWait : Step::kLog; }

Step ThirdField(Platform& platform, ContactInEntry& entry, const std::string& name, const ChartPosition& chart,
                bool morse) {
  using namespace layout;
  Screen& screen = platform.screen;
  const std::string label = name + ":";
  FieldPrompt(screen, label, kExch3LabelCol, kExch3Col);
  Key key = FieldKey(platform);
  ClearMessage(screen);
  if (IsBackOrLeft(key)) return Step::kAfterSecond;
  if (key == Key::kDelete) {
    screen.Print(kLabelRow, kExch3LabelCol, label);
    return Step::kSecond;
  }
  if (key == Key::kEnter) {
    entry.rcvd3 = DefaultValue(name, chart, entry.prev_rcvd3);
    screen.Print(kInputRow, kExch3Col, entry.rcvd3);
    return ValueSet(morse);
  }
  screen.Print(kLabelRow, kExch3LabelCol, label);
  screen.Print(kInputRow, kExch3Col, key.Text());
  EditResult edit = EditLine(platform, kInputRow, kExch3Col + 1, kExchangeField);
  std::string value = TrimLeft(key.Text() + EntryFieldText(platform, edit, kExch3Col, 6, "/"));
  if (value.ends_with("//")) {
    entry.call.clear();
    entry.rcvd2.clear();
    entry.rcvd3.clear();
    return Step::kAbandon;
  }
  if (value.ends_with("/")) {
    entry.rcvd3.clear();
    return Step::kAfterSecond;
  }
  entry.rcvd3 = value;
  entry.prev_rcvd3 = value;
  return ValueSet(morse);
}

// What one contact's exchange reads and changes of the run: the contact in
// entry, the contest's exchange names (and the call sign and contest name the
// message banks send), the chart's band and mode with the count before the
// contact, Morse sending with the cwdaemon keyer when there is one, and the
// run's file error, which a message bank that cannot be read leaves.
struct Exchange {
  ContactInEntry& entry;
  const ContestSettings& settings;
  const ChartPosition& chart;
  int64_t contact_count;
  bool morse;
  CwdaemonKeyer* cw;
  FileOutcome& file_error;
};

Exchange ExchangeOf(LoggerState& state) {
  return {state.entry, state.settings,  state.chart,     state.tallies.contact_count,
          state.morse, state.radio.cw, state.file_error};
}

// Ctrl-F1 to Ctrl-F10 send message banks 1 to 10 with the contact as it
// stands. A drive A: that cannot be used is answered at the next contact
// that is logged, as every file error away from the log is.
void SendBank(Platform& platform, const Exchange& exchange, int bank) {
  const ContactInEntry& entry = exchange.entry;
  MessageFields fields{exchange.settings.own_call, entry.rcvd2, entry.rcvd3, entry.call,
                       exchange.settings.contest,  entry.sent2, entry.sent3};
  if (exchange.cw == nullptr) {
    FileOutcome outcome = SendMessage(platform, bank, fields);
    if (outcome != FileOutcome::kOk) exchange.file_error = outcome;
    return;
  }
  // Through cwdaemon the message is handed over whole and keyed while the
  // wait goes on, so Esc can stop it.
  int speed = 0;
  std::string text;
  FileOutcome outcome = ReadMessage(platform, bank, fields, &speed, &text);
  if (outcome != FileOutcome::kOk) {
    exchange.file_error = outcome;
    return;
  }
  if (!exchange.cw->Send(speed, text)) ShowMessage(platform, "   CW NOT SENT   ");
}

// With Morse sending on, the contact waits for Enter while the message keys
// can be sent; the keys are not read while a message sounds on the speaker.
// Leaving the wait stops what cwdaemon is still keying.
Step MorseWait(Platform& platform, const Exchange& exchange) {
  using namespace layout;
  Screen& screen = platform.screen;
  PrintIn(screen, kBlinkRed, kStatusRow, kMorseCol, "[CW]");
  screen.SetColor(kYellow, kBlack);
  while (true) {
    Key key = platform.keys.Poll();
    if (key == Key::kEnter) return Step::kLog;
    if (key == Key::Ctrl('C') || key == Key::kEsc) {
      if (exchange.cw != nullptr) exchange.cw->Abort();
      PrintIn(screen, kYellow, kStatusRow, kMorseCol, "[CW]");
      return Step::kAfterSecond;
    }
    for (int bank = 1; bank <= 10; ++bank) {
      if (key == Key::CtrlF(bank)) SendBank(platform, exchange, bank);
    }
  }
}

// The contact as typed, on the chart's band and mode, numbered after the
// records already in the log.
Contact FinishedContact(const ContactInEntry& entry, const ChartPosition& chart, int64_t contact_count) {
  Contact c;
  c.call = entry.call;
  c.band_code = chart.band_code;
  c.band_name = chart.band_name;
  c.mode_code = chart.mode_code;
  c.mode_name = chart.mode_name;
  c.date = entry.date;
  c.time = entry.time;
  c.rcvd2 = entry.rcvd2;
  c.rcvd3 = entry.rcvd3;
  c.sent2 = entry.sent2;
  c.sent3 = entry.sent3;
  c.number = contact_count + 1;
  c.dupe_key = entry.dupe_key;
  return c;
}

// The exchange of the call sign in entry: the finished contact, or nothing
// when the operator abandoned it.
std::optional<Contact> EnterExchange(Platform& platform, const Exchange& exchange) {
  ContactInEntry& entry = exchange.entry;
  const ContestSettings& settings = exchange.settings;
  entry.rcvd2.clear();
  entry.rcvd3.clear();
  Step step = Step::kSecond;
  while (true) {
    switch (step) {
      case Step::kSecond: step = SecondField(platform, entry, settings.exch2_name, exchange.chart); break;
      case Step::kAfterSecond: step = AfterSecond(platform, settings, entry.rcvd2); break;
      case Step::kThird:
        step = ThirdField(platform, entry, settings.exch3_name, exchange.chart, exchange.morse);
        break;
      case Step::kMorseWait: step = MorseWait(platform, exchange); break;
      case Step::kAbandon: return std::nullopt;
      case Step::kLog:
        // Keys typed ahead can reach a contact before any idle pass has read
        // the clock; the contact still carries its date and time.
        if (entry.time.empty() || entry.date.empty()) {
          StampEntry(entry, platform.clock.Read());
        }
        return FinishedContact(entry, exchange.chart, exchange.contact_count);
    }
  }
}

// --- Logging ----------------------------------------------------------------

// Writes the contact's record. A failure, or a file error met earlier
// elsewhere, is answered by the directory dialogs, and the same record then
// goes to the directory they settle on, so the contact is never lost and
// never written twice. True when a dialog took over the screen.
bool WriteToTheLog(Platform& platform, LoggerState& state, const Contact& contact) {
  platform.screen.SetColor(kYellow, kBlack);
  FileOutcome outcome = state.file_error;
  state.file_error = FileOutcome::kOk;
  // The radio's frequency as the contact is written, with --rig: what the
  // daemon answered during the exchange (a tune to a spot, say) is read first.
  RunBackgroundWork(platform.background);
  std::optional<int64_t> hertz;
  if (state.radio.rig != nullptr && state.radio.rig->reading()) hertz = state.radio.rig->reading()->hertz;
  if (outcome == FileOutcome::kOk) outcome = WriteContact(platform, state.data_dir, contact, hertz);
  bool dialog = false;
  while (outcome != FileOutcome::kOk) {
    AnswerFileError(platform, state.data_dir, state.log_lock, state.settings, outcome);
    dialog = true;
    state.file_error = FileOutcome::kOk;
    outcome = WriteContact(platform, state.data_dir, contact, hertz);
  }
  state.timer.minutes = 0;
  state.timer.seconds = 0;
  state.timer.start = platform.clock.Now();
  return dialog;
}

// What follows a contact written to the log: its key in the duplicate
// table, the count, the chart numbers and the printout.
void TallyContact(Platform& platform, LoggerState& state, const Contact& contact) {
  Tallies& tallies = state.tallies;
  tallies.dupes.Store(tallies.contact_count, contact.dupe_key);
  ++tallies.contact_count;
  CountContact(tallies.counts, contact.band_code, contact.mode_code);
  if (!state.recent_shown) DrawCounts(platform.screen, tallies.counts, state.chart);
  if (state.settings.printing()) {
    PrintContact(platform, state.settings, state.paging, contact);
    // A printed contact renews the date and time that a contact typed ahead
    // of the next idle pass is stamped with.
    StampEntry(state.entry, platform.clock.Read());
  }
  if (state.aids != nullptr) {
    NoteContact(*state.aids, contact);
    RefreshPanel(platform, state.aids, state);
  }
  state.recent_line = RecentLine(contact);
  AddRecentLine(state.recent_lines, state.recent_line);
  if (state.recent_shown) DrawRecentList(platform.screen, state.settings, state.recent_lines);
  ShowTotal(platform.screen, tallies.contact_count);
}

// Step 1 of the call-sign entry: the message area and the status line are
// cleared and the labels stop blinking.
void StartCallSign(Platform& platform, ContactInEntry& entry, ElapsedTimer& timer, const Key& first) {
  using namespace layout;
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, kBlack);
  ClearMessage(screen);
  screen.Print(kStatusRow, kHelpCol, Blanks(27));
  ClearWorkedAt(platform, entry.worked_at);
  if (entry.serials_note) {
    screen.Print(kFaultRow, 1, Blanks(kScreenCols));
    entry.serials_note = false;
  }
  screen.Print(kElapsedLabelRow, kElapsedLabelCol, "Elapsed  Time");
  timer.alarm_shown = false;
  screen.Print(kLabelRow, kCallLabelCol, "CALL SIGN:");
  screen.Print(kInputRow, kCallCol, Upper(first.Text()));
}

Next CallSignEntry(Platform& platform, LoggerState& state, const Key& first) {
  Screen& screen = platform.screen;
  ContactInEntry& entry = state.entry;
  StartCallSign(platform, state.entry, state.timer, first);
  EditWatcher watch;
  if (state.aids != nullptr) {
    watch = [&](const std::string& text) { WatchTypedCall(platform, *state.aids, state, Upper(first.Text()) + text); };
    watch("");
  }
  std::string edited;
  {
    SharedKeys::ShowingShareRow share_row(platform.keys);
    edited = EntryFieldText(
        platform, EditLine(platform, layout::kInputRow, layout::kCallCol + 1, kCallSignField, watch),
        layout::kCallCol, 12, "");
  }
  if (edited.empty()) return Next::kTop;
  entry.call = Trim(Upper(first.Text() + edited));
  const std::string& call = entry.call;
  if (call == "CW" || call == "NOCW") {
    state.morse = call == "CW";
    return Next::kTop;
  }
  if (call.empty()) {
    platform.speaker.Beep();
    return Next::kTop;
  }
  if (call.ends_with("/")) {
    entry.call.clear();
    PrintIn(screen, kGreen, layout::kInputRow, layout::kCallCol, Blanks(12) + "]");
    // The field cancelled and blanked: the aids name no call any more.
    if (state.aids != nullptr) WatchTypedCall(platform, *state.aids, state, "");
    return Next::kTop;
  }
  // The contact after number 99999 would have no number its field can
  // hold: the log takes no more contacts.
  if (!IsContactNumber(state.tallies.contact_count + 1)) {
    ShowMessage(platform, "    LOG  FULL    ");
    return Next::kTop;
  }
  entry.dupe_key = BuildDupeKey(state.settings, state.chart, call, state.checking_dupes);
  if (WorkedBefore(platform, state.tallies, entry.dupe_key, state.checking_dupes) ||
      WorkedElsewhere(platform, state.share, state.checking_dupes, entry.dupe_key, entry.worked_at)) {
    entry.dupe_key.clear();
    return Next::kTop;
  }
  std::optional<Contact> contact;
  {
    SharedKeys::ShowingShareRow share_row(platform.keys);
    contact = EnterExchange(platform, ExchangeOf(state));
  }
  if (!contact) return Next::kTop;
  bool dialog = WriteToTheLog(platform, state, *contact);
  OfferNewRecords(platform, state.data_dir, state.share);
  TallyContact(platform, state, *contact);
  ScoreContact(platform, state, *contact, Feedback::kLive);
  return dialog ? Next::kRedraw : Next::kTop;
}

// The band map's key: the call of the spot it takes typed into the call
// field, the entry going on from there; the key again in the call field
// takes the next spot.
Next TakeSpotCall(Platform& platform, LoggerState& state) {
  Next next = Next::kKeyWait;
  while (std::optional<Key> first = TakeSpot(platform, state)) {
    next = CallSignEntry(platform, state, *first);
    if (!SpotStepped(state.aids)) break;
  }
  return next;
}

Next EnterWithoutCall(Platform& platform, ContactInEntry& entry, ElapsedTimer& timer) {
  StartCallSign(platform, entry, timer, Key());
  ShowMessage(platform, "    TRY AGAIN    ");
  return Next::kTop;
}

Next OptionsMenu(Platform& platform, LoggerState& state) {
  return RunOptionsMenu(platform, state) == MenuOutcome::kQuit ? Next::kQuit : Next::kRedraw;
}

// The main screen again after the pages of F7 and F9, the help pages and
// the time off, with the score box as the last contact left it: looking at
// a page changes no figure.
Next AfterPages(Platform& platform, const MainScreenView& shown, const ScoreState& score, bool generic) {
  RedrawMainScreen(platform, shown);
  ShowScoreBox(platform.screen, score, shown.settings.contest, generic);
  return Next::kTop;
}

// The keys of the recent-contacts list and of the help, time-off and
// sent-information screens.
std::optional<Next> ScreenKey(Platform& platform, LoggerState& state, uint8_t key_scan) {
  switch (key_scan) {
    case scan::F(1):
      state.entry.call.clear();
      MainKeysHelp(platform);
      return AfterPages(platform, state, state.score, state.generic);
    case scan::F(2):
      state.recent_shown = true;
      RunCorrectionMode(platform, state.data_dir, state.settings, state.recent_lines, state.share);
      return Next::kTop;
    case scan::F(3):
      state.recent_shown = !state.recent_shown;
      if (state.recent_shown) {
        DrawRecentList(platform.screen, state.settings, state.recent_lines);
      } else {
        DrawMainScreen(platform, state, kDrawChartKeepScore);
        DrawCounts(platform.screen, state.tallies.counts, state.chart);
      }
      return Next::kTop;
    case scan::F(6):
      TimeOff(platform, state.data_dir, state.file_error);
      return AfterPages(platform, state, state.score, state.generic);
    case scan::F(8):
      ChangeSentInfo(platform, state.entry);
      return Next::kTop;
    default:
      return std::nullopt;
  }
}

Next ExtendedKey(Platform& platform, LoggerState& state, uint8_t key_scan) {
  if (std::optional<Next> next = ScreenKey(platform, state, key_scan)) return *next;
  switch (key_scan) {
    case scan::kLeft:
    case scan::kRight:
    case scan::kUp:
    case scan::kDown:
      return MoveChartCursor(platform, state.chart, state, key_scan);
    case scan::F(4):
      return Next::kTop;
    case scan::F(5):
      return ToggleDupeCheck(platform.screen, state.checking_dupes);
    case scan::F(7):
      // A contest without a summary page stays as it is.
      if (!ShowSummaryPage(platform, state.settings.contest, state.score.counters)) return Next::kKeyWait;
      return AfterPages(platform, state, state.score, state.generic);
    case scan::F(9):
      ShowMultiplierPages(platform, state.settings.contest, state.score);
      return AfterPages(platform, state, state.score, state.generic);
    case scan::F(10):
      return OptionsMenu(platform, state);
    case scan::Alt('A'):
      ShowAidsPage(platform, state.aids, state);
      return AfterPages(platform, state, state.score, state.generic);
    case kTakeSpotScan:
      return TakeSpotCall(platform, state);
    default:
      break;
  }
  if (key_scan >= scan::kCtrlF1 && key_scan <= scan::kCtrlF10) return Next::kTop;
  // Delete, Shift-Tab, F11 and F12 are ignored, and so is every key with no
  // use here.
  return Next::kKeyWait;
}

Next Dispatch(Platform& platform, LoggerState& state, LoopLocals& loop, const Key& key) {
  if (key.IsNone()) {
    IdleWork(platform, state, loop);
    return Next::kKeyWait;
  }
  if (key.IsExtended()) return ExtendedKey(platform, state, key.Scan());
  if (key == Key::kEnter) return EnterWithoutCall(platform, state.entry, state.timer);
  // Backspace, Tab and Esc are ignored, and so is any other control
  // character, which could only put an unprintable byte into a call sign.
  if (IsUnprintable(key)) return Next::kKeyWait;
  return CallSignEntry(platform, state, key);
}

Next KeyWaitPass(Platform& platform, LoggerState& state, LoopLocals& loop) {
  Key key = platform.keys.Poll();
  if (key == Key::Ctrl('O')) {
    platform.speaker.Beep();
    return Next::kKeyWait;
  }
  StatusLine(platform.screen, state.checking_dupes, state.morse);
  return Dispatch(platform, state, loop, key);
}

}  // namespace

void RunEntryLoop(Platform& platform, LoggerState& state) {
  LoopLocals loop;
  Next next = Next::kTop;
  while (next != Next::kQuit) {
    if (next == Next::kRedraw) RedrawMainScreen(platform, state);
    if (next != Next::kKeyWait) PrepareInputLine(platform, state.entry, state.tallies.contact_count);
    next = KeyWaitPass(platform, state, loop);
  }
}

}  // namespace dorva
