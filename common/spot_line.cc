// Reading a node's spot line field by field, refusing the whole line at the
// first thing no spot has.
#include "common/spot_line.h"

#include <string>
#include <vector>

namespace dorva {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char UpperOf(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperOf(c);
  return upper;
}

// A word of the line and where it starts.
struct Word {
  std::string_view text;
  size_t at = 0;
};

std::vector<Word> WordsOf(std::string_view text) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.push_back({text.substr(start, i - start), start});
  }
  return words;
}

// kHz with up to three decimals, in hertz.
std::optional<int64_t> FrequencyOf(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() || whole.size() > 6) return std::nullopt;
  if (point != std::string_view::npos && (fraction.empty() || fraction.size() > 3)) return std::nullopt;
  int64_t hertz = 0;
  for (char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    hertz = hertz * 10 + (c - '0');
  }
  int64_t scale = 1000;
  hertz *= scale;
  for (char c : fraction) {
    if (!IsDigit(c)) return std::nullopt;
    scale /= 10;
    hertz += (c - '0') * scale;
  }
  if (hertz < kLowestSpotHz || hertz > kHighestSpotHz) return std::nullopt;
  return hertz;
}

// "1234Z": hours and minutes of a day in UTC.
bool IsSpotTime(std::string_view text) {
  if (text.size() != 5 || UpperOf(text[4]) != 'Z') return false;
  for (size_t i = 0; i < 4; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  const int hours = (text[0] - '0') * 10 + (text[1] - '0');
  const int minutes = (text[2] - '0') * 10 + (text[3] - '0');
  return hours < 24 && minutes < 60;
}

// What some nodes write after the time: the spotter's locator ("FN42") or
// state ("MA").
bool IsSpotterPlace(std::string_view text) {
  if (text.size() < 2 || text.size() > 6) return false;
  for (char c : text) {
    if (!IsDigit(c) && !IsLetter(c)) return false;
  }
  return true;
}

// The spotter as the node names it: a call, perhaps with the node's "-#"
// (a skimmer) or a station number ("-2"); the "-#" is not kept.
std::optional<std::string> SpotterOf(std::string_view text) {
  std::string spotter = UpperText(text);
  if (spotter.size() > 2 && spotter.ends_with("-#")) spotter.resize(spotter.size() - 2);
  const size_t dash = spotter.find('-');
  if (dash != std::string::npos) {
    const std::string_view number = std::string_view(spotter).substr(dash + 1);
    if (number.empty() || number.size() > 2) return std::nullopt;
    for (char c : number) {
      if (!IsDigit(c)) return std::nullopt;
    }
  }
  if (!IsSpotCall(std::string_view(spotter).substr(0, dash))) return std::nullopt;
  return spotter;
}

// The words between the call and the time, one blank between each, cut to
// the longest comment kept.
std::string CommentOf(std::string_view text) {
  std::string comment;
  for (const Word& word : WordsOf(text)) {
    if (!comment.empty()) comment += ' ';
    comment += word.text;
  }
  if (comment.size() > kLongestSpotComment) {
    comment.resize(kLongestSpotComment);
    while (!comment.empty() && comment.back() == ' ') comment.pop_back();
  }
  return comment;
}

}  // namespace

bool IsSpotCall(std::string_view call) {
  if (call.size() < 3 || call.size() > kLongestSpotCall) return false;
  if (call.front() == '/' || call.back() == '/') return false;
  bool letter = false, digit = false;
  char before = 0;
  for (char c : call) {
    if (c >= 'A' && c <= 'Z') {
      letter = true;
    } else if (IsDigit(c)) {
      digit = true;
    } else if (c != '/' || before == '/') {
      return false;
    }
    before = c;
  }
  return letter && digit;
}

std::optional<Spot> ParseSpotLine(std::string_view line, int64_t heard) {
  // The line's end, and the bells some nodes ring with a spot.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == '\a')) {
    line.remove_suffix(1);
  }
  if (line.size() > kLongestSpotLine) return std::nullopt;
  std::string text(line);
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      c = ' ';
    } else if (byte < 0x20 || byte > 0x7e) {
      return std::nullopt;
    }
  }
  constexpr std::string_view kLead = "DX DE ";
  if (text.size() < kLead.size() || UpperText(std::string_view(text).substr(0, kLead.size())) != kLead) {
    return std::nullopt;
  }
  std::string_view rest = std::string_view(text).substr(kLead.size());
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  // The spotter ends at its colon, which long calls run into the frequency.
  const size_t colon = rest.find(':');
  if (colon == std::string_view::npos || rest.substr(0, colon).find(' ') != std::string_view::npos) {
    return std::nullopt;
  }
  std::optional<std::string> spotter = SpotterOf(rest.substr(0, colon));
  if (!spotter) return std::nullopt;
  rest.remove_prefix(colon + 1);

  const std::vector<Word> words = WordsOf(rest);
  if (words.size() < 3) return std::nullopt;
  size_t time = words.size() - 1;
  if (!IsSpotTime(words[time].text)) {
    if (!IsSpotterPlace(words[time].text)) return std::nullopt;
    --time;
    if (time < 2 || !IsSpotTime(words[time].text)) return std::nullopt;
  }
  std::optional<int64_t> hertz = FrequencyOf(words[0].text);
  if (!hertz) return std::nullopt;
  std::string call = UpperText(words[1].text);
  if (!IsSpotCall(call)) return std::nullopt;

  const size_t comment_from = words[1].at + words[1].text.size();
  Spot spot;
  spot.call = std::move(call);
  spot.frequency_hz = *hertz;
  spot.spotter = std::move(*spotter);
  spot.comment = CommentOf(rest.substr(comment_from, words[time].at - comment_from));
  spot.heard = heard;
  return spot;
}

}  // namespace dorva
