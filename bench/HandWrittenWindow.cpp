// The cold-start baseline of the same window as namescore-a's, written by hand the way a Qt
// Widgets program would be: the same size, labels, line edits, buttons and four-column table
// with its header, in the same installed font families at the same pixel sizes and weights and
// with the same style sheets, and the same window icon. It uses nothing of namescore's own code, so
// the comparison shows what the layer that loads windows from their definitions costs over writing
// one out.
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

namespace {

// Builds a single fixed-size window from absolute positions, without layouts, and runs the event
// loop until it closes. The helpers hold what several widgets share, while main creates every
// widget as a child of the window, which then owns and deletes it. Creation order is also stacking
// order: where two geometries overlap, the widget created later covers the earlier one. No signals
// are connected, so the buttons and edits only have to look right.
QFont Font(const char* family, int pixels, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

const char* const kSans = "Noto Sans CJK SC";
const char* const kSerif = "Noto Serif CJK SC";

// A flat orange button with a near-white caption, a shade lighter under the mouse and darker
// while pressed.
void MakeOrange(QPushButton* button) {
    const QColor face(0xFF, 0x92, 0x2B);
    // HexArgb gives #AARRGGBB, a form style sheets accept. Red is already 255, so lighter(108)
    // cannot raise the HSV value and lowers the saturation instead; darker(112) divides the value
    // by 1.12, taking red to about 228.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: none;"
                       " border-radius: 4px; }"
                       "QPushButton:hover { background-color: %3; }"
                       "QPushButton:pressed { background-color: %4; }")
            .arg(face.name(QColor::HexArgb), QColor(0xF8, 0xF9, 0xFA).name(QColor::HexArgb),
                 face.lighter(108).name(QColor::HexArgb), face.darker(112).name(QColor::HexArgb)));
}

QLabel* Label(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A palette is edited as a copy and takes effect only through setPalette. The alpha of 0xFE
    // leaves the text one step short of opaque.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0, 0xFE));
    label->setPalette(palette);
    return label;
}

