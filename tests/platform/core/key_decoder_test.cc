// What the decoder makes of the bytes xterm, tmux and the Linux console send.
#include "platform/core/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace dorva {
namespace {

// Feeds `bytes` at once and takes every key decoded before any time passes.
std::vector<Key> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes, 1000);
  std::vector<Key> keys;
  for (Key key = decoder.Next(1000); !key.IsNone(); key = decoder.Next(1000)) keys.push_back(key);
  return keys;
}

std::string Show(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) {
    if (!out.empty()) out += " ";
    out += key.IsExtended() ? "0," + std::to_string(key.Scan())
                           : std::to_string(static_cast<uint8_t>(key.Character()));
  }
  return out;
}

TEST(KeyDecoderTest, DecodesTheKeysOfEachTerminal) {
  struct {
    const char* bytes;
    std::vector<Key> keys;
  } kCases[] = {
      // Function keys: xterm and tmux send SS3 for F1-F4, CSI n ~ above.
      {"\x1bOP", {Key::F(1)}},
      {"\x1bOS", {Key::F(4)}},
      {"\x1b[11~", {Key::F(1)}},
      {"\x1b[15~", {Key::F(5)}},
      {"\x1b[17~", {Key::F(6)}},
      {"\x1b[21~", {Key::F(10)}},
      {"\x1b[23~", {Key::Extended(scan::kF11)}},
      {"\x1b[24~", {Key::Extended(scan::kF12)}},
      // The Linux console's F1-F5.
      {"\x1b[[A", {Key::F(1)}},
      {"\x1b[[E", {Key::F(5)}},
      // Ctrl-F1..F10 (xterm's ;5, the old SS3 form, rxvt's ^), Shift and Alt.
      {"\x1b[1;5P", {Key::Extended(94)}},
      {"\x1bO5P", {Key::Extended(94)}},
      {"\x1b[1;5S", {Key::Extended(97)}},
      {"\x1b[15;5~", {Key::Extended(98)}},
      {"\x1b[21;5~", {Key::Extended(103)}},
      {"\x1b[11^", {Key::Extended(94)}},
      {"\x1b[1;2P", {Key::Extended(84)}},
      {"\x1b[1;3P", {Key::Extended(104)}},
      {"\x1b[24;5~", {Key::Extended(138)}},
      // Alt-letters by the PC's scan codes, either case.
      {"\x1b" "a", {Key::Extended(30)}},
      {"\x1b" "B", {Key::Extended(48)}},
      {"\x1b" "o", {Key::Extended(24)}},
      {"\x1b" "z", {Key::Extended(44)}},
      // Cursor keys in normal and application mode; modifiers drop.
      {"\x1b[A", {Key::kUp}},
      {"\x1bOB", {Key::kDown}},
      {"\x1b[C", {Key::kRight}},
      {"\x1b[1;5D", {Key::kLeft}},
      // Home and End in their several forms, the editing block, Shift-Tab.
      {"\x1b[H", {Key::kHome}},
      {"\x1bOH", {Key::kHome}},
      {"\x1b[1~", {Key::kHome}},
      {"\x1b[7~", {Key::kHome}},
      {"\x1b[F", {Key::kEnd}},
      {"\x1b[4~", {Key::kEnd}},
      {"\x1b[8~", {Key::kEnd}},
      {"\x1b[2~", {Key::Extended(82)}},
      {"\x1b[3~", {Key::Extended(83)}},
      {"\x1b[5~", {Key::kPgUp}},
      {"\x1b[6~", {Key::kPgDn}},
      {"\x1b[Z", {Key::Extended(15)}},
      // Control bytes.
      {"\r", {Key::Char(13)}},
      {"\n", {Key::Char(13)}},
      {"\x7f", {Key::Char(8)}},
      {"\x08", {Key::Char(8)}},
      {"\t", {Key::Char(9)}},
      {"\x01\x1a", {Key::Char(1), Key::Char(26)}},
      {"\x1bOM", {Key::Char(13)}},
      // UTF-8 to code page 437; characters it lacks are ignored.
      {"a", {Key::Char('a')}},
      {"\xc3\xa9", {Key::Char('\x82')}},      // é
      {"\xc2\xbc", {Key::Char('\xac')}},      // ¼
      {"\xe2\x94\x80", {Key::Char('\xc4')}},  // ─
      {"x\xe2\x82\xacy", {Key::Char('x'), Key::Char('y')}},  // € has no byte
      {"\xf0\x9f\x98\x80!", {Key::Char('!')}},          // nor has an emoji
      // Broken input is dropped without losing what follows.
      {"\xc3" "a", {Key::Char('a')}},
      {"\xc0\xaf", {}},  // an overlong "/"
      {"\x1b[1;5\x01", {Key::Char(1)}},
      {"\x1b[1;9X", {}},  // a sequence of no key
      // Esc before something that starts no sequence is the Esc key.
      {"\x1b\x1b[A", {Key::kEsc, Key::kUp}},
      {"\x1b\r", {Key::kEsc, Key::kEnter}},
      {"\x1bOP\x1b[3~q", {Key::F(1), Key::Extended(83), Key::Char('q')}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.keys));
  }
}

