// The country file read line by line: an entity line opens an entity, the
// indented lines after it list its prefixes and exact calls up to the ";".
// The first line that is not of the form stops the reading, so a file that
// is damaged anywhere is refused whole rather than half believed.
#include "common/country_file.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace dorva {

namespace {

constexpr int kEntityFields = 8;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsCallCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/';
}

// A text of the file as a fault names it: bytes that are not printable
// ASCII shown as "?".
std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (c < ' ' || c > '~') c = '?';
  }
  return shown;
}

// A fault of the line being read; the parser adds the line number.
struct LineFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& why) { throw LineFault(why); }

int WholeNumber(std::string_view text, int low, int high, const char* what) {
  text = Trimmed(text);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    Refuse(std::string(what) + " is not a whole number from " + std::to_string(low) + " to " +
           std::to_string(high));
  }
  return value;
}

double Number(std::string_view text, double limit, const char* what) {
  text = Trimmed(text);
  // Files of other makers may write "+1.5"; the number reader takes no "+".
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !(value >= -limit && value <= limit)) {
    Refuse(std::string(what) + " is not a number from -" + std::to_string(int(limit)) + " to " +
           std::to_string(int(limit)));
  }
  return value;
}

std::string Continent(std::string_view text) {
  text = Trimmed(text);
  static constexpr std::string_view kContinents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  if (std::find(std::begin(kContinents), std::end(kContinents), upper) == std::end(kContinents)) {
    Refuse("the continent is not one of AF, AN, AS, EU, NA, OC, SA");
  }
  return upper;
}

}  // namespace

// Reads the text into a CountryFile; the friend of CountryFile that fills
// its private lists.
class CountryFileParser {
 public:
  ParsedCountryFile Run(std::string_view text) {
    size_t start = 0;
    try {
      while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number_;
        Line(line);
        start = end + 1;
      }
      if (open_) {
        Refuse("the file ends before the ; that closes the entity of line " +
               std::to_string(open_line_));
      }
      if (file_.entities_.empty()) {
        number_ = std::max(number_, 1);
        Refuse("the file holds no entity");
      }
    } catch (const LineFault& fault) {
      return {std::nullopt, number_, fault.what()};
    }
    Sort(file_.prefixes_);
    Sort(file_.exact_);
    for (const CountryFile::Key& key : file_.prefixes_) {
      file_.longest_prefix_ = std::max(file_.longest_prefix_, key.text.size());
    }
    return {std::move(file_), 0, {}};
  }

 private:
  // Sorted by text. A text listed twice is, in the files as published, a
  // station of an entity of the WAE list alone (Shetland, Vienna) listed
  // under its DXCC entity as well: the WAE entity, the narrower, answers,
  // as it does for the prefixes listed under it alone. Otherwise the first
  // listed stays.
  void Sort(std::vector<CountryFile::Key>& keys) const {
    auto wae = [this](const CountryFile::Key& key) { return file_.entities_[key.entity].wae_only; };
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
      return a.text != b.text ? a.text < b.text : wae(a) && !wae(b);
    });
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const auto& a, const auto& b) { return a.text == b.text; }),
               keys.end());
  }

  void Line(std::string_view line) {
    if (Trimmed(line).empty()) return;
    if (IsBlank(line.front())) {
      if (!open_) Refuse("a line of prefixes with no entity line before it");
      Prefixes(line);
    } else {
      if (open_) {
        Refuse("an entity line before the ; that closes the entity of line " +
               std::to_string(open_line_));
      }
      Entity(line);
    }
  }

  // "Fiji:  32:  56:  OC:  -17.78:  -177.92:  -12.0:  3D2:"
  void Entity(std::string_view line) {
    std::string_view fields[kEntityFields];
    size_t start = 0;
    for (int i = 0; i < kEntityFields; ++i) {
      size_t colon = line.find(':', start);
      if (colon == std::string_view::npos) {
        Refuse("an entity line has eight fields, each ended by a colon; this one has " +
               std::to_string(i));
      }
      fields[i] = line.substr(start, colon - start);
      start = colon + 1;
    }
    if (!Trimmed(line.substr(start)).empty()) Refuse("text after the eighth field");
    CountryEntity entity;
    entity.name = Trimmed(fields[0]);
    if (entity.name.empty()) Refuse("an entity without a name");
    entity.place.cq_zone = WholeNumber(fields[1], 1, 40, "the CQ zone");
    entity.place.itu_zone = WholeNumber(fields[2], 1, 90, "the ITU zone");
    entity.place.continent = Continent(fields[3]);
    entity.place.latitude = Number(fields[4], 90, "the latitude");
    entity.place.longitude = Number(fields[5], 180, "the longitude");
    entity.place.utc_offset = Number(fields[6], 24, "the UTC offset");
    std::string_view prefix = Trimmed(fields[7]);
    if (!prefix.empty() && prefix.front() == '*') {
      entity.wae_only = true;
      prefix.remove_prefix(1);
    }
    if (prefix.empty()) Refuse("an entity without its primary prefix");
    entity.prefix = prefix;
    file_.entities_.push_back(std::move(entity));
    open_ = true;
    open_line_ = number_;
  }

  // "    3D2,=3D5X(32)[56],", the last line of the list ending in ";". A
  // comma at the end of a line continues the list on the next one.
  void Prefixes(std::string_view line) {
    line = Trimmed(line);
    size_t start = 0;
    while (true) {
      size_t end = line.find_first_of(",;", start);
      if (end == std::string_view::npos) {
        Refuse("a line of prefixes ends without a comma or the closing ;");
      }
      Prefix(Trimmed(line.substr(start, end - start)));
      bool last_of_line = end + 1 == line.size();
      if (line[end] == ';') {
        if (!last_of_line) Refuse("text after the ; that closes the entity");
        open_ = false;
        return;
      }
      if (last_of_line) return;
      start = end + 1;
    }
  }

  // "=K1ABC(5)[8]<42.5/71.0>{NA}~5.0~" or a plain prefix "3D2".
  void Prefix(std::string_view item) {
    const CountryEntity& entity = file_.entities_.back();
    CountryFile::Key key;
    key.entity = static_cast<int>(file_.entities_.size() - 1);
    key.place = entity.place;
    bool exact = !item.empty() && item.front() == '=';
    if (exact) item.remove_prefix(1);
    size_t i = 0;
    while (i < item.size() && IsCallCharacter(item[i])) key.text += Upper(item[i++]);
    if (key.text.empty()) Refuse("an empty prefix or call in the list");
    while (i < item.size()) {
      char open = item[i];
      constexpr std::string_view kOpens = "([<{~", kCloses = ")]>}~";
      size_t form = kOpens.find(open);
      char close = form == std::string_view::npos ? 0 : kCloses[form];
      if (close == 0) Refuse("an unexpected character in " + Shown(item));
      size_t end = item.find(close, i + 1);
      if (end == std::string_view::npos) {
        Refuse(std::string("a '") + open + "' without its '" + close + "' in " + Shown(item));
      }
      std::string_view value = item.substr(i + 1, end - i - 1);
      switch (open) {
        case '(': key.place.cq_zone = WholeNumber(value, 1, 40, "the CQ zone"); break;
        case '[': key.place.itu_zone = WholeNumber(value, 1, 90, "the ITU zone"); break;
        case '{': key.place.continent = Continent(value); break;
        case '~': key.place.utc_offset = Number(value, 24, "the UTC offset"); break;
        case '<': {
          size_t slash = value.find('/');
          if (slash == std::string_view::npos) Refuse("a place is <latitude/longitude>");
          key.place.latitude = Number(value.substr(0, slash), 90, "the latitude");
          key.place.longitude = Number(value.substr(slash + 1), 180, "the longitude");
          break;
        }
      }
      i = end + 1;
    }
    (exact ? file_.exact_ : file_.prefixes_).push_back(std::move(key));
  }

  CountryFile file_;
  bool open_ = false;    // an entity whose ";" is still to come
  int open_line_ = 0;    // the line of that entity
  int number_ = 0;       // the line being read, counting from 1
};

