// The board's web server: GET only, the page's three files from its folder
// and nothing else, the page's state as JSON, and the state pushed to each
// browser as server-sent events. Every other path is 404 and every other
// method 405. At most kMostStreams browsers are served events at once; one
// more is told 503 and its browser tries again.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/board_feed.h"

namespace dorva {

inline constexpr int kMostStreams = 200;

// The page's files, read once when the board starts.
struct BoardFiles {
  std::string html, css, script;
};

// The files of the first folder that holds all three; nullopt when none does.
std::optional<BoardFiles> ReadBoardFiles(const std::vector<std::string>& folders);

// Serves until SIGINT or SIGTERM; 0 then, 1 when the address cannot be
// listened on (said on `err`).
int ServeBoard(BoardFeed& feed, const BoardFiles& files, const std::string& host, int port, std::ostream& err);

}  // namespace dorva
