#include "Sound.h"

#include "TextCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <optional>
#include <utility>

namespace platform {
namespace {

// Any thread may ask for a sound, and the cleanup at exit runs on whichever thread ends the
// program, so one lock guards everything below. SDL_mixer's own threads never take it.
std::mutex gLock;
std::atomic<std::uint64_t> gFilesOpened{0};

// The sound libraries are loaded by the first sound, not linked: the four programs that never
// play one would otherwise map SDL, SDL_mixer and the decoders and sound-server clients they
// pull in at every start, a good part of their start-up time and memory. SDL's headers still
// give every function its type, so a call through the table is checked like a direct one.
#define NAMESCORE_SOUND_FUNCTIONS(X)                                                               \
    X(SDL_LogSetOutputFunction)                                                                    \
    X(SDL_SetHint)                                                                                 \
    X(SDL_InitSubSystem)                                                                           \
    X(SDL_Quit)                                                                                    \
    X(SDL_RWFromConstMem)                                                                          \
    X(Mix_OpenAudio)                                                                               \
    X(Mix_CloseAudio)                                                                              \
    X(Mix_Init)                                                                                    \
    X(Mix_Quit)                                                                                    \
    X(Mix_LoadMUSType_RW)                                                                          \
    X(Mix_FreeMusic)                                                                               \
    X(Mix_PlayMusic)                                                                               \
    X(Mix_HaltMusic)                                                                               \
    X(Mix_PlayingMusic)                                                                            \
    X(Mix_GetMusicPosition)                                                                        \
    X(Mix_MusicDuration)

struct SoundLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument names a member, not a value
#define NAMESCORE_DECLARE(name) decltype(&::name) name = nullptr;
    NAMESCORE_SOUND_FUNCTIONS(NAMESCORE_DECLARE)
#undef NAMESCORE_DECLARE
};

// Set once every function has been found; from then on the libraries stay loaded until the
// process ends, so the table stays valid for the cleanup at exit too.
const SoundLibrary* gLibrary = nullptr;

template <typename Function> bool FindFunction(void* library, const char* name, Function& out) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) {
        return false;
    }
    static_assert(sizeof out == sizeof symbol);
    std::memcpy(&out, &symbol, sizeof out);
    return true;
}

// Libraries that are missing or too old to have every function count as no audio device. The
// mixer's handle also finds SDL's functions: dlsym searches the libraries it depends on.
bool LoadLibraryLocked() {
    if (gLibrary != nullptr) {
        return true;
    }
    void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (mixer == nullptr) {
        return false;
    }
    static SoundLibrary library;
    bool found = true;
#define NAMESCORE_FIND(name) found = found && FindFunction(mixer, #name, library.name);
    NAMESCORE_SOUND_FUNCTIONS(NAMESCORE_FIND)
#undef NAMESCORE_FIND
    if (!found) {
        dlclose(mixer);
        return false;
    }
    gLibrary = &library;
    return true;
}

enum class Device { Closed, Open, Unavailable };
Device gDevice = Device::Closed;
Mix_Music* gMusic = nullptr;
// The file as read; SDL_mixer decodes straight from these bytes for as long as gMusic lives.
QByteArray gBytes;
bool gCleanupRegistered = false;

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms: short enough that a key click is heard with the key, long enough not to starve
// on a busy machine.
constexpr int kBufferFrames = 1024;

void IgnoreSdlLog(void*, int, SDL_LogPriority, const char*) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

// Variadic because libasound calls it with printf-style arguments.
// NOLINTNEXTLINE(cert-dcl50-cpp): the signature is libasound's, not ours to choose
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes to stderr from inside snd_pcm_open when a machine has no sound card, before SDL
// can even report the failure. A machine without sound is an ordinary place for this program
// to run, so those messages are dropped. The handler lives in libasound's global state: our own
// handle keeps the library (and so the handler) loaded after SDL lets go of it. dlopen rather
// than linking, because whether ALSA is present at all is SDL's business, not ours.
void SilenceAlsa() {
    static bool silenced = false;
    if (silenced) {
        return;
    }
    silenced = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) {
        return; // then SDL has no ALSA to speak through either
    }
    int (*setHandler)(AlsaErrorHandler) = nullptr;
    if (FindFunction(alsa, "snd_lib_error_set_handler", setHandler)) {
        setHandler(&IgnoreAlsaError);
    }
}

// A sound exists only once the libraries are loaded, so every caller that finds one may call
// through gLibrary.
void EndSoundLocked() {
    if (gMusic == nullptr) {
        return;
    }
    gLibrary->Mix_HaltMusic();
    gLibrary->Mix_FreeMusic(gMusic);
    gMusic = nullptr;
    gBytes.clear();
}

void ShutDownLocked() {
    EndSoundLocked();
    if (gDevice == Device::Open) {
        gLibrary->Mix_CloseAudio();
        gLibrary->Mix_Quit();
        gLibrary->SDL_Quit();
    }
    gDevice = Device::Closed;
}

