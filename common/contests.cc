// Looking up the contest table by letter and by stored name.
#include "common/contests.h"

#include <ostream>

namespace dorva {

const Contest* ContestByKey(char key) {
  if (key < 'A' || key >= static_cast<char>('A' + kContests.size())) return nullptr;
  return &kContests[static_cast<size_t>(key - 'A')];
}

const Contest* ContestByName(std::string_view name) {
  for (const Contest& c : kContests) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

std::ostream& operator<<(std::ostream& out, const ContestName& name) { return out << name.text(); }

}  // namespace dorva
