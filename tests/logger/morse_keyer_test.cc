// The Morse keyer: the note lengths of a code speed, the macro characters,
// the music of each character, the bank files of any content as they are
// heard, and the timing measured in the WAV file of the real recorder.
#include "logger/morse_keyer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/message_banks.h"
#include "platform/core/files.h"
#include "platform/terminal/speakers.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;
using Sound = RecordingSpeaker::Sound;

TEST(MorseKeyerTest, NoteLengthsRoundHalvesToEven) {
  // The three lengths are those of a dot, a dash and the gap after a character: the speed, half of
  // it and two thirds of it. For 7 these are 7, 3.5 and 4.67, which round to 7, 4 and 5; for 5 the
  // 2.5 goes down to 2. A larger length is a shorter note.
  struct {
    int speed;
    NoteLengths lengths;
  } kCases[] = {
      {2, {2, 1, 1}},   {3, {3, 2, 2}},    {5, {5, 2, 3}},   {7, {7, 4, 5}},
      {20, {20, 10, 13}}, {21, {21, 10, 14}}, {64, {64, 32, 43}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(LengthsOf(c.speed), c.lengths);
  }
}

TEST(MorseKeyerTest, CodeSpeedOfTheSpeedRecord) {
  // The number at the start of the record counts and what follows it is ignored. The result is
  // kept within 2 and 64, and a record without a number gives 2. The sixty nines show that the
  // limit must hold even for a value that no integer type could take.
  struct {
    const char* name;
    std::string record;
    int speed;
  } kCases[] = {
      {"plain", "20", 20},
      {"blank-padded", "  25" + std::string(66, ' '), 25},
      {"followed by words", "18 WPM", 18},
      {"half rounds to even down", "22.5", 22},
      {"half rounds to even up", "23.5", 24},
      {"empty", "", 2},
      {"zero bytes", std::string(70, '\0'), 2},
      {"not a number", "FAST", 2},
      {"rounds up to three", "2.9", 3},
      {"below three after rounding", "2.4", 2},
      {"negative", "-30", 2},
      {"the fastest", "64", 64},
      {"above the fastest", "65", 64},
      {"too large for any integer", std::string(60, '9'), 64},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CodeSpeed(c.record), c.speed);
  }
}

TEST(MorseKeyerTest, EveryCharacterOfTheTableInEitherCase) {
  // The patterns below follow this order, so a character added here needs its pattern at the same
  // place. The comma and the exclamation mark share a pattern, as do the two parentheses.
  const std::string kSent = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,?=:;!_'/()";
  const std::string kPatterns =
      ".- -... -.-. -.. . ..-. --. .... .. .--- -.- .-.. -- -. --- .--. --.- .-. ... - ..- ...- "
      ".-- -..- -.-- --.. ----- .---- ..--- ...-- ....- ..... -.... --... ---.. ----. .-.-.- "
      "--..-- ..--.. -...- ---... -.-.-. --..-- -.... .----. -..-. -.--.- -.--.-";
  std::string upper, lower;
  for (char c : kSent) {
    upper += std::string(upper.empty() ? "" : " ") + std::string(MorsePattern(c));
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and char may be signed. Digits and punctuation come back unchanged and are simply
    // checked twice.
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lower += std::string(lower.empty() ? "" : " ") + std::string(MorsePattern(l));
  }
  EXPECT_EQ(upper, kPatterns);
  EXPECT_EQ(lower, kPatterns);
  // A character without a pattern gives an empty one, which the sender skips. The hyphen is among
  // them, although the underscore has the pattern -....- in the table above.
  for (char c : std::string("-+\"*#@<>[]{}|~`$%&^\x7f\x80\xff", 22)) {
    EXPECT_TRUE(MorsePattern(c).empty()) << static_cast<int>(c);
  }
}

