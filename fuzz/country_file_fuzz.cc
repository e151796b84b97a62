// The country-file parser fed random text, then asked about call signs
// made of the text's own words. What holds: a text is either a file or a
// fault on one of its lines with words saying why; a file's entities and
// every answer it gives lie in real zones and continents; an exact answer
// is for the call asked, upper case, and a prefix answer is a prefix of
// the call or of the part after or before its "/".
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/country_file.h"
#include "fuzz/fuzz_check.h"

namespace dorva {
namespace {

void CheckPlace(const CountryPlace& place) {
  FUZZ_CHECK(place.cq_zone >= 1 && place.cq_zone <= 40);
  FUZZ_CHECK(place.itu_zone >= 1 && place.itu_zone <= 90);
  static const std::string_view kContinents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
  bool known = false;
  for (std::string_view continent : kContinents) known = known || place.continent == continent;
  FUZZ_CHECK(known);
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The words of the text between its marks, as calls to ask about, with
// the forms a portable station gives them.
std::vector<std::string> CallsOf(std::string_view text) {
  std::vector<std::string> calls;
  std::string word;
  for (size_t i = 0; i <= text.size() && calls.size() < 200; ++i) {
    char c = i < text.size() ? text[i] : ',';
    bool mark = c == ',' || c == ';' || c == ':' || c == '=' || c == '\n' || c == '\r' || c == '(' ||
                c == '[' || c == '<' || c == '{' || c == '~' || c == ' ';
    if (!mark) {
      word += c;
      continue;
    }
    if (!word.empty()) {
      calls.push_back(word);
      calls.push_back(word + "/P");
      calls.push_back("KH6/" + word);
      calls.push_back(word + "/7");
      word.clear();
    }
  }
  calls.push_back("W1AW");
  calls.push_back("3d2ag/p");
  return calls;
}

void CheckAnswer(const CountryFile& file, std::string_view call) {
  std::optional<CountryAnswer> answer = file.Lookup(call);
  if (!answer) return;
  const std::vector<CountryEntity>& entities = file.entities();
  FUZZ_CHECK(answer->entity >= entities.data() && answer->entity < entities.data() + entities.size());
  CheckPlace(answer->place);
  FUZZ_CHECK(!answer->matched.empty());
  const std::string asked = Upper(Trimmed(call));
  if (answer->exact) {
    FUZZ_CHECK(answer->matched == asked);
    return;
  }
  // The prefix is the start of the call, of one of its parts between the
  // "/", or of the call moved to the area of a digit after its "/".
  std::vector<std::string> places{asked};
  for (size_t from = 0, slash = asked.find('/');; from = slash + 1, slash = asked.find('/', from)) {
    places.push_back(asked.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) break;
  }
  // A part that is one digit moves the call before the first "/" to that
  // area, wherever the part stands ("3D3/2/P" is worked as 3D2).
  const size_t slash = asked.find('/');
  const size_t parts = places.size();
  for (size_t k = 2; slash != std::string::npos && k < parts; ++k) {
    const std::string& part = places[k];
    if (part.size() != 1 || part[0] < '0' || part[0] > '9') continue;
    std::string moved = asked.substr(0, slash);
    size_t digit = moved.find_first_of("0123456789", 1);
    if (digit != std::string::npos) moved[digit] = part[0];
    places.push_back(moved);
  }
  bool found = false;
  for (const std::string& place : places) found = found || place.starts_with(answer->matched);
  FUZZ_CHECK(found);
}

}  // namespace
}  // namespace dorva

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dorva;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ParsedCountryFile parsed = CountryFile::Parse(text);
  if (!parsed.file) {
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    FUZZ_CHECK(parsed.fault_line >= 1 && parsed.fault_line <= lines);
    FUZZ_CHECK(!parsed.fault.empty());
    return 0;
  }
  const CountryFile& file = *parsed.file;
  for (const CountryEntity& entity : file.entities()) {
    CheckPlace(entity.place);
    FUZZ_CHECK(!entity.prefix.empty());
  }
  for (const std::string& call : CallsOf(text)) CheckAnswer(file, call);
  return 0;
}
