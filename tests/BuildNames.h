// How tests name a build: by its program name in messages and failures, by its letter in the
// names of parameterised tests.
#pragma once

#include "BuildSettings.h"

#include <ostream>
#include <string>
#include <string_view>

namespace namescore {

// In the builds' own namespace, so that GoogleTest finds them by argument-dependent lookup for
// parameters that are builds or pointers to them, and prints "namescore-c", not an address.
inline void PrintTo(const BuildSettings& build, std::ostream* out) {
    *out << build.programName;
}
inline void PrintTo(const BuildSettings* build, std::ostream* out) {
    *out << build->programName;
}

} // namespace namescore

namespace testing_support {

// "namescore-c" -> "c".
inline std::string BuildLetter(std::string_view programName) {
    return std::string(programName.substr(programName.find('-') + 1));
}
inline std::string BuildLetter(const namescore::BuildSettings& build) {
    return BuildLetter(build.programName);
}
inline std::string BuildLetter(const namescore::BuildSettings* build) {
    return BuildLetter(*build);
}

} // namespace testing_support