TEST(MorseKeyerTest, MacroCharactersStandForTheContact) {
  MessageFields fields{"W1AW", "599", "05", "K1A-B", "CQ WORLDWIDE DX CONTEST", "5NN", "14"};
  // The bars keep the expansions apart, so a wrong one can be told from its neighbours. The last
  // two characters are no macros and pass through as they are.
  EXPECT_EQ(ExpandMacros("\x01|\x02|\x03|\x04|\x05|\x06|\x08|\x11|\x15|\x07\x7f", fields),
            "K1A-B|W1AW|599|05|5NN|14|CONTEST|CQ CQ CQ|CQ WORLDWIDE DX CONTEST|\x07\x7f");
  // A macro's text is taken as it stands, never expanded again.
  fields.call = "\x02";
  EXPECT_EQ(ExpandMacros("\x01", fields), "\x02");
}

TEST(MorseKeyerTest, MusicOfEachCharacterSent) {
  const NoteLengths s20 = LengthsOf(20);
  // Each character gives one string: its tones as N42 and the gap as a closing rest N0. At speed
  // 20 an A is L20 for the dot, L10 for the dash and L13 for the gap. A blank is a rest of the
  // dash's length by itself, and a character without a pattern adds nothing, not even a gap.
  struct {
    const char* text;
    NoteLengths lengths;
    std::vector<std::string> music;
  } kCases[] = {
      {"A", s20, {"L20N42L10N42L13N0"}},
      {"a", s20, {"L20N42L10N42L13N0"}},
      {"E T", s20, {"L20N42L13N0", "L10N0", "L10N42L13N0"}},
      {"/", s20, {"L10N42L20N42L20N42L10N42L20N42L13N0"}},
      {"-+\x01\x80", s20, {}},
      {"?", LengthsOf(3), {"L3N42L3N42L2N42L2N42L3N42L3N42L2N0"}},
      {" E", LengthsOf(64), {"L32N0", "L64N42L43N0"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MorseMusic(c.text, c.lengths), c.music);
  }
}

// What the speaker sounded at speed 20, written back as Morse: "." and "-"
// for the tones (each with its own rest after it), a blank for the
// character gap, "| " for a word space and "?" for anything else.
std::string Heard(const std::vector<Sound>& sounds) {
  const double kTicks = 18.2;
  // The speaker records ticks, 18.2 to a second, while the lengths here are in seconds. The small
  // tolerance only absorbs floating-point rounding.
  auto is = [&](double ticks, double seconds) {
    return std::fabs(ticks - seconds * kTicks) < 1e-9;
  };
  std::string heard;
  for (size_t i = 0; i < sounds.size(); ++i) {
    const Sound& s = sounds[i];
    if (s.kind == Sound::kTone && s.hertz == 699 && i + 1 < sounds.size() &&
        sounds[i + 1].kind == Sound::kSilence) {
      // A note of length L lasts 2 / L seconds, sounded for seven eighths and silent for the last
      // one. A dot at speed 20 is 0.1 s, so 0.0875 and 0.0125. The tone and its rest are taken
      // together, and the extra step over i keeps that rest from being read as a gap.
      double rest = sounds[i + 1].ticks;
      if (is(s.ticks, 0.0875) && is(rest, 0.0125)) {
        heard += '.';
        ++i;
        continue;
      }
      if (is(s.ticks, 0.175) && is(rest, 0.025)) {
        heard += '-';
        ++i;
        continue;
      }
    }
    if (s.kind == Sound::kSilence && is(s.ticks, 2.0 / 13)) {
      heard += ' ';
    } else if (s.kind == Sound::kSilence && is(s.ticks, 0.2)) {
      heard += "| ";
    } else {
      // Anything unexpected, a wrong pitch or length included, leaves a mark, so it cannot drop
      // out of the comparison unseen.
      heard += '?';
    }
  }
  return heard;
}

class MorseBankTest : public ::testing::Test {
 protected:
  void SetUp() override { root = h.platform.drives.EnsureRoot('A'); }
  void WriteBank(int bank, std::string_view bytes) {
    ASSERT_TRUE(WriteText(root + "/" + BankFileName(bank), bytes));
  }
  // The sounds are cleared first, so the result holds this message alone. Heard knows only the
  // lengths of speed 20, so bank 0 must hold "20" before this is called.
  std::string Send(int bank) {
    h.speaker.sounds.clear();
    EXPECT_EQ(SendMessage(h.platform, bank, fields), FileOutcome::kOk);
    return Heard(h.speaker.sounds);
  }

  Harness h;
  std::string root;
  MessageFields fields{"W1AW", "599", "05", "K1A-B", "CQ WORLDWIDE DX CONTEST", "5NN", "14"};
};

TEST_F(MorseBankTest, BanksOfAnyContentAreHeardByTheirFirstSeventyBytes) {
  WriteBank(0, "20");
  const std::string ten_kilobytes = std::string(69, 'E') + "I" + std::string(10 * 1024, 'T');
  std::string seventy_dots;
  for (int i = 0; i < 69; ++i) seventy_dots += ". ";
  // In the binary case the literal is split before the E, which would otherwise be read as part of
  // the hex escape. Its length is given because the first byte is zero and would end the string.
  struct {
    const char* name;
    std::string bytes;
    std::string heard;
  } kCases[] = {
      {"operator's call twice", "CQ TEST DE \x02 \x02",
       "-.-. --.- | - . ... - | -.. . | .-- .---- .- .-- | .-- .---- .- .-- "},
      {"three CQs", "\x11", "-.-. --.- | -.-. --.- | -.-. --.- "},
      {"lower case", "cq", "-.-. --.- "},
      {"hyphen skipped, slash sent", "\x01 W1AW/7",
       "-.- .---- .- -... | .-- .---- .- .-- -..-. --... "},
      {"leading blanks sent, trailing not", "  E   " + std::string(64, ' '), "| | . "},
      {"no newline", "T", "- "},
      {"text-editor newline", "T\n", "- "},
      {"binary bytes", std::string("\0\xff\x7f\x1b" "E\x80", 6), ". "},
      {"zero bytes", "", ""},
      {"ten kilobytes", ten_kilobytes, seventy_dots + ".. "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteBank(3, c.bytes);
    EXPECT_EQ(Send(3), c.heard);
  }
}

TEST_F(MorseBankTest, MissingFilesAreEmptyAndMadeEmpty) {
  WriteBank(0, "20");
  EXPECT_EQ(Send(10), "");
  EXPECT_EQ(h.FileBytes("drive-a/MESSAGE.10"), "");
  EXPECT_TRUE(IsRegularFile(root + "/MESSAGE.10"));

  // Without a speed file the code goes at speed 2: a dot of a whole second
  // and a character gap of two.
  std::filesystem::remove(root + "/MESSAGE.0");
  WriteBank(1, "E");
  h.speaker.sounds.clear();
  SendMessage(h.platform, 1, fields);
  // At speed 2 the dot is a note of length 2, one second or 18.2 ticks, split seven to one between
  // tone and rest. The gap has length 1 and so lasts two seconds.
  ASSERT_EQ(h.speaker.sounds.size(), 3u);
  EXPECT_EQ(h.speaker.sounds[0], (Sound{Sound::kTone, 699, 18.2 * 7 / 8}));
  EXPECT_EQ(h.speaker.sounds[1], (Sound{Sound::kSilence, 0, 18.2 / 8}));
  EXPECT_EQ(h.speaker.sounds[2], (Sound{Sound::kSilence, 0, 2 * 18.2}));
  EXPECT_TRUE(IsRegularFile(root + "/MESSAGE.0"));
}

TEST_F(MorseBankTest, OnlyBanksOneToTenAreSent) {
  // The E would be heard if bank 0 were sent, so silence proves the refusal. A bank out of range
  // is not reported as a failure.
  WriteBank(0, "E");  // the speed file is no message
  for (int bank : {0, 11, -1}) {
    SCOPED_TRACE(bank);
    EXPECT_EQ(SendMessage(h.platform, bank, fields), FileOutcome::kOk);
    EXPECT_TRUE(h.speaker.sounds.empty());
  }
}

TEST(MorseDriveTest, DriveThatCannotBeUsedSendsNothingAndSaysSo) {
  Harness h;
  // A plain file takes the place of the drive's folder, so no bank can be opened or made under it.
  ASSERT_TRUE(WriteText(h.platform.drives.Root('A'), "a file where the folder should be"));
  EXPECT_NE(SendMessage(h.platform, 1, MessageFields{}), FileOutcome::kOk);
  EXPECT_TRUE(h.speaker.sounds.empty());
}

// The runs of sound and of silence of a WAV file of 16-bit mono samples,
// in milliseconds, and the frequency of each sound.
struct SoundRun {
  bool sound;
  double ms;
  double hertz;
};

// A run is a stretch of samples that are all zero or all non-zero, so a tone must not contain a
// zero sample or it would be split in two.
std::vector<SoundRun> RunsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<SoundRun> runs;
  int64_t length = 0, changes = 0;
  int16_t last = 0;
  auto close_run = [&] {
    if (length == 0) return;
    double seconds = static_cast<double>(length) / kSampleRate;
    // The value in last still belongs to the run being closed, so it tells sound from silence.
    // Each sign change ends a half wave: 121 changes in 87.5 ms are 122 half waves or 61 periods,
    // about 697 Hz.
    runs.push_back({last != 0, seconds * 1000, last != 0 ? (changes + 1) / 2.0 / seconds : 0});
    length = changes = 0;
  };
  for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
    // The bytes are made unsigned before they are joined, low byte first. A negative low byte
    // would otherwise spread its sign over the high one.
    auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                       static_cast<uint8_t>(bytes[at + 1]) << 8);
    if ((sample != 0) != (last != 0)) close_run();
    if (sample != 0 && last != 0 && (sample > 0) != (last > 0)) ++changes;
    last = sample;
    ++length;
  }
  // No change of kind follows the last sample, so the final run has to be closed here or the
  // closing silence would be lost.
  close_run();
  return runs;
}

