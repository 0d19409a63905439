// The time from choosing About to the About window's first drawing, under the X server of
// DISPLAY, beside a plain Qt dialog with the same texts, fonts and picture:
//   about_opening rudizer [openings]   the program's own main window and About window, opened by
//                                      the menu item's handler
//   about_opening dialog [openings]    the same main window, and a QDialog made afresh each time
//                                      and shown, as a plain Qt program opens its About dialog
//   about_opening iconed [openings]    the same dialog with the About window's icon, which the
//                                      window manager is handed with each window
// Each opening waits until the window has been drawn, closes it, and lets the event loop run
// for a quarter of a second. Prints the milliseconds of each opening, the first one first, on one
// line.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "about/about.h"
#include "about/about_layout.h"
#include "app/project.h"
#include "runtime/qt/application.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/window.h"

using namespace rudizer;

namespace {

// Lets the event loop run until done holds, or for at most the time given.
bool RunUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return done();
}

void Settle(int ms) {
    RunUntil([] { return false; }, ms);
}

// Notes when a window with the title, or anything in it, is first drawn.
class FirstDrawing final : public QObject {
public:
    explicit FirstDrawing(QString title) : title_(std::move(title)) {
        qApp->installEventFilter(this);
    }
    bool Drawn() const { return drawn_; }
    void Reset() { drawn_ = false; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->window()->windowTitle() == title_) {
                drawn_ = true;
            }
        }
        return false;
    }

    QString title_;
    bool drawn_ = false;
};

QDialog* PlainDialog(QWidget* owner, bool iconed) {
    // The same window at 96 dots an inch: 15 twips a pixel.
    auto* dialog = new QDialog(owner);
    if (iconed) {
        dialog->setWindowIcon(WindowPictures(about::kWindow).Icon());
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QString::fromUtf8(about::kWindow.caption.data(),
                                             static_cast<int>(about::kWindow.caption.size())));
    dialog->setFixedSize(about::kWindow.clientWidth / 15, about::kWindow.clientHeight / 15);
    auto* picture = new QLabel(dialog);
    picture->setPixmap(QPixmap(QStringLiteral(":/about/banner.jpg")));
    picture->move(0, 0);
    for (const ControlLayout& control : about::kControls) {
        auto* label = new QLabel(
            QString::fromUtf8(control.caption.data(), static_cast<int>(control.caption.size())),
            dialog);
        QFont font(QString::fromUtf8(control.font.face.data(),
                                     static_cast<int>(control.font.face.size())));
        font.setPointSizeF(control.font.points);
        font.setBold(control.font.weight >= 700);
        label->setFont(font);
        label->setWordWrap(true);
        label->setGeometry(control.left / 15, control.top / 15, control.width / 15,
                           control.height / 15);
    }
    return dialog;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool own = argc > 1 && std::strcmp(argv[1], "rudizer") == 0;
    const bool iconed = argc > 1 && std::strcmp(argv[1], "iconed") == 0;
    const int openings = argc > 2 ? std::atoi(argv[2]) : 6;
    PrepareToolkit(app, kProject);
    const SystemClock clock;
    Project project(clock);
    project.Start();
    Form1& form = project.MainWindow();
    QWidget& main = Native(form);
    if (!RunUntil([&main] { return main.isVisible(); }, 10000)) {
        std::fprintf(stderr, "about_opening: the main window did not appear\n");
        return 1;
    }
    Settle(500);

    const QString title = QString::fromUtf8(about::kWindow.caption.data(),
                                            static_cast<int>(about::kWindow.caption.size()));
    FirstDrawing drawing(title);
    std::vector<double> times;
    for (int i = 0; i < openings; ++i) {
        drawing.Reset();
        QElapsedTimer timer;
        timer.start();
        QDialog* dialog = nullptr;
        if (own) {
            Aboutmenu_Click(project.AboutBox());
        } else {
            dialog = PlainDialog(&main, iconed);
            dialog->show();
        }
        if (!RunUntil([&drawing] { return drawing.Drawn(); }, 10000)) {
            std::fprintf(stderr, "about_opening: the About window was not drawn\n");
            return 1;
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (own) {
            if (About* about = project.AboutBox().IfOpen()) {
                about->Close();
            }
        } else {
            dialog->close();
        }
        Settle(250);
    }
    for (const double t : times) {
        std::printf("%.2f ", t);
    }
    std::printf("\n");
    return 0;
}
