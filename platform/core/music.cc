// The music-macro player: a small interpreter of L, N and T over the
// speaker's tones and silences, counted in clock ticks.
#include "platform/core/music.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/clock.h"

namespace dorva {

namespace {

// The top octave, C to B, in whole hertz.
constexpr int kTopOctave[12] = {4186, 4435, 4699, 4978, 5274, 5588,
                                5920, 6272, 6645, 7040, 7459, 7902};
constexpr int kOctaves = 7;

// The number after a command letter; nothing when no digit follows.
std::optional<int> NumberAt(std::string_view music, size_t& at) {
  auto digit = [&] { return at < music.size() && std::isdigit(static_cast<unsigned char>(music[at])); };
  if (!digit()) return std::nullopt;
  int value = 0;
  while (digit()) {
    value = std::min(value * 10 + (music[at] - '0'), 100000);
    ++at;
  }
  return value;
}

}  // namespace

int NoteHertz(int note) {
  int octave = (note - 1) / 12;
  int pitch = (note - 1) % 12;
  int divisor = 1 << (kOctaves - 1 - octave);
  return (kTopOctave[pitch] + divisor - 1) / divisor;
}

double NoteSeconds(int length, int tempo) { return 60.0 / tempo * 4.0 / length; }

bool PlayMusic(Speaker& speaker, std::string_view music) {
  int length = 4;
  int tempo = kDefaultTempo;
  size_t at = 0;
  while (at < music.size()) {
    char command = static_cast<char>(std::toupper(static_cast<unsigned char>(music[at++])));
    if (command == ' ') continue;
    std::optional<int> value = NumberAt(music, at);
    if (!value) return false;
    if (command == 'L' && *value >= kLongestNote && *value <= kShortestNote) {
      length = *value;
    } else if (command == 'T' && *value >= 32 && *value <= 255) {
      tempo = *value;
    } else if (command == 'N' && *value <= kTopNote) {
      double ticks = NoteSeconds(length, tempo) * kTicksPerSecond;
      if (*value == 0) {
        speaker.Silence(ticks);
      } else {
        speaker.Tone(NoteHertz(*value), ticks * 7 / 8);
        speaker.Silence(ticks / 8);
      }
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace dorva