TEST(MorseWavTest, TimingMeasuredInTheRecordedFile) {
  constexpr double kDot = 87.5, kDotRest = 12.5, kDash = 175, kDashRest = 25;
  constexpr double kGap = 2000.0 / 13, kWordSpace = 200;
  // Silences that follow each other merge in the file. The one after the first A is therefore the
  // dash's rest, the gap and the word space added up: 25 + 153.8 + 200 ms.
  struct {
    const char* speed;
    const char* message;
    std::vector<double> runs;  // sound, silence, sound, ... in ms
  } kCases[] = {
      {"20", "NA NA",
       {kDash, kDashRest, kDot, kDotRest + kGap,                 // N
        kDot, kDotRest, kDash, kDashRest + kGap + kWordSpace,    // A and the word space
        kDash, kDashRest, kDot, kDotRest + kGap,                 // N
        kDot, kDotRest, kDash, kDashRest + kGap}},               // A
      // At speed 64 a dot lasts 31.25 ms, the gap is a note of length 43.
      {"64", "I", {31.25 * 7 / 8, 31.25 / 8, 31.25 * 7 / 8, 31.25 / 8 + 2000.0 / 43}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.speed);
    Harness h;
    std::string root = h.platform.drives.EnsureRoot('A');
    ASSERT_TRUE(WriteText(root + "/MESSAGE.0", c.speed));
    ASSERT_TRUE(WriteText(root + "/MESSAGE.1", c.message));
    const std::string wav = h.home.path() + "/morse.wav";
    {
      // The inner block ends the speaker's life before the file is read, so that nothing is still
      // waiting to be written.
      WavSpeaker speaker(wav);
      Platform platform{h.screen, h.keys, h.clock, speaker, h.printer, h.drives, h.shell};
      ASSERT_EQ(SendMessage(platform, 1, MessageFields{}), FileOutcome::kOk);
    }
    std::vector<SoundRun> runs = RunsOf(wav);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(runs[i].sound, i % 2 == 0);
      EXPECT_NEAR(runs[i].ms, c.runs[i], 1.0);
      if (runs[i].sound) {
        // The count of half waves is coarse for a short tone. In the 27.3 ms dot of speed 64 one
        // half wave more or less is about 18 Hz, just within the 21 Hz allowed.
        EXPECT_NEAR(runs[i].hertz, 699, 699 * 0.03);
      }
    }
  }
}

}  // namespace
}  // namespace dorva
