// long_log DIR CONTACTS: writes the Field Day data directory of a long log
// into DIR, for the benchmark scripts that time a whole program.
#include <cstdlib>
#include <iostream>

#include "long_log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: long_log DIR CONTACTS\n";
    return 2;
  }
  dorva::WriteLongLogDirectory(argv[1], std::atoll(argv[2]));
  return 0;
}
