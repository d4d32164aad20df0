/*
 * Keeps the rows of a table and reports every change to the attached views through Qt's model
 * signals. Views read through data() and headerData(), while callers edit by row and column;
 * indices out of range are ignored or answered with an empty value, 0, -1 or kNoRow. InsertRows()
 * gives each row a handle and records whether handles still descend from top to bottom, and
 * IndexOf() picks its search by that record. Anything that adds or reorders rows must keep the
 * record true.
 */
#include "ResultListModel.h"

#include "Colour.h"

#include <QSize>
#include <algorithm>

namespace platform {

ResultListModel::ResultListModel(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent yields 0; otherwise a view would take the table
    // for a tree.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (!ValidCell(index.row(), index.column())) {
        return {};
    }
    const Cell& cell = m_rows[static_cast<std::size_t>(index.row())]
                           .cells[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cell.text;
    case Qt::ForegroundRole:
        return ToQColor(cell.colour);
    case Qt::FontRole:
        return m_columns[static_cast<std::size_t>(index.column())].cellFont;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Offers the stored row height as the section's size hint; the width of 0 leaves that
        // dimension to the view.
        if (role == Qt::SizeHintRole && section >= 0 && section < rowCount()) {
            return QSize(0, Height(section));
        }
        return {};
    }
    if (section < 0 || section >= columnCount()) {
        return {};
    }
    const Column& column = m_columns[static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole:
        return column.title;
    case Qt::FontRole:
        return column.headerFont;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

int ResultListModel::InsertRows(int position, int count, int height) {
    if (count <= 0) {
        return -1;
    }
    const int size = rowCount();
    position = std::clamp(position, 0, size);
    // Rows added below existing ones get larger handles than those above them, which breaks the
    // descending order and makes IndexOf() scan from here on.
    if (position != 0 && size != 0) {
        m_handlesDescending = false;
    }
    // Qt wants this call before the rows change, with an inclusive last index: two rows at 3 are
    // announced as 3 to 4.
    beginInsertRows({}, position, position + count - 1);
    std::vector<Row> fresh(static_cast<std::size_t>(count));
    // Handles grow from the bottom new row to the top one, so rows inserted at the top keep
    // the deque ordered by descending handle.
    for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
        it->handle = m_nextHandle++;
        it->height = height;
        // One cell per column is what lets ValidCell() check the column against the column count
        // alone.
        it->cells.resize(m_columns.size());
    }
    m_rows.insert(m_rows.begin() + position, std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    endInsertRows();
    return position;
}

void ResultListModel::RemoveRows(int position, int count) {
    const int size = rowCount();
    if (position < 0 || position >= size || count <= 0) {
        return;
    }
    // The range is cut at the last row: with 5 rows, position 3 and count 10 give last = 4.
    // Removing rows cannot disturb descending handles, so the flag stays as it is.
    const int last = std::min(size - 1, position + count - 1);
    beginRemoveRows({}, position, last);
    m_rows.erase(m_rows.begin() + position, m_rows.begin() + last + 1);
    endRemoveRows();
}

void ResultListModel::RemoveAll() {
    if (m_rows.empty()) {
        return;
    }
    beginResetModel();
    m_rows.clear();
    // An empty list is in order again, so binary search can resume. m_nextHandle keeps counting,
    // so a handle from before the reset never matches a new row.
    m_handlesDescending = true;
    endResetModel();
}

bool ResultListModel::ValidCell(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
}

void ResultListModel::SetText(int row, int column, const QString& text) {
    if (!ValidCell(row, column)) {
        return;
    }
    m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)].text = text;
    const QModelIndex at = index(row, column);
    // Naming the roles tells views that only the text changed, not colours or fonts.
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole, Qt::AccessibleTextRole});
}

void ResultListModel::SetColour(int row, int column, Argb colour) {
    if (!ValidCell(row, column)) {
        return;
    }
    m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)].colour = colour;
    const QModelIndex at = index(row, column);
    Q_EMIT dataChanged(at, at, {Qt::ForegroundRole});
}

QString ResultListModel::Text(int row, int column) const {
    if (!ValidCell(row, column)) {
        return {};
    }
    return m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)].text;
}

Argb ResultListModel::Colour(int row, int column) const {
    if (!ValidCell(row, column)) {
        // This is fully transparent black, distinct from the opaque black a new cell starts with.
        return 0;
    }
    return m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)].colour;
}

int ResultListModel::Height(int row) const {
    if (row < 0 || row >= rowCount()) {
        return 0;
    }
    return m_rows[static_cast<std::size_t>(row)].height;
}

RowHandle ResultListModel::HandleAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return kNoRow;
    }
    return m_rows[static_cast<std::size_t>(row)].handle;
}

int ResultListModel::IndexOf(RowHandle handle) const {
    if (handle == kNoRow) {
        return -1;
    }
    // The comparison is reversed because handles fall as the row index grows. With handles 9, 7,
    // 4, a search for 7 gives row 1; a search for 5 stops at 4, which differs, so the result is
    // -1.
    if (m_handlesDescending) {
        const auto it =
            std::lower_bound(m_rows.begin(), m_rows.end(), handle,
                             [](const Row& row, RowHandle wanted) { return row.handle > wanted; });
        if (it != m_rows.end() && it->handle == handle) {
            return static_cast<int>(it - m_rows.begin());
        }
        return -1;
    }
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [handle](const Row& row) { return row.handle == handle; });
    return it == m_rows.end() ? -1 : static_cast<int>(it - m_rows.begin());
}

} // namespace platform
