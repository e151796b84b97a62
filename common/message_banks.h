// The Morse message banks: eleven files "MESSAGE.0" to "MESSAGE.10" in the
// root of drive A:, each a record file of one 70-byte record. "MESSAGE.0"
// holds the code speed as a decimal number, the others one message each,
// left-justified and blank-padded, with control characters that stand for
// the contact's call sign, the exchange and the like. The logger reads them
// and the bank command writes them; both take the layout from here, and the
// readable form that the bank command shows and reads (^A for character 1).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dorva {

inline constexpr int kBankRecordLength = 70;
inline constexpr int kSpeedBank = 0;
inline constexpr int kFirstBank = 1;
inline constexpr int kLastBank = 10;
// The code speeds the music's note lengths can express.
inline constexpr int kSlowestSpeed = 2;
inline constexpr int kFastestSpeed = 64;

// "MESSAGE.0" ... "MESSAGE.10".
std::string BankFileName(int bank);

// Record 1 as the file holds it: the file's first 70 bytes. Bytes past the
// end of a shorter file are not part of it.
std::string BankRecord(std::string_view file_bytes);

// The message of a bank's record: its characters up to the last one that
// is not a blank. Leading blanks stay; they are word spaces.
std::string BankMessage(std::string_view record);

// The code speed of the speed file's record: the number at its start,
// rounded halves to even; below 3 (an empty, missing or non-numeric record
// included) it is 2, and above 64 it is 64.
int CodeSpeed(std::string_view record);

// The record the bank command writes: the text blank-padded to 70 bytes;
// nothing when the text is longer.
std::optional<std::string> EncodeBankRecord(std::string_view text);

// The readable form of a message: control characters as a caret and a
// letter (^A for 1, ^@ for 0, ^? for 127), a caret or a backslash written
// with a backslash before it, and the bytes above 127 as \xNN.
std::string ReadableMessage(std::string_view message);
// The message a readable form stands for; nothing, with the reason in
// `why`, for a text that is no readable form (a lone caret at the end, say).
std::optional<std::string> ParseReadableMessage(std::string_view readable, std::string* why);

}  // namespace dorva
