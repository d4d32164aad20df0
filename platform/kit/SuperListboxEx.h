// The kit's result list: a table view over ResultListModel with the definition's columns,
// header row (shown or hidden, with its height and fonts) and per-row heights.
#pragma once

#include "../WindowDefinition.h"
#include "ResultListModel.h"

#include <QTableView>

namespace platform {

class SuperListboxEx : public QTableView {
    Q_OBJECT
public:
    SuperListboxEx(QWidget* parent, const ListDef& definition);

    ResultListModel& Model() { return *m_model; }
    int InsertRows(int position, int count, int height);
    void SetBackground(Argb colour);
    Argb Background() const { return m_background; }

private:
    ResultListModel* m_model;
    Argb m_background = 0xFFFFFFFF;
};

} // namespace platform
