// Plays a sound in a process of its own, so that a test can see everything playback prints.
//
// Usage: namescore_sound_probe PATH MILLISECONDS
// PATH is UTF-8. The probe prints nothing itself; it answers through its exit status:
//   0  the sound was still playing after MILLISECONDS
//   1  silent
//   2  misuse
//   3  the audio device was open before the first sound was asked for
//   4  the audio device was still open when the program ended
#include "Sound.h"
#include "Text.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Registered before the first sound, so it runs after the sound layer's own cleanup at exit.
void CheckDeviceClosed() {
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        std::_Exit(4);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        return 3;
    }
    std::atexit(&CheckDeviceClosed);
    platform::PlayMp3(-1, platform::TextFromUtf8(argv[1]));
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    // Returning with the sound still playing also exercises the cleanup at exit.
    return platform::Mp3IsPlaying() ? 0 : 1;
}
