// The prefix, zone and country lookup: an ordered table of match rules, each
// a set of key ranges and exact calls with the country, CQ zone, prefix and
// ITU zone it names, walked top to bottom until a rule matches. The table is
// data (prefixes.txt, one rule a line) built into the program, and the check
// screen of the MISCELLANEOUS page asks for calls and shows what they give,
// with the current entity from a country file under the table's answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/country_file.h"
#include "platform/core/platform.h"

namespace dorva {

// What a call gives; "UNKNOWN" four times when no rule covers it.
struct PrefixAnswer {
  std::string country;  // as stored: "Antartica", "Fed, Rep. of Germany"
  std::string cq_zone;  // "1" to "40"
  std::string prefix;   // "DL", or "3D2/r" where entities share a prefix
  std::string itu_zone;
  bool operator==(const PrefixAnswer&) const = default;
};

// One alternative of a rule: an exact call, or the keys from `low` to
// `high` compared as plain character texts, so that a text sorts before
// the longer texts it begins.
struct PrefixAlternative {
  bool exact = false;
  std::string low;   // the exact call when `exact`
  std::string high;  // taken literally: "TKMMMM" stops short of "TKZ"
  bool Matches(std::string_view key) const {
    return exact ? key == low : low <= key && key <= high;
  }
};

struct PrefixRule {
  std::vector<PrefixAlternative> alternatives;
  PrefixAnswer answer;
};

class PrefixTable {
 public:
  // Reads rules written one a line as "ALTERNATIVES|country|CQ|prefix|ITU",
  // the alternatives separated by ";", each "LOW-HIGH" or "=CALL". A line of
  // any other form throws std::invalid_argument naming its line number.
  static PrefixTable Parse(std::string_view text);
  // The table built into the program.
  static const PrefixTable& BuiltIn();

  // Cuts `call` to its first six characters, as the caller then sees it,
  // and answers for it in upper case from the first rule that matches.
  PrefixAnswer Lookup(std::string& call) const;
  // The first rule that matches `key`, counting from 0; -1 when none does.
  int RuleFor(std::string_view key) const;
  const std::vector<PrefixRule>& rules() const { return rules_; }

 private:
  std::vector<PrefixRule> rules_;
};

// Where the hamradio-files package installs the current country file.
inline constexpr const char* kInstalledCountryFile = "/usr/share/hamradio-files/cty.dat";

// The country file that the check screen shows beside the table.
struct CurrentCountries {
  std::string path;
  std::optional<CountryFile> file;  // none: nothing of it is shown
  // Why a file that was asked for or found cannot be used: "line 12: the
  // CQ zone is not ...", or that it cannot be read. Empty when the file is
  // used, or when no file was named and none is installed.
  std::string fault;
};

// The file named (with --cty), or else the installed one, whose absence is
// no fault: the screen is then the table's alone.
CurrentCountries LoadCurrentCountries(const std::optional<std::string>& named,
                                      const std::string& installed = kInstalledCountryFile);

// The "ZONE, COUNTRY, PREFIX CHECK" screen: asks for a call sign, shows
// what it gives under the next prompt, and returns on an empty answer.
// Under the table's answer it shows the current entity of the country file,
// or why the file cannot be used.
void RunPrefixCheck(Platform& platform, const CurrentCountries& current = {},
                    const PrefixTable& table = PrefixTable::BuiltIn());

}  // namespace dorva
