// Options in the GNU forms "--name VALUE" and "--name=VALUE".
#include "platform/core/command_line.h"

#include <algorithm>

namespace dorva {

namespace {

// Whether this build's printer draws PDF files (platform_print with cairo).
#ifdef DORVA_PDF_PRINTER_BUILT
constexpr bool kPdfPrinterBuilt = true;
#else
constexpr bool kPdfPrinterBuilt = false;
#endif

// Matches the mode by exact, lower-case spelling; nullopt lets ParseCommandLine name the bad value
// itself.
std::optional<SoundChoice> ParseSound(std::string_view mode) {
  if (mode == "alsa") return SoundChoice{SoundChoice::kAlsa, ""};
  if (mode == "bell") return SoundChoice{SoundChoice::kBell, ""};
  if (mode == "off") return SoundChoice{SoundChoice::kOff, ""};
  // A substr longer than the text gives just what is there, so short modes do no harm. "wav:"
  // alone has size 4 and is refused; "wav:out.wav" gives kWav with "out.wav".
  if (mode.substr(0, 4) == "wav:" && mode.size() > 4) {
    return SoundChoice{SoundChoice::kWav, std::string(mode.substr(4))};
  }
  return std::nullopt;
}

// The --printer value, or the words of the mistake in it.
std::optional<PrinterDestination> ParsePrinter(std::string_view value, std::string* mistake) {
  constexpr std::string_view kPdfPrefix = "pdf:";
  // The prefixes are tested before the plain file name, so a file really named "pdf:x" has to be
  // given with a folder, as "./pdf:x".
  if (value.starts_with(kPdfPrefix)) {
    if (value.size() == kPdfPrefix.size()) {
      *mistake = "option '--printer' needs a file name after 'pdf:'";
      return std::nullopt;
    }
    return PrinterDestination{PrinterDestination::kPdf, std::string(value.substr(kPdfPrefix.size()))};
  }
  if (value.starts_with('|')) {
    if (value.size() == 1) {
      *mistake = "option '--printer' needs a command after '|'";
      return std::nullopt;
    }
    return PrinterDestination{PrinterDestination::kPipe, std::string(value.substr(1))};
  }
  // Anything without a known prefix is a file name. It is not empty, since ParseCommandLine
  // refuses empty values before calling here.
  return PrinterDestination{PrinterDestination::kFile, std::string(value)};
}

// Leaves `options` unset, which is how a caller tells a mistake from a command line to run with;
// the usage follows the message in the same error text.
ParsedCommandLine Mistake(std::string_view program, std::span<const ProgramOption> own,
                          const std::string& what) {
  ParsedCommandLine parsed;
  parsed.error = std::string(program) + ": " + what + "\n" + UsageText(program, own);
  parsed.exit_status = 2;
  return parsed;
}

// Compares the whole name with its dashes, so "--pat" does not stand for "--path".
bool IsOwn(std::span<const ProgramOption> own, std::string_view name) {
  for (const ProgramOption& option : own) {
    if (option.name == name) return true;
  }
  return false;
}

// "  --path DIR       help", the help in the usage's column 20.
std::string OwnLines(std::span<const ProgramOption> own) {
  std::string lines;
  for (const ProgramOption& option : own) {
    std::string head = "  " + std::string(option.name) + " " + std::string(option.value_name);
    // A help that starts on the next line follows a head too long for the
    // column.
    if (option.help.empty() || option.help.front() != '\n') {
      // "  --path DIR" has 12 characters and is padded to 19, so its help starts in column 20. A
      // head of 25 grows to 26, which keeps one space before the help.
      head.resize(std::max<size_t>(head.size() + 1, 19), ' ');
    }
    lines += head + std::string(option.help) + "\n";
  }
  return lines;
}

}  // namespace

std::string UsageText(std::string_view program, std::span<const ProgramOption> own) {
  std::string name(program);
  return "Usage: " + name + " [OPTION]...\n"
         "  --drive-a DIR    folder standing for drive A:\n"
         "                   (default: $XDG_DATA_HOME/dorva/drive-a, else\n"
         "                   ~/.local/share/dorva/drive-a)\n"
         "  --drive-b DIR    folder standing for drive B: (default: .../dorva/drive-b)\n"
         "  --printer DEST   where printed output goes: a file, to which the bytes are\n"
         "                   appended, or |COMMAND, whose input they become\n"
         "                   (e.g. \"|lp -o raw\"); default: " + kDefaultPrinterFile + "\n"
         "                   in the working directory; pdf:FILE draws every\n"
         "                   printout into the PDF file FILE as the program ends" +
         (kPdfPrinterBuilt ? "\n" : "\n                   (not available in this build)\n") +
         "  --sound MODE     alsa (the default), bell, off, or wav:FILE to record\n"
         "                   every tone and pause in a WAV file\n" +
         OwnLines(own) +
         "  -h, --help       show this help and exit\n"
         "  --version        show the version and exit\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args,
                                   std::string_view program, std::string_view version,
                                   std::span<const ProgramOption> own) {
  // Starts out with the defaults of CommandLine, so an option that is not given needs no handling
  // below.
  CommandLine options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Answered as soon as it is reached: a mistake before it wins, and arguments after it are not
    // looked at.
    if (arg == "--help" || arg == "-h") return {std::nullopt, UsageText(program, own), "", 0};
    if (arg == "--version") {
      return {std::nullopt, std::string(program) + " " + std::string(version) + "\n", "", 0};
    }
    // Without a "=" find gives npos and the name is the whole argument. The cut is at the first
    // "=", so "--printer=a=b" has the name "--printer" and the value "a=b".
    std::string_view name = arg.substr(0, arg.find('='));
    // The name is checked before a value is looked for, so an unknown argument is reported as such
    // and not as one that lacks a value.
    if (name != "--drive-a" && name != "--drive-b" && name != "--printer" && name != "--sound" &&
        !IsOwn(own, name)) {
      return Mistake(program, own, "unknown argument '" + std::string(arg) + "'");
    }
    std::string_view value;
    if (name.size() < arg.size()) {
      value = arg.substr(name.size() + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, even "--help"; the increment keeps the
      // loop from reading it again as an option.
      value = args[++i];
    } else {
      return Mistake(program, own, "option '" + std::string(name) + "' needs a value");
    }
    // Catches both "--sound=" and an empty argument after "--sound".
    if (value.empty()) return Mistake(program, own, "option '" + std::string(name) + "' needs a value");
    // The program's own options come first, so one with the name of a shared option would receive
    // its value. An option given twice keeps the last value, here and in the branches below.
    if (IsOwn(own, name)) {
      options.own[std::string(name)] = std::string(value);
    } else if (name == "--drive-a") {
      options.drive_a = std::string(value);
    } else if (name == "--drive-b") {
      options.drive_b = std::string(value);
    } else if (name == "--printer") {
      std::string mistake;
      std::optional<PrinterDestination> printer = ParsePrinter(value, &mistake);
      if (!printer) return Mistake(program, own, mistake);
      options.printer = *printer;
    } else {
      // Only "--sound" can get here, because the name check above let no other name through.
      std::optional<SoundChoice> sound = ParseSound(value);
      if (!sound) return Mistake(program, own, "unknown sound mode '" + std::string(value) + "'");
      options.sound = *sound;
    }
  }
  return {options, "", "", 0};
}

}  // namespace dorva
