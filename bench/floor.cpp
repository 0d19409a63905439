// The toolkit's floor, the reference the benchmarks hold the program against: a bare Qt Widgets
// window with a menu bar and one label, built with the same flags as the program.
//   floor            the window alone
//   floor changing   a 1000 ms timer writes a new text into the label every second
//   floor same       a 1000 ms timer writes the same text into the label every second
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addAction(QStringLiteral("&About"));
    QLabel label(QStringLiteral("00"));
    window.setCentralWidget(&label);
    window.resize(262, 141);

    QTimer timer;
    int count = 0;
    const bool changing = argc > 1 && std::strcmp(argv[1], "changing") == 0;
    const bool same = argc > 1 && std::strcmp(argv[1], "same") == 0;
    QObject::connect(&timer, &QTimer::timeout, &label, [&] {
        label.setText(changing ? QString::number(++count) : QStringLiteral("00"));
    });
    if (changing || same) {
        timer.start(1000);
    }
    window.show();
    return QApplication::exec();
}
