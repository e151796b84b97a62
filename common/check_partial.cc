// The call index behind check partial: one text of calls between newlines,
// searched with the library's substring search.
#include "common/check_partial.h"

#include <algorithm>
#include <cstring>

namespace dorva {

namespace {

char UpperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsCallCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; }

// The call in upper case, or empty when it is no call.
std::string CallOf(std::string_view text) {
  // The length is tested before any copying, so twelve characters pass and thirteen give the empty
  // string, which callers read as "no call".
  if (text.empty() || text.size() > CallIndex::kLongestCall) return {};
  std::string call;
  call.reserve(text.size());
  for (char c : text) {
    c = UpperOf(c);
    if (!IsCallCharacter(c)) return {};
    call.push_back(c);
  }
  return call;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Lines are split at the newline alone, so a file with CRLF endings leaves a carriage return at
  // the end of each line.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

bool CallIndex::Add(std::string_view text) {
  std::string call = CallOf(text);
  // The set decides what is new; the text and the count grow only after a successful insert, so
  // the text holds no call twice and matches need no later weeding.
  if (call.empty() || !held_.insert(call).second) return false;
  text_ += call;
  text_ += '\n';
  ++count_;
  return true;
}

bool CallIndex::Contains(std::string_view call) const {
  std::string upper = CallOf(call);
  if (upper.empty()) return false;
  return held_.contains(upper);
}

// Calls `each(call, at)` for every call holding `partial`, `at` the place
// of its first hit in the call. The search goes on after the line of each
// hit, so a call is met once however often it holds the partial.
template <typename Each>
void CallIndex::ForEachMatch(std::string_view partial, Each each) const {
  // The partial passes the same test as a stored call, so it can hold no newline and a hit cannot
  // straddle two calls. A partial over twelve characters matches nothing.
  std::string wanted = CallOf(partial);
  if (wanted.size() < 2) return;
  const char* begin = text_.data();
  const char* end = begin + text_.size();
  const char* from = begin;
  while (from < end) {
    const void* hit = memmem(from, static_cast<size_t>(end - from), wanted.data(), wanted.size());
    if (hit == nullptr) return;
    const char* at = static_cast<const char*>(hit);
    // Walks back to the start of the call. In "\nK1ABC\n" the partial "AB" hits at offset 3 and
    // the line starts at 1, so `at` is passed as 2.
    const char* line = at;
    while (line > begin && line[-1] != '\n') --line;
    const char* line_end = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
    if (line_end == nullptr) line_end = end;
    each(std::string_view(line, static_cast<size_t>(line_end - line)), static_cast<size_t>(at - line));
    from = line_end;
  }
}

std::vector<std::string> CallIndex::Matches(std::string_view partial, size_t limit, size_t* count) const {
  struct Found {
    // A view into the index's text, good while no call is added; the kept ones are copied into
    // strings before returning.
    std::string_view call;
    bool at_start;
  };
  std::vector<Found> found;
  ForEachMatch(partial, [&](std::string_view call, size_t at) { found.push_back({call, at == 0}); });
  if (count != nullptr) *count = found.size();
  auto better = [](const Found& a, const Found& b) {
    // For "K1A" the order is K1AA, K1ABC, WK1A: the last is short but holds the partial further
    // in. Calls are unique, so no two tie.
    if (a.at_start != b.at_start) return a.at_start;
    if (a.call.size() != b.call.size()) return a.call.size() < b.call.size();
    return a.call < b.call;
  };
  const size_t kept = std::min(limit, found.size());
  // Puts only the first `kept` in order; the rest stay unsorted and are dropped.
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(), better);
  std::vector<std::string> calls;
  calls.reserve(kept);
  for (size_t i = 0; i < kept; ++i) calls.emplace_back(found[i].call);
  return calls;
}

size_t CallIndex::CountMatches(std::string_view partial) const {
  size_t count = 0;
  ForEachMatch(partial, [&](std::string_view, size_t) { ++count; });
  return count;
}

CallDatabaseRead ReadCallDatabase(std::string_view text) {
  CallDatabaseRead read;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = TrimBlanks(line);
    if (line.empty()) continue;
    // Tested apart from Add, which also returns false for a repeated call; a duplicate line is
    // thus not counted as passed over.
    if (CallOf(line).empty()) {
      ++read.lines_passed_over;
      continue;
    }
    read.calls.Add(line);
  }
  return read;
}

}  // namespace dorva
