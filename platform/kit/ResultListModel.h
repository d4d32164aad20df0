// The rows and cells of a SuperListboxEx: per-cell text and ARGB text colour, per-row height,
// and a handle per row that stays with the row while others are inserted or removed.
//
// Rows live in a deque, so inserting at the top costs the same with ten rows or a hundred
// thousand. Handles grow with every insertion; while all rows went in at the top they are
// ordered, and a handle is found by binary search.
#pragma once

#include "../Kit.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QString>
#include <deque>
#include <vector>

namespace platform {

class ResultListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString title;
        QFont headerFont;
        QFont cellFont;
    };

    ResultListModel(std::vector<Column> columns, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Returns the index of the first new row, or -1.
    int InsertRows(int position, int count, int height);
    void RemoveRows(int position, int count);
    void RemoveAll();
    void SetText(int row, int column, const QString& text);
    void SetColour(int row, int column, Argb colour);
    QString Text(int row, int column) const;
    Argb Colour(int row, int column) const;
    int Height(int row) const;
    RowHandle HandleAt(int row) const;
    int IndexOf(RowHandle handle) const;

private:
    struct Cell {
        QString text;
        Argb colour = 0xFF000000;
    };
    struct Row {
        RowHandle handle = kNoRow;
        int height = 0;
        std::vector<Cell> cells;
    };
    bool ValidCell(int row, int column) const;

    std::vector<Column> m_columns;
    std::deque<Row> m_rows;
    RowHandle m_nextHandle = 1;
    bool m_handlesDescending = true; // true while every insertion went to the top
};

} // namespace platform
