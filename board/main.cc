// dorva-board: the club's live board of a shared contest, a web page read
// from the contest's stream. It never adds to the stream.
#include <malloc.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "board/board_options.h"
#include "board/board_server.h"
#include "dorva/version.h"
#include "platform/core/files.h"
#include "platform/share/redis_link.h"

namespace {

int64_t WallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  // Every browser is served on a thread of its own; glibc would give each
  // such thread an arena of its own, tens of KB a browser that stay taken.
  // Those threads allocate little and seldom and share a few arenas; the
  // stream's reader and the figures, which allocate much while a long
  // stream is read, do not wait for each other on one.
  mallopt(M_ARENA_MAX, 4);
  std::vector<std::string_view> args(argv + 1, argv + argc);
  dorva::ParsedBoardOptions parsed = dorva::ParseBoardOptions(args, dorva::kSuiteVersion);
  if (!parsed.options) {
    std::cout << parsed.output;
    std::cerr << parsed.error;
    return parsed.exit_status;
  }
  const dorva::BoardOptions& options = *parsed.options;
  try {
    // Beside the program as installed, where the build meant to install
    // it, the source tree of the build.
    std::vector<std::string> folders;
    std::string folder = dorva::RunningProgramFolder();
    if (!folder.empty()) folders.push_back(folder + "/" + DORVA_BOARD_PAGE_BESIDE);
    folders.push_back(DORVA_BOARD_PAGE_INSTALLED);
#ifdef DORVA_BOARD_PAGE_SOURCE
    folders.push_back(DORVA_BOARD_PAGE_SOURCE);
#endif
    std::optional<dorva::BoardFiles> files = dorva::ReadBoardFiles(folders);
    if (!files) {
      std::cerr << "dorva-board: the page's files (index.html, board.css, board.js) are in none of:";
      for (const std::string& f : folders) std::cerr << " " << f;
      std::cerr << "\n";
      return 1;
    }
    std::string error;
    std::unique_ptr<dorva::EntryStream> link =
        dorva::MakeRedisLink(options.share, dorva::SharePassword(options.password_file), &error);
    if (!link) {
      std::cerr << "dorva-board: --share: " << error << "\n";
      return 1;
    }
    dorva::BoardFeed feed(*link, WallClockMs);
    std::cerr << "dorva-board: the board of " << options.share.stream << " on http://" << options.listen_host
              << ":" << options.listen_port << "/\n";
    return dorva::ServeBoard(feed, *files, options.listen_host, options.listen_port, std::cerr);
  } catch (const dorva::FatalError& fatal) {
    std::cerr << "dorva-board: " << fatal.what() << "\n";
    return 1;
  }
}
