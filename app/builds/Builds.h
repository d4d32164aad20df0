// The seven programs, each a BuildSettings value defined in a file of its own.
#pragma once

#include "../BuildSettings.h"

#include <string_view>
#include <vector>

namespace namescore {

const BuildSettings& NamescoreA();

// Every build, in the order a to g.
const std::vector<const BuildSettings*>& AllBuilds();
// The build of that program name ("namescore-a"), or null.
const BuildSettings* FindBuild(std::string_view programName);

} // namespace namescore
