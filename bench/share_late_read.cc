// A late position's read of a whole stream, as one process for
// bench/share_stream.sh to time beside XRANGE: a shared contest joins the
// stream at HOST PORT CONTEST and takes it in the key waits' slices until it
// has read it whole, then says how many records of other positions it holds
// and the bytes it keeps for each.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/shared_contest.h"
#include "platform/share/redis_link.h"

int main(int argc, char** argv) {
  using namespace dorva;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s HOST PORT CONTEST\n", argv[0]);
    return 2;
  }
  ShareAddress address{argv[1], std::atoi(argv[2]), argv[3], false};
  std::string error;
  std::unique_ptr<EntryStream> link = MakeRedisLink(address, "", &error, "LATE");
  if (!link) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  SharedContest share(*link, "LATE");
  share.LocalReady();
  while (!share.up()) {
    if (!share.pending()) WaitForEvents(*link, 100);
    share.DrainSome(SharedInBackground::kSlice);
    if (!share.down_reason().empty()) {
      std::fprintf(stderr, "%s\n", share.down_reason().c_str());
      return 1;
    }
  }
  const int64_t held = share.others_count();
  std::printf("%lld records of other positions, %.1f bytes kept for each\n", static_cast<long long>(held),
              held > 0 ? static_cast<double>(share.others_bytes()) / static_cast<double>(held) : 0.0);
  return 0;
}
