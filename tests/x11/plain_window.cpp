// A plain Qt window, the reference the window-manager test holds the program's time to show
// against: a top-level window of the given title and the program's main window's client size,
// shown at once, with nothing of the program's placing.
//   plain_window TITLE
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    window.resize(262, 224);
    window.show();
    return QApplication::exec();
}
