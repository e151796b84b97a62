// The speakers behind --sound: ALSA for real sound, the terminal bell, and
// a WAV file that records every tone and pause for checking from outside.
// Tones are square waves, as the PC speaker's were, at kSampleRate samples
// a second; sounds played one after another are exactly as long as their
// ticks add up to, to the sample.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/command_line.h"
#include "platform/core/speaker.h"

namespace dorva {

inline constexpr int kSampleRate = 22050;
// The beep is BASIC's: 800 Hz for a quarter of a second.
inline constexpr double kBeepHertz = 800;
inline constexpr double kBeepTicks = 0.25 * kTicksPerSecond;

// Hands out sample counts so that the total never drifts from the ticks.
class SampleCounter {
 public:
  int64_t Take(double ticks);

 private:
  double ticks_ = 0;
  int64_t samples_ = 0;
};

// `count` samples of a square wave; a frequency out of hearing is silence.
std::vector<int16_t> SquareWave(double hertz, int64_t count);

class AlsaSpeaker : public Speaker {
 public:
  // Opens an ALSA playback device ("default" for the user's choice); null,
  // with the reason, when the library or the device is missing.
  static std::unique_ptr<AlsaSpeaker> Open(const std::string& device, std::string* reason);
  ~AlsaSpeaker() override;
  AlsaSpeaker(const AlsaSpeaker&) = delete;
  AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;

  // Returns when the sound has been handed to the device, at most 50 ms
  // before it has been heard, so that tone follows tone without a gap.
  void Tone(double hertz, double ticks) override;
  void Silence(double ticks) override;
  void Beep() override { Tone(kBeepHertz, kBeepTicks); }

  struct Library;

 private:
  AlsaSpeaker(std::unique_ptr<Library> alsa, void* pcm);
  void Play(const std::vector<int16_t>& samples);

  std::unique_ptr<Library> alsa_;
  void* pcm_;
  SampleCounter counter_;
};

// Rings the terminal bell for a tone and waits the tone's time.
class BellSpeaker : public Speaker {
 public:
  // `fd` is where the bell character goes: standard output by default.
  explicit BellSpeaker(int fd = 1) : fd_(fd) {}
  void Tone(double hertz, double ticks) override;
  void Silence(double ticks) override;
  void Beep() override { Tone(kBeepHertz, kBeepTicks); }

 private:
  int fd_;
};

// Appends every tone and pause to a WAV file of 16-bit mono samples,
// without waiting; the header is right after every sound. An existing file
// of the same kind is continued; any other file is refused with FatalError.
class WavSpeaker : public Speaker {
 public:
  explicit WavSpeaker(std::string path);
  ~WavSpeaker() override;
  WavSpeaker(const WavSpeaker&) = delete;
  WavSpeaker& operator=(const WavSpeaker&) = delete;

  void Tone(double hertz, double ticks) override;
  void Silence(double ticks) override;
  void Beep() override { Tone(kBeepHertz, kBeepTicks); }

 private:
  void Append(const std::vector<int16_t>& samples);
  std::string path_;
  int fd_ = -1;
  int64_t data_bytes_ = 0;
  SampleCounter counter_;
};

// The speaker --sound asks for. When ALSA opens no device the bell sounds
// instead, and `no_device` is set, for the program to tell the operator on
// its own screen: text written to the terminal before the screen is taken
// over would be seen only after the program had ended.
std::unique_ptr<Speaker> MakeSpeaker(const SoundChoice& choice, bool* no_device);

}  // namespace dorva
