// The cold-start baseline: the least a Qt program does to show a window of namescore-a's size
// with Chinese text in it. One QLabel, no fonts of its own, no other controls.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("bare window");
    window.setFixedSize(695, 999);
    window.move(50, 50);
    QLabel label("全网寻找：100分名字", &window);
    label.setGeometry(0, 32, 536, 77);
    window.show();
    return application.exec();
}
