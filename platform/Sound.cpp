#include "Sound.h"

// Playback is still to come; until then every request is silent, as on a machine without an
// audio device.
namespace platform {

void PlayMp3(std::int32_t, const Text&) {}
void StopMp3() {}
bool Mp3IsPlaying() { return false; }

} // namespace platform
