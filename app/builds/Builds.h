// The seven programs, each a BuildSettings value defined in a file of its own.
#pragma once

#include "../BuildSettings.h"

#include <string_view>
#include <vector>

namespace namescore {

const BuildSettings& NamescoreA();
const BuildSettings& NamescoreB();
const BuildSettings& NamescoreC();
const BuildSettings& NamescoreD();
const BuildSettings& NamescoreE();
const BuildSettings& NamescoreF();
const BuildSettings& NamescoreG();

// Every build, in the order a to g.
const std::vector<const BuildSettings*>& AllBuilds();
// The build of that program name ("namescore-a"), or null.
const BuildSettings* FindBuild(std::string_view programName);
// The control of that number in the build's window definition, or null.
const platform::ControlDef* FindControl(const BuildSettings& build, std::int32_t number);

} // namespace namescore
