// The club's live board of a shared contest: every entry of the contest's
// stream taken in the stream's order, and the figures of the whole club
// kept up to date entry by entry, the same figures the club's merged log
// gives. A record stands in its newest version (of one version, the later
// entry), as the merge and the positions take it; time-off records,
// deleted contacts and records without a key are no contacts of the club.
// The club's contacts go by date and time, then position and record
// number, as the merged log orders them: the Field Day points of a repeated
// key go to the earliest contact that holds it, and the last contacts of the
// club are the latest in that order (common/club_order.h, shared with the
// merge).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/club_order.h"
#include "common/contest_settings.h"
#include "platform/core/entry_stream.h"

namespace dorva {

// The minute of a record's date ("17 Sep 91") and time ("1423") since
// 1 Jan 1970, UTC; nullopt when either cannot be read.
std::optional<int64_t> MinuteOfContact(std::string_view date, std::string_view time);

// What the board shows of one contact.
struct BoardContact {
  std::string station;
  int64_t record = 0;
  std::string call, date, time, band, mode;  // as stored, blanks trimmed
  int band_code = 0;                        // 0 when the record names none
  int mode_code = 0;
  std::optional<int64_t> minute;
};

// One position of the shared contest.
struct BoardPosition {
  std::string name;
  int64_t contacts = 0;
  std::optional<BoardContact> last;  // the contact of the highest record number
  int64_t last_10_minutes = 0;       // contacts logged in the 10 minutes up to now
  int64_t last_60_minutes = 0;
  int64_t heard_ms = 0;              // when its last entry reached the stream
};

// Contacts of one hour (its first minute since 1970), by position.
struct BoardHour {
  int64_t minute = 0;
  std::map<std::string, int64_t> by_position;
};

class ClubBoard {
 public:
  // The most records held: a stream beyond that keeps the figures of the
  // records held and counts the others in not_held().
  static constexpr int64_t kMostRecords = 1'000'000;
  static constexpr int kRecentContacts = 20;
  static constexpr int kMostHours = 48;

  // An entry of the stream, added to it at `added_ms` (the time in its id).
  void Take(const StreamFields& fields, int64_t added_ms);

  // The figures. `now_minute` is the minute the rates count back from.
  std::vector<BoardPosition> Positions(int64_t now_minute) const;
  int64_t contacts() const { return static_cast<int64_t>(order_.size()); }
  // Contacts of a band and mode cell of the chart; the chart's rows are
  // band codes 4-18 and its columns the mode codes.
  int64_t Cell(int band_code, int mode_code) const;
  // The settings of the club's header: the first position by name that
  // sent one; nullopt when none has.
  std::optional<ContestSettings> Settings() const;
  bool field_day() const;
  int64_t field_day_points() const { return points_; }
  // The QSO points times the header's multiplier; bonus points are claimed
  // on a logger's bonus screen and go through no stream.
  int64_t claimed_score() const;
  // The latest contacts of the club, latest first.
  std::vector<BoardContact> Recent(int count = kRecentContacts) const;
  // Every hour from the first contact's to the last's (the latest
  // kMostHours of them), hours without contacts included.
  std::vector<BoardHour> Hours() const;
  int64_t skipped() const { return skipped_; }
  int64_t not_held() const { return not_held_; }
  int64_t entries() const { return entries_; }

 private:
  // A record's key as stored, blanks and NULs at its end made blanks: keys
  // that trim to the same text are the same, and none takes the heap.
  struct DupeKey {
    std::array<char, 18> bytes{};  // the width of a record's key field
    bool operator==(const DupeKey&) const = default;
  };
  struct DupeKeyHash {
    size_t operator()(const DupeKey& key) const {
      return std::hash<std::string_view>()(std::string_view(key.bytes.data(), key.bytes.size()));
    }
  };
  struct Held {
    int64_t version = 0;
    std::optional<BoardContact> contact;  // none for what is no contact
    ClubPlace place;                      // its station a view of its position's name
    DupeKey key;
    int64_t points = 0;  // the Field Day points of its mode
  };
  struct Position {
    uint32_t id = 0;                       // its records' keys in records_
    std::set<int64_t> records;             // of its contacts
    std::map<int64_t, int64_t> minutes;    // contacts by minute
    int64_t heard_ms = 0;
  };
  // A key's contacts in the club's order with their points; the first
  // scores. A key is seldom held more than once.
  using Holders = std::vector<std::pair<ClubPlace, int64_t>>;

  Position& PositionOf(const std::string& name);
  static uint64_t RecordKey(uint32_t position, int64_t record) {
    return (static_cast<uint64_t>(position) << 32) | static_cast<uint32_t>(record);
  }
  const Held& HeldAt(std::string_view station, int64_t record) const;
  void Count(const Held& held, int direction);

  std::unordered_map<uint64_t, Held> records_;  // by position and record number
  std::map<std::string, std::string> headers_;  // "" for a position that sent none
  std::map<std::string, Position, std::less<>> positions_;
  std::set<ClubPlace> order_;
  std::array<std::array<int64_t, 8>, 15> cells_{};
  std::unordered_map<DupeKey, Holders, DupeKeyHash> keys_;
  int64_t points_ = 0;
  std::map<int64_t, std::map<std::string, int64_t>> hours_;
  int64_t skipped_ = 0;
  int64_t not_held_ = 0;
  int64_t entries_ = 0;
};

// How the board stands with the stream.
struct BoardLink {
  enum class State { kConnecting, kCatchingUp, kUp, kLost } state = State::kConnecting;
  int64_t since_ms = 0;  // kLost: when the stream was lost
  std::string reason;    // kLost: why
  // Whether the figures are those of a stream read whole; until the first
  // connection has read it, they are those of the entries read so far.
  bool whole = false;
  int64_t read = 0;  // kCatchingUp: the entries the connection has read so far
};

// Everything the page shows, as one JSON object; texts from the stream go
// as JSON strings in UTF-8, their characters as they are.
std::string BoardJson(const ClubBoard& board, const BoardLink& link, int64_t now_ms);

}  // namespace dorva
