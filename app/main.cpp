// One program of the family; the build compiles this file once per program name.
#include "NameScoreApp.h"
#include "builds/Builds.h"

#include <cstdio>

int main(int argc, char** argv) {
    const namescore::BuildSettings* build = namescore::FindBuild(NAMESCORE_PROGRAM);
    if (build == nullptr) {
        std::fprintf(stderr, "%s: no such build\n", NAMESCORE_PROGRAM);
        return 1;
    }
    namescore::NameScoreApp app(*build);
    return platform::StartProgram(argc, argv, [&app] { return app.Entry(); });
}
