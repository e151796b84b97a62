// The band map's rows from the spots and the log, their drawing, and the
// key that takes a spot into the call field and tunes the radio to it.
#include "logger/band_map.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <unordered_map>

#include "common/catalogue.h"
#include "common/shared_contest.h"
#include "common/text.h"
#include "logger/fields.h"
#include "logger/live_aids.h"
#include "logger/multipliers.h"
#include "logger/radio.h"
#include "logger/radio_bands.h"
#include "logger/rig_control.h"
#include "logger/scoring.h"
#include "ui/colours.h"

namespace dorva {

namespace {

constexpr int kSpotCells = 26;  // a spot: mark of the spot taken, frequency, call and its mark
constexpr int kSpotsPerRow = kScreenCols / kSpotCells;
// The longest call the call field holds: its first character and the rest.
constexpr size_t kLongestCall = kCallSignField.max_length + 1;
// A radio this near the spot taken last is still on it.
constexpr int64_t kStillThereHz = 500;

bool Before(const Spot& a, const Spot& b) {
  return std::tie(a.frequency_hz, a.call) < std::tie(b.frequency_hz, b.call);
}

// Kilohertz to a tenth: "14025.3".
std::string KiloHertz(int64_t hertz) {
  return std::to_string(hertz / 1000) + "." + std::to_string(hertz % 1000 / 100);
}

std::string BandText(const ChartPosition& chart, int band_code) {
  if (band_code == kExtraBand) return Trim(chart.extra_band_label);
  if (const BandFacts* band = BandFactsOf(band_code)) return band->short_text;
  return "OUT OF BAND";
}

char MarkText(SpotMark mark) {
  switch (mark) {
    case SpotMark::kWorked: return '*';
    case SpotMark::kNewMultiplier: return '+';
    case SpotMark::kNew: break;
  }
  return ' ';
}

BandMap* MapOf(const LiveAids* aids) { return aids != nullptr ? aids->band_map : nullptr; }

}  // namespace

std::optional<int64_t> RadioHertz(const RadioLinks& radio) {
  if (radio.rig == nullptr || !radio.rig->reading()) return std::nullopt;
  return radio.rig->reading()->hertz;
}

int MapBand(const ChartPosition& chart, std::optional<int64_t> radio_hz) {
  if (radio_hz) return BandOfFrequency(*radio_hz, chart.extra_band_label);
  return chart.band_code;
}

bool WorkedBeforeOn(const AidsView& run, std::string_view call, int band_code) {
  const ContestSettings& settings = run.settings;
  if (settings.duping_rule == DupingRule::kNothing) return false;
  std::string key = DupeKey(call, band_code, run.chart.mode_code, settings.duping_rule, settings.contest);
  if (run.tallies.dupes.Find(key, run.tallies.contact_count) >= 0) return true;
  return run.share != nullptr && !run.share->WorkedAt(key).empty();
}

SpotMark MarkOf(const AidsView& run, std::string_view call, int band_code) {
  const ContestSettings& settings = run.settings;
  if (WorkedBeforeOn(run, call, band_code)) return SpotMark::kWorked;
  // Of the contests' multipliers only the prefix follows from the call; the
  // others come from the exchange, which a spot does not carry.
  if (ContactScoringAction(settings.contest, run.generic) == ScoringAction::kPrefixContest) {
    const std::string prefix = PrefixOf(call);
    const Multipliers& multipliers = run.score.multipliers;
    if (!Trim(prefix).empty() && multipliers.known.Find(prefix, multipliers.texts) < 0) {
      return SpotMark::kNewMultiplier;
    }
  }
  return SpotMark::kNew;
}

namespace {

// The rows of the band, unmarked.
std::vector<BandMapRow> SortedRows(std::span<const Spot> spots, int band_code, const std::string& extra_band_label) {
  if (band_code == 0) return {};
  // Each station once, where it was heard last.
  std::unordered_map<std::string_view, const Spot*> latest;
  for (const Spot& spot : spots) {
    if (spot.call.empty() || spot.call.size() > kLongestCall) continue;
    if (BandOfFrequency(spot.frequency_hz, extra_band_label) != band_code) continue;
    const Spot*& kept = latest[spot.call];
    if (kept == nullptr || spot.heard >= kept->heard) kept = &spot;
  }
  std::vector<const Spot*> sorted;
  sorted.reserve(latest.size());
  for (const auto& [call, spot] : latest) sorted.push_back(spot);
  std::sort(sorted.begin(), sorted.end(), [](const Spot* a, const Spot* b) { return Before(*a, *b); });
  std::vector<BandMapRow> rows;
  rows.reserve(sorted.size());
  for (const Spot* spot : sorted) rows.push_back({*spot, SpotMark::kNew});
  return rows;
}

}  // namespace

std::vector<BandMapRow> BandMapRows(std::span<const Spot> spots, int band_code, const AidsView& run) {
  std::vector<BandMapRow> rows = SortedRows(spots, band_code, run.chart.extra_band_label);
  for (BandMapRow& row : rows) row.mark = MarkOf(run, row.spot.call, band_code);
  return rows;
}

const std::vector<BandMapRow>& BandMap::RowsOfBand(int band_code, const std::string& extra_band_label) const {
  const bool same = rows_of_ && rows_of_->spots == spots.data() && rows_of_->count == spots.size() &&
                    rows_of_->version == version_ && rows_of_->band_code == band_code &&
                    rows_of_->extra_band_label == extra_band_label;
  if (!same) {
    rows_ = SortedRows(spots, band_code, extra_band_label);
    rows_of_ = Rows{spots.data(), spots.size(), version_, band_code, extra_band_label};
  }
  return rows_;
}

std::optional<size_t> NearestRow(std::span<const BandMapRow> rows, int64_t hertz) {
  std::optional<size_t> nearest;
  int64_t best = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int64_t away = std::llabs(rows[i].spot.frequency_hz - hertz);
    if (!nearest || away < best) {
      nearest = i;
      best = away;
    }
  }
  return nearest;
}

