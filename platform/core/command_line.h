// The command line both programs take: the folders of drives A: and B:,
// where printed output goes, which speaker sounds, and -h/--help and
// --version; a program may add options of its own that take a value.
// Parsing is a pure function; RunProgram prints what it asks for.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

inline constexpr const char* kDefaultPrinterFile = "dorva-printer.prn";

struct SoundChoice {
  enum Kind { kAlsa, kBell, kOff, kWav } kind = kAlsa;
  std::string wav_path;  // for kWav
  bool operator==(const SoundChoice&) const = default;
};

// Where printed output goes: a file the bytes are appended to, a command
// whose input they become ("|COMMAND"), or a PDF file every printout is
// drawn into as the program ends ("pdf:FILE").
struct PrinterDestination {
  enum Kind { kFile, kPipe, kPdf } kind = kFile;
  std::string target = kDefaultPrinterFile;  // the file, the command or the PDF file
  bool operator==(const PrinterDestination&) const = default;
};

// An option of one program's own, "--name VALUE", with its line of the usage.
struct ProgramOption {
  std::string_view name;        // "--path"
  std::string_view value_name;  // "DIR"
  std::string_view help;        // one line
};

struct CommandLine {
  std::optional<std::string> drive_a;  // unset: the default folder
  std::optional<std::string> drive_b;
  PrinterDestination printer;
  SoundChoice sound;
  // The values of the program's own options given, by option name.
  std::map<std::string, std::string, std::less<>> own;

  // The value of the program's own option `name`; empty when not given.
  std::string Own(std::string_view name) const {
    auto at = own.find(name);
    return at == own.end() ? std::string() : at->second;
  }
};

// What the arguments ask for: options to run with, or text to print and the
// exit status (0 after --help and --version, 2 after a mistake, whose text
// goes to standard error).
struct ParsedCommandLine {
  std::optional<CommandLine> options;
  std::string output;
  std::string error;
  int exit_status = 0;
};

// `args` leaves out the program's own name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args,
                                   std::string_view program, std::string_view version,
                                   std::span<const ProgramOption> own = {});

// The usage, the program's own options after the shared ones.
std::string UsageText(std::string_view program, std::span<const ProgramOption> own = {});

}  // namespace dorva
