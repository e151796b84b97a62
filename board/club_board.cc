// The club's figures kept entry by entry, and the page's JSON of them.
#include "board/club_board.h"

#include <algorithm>

#include "common/catalogue.h"
#include "common/club_order.h"
#include "common/contact_log_reader.h"
#include "common/records.h"
#include "common/scores.h"
#include "common/shared_entries.h"
#include "common/stored_date.h"
#include "common/text.h"
#include "platform/core/cp437.h"

namespace dorva {

namespace {

// Keeps a club's contest totals current one stream entry at a time and writes them out as JSON.
// Each entry goes through Take, which finds the record's slot, has Count withdraw what the older
// version added, refills the slot and has Count add the new one. The queries then read totals that
// are already summed, and BoardJson gathers them into one object. Nothing here takes a lock, so a
// Take must not overlap another Take or a reader.
bool Digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <typename Key>
Key KeyOf(std::string_view key) {
  while (!key.empty() && (key.back() == ' ' || key.back() == '\0')) key.remove_suffix(1);
  Key held;
  // The blank fill makes a short key equal to the same key stored with padding. Anything past the
  // array's width is cut off.
  held.bytes.fill(' ');
  std::copy_n(key.begin(), std::min(key.size(), held.bytes.size()), held.bytes.begin());
  return held;
}

// The index doubles as the column in cells_, so kModeCodes may not outgrow that array's width. A
// code that is not listed gives -1, which callers must test before the cast to size_t.
int ColumnOfMode(int mode_code) {
  auto at = std::find(kModeCodes.begin(), kModeCodes.end(), mode_code);
  return at == kModeCodes.end() ? -1 : static_cast<int>(at - kModeCodes.begin());
}

}  // namespace

std::optional<int64_t> MinuteOfContact(std::string_view date, std::string_view time) {
  std::optional<CivilDay> day = StoredDayOf(date);
  std::string hhmm = Trim(time);
  // Four digits are required before std::stoll runs, as it throws on text that does not start with
  // a number.
  if (!day || hhmm.size() != 4 || !Digits(hhmm)) return std::nullopt;
  const int64_t hours = std::stoll(hhmm.substr(0, 2)), minutes = std::stoll(hhmm.substr(2));
  if (day->day < 1 || day->day > 31 || hours > 23 || minutes > 59) return std::nullopt;
  // A time of "1423" adds 14 * 60 + 23 = 863 to the minutes of the whole days before it.
  return DaysFromCivil(day->year, day->month, day->day) * 1440 + hours * 60 + minutes;
}

ClubBoard::Position& ClubBoard::PositionOf(const std::string& name) {
  auto at = positions_.find(name);
  if (at == positions_.end()) {
    at = positions_.emplace(name, Position{}).first;
    // The size is read after the insertion, so ids start at 1. They stay unique because no
    // position is ever erased.
    at->second.id = static_cast<uint32_t>(positions_.size());
  }
  return at->second;
}

// For records known to be held: the station's iterator is used without a test, and at() throws for
// a missing record. Recent meets this by passing places taken from order_.
const ClubBoard::Held& ClubBoard::HeldAt(std::string_view station, int64_t record) const {
  return records_.at(RecordKey(positions_.find(station)->second.id, record));
}

void ClubBoard::Take(const StreamFields& fields, int64_t added_ms) {
  // Counted before decoding, so skipped, outdated and not held entries are part of the total too.
  ++entries_;
  if (std::optional<SharedRecord> shared = DecodeSharedRecord(fields)) {
    Position& position = PositionOf(shared->station);
    // This comes before the version and limit checks: an entry that changes no figure still shows
    // that its position was heard. The max keeps an older time from setting it back.
    position.heard_ms = std::max(position.heard_ms, added_ms);
    // Leaves a header that already arrived alone; otherwise the empty text marks a position that
    // Settings passes over.
    headers_.try_emplace(shared->station);
    const uint64_t key = RecordKey(position.id, shared->record);
    auto at = records_.find(key);
    if (at == records_.end()) {
      // The limit stops new records only. Newer versions of records already held still go in
      // below.
      if (static_cast<int64_t>(records_.size()) >= kMostRecords) {
        ++not_held_;
        return;
      }
      at = records_.emplace(key, Held{}).first;
      at->second.version = shared->version;
    } else if (!Supersedes(shared->version, at->second.version)) {
      return;
    } else {
      // Must run before the slot is changed: Count finds what to withdraw by the old contact,
      // place, key and points. Done later, the old figures would stay in the totals for good.
      Count(at->second, -1);
    }
    Held& held = at->second;
    held.version = shared->version;
    // Cleared before the return below, so a record that is no longer a contact keeps its slot and
    // version but counts for nothing. The kept version still turns away older entries that arrive
    // late.
    held.contact.reset();
    const ContactRecord record = DecodeContact(shared->contact);
    if (!InClubLog(record)) return;
    const StoredBandMode codes = BandAndModeOf(ContactView(shared->contact));
    held.contact = BoardContact{shared->station, shared->record, Trim(record.call), Trim(record.date),
                                Trim(record.time), Trim(record.band), Trim(record.mode), codes.band_code,
                                codes.mode_code, MinuteOfContact(record.date, record.time)};
    // The position's name in the map stays where it is while the board lives.
    held.place = ClubPlaceOf(record, positions_.find(shared->station)->first, shared->record);
    held.key = KeyOf<DupeKey>(record.dupe_key);
    held.points = FieldDayContactPoints(ModeCodeOf(Trim(record.mode)), false);
    // Comes last, since Count reads each field set above.
    Count(held, +1);
  } else if (std::optional<SharedHeader> header = DecodeSharedHeader(fields)) {
    Position& position = PositionOf(header->station);
    position.heard_ms = std::max(position.heard_ms, added_ms);
    // The latest header in the stream replaces the one before, with no version compared.
    headers_[header->station] = header->header;
  } else if (DecodeSharedFrequency(fields)) {
    // A radio's frequency is for the club's log; the board shows none.
  } else {
    ++skipped_;
  }
}

// Adds a held record to every total with +1, or takes it out with -1. The two calls must see the
// same Held contents, or the totals drift apart. A record without a contact changes nothing.
void ClubBoard::Count(const Held& held, int direction) {
  if (!held.contact) return;
  const BoardContact& contact = *held.contact;
  Position& position = positions_.find(contact.station)->second;
  if (direction > 0) {
    order_.insert(held.place);
    position.records.insert(contact.record);
  } else {
    order_.erase(held.place);
    position.records.erase(contact.record);
  }
  const int column = ColumnOfMode(contact.mode_code);
  // A contact off the chart's bands or modes gets no cell, yet still counts in the contacts, hours
  // and points.
  if (contact.band_code >= kFirstBand && contact.band_code <= kExtraBand && column >= 0) {
    cells_[static_cast<size_t>(contact.band_code - kFirstBand)][static_cast<size_t>(column)] += direction;
  }
  // Without a readable date and time a contact is left out of the rates and hours only.
  if (contact.minute) {
    auto change = [direction](auto& counts, const auto& at) {
      auto& count = counts[at];
      count += direction;
      // Counts that fall to zero are erased, so a withdrawn contact does not leave an empty hour
      // that would stretch the range Hours returns.
      if (count == 0) counts.erase(at);
    };
    change(position.minutes, *contact.minute);
    // Rounds down to the hour's first minute: 863 / 60 * 60 = 840.
    auto& hour = hours_[*contact.minute / 60 * 60];
    change(hour, contact.station);
    if (hour.empty()) hours_.erase(*contact.minute / 60 * 60);
  }
  // The key's first contact in the club's order scores; the others repeat it.
  Holders& holders = keys_[held.key];
  // The score moves by the change in the key's first holder. If a contact worth 2 holds the key
  // and an earlier one worth 1 comes in, before is 2, after is 1 and points_ drops by 1.
  const int64_t before = holders.empty() ? 0 : holders.front().second;
  // Finds the slot that keeps holders sorted by place, which is what lets front() be the scoring
  // contact.
  auto place = std::lower_bound(holders.begin(), holders.end(), held.place,
                                [](const auto& holder, const ClubPlace& at) { return holder.first < at; });
  if (direction > 0) {
    holders.insert(place, {held.place, held.points});
  } else if (place != holders.end() && place->first == held.place) {
    holders.erase(place);
  }
  // Read before the erase below, which destroys the vector that holders refers to.
  const int64_t after = holders.empty() ? 0 : holders.front().second;
  if (holders.empty()) keys_.erase(held.key);
  points_ += after - before;
}

std::vector<BoardPosition> ClubBoard::Positions(int64_t now_minute) const {
  std::vector<BoardPosition> shown;
  for (const auto& [name, position] : positions_) {
    BoardPosition board{name, static_cast<int64_t>(position.records.size()), std::nullopt, 0, 0, position.heard_ms};
    // The highest record number decides, not the latest time. The lookup finds its record because
    // Count puts a number in this set only for a held contact.
    if (!position.records.empty()) board.last = records_.at(RecordKey(position.id, *position.records.rbegin())).contact;
    // The minutes now_minute - 9 to now_minute are the last ten.
    for (auto at = position.minutes.lower_bound(now_minute - 59); at != position.minutes.end(); ++at) {
      // Contacts dated after now, as from a clock that runs ahead, are in neither rate. With now
      // at 1000, the hour covers 941 to 1000 and the ten minutes 991 to 1000.
      if (at->first > now_minute) break;
      board.last_60_minutes += at->second;
      if (at->first > now_minute - 10) board.last_10_minutes += at->second;
    }
    shown.push_back(std::move(board));
  }
  return shown;
}

int64_t ClubBoard::Cell(int band_code, int mode_code) const {
  const int column = ColumnOfMode(mode_code);
  if (band_code < kFirstBand || band_code > kExtraBand || column < 0) return 0;
  return cells_[static_cast<size_t>(band_code - kFirstBand)][static_cast<size_t>(column)];
}

// Decodes the header anew on each call, so a caller that needs several settings should keep the
// result.
std::optional<ContestSettings> ClubBoard::Settings() const {
  for (const auto& [station, header] : headers_) {
    if (!header.empty()) return SettingsOfHeader(DecodeHeader(header));
  }
  return std::nullopt;
}

bool ClubBoard::field_day() const {
  std::optional<ContestSettings> settings = Settings();
  return settings && settings->contest.Is(ContestId::kFieldDay);
}

int64_t ClubBoard::claimed_score() const {
  std::optional<ContestSettings> settings = Settings();
  // Until a header arrives the multiplier is 1, so the points are still shown.
  return FieldDayScore(points_, settings ? settings->fd_multiplier : 1, 0);
}

std::vector<BoardContact> ClubBoard::Recent(int count) const {
  std::vector<BoardContact> recent;
  for (auto at = order_.rbegin(); at != order_.rend() && static_cast<int>(recent.size()) < count; ++at) {
    // The contact can be dereferenced because Take withdraws a place from order_ before it clears
    // the contact.
    recent.push_back(*HeldAt(at->station, at->record).contact);
  }
  return recent;
}

std::vector<BoardHour> ClubBoard::Hours() const {
  std::vector<BoardHour> hours;
  if (hours_.empty()) return hours;
  const int64_t last = hours_.rbegin()->first;
  // The window ends at the latest hour held, not at the present one. With last at 6000, first is
  // no earlier than 6000 - 47 * 60 = 3180, which makes 48 hours.
  const int64_t first = std::max(hours_.begin()->first, last - (kMostHours - 1) * 60);
  for (int64_t minute = first; minute <= last; minute += 60) {
    auto at = hours_.find(minute);
    hours.push_back({minute, at == hours_.end() ? std::map<std::string, int64_t>{} : at->second});
  }
  return hours;
}

// ------------------------------------------------------------------ JSON

namespace {

void Quote(std::string& out, std::string_view text) {
  out += '"';
  for (char c : Cp437ToUtf8(text)) {
    // Unsigned, because a plain char may be negative for the bytes of a UTF-8 sequence, and those
    // would then pass for control characters below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

// Builds JSON text in order, with fresh_ telling whether the next item goes without a comma.
// Nesting is not checked: callers must match each Open with its Close and follow each Key with one
// value.
class Json {
 public:
  Json& Key(std::string_view key) {
    Comma();
    Quote(out_, key);
    out_ += ':';
    // The value after a key takes no comma; writing it clears the flag, so the next key gets one.
    fresh_ = true;
    return *this;
  }
  Json& Text(std::string_view text) {
    Comma();
    Quote(out_, text);
    return *this;
  }
  Json& Number(int64_t n) {
    Comma();
    out_ += std::to_string(n);
    return *this;
  }
  Json& Bool(bool b) {
    Comma();
    out_ += b ? "true" : "false";
    return *this;
  }
  Json& Null() {
    Comma();
    out_ += "null";
    return *this;
  }
  Json& Open(char bracket) {
    Comma();
    out_ += bracket;
    fresh_ = true;
    return *this;
  }
  Json& Close(char bracket) {
    out_ += bracket;
    // Also needed after an empty array or object, where the flag is still set from Open and the
    // next sibling would lose its comma.
    fresh_ = false;
    return *this;
  }
  // Moves the text out, so it has to be the last call.
  std::string Take() { return std::move(out_); }

 private:
  void Comma() {
    if (!fresh_) out_ += ',';
    fresh_ = false;
  }
  std::string out_;
  bool fresh_ = true;
};

void ContactJson(Json& json, const BoardContact& contact) {
  json.Open('{');
  json.Key("station").Text(contact.station);
  json.Key("record").Number(contact.record);
  json.Key("date").Text(contact.date);
  json.Key("time").Text(contact.time);
  json.Key("call").Text(contact.call);
  json.Key("band").Text(contact.band);
  json.Key("mode").Text(contact.mode);
  json.Close('}');
}

const char* LinkStateName(BoardLink::State state) {
  switch (state) {
    case BoardLink::State::kConnecting: return "connecting";
    case BoardLink::State::kCatchingUp: return "catching-up";
    case BoardLink::State::kUp: return "up";
    case BoardLink::State::kLost: return "lost";
  }
  // Reached only by a value outside the enum, as each state returns above.
  return "lost";
}

}  // namespace

std::string BoardJson(const ClubBoard& board, const BoardLink& link, int64_t now_ms) {
  Json json;
  json.Open('{');
  json.Key("now").Number(now_ms);
  json.Key("link").Open('{');
  json.Key("state").Text(LinkStateName(link.state));
  json.Key("since").Number(link.since_ms);
  json.Key("reason").Text(link.reason);
  json.Key("whole").Bool(link.whole);
  json.Key("read").Number(link.read);
  json.Close('}');
  std::optional<ContestSettings> settings = board.Settings();
  json.Key("contest").Text(settings ? settings->contest.text() : std::string());
  json.Key("call").Text(settings ? settings->own_call : "");
  json.Key("fieldDay").Bool(board.field_day());
  json.Key("multiplier").Number(settings ? settings->fd_multiplier : 1);
  json.Key("points").Number(board.field_day_points());
  json.Key("claimed").Number(board.claimed_score());
  json.Key("contacts").Number(board.contacts());
  json.Key("entries").Number(board.entries());
  json.Key("skipped").Number(board.skipped());
  json.Key("notHeld").Number(board.not_held());

  json.Key("positions").Open('[');
  // Milliseconds to whole minutes since 1970, the same scale as MinuteOfContact's result.
  for (const BoardPosition& position : board.Positions(now_ms / 60000)) {
    json.Open('{');
    json.Key("name").Text(position.name);
    json.Key("contacts").Number(position.contacts);
    // The key is left waiting for its value, so both branches below must write exactly one.
    json.Key("last");
    if (position.last) {
      ContactJson(json, *position.last);
    } else {
      json.Null();
    }
    json.Key("last10").Number(position.last_10_minutes);
    json.Key("last60").Number(position.last_60_minutes);
    json.Key("heard").Number(position.heard_ms);
    json.Close('}');
  }
  json.Close(']');

  json.Key("chart").Open('{');
  json.Key("modes").Open('[');
  // The chart's own heading, and the extra mode under its first name.
  std::string_view heading = kModeHeading;
  while (!heading.empty()) {
    const size_t blank = heading.find(' ');
    // A blank at the front means a run of blanks, which is stepped over without an empty name.
    if (blank != 0) json.Text(heading.substr(0, blank));
    // Has to come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would not end.
    if (blank == std::string_view::npos) break;
    heading.remove_prefix(blank + 1);
  }
  json.Text(kInitialExtraModeName);
  json.Close(']');
  json.Key("bands").Open('[');
  for (int band = kFirstBand; band <= kExtraBand; ++band) {
    json.Open('{');
    json.Key("label").Text(Trim(band == kExtraBand ? kInitialExtraBandLabel : BandChartLabel(band)));
    json.Key("cells").Open('[');
    // Cells follow the order of kModeCodes, so the mode names written above must run in that order
    // for the columns to match.
    for (int mode : kModeCodes) json.Number(board.Cell(band, mode));
    json.Close(']');
    json.Close('}');
  }
  json.Close(']');
  json.Close('}');

  json.Key("hours").Open('[');
  for (const BoardHour& hour : board.Hours()) {
    json.Open('{');
    json.Key("minute").Number(hour.minute);
    json.Key("counts").Open('{');
    // A position without contacts in the hour has no key here, and an hour without any gives an
    // empty object.
    for (const auto& [station, count] : hour.by_position) json.Key(station).Number(count);
    json.Close('}');
    json.Close('}');
  }
  json.Close(']');

  json.Key("recent").Open('[');
  for (const BoardContact& contact : board.Recent()) ContactJson(json, contact);
  json.Close(']');
  json.Close('}');
  return json.Take();
}

}  // namespace dorva
