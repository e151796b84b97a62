// A late position's read of a whole stream, as one process for
// bench/share_stream.sh to time beside XRANGE: a shared contest joins the
// stream at HOST PORT CONTEST and takes it in the key waits' slices until it
// has read it whole, then says how many records of other positions it holds
// and the bytes it keeps for each, and how long the slices took: a key that
// arrives while a slice is taken waits for the rest of it, and Enter on a
// call takes one more slice before it is answered.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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
  std::vector<double> slice_ms;
  while (!share.up()) {
    if (!share.pending()) WaitForEvents(*link, 100);
    const auto start = std::chrono::steady_clock::now();
    share.DrainSome(SharedInBackground::kSlice);
    slice_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!share.down_reason().empty()) {
      std::fprintf(stderr, "%s\n", share.down_reason().c_str());
      return 1;
    }
  }
  const int64_t held = share.others_count();
  std::printf("%lld records of other positions, %.1f bytes kept for each\n", static_cast<long long>(held),
              held > 0 ? static_cast<double>(share.others_bytes()) / static_cast<double>(held) : 0.0);
  std::sort(slice_ms.begin(), slice_ms.end());
  if (!slice_ms.empty()) {
    const size_t n = slice_ms.size();
    std::printf("%zu slices: median %.2f ms, p99 %.2f ms, max %.2f ms\n", n, slice_ms[(n - 1) / 2],
                slice_ms[std::min(n - 1, n * 99 / 100)], slice_ms[n - 1]);
  }
  return 0;
}
