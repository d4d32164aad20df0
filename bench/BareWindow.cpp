// The cold-start baseline: the least a Qt program does to show a window of namescore-a's size
// with Chinese text in it. One QLabel in the font of namescore-a's banner, no other controls.
// The font is named, so the figure does not depend on which face the machine's fallback picks.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("bare window");
    window.setFixedSize(695, 999);
    window.move(50, 50);
    QLabel label("全网寻找：100分名字", &window);
    QFont banner(QStringLiteral("Noto Sans CJK SC"));
    banner.setPixelSize(45);
    banner.setBold(true);
    label.setFont(banner);
    label.setGeometry(0, 32, 536, 77);
    window.show();
    return application.exec();
}
