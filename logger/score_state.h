// What the run keeps for the score: the multiplier list with its count, the
// check-off list of the contest's table, the band counters of the VHF/UHF
// and prefix contests, the operator's own point schedule, and the Field Day
// bonus. None of it is written to the data files: a restoration rebuilds
// from the log what the log holds, and what the operator typed on the
// point-schedule screens is typed again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace dorva {

// The texts of a list by their place in it, for a look-up that never scans
// the list: open addressing over the places, each slot with the text's
// hash, so that probing rarely compares a text. Places are kept rather than
// the texts, which move as the list grows. Defined with the multiplier
// list.
class TextIndex {
 public:
  // The place of `text` in `texts`, or -1.
  int64_t Find(std::string_view text, const std::vector<std::string>& texts) const;
  // Indexes texts[place], a text not yet indexed.
  void Insert(int64_t place, const std::vector<std::string>& texts);
  // Takes texts[place] out of the index.
  void Erase(int64_t place, const std::vector<std::string>& texts);
  size_t size() const { return used_; }

 private:
  struct Slot {
    int32_t place = -1;  // -1: an empty slot
    uint32_t hash = 0;
  };
  size_t SlotOf(std::string_view text, uint32_t hash, const std::vector<std::string>& texts) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two in size, at most half used
  size_t used_ = 0;
};

// The distinct multiplier texts of the run in the order first worked. The
// count starts as the number of texts, but an illegal band or mode lowers it
// while the text stays listed, so it is kept apart from the list.
struct Multipliers {
  std::vector<std::string> texts;
  TextIndex known;  // the texts, for an add that never scans the list
  int64_t count = 0;
  // The new-multiplier flag of the last add: 0 when nothing was added, else
  // the leading number of the added text (the band code for the VHF/UHF and
  // prefix contests).
  int new_multiplier = 0;
  bool last_added = false;  // the last add appended a text, which a refusal takes back
};

// The check-off list: a worked flag per position of the contest's table
// (empty for a contest without one), and the DX-station lines that collect
// the texts matching no position of the state and section tables.
struct CheckOff {
  std::vector<bool> worked;
  std::array<std::string, 6> dx_lines;
  // The multiplier count rows 17 and 18 of the main screen show, -1 until a
  // check-off writes it.
  int64_t count_shown = -1;
};

// Contacts and grid squares (or new prefixes) of one band.
struct BandTally {
  int64_t contacts = 0;
  int64_t multipliers = 0;
};

// The VHF/UHF and prefix counters, by band code (kFirstBand to kExtraBand,
// entry band_code - kFirstBand), and what the score box shows of the band of
// the last contact.
struct BandCounters {
  std::array<BandTally, 15> bands{};
  int64_t current_grids = 0;
  int64_t current_points = 0;
  std::string current_band_name;
};

// The operator's own contest: contacts and point value per mode, in the
// order VOICE, CW, RTTY, PACKET, SSTV, ASCII, AMTOR and the extra mode; the
// multiplier, the bonus points and the score they give.
struct OwnScoring {
  std::array<int64_t, 8> contacts{};
  std::array<int64_t, 8> point_values{};
  int64_t multiplier = 0;
  int64_t bonus = 0;
  int64_t score = 0;
};

// The Field Day bonus categories (A) to (L) as answered, and their total as
// computed when the bonus screen was last drawn; the column the last
// positive score was shown at. The power multiplier is a contest setting,
// kept in the contest header. Beside them the points of the contacts scored
// so far, and the keys that so far only contacts the contact editor deleted
// hold: those are no earlier contact, so the first live contact with such a
// key still scores although the duplicate table holds it.
struct FieldDayBonus {
  std::array<int64_t, 12> points{};
  int64_t total = 0;
  int score_column = 70;
  int64_t contact_points = 0;
  std::unordered_set<std::string> deleted_keys;
};

// What the score box on rows 14 and 15 (14 to 18 for the VHF/UHF contests)
// shows since a contact wrote it: the score or points, or the prefix count.
// A restored run draws the box again from it.
struct ScoreShown {
  bool shown = false;
  int64_t figure = 0;
};

struct ScoreState {
  ScoreShown box;
  Multipliers multipliers;
  CheckOff check_off;
  BandCounters counters;
  OwnScoring own;
  FieldDayBonus field_day;
};

}  // namespace dorva
