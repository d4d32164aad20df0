// namescore-g: window and settings still to be written; until then it runs namescore-a's.
#include "Builds.h"

namespace namescore {

const BuildSettings& NamescoreG() {
    static const BuildSettings build = [] {
        BuildSettings b = NamescoreA();
        b.programName = "namescore-g";
        return b;
    }();
    return build;
}

} // namespace namescore
