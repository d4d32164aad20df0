/*
 * Settles what a result row will say in one pass over a single generator, so adding, dropping or
 * moving a draw changes the ones after it. The score becomes text early, and that text, not the
 * number, picks the band at the end. The mark's length from the first reading of the box cuts the
 * name out of the second.
 */
#include "QueryDraw.h"

#include "ScoreBands.h"

namespace namescore {

using platform::Text;

// Each pass overwrites the score, so the first loop only moves the generator on: a 98 from its
// branch 1 is lost, and the result lies in 70 to 95.
std::int32_t DrawBiasedScore(platform::RandomGenerator& generator) {
    std::int32_t score = 0;
    for (int i = 0; i < 100; ++i) {
        const std::int32_t k = generator.Between(1, 10);
        score = k == 1 ? generator.Between(96, 100) : generator.Between(70, 95);
    }
    for (int i = 0; i < 100; ++i) {
        const std::int32_t k = generator.Between(1, 10);
        score = k == 2 ? generator.Between(70, 75) : generator.Between(76, 95);
    }
    return score;
}

QueryRow DrawQuery(const BuildSettings& build, const std::vector<platform::TextList>& lists,
                   platform::RandomGenerator& generator, const QueryInput& input) {
    QueryRow row;
    std::int32_t score = 0;
    if (build.draw == ScoreDraw::Biased) {
        score = DrawBiasedScore(generator);
    }

    // The gender mark is the box's last character, whatever its width, so no character is
    // ever cut in half.
    const Text box = input.nameBox();
    const std::int32_t markLength = platform::LastCharacterLength(box);
    const Text mark = platform::RightBytes(box, markLength);
    if (input.markRead) {
        input.markRead();
    }

    input.seed();
    if (build.draw == ScoreDraw::Uniform) {
        score = generator.Between(70, 100);
    }
    row.scoreText = platform::IntegerToText(score) + platform::TextFromUtf8(build.scoreSuffix);

    row.comments.reserve(lists.size());
    for (const platform::TextList& list : lists) {
        const auto size = static_cast<std::int32_t>(list.size());
        // An empty list leaves no index in range and gives an empty text; the entry is still
        // added, since the caller looks comments up by band number.
        const std::int32_t index = generator.Between(1, size);
        row.comments.push_back(
            index >= 1 && index <= size ? list[static_cast<std::size_t>(index - 1)] : Text());
    }

    for (const char* word : {"女", "男"}) {
        if (mark == platform::TextFromUtf8(word)) {
            row.gender = mark;
        }
    }
    const Text again = input.nameBox();
    // The last character goes even when it is no mark: 李明 gives the name 李 and no gender.
    row.name = platform::LeftBytes(again, platform::TextLength(again) - markLength);

    // Each band's test reads the score text afresh; the bands do not overlap.
    for (std::size_t band = 0; band < build.bands.size() && !row.band; ++band) {
        if (BandHolds(build.bands[band], platform::TextToNumber(row.scoreText))) {
            row.band = band;
        }
    }
    return row;
}

} // namespace namescore
