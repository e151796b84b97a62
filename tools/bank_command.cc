// The message-bank command. A file of banks holds the lines that "show"
// prints: "speed: 20" and "3: TU ^B" (the text after the colon and one
// blank), with comments after "#" at the start of a line and blank lines
// passed over. Every line is checked before a file is written, so a file
// with a mistake changes nothing.
#include "tools/bank_command.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

#include "common/message_banks.h"
#include "common/text.h"
#include "platform/core/drives.h"
#include "platform/core/files.h"

namespace dorva {

namespace {

constexpr const char* kUsage =
    "Usage: dorva-banks [--drive-a DIR] show\n"
    "       dorva-banks [--drive-a DIR] set BANK TEXT\n"
    "       dorva-banks [--drive-a DIR] speed WPM\n"
    "       dorva-banks [--drive-a DIR] load FILE\n"
    "Shows or writes the Morse message banks MESSAGE.1 to MESSAGE.10 and the code\n"
    "speed MESSAGE.0 that the logger sends with Ctrl-F1 to Ctrl-F10.\n"
    "\n"
    "  show             print the speed and the ten banks as a file of banks\n"
    "  set BANK TEXT    write bank 1 to 10 (an empty TEXT empties it)\n"
    "  speed WPM        write the code speed, a whole number from 2 to 64\n"
    "  load FILE        write the banks and the speed that FILE names\n"
    "  --drive-a DIR    the folder that stands for drive A:\n"
    "  -h, --help       print this and end\n"
    "  --version        print the version and end\n"
    "\n"
    "In TEXT ^A stands for the worked call sign, ^B your call, ^C and ^D the\n"
    "2nd and 3rd exchange received, ^E and ^F the 2nd and 3rd sent, ^H CONTEST,\n"
    "^Q CQ CQ CQ, ^U the contest name; \\^ and \\\\ are a caret and a backslash.\n";

// What a file of banks, or the command line, asks to be written: the
// records by bank number, 0 for the speed.
using Records = std::map<int, std::string>;

// Accepts digits only, so signs, blanks and "20.5" give nothing. The limit of three digits keeps
// the value at 999 or less, which cannot overflow; leading zeros pass, and "007" is 7.
std::optional<int> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool AddSpeed(std::string_view text, Records& records, std::string* why) {
  std::optional<int> speed = WholeNumber(Trim(text));
  if (!speed || *speed < kSlowestSpeed || *speed > kFastestSpeed) {
    *why = "the speed is a whole number from 2 to 64, not \"" + std::string(Trim(text)) + "\"";
    return false;
  }
  // The number is written out afresh, so "020" is stored as "20". Its one or two digits fit the
  // record, which is why the result is used unchecked.
  records[kSpeedBank] = *EncodeBankRecord(std::to_string(*speed));
  return true;
}

bool AddBank(std::string_view number, std::string_view readable, Records& records,
             std::string* why) {
  std::optional<int> bank = WholeNumber(Trim(number));
  if (!bank || *bank < kFirstBank || *bank > kLastBank) {
    *why = "the banks are numbered 1 to 10, not \"" + std::string(Trim(number)) + "\"";
    return false;
  }
  std::optional<std::string> message = ParseReadableMessage(readable, why);
  if (!message) return false;
  std::optional<std::string> record = EncodeBankRecord(*message);
  // The length is that of the parsed message: ^A is two characters as typed but counts as one.
  if (!record) {
    *why = "bank " + std::to_string(*bank) + " holds " + std::to_string(kBankRecordLength) +
           " characters, and this text is " + std::to_string(message->size()) + " long";
    return false;
  }
  // A later line for the same bank replaces the earlier one.
  records[*bank] = *record;
  return true;
}

// One line of a file of banks; blank lines and comments add nothing.
bool AddLine(std::string_view line, Records& records, std::string* why) {
  // Files with CR LF line ends would otherwise carry the CR into the message.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // For a line of blanks the search gives npos, and substr would throw on it; the minimum turns
  // that into an empty view.
  std::string_view content = line.substr(std::min(line.find_first_not_of(' '), line.size()));
  if (content.empty() || content[0] == '#') return true;
  // The first colon splits the line, so the text may hold more of them.
  size_t colon = content.find(':');
  if (colon == std::string_view::npos) {
    *why = "a line is \"speed: WPM\" or \"BANK: TEXT\"";
    return false;
  }
  std::string_view key = content.substr(0, colon);
  std::string_view value = content.substr(colon + 1);
  // Just one blank is the separator; others belong to the message, so "2:  two" keeps one in
  // front.
  if (!value.empty() && value[0] == ' ') value.remove_prefix(1);
  if (Trim(key) == "speed") return AddSpeed(value, records, why);
  return AddBank(key, value, records, why);
}

// A fresh file of the one record, so that nothing of a longer file stays
// behind it.
bool WriteRecord(const std::string& root, int bank, const std::string& record, std::ostream& err) {
  const std::string name = BankFileName(bank);
  DeleteMatching(root, name);
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> file = RecordFile::Open(root + "/" + name, kBankRecordLength, &outcome);
  if (file) outcome = file->Write(1, record);
  if (outcome == FileOutcome::kOk) return true;
  err << "dorva-banks: cannot write " << root << "/" << name << "\n";
  return false;
}

// Records are written in ascending bank order, the speed first. The first failure stops the run
// with status 1, and the records written before it stay.
int WriteAll(const std::string& root_folder, const Records& records, std::ostream& err) {
  std::string root;
  try {
    root = Drives(DriveFolders{root_folder, "", "", "", ""}).EnsureRoot('A');
  } catch (const FatalError& e) {
    err << "dorva-banks: " << e.what() << "\n";
    return 1;
  }
  for (const auto& [bank, record] : records) {
    if (!WriteRecord(root, bank, record, err)) return 1;
  }
  return 0;
}

// The bytes of a bank file; empty when it is missing or cannot be read.
std::string FileBytesOf(const std::string& path, int64_t* length) {
  *length = 0;
  std::optional<RecordFile> file = RecordFile::OpenForReading(path, kBankRecordLength);
  if (!file) return "";
  *length = file->Length();
  // A short file gives just its own bytes, none for an empty one, and a long one its first record;
  // `length` keeps the full size for the note in Show.
  auto used = static_cast<size_t>(std::min<int64_t>(*length, kBankRecordLength));
  return BankRecord(file->Read(1).substr(0, used));
}

int Show(const std::string& root, std::ostream& out) {
  out << "# The message banks in " << root << "\n";
  int64_t length = 0;
  std::string speed_record = FileBytesOf(root + "/" + BankFileName(kSpeedBank), &length);
  int speed = CodeSpeed(speed_record);
  out << "speed: " << speed << "\n";
  // A missing speed file is noted too, as its empty text differs from any number. The note starts
  // with # so that loading passes over it.
  if (Trim(speed_record) != std::to_string(speed)) {
    out << "# MESSAGE.0 holds \"" << ReadableMessage(BankMessage(speed_record))
        << "\", which the logger takes as speed " << speed << "\n";
  }
  for (int bank = kFirstBank; bank <= kLastBank; ++bank) {
    std::string record = FileBytesOf(root + "/" + BankFileName(bank), &length);
    if (length > kBankRecordLength) {
      out << "# " << BankFileName(bank) << " is " << length << " bytes long; only its first "
          << kBankRecordLength << " are sent\n";
    }
    std::string readable = ReadableMessage(BankMessage(record));
    // The blank before one-digit numbers lines up the colons and is skipped by AddLine; the one
    // after the colon is the separator that AddLine removes.
    out << (bank < 10 ? " " : "") << bank << ":" << (readable.empty() ? "" : " ") << readable
        << "\n";
  }
  return 0;
}

}  // namespace

int RunBankCommand(const std::vector<std::string>& args, const std::string& default_drive_a,
                   std::string_view version, std::ostream& out, std::ostream& err) {
  std::string drive_a = default_drive_a;
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      out << kUsage;
      return 0;
    }
    if (arg == "--version") {
      out << "dorva-banks " << version << "\n";
      return 0;
    }
    if (arg == "--drive-a" && i + 1 < args.size()) {
      drive_a = args[++i];
    } else if (arg.starts_with("--drive-a=")) {
      drive_a = arg.substr(10);
    } else {
      words.push_back(arg);
    }
  }
  auto usage = [&](const std::string& why) {
    err << "dorva-banks: " << why << "\n" << kUsage;
    return kBanksUsage;
  };
  auto refused = [&](const std::string& why) {
    err << "dorva-banks: " << why << "\n";
    return kBanksUsage;
  };
  if (words.empty()) return usage("say what to do: show, set, speed or load");
  const std::string& command = words[0];
  Records records;
  std::string why;
  if (command == "show" && words.size() == 1) {
    return Show(Drives(DriveFolders{drive_a, "", "", "", ""}).Root('A'), out);
  } else if (command == "set" && words.size() == 3) {
    if (!AddBank(words[1], words[2], records, &why)) return refused(why);
  } else if (command == "speed" && words.size() == 2) {
    if (!AddSpeed(words[1], records, &why)) return refused(why);
  } else if (command == "load" && words.size() == 2) {
    std::optional<std::vector<std::string>> lines = ReadLines(words[1]);
    if (!lines) {
      err << "dorva-banks: cannot read " << words[1] << "\n";
      return 1;
    }
    for (size_t n = 0; n < lines->size(); ++n) {
      if (!AddLine((*lines)[n], records, &why)) {
        return refused(words[1] + ", line " + std::to_string(n + 1) + ": " + why);
      }
    }
  } else {
    return usage("\"" + command + "\" with " + std::to_string(words.size() - 1) +
                 " argument(s) is no command");
  }
  return WriteAll(drive_a, records, err);
}

}  // namespace dorva
