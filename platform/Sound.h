// The platform's MP3 playback: at most one sound at a time, program-wide.
//
// PlayMp3 first ends the sound that is playing, then plays the file from its beginning,
// repeating it `playCount` times (-1, or any negative count: until stopped; 0: not at all). It
// returns at once; decoding and output run on threads of their own. A file that cannot be opened or
// decoded, or a machine without an audio device, gives silence and no message.
//
// A path is a Text in which the backslash separates folders, as the application writes it; a
// slash works too. The audio device is opened by the first PlayMp3 and closed when the program
// ends.
#pragma once

#include "Text.h"

#include <cstdint>

namespace platform {

void PlayMp3(std::int32_t playCount, const Text& path);
// Ends every sound that is playing; does nothing when all is silent.
void StopMp3();
bool Mp3IsPlaying();

// Seconds into the current pass through the sound that is playing (back near 0 each time it
// repeats); -1 when silent.
double Mp3Position();
// Length in seconds of the sound that is playing; -1 when silent or unknown.
double Mp3Duration();

// How many times playback has tried to open a sound file, found or not.
std::uint64_t Mp3FilesOpened();

// Ends every sound and closes the audio device; the next PlayMp3 opens it afresh, choosing the
// audio driver again. Runs by itself when the program ends.
void ShutDownMp3();

} // namespace platform
