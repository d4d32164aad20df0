// The colour picker, driven through real mouse and key events on shown widgets.
#include "kit/ColorPickEx.h"

#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::Argb;
using platform::ColorPickEx;

// Maps fractions of an area to a pixel inside it. Scaling by width - 1 and height - 1 keeps 1.0 on
// the last column or row: in an area 101 wide starting at x = 10, 0.5 gives 60 and 1.0 gives 110,
// which is area.right().
QPoint At(const QRect& area, double across, double down) {
    return {area.left() + static_cast<int>(std::lround(across * (area.width() - 1))),
            area.top() + static_cast<int>(std::lround(down * (area.height() - 1)))};
}

// Renders the widget afresh through grab(), so the result reflects the picker's present state
// without waiting for a paint event. The widget position is used directly as an image pixel, which
// assumes a device pixel ratio of 1.
Argb PixelAt(ColorPickEx& picker, QPoint position) {
    return static_cast<Argb>(picker.grab().toImage().pixel(position));
}

// Channels are unpacked from 0xAARRGGBB: 0xFF1C7ED6 gives red 0x1C = 28, green 0x7E = 126 and blue
// 0xD6 = 214.
int Red(Argb c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
int Green(Argb c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(Argb c) {
    return static_cast<int>(c & 0xFF);
}

// Takes the first argument of each recorded signal, in the order raised, so an index here is the
// index of the signal.
std::vector<Argb> Emitted(const QSignalSpy& spy) {
    std::vector<Argb> colours;
    for (const QList<QVariant>& arguments : spy) {
        colours.push_back(arguments.at(0).value<Argb>());
    }
    return colours;
}

// Fractions of the field, kept off its black bottom edge (where every point is black) and off
// the bottom-left corner where the marker of the initial black sits.
const std::vector<std::pair<double, double>> kFieldPoints = {
    {0.1, 0.1}, {0.5, 0.2}, {0.9, 0.1}, {0.3, 0.6}, {0.8, 0.5}, {0.6, 0.85}, {0.95, 0.9},
};

// Runs each test at every instantiated size with a fresh picker. The tests that count signals rely
// on it starting as opaque black, so that their first pick is a change.
class ColorPickExAtSize : public ::testing::TestWithParam<QSize> {
protected:
    // The size is set before showing, so the parts are laid out for the parameter. If the window
    // is never exposed, the fatal assertion keeps the test body from running.
    void SetUp() override {
        picker.resize(GetParam());
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    }

    // Sends press and release synchronously at one widget position, so signal counts and Colour()
    // can be checked as soon as it returns.
    void Click(QPoint position) { QTest::mouseClick(&picker, Qt::LeftButton, {}, position); }

    ColorPickEx picker{nullptr};
};

TEST_P(ColorPickExAtSize, PartsFitInsideTheRectangleWithoutOverlapping) {
    std::vector<QRect> parts = {picker.FieldRect(), picker.HueStripRect(), picker.SwatchRect()};
    for (std::size_t i = 0; i < ColorPickEx::kPresets.size(); ++i) {
        parts.push_back(picker.PresetRect(i));
    }
    // In a failure trace, index 0 is the field, 1 the hue strip, 2 the swatch, and 3 onwards the
    // presets in order. Starting j at i + 1 compares each pair once and no part with itself.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(parts[i].isEmpty());
        EXPECT_TRUE(picker.rect().contains(parts[i]));
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(parts[i].intersects(parts[j])) << "with part " << j;
        }
    }
    // The field is the chooser's main part.
    EXPECT_GT(picker.FieldRect().width(), picker.width() * 3 / 4);
    // The bounds use integer division: at a height of 128 the limit is 85, so the field needs at
    // least 86 rows.
    EXPECT_GT(picker.FieldRect().height(), picker.height() * 2 / 3);
}

TEST_P(ColorPickExAtSize, FieldClicksYieldDistinctOpaqueColoursOneSignalEach) {
    QSignalSpy spy(&picker, &ColorPickEx::ColourChanged);
    std::set<Argb> seen;
    for (const auto& [across, down] : kFieldPoints) {
        SCOPED_TRACE(testing::Message() << across << ", " << down);
        const int before = static_cast<int>(spy.count());
        Click(At(picker.FieldRect(), across, down));
        // Fatal, because last() below must not be called on an empty spy. Counting from `before`
        // also catches a click that signals twice, on press and on release.
        ASSERT_EQ(spy.count(), before + 1);
        const Argb emitted = spy.last().at(0).value<Argb>();
        EXPECT_EQ(emitted, picker.Colour());
        EXPECT_EQ(emitted >> 24, 0xFFu);
        seen.insert(emitted);
    }
    // The set collapses duplicates, so the sizes match only if no two points gave the same colour.
    EXPECT_EQ(seen.size(), kFieldPoints.size());
}

