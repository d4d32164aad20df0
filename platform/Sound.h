// The platform's MP3 playback: at most one sound at a time, program-wide.
//
// PlayMp3 first ends the sound that is playing, then plays the file from its beginning,
// repeating it `playCount` times (-1: until stopped). It returns at once; decoding and output
// run on threads of their own. A file that cannot be opened or decoded, or a machine without
// an audio device, gives silence and no message.
#pragma once

#include "Text.h"

#include <cstdint>

namespace platform {

void PlayMp3(std::int32_t playCount, const Text& path);
// Ends every sound that is playing; does nothing when all is silent.
void StopMp3();
bool Mp3IsPlaying();

} // namespace platform
