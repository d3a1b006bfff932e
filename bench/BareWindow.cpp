// The floor of a Qt Widgets program's start: one window holding one label,
// nothing else. Measured like kvr-host with the launch measurement script.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Tavelkor: a bare window with one label"));
    label.setWindowTitle(QStringLiteral("bare-window"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(640, 480);
    label.show();
    return QApplication::exec();
}
