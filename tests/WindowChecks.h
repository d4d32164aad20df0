// Checks that the GUI tests of every build share: a loaded window against the table of its
// controls, the result list against the table of its columns, the score bands at their edges,
// the comment lists, and the finished rows of a query. Each test file keeps its build's own
// tables and hands them in; nothing here knows a build.
#pragma once

#include "AppHarness.h"
#include "ScoreBands.h"
#include "kit/ColorPickEx.h"
#include "kit/Controls.h"
#include "kit/SuperListboxEx.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QImage>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

// Places and sizes print as numbers in a failure, not as bytes.
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.left() << ", " << r.top() << ", " << r.width() << " x " << r.height();
}
inline void PrintTo(const QSize& s, std::ostream* out) {
    *out << s.width() << " x " << s.height();
}

namespace testing_support {

struct LabelColours {
    platform::Argb background;
    platform::Argb text;
};

// A button's caption colour and, for a button with a face skin, the colour of its face; a
// button on the kit's own skin has no face colour of its own.
struct ButtonColours {
    std::optional<platform::Argb> face;
    platform::Argb caption;
};

struct ControlRow {
    platform::ControlKind kind;
    const char* name;
    std::int32_t number;
    QRect place;
    const char* text;     // caption or content; null for kinds without one
    const char* fontFace; // null: the kit's default font
    int pixels;
    bool bold;
    std::optional<LabelColours> label;   // every LabelEx has them
    std::optional<ButtonColours> button; // ButtonEx; empty: its colours are not checked
};

// The definition keeps the face it asks for; the kit asks Qt for that face when it is installed
// and for its installed substitute when it is not. Either is the definition's font, anything
// else is not.
inline void ExpectFamily(const QFont& font, const std::string& face) {
    const QString asked = QString::fromStdString(face);
    const QString family = font.family();
    if (family == asked) {
        return;
    }
    EXPECT_FALSE(QFontDatabase::families().contains(asked, Qt::CaseInsensitive))
        << "the face " << face << " is installed, yet the font asks for " << family.toStdString();
    EXPECT_TRUE(QFont::substitutes(asked).contains(family, Qt::CaseInsensitive))
        << family.toStdString() << " is neither " << face << " nor one of its substitutes";
    EXPECT_TRUE(QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        << "the substitute " << family.toStdString() << " asked for is not installed";
}

inline void ExpectFont(const QFont& font, const platform::FontDef& def) {
    ExpectFamily(font, def.face);
    EXPECT_EQ(font.pixelSize(), def.pixels);
    EXPECT_EQ(font.bold(), def.bold);
}

// The colour a button is drawn in a little inside its top edge, above the caption and clear
// of the rounded corners.
inline platform::Argb DrawnFace(QWidget* button) {
    const QImage image = button->grab().toImage();
    return image.pixel(image.width() / 2, 3);
}

// One control: its number, its place on the top window, its kind, text, colours and font.
inline void ExpectControl(AppHarness& h, const ControlRow& c) {
    using platform::ControlKind;
    EXPECT_EQ(h.Number(c.name), c.number);
    QWidget* widget = h.Window().ControlWidget(c.number);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), h.Window().Widget());
    EXPECT_EQ(widget->geometry(), c.place);
    switch (c.kind) {
    case ControlKind::LabelEx: {
        auto* label = qobject_cast<platform::LabelEx*>(widget);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(h.Caption(c.number), c.text);
        ASSERT_TRUE(c.label.has_value()) << "a label row names its colours";
        EXPECT_EQ(label->Background(), c.label->background);
        EXPECT_EQ(label->TextColour(), c.label->text);
        break;
    }
    case ControlKind::ButtonEx:
        ASSERT_NE(qobject_cast<platform::ButtonEx*>(widget), nullptr);
        EXPECT_EQ(h.Caption(c.number), c.text);
        if (c.button) {
            EXPECT_EQ(widget->palette().color(QPalette::ButtonText).rgba(), c.button->caption);
            if (c.button->face) {
                EXPECT_EQ(DrawnFace(widget), *c.button->face);
            }
        }
        break;
    case ControlKind::EditboxEx:
        ASSERT_NE(qobject_cast<platform::EditboxEx*>(widget), nullptr);
        EXPECT_EQ(h.Content(c.number), c.text);
        break;
    case ControlKind::SuperListboxEx:
        ASSERT_NE(qobject_cast<platform::SuperListboxEx*>(widget), nullptr);
        break;
    case ControlKind::WindowEx:
        ASSERT_NE(qobject_cast<platform::WindowEx*>(widget), nullptr);
        break;
    case ControlKind::ColorPickEx: {
        auto* picker = qobject_cast<platform::ColorPickEx*>(widget);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->Colour() >> 24, 0xFFu) << "the kit's first colour is opaque";
        break;
    }
    }
    if (c.fontFace != nullptr) {
        ExpectFont(widget->font(), {c.fontFace, c.pixels, c.bold});
    } else if (c.kind == ControlKind::EditboxEx) {
        EXPECT_FALSE(widget->testAttribute(Qt::WA_SetFont)) << "the kit's default font";
    }
}

