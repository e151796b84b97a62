// Check partial: the calls of a call database (one call a line, "#" opening
// a comment, as the usual super-check-partial files are written) or of the
// contest's own log that contain what the operator has typed so far. The
// calls are kept in one text, each between newlines, so a lookup is one
// pass of a substring search over it and takes well under a millisecond at
// tens of thousands of calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace dorva {

class CallIndex {
 public:
  // The longest call a line may hold; a longer line is no call.
  static constexpr size_t kLongestCall = 12;

  CallIndex() : text_("\n") {}

  // Adds a call once; a call already held, an empty one or one with a
  // character no call sign has (anything but A-Z, 0-9 and "/") is passed
  // over and false returned. Lower-case letters are taken as upper case.
  bool Add(std::string_view call);
  bool Contains(std::string_view call) const;
  size_t size() const { return count_; }

  // At most `limit` calls that contain `partial`, best first: those that
  // begin with it before those that hold it further in, shorter before
  // longer, then in alphabetical order. Fewer than two characters match
  // nothing, as a single letter is in nearly every call.
  // `count`, when given, is set to how many calls hold it in all, found in
  // the same pass.
  std::vector<std::string> Matches(std::string_view partial, size_t limit, size_t* count = nullptr) const;
  // How many calls contain `partial` (two characters or more).
  size_t CountMatches(std::string_view partial) const;

 private:
  template <typename Each>
  void ForEachMatch(std::string_view partial, Each each) const;

  std::string text_;  // "\nCALL\nCALL\n"
  std::unordered_set<std::string> held_;
  size_t count_ = 0;
};

// What reading a call database gave: the calls, and the lines passed over
// (too long, or with characters no call has), so a damaged file is said.
struct CallDatabaseRead {
  CallIndex calls;
  int64_t lines_passed_over = 0;
};
CallDatabaseRead ReadCallDatabase(std::string_view text);

}  // namespace dorva
