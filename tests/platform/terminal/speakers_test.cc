// The WAV recorder's samples and header, the bell's timing, and ALSA on its
// null device.
#include "platform/terminal/speakers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "platform/core/files.h"
#include "platform/core/music.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::TempDir;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t Word(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
         static_cast<uint8_t>(bytes[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

int16_t Sample(const std::string& bytes, size_t index) {
  size_t at = 44 + 2 * index;
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                    << 8);
}

// The number of samples the file holds, after checking that its header
// describes the file as it is.
size_t CheckedSampleCount(const std::string& bytes) {
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(Word(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Word(bytes, 24), 22050u);  // samples a second
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(Word(bytes, 40), bytes.size() - 44);
  return (bytes.size() - 44) / 2;
}

TEST(WavSpeakerTest, FileHoldsExactlyTheTicksPlayed) {
  TempDir dir;
  std::string path = dir.path() + "/sound.wav";
  WavSpeaker speaker(path);
  EXPECT_EQ(CheckedSampleCount(Bytes(path)), 0u);
  speaker.Tone(440, 18.2);  // one second
  EXPECT_EQ(CheckedSampleCount(Bytes(path)), 22050u);
  speaker.Silence(9.1);   // half a second
  speaker.Tone(1000, 1);  // 1211.5 samples: the half waits for the next sound
  EXPECT_EQ(CheckedSampleCount(Bytes(path)), 22050u + 11025u + 1212u);
  speaker.Beep();  // a quarter of a second
  std::string bytes = Bytes(path);
  EXPECT_EQ(CheckedSampleCount(bytes), 39799u);  // 1.805... s in all

  // The first second is a 440 Hz square wave: 880 half waves.
  int changes = 0;
  for (size_t i = 1; i < 22050; ++i)
    changes += (Sample(bytes, i) > 0) != (Sample(bytes, i - 1) > 0);
  EXPECT_EQ(changes, 879);
  EXPECT_GT(Sample(bytes, 0), 0);
  EXPECT_LT(Sample(bytes, 26), 0);
  for (size_t i = 22050; i < 22050 + 11025; ++i) ASSERT_EQ(Sample(bytes, i), 0) << i;
  EXPECT_NE(Sample(bytes, 22050 + 11025), 0);
}

TEST(WavSpeakerTest, ManyShortSoundsDoNotDrift) {
  TempDir dir;
  std::string path = dir.path() + "/dits.wav";
  WavSpeaker speaker(path);
  for (int i = 0; i < 91; ++i) {
    speaker.Tone(700, 0.1);
    speaker.Silence(0.1);
  }
  EXPECT_EQ(CheckedSampleCount(Bytes(path)), 22050u);
}

TEST(WavSpeakerTest, ContinuesItsOwnFileAndRefusesAnyOther) {
  TempDir dir;
  std::string path = dir.path() + "/sound.wav";
  { WavSpeaker(path).Tone(440, 18.2); }
  { WavSpeaker(path).Silence(18.2); }
  std::string bytes = Bytes(path);
  EXPECT_EQ(CheckedSampleCount(bytes), 44100u);
  EXPECT_NE(Sample(bytes, 0), 0);
  EXPECT_EQ(Sample(bytes, 22050), 0);

  std::string other = dir.path() + "/notes.txt";
  ASSERT_TRUE(WriteText(other, "not a sound"));
  EXPECT_THROW(WavSpeaker{other}, FatalError);
  EXPECT_EQ(Bytes(other), "not a sound");
}

TEST(BellSpeakerTest, ToneRingsOnceAndLastsItsTime) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  BellSpeaker speaker(ends[1]);
  auto start = std::chrono::steady_clock::now();
  speaker.Tone(440, 1.82);  // 100 ms
  speaker.Silence(0.91);    // 50 ms
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 0.15);
  EXPECT_LT(seconds, 1.0);
  char bytes[8];
  EXPECT_EQ(read(ends[0], bytes, sizeof bytes), 1);
  EXPECT_EQ(bytes[0], '\a');
  close(ends[0]);
  close(ends[1]);
}

TEST(AlsaSpeakerTest, PlaysOnTheNullDeviceAndNamesAMissingOne) {
  std::string reason;
  auto speaker = AlsaSpeaker::Open("null", &reason);
  if (!speaker && reason.find("not installed") != std::string::npos) GTEST_SKIP() << reason;
  ASSERT_TRUE(speaker) << reason;
  speaker->Tone(440, 2);
  speaker->Silence(1);
  speaker->Beep();
  EXPECT_EQ(AlsaSpeaker::Open("dorva-no-such-device", &reason), nullptr);
  EXPECT_NE(reason.find("\"dorva-no-such-device\""), std::string::npos) << reason;
}

// ALSA's file plugin keeps the samples that reach the device: a Morse
// letter played there holds exactly the samples of the WAV recorder, so the
// sound card hears the same tone and silence lengths.
TEST(AlsaSpeakerTest, DeviceGetsTheSamplesOfTheWavFile) {
  TempDir dir;
  const std::string raw = dir.path() + "/alsa.raw";
  std::string reason;
  auto alsa = AlsaSpeaker::Open("file:FILE=" + raw + ",FORMAT=raw", &reason);
  if (!alsa && reason.find("not installed") != std::string::npos) GTEST_SKIP() << reason;
  ASSERT_TRUE(alsa) << reason;
  const std::string wav = dir.path() + "/letter.wav";
  {
    WavSpeaker recorder(wav);
    for (Speaker* speaker : {static_cast<Speaker*>(alsa.get()), static_cast<Speaker*>(&recorder)}) {
      ASSERT_TRUE(PlayMusic(*speaker, "L20N42L10N42L13N0L10N0"));  // A and a word space
    }
  }
  alsa.reset();  // drains the device into the file
  std::string samples = Bytes(wav).substr(44);
  // 100 + 200 ms of the letter, 2/13 s of gap, 200 ms of word space.
  EXPECT_EQ(samples.size(), 2u * 14417);
  EXPECT_EQ(Bytes(raw), samples);
}

}  // namespace
}  // namespace dorva
