// The current list of DX entities in the country-file form that contest
// programs share (cty.dat): an entity line "name: CQ zone: ITU zone:
// continent: latitude: longitude: UTC offset: primary prefix:", then the
// entity's prefixes and exact calls ("=CALL"), separated by commas, up to a
// ";". Each of them may carry its own CQ zone "(5)", ITU zone "[8]", place
// "<42.5/71.0>", continent "{NA}" or UTC offset "~-5.0~". Parsing is pure;
// a lookup takes an exact call first, then the longest prefix of where the
// call is worked from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

// Where an entity, or one of its prefixes, lies and counts.
struct CountryPlace {
  int cq_zone = 0;        // 1 to 40
  int itu_zone = 0;       // 1 to 90
  std::string continent;  // "AF", "AN", "AS", "EU", "NA", "OC" or "SA"
  double latitude = 0;    // degrees, north positive
  double longitude = 0;   // degrees, west positive, as the file gives it
  double utc_offset = 0;  // hours, as the file gives it
  bool operator==(const CountryPlace&) const = default;
};

struct CountryEntity {
  std::string name;    // "Fiji"
  std::string prefix;  // the primary prefix without its mark: "3D2", "TA1"
  // A "*" before the primary prefix: an entity of the WAE list alone.
  bool wae_only = false;
  CountryPlace place;
};

// What a call gives: the entity, and the place with the overrides of the
// prefix or exact call that matched.
struct CountryAnswer {
  const CountryEntity* entity = nullptr;
  CountryPlace place;
  std::string matched;  // the prefix or exact call, without "="
  bool exact = false;
};

struct ParsedCountryFile;

class CountryFile {
 public:
  static ParsedCountryFile Parse(std::string_view text);

  // The whole call as an exact call first; else the longest prefix of the
  // part that says where the station is: KH6/W1AW and W1AW/KH6 are in KH6,
  // W1AW/6 in W6, W1AW/P in W. Upper case is not needed: "3d2ag/p" matches
  // "=3D2AG/P".
  std::optional<CountryAnswer> Lookup(std::string_view call) const;

  const std::vector<CountryEntity>& entities() const { return entities_; }
  size_t prefix_count() const { return prefixes_.size(); }
  size_t exact_count() const { return exact_.size(); }

 private:
  friend class CountryFileParser;
  // A prefix or exact call with the entity it names (an index into
  // entities_) and its place, overrides applied.
  struct Key {
    std::string text;
    int entity = 0;
    CountryPlace place;
  };
  static const Key* Find(const std::vector<Key>& keys, std::string_view text);

  std::vector<CountryEntity> entities_;
  std::vector<Key> prefixes_;  // sorted by text
  std::vector<Key> exact_;     // sorted by text
  size_t longest_prefix_ = 0;
};

// A text of the form gives the file; any other gives the first line at
// fault, counting from 1, and why. A text that ends inside an entity's list
// (a truncated file) is at fault at its last line.
struct ParsedCountryFile {
  std::optional<CountryFile> file;
  int fault_line = 0;
  std::string fault;
};

}  // namespace dorva
