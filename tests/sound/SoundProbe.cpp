// Plays a sound in a process of its own, so that a test can see everything playback prints.
//
// Usage: namescore_sound_probe PATH MILLISECONDS
// PATH is UTF-8. The probe prints nothing itself; it answers through its exit status:
//   0  the sound was still playing after MILLISECONDS
//   1  silent
//   2  misuse
//   3  before the first sound was asked for, playback reported a sound, loaded the sound
//      libraries or opened the audio device
//   4  the audio device was still open when the program ended
//
// Like the programs, the probe links no sound library: the sound layer loads them itself.
#include "Sound.h"
#include "Text.h"

#include <SDL.h>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <thread>

namespace {

bool WholeNumber(const char* text, int& value) {
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end;
}

// A handle to the library if something in the process has loaded it already, else null; never
// loads it.
void* LoadedLibrary(const char* name) {
    return dlopen(name, RTLD_NOW | RTLD_NOLOAD);
}

bool SoundLibrariesLoaded() {
    for (const char* name : {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0"}) {
        if (void* library = LoadedLibrary(name)) {
            dlclose(library);
            return true;
        }
    }
    return false;
}

bool AudioDeviceOpen() {
    void* sdl = LoadedLibrary("libSDL2-2.0.so.0");
    if (sdl == nullptr) {
        return false; // nothing has loaded SDL, so nothing can have opened its audio
    }
    bool open = false;
    if (void* symbol = dlsym(sdl, "SDL_WasInit")) {
        decltype(&SDL_WasInit) wasInit = nullptr;
        std::memcpy(&wasInit, &symbol, sizeof wasInit);
        open = wasInit(SDL_INIT_AUDIO) != 0;
    }
    dlclose(sdl);
    return open;
}

// Registered before the first sound, so it runs after the sound layer's own cleanup at exit.
void CheckDeviceClosed() {
    if (AudioDeviceOpen()) {
        std::_Exit(4);
    }
}

} // namespace

int main(int argc, char** argv) {
    int milliseconds = 0;
    if (argc != 3 || !WholeNumber(argv[2], milliseconds)) {
        return 2;
    }
    const platform::Text path = platform::TextFromUtf8(argv[1]);
    // What a program that never plays a sound does: none of it may load anything.
    platform::StopMp3();
    platform::PlayMp3(0, path);
    const bool silent = !platform::Mp3IsPlaying() && platform::Mp3Position() == -1.0 &&
                        platform::Mp3Duration() == -1.0;
    platform::ShutDownMp3();
    if (!silent || SoundLibrariesLoaded() || AudioDeviceOpen()) {
        return 3;
    }
    std::atexit(&CheckDeviceClosed);
    platform::PlayMp3(-1, path);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    // Returning with the sound still playing also exercises the cleanup at exit.
    return platform::Mp3IsPlaying() ? 0 : 1;
}