QLineEdit* Edit(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    // A new line edit has its cursor at the end and scrolls to it, so a text wider than the box
    // would show its tail; position 0 shows its beginning.
    edit->setCursorPosition(0);
    return edit;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont standard(QString::fromLatin1(kSans));
    standard.setPointSize(9);
    // Reaches the widgets that set no font of their own, such as the title and subtitle edits. It
    // is in points, so unlike the pixel sizes from Font it follows the screen's DPI.
    QApplication::setFont(standard);
    QIcon icon;
    const QDir icons(QStringLiteral(":/namescore/icon"));
    // Each file is added to the same icon, from which Qt picks a fitting size. With no files the
    // loop does nothing and the icon stays null.
    for (const QString& file : icons.entryList(QDir::Files, QDir::Name)) {
        icon.addFile(icons.filePath(file));
    }
    QApplication::setWindowIcon(icon);

    // Declared after the application, so it is destroyed before it, as Qt requires of widgets.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Morvane软件网"));
    window.setFixedSize(695, 999);
    window.move(50, 50);

    auto* clear = new QPushButton(QStringLiteral("清除内容"), &window);
    clear->setFont(Font(kSans, 18, true));
    MakeOrange(clear);
    clear->setGeometry(592, 136, 89, 41);

    QLabel* hint =
        Label(QStringLiteral("温馨提示：名字后面要加男或者加女"), Font(kSans, 18, false), &window);
    hint->setWordWrap(true);
    hint->setGeometry(592, 184, 104, 136);

    QLineEdit* subtitleEdit = Edit(QStringLiteral("当前最高:95分，给自家宝宝也看看"), &window);
    subtitleEdit->setGeometry(592, 443, 96, 61);

    QLabel* subtitle = Label(QStringLiteral("当前最高:95分，给自家宝宝也看看！"),
                             Font(kSerif, 18, false), &window);
    subtitle->setGeometry(64, 104, 408, 32);

    QLabel* banner = Label(QStringLiteral("全网寻找：100分名字"), Font(kSans, 45, true), &window);
    // A label does not fill its own background by default, so the white Window colour set below
    // would not show without this. The banner spans y 32 to 109 and so paints over the top 5
    // pixels of the subtitle, which starts at 104.
    banner->setAutoFillBackground(true);
    QPalette bannerPalette = banner->palette();
    bannerPalette.setColor(QPalette::Window, Qt::white);
    bannerPalette.setColor(QPalette::WindowText, Qt::black);
    banner->setPalette(bannerPalette);
    banner->setGeometry(0, 32, 536, 77);

    QLineEdit* titleEdit = Edit(QStringLiteral("全网寻找：100分名字"), &window);
    titleEdit->setGeometry(592, 387, 99, 55);

    auto* delayCaption = new QPushButton(QStringLiteral("延时调整毫秒"), &window);
    delayCaption->setFont(Font(kSans, 16, false));
    QPalette captionPalette = delayCaption->palette();
    // Buttons draw their caption with ButtonText, not the WindowText role that Label sets.
    captionPalette.setColor(QPalette::ButtonText, QColor(0, 0, 0, 0xFE));
    delayCaption->setPalette(captionPalette);
    // Ends at y 393 while the title edit starts at 387, so this later button covers that edit's
    // top 6 pixels.
    delayCaption->setGeometry(592, 361, 99, 32);

    QLineEdit* delay = Edit(QStringLiteral("600"), &window);
    delay->setFont(Font(kSans, 18, true));
    delay->setGeometry(592, 321, 99, 40);

    QLineEdit* name = Edit(QStringLiteral("你的名字"), &window);
    name->setFont(Font(kSans, 24, true));
    name->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #FF922B; border-radius: 6px;"
                                       " padding: 0 6px; background: #FFFFFF; color: #212529; }"));
    name->setGeometry(120, 151, 232, 40);

    auto* query = new QPushButton(QStringLiteral("在线查询"), &window);
    query->setFont(Font(kSans, 18, true));
    MakeOrange(query);
    query->setGeometry(381, 151, 89, 41);

    auto* results = new QTableWidget(0, 4, &window);
    // Drives both loops below; the count 4 is repeated there and in the table's constructor, so a
    // new column must change all of them. The widths add up to 560 of the table's 575 pixels.
    const struct {
        const char* title;
        int width;
        int pixels;
    } columns[] = {{"名字", 180, 22}, {"性别", 70, 22}, {"评分", 90, 22}, {"等级", 220, 24}};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(columns[i].title));
        item->setFont(Font(kSans, columns[i].pixels, true));
        item->setTextAlignment(Qt::AlignCenter);
        // The table takes ownership of the item.
        results->setHorizontalHeaderItem(i, item);
    }
    results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results->setSelectionBehavior(QAbstractItemView::SelectRows);
    results->setSelectionMode(QAbstractItemView::SingleSelection);
    results->setWordWrap(false);
    // With wrapping off as well, a text too long for its cell is cut at the edge instead of ending
    // in an ellipsis.
    results->setTextElideMode(Qt::ElideNone);
    results->setCornerButtonEnabled(false);
    results->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    results->verticalHeader()->hide();
    QHeaderView* header = results->horizontalHeader();
    // Fixed stops the user from dragging column borders, but resizeSection still applies from
    // code.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    for (int i = 0; i < 4; ++i) {
        header->resizeSection(i, columns[i].width);
    }
    header->setFixedHeight(40);
    QPalette listPalette = results->palette();
    // Item views fill the area behind their cells with Base, not Window.
    listPalette.setColor(QPalette::Base, Qt::white);
    results->setPalette(listPalette);
    results->setGeometry(1, 207, 575, 753);

    window.show();
    return application.exec();
}