void ShutDownAtExit() {
    ShutDownMp3();
}

// Opened on the first sound rather than at start-up: a program that never plays anything
// should never show up in the sound server or wait on a slow audio driver. A device that fails
// to open is not tried again on every key stroke; ShutDownMp3 forgets the failure.
bool EnsureDeviceLocked() {
    if (gDevice != Device::Closed) {
        return gDevice == Device::Open;
    }
    gDevice = Device::Unavailable;
    if (!LoadLibraryLocked()) {
        return false;
    }
    const SoundLibrary& sdl = *gLibrary;
    SilenceAlsa();
    // SDL logs a few driver choices (the disk driver, say) as critical; sound has nothing to
    // tell the console, and the program uses SDL for nothing else.
    sdl.SDL_LogSetOutputFunction(&IgnoreSdlLog, nullptr);
    // Qt runs the event loop; SDL must not turn SIGINT and SIGTERM into events nobody reads.
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "namescore");
    if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sdl.SDL_Quit();
        return false;
    }
    if (sdl.Mix_OpenAudio(kOutputRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        sdl.SDL_Quit();
        return false;
    }
    sdl.Mix_Init(MIX_INIT_MP3);
    gDevice = Device::Open;
    if (!gCleanupRegistered) {
        gCleanupRegistered = true;
        std::atexit(&ShutDownAtExit);
    }
    return true;
}

// Reading past this would hold up the caller; it is far longer than any sound the programs play.
constexpr qint64 kLargestSound = qint64{32} * 1024 * 1024;

struct FrameHeader {
    int version; // as coded: 3 for MPEG 1, 2 for MPEG 2, 0 for MPEG 2.5
    int layer;
    int sampleRate;
    int length;      // bytes, header included
    int sideInfoEnd; // offset into the frame of the first byte after a Layer III side info
};

// Reads the four-byte MPEG audio frame header at `data`; nullopt for anything else, free-format
// frames included (their length cannot be told from the header).
std::optional<FrameHeader> ReadFrameHeader(const unsigned char* data) {
    if (data[0] != 0xFF || (data[1] & 0xE0) != 0xE0) {
        return std::nullopt;
    }
    const int versionBits = (data[1] >> 3) & 3;
    const int layerBits = (data[1] >> 1) & 3;
    const int bitrateIndex = data[2] >> 4;
    const int rateIndex = (data[2] >> 2) & 3;
    const int padding = (data[2] >> 1) & 1;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 ||
        rateIndex == 3) {
        return std::nullopt;
    }
    static constexpr int kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static constexpr int kSampleRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = versionBits == 3;
    FrameHeader header{};
    header.version = versionBits;
    header.layer = 4 - layerBits;
    // MPEG 2 halves MPEG 1's rates, MPEG 2.5 quarters them.
    header.sampleRate = kSampleRates[rateIndex] >> (mpeg1 ? 0 : versionBits == 2 ? 1 : 2);
    const int bitrate = 1000 * kBitrates[mpeg1 ? 0 : 1][header.layer - 1][bitrateIndex];
    const bool mono = (data[3] >> 6) == 3;
    const bool hasCrc = (data[1] & 1) == 0;
    header.sideInfoEnd = 4 + (hasCrc ? 2 : 0) + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    if (header.layer == 1) {
        header.length = (12 * bitrate / header.sampleRate + padding) * 4;
    } else {
        const int perFrame = header.layer == 3 && !mpeg1 ? 72 : 144;
        header.length = perFrame * bitrate / header.sampleRate + padding;
    }
    return header;
}

std::uint32_t ReadBigEndian32(const unsigned char* data) {
    return (std::uint32_t{data[0]} << 24) | (std::uint32_t{data[1]} << 16) |
           (std::uint32_t{data[2]} << 8) | std::uint32_t{data[3]};
}

// The stream length an encoder recorded in the Xing (VBR) or Info (CBR) frame that starts most
// MP3s, if the frame is there and holds one.
std::optional<std::uint32_t> RecordedStreamBytes(const unsigned char* frame,
                                                 const FrameHeader& header) {
    constexpr std::uint32_t kHasFrameCount = 1;
    constexpr std::uint32_t kHasByteCount = 2;
    const int at = header.sideInfoEnd;
    if (header.layer != 3 || at + 16 > header.length ||
        (std::memcmp(frame + at, "Xing", 4) != 0 && std::memcmp(frame + at, "Info", 4) != 0)) {
        return std::nullopt;
    }
    const std::uint32_t flags = ReadBigEndian32(frame + at + 4);
    if ((flags & kHasByteCount) == 0) {
        return std::nullopt;
    }
    return ReadBigEndian32(frame + at + 8 + ((flags & kHasFrameCount) != 0 ? 4 : 0));
}