size_t FirstShownRow(std::span<const BandMapRow> rows, size_t shown, std::optional<int64_t> centre_hz) {
  if (!centre_hz || rows.size() <= shown) return 0;
  const size_t nearest = *NearestRow(rows, *centre_hz);
  const size_t first = nearest > shown / 2 ? nearest - shown / 2 : 0;
  return std::min(first, rows.size() - shown);
}

std::optional<size_t> RowToTake(std::span<const BandMapRow> rows, const std::optional<Spot>& last,
                                std::optional<int64_t> radio_hz) {
  if (rows.empty()) return std::nullopt;
  if (last) {
    // The next after the last one taken, whether or not that one is still
    // spotted; round to the first after the last row.
    for (size_t i = 0; i < rows.size(); ++i) {
      if (Before(*last, rows[i].spot)) return i;
    }
    return 0;
  }
  if (radio_hz) return NearestRow(rows, *radio_hz);
  return 0;
}

Key SpotKeys::Take(Key key) {
  if (key.IsNone() && call_ != nullptr) RunBackgroundWork(work_);
  if (call_ != nullptr && call_->empty() && key == Key::Extended(kTakeSpotScan)) {
    stepped_ = true;
    call_ = nullptr;
    typed_.clear();
    return Key::kTab;
  }
  return key;
}

Key SpotKeys::Poll() {
  if (!typed_.empty()) {
    Key key = typed_.front();
    typed_.pop_front();
    return key;
  }
  return Take(keys_.Poll());
}

Key SpotKeys::PollNow() {
  if (!typed_.empty()) {
    Key key = typed_.front();
    typed_.pop_front();
    return key;
  }
  return Take(keys_.PollNow());
}

void SpotKeys::Type(std::string_view text) {
  for (char c : text) typed_.push_back(Key::Char(c));
}

void SpotKeys::Arm(const std::string* call) {
  call_ = call;
  stepped_ = false;
}

bool SpotKeys::Disarm() {
  call_ = nullptr;
  return std::exchange(stepped_, false);
}

void TakeFreshSpots(BandMap& map, int64_t now) {
  if (map.table == nullptr) return;
  const BandMap::Taken taken{map.table->changes(), now};
  if (map.taken_from_table_ && map.taken_from_table_->table_changes == taken.table_changes &&
      map.taken_from_table_->now == taken.now) {
    return;
  }
  map.spots = map.table->Between(0, INT64_MAX, now);
  map.taken_from_table_ = taken;
  ++map.version_;
}