// A number of more digits than any key's is the number of no key: it
// neither overflows nor wraps round (4294967299 is 2^32 + 3, the number of
// Delete, and 4294967301 is 2^32 + 5, the modifier of Ctrl), and the keys
// after the sequence decode as they come.
TEST(KeyDecoderTest, NumbersTooLongForAnyKeyMakeNoKey) {
  struct {
    const char* bytes;
    std::vector<Key> keys;
  } kCases[] = {
      {"\x1b[4294967299~", {}},
      {"\x1b[1;4294967301P", {}},
      {"\x1bO4294967301P", {}},
      {"\x1b[99999999999999999999999999999~a", {Key::Char('a')}},
      {"\x1b[1111111111;1111111111Ax", {Key::Char('x')}},
      // The longest numbers of the keys still decode.
      {"\x1b[24;5~", {Key::CtrlF(12)}},
      {"\x1b[0003~", {Key::kDelete}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.keys));
  }
}

TEST(KeyDecoderTest, ZeroByteIsDropped) {
  EXPECT_EQ(Show(Decode(std::string_view("a\0b", 3))), "97 98");
}

TEST(KeyDecoderTest, LoneEscIsTheEscKeyAfterTheTimeout) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 1000);
  EXPECT_EQ(decoder.Next(1000), Key());
  EXPECT_EQ(decoder.MsUntilSettled(1020), 30);
  EXPECT_EQ(decoder.Next(1049), Key());
  EXPECT_EQ(decoder.Next(1050), Key::kEsc);
  EXPECT_EQ(decoder.Next(1200), Key());
  EXPECT_EQ(decoder.MsUntilSettled(1200), -1);
}

TEST(KeyDecoderTest, UnfinishedSequencesSettleAfterTheTimeout) {
  struct {
    const char* bytes;
    const char* keys;
  } kCases[] = {
      {"\x1bO", "0,24"},     // Alt-O
      {"\x1b[", "27 91"},    // Esc, then the bracket
      {"\x1b[1;5", "27 91 49 59 53"},
      {"\xe2\x94", ""},      // a character cut off
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    KeyDecoder decoder;
    decoder.Feed(c.bytes, 0);
    EXPECT_EQ(decoder.Next(49), Key());
    std::vector<Key> keys;
    for (Key key = decoder.Next(50); !key.IsNone(); key = decoder.Next(50)) keys.push_back(key);
    EXPECT_EQ(Show(keys), c.keys);
  }
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsIsJoined) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  decoder.Feed("[1;", 30);
  EXPECT_EQ(decoder.Next(60), Key());  // 30 ms since the last byte: still waiting
  decoder.Feed("5P\xc3", 70);
  EXPECT_EQ(decoder.Next(70), Key::CtrlF(1));
  EXPECT_EQ(decoder.Next(70), Key());
  decoder.Feed("\xa9", 80);
  EXPECT_EQ(decoder.Next(80), Key::Char('\x82'));
}

TEST(KeyDecoderTest, ResetForgetsUnfinishedBytes) {
  KeyDecoder decoder;
  decoder.Feed("ab\x1b[", 0);
  decoder.Reset();
  EXPECT_EQ(decoder.Next(1000), Key());
  decoder.Feed("A", 1000);
  EXPECT_EQ(decoder.Next(1000), Key::Char('A'));
}

// Every string of bytes decodes to keys, each a character or an extended key,
// without a crash; bytes left unfinished settle once the timeout passes; and
// a valid sequence arriving after any garbage still decodes to its own key.
// Random strings lean on the bytes that sequences are made of.
TEST(KeyDecoderTest, RandomBytesDecodeAndAValidSequenceAfterThemStillDecodes) {
  static constexpr char kAlphabet[] = "\x1b[O;~0123456789ABCDPQRSHFZabc\x7f\x08\r\t\xc3\xa9\xe2\x94\x80\xff\x9b";
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string garbage;
    const size_t length = random() % 24;
    for (size_t i = 0; i < length; ++i) {
      garbage += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                   : kAlphabet[random() % (sizeof kAlphabet - 1)];
    }
    SCOPED_TRACE(::testing::PrintToString(garbage));
    KeyDecoder decoder;
    int64_t now = 1000;
    // The garbage arrives in random pieces, a few milliseconds apart.
    for (size_t at = 0; at < garbage.size();) {
      size_t piece = 1 + random() % 6;
      decoder.Feed(std::string_view(garbage).substr(at, piece), now);
      at += piece;
      now += static_cast<int64_t>(random() % 8);
      for (Key key = decoder.Next(now); !key.IsNone(); key = decoder.Next(now)) {
        ASSERT_NE(key, Key::Char(0));  // a zero byte would read as the start of an extended key
      }
    }
    now += KeyDecoder::kEscTimeoutMs;
    for (Key key = decoder.Next(now); !key.IsNone(); key = decoder.Next(now)) {
      ASSERT_NE(key, Key::Char(0));  // a zero byte would read as the start of an extended key
    }
    ASSERT_EQ(decoder.MsUntilSettled(now), -1);
    decoder.Feed("\x1b[1;5P", now);
    EXPECT_EQ(decoder.Next(now), Key::CtrlF(1));
    EXPECT_EQ(decoder.Next(now), Key());
  }
}

}  // namespace
}  // namespace dorva
