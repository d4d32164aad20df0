// Playback tests. They run SDL_mixer's real MP3 decoder against SDL's dummy driver (real-time
// paced, output discarded) or its disk driver (output written to a file), so no sound card is
// needed and nothing is heard.
#include "Sound.h"

#include "Text.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::Text;

const std::string kSound = NAMESCORE_TYPING_SOUND;
const std::string kSoundName = NAMESCORE_TYPING_SOUND_NAME;

Text SoundText() {
    return platform::TextFromUtf8(kSound);
}

std::string WithBackslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool WaitFor(const std::function<bool()>& condition, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

Clock::duration SecondsToDuration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own, named after the process, so tests running side by side share no files.
class ScratchDir {
public:
    ScratchDir()
        : path_(fs::temp_directory_path() /
                ("namescore-sound-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        fs::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    static inline int next_ = 0;
    fs::path path_;
};

// Bytes that hold no MPEG frame sync (no 0xFF byte), so no decoder can find a frame in them.
std::string Junk(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 37 + 11) % 251);
    }
    return bytes;
}

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void AppendBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// Half a second of a loud square wave as 16-bit mono PCM WAV: perfectly playable, but not MP3.
std::string SquareWaveWav() {
    constexpr std::uint32_t rate = 44100;
    constexpr std::uint32_t frames = rate / 2;
    std::string wav = "RIFF";
    AppendLittleEndian(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    AppendLittleEndian(wav, 16, 4);
    AppendLittleEndian(wav, 1, 2); // PCM
    AppendLittleEndian(wav, 1, 2); // mono
    AppendLittleEndian(wav, rate, 4);
    AppendLittleEndian(wav, rate * 2, 4);
    AppendLittleEndian(wav, 2, 2);
    AppendLittleEndian(wav, 16, 2);
    wav += "data";
    AppendLittleEndian(wav, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::int16_t sample = (i / 50) % 2 == 0 ? 20000 : -20000;
        AppendLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

// Sends everything written to stderr (by this thread or the audio threads) to a file until
// destroyed; Text() answers what was written so far.
class StderrCapture {
public:
    explicit StderrCapture(const fs::path& file) : file_(file), saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Text() const {
        std::fflush(stderr);
        return ReadFile(file_);
    }

private:
    fs::path file_;
    int saved_;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // Each test starts from a closed device, so a driver chosen by one never leaks into the next.
    void TearDown() override { platform::ShutDownMp3(); }

    // Starts the typing sound looping and answers its length in seconds.
    static double StartLooping() {
        platform::PlayMp3(-1, SoundText());
        EXPECT_TRUE(platform::Mp3IsPlaying());
        return platform::Mp3Duration();
    }
};

TEST_F(SoundTest, OpensTheDeviceOnlyForTheFirstSoundAndClosesItOnShutDown) {
    platform::ShutDownMp3();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    platform::StopMp3();
    EXPECT_FALSE(platform::Mp3IsPlaying());
    EXPECT_EQ(platform::Mp3Position(), -1.0);
    EXPECT_EQ(platform::Mp3Duration(), -1.0);
    platform::PlayMp3(0, SoundText()); // zero plays need no device
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    platform::PlayMp3(-1, SoundText());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(platform::Mp3IsPlaying());

    platform::ShutDownMp3();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(platform::Mp3IsPlaying());
}

TEST_F(SoundTest, LoopsPastTheEndOfTheFileUntilStopped) {
    const double length = StartLooping();
    // The sound is meant to be a short burst of typing.
    ASSERT_GT(length, 0.8);
    ASSERT_LT(length, 2.5);

    // Watch the position run up and fall back to the start, twice, without the sound ever
    // stopping in between.
    int restarts = 0;
    bool alwaysPlaying = true;
    double last = platform::Mp3Position();
    const bool looped = WaitFor(
        [&] {
            const double now = platform::Mp3Position();
            if (now < 0) {
                alwaysPlaying = false;
                return true;
            }
            if (now < last - length / 2) {
                ++restarts;
            }
            last = now;
            return restarts >= 2;
        },
        SecondsToDuration(3 * length + 3));
    EXPECT_TRUE(alwaysPlaying);
    EXPECT_TRUE(looped) << "restarts seen: " << restarts;

    platform::StopMp3();
    EXPECT_FALSE(platform::Mp3IsPlaying());
    EXPECT_EQ(platform::Mp3Position(), -1.0);
}

TEST_F(SoundTest, PlaysTheFileAsManyTimesAsAsked) {
    for (const std::int32_t count : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "play count " << count);
        // A sound is already looping; the new one must replace it, not wait for it.
        const double length = StartLooping();
        ASSERT_GT(length, 0);

        const auto start = Clock::now();
        platform::PlayMp3(count, SoundText());
        EXPECT_EQ(platform::Mp3IsPlaying(), count != 0);
        ASSERT_TRUE(WaitFor([] { return !platform::Mp3IsPlaying(); },
                            SecondsToDuration(count * length + 3)));
        const double elapsed = SecondsSince(start);
        // The decoder runs a buffer ahead of the output and the dummy device paces itself in whole
        // milliseconds, hence the slack below; a pass more or less is far outside it.
        EXPECT_GT(elapsed, count * length - 0.3);
        EXPECT_LT(elapsed, count * length + 1.0);
    }
}

TEST_F(SoundTest, PlayingAgainStartsFromTheBeginning) {
    const double length = StartLooping();
    ASSERT_GT(length, 0.8);
    ASSERT_TRUE(WaitFor([&] { return platform::Mp3Position() > length / 2; }, 5s));

    // Played again, this time once: the whole file must sound again, not the rest of it.
    platform::PlayMp3(1, SoundText());
    const auto restart = Clock::now();
    EXPECT_TRUE(platform::Mp3IsPlaying());
    EXPECT_LT(platform::Mp3Position(), 0.2);
    ASSERT_TRUE(WaitFor([] { return !platform::Mp3IsPlaying(); }, SecondsToDuration(length + 3)));
    EXPECT_GT(SecondsSince(restart), length - 0.3);
}

TEST_F(SoundTest, StopSilencesAndIsHarmlessWhenAlreadySilent) {
    platform::StopMp3();
    platform::StopMp3();
    EXPECT_FALSE(platform::Mp3IsPlaying());

    StartLooping();
    platform::StopMp3();
    EXPECT_FALSE(platform::Mp3IsPlaying());
    EXPECT_EQ(platform::Mp3Position(), -1.0);
    EXPECT_EQ(platform::Mp3Duration(), -1.0);
    platform::StopMp3();
    // A loop must not come back on its own.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(platform::Mp3IsPlaying());

    // And the device still serves the next sound.
    StartLooping();
}

TEST_F(SoundTest, UnplayableFileIsSilentQuietAndEndsThePreviousSound) {
    const ScratchDir scratch;
    fs::create_directory(scratch.path() / "folder.mp3");
    // The real sound with a stretch in the middle overwritten: it starts well, so only a look
    // at the whole file tells that the decoder would stumble half-way through.
    std::string damaged = ReadFile(kSound);
    ASSERT_GT(damaged.size(), 8000u);
    damaged.replace(damaged.size() / 2, 2000, Junk(2000));
    const struct {
        const char* what;
        fs::path path;
    } cases[] = {
        {"missing file", scratch.path() / "absent.mp3"},
        {"empty file", scratch.Write("empty.mp3", "")},
        {"text", scratch.Write("text.mp3", std::string(200, 'x') + "\nnot a sound\n")},
        {"junk bytes", scratch.Write("junk.mp3", Junk(std::size_t{64} * 1024))},
        {"ID3 tag over junk", scratch.Write("tagged.mp3", std::string("ID3\x03\0\0\0\0\0\0", 10) +
                                                              Junk(std::size_t{64} * 1024))},
        {"WAV named .mp3", scratch.Write("square.mp3", SquareWaveWav())},
        {"damaged in the middle", scratch.Write("damaged.mp3", damaged)},
        // Beyond the decoder's tolerance of the length the encoder recorded.
        {"cut off after 60%",
         scratch.Write("cut.mp3", ReadFile(kSound).substr(0, fs::file_size(kSound) * 3 / 5))},
        {"folder", scratch.path() / "folder.mp3"},
        {"empty path", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartLooping();
        const StderrCapture capture(scratch.path() / "stderr.txt");
        platform::PlayMp3(-1, platform::TextFromUtf8(c.path.string()));
        EXPECT_FALSE(platform::Mp3IsPlaying());
        EXPECT_EQ(platform::Mp3Position(), -1.0);
        std::this_thread::sleep_for(150ms);
        EXPECT_FALSE(platform::Mp3IsPlaying());
        EXPECT_EQ(capture.Text(), "");
    }
}

// What taggers and a cut-off download do to an MP3 must not make it unplayable, nor noisy.
TEST_F(SoundTest, PlaysTheSoundWithTagsOrItsLastFrameCut) {
    const ScratchDir scratch;
    const std::string sound = ReadFile(kSound);
    // ID3v2.3: header with a 7-bit-per-byte size, one title frame, then zero padding.
    const std::string title = std::string("\0typing", 7);
    std::string frames = "TIT2";
    AppendBigEndian(frames, static_cast<std::uint32_t>(title.size()), 4);
    frames += std::string(2, '\0') + title + std::string(15, '\0');
    std::string id3v2 = std::string("ID3\x03\0\0", 6);
    for (const int shift : {21, 14, 7, 0}) {
        id3v2.push_back(static_cast<char>((frames.size() >> shift) & 0x7F));
    }
    id3v2 += frames;
    const std::string id3v1 = "TAG" + std::string(125, ' ');

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"ID3v2 in front", id3v2 + sound},
        {"ID3v1 behind", sound + id3v1},
        {"both", id3v2 + sound + id3v1},
        // Within the decoder's tolerance of the length the encoder recorded.
        {"last frame cut in half", sound.substr(0, sound.size() - 150)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = scratch.Write("variant.mp3", c.bytes);
        const StderrCapture capture(scratch.path() / "stderr.txt");
        // Once through to the end, where a decoder meets the cut and the trailing tag.
        platform::PlayMp3(1, platform::TextFromUtf8(file.string()));
        EXPECT_TRUE(platform::Mp3IsPlaying());
        const double length = platform::Mp3Duration();
        EXPECT_GT(length, 0.8);
        EXPECT_TRUE(
            WaitFor([] { return !platform::Mp3IsPlaying(); }, SecondsToDuration(length + 3)));
        EXPECT_EQ(capture.Text(), "");
    }
}

TEST_F(SoundTest, FindsTheFileWhateverCharactersItsFolderHolds) {
    // In GBK the second byte of 乗 is a backslash; turning backslashes into slashes byte by byte
    // would cut it in half. The emoji is outside GBK and needs GB18030's four-byte form.
    ASSERT_NE(platform::TextFromUtf8("乗").find('\\'), Text::npos);
    const ScratchDir scratch;
    const fs::path folder = scratch.path() / "😀 乗数 音效" / "子目录";
    fs::create_directories(folder);
    fs::copy_file(kSound, folder / kSoundName);

    const std::string dir = folder.string();
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"folder, then a backslash and the name", dir + "\\" + kSoundName},
        {"backslashes throughout", WithBackslashes(dir) + "\\" + kSoundName},
        {"slashes throughout", dir + "/" + kSoundName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::StopMp3();
        platform::PlayMp3(-1, platform::TextFromUtf8(c.path));
        EXPECT_TRUE(platform::Mp3IsPlaying());
        EXPECT_GT(platform::Mp3Duration(), 0.8);
    }
}

TEST_F(SoundTest, TheBuildPutsTheSoundBesideTheProgram) {
    const fs::path programDir = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path beside = programDir / kSoundName;
    ASSERT_TRUE(fs::exists(beside)) << beside;
    const std::string bytes = ReadFile(beside);
    EXPECT_EQ(bytes.size(), fs::file_size(kSound));
    EXPECT_TRUE(bytes == ReadFile(kSound));

    // The path formed the way the programs form it: their folder, then "\打字声.mp3" in GBK.
    platform::PlayMp3(-1, platform::TextFromUtf8(programDir.string()) +
                              platform::TextFromUtf8("\\" + kSoundName));
    EXPECT_TRUE(platform::Mp3IsPlaying());
}

TEST_F(SoundTest, TheDecodedSoundReachesTheDevice) {
    const ScratchDir scratch;
    const fs::path output = scratch.path() / "output.raw";
    const fs::path junk = scratch.Write("junk.mp3", Junk(4096));
    const struct {
        const char* what;
        std::string path;
        bool audible;
    } cases[] = {
        {"typing sound", kSound, true},
        // The device runs but is fed silence: proves that the audible case measures the sound
        // and not, say, noise from the driver.
        {"junk", junk.string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ShutDownMp3();
        fs::remove(output);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        platform::PlayMp3(-1, platform::TextFromUtf8(c.path));
        EXPECT_EQ(platform::Mp3IsPlaying(), c.audible);
        std::this_thread::sleep_for(700ms);
        platform::ShutDownMp3(); // closes the file

        const std::string bytes = ReadFile(output);
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        // 0.7 s of 44.1 kHz stereo is about 60000 samples; the device must really have run.
        ASSERT_GT(samples.size(), 20000u);
        int peak = 0;
        std::size_t loud = 0;
        for (const std::int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            loud += std::abs(static_cast<int>(s)) > 1000 ? 1 : 0;
        }
        if (c.audible) {
            EXPECT_GT(peak, 8000);
            // Key clicks are short; still, a fair share of the samples carries them.
            EXPECT_GT(loud, samples.size() / 100);
        } else {
            EXPECT_EQ(peak, 0);
        }
    }
    unsetenv("SDL_DISKAUDIOFILE");
}

// Playback runs in a probe process whose every byte of output is captured and whose exit
// status tells whether the device was closed when it ended.
TEST_F(SoundTest, PrintsNothingEvenWithoutADeviceAndClosesTheDeviceAtExit) {
    const ScratchDir scratch;
    const fs::path junk = scratch.Write("junk.mp3", Junk(4096));
    const fs::path missing = scratch.path() / "absent.mp3";

    // No device anywhere: ALSA reads an empty configuration (so not even "default" exists),
    // and the sound servers' sockets and devices point at nothing.
    const fs::path runtimeDir = scratch.path() / "run";
    fs::create_directory(runtimeDir);
    const fs::path emptyConfig = scratch.Write("asound.conf", "");
    const QString nowhere = QString::fromStdString((scratch.path() / "nowhere").string());
    QProcessEnvironment noDevice = QProcessEnvironment::systemEnvironment();
    noDevice.remove("SDL_AUDIODRIVER");
    noDevice.insert("ALSA_CONFIG_PATH", QString::fromStdString(emptyConfig.string()));
    noDevice.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtimeDir.string()));
    noDevice.insert("PULSE_SERVER", "unix:" + nowhere);
    noDevice.insert("PIPEWIRE_REMOTE", nowhere);
    noDevice.insert("AUDIODEV", nowhere);
    noDevice.insert("AUDIODEVICE", nowhere);

    QProcessEnvironment dummy = QProcessEnvironment::systemEnvironment();
    dummy.insert("SDL_AUDIODRIVER", "dummy");
    // SDL announces the disk driver on stderr unless told otherwise.
    QProcessEnvironment disk = QProcessEnvironment::systemEnvironment();
    disk.insert("SDL_AUDIODRIVER", "disk");
    disk.insert("SDL_DISKAUDIOFILE", QString::fromStdString((scratch.path() / "out.raw").string()));

    // The sound libraries are loaded at the first sound; where they cannot be, that is no
    // device too. The dynamic loader looks in LD_LIBRARY_PATH first, so a folder there can hold
    // a mixer that is no library at all, or a library (SDL itself) without the mixer's functions.
    const auto mixerIn = [&](const char* folder, const fs::path& standIn) {
        QProcessEnvironment environment = dummy;
        fs::create_directory(scratch.path() / folder);
        const fs::path mixer = scratch.path() / folder / "libSDL2_mixer-2.0.so.0";
        if (standIn.empty()) {
            std::ofstream(mixer, std::ios::binary) << "not a library\n";
        } else {
            fs::copy_file(standIn, mixer);
        }
        environment.insert("LD_LIBRARY_PATH", QString::fromStdString(mixer.parent_path().string()));
        return environment;
    };
    Dl_info sdlInfo{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&SDL_WasInit), &sdlInfo), 0);
    const QProcessEnvironment noMixer = mixerIn("no-mixer", {});
    const QProcessEnvironment sdlAsMixer = mixerIn("sdl-as-mixer", sdlInfo.dli_fname);

    constexpr int kPlaying = 0;
    constexpr int kSilent = 1;
    const struct {
        const char* what;
        const QProcessEnvironment& environment;
        std::string path;
        int exitCode;
    } cases[] = {
        {"no device", noDevice, kSound, kSilent},
        {"no device, missing file", noDevice, missing.string(), kSilent},
        // The probe does play when there is a device, so its silence above is the device's.
        {"dummy device", dummy, kSound, kPlaying},
        {"dummy device, junk", dummy, junk.string(), kSilent},
        {"dummy device, missing file", dummy, missing.string(), kSilent},
        {"disk device", disk, kSound, kPlaying},
        {"dummy device, mixer not a library", noMixer, kSound, kSilent},
        {"dummy device, mixer without its functions", sdlAsMixer, kSound, kSilent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess probe;
        probe.setProcessEnvironment(c.environment);
        probe.start(NAMESCORE_SOUND_PROBE, {QString::fromStdString(c.path), "400"});
        ASSERT_TRUE(probe.waitForStarted(10000));
        ASSERT_TRUE(probe.waitForFinished(30000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), c.exitCode);
        EXPECT_EQ(probe.readAllStandardOutput().toStdString(), "");
        EXPECT_EQ(probe.readAllStandardError().toStdString(), "");
    }
}

} // namespace
