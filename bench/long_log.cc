// long_log DIR CONTACTS [fd|serials]: writes the data directory of a long
// log into DIR, a Field Day log unless "serials" asks for the
// serial-number contest, for the benchmark scripts that time a whole
// program.
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "long_log.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: long_log DIR CONTACTS [fd|serials]\n";
    return 2;
  }
  dorva::LongLogContest contest = dorva::LongLogContest::kFieldDay;
  if (argc == 4) {
    const std::string_view kind = argv[3];
    if (kind == "serials") {
      contest = dorva::LongLogContest::kSerials;
    } else if (kind != "fd") {
      std::cerr << "long_log: the contest is fd or serials, not " << kind << "\n";
      return 2;
    }
  }
  dorva::WriteLongLogDirectory(argv[1], std::atoll(argv[2]), contest);
  return 0;
}