TEST_P(ColorPickExAtSize, ClickingThePickedPointAgainRaisesNothing) {
    QSignalSpy spy(&picker, &ColorPickEx::ColourChanged);
    const QPoint point = At(picker.FieldRect(), 0.4, 0.3);
    Click(point);
    const Argb picked = picker.Colour();
    Click(point);
    // The single signal belongs to the first click, which left the initial black; the second finds
    // the colour already set.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(picker.Colour(), picked);
}

TEST_P(ColorPickExAtSize, FieldShowsTheColourAPressThereYields) {
    // Each click leaves the marker behind, so the next point must lie clear of it. Consecutive
    // points differ by at least 0.35 of the field in one direction; keep such a gap when adding
    // points.
    for (const auto& [across, down] : kFieldPoints) {
        SCOPED_TRACE(testing::Message() << across << ", " << down);
        const QPoint point = At(picker.FieldRect(), across, down);
        // Sample before the press moves the marker over the point.
        const Argb shown = PixelAt(picker, point);
        Click(point);
        EXPECT_EQ(picker.Colour(), shown);
    }
}

TEST_P(ColorPickExAtSize, DragPicksAlongTheWayAndKeepsPickingOutsideTheField) {
    QSignalSpy spy(&picker, &ColorPickEx::ColourChanged);
    const QRect field = picker.FieldRect();
    QTest::mousePress(&picker, Qt::LeftButton, {}, At(field, 0.2, 0.2));
    QTest::mouseMove(&picker, At(field, 0.5, 0.4));
    QTest::mouseMove(&picker, At(field, 0.8, 0.3));
    const Argb inside = picker.Colour();
    // Far right of the widget clamps to full saturation at the same height.
    QTest::mouseMove(&picker, QPoint(picker.width() + 40, At(field, 0.0, 0.3).y()));
    const Argb clamped = picker.Colour();
    // Below the widget is the black edge.
    QTest::mouseMove(&picker, QPoint(field.center().x(), picker.height() + 40));
    QTest::mouseRelease(&picker, Qt::LeftButton, {}, QPoint(field.center().x(), picker.height()));

    const std::vector<Argb> emitted = Emitted(spy);
    // One signal for the press and one for each of the four moves. The release adds none, since it
    // too lies below the field and leaves the colour black.
    ASSERT_EQ(emitted.size(), 5u);
    for (std::size_t i = 1; i < emitted.size(); ++i) {
        EXPECT_NE(emitted[i], emitted[i - 1]) << i;
    }
    // Index 0 is the press and 1 and 2 are the moves inside the field, so 2 matches the colour
    // read after the second move.
    EXPECT_EQ(emitted[2], inside);
    // Sampled only now, when the marker has gone to the bottom edge; during the clamped pick it
    // lay over this very point.
    EXPECT_EQ(clamped, PixelAt(picker, At(field, 1.0, 0.3)));
    EXPECT_EQ(picker.Colour(), 0xFF000000u);
    EXPECT_EQ(emitted.back(), picker.Colour());

    // Once released, moving picks nothing.
    QTest::mouseMove(&picker, At(field, 0.5, 0.5));
    EXPECT_EQ(spy.count(), 5);
}

