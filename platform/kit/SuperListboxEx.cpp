#include "SuperListboxEx.h"

#include "Colour.h"
#include "Fonts.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace platform {

namespace {

std::vector<ResultListModel::Column> ModelColumns(const ListDef& definition) {
    std::vector<ResultListModel::Column> columns;
    for (const ColumnDef& column : definition.columns) {
        columns.push_back({QString::fromStdString(column.title), MakeFont(column.headerFont),
                           MakeFont(column.cellFont)});
    }
    return columns;
}

// Cells are centred; a text wider than its cell starts at the left edge instead, so its
// beginning stays readable rather than being cut on both sides.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A cell is one line. The style would draw the text's first line and an ellipsis for
        // the rest, and an ellipsis reads as a status text: line breaks show as spaces, as the
        // edit boxes show them. The row keeps its text as it was written.
        for (QChar& character : option->text) {
            if (character == u'\n' || character == u'\r' || character == QChar::LineSeparator ||
                character == QChar::ParagraphSeparator) {
                character = u' ';
            }
        }
        const int room = option->rect.width() - 6;
        if (option->fontMetrics.horizontalAdvance(option->text) > room) {
            option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    }
};

} // namespace

SuperListboxEx::SuperListboxEx(QWidget* parent, const ListDef& definition)
    : QTableView(parent), m_model(new ResultListModel(ModelColumns(definition), this)) {
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the list for the next control, as from any other; the arrow keys move between
    // rows.
    setTabKeyNavigation(false);
    setWordWrap(false);
    // An ellipsis would read as the status text "…": cut long texts at the cell's edge instead.
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);

    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    for (int i = 0; i < static_cast<int>(definition.columns.size()); ++i) {
        header->resizeSection(i, definition.columns[static_cast<std::size_t>(i)].width);
    }
    if (definition.headerShown) {
        header->setFixedHeight(definition.headerHeight);
    } else {
        header->hide();
    }
    SetBackground(m_background);
}

int SuperListboxEx::InsertRows(int position, int count, int height) {
    QHeaderView* rows = verticalHeader();
    if (m_model->rowCount() == 0) {
        // Most lists hold rows of one height: make it the default, so no row needs a size of
        // its own.
        rows->setDefaultSectionSize(height);
    }
    const int first = m_model->InsertRows(position, count, height);
    if (first >= 0 && height != rows->defaultSectionSize()) {
        for (int row = first; row < first + count; ++row) {
            rows->resizeSection(row, height);
        }
    }
    return first;
}

void SuperListboxEx::SetBackground(Argb colour) {
    m_background = colour;
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(colour));
    setPalette(p);
}

} // namespace platform
