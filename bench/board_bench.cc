// The club's board: a board started on a stream of 100,000 entries (twenty
// positions of 5,000 records) reads it into its figures; and, on an hour of
// twenty positions at 3,000 contacts an hour (60,000 records), one more
// entry taken and the page's state written, the work of each push to the
// browsers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "board/club_board.h"
#include "common/records.h"
#include "common/shared_entries.h"
#include "tests/support/contact_builder.h"

namespace dorva {
namespace {

// Records of `positions` positions, `each` apiece, one a minute in turn.
std::vector<StreamFields> Stream(int positions, int each) {
  std::vector<StreamFields> entries;
  entries.reserve(static_cast<size_t>(positions) * static_cast<size_t>(each));
  for (int r = 1; r <= each; ++r) {
    for (int p = 0; p < positions; ++p) {
      const int minute = (r * positions + p) / 50;
      char time[5];
      std::snprintf(time, sizeof time, "%02d%02d", (minute / 60) % 24, minute % 60);
      const std::string call = "K" + std::to_string(p) + "A" + std::to_string(r);
      ContactRecord contact = testing::ContactBuilder().Call(call).Mode(r % 2 ? 18 : 12).Date("26 Jun 2027").Time(time).record();
      entries.push_back(EncodeSharedRecord({"P" + std::to_string(p), r, EncodeContact(contact), 1}));
    }
  }
  return entries;
}

void BM_BoardReadsAStreamOf100000Entries(benchmark::State& state) {
  const std::vector<StreamFields> entries = Stream(20, 5000);
  for (auto _ : state) {
    auto board = std::make_unique<ClubBoard>();
    for (const StreamFields& fields : entries) board->Take(fields, 0);
    benchmark::DoNotOptimize(board->contacts());
    // The board that had read the stream stays: its end is no part of the reading.
    state.PauseTiming();
    board.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}
BENCHMARK(BM_BoardReadsAStreamOf100000Entries)->Unit(benchmark::kMillisecond);

void BM_BoardTakesAnEntryAndWritesThePage(benchmark::State& state) {
  const std::vector<StreamFields> entries = Stream(20, 3000);
  ClubBoard board;
  for (const StreamFields& fields : entries) board.Take(fields, 0);
  const StreamFields more = EncodeSharedRecord(
      {"P1", 1, EncodeContact(testing::ContactBuilder().Call("W9NEW").Date("26 Jun 2027").Time("2000").record()), 2});
  size_t bytes = 0;
  for (auto _ : state) {
    board.Take(more, 0);
    std::string json = BoardJson(board, {BoardLink::State::kUp, 0, ""}, 1'798'000'000'000);
    bytes = json.size();
    benchmark::DoNotOptimize(json);
  }
  state.counters["page_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BoardTakesAnEntryAndWritesThePage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dorva