TEST_P(ColorPickExAtSize, HueStripChangesTheHueOfTheField) {
    QSignalSpy spy(&picker, &ColorPickEx::ColourChanged);
    const QRect field = picker.FieldRect();
    // Strongly saturated and bright, so a new hue must give a new colour. On the black bottom edge
    // a hue change would not show.
    const QPoint vivid = At(field, 0.9, 0.1);
    Click(vivid);
    std::set<Argb> seen = {picker.Colour()};
    for (double down : {0.2, 0.4, 0.6, 0.8}) {
        SCOPED_TRACE(down);
        const int before = static_cast<int>(spy.count());
        Click(At(picker.HueStripRect(), 0.5, down));
        ASSERT_EQ(spy.count(), before + 1);
        EXPECT_EQ(spy.last().at(0).value<Argb>(), picker.Colour());
        seen.insert(picker.Colour());
        // The field now shows the new hue: a point elsewhere in it picks what it shows.
        const QPoint other = At(field, 0.5, 0.5);
        // Read while the marker is still at `vivid`, so it does not cover the sampled point.
        const Argb shown = PixelAt(picker, other);
        Click(other);
        EXPECT_EQ(picker.Colour(), shown);
        // Back to the vivid point, so the next hue is compared at the same place. These extra
        // clicks raise signals too, which is why `before` is taken anew in each round.
        Click(vivid);
    }
    // Four strip positions plus the colour picked at the starting hue.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_P(ColorPickExAtSize, PresetYieldsExactlyItsColour) {
    for (std::size_t i = 0; i < ColorPickEx::kPresets.size(); ++i) {
        const Argb preset = ColorPickEx::kPresets[i];
        SCOPED_TRACE(testing::Message() << std::hex << preset);
        Click(At(picker.FieldRect(), 0.5, 0.5)); // a colour no preset has
        // Created after the field click, so that the click's own signal is not counted against the
        // preset.
        QSignalSpy spy(&picker, &ColorPickEx::ColourChanged);
        Click(picker.PresetRect(i).center());
        EXPECT_EQ(picker.Colour(), preset);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).value<Argb>(), preset);
        Click(picker.PresetRect(i).center());
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_P(ColorPickExAtSize, SwatchShowsTheCurrentColour) {
    const QPoint swatch = picker.SwatchRect().center();
    EXPECT_EQ(PixelAt(picker, swatch), 0xFF000000u);
    picker.SetColour(0xFF1C7ED6);
    EXPECT_EQ(PixelAt(picker, swatch), 0xFF1C7ED6u);
    Click(At(picker.FieldRect(), 0.7, 0.3));
    EXPECT_EQ(PixelAt(picker, swatch), picker.Colour());
    Click(picker.PresetRect(5).center());
    // Ties this test to the order of kPresets: the preset at index 5 must be this orange.
    EXPECT_EQ(PixelAt(picker, swatch), 0xFFFF922Bu);
}

TEST_P(ColorPickExAtSize, MarkerShowsWhereTheColourLies) {
    const QRect field = picker.FieldRect();
    // The marker's light ring lies three pixels from its centre; it must stand out from the
    // field there. The initial black sits at the bottom-left corner, red at the top-right.
    struct Case {
        Argb colour;
        QPoint ring;
    };
    // Both ring points are shifted inwards along the edge, so they stay inside the field. The
    // second case also moves the marker out of the black corner, which the check after the loop
    // needs.
    for (const Case& c : {Case{0xFF000000, field.bottomLeft() + QPoint(3, 0)},
                          Case{0xFFFF0000, field.topRight() + QPoint(-3, 0)}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        picker.SetColour(c.colour);
        const Argb ring = PixelAt(picker, c.ring);
        // Requiring all three channels to be high tells the ring from the field: pure red has
        // green and blue at 0, and black has nothing.
        EXPECT_GT(Red(ring), 200);
        EXPECT_GT(Green(ring), 200);
        EXPECT_GT(Blue(ring), 200);
    }
    // With the marker gone from the corner, the field's black shows there again.
    EXPECT_EQ(PixelAt(picker, field.bottomLeft() + QPoint(3, 0)), 0xFF000000u);
}

TEST_P(ColorPickExAtSize, ArrowKeysNudgeTheSelectionByFieldPixels) {
    // A nudge lands where a press on the neighbouring pixel (ten pixels with Shift) would.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint offset;
    };
    const Case cases[] = {
        {Qt::Key_Right, {}, {1, 0}},
        {Qt::Key_Left, {}, {-1, 0}},
        {Qt::Key_Up, {}, {0, -1}},
        {Qt::Key_Down, {}, {0, 1}},
        {Qt::Key_Right, Qt::ShiftModifier, {10, 0}},
        {Qt::Key_Up, Qt::ShiftModifier, {0, -10}},
    };
    // The centre leaves room for the ten-pixel steps, so no nudge is clamped at an edge.
    const QPoint start = At(picker.FieldRect(), 0.5, 0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x() << ", " << c.offset.y());
        // Each case ends on the shifted point, so the selection is put back before the next key.
        Click(start);
        QSignalSpy spy(&picker, &ColorPickEx::ColourChanged);
        QTest::keyClick(&picker, c.key, c.modifiers);
        // Even a one-pixel step must change the colour here; neighbouring pixels that rounded to
        // the same colour would raise no signal.
        ASSERT_EQ(spy.count(), 1);
        const Argb nudged = picker.Colour();
        EXPECT_EQ(spy.at(0).at(0).value<Argb>(), nudged);
        // A real click on the target pixel serves as the reference: for Shift+Up from (x, y) that
        // is (x, y - 10).
        Click(start + c.offset);
        EXPECT_EQ(picker.Colour(), nudged);
    }
    // Page keys walk the hue strip.
    Click(start);
    const Argb before = picker.Colour();
    // The selection is mid-field, where the colour has some saturation, so a hue step is visible
    // in the result.
    QTest::keyClick(&picker, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_NE(picker.Colour(), before);
    EXPECT_EQ(picker.Colour() >> 24, 0xFFu);
}