// Whether the bytes are an MP3 the decoder can read from end to end without once losing step.
// Only such files are handed over: the decoder behind SDL_mixer complains on stderr about
// anything else, and a file that is not MP3 is to give silence and nothing more.
bool IsCleanMp3(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    // An ID3v2 tag in front: "ID3", version 2 to 4, flags, then a 28-bit size in 7-bit bytes.
    if (size >= 10 && std::memcmp(data, "ID3", 3) == 0) {
        if (data[3] < 2 || data[3] > 4 || ((data[6] | data[7] | data[8] | data[9]) & 0x80) != 0) {
            return false;
        }
        const qsizetype tagSize = (qsizetype{data[6]} << 21) | (qsizetype{data[7]} << 14) |
                                  (qsizetype{data[8]} << 7) | qsizetype{data[9]};
        if (tagSize < 10) {
            return false; // no room for a single frame: not written by a tagger
        }
        const bool hasFooter = (data[5] & 0x10) != 0;
        at = 10 + tagSize + (hasFooter ? 10 : 0);
    }
    const qsizetype start = at;
    std::optional<FrameHeader> first;
    while (at + 4 <= size) {
        const std::optional<FrameHeader> frame = ReadFrameHeader(data + at);
        if (!frame) {
            break;
        }
        if (first && (frame->version != first->version || frame->layer != first->layer ||
                      frame->sampleRate != first->sampleRate)) {
            return false;
        }
        if (!first) {
            first = frame;
        }
        at += frame->length;
    }
    if (!first) {
        return false;
    }
    // After the last frame: the end, a frame cut short by the end, or the tags that players
    // append (ID3v1, APE, Lyrics3).
    const qsizetype end = std::min(at, size);
    const QByteArrayView rest(bytes.constData() + end, size - end);
    if (rest.size() >= 4 && !rest.startsWith("TAG") && !rest.startsWith("APETAGEX") &&
        !rest.startsWith("LYRICSBEGIN")) {
        return false;
    }
    // A file cut short by more than the decoder tolerates: it would say so while seeking.
    if (start + first->length <= size) {
        if (const auto recorded = RecordedStreamBytes(data + start, *first)) {
            const auto near = [](qsizetype actual, std::uint32_t expected) {
                return std::abs(actual - qsizetype{expected}) <= qsizetype{expected} / 100;
            };
            return near(end - start, *recorded) || near(size, *recorded);
        }
    }
    return true;
}

QByteArray ReadSound(const Text& path) {
    // Backslashes become slashes only after decoding: in GBK a backslash byte is also the
    // second byte of some characters, and those must reach the file system intact.
    QString name = DecodeText(path);
    name.replace(u'\\', u'/');
    if (name.isEmpty()) {
        return {}; // QFile would warn about it
    }
    QFile file(name);
    ++gFilesOpened;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestSound) {
        return {};
    }
    QByteArray bytes = file.readAll();
    return IsCleanMp3(bytes) ? bytes : QByteArray();
}

} // namespace

void PlayMp3(std::int32_t playCount, const Text& path) {
    std::lock_guard lock(gLock);
    EndSoundLocked();
    if (playCount == 0 || !EnsureDeviceLocked()) {
        return;
    }
    QByteArray bytes = ReadSound(path);
    if (bytes.isEmpty()) {
        return;
    }
    const SoundLibrary& sdl = *gLibrary;
    SDL_RWops* source = sdl.SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        return;
    }
    Mix_Music* music = sdl.Mix_LoadMUSType_RW(source, MUS_MP3, 1);
    if (music == nullptr) {
        return;
    }
    // SDL_mixer's count is of plays, not repeats, and any negative count loops for good.
    if (sdl.Mix_PlayMusic(music, playCount) != 0) {
        sdl.Mix_FreeMusic(music);
        return;
    }
    gMusic = music;
    gBytes = std::move(bytes);
}

std::uint64_t Mp3FilesOpened() {
    return gFilesOpened.load();
}

void StopMp3() {
    std::lock_guard lock(gLock);
    EndSoundLocked();
}

bool Mp3IsPlaying() {
    std::lock_guard lock(gLock);
    return gMusic != nullptr && gLibrary->Mix_PlayingMusic() != 0;
}

double Mp3Position() {
    std::lock_guard lock(gLock);
    if (gMusic == nullptr || gLibrary->Mix_PlayingMusic() == 0) {
        return -1.0;
    }
    return gLibrary->Mix_GetMusicPosition(gMusic);
}

double Mp3Duration() {
    std::lock_guard lock(gLock);
    if (gMusic == nullptr || gLibrary->Mix_PlayingMusic() == 0) {
        return -1.0;
    }
    return gLibrary->Mix_MusicDuration(gMusic);
}

void ShutDownMp3() {
    std::lock_guard lock(gLock);
    ShutDownLocked();
}

} // namespace platform
