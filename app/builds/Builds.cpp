/*
 * Collects the builds' addresses in one table and finds builds and controls by a linear search in
 * which the first match wins.
 */
#include "Builds.h"

namespace namescore {

// The table is filled once, on the first call, and holds addresses, so the builds must outlive it.
const std::vector<const BuildSettings*>& AllBuilds() {
    static const std::vector<const BuildSettings*> builds{
        &NamescoreA(), &NamescoreB(), &NamescoreC(), &NamescoreD(),
        &NamescoreE(), &NamescoreF(), &NamescoreG()};
    return builds;
}

const BuildSettings* FindBuild(std::string_view programName) {
    for (const BuildSettings* build : AllBuilds()) {
        if (build->programName == programName) {
            return build;
        }
    }
    return nullptr;
}

const platform::ControlDef* FindControl(const BuildSettings& build, std::int32_t number) {
    for (const platform::ControlDef& control : build.window.controls) {
        if (control.number == number) {
            return &control;
        }
    }
    return nullptr;
}

} // namespace namescore