// GoogleTest allows only letters, digits and underscores in these names, and they must be unique;
// QSize(136, 144) becomes "136x144".
std::string SizeName(const testing::TestParamInfo<QSize>& size) {
    return std::to_string(size.param.width()) + "x" + std::to_string(size.param.height());
}

INSTANTIATE_TEST_SUITE_P(KitSizes, ColorPickExAtSize,
                         testing::Values(QSize(136, 136), QSize(144, 128), QSize(144, 144),
                                         QSize(136, 144)),
                         SizeName);

TEST(ColorPickEx, StartsAsOpaqueBlackAndDescribesItself) {
    ColorPickEx picker(nullptr);
    EXPECT_EQ(picker.Colour(), 0xFF000000u);
    EXPECT_EQ(picker.sizeHint(), QSize(136, 136));
    // Tests the flag rather than equality, so StrongFocus and WheelFocus, which include
    // ClickFocus, pass as well.
    EXPECT_TRUE(picker.focusPolicy() & Qt::ClickFocus);
    EXPECT_FALSE(picker.accessibleName().isEmpty());
    EXPECT_TRUE(picker.accessibleDescription().contains("#000000"));
    picker.SetColour(0xFFFF922B);
    EXPECT_TRUE(picker.accessibleDescription().contains("#ff922b"));
}

TEST(ColorPickEx, SetColourRaisesTheSignalOnlyOnChange) {
    // Each row depends on the colour left by the one before it, so reordering or inserting rows
    // can change the right value of `raised`.
    struct Case {
        Argb set;
        Argb expected;
        bool raised;
    };
    // Applied in order to one picker that starts as opaque black.
    const Case cases[] = {
        {0xFF000000, 0xFF000000, false}, // the initial colour
        {0x00000000, 0xFF000000, false}, // transparent black is still black here
        {0xFFEE3F4D, 0xFFEE3F4D, true},  {0xFFEE3F4D, 0xFFEE3F4D, false},
        {0x80123456, 0xFF123456, true}, // alpha is dropped
        {0xFF123456, 0xFF123456, false}, {0xFF000000, 0xFF000000, true},
    };
    ColorPickEx picker(nullptr);
    picker.resize(136, 144);
    QSignalSpy spy(&picker, &ColorPickEx::ColourChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.set);
        // Drops the signals of earlier rows, so the count below belongs to this one call.
        spy.clear();
        picker.SetColour(c.set);
        EXPECT_EQ(picker.Colour(), c.expected);
        ASSERT_EQ(spy.count(), c.raised ? 1 : 0);
        if (c.raised) {
            EXPECT_EQ(spy.at(0).at(0).value<Argb>(), c.expected);
        }
    }
}

TEST(ColorPickEx, SetColourMovesTheSelectionSoTheFieldPicksNearIt) {
    // After SetColour, a nudge starts from the set colour, not from where the last pick was.
    ColorPickEx picker(nullptr);
    picker.resize(144, 144);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    picker.SetColour(0xFF1C7ED6);
    // From the old selection in the black bottom-left corner, Down would stay black with value 0
    // and fail the lower bound below.
    QTest::keyClick(&picker, Qt::Key_Down);
    const QColor set = QColor::fromRgb(0xFF1C7ED6);
    const QColor nudged = QColor::fromRgb(picker.Colour());
    // Small tolerances are needed because rounding to 8-bit channels shifts the hue and saturation
    // computed back from them.
    EXPECT_NEAR(nudged.hsvHue(), set.hsvHue(), 2);
    EXPECT_NEAR(nudged.hsvSaturation(), set.hsvSaturation(), 3);
    EXPECT_LT(nudged.value(), set.value());
    // The set colour's value is 0xD6 = 214, so 209 to 213 passes. With 255 levels spread evenly
    // over a field of at least 97 rows, one row is under 3 levels, giving about 211.
    EXPECT_GT(nudged.value(), set.value() - 6);
}

} // namespace