ParsedCountryFile CountryFile::Parse(std::string_view text) { return CountryFileParser().Run(text); }

const CountryFile::Key* CountryFile::Find(const std::vector<Key>& keys, std::string_view text) {
  auto it = std::lower_bound(keys.begin(), keys.end(), text,
                             [](const Key& key, std::string_view t) { return key.text < t; });
  return it != keys.end() && it->text == text ? &*it : nullptr;
}

namespace {

// Endings that say how a station works, not where: W1AW/P is in W1AW's
// entity.
bool IsOperatingSuffix(std::string_view part) {
  static constexpr std::string_view kSuffixes[] = {"P", "M", "MM", "AM", "QRP", "A", "LH", "R", "B"};
  return std::find(std::begin(kSuffixes), std::end(kSuffixes), part) != std::end(kSuffixes);
}

// The part of a call that names where the station is. A last operating
// suffix is dropped (W1AW/KH6/P is W1AW/KH6); then, of a call with one "/",
// a call-area digit after it moves the call (W1AW/6 works as W6AW), and
// otherwise the shorter part is the prefix, the first on a tie (KH6/W1AW and
// W1AW/KH6 are both KH6). A call with more "/" is taken whole.
std::string WhereFrom(std::string call) {
  size_t last = call.rfind('/');
  if (last != std::string::npos) {
    std::string_view end = std::string_view(call).substr(last + 1);
    if (end.empty() || IsOperatingSuffix(end)) call.resize(last);
  }
  size_t slash = call.find('/');
  if (slash == std::string::npos || call.find('/', slash + 1) != std::string::npos) return call;
  std::string first = call.substr(0, slash);
  std::string second = call.substr(slash + 1);
  if (first.empty()) return second;
  if (second.empty()) return first;
  if (second.size() == 1 && second[0] >= '0' && second[0] <= '9') {
    size_t digit = first.find_first_of("0123456789", 1);
    if (digit != std::string::npos) first[digit] = second[0];
    return first;
  }
  return second.size() < first.size() ? second : first;
}

}  // namespace

std::optional<CountryAnswer> CountryFile::Lookup(std::string_view call) const {
  std::string whole(Trimmed(call));
  for (char& c : whole) c = Upper(c);
  if (whole.empty()) return std::nullopt;
  const Key* found = Find(exact_, whole);
  bool exact = found != nullptr;
  std::string key = exact ? whole : WhereFrom(whole);
  for (size_t n = std::min(key.size(), longest_prefix_); !found && n > 0; --n) {
    found = Find(prefixes_, std::string_view(key).substr(0, n));
  }
  if (!found) return std::nullopt;
  return CountryAnswer{&entities_[found->entity], found->place, found->text, exact};
}

}  // namespace dorva
