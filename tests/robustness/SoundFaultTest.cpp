// The three programs with a typing sound, run with a sound file beside them that cannot be
// played, and with no audio device at all: silent, nothing printed, and every query and
// keystroke as with a good sound. This test program has a folder of its own and writes each
// kind of bad file there in turn, so its cases run in one process, one after another.
#include "AppHarness.h"
#include "RowChecks.h"
#include "Sound.h"
#include "builds/Builds.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace namescore;
using testing_support::AppHarness;
using testing_support::ExpectComplete;

QString Beside() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/打字声.mp3");
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything written to standard error, by any thread, while it lives.
class StderrCapture {
public:
    explicit StderrCapture(const QString& file) : m_file(file), m_saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int fd = open(file.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Text() const {
        std::fflush(stderr);
        return ReadAll(m_file).toStdString();
    }

private:
    QString m_file;
    int m_saved;
};

enum class Device { Present, Missing };

// One program through what a user does: types a name (which starts the sound in the build that
// plays it while typing), queries with pauses of 40 ms, and looks at the row.
void TypeAndQuery(const BuildSettings& build, bool soundExpected, Device device = Device::Present) {
    SCOPED_TRACE(build.programName);
    AppHarness h(build);
    const std::uint64_t opened = platform::Mp3FilesOpened();
    h.SetContent(kDelayBox, "40");
    h.SetContent(kNameBox, "");
    h.Type(kNameBox, "张三男");
    if (build.sound == TypingSound::WhileTyping) {
        EXPECT_EQ(platform::Mp3IsPlaying(), soundExpected) << "typing started the sound";
    }
    bool playingInPause = !soundExpected;
    h.At(20, [&] { playingInPause = platform::Mp3IsPlaying(); });
    const qint64 elapsed = h.Query();
    if (build.sound == TypingSound::DuringQuery) {
        EXPECT_EQ(playingInPause, soundExpected);
    } else {
        EXPECT_FALSE(playingInPause) << "the press silenced it";
    }
    if (device == Device::Present) {
        EXPECT_GT(platform::Mp3FilesOpened(), opened) << "the file was looked for";
    }
    EXPECT_FALSE(platform::Mp3IsPlaying()) << "silent after the query";
    const auto stages = static_cast<qint64>(build.statusStages.size());
    EXPECT_GE(elapsed, 40 * stages);
    EXPECT_LT(elapsed, 40 * stages + 2000);
    ASSERT_EQ(h.RowCount(), 1);
    ExpectComplete(h, 0, QStringLiteral("张三"), QStringLiteral("男"));
    const QString box = qobject_cast<QLineEdit*>(h.Window().ControlWidget(kNameBox))->text();
    EXPECT_TRUE(box ==
                (build.nameBox == NameBoxAfterQuery::Kept ? QStringLiteral("张三男") : QString()));
}

const BuildSettings* const kSoundBuilds[] = {&NamescoreC(), &NamescoreD(), &NamescoreE()};

TEST(SoundFaults, BadFilesAndNoDeviceAreSilentQuietAndLeaveQueriesAsTheyWere) {
    ASSERT_FALSE(QFile::exists(Beside())) << "this test needs a folder of its own";
    const QByteArray good = ReadAll(QStringLiteral(NAMESCORE_TYPING_SOUND));
    ASSERT_GT(good.size(), 8000);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const StderrCapture capture(scratch.filePath(QStringLiteral("stderr.txt")));

    // No device anywhere: SDL picks its driver afresh at the first sound after a shut-down, and
    // finds ALSA with an empty configuration and the sound servers' sockets pointing at
    // nothing. It comes first, before anything in this process has read ALSA's configuration.
    {
        SCOPED_TRACE("no audio device, the good sound beside the program");
        QFile::copy(QStringLiteral(NAMESCORE_TYPING_SOUND), Beside());
        QFile(scratch.filePath(QStringLiteral("asound.conf"))).open(QIODevice::WriteOnly);
        QDir(scratch.path()).mkdir(QStringLiteral("run"));
        const QString nowhere = scratch.filePath(QStringLiteral("nowhere"));
        const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
        platform::ShutDownMp3();
        qunsetenv("SDL_AUDIODRIVER");
        qputenv("ALSA_CONFIG_PATH", scratch.filePath(QStringLiteral("asound.conf")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", scratch.filePath(QStringLiteral("run")).toLocal8Bit());
        qputenv("PULSE_SERVER", ("unix:" + nowhere).toLocal8Bit());
        for (const char* name : {"PIPEWIRE_REMOTE", "AUDIODEV", "AUDIODEVICE"}) {
            qputenv(name, nowhere.toLocal8Bit());
        }
        for (const BuildSettings* build : kSoundBuilds) {
            TypeAndQuery(*build, false, Device::Missing);
        }
        platform::ShutDownMp3();
        qputenv("SDL_AUDIODRIVER", saved.isEmpty() ? QByteArray("dummy") : saved);
        QFile::remove(Beside());
    }

    // A good sound on SDL's dummy driver: the programs do play it, so the silence below is the
    // files' own.
    QFile::copy(QStringLiteral(NAMESCORE_TYPING_SOUND), Beside());
    for (const BuildSettings* build : kSoundBuilds) {
        SCOPED_TRACE("the good sound");
        TypeAndQuery(*build, true);
    }
    QFile::remove(Beside());

    QByteArray junk(qsizetype{64} * 1024, '\0');
    for (int i = 0; i < junk.size(); ++i) {
        junk[i] = static_cast<char>((i * 37 + 11) % 251); // no 0xFF, so no frame sync
    }
    const struct {
        const char* what;
        std::function<void()> make;
    } faults[] = {
        {"no file", [] {}},
        {"an empty file", [] { QFile(Beside()).open(QIODevice::WriteOnly); }},
        {"junk bytes",
         [&] {
             QFile file(Beside());
             file.open(QIODevice::WriteOnly);
             file.write(junk);
         }},
        {"an ID3 tag over junk",
         [&] {
             QFile file(Beside());
             file.open(QIODevice::WriteOnly);
             file.write(QByteArray("ID3\x03\0\0\0\0\0\0", 10) + junk);
         }},
        {"the sound cut off after its first tenth",
         [&] {
             QFile file(Beside());
             file.open(QIODevice::WriteOnly);
             file.write(good.left(good.size() / 10));
         }},
        {"a folder of that name", [] { QDir().mkdir(Beside()); }},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        fault.make();
        for (const BuildSettings* build : kSoundBuilds) {
            TypeAndQuery(*build, false);
        }
        QFile::remove(Beside());
        QDir().rmdir(Beside());
    }
    EXPECT_EQ(capture.Text(), "") << "nothing printed";
}

} // namespace
