// The band map: the spots of the band the logger is on, sorted by
// frequency, each marked as worked before (a duplicate by the contest's
// rule on that band and the chart's mode), as a new multiplier (where the
// contest's multiplier follows from the call alone) or as new. With a radio
// followed the band is the radio's and the rows shown are those around its
// frequency. A key takes a spot: the nearest to the radio (or the first),
// and the next one each time it is pressed again; its call is typed into
// the call field as the operator would type it, and the radio is tuned
// there.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/spot_table.h"
#include "common/spots.h"
#include "logger/live_aids.h"
#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

// The key that takes a spot, on the main screen and in the call field.
inline constexpr uint8_t kTakeSpotScan = scan::Alt('S');

enum class SpotMark {
  kNew,
  kWorked,         // a duplicate on the map's band and the chart's mode
  kNewMultiplier,  // not worked, and its multiplier not yet worked either
};

struct BandMapRow {
  Spot spot;
  SpotMark mark = SpotMark::kNew;
  bool operator==(const BandMapRow&) const = default;
};

// The radio's frequency while a radio is followed and has answered.
std::optional<int64_t> RadioHertz(const RadioLinks& radio);

// The band the map shows: the band of the radio's frequency `radio_hz`
// when there is one, else the chart's band. 0 when the radio is outside
// every band of the chart.
int MapBand(const ChartPosition& chart, std::optional<int64_t> radio_hz);

// True when a contact with `call` on `band_code` at the chart's mode would
// be a duplicate by the contest's rule: logged here, or at another position
// of a shared contest, which the entry refuses as well.
bool WorkedBeforeOn(const AidsView& run, std::string_view call, int band_code);

// How `call` stands for a contact on `band_code` at the chart's mode.
SpotMark MarkOf(const AidsView& run, std::string_view call, int band_code);

// The spots of `band_code`, lowest frequency first (a frequency spotted
// twice in the order of the calls), each station once at the frequency it
// was spotted at last, each marked. A call too long for the call field,
// which no contact could log, is left out.
std::vector<BandMapRow> BandMapRows(std::span<const Spot> spots, int band_code, const AidsView& run);

// The row nearest `hertz` (the lower of two as near); nothing for no rows.
std::optional<size_t> NearestRow(std::span<const BandMapRow> rows, int64_t hertz);

// The first of `shown` rows to show so that the row nearest `centre_hz` is
// in their middle, as far as the rows reach; 0 without a centre.
size_t FirstShownRow(std::span<const BandMapRow> rows, size_t shown, std::optional<int64_t> centre_hz);

// The row the key takes: with `last`, the spot taken last, the first row
// after it by frequency (whether or not it is still spotted), round to the
// first after the last row; without, the row nearest the radio, or the
// first.
std::optional<size_t> RowToTake(std::span<const BandMapRow> rows, const std::optional<Spot>& last,
                                std::optional<int64_t> radio_hz);

// Keys as the operator types them, ahead of those pressed: the logger's key
// source for the whole run. While a call taken from the map is in the call
// field, the take-spot key pressed there ends the field as Tab does and is
// kept as a step to the next spot, and the background work runs whenever
// the wait wakes without a key, so that the daemon's answer to one tune is
// taken and the next tune goes out while the call field waits.
class SpotKeys : public KeySource {
 public:
  explicit SpotKeys(KeySource& keys, BackgroundWork* work = nullptr) : keys_(keys), work_(work) {}
  Key Poll() override;
  Key PollNow() override;

  // Types `text` ahead of the keys pressed.
  void Type(std::string_view text);
  // From now until Disarm, while `call` (the entry's call, set once the
  // call field ends) is empty, the take-spot key steps.
  void Arm(const std::string* call);
  // Ends the steps; true when the key stepped since Arm.
  bool Disarm();

 private:
  Key Take(Key key);

  KeySource& keys_;
  BackgroundWork* work_;
  std::deque<Key> typed_;
  const std::string* call_ = nullptr;
  bool stepped_ = false;
};

// What the band map keeps for a run.
struct BandMap {
  // The spots the cluster link keeps, and those of them fresh at the last
  // idle pass, taken again only when the table has changed or a second has
  // gone by.
  const SpotTable* table = nullptr;
  std::vector<Spot> spots;
  // The spot the key took last, and the radio's frequency then.
  std::optional<Spot> taken;
  std::optional<int64_t> taken_radio_hz;
  // The run's key source, which types the taken call.
  SpotKeys* keys = nullptr;

  // The rows of one band of `spots`, not yet marked, kept until the spots
  // or the band change, so that a keystroke marks only the rows it shows.
  const std::vector<BandMapRow>& RowsOfBand(int band_code, const std::string& extra_band_label) const;

 private:
  friend void TakeFreshSpots(BandMap& map, int64_t now);
  struct Taken {
    uint64_t table_changes = 0;
    int64_t now = 0;
  };
  std::optional<Taken> taken_from_table_;
  struct Rows {
    const Spot* spots = nullptr;
    size_t count = 0;
    uint64_t version = 0;
    int band_code = 0;
    std::string extra_band_label;
  };
  uint64_t version_ = 0;  // goes up with every new take of the spots
  mutable std::optional<Rows> rows_of_;
  mutable std::vector<BandMapRow> rows_;
};

// Takes the spots of the table fresh at `now` (seconds since 1970).
void TakeFreshSpots(BandMap& map, int64_t now);

// Draws the band map on `screen` from `top`, `rows` rows at most; returns
// the rows drawn.
int DrawBandMap(Screen& screen, int top, int rows, const BandMap& map, const AidsView& run);

// The take-spot key: the spot it takes is remembered, the radio tuned to it
// (a tune that cannot go out is said on the status line), and its call
// typed into the keys after its first character, which is returned for the
// call-sign entry to start with. Nothing without a band map or a spot.
std::optional<Key> TakeSpot(Platform& platform, LoggerState& state);
// After the call-sign entry of a taken spot: true when the key was pressed
// again in the call field, to take the next one.
bool SpotStepped(const LiveAids* aids);

}  // namespace dorva
