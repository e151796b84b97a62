// The Morse table, the macro characters, the note lengths and the reading
// of the bank files.
#include "logger/morse_keyer.h"

#include <algorithm>
#include <cctype>

#include "common/message_banks.h"
#include "common/text.h"
#include "platform/core/music.h"

namespace dorva {

namespace {

// The tone of every dot and dash: note 42, the F of 699 Hz.
constexpr int kMorseNote = 42;

// `c` is stored in upper case, the form MorsePattern looks characters up in.
struct Letter {
  char c;
  const char* pattern;
};

// Three patterns are shared: "!" sounds as ",", "(" as ")" and "_" as "6".
constexpr Letter kMorseTable[] = {
    {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},
    {'F', "..-."},   {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},
    {'K', "-.-"},    {'L', ".-.."},   {'M', "--"},     {'N', "-."},     {'O', "---"},
    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},    {'S', "..."},    {'T', "-"},
    {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},   {'Y', "-.--"},
    {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
    {'4', "....-"},  {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},
    {'9', "----."},  {'.', ".-.-.-"}, {',', "--..--"}, {'?', "..--.."}, {'=', "-...-"},
    {':', "---..."}, {';', "-.-.-."}, {'!', "--..--"}, {'_', "-...."},  {'\'', ".----."},
    {'/', "-..-."},  {'(', "-.--.-"}, {')', "-.--.-"},
};

// One note in music-macro form: Length(10, 42) gives "L10N42". The length is a fraction of a whole
// note, so a larger number sounds shorter; note 0 is a rest.
std::string Length(int length, int note) {
  return "L" + std::to_string(length) + "N" + std::to_string(note);
}

// The text a macro character stands for; nothing for any other character.
const std::string* MacroText(char c, const MessageFields& fields) {
  // Static because a pointer to them is returned; the other results point into `fields` and last
  // only as long as it does.
  static const std::string kContest = "CONTEST";
  static const std::string kCq = "CQ CQ CQ";
  switch (c) {
    case 1: return &fields.call;
    case 2: return &fields.own_call;
    case 3: return &fields.rcvd2;
    case 4: return &fields.rcvd3;
    case 5: return &fields.sent2;
    case 6: return &fields.sent3;
    case 8: return &kContest;
    case 17: return &kCq;
    case 21: return &fields.contest;
    default: return nullptr;
  }
}

// Record 1 of a bank file in the folder of drive A:, created empty when it
// is missing. A file that is there is only read, so banks on a write-
// protected disc still send.
FileOutcome ReadBankRecord(const std::string& root, int bank, std::string* record) {
  std::string path = root + "/" + BankFileName(bank);
  // Reading is tried first, since the Open further down may create the file and so needs a disc
  // that can be written.
  if (std::optional<RecordFile> file = RecordFile::OpenForReading(path, kBankRecordLength)) {
    // Keeps no more than the file really holds: one of 30 bytes, if shorter than a record, gives
    // at most 30 characters.
    auto length = static_cast<size_t>(std::min<int64_t>(file->Length(), kBankRecordLength));
    *record = BankRecord(file->Read(1).substr(0, length));
    return FileOutcome::kOk;
  }
  // A file just created counts as an empty record and a success; only a failed Open is reported.
  record->clear();
  FileOutcome outcome = FileOutcome::kOk;
  if (!RecordFile::Open(path, kBankRecordLength, &outcome)) return outcome;
  return FileOutcome::kOk;
}

}  // namespace

// Speed 20 gives 20, 10 and 13; speed 25 gives 25, 12 (from 12.5, to even) and 17. The dash's
// smaller number makes it sound twice as long as the dot.
NoteLengths LengthsOf(int speed) {
  return {speed, static_cast<int>(RoundHalfEven(speed / 2.0)),
          static_cast<int>(RoundHalfEven(speed / 1.5))};
}

// A single pass: text put in for a macro is not searched for macros again, and an empty field
// simply vanishes from the message.
std::string ExpandMacros(std::string_view message, const MessageFields& fields) {
  std::string text;
  for (char c : message) {
    if (const std::string* macro = MacroText(c, fields)) {
      text += *macro;
    } else {
      text += c;
    }
  }
  return text;
}

std::string_view MorsePattern(char c) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which characters above 127 can have.
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Letter& letter : kMorseTable) {
    if (letter.c == upper) return letter.pattern;
  }
  return {};
}

std::vector<std::string> MorseMusic(std::string_view text, NoteLengths lengths) {
  std::vector<std::string> music;
  for (char c : text) {
    // Tested before the table lookup, which has no entry for a blank and would drop it. The word
    // space adds to the gap that ended the character before.
    if (c == ' ') {
      music.push_back(Length(lengths.dash, 0));
      continue;
    }
    std::string_view pattern = MorsePattern(c);
    // A character without a pattern leaves no entry at all, not even a gap.
    if (pattern.empty()) continue;
    std::string character;
    for (char element : pattern) {
      character += Length(element == '.' ? lengths.dot : lengths.dash, kMorseNote);
    }
    // The only rest in a character is this one at its end; none is put between its dots and
    // dashes.
    music.push_back(character + Length(lengths.gap, 0));
  }
  return music;
}

// On failure `text` is left empty and `speed` unchanged, as both are set only after the two
// records have been read.
FileOutcome ReadMessage(Platform& platform, int bank, const MessageFields& fields, int* speed,
                        std::string* text) {
  text->clear();
  std::string root;
  try {
    // A drive that cannot be prepared becomes an outcome here instead of an exception that would
    // pass through SendMessage to its caller.
    root = platform.drives.EnsureRoot('A');
  } catch (const FatalError&) {
    return FileOutcome::kMissingDirectory;
  }
  std::string speed_record, message_record;
  FileOutcome outcome = ReadBankRecord(root, kSpeedBank, &speed_record);
  // Skipped when the speed could not be read, so the first failure is the one returned.
  if (outcome == FileOutcome::kOk) outcome = ReadBankRecord(root, bank, &message_record);
  if (outcome != FileOutcome::kOk) return outcome;
  *speed = CodeSpeed(speed_record);
  *text = ExpandMacros(BankMessage(message_record), fields);
  return FileOutcome::kOk;
}

FileOutcome SendMessage(Platform& platform, int bank, const MessageFields& fields) {
  // Checked before the drive is touched, so a number out of range reads and creates no file and
  // counts as success.
  if (bank < kFirstBank || bank > kLastBank) return FileOutcome::kOk;
  int speed = 0;
  std::string text;
  FileOutcome outcome = ReadMessage(platform, bank, fields, &speed, &text);
  if (outcome != FileOutcome::kOk) return outcome;
  // An empty message gives no music and still ends as a success.
  for (const std::string& character : MorseMusic(text, LengthsOf(speed))) {
    PlayMusic(platform.speaker, character);
  }
  return FileOutcome::kOk;
}

}  // namespace dorva
