// Music-macro text played through the speaker, as the PC's music statement
// played it at its default settings: tempo 120 quarter notes a minute,
// normal articulation (a note sounds for 7/8 of its length and is silent
// for the rest), music in the foreground. Ln sets the note length (1 a whole
// note, 4 a quarter, up to 64), Nn plays note n of the 84-note scale (N0 is
// a rest of the note length), Tn sets the tempo (32 to 255).
#pragma once

#include <string_view>

#include "platform/core/speaker.h"

namespace dorva {

inline constexpr int kDefaultTempo = 120;
inline constexpr int kLongestNote = 1;
inline constexpr int kShortestNote = 64;
inline constexpr int kTopNote = 84;

// The frequency of note n (1 to 84): the top octave's tone of its pitch,
// rounded to a whole hertz, halved for each octave below and rounded up.
// Note 42 is the F of 699 Hz.
int NoteHertz(int note);

// How long a note of `length` lasts at `tempo`, in seconds.
double NoteSeconds(int length, int tempo);

// Plays one music-macro text and returns when it has been sounded. Letters
// may be upper or lower case and blanks are passed over. A command the
// player does not know, or a number out of its range, ends the text there
// and gives false; what came before it has been played.
bool PlayMusic(Speaker& speaker, std::string_view music);

}  // namespace dorva
