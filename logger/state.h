// The logger's state for one run in its named parts: the contest settings,
// the chart's cursor, the tallies with the duplicate table, the elapsed-time
// alarm, the printout's paging and the contact being typed. The main module
// owns one LoggerState and hands each module the parts it needs; where a
// few parts always travel together, the module that reads them names them
// in a view a LoggerState gives (MainScreenView, ScoringParts, AidsView). A
// test builds one in a line.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/catalogue.h"
#include "common/contest_settings.h"
#include "logger/dupe_table.h"
#include "logger/score_state.h"
#include "platform/core/file_lock.h"
#include "platform/core/files.h"

namespace dorva {

inline constexpr const char* kVersionText = "E.8";

class SharedContest;

// Contacts per cell of the band/mode chart: band codes 4-18, the eight
// mode columns; and the sums of every cell and of the VOICE column, kept as
// each contact is counted, so that neither sum reads the cells.
struct ChartCounts {
  std::array<std::array<int64_t, 8>, 15> cells{};
  int64_t in_cells = 0;
  int64_t voice = 0;
};

// The chart's cursor: the band and mode of the next contact, and the names
// the operator gave the extra band and the extra mode.
struct ChartPosition {
  int band_code = kFirstBand;
  std::string band_name = kChartBands[0].name;
  int mode_code = CodeOf(kChartModes[0].mode);
  std::string mode_name = kChartModes[0].name;
  std::string extra_band_label = kInitialExtraBandLabel;
  std::string extra_mode_name = kInitialExtraModeName;
};

// What the run has logged: the contacts of the log (never its time-off
// records), the key of each and the contacts per chart cell.
struct Tallies {
  int64_t contact_count = 0;
  DupeTable dupes;
  ChartCounts counts;
};

// The time since the last contact, whole minutes apart from the running
// seconds, and the alarm that sounds when it reaches a set number of
// seconds; a day or more never sounds.
struct ElapsedTimer {
  int64_t minutes = 0;
  int64_t seconds = 0;
  double start = 0;
  double alarm = 86400;
  bool alarm_shown = false;  // "Elapsed  Time" blinks until the next call sign
};

// The page of the printout while logging.
struct PrintoutPaging {
  int64_t page_number = 1;
  int64_t line = 0;           // line of the page, 0 before the first
  bool continuation = false;  // set by a restoration
};

// The contact being typed, and what it hands on to the next one: the
// values an Enter repeats and the sent information with its templates.
struct ContactInEntry {
  std::string call;
  std::string rcvd2, rcvd3;
  std::string prev_rcvd2, prev_rcvd3;
  std::string sent2, sent3;
  std::string template2, template3;  // a template beginning with "XX" sends the serial number
  // The date ("02 Jan 2027") and time (HHMM) of the last idle pass, read
  // together: a contact is stamped with the last moment the loop waited
  // before its call sign was begun.
  std::string date, time;
  std::string dupe_key;
  // The position of a shared contest that worked the station refused last,
  // named on the status line until the next call sign.
  std::string worked_at;
  // A restoration gave the serial numbering back and says so on the free
  // row under the status line until the next call sign.
  bool serials_note = false;
};

// The lines of the fourteen most recent contacts of this run, newest first;
// an empty text is a row without a contact.
using RecentLines = std::array<std::string, 14>;

class RigFollower;
class DxCluster;
struct LiveAids;
class CwdaemonKeyer;

// The radio the logger follows, the daemon it keys Morse through and the
// DX cluster node whose spots it keeps, when the command line names them;
// all are owned by the program's course.
struct RadioLinks {
  RigFollower* rig = nullptr;
  uint64_t followed_changes = 0;  // the rig's readings already put on the chart
  CwdaemonKeyer* cw = nullptr;
  DxCluster* cluster = nullptr;
  uint64_t cluster_notices_shown = 0;  // the link's notices already in the message area
};

struct LoggerState {
  // The data directory, with the lock on its contact log held from the
  // directory screen to the end of the run (it moves with the directory),
  // and a file error met away from the contact log, answered by the
  // directory dialogs at the next contact that is logged.
  std::string data_dir;
  FileLock log_lock;
  FileOutcome file_error = FileOutcome::kOk;

  ContestSettings settings;
  bool generic = false;      // set once a contest name was typed, and after a restoration
  bool checking_dupes = true;
  bool morse = false;        // Morse sending on

  ChartPosition chart;
  Tallies tallies;
  ElapsedTimer timer;
  PrintoutPaging paging;
  ContactInEntry entry;
  ScoreState score;
  bool recent_shown = false;  // the recent-contacts list in the chart's place
  std::string recent_line;    // the line the recent list keeps of the last contact
  RecentLines recent_lines;
  bool backup_failed = false;  // the operator quit without the backup asked for
  RadioLinks radio;
  // The contest shared with other positions; none without --share.
  SharedContest* share = nullptr;
  // Check partial and the rate, owned by the program's course; none in
  // most tests.
  LiveAids* aids = nullptr;
};

}  // namespace dorva
