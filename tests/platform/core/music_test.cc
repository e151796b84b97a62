// The music-macro player: the scale, the note lengths at a tempo, and the
// tones and rests it hands the speaker.
#include "platform/core/music.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

using Sound = RecordingSpeaker::Sound;

TEST(MusicTest, NotesOfTheScale) {
  struct {
    int note;
    int hertz;
  } kCases[] = {
      {42, 699},   // F: the top octave's 5588 Hz divided by 8, rounded up
      {84, 7902},  // the top B itself
      {73, 4186},  // the top octave's C
      {34, 440},   // A: 7040 / 16
      {1, 66},     // the lowest C: 4186 / 64 = 65.4
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(NoteHertz(c.note), c.hertz);
  }
}

TEST(MusicTest, NotesSoundSevenEighthsOfTheirLengthAndRestsAllOfIt) {
  RecordingSpeaker speaker;
  // A quarter note at tempo 120 is half a second; l2 a whole second; at
  // tempo 60 a quarter is a second.
  EXPECT_TRUE(PlayMusic(speaker, "N42 l2n0 T60L4N34"));
  const double kHalf = 0.5 * 18.2;
  std::vector<Sound> expected = {
      {Sound::kTone, 699, kHalf * 7 / 8}, {Sound::kSilence, 0, kHalf / 8},
      {Sound::kSilence, 0, 2 * kHalf},
      {Sound::kTone, 440, 2 * kHalf * 7 / 8}, {Sound::kSilence, 0, 2 * kHalf / 8},
  };
  EXPECT_EQ(speaker.sounds, expected);
}

TEST(MusicTest, UnknownCommandOrNumberOutOfRangeEndsTheText) {
  struct {
    const char* music;
    size_t sounds;
  } kCases[] = {
      {"L64N42X1N42", 2}, {"L65N42", 0}, {"L0N42", 0}, {"N85", 0},
      {"N42N", 2},        {"T31N42", 0}, {"T256N42", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.music);
    RecordingSpeaker speaker;
    EXPECT_FALSE(PlayMusic(speaker, c.music));
    EXPECT_EQ(speaker.sounds.size(), c.sounds);
  }
}

}  // namespace
}  // namespace dorva
