// The mapping between the contest settings and the header record's texts.
#include "common/contest_settings.h"

#include <utility>

#include "common/text.h"

namespace dorva {

namespace {

constexpr int kMultiplierSlot = 9;
constexpr int kLastZeroSlotWithoutBlank = 8;

// The one stored character of a flag field; a never-written one is a blank.
char FlagOf(const std::string& field) { return field.empty() || field[0] == '\0' ? ' ' : field[0]; }

}  // namespace

ContestHeader HeaderOfSettings(const ContestSettings& settings) {
  ContestHeader h;
  h.own_call = settings.own_call;
  h.contest = settings.contest.text();
  h.exch2_name = settings.exch2_name;
  h.exch3_name = settings.exch3_name;
  h.year = settings.year;
  h.printout = std::string(1, static_cast<char>(settings.printout));
  h.duping_rule = std::string(1, static_cast<char>(settings.duping_rule));
  for (int i = 0; i < static_cast<int>(h.slots.size()); ++i) {
    h.slots[i] = i <= kLastZeroSlotWithoutBlank ? "0" : NumberText(0);
  }
  h.slots[kMultiplierSlot] = TrimLeft(NumberText(settings.fd_multiplier));
  return h;
}

ContestSettings SettingsOfHeader(const ContestHeader& header) {
  ContestSettings s;
  s.own_call = TrimRight(header.own_call);
  std::string name = TrimRight(header.contest);
  // "ARRL INTERNATIONAL DX CONTEST" is longer than the name's field; the
  // name cut to the field is read as the contest it was cut from.
  // Only a name that fills its field can have been cut.
  const bool fills_field = !name.empty() && name.size() == header.contest.size();
  for (const Contest& contest : kContests) {
    std::string_view whole = contest.name;
    if (fills_field && whole.size() > name.size() && whole.starts_with(name)) name = contest.name;
  }
  s.contest = std::move(name);
  s.exch2_name = TrimRight(header.exch2_name);
  s.exch3_name = TrimRight(header.exch3_name);
  s.year = TrimRight(header.year);
  s.printout = static_cast<PrintoutAnswer>(FlagOf(header.printout));
  s.duping_rule = static_cast<DupingRule>(FlagOf(header.duping_rule));
  double multiplier = ReadNumber(header.slots[kMultiplierSlot]);
  s.fd_multiplier = multiplier >= 0 && multiplier <= 9999 ? static_cast<int64_t>(multiplier) : 1;
  return s;
}

}  // namespace dorva
