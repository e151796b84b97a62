// The club's board: its figures equal those of the club's merged log for the
// same entries (contacts, positions, band and mode chart, Field Day points
// with repeats across positions, the last contacts), whatever order the
// versions of a record reach the stream in; the rates of the last minutes,
// the hours, and the page's JSON of texts from the stream.
#include "board/club_board.h"

#include <gtest/gtest.h>

#include <random>

#include "common/catalogue.h"
#include "common/contact_log_reader.h"
#include "common/records.h"
#include "common/scores.h"
#include "common/shared_entries.h"
#include "common/text.h"
#include "reports/merge_command.h"
#include "tests/support/contact_builder.h"

namespace dorva {
namespace {

using testing::ContactBuilder;

std::string HeaderOf(const std::string& own_call, const std::string& contest, int64_t multiplier) {
  ContestSettings settings;
  settings.own_call = own_call;
  settings.contest = contest;
  settings.fd_multiplier = multiplier;
  return EncodeHeader(HeaderOfSettings(settings));
}

StreamFields Record(const std::string& station, int64_t record, const ContactRecord& contact, int64_t version = 1) {
  return EncodeSharedRecord({station, record, EncodeContact(contact), version});
}

ContactRecord Qso(const std::string& call, int band, int mode, const std::string& date, const std::string& time) {
  return ContactBuilder().Call(call).Band(band).Mode(mode).Date(date).Time(time).record();
}

ClubBoard BoardOf(const std::vector<StreamFields>& entries) {
  ClubBoard board;
  int64_t ms = 1'000;
  for (const StreamFields& fields : entries) board.Take(fields, ms += 1'000);
  return board;
}

// The board's figures against the merged log's for the same entries.
void ExpectFiguresOfMerge(const std::vector<StreamFields>& entries) {
  const ClubBoard board = BoardOf(entries);
  const MergedLog merged = MergeEntries(entries);
  EXPECT_EQ(board.contacts(), merged.contacts);
  EXPECT_EQ(board.skipped(), merged.skipped);
  std::vector<std::string> names;
  for (const BoardPosition& position : board.Positions(0)) names.push_back(position.name);
  EXPECT_EQ(names, merged.stations);

  // The merged log scored and charted as a report reads it.
  std::vector<ContactRecord> log;
  FieldDayTally tally;
  std::array<std::array<int64_t, 8>, 15> cells{};
  for (size_t at = 0; at < merged.log.size(); at += kContactLength) {
    const std::string bytes = merged.log.substr(at, kContactLength);
    log.push_back(DecodeContact(bytes));
    tally.Add(log.back().dupe_key, ModeCodeOf(Trim(log.back().mode)));
    const StoredBandMode codes = BandAndModeOf(ContactView(bytes));
    auto column = std::find(kModeCodes.begin(), kModeCodes.end(), codes.mode_code);
    if (codes.band_code >= kFirstBand && column != kModeCodes.end()) {
      ++cells[static_cast<size_t>(codes.band_code - kFirstBand)][static_cast<size_t>(column - kModeCodes.begin())];
    }
  }
  EXPECT_EQ(board.field_day_points(), tally.points());
  for (int band = kFirstBand; band <= kExtraBand; ++band) {
    for (size_t m = 0; m < kModeCodes.size(); ++m) {
      EXPECT_EQ(board.Cell(band, kModeCodes[m]), cells[static_cast<size_t>(band - kFirstBand)][m])
          << "band " << band << " mode " << kModeCodes[m];
    }
  }
  std::vector<BoardContact> recent = board.Recent();
  ASSERT_EQ(recent.size(), std::min<size_t>(20, log.size()));
  for (size_t i = 0; i < recent.size(); ++i) {
    const ContactRecord& expected = log[log.size() - 1 - i];
    EXPECT_EQ(recent[i].call, Trim(expected.call)) << i;
    EXPECT_EQ(recent[i].date + " " + recent[i].time, Trim(expected.date) + " " + Trim(expected.time)) << i;
  }
}

TEST(ClubBoardTest, FiguresOfAFieldDayAsTheMergeGivesThem) {
  ContactRecord deleted = Qso("K0DEL", 13, 18, "26 Jun 2027", "1900");
  deleted.call = "   DELETED";
  deleted.date = deleted.time = deleted.band = deleted.mode = "";
  const std::vector<StreamFields> entries = {
      EncodeSharedHeader({"B", HeaderOf("W1BBB", "FIELD DAY", 2)}),
      // K1ONE on 20 m CODE at both positions: B's is the earlier contact
      // and scores, though A's reached the stream first.
      Record("A", 1, Qso("K1ONE", 13, 18, "26 Jun 2027", "1815")),
      Record("B", 1, Qso("K1ONE", 13, 18, "26 Jun 2027", "1810")),
      Record("A", 2, Qso("K2TWO", 11, 12, "26 Jun 2027", "1820")),
      Record("A", 3, testing::TimeOffRecord()),
      Record("B", 2, deleted),
      {{"sensor", "t1"}},
      // A radio's frequency is the club log's: no bad entry of the board.
      EncodeSharedFrequency({"A", 1, 14'025'000}),
      // A's record 2 corrected to CODE in version 3; its version 2 arrives
      // late and stands nowhere.
      Record("A", 2, Qso("K2TWO", 11, 18, "26 Jun 2027", "1820"), 3),
      Record("A", 2, Qso("K2TWO", 11, 12, "26 Jun 2027", "1820"), 2),
      Record("C", 1, ContactBuilder().Call("K3THR").BandName("3.4 GHz").Mode(24).Date("26 Jun 2027").Time("1805").record()),
      EncodeSharedHeader({"A", HeaderOf("W1AAA", "FIELD DAY", 5)}),
  };
  ExpectFiguresOfMerge(entries);
  const ClubBoard board = BoardOf(entries);
  EXPECT_EQ(board.contacts(), 4);
  EXPECT_EQ(board.skipped(), 1);
  // K3THR RTTY 2, K1ONE CODE 2 (B's), A's K1ONE repeats it, K2TWO CODE 2.
  EXPECT_EQ(board.field_day_points(), 6);
  ASSERT_TRUE(board.field_day());
  // A's header is the first by name: its multiplier.
  EXPECT_EQ(board.claimed_score(), 30);
  EXPECT_EQ(board.Cell(13, 18), 2);
  EXPECT_EQ(board.Cell(11, 18), 1);
  EXPECT_EQ(board.Cell(11, 12), 0);
  EXPECT_EQ(board.Cell(kExtraBand, 24), 1);
  std::vector<BoardPosition> positions = board.Positions(0);
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_EQ(positions[0].contacts, 2);
  ASSERT_TRUE(positions[0].last);
  EXPECT_EQ(positions[0].last->call, "K2TWO");
  EXPECT_EQ(positions[0].last->mode, "CW");
  EXPECT_EQ(positions[1].contacts, 1);  // B's deleted contact is none
  EXPECT_EQ(positions[2].last->band, "3.4 GHz");
}

TEST(ClubBoardTest, AnEarlierContactCorrectedAwayHandsTheKeysPointsOn) {
  std::vector<StreamFields> entries = {
      Record("A", 1, Qso("K1ONE", 13, 12, "26 Jun 2027", "1800")),  // VOICE, 1 point
      Record("B", 1, Qso("K1ONE", 13, 12, "26 Jun 2027", "1900")),  // repeat
  };
  ClubBoard board = BoardOf(entries);
  EXPECT_EQ(board.field_day_points(), 1);
  // A's contact corrected to another call: B's now stands first.
  entries.push_back(Record("A", 1, Qso("K9NEW", 13, 18, "26 Jun 2027", "1800"), 2));
  board.Take(entries.back(), 9'000);
  EXPECT_EQ(board.field_day_points(), 3);
  ExpectFiguresOfMerge(entries);
  // Deleted: only B's is left.
  ContactRecord deleted = Qso("K9NEW", 13, 18, "", "");
  deleted.call = "   DELETED";
  entries.push_back(Record("A", 1, deleted, 3));
  board.Take(entries.back(), 10'000);
  EXPECT_EQ(board.field_day_points(), 1);
  EXPECT_EQ(board.contacts(), 1);
  ExpectFiguresOfMerge(entries);
}

// Entries of five positions in a random order, with corrections, repeated
// keys, versions out of order, time-off records, deleted contacts and
// entries that are no records: the board equals the merge after every one.
TEST(ClubBoardTest, RandomStreamsGiveTheMergesFigures) {
  const std::vector<std::string> stations = {"A", "B", "C", "D", "E"};
  const std::vector<std::string> calls = {"K1A", "K1B", "K1C", "W2D", "W2E", "N3F"};
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<StreamFields> entries = {EncodeSharedHeader({"C", HeaderOf("W1CCC", "FIELD DAY", 2)})};
    for (int i = 0; i < 150; ++i) {
      const std::string& station = stations[pick(stations.size())];
      const int64_t record = static_cast<int64_t>(pick(12)) + 1;
      const int64_t version = static_cast<int64_t>(pick(4));
      ContactRecord contact = Qso(calls[pick(calls.size())], 10 + static_cast<int>(pick(4)),
                                  kModeCodes[pick(3)], pick(2) ? "26 Jun 2027" : "27 Jun 2027",
                                  "1" + std::to_string(pick(10)) + std::to_string(pick(6)) + "0");
      switch (pick(12)) {
        case 0: contact = testing::TimeOffRecord(); break;
        case 1: contact.call = "   DELETED"; contact.date = contact.time = ""; break;
        case 2: entries.push_back({{"sensor", std::to_string(i)}}); break;
        default: break;
      }
      entries.push_back(Record(station, record, contact, version));
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectFiguresOfMerge(entries);
  }
}

TEST(ClubBoardTest, RatesCountTheLastTenAndSixtyMinutesUpToNow) {
  const int64_t now = *MinuteOfContact("26 Jun 27", "1900");
  const ClubBoard board = BoardOf({
      Record("A", 1, Qso("K1A", 13, 18, "26 Jun 2027", "1800")),  // 60 minutes back: out
      Record("A", 2, Qso("K1B", 13, 18, "26 Jun 2027", "1801")),  // 59 back: in the hour
      Record("A", 3, Qso("K1C", 13, 18, "26 Jun 2027", "1850")),  // 10 back: in the hour only
      Record("A", 4, Qso("K1D", 13, 18, "26 Jun 2027", "1851")),  // 9 back: in both
      Record("A", 5, Qso("K1E", 13, 18, "26 Jun 2027", "1900")),  // now
      Record("A", 6, Qso("K1F", 13, 18, "26 Jun 2027", "1901")),  // after now: neither
  });
  const BoardPosition a = board.Positions(now).at(0);
  EXPECT_EQ(a.contacts, 6);
  EXPECT_EQ(a.last_60_minutes, 4);
  EXPECT_EQ(a.last_10_minutes, 2);
  EXPECT_EQ(a.last->call, "K1F");
}

TEST(ClubBoardTest, EveryHourFromTheFirstToTheLastHasItsBar) {
  const ClubBoard board = BoardOf({
      Record("B", 1, Qso("K1A", 13, 18, "31 Dec 2026", "2359")),
      Record("A", 1, Qso("K1B", 13, 18, "01 Jan 2027", "0000")),
      Record("A", 2, Qso("K1C", 13, 18, "01 Jan 2027", "0059")),
      Record("B", 2, Qso("K1D", 13, 18, "01 Jan 2027", "0230")),
  });
  const std::vector<BoardHour> hours = board.Hours();
  ASSERT_EQ(hours.size(), 4u);
  const int64_t first = *MinuteOfContact("31 Dec 26", "2300");
  for (size_t i = 0; i < hours.size(); ++i) EXPECT_EQ(hours[i].minute, first + 60 * static_cast<int64_t>(i));
  EXPECT_EQ(hours[0].by_position, (std::map<std::string, int64_t>{{"B", 1}}));
  EXPECT_EQ(hours[1].by_position, (std::map<std::string, int64_t>{{"A", 2}}));
  EXPECT_TRUE(hours[2].by_position.empty());
  EXPECT_EQ(hours[3].by_position, (std::map<std::string, int64_t>{{"B", 1}}));
}

TEST(ClubBoardTest, MinutesOfDatesAndTimes) {
  struct Case {
    const char* date;
    const char* time;
    std::optional<int64_t> minute;
  } cases[] = {
      {"01 Jan 70", "0000", 0},
      {"01 Jan 70", "0001", 1},
      {"02 Jan 70", "0000", 1440},
      {"01 Mar 00", "0000", 11017 * 1440},  // 2000 is a leap year
      {"17 Sep 91", "1423", 7929 * 1440 + 14 * 60 + 23},
      {"17 sep 91", "1423", 7929 * 1440 + 14 * 60 + 23},
      {"17 Sep 91", "2400", std::nullopt},
      {"17 Sep 91", "1460", std::nullopt},
      {"17 Sep 91", "14:2", std::nullopt},
      {"17 Sep 91", "", std::nullopt},
      {"17 Spt 91", "1423", std::nullopt},
      {"15:30", "FOR", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MinuteOfContact(c.date, c.time), c.minute) << c.date << " " << c.time;
}

TEST(ClubBoardTest, TextsOfTheStreamGoIntoTheJsonAsStrings) {
  // Markup where a call sign goes is no record, for the board as for the
  // positions; in the band and mode fields and the header's contest name it
  // goes to the page as characters.
  ContactRecord markup = ContactBuilder().Call("K1ABC").Date("26 Jun 2027").Time("1800").record();
  markup.band = "<img>";
  markup.mode = "\"\\x";
  ContactRecord bad_call = ContactBuilder().Key("1318K1ABC").Date("26 Jun 2027").Time("1801").record();
  bad_call.call = "<img src=x>";
  ClubBoard board = BoardOf({
      EncodeSharedHeader({"A", HeaderOf("W1AAA", "<svg onload=alert(1)>", 1)}),
      Record("A", 1, markup),
      Record("A", 2, bad_call),
  });
  const std::string json = BoardJson(board, {BoardLink::State::kUp, 0, ""}, 0);
  EXPECT_EQ(board.contacts(), 1);
  EXPECT_EQ(board.skipped(), 1);
  EXPECT_EQ(json.find("img src"), std::string::npos) << json;
  EXPECT_NE(json.find("\"contest\":\"<svg onload=alert(1)>\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"band\":\"<img>\",\"mode\":\"\\\"\\\\x\""), std::string::npos) << json;
  EXPECT_EQ(json.find('\n'), std::string::npos);
  EXPECT_NE(json.find("\"link\":{\"state\":\"up\""), std::string::npos);
  EXPECT_NE(json.find("\"modes\":[\"VOICE\",\"CODE\",\"RTTY\",\"PACK\",\"SSTV\",\"ASCII\",\"AMTOR\",\"OTHER\"]"),
            std::string::npos)
      << json;
}

}  // namespace
}  // namespace dorva
