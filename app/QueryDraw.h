// The query's draw, free of widgets: from a build's settings, its comment lists and what the
// name box holds, the texts that the query's finished row shows. It reads and writes no
// control: the name box comes in through a reader, called where the query reads the box, and
// the generator and its seeding come from the caller, so a test can fix both.
//
// The order of draws decides every result, so it is a contract that tests hold:
//   1. A build with the biased draw draws its score first of all, before the name box is read:
//      a hundred times a branch number from 1 to 10 and then a score, 96 to 100 on branch 1
//      and 70 to 95 on any other; then a hundred times a branch number and a score, 70 to 75
//      on branch 2 and 76 to 95 on any other. The last score stands: 400 numbers in all.
//   2. The name box is read for its last character, the gender mark.
//   3. The generator is seeded, at every query.
//   4. A build with the uniform draw draws its score from 70 to 100; the biased draw draws
//      nothing here.
//   5. One comment is picked from every band's list, in band order, by a draw from 1 to the
//      list's length; a list of one text takes no number.
//   6. The name box is read again, and the name is all of it but the mark.
// Nothing else draws. A biased score therefore comes from the state that the previous query's
// seeding left, and the first query of a run, on the generator's starting state, shows 93.
#pragma once

#include "BuildSettings.h"
#include "Random.h"
#include "Text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace namescore {

struct QueryInput {
    std::function<platform::Text()> nameBox; // the name box's content, read twice
    std::function<void()> seed;              // seeds the generator
    std::function<void()> markRead;          // runs right after the mark is read; may be empty
};

// What the finished row shows, but for its colours, which the row writer reads as it writes.
struct QueryRow {
    platform::Text gender; // 男, 女 or empty
    platform::Text name;
    platform::Text scoreText;             // the score's digits and the build's suffix
    std::vector<platform::Text> comments; // the comment picked from each band's list
    std::optional<std::size_t> band;      // the band whose test holds the score text
};

// The biased score: the two loops of the contract's first step.
std::int32_t DrawBiasedScore(platform::RandomGenerator& generator);

// The whole draw, in the order of the contract above.
QueryRow DrawQuery(const BuildSettings& build, const std::vector<platform::TextList>& lists,
                   platform::RandomGenerator& generator, const QueryInput& input);

} // namespace namescore
