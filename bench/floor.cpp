// The toolkit's floors, the references the benchmarks hold the program against, built with the
// same flags as the program:
//   floor            a bare Qt Widgets window with a menu bar and one label
//   floor changing   the same, a 1000 ms timer writing a new text into the label every second
//   floor same       the same, a 1000 ms timer writing the same text into the label every second
//   floor widgets    a plain Qt window that does the program's visible work: the menu bar, the
//                    five labels and the date line in the program's faces and colours, and the
//                    three buttons, at the program's places
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>

namespace {

QFont Bold(const char* face, double points) {
    QFont font(QString::fromLatin1(face));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QLabel* Text(QWidget* parent, const QString& text, const QFont& font, const char* ink,
             const char* back, QRect place, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(align);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(QString::fromLatin1(ink)));
    palette.setColor(QPalette::Window, QColor(QString::fromLatin1(back)));
    label->setPalette(palette);
    label->setGeometry(place);
    return label;
}

int Widgets() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(&window);
    bar->addAction(QStringLiteral("&About"));
    layout->setMenuBar(bar);
    auto* client = new QWidget(&window);
    client->setFixedSize(262, 122);
    client->setAutoFillBackground(true);
    client->setPalette(QPalette(Qt::black));
    layout->addWidget(client);
    const QFont colon = Bold("Courier New", 48);
    const QFont digits = Bold("Franklin Gothic Book", 45);
    Text(client, QStringLiteral(":"), colon, "#00ff00", "#000000", {63, 0, 35, 63});
    Text(client, QStringLiteral(":"), colon, "#00ff00", "#000000", {156, -1, 35, 63});
    Text(client, QStringLiteral("00"), digits, "#00ff00", "#000000", {0, 2, 76, 68});
    Text(client, QStringLiteral("00"), digits, "#00ff00", "#000000", {92, 2, 78, 68});
    Text(client, QStringLiteral("00"), digits, "#00ff00", "#000000", {185, 2, 78, 68});
    const QString line = QLocale().toString(QDate::currentDate(), QLocale::LongFormat) +
                         QStringLiteral("    ") +
                         QLocale().toString(QTime::currentTime(), QStringLiteral("h:mm AP"));
    Text(client, line, Bold("Courier New", 9.75), "#000000", "#c0c0c0", {1, 105, 262, 17},
         Qt::AlignHCenter | Qt::AlignTop)
        ->setWordWrap(true);
    const QFont buttons = Bold("Courier New", 15.75);
    int x = 0;
    for (const char* caption : {"START", "STOP", "CLEAR"}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), client);
        button->setFont(buttons);
        button->setGeometry(x, 72, 88, 33);
        button->setEnabled(x == 0);
        x += 88;
    }
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "widgets") == 0) {
        return Widgets();
    }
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
