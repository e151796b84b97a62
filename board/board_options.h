// The board's command line:
//   dorva-board --share redis://HOST[:PORT]/CONTEST [--listen ADDR:PORT]
//               [--share-password-file FILE]
// with -h/--help and --version. The board listens on 127.0.0.1:8073 unless
// told otherwise, so that it is on no network unless asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/entry_stream.h"

namespace dorva {

inline constexpr const char* kDefaultListenHost = "127.0.0.1";
inline constexpr int kDefaultListenPort = 8073;

struct BoardOptions {
  ShareAddress share;
  std::string listen_host = kDefaultListenHost;
  int listen_port = kDefaultListenPort;
  std::string password_file;
};

// What the arguments ask for: options to run with, or text to print and the
// exit status (0 after --help and --version, 2 after a mistake, whose text
// goes to standard error).
struct ParsedBoardOptions {
  std::optional<BoardOptions> options;
  std::string output;
  std::string error;
  int exit_status = 0;
};

// `args` leaves out the program's own name.
ParsedBoardOptions ParseBoardOptions(const std::vector<std::string_view>& args, std::string_view version);

}  // namespace dorva