// The freshly started window: its title and size, exactly the controls of `controls` in the
// definition's order, and an empty result list.
inline void ExpectWindow(AppHarness& h, const char* title, QSize size,
                         std::span<const ControlRow> controls) {
    QWidget* top = h.Window().Widget();
    EXPECT_EQ(top->windowTitle().toStdString(), title);
    EXPECT_EQ(top->size(), size);
    const auto& defined = h.App().Build().window.controls;
    ASSERT_EQ(defined.size(), controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlRow& c = controls[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(defined[i].name, c.name) << "definition order";
        ExpectControl(h, c);
    }
    EXPECT_EQ(h.RowCount(), 0);
}

struct ColumnRow {
    const char* title;
    int width;
    platform::FontDef header;
    platform::FontDef cell;
};

// The result list's columns and its header row, shown `headerHeight` high or, when that is
// empty, hidden (a hidden header row still carries the titles). The cell fonts need a row to
// be read from: this queries "张三男" once without pauses and leaves that row for the caller.
inline void ExpectColumns(AppHarness& h, std::span<const ColumnRow> columns,
                          std::optional<int> headerHeight) {
    platform::SuperListboxEx* list = h.List();
    ASSERT_NE(list, nullptr);
    platform::ResultListModel& model = list->Model();
    ASSERT_EQ(model.columnCount(), static_cast<int>(columns.size()));
    QHeaderView* header = list->horizontalHeader();
    if (headerHeight) {
        EXPECT_FALSE(header->isHidden());
        EXPECT_EQ(header->height(), *headerHeight);
    } else {
        EXPECT_TRUE(header->isHidden());
    }

    h.SetContent(namescore::kDelayBox, "0");
    h.SetContent(namescore::kNameBox, "张三男");
    h.Query();
    ASSERT_EQ(h.RowCount(), 1);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const ColumnRow& c = columns[static_cast<std::size_t>(i)];
        SCOPED_TRACE(c.title);
        EXPECT_EQ(model.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
                  c.title);
        EXPECT_EQ(header->sectionSize(i), c.width);
        {
            SCOPED_TRACE("header font");
            ExpectFont(model.headerData(i, Qt::Horizontal, Qt::FontRole).value<QFont>(), c.header);
        }
        {
            SCOPED_TRACE("cell font");
            ExpectFont(model.data(model.index(0, i), Qt::FontRole).value<QFont>(), c.cell);
        }
    }
}

// Each comment list holds exactly its one text: no separator splits it.
inline void ExpectCommentLists(AppHarness& h, const std::vector<std::string>& texts) {
    const auto& lists = h.App().CommentLists();
    ASSERT_EQ(lists.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(lists[i].size(), 1u) << "no separator in " << texts[i];
        EXPECT_EQ(platform::TextToUtf8(lists[i][0]), texts[i]);
    }
}

// The band that holds `v`, or -1 for none; bands that overlap at `v` fail.
inline int HoldingBand(const std::vector<namescore::ScoreBand>& bands, double v) {
    int holds = -1;
    int count = 0;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        if (namescore::BandHolds(bands[b], v)) {
            holds = static_cast<int>(b);
            ++count;
        }
    }
    EXPECT_LE(count, 1) << "bands overlap at " << v;
    return holds;
}

struct BandCase {
    double v;
    int band; // index into the band list, -1 for none
};

inline void ExpectBandEdges(const std::vector<namescore::ScoreBand>& bands,
                            std::span<const BandCase> cases) {
    for (const BandCase& c : cases) {
        EXPECT_EQ(HoldingBand(bands, c.v), c.band) << c.v;
    }
}

// In a ScoreRow: the colour that the build's picker held at the write.
inline constexpr platform::Argb kPickedColour = 0x00000000;

// What a finished row shows for a whole score: the comment and the colour of its score and
// comment cells. A build's table lists its bands upwards; a score takes the first row whose
// `below` is above it.
struct ScoreRow {
    int below;
    const char* comment;
    platform::Argb colour; // or kPickedColour
};

inline const ScoreRow* ForScore(std::span<const ScoreRow> rows, int score) {
    for (const ScoreRow& row : rows) {
        if (score < row.below) {
            return &row;
        }
    }
    return nullptr;
}

// What a build's finished rows share, whatever the name.
struct FinishedRow {
    platform::Argb nameColour; // of the name and gender cells
    std::span<const ScoreRow> scores;
    platform::Argb picked = kPickedColour; // what kPickedColour in `scores` stands for
    const char* suffix = "分";
    int height = 0;
    int highest = 100;        // the highest score that the build's draw gives
    bool commentShown = true; // false: the list has no comment column and shows nothing there
};

// A finished row of `name` and `gender`; returns its score, or -1 when the score cell holds
// none.
inline int ExpectFinished(const RowView& row, const std::string& name, const std::string& gender,
                          const FinishedRow& e) {
    EXPECT_EQ(row.text[0], name);
    EXPECT_EQ(row.text[1], gender);
    EXPECT_EQ(row.colour[0], e.nameColour);
    EXPECT_EQ(row.colour[1], e.nameColour);
    EXPECT_EQ(row.height, e.height);
    int score = -1;
    try {
        score = std::stoi(row.text[2]);
    } catch (const std::exception&) {
        ADD_FAILURE() << "no score in " << row.text[2];
        return -1;
    }
    EXPECT_GE(score, 70);
    EXPECT_LE(score, e.highest) << "the highest score of the build's draw";
    EXPECT_EQ(row.text[2], std::to_string(score) + e.suffix);
    const ScoreRow* band = ForScore(e.scores, score);
    if (band == nullptr) {
        ADD_FAILURE() << "no band for " << score;
        return score;
    }
    const platform::Argb colour = band->colour == kPickedColour ? e.picked : band->colour;
    EXPECT_EQ(row.colour[2], colour) << score;
    if (e.commentShown) {
        EXPECT_EQ(row.text[3], band->comment) << score;
        EXPECT_EQ(row.colour[3], colour) << score;
    } else {
        EXPECT_EQ(row.text[3], "") << "no comment column to show it";
    }
    return score;
}

} // namespace testing_support
