// The result list's cells drawn on the real view (Qt's offscreen platform).
#include "kit/SuperListboxEx.h"

#include "Kit.h"
#include "Text.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

platform::ListDef OneColumn() {
    platform::ListDef definition;
    platform::FontDef font;
    font.face = "微软雅黑";
    font.pixels = 20;
    definition.columns.push_back({"名字", 300, font, font});
    return definition;
}

// The first row's only cell as the view draws it, holding `text`.
QImage CellWith(const QString& text) {
    QWidget window;
    window.resize(320, 200);
    platform::SuperListboxEx list(&window, OneColumn());
    list.setGeometry(0, 0, 320, 200);
    window.show();
    list.InsertRows(0, 1, 40);
    list.Model().SetText(0, 0, text);
    QApplication::processEvents();
    return list.viewport()->grab(list.visualRect(list.model()->index(0, 0))).toImage();
}

// A pasted name may hold line breaks. The cell shows them as spaces, as the name box did,
// rather than the first line and an ellipsis; the row still holds the text as written.
TEST(SuperListboxEx, LineBreaksInACellShowAsSpacesAndStayInTheRow) {
    const QImage spaced = CellWith(QStringLiteral("张三 李四"));
    for (const QString& broken : {QStringLiteral("张三\n李四"), QStringLiteral("张三\r李四"),
                                  QStringLiteral("张三\u2028李四")}) {
        EXPECT_EQ(CellWith(broken), spaced) << broken.toStdString();
    }
    EXPECT_NE(CellWith(QStringLiteral("张三")), spaced) << "the check sees the second name";

    QWidget window;
    platform::SuperListboxEx list(&window, OneColumn());
    list.InsertRows(0, 1, 40);
    list.Model().SetText(0, 0, QStringLiteral("张三\n李四"));
    EXPECT_EQ(platform::TextToUtf8(platform::ItemTitle_SuperListboxEx(&list, 0, 0)), "张三\n李四");
}

} // namespace
