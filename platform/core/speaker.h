// The speaker plays tones of a frequency for a number of clock ticks (18.2 a
// second) and the short beep. Backends: ALSA, the terminal bell, silence, and
// a WAV file that records every tone and pause so timing can be checked.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dorva {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Plays and returns when the tone has ended.
  virtual void Tone(double hertz, double ticks) = 0;
  virtual void Silence(double ticks) = 0;
  virtual void Beep() = 0;
};

// The operator's error tone: 150 Hz for 5 clock ticks.
inline void ErrorTone(Speaker& speaker) { speaker.Tone(150, 5); }

// Keeps what was played, for tests.
class RecordingSpeaker : public Speaker {
 public:
  struct Sound {
    enum Kind { kTone, kSilence, kBeep } kind;
    double hertz;
    double ticks;
    bool operator==(const Sound&) const = default;
  };
  void Tone(double hertz, double ticks) override { sounds.push_back({Sound::kTone, hertz, ticks}); }
  void Silence(double ticks) override { sounds.push_back({Sound::kSilence, 0, ticks}); }
  void Beep() override { sounds.push_back({Sound::kBeep, 0, 0}); }
  std::vector<Sound> sounds;
};

class NullSpeaker : public Speaker {
 public:
  void Tone(double, double) override {}
  void Silence(double) override {}
  void Beep() override {}
};

}  // namespace dorva
