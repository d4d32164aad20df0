// Every program started as a user would start it, without a display it can open: one line on
// standard error naming the display, a non-zero exit status and no crash. On Qt's offscreen
// platform no display is needed, and the program runs as before.
#include "BuildNames.h"
#include "builds/Builds.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace namescore;

// An X display number that no server on this machine holds: a server keeps a lock file for
// its number while it runs.
std::string FreeDisplay() {
    for (int n = 4711; n < 5711; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
            return ":" + std::to_string(n);
        }
    }
    return ":5711";
}

// The environment of a desktop session that names no display and no platform; each case adds
// what it sets.
QProcessEnvironment Bare() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    environment.insert("SDL_AUDIODRIVER", "dummy");
    return environment;
}

struct Outcome {
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    bool stillRunning = false;
    std::string out;
    std::string err;
};

// Starts the program and waits until it exits, or for `aliveMs` when it is expected to stay
// up, after which it is ended.
Outcome Start(const BuildSettings& build, const QProcessEnvironment& environment,
              const QStringList& arguments, int aliveMs) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NAMESCORE_BIN_DIR "/") + QString::fromStdString(build.programName),
                  arguments);
    Outcome run;
    if (!program.waitForStarted(10000)) {
        ADD_FAILURE() << "could not start " << build.programName;
        return run;
    }
    if (!program.waitForFinished(aliveMs > 0 ? aliveMs : 20000)) {
        run.stillRunning = true;
        program.kill();
        program.waitForFinished(10000);
    }
    run.status = program.exitStatus();
    run.code = program.exitCode();
    run.out = program.readAllStandardOutput().toStdString();
    run.err = program.readAllStandardError().toStdString();
    return run;
}

struct NoDisplayCase {
    const char* what;
    std::optional<std::string> display;  // DISPLAY, unset when empty
    std::optional<std::string> platform; // QT_QPA_PLATFORM, unset when empty
    QStringList arguments;
    std::string named; // what the line says of the display
};

class StartUp : public ::testing::TestWithParam<const BuildSettings*> {};

TEST_P(StartUp, WithoutADisplayItSaysWhichInOneLineAndExitsWithoutACrash) {
    const BuildSettings& build = *GetParam();
    const std::string nothing = FreeDisplay();
    const NoDisplayCase cases[] = {
        {"no DISPLAY, xcb named", std::nullopt, "xcb", {}, "DISPLAY is not set"},
        {"no DISPLAY, no platform named", std::nullopt, std::nullopt, {}, "DISPLAY is not set"},
        {"an empty DISPLAY", "", std::nullopt, {}, "DISPLAY is not set"},
        {"DISPLAY at no server", nothing, std::nullopt, {}, "\"" + nothing + "\""},
        {"DISPLAY at no server, xcb with options",
         nothing,
         "xcb:nograb",
         {},
         "\"" + nothing + "\""},
        {"DISPLAY that is no display name", "no display here", "xcb", {}, "\"no display here\""},
        {"-display at no server",
         std::nullopt,
         std::nullopt,
         {"-display", QString::fromStdString(nothing)},
         "\"" + nothing + "\""},
    };
    for (const NoDisplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = Bare();
        if (c.display) {
            environment.insert("DISPLAY", QString::fromStdString(*c.display));
        }
        if (c.platform) {
            environment.insert("QT_QPA_PLATFORM", QString::fromStdString(*c.platform));
        }
        const Outcome run = Start(build, environment, c.arguments, 0);
        ASSERT_FALSE(run.stillRunning);
        EXPECT_EQ(run.status, QProcess::NormalExit) << "no abort, no core dump";
        EXPECT_NE(run.code, 0);
        EXPECT_EQ(run.out, "");
        // One line: the program, then what it could not open.
        EXPECT_TRUE(run.err.ends_with("\n") && run.err.find('\n') == run.err.size() - 1) << run.err;
        EXPECT_TRUE(run.err.starts_with(NAMESCORE_BIN_DIR "/" + build.programName + ": "))
            << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
    }
}

TEST_P(StartUp, OnTheOffscreenPlatformItRunsWithoutADisplay) {
    const BuildSettings& build = *GetParam();
    QProcessEnvironment named = Bare();
    named.insert("QT_QPA_PLATFORM", "offscreen");
    const struct {
        const char* what;
        QProcessEnvironment environment;
        QStringList arguments;
    } cases[] = {
        {"QT_QPA_PLATFORM=offscreen", named, {}},
        {"-platform offscreen", Bare(), {"-platform", "offscreen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = Start(build, c.environment, c.arguments, 1500);
        EXPECT_TRUE(run.stillRunning) << "exited with " << run.code << ": " << run.err;
        EXPECT_EQ(run.err.find("cannot open"), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, StartUp, ::testing::ValuesIn(AllBuilds()),
                         [](const ::testing::TestParamInfo<const BuildSettings*>& param) {
                             return testing_support::BuildLetter(param.param);
                         });

} // namespace