int DrawBandMap(Screen& screen, int top, int rows, const BandMap& map, const AidsView& run) {
  if (rows <= 0) return 0;
  const int fg = screen.foreground(), bg = screen.background();
  const std::optional<int64_t> radio = RadioHertz(run.radio);
  const int band = MapBand(run.chart, radio);
  const std::vector<BandMapRow>& spots = map.RowsOfBand(band, run.chart.extra_band_label);
  std::string heading = " BAND MAP " + BandText(run.chart, band);
  if (radio) heading += "  RIG " + KiloHertz(*radio);
  heading += spots.empty() ? "  NO SPOTS" : "  " + Trim(NumberText(static_cast<int64_t>(spots.size()))) + " SPOTS  (* worked before  + new mult)";
  screen.SetColor(kYellow, 0);
  screen.Print(top, 1, Fit(heading, kScreenCols));
  // The spots down the columns, lowest frequency first, the window of them
  // around the radio.
  const int lines = rows - 1;
  const size_t shown = static_cast<size_t>(lines * kSpotsPerRow);
  const size_t first = FirstShownRow(spots, shown, radio);
  std::vector<std::string> text(static_cast<size_t>(lines));
  for (size_t i = 0; i < shown && first + i < spots.size(); ++i) {
    const BandMapRow& row = spots[first + i];
    const SpotMark mark = MarkOf(run, row.spot.call, band);
    const bool taken = map.taken && map.taken->call == row.spot.call &&
                       map.taken->frequency_hz == row.spot.frequency_hz;
    const std::string hertz = KiloHertz(row.spot.frequency_hz);
    std::string cell = std::string(1, taken ? '>' : ' ') + Blanks(9 - std::min<size_t>(9, hertz.size())) + hertz + " " +
                       row.spot.call + MarkText(mark);
    text[i % static_cast<size_t>(lines)] += Fit(cell, kSpotCells);
  }
  screen.SetColor(kWhite, 0);
  for (int r = 0; r < lines; ++r) screen.Print(top + 1 + r, 1, Fit(text[static_cast<size_t>(r)], kScreenCols));
  screen.SetColor(fg, bg);
  return rows;
}

std::optional<Key> TakeSpot(Platform& platform, LoggerState& state) {
  BandMap* map = MapOf(state.aids);
  if (map == nullptr || map->keys == nullptr) return std::nullopt;
  TakeFreshSpots(*map, static_cast<int64_t>(platform.clock.Now()));
  const std::optional<int64_t> radio = RadioHertz(state.radio);
  const std::vector<BandMapRow>& rows = map->RowsOfBand(MapBand(state.chart, radio), state.chart.extra_band_label);
  // Pressed again: the next spot, unless the radio has been moved away from
  // the one taken last (and from where it was when that was taken).
  auto near = [&](std::optional<int64_t> hertz) { return hertz && std::llabs(*radio - *hertz) <= kStillThereHz; };
  const bool again = map->taken && (!radio || near(map->taken->frequency_hz) || near(map->taken_radio_hz));
  std::optional<size_t> at = RowToTake(rows, again ? map->taken : std::nullopt, radio);
  if (!at) return std::nullopt;
  const Spot& spot = rows[*at].spot;
  map->taken = spot;
  map->taken_radio_hz = radio;
  if (RigFollower* rig = state.radio.rig) {
    // The answer to a tune before this one is taken first, so that this
    // one goes out at once.
    RunBackgroundWork(platform.background);
    rig->Tune(spot.frequency_hz, platform.background != nullptr ? platform.background->NowMs() : 0);
    // A tune that could not go out is said at once; the daemon's refusal
    // comes with its answer, at the next idle pass.
    FollowRig(platform, state.radio, state.chart, state);
  }
  RefreshPanel(platform, state.aids, state);
  map->keys->Type(std::string_view(spot.call).substr(1));
  state.entry.call.clear();
  map->keys->Arm(&state.entry.call);
  return Key::Char(spot.call[0]);
}

bool SpotStepped(const LiveAids* aids) {
  BandMap* map = MapOf(aids);
  return map != nullptr && map->keys != nullptr && map->keys->Disarm();
}

}  // namespace dorva
