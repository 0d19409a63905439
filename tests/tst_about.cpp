#include <signal.h>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/project.h"
#include "core/base/text.h"
#include "runtime/qt/application.h"
#include "runtime/qt/window.h"
#include "runtime/qt/x11/x11.h"
#include "tests/program.h"

using namespace rudizer;

namespace {

// Sees whether a widget has been painted since it was watched.
class PaintWatcher final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
    bool seen = false;
};

// Sees whether the window manager has stated the frame of a window shown (its _NET_FRAME_EXTENTS
// changed) since it was watched.
class StatementWatcher final : public QAbstractNativeEventFilter {
public:
    StatementWatcher(QWidget& window, xcb_atom_t extents) : window_(&window), extents_(extents) {
        qApp->installNativeEventFilter(this);
    }
    ~StatementWatcher() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && window_ && window_->isVisible()) {
            const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
            seen = seen || (p->window == window_->winId() && p->atom == extents_);
        }
        return false;
    }
    bool seen = false;

private:
    QPointer<QWidget> window_;  // closed while watched
    xcb_atom_t extents_;
};

}  // namespace

class TestAbout : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> program_;
    Form1& main() { return program_->main(); }

    About& Open() {
        Native(main().Aboutmenu).trigger();
        About* about = program_->project.AboutBox().IfOpen();
        if (about == nullptr) {
            qFatal("choosing About opened no About window");
        }
        return *about;
    }
    int AboutWindows() {
        const QWidgetList all = QApplication::allWidgets();
        return int(std::count_if(all.begin(), all.end(), [](QWidget* w) {
            return qobject_cast<FormWindow*>(w) != nullptr &&
                   w->objectName() == QLatin1String("about");
        }));
    }
    // The window's place in the X server's stacking order of top-level windows, frames
    // included: the higher, the nearer the front.
    static int StackingPlace(QWidget& w) {
        xcb_connection_t* c = X11Connection();
        if (c == nullptr) {
            return -1;
        }
        const auto tree = [c](xcb_window_t of) {
            return std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)>(
                xcb_query_tree_reply(c, xcb_query_tree(c, of), nullptr), &std::free);
        };
        auto window = static_cast<xcb_window_t>(w.winId());
        for (auto up = tree(window); up && up->parent != up->root; up = tree(window)) {
            window = up->parent;
        }
        const auto top = tree(window);
        if (!top) {
            return -1;
        }
        const auto all = tree(top->root);
        if (!all) {
            return -1;
        }
        const xcb_window_t* children = xcb_query_tree_children(all.get());
        const int count = xcb_query_tree_children_length(all.get());
        return int(std::find(children, children + count, window) - children);
    }
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The whole screen as the compositor shows it once what it shows has stopped changing (its
    // windows fade in and out); a null image where it takes no screenshots.
    static QImage Screenshot() {
        QImage last = Shot();
        for (int i = 0; i < 50 && !last.isNull(); ++i) {
            QTest::qWait(100);
            QImage now = Shot();
            if (now == last) {
                return now;
            }
            last = std::move(now);
        }
        return {};
    }

    static QImage Shot() {
        QTemporaryDir dir;
        QProcess shooter;
        shooter.setWorkingDirectory(dir.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
            return {};
        }
        const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
        return shots.isEmpty()
                   ? QImage()
                   : QImage(dir.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
    }

    // The bounding box of the pixels of the area for which marked(x, y) holds.
    template <class Marked>
    static QRect Where(QRect area, Marked marked) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (marked(x, y)) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }

    // The bounding box of the pixels that differ between two screenshots, below the panel along
    // the top of the screen, whose clock may change in between.
    static QRect Changed(const QImage& before, const QImage& after) {
        return Where(before.rect().adjusted(0, 40, 0, 0),
                     [&](int x, int y) { return before.pixel(x, y) != after.pixel(x, y); });
    }

    // The bounding box of the pixels in the area that are not of the given colour.
    static QRect Ink(const QImage& image, QRect area, QRgb background) {
        return Where(area, [&](int x, int y) { return image.pixel(x, y) != background; });
    }

    static int Darkest(const QImage& image, QRect area) {
        int darkest = 255;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
            }
        }
        return darkest;
    }
    static bool Centred(QWidget& w) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect outer = w.frameGeometry();
        return qAbs(screen.left() + (screen.width() - outer.width()) / 2.0 - outer.left()) <= 0.5 &&
               qAbs(screen.top() + (screen.height() - outer.height()) / 2.0 - outer.top()) <= 0.5;
    }

private slots:
    void initTestCase() { PrepareToolkit(*qApp, kProject); }

    void init() {
        program_ = std::make_unique<TestProgram>();
        program_->project.Start();
        // As a window manager activates a window it maps; where there is none, nobody would.
        Native(main()).activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
    }
    void cleanup() {
        program_.reset();
        Flush();
        QCOMPARE(AboutWindows(), 0);
    }

    void notCreatedAtStart() {
        QVERIFY(program_->project.AboutBox().IfOpen() == nullptr);
        QCOMPARE(AboutWindows(), 0);
    }

    void window() {
        About& about = Open();
        QCOMPARE(Native(about).windowTitle(), QStringLiteral("About Rudizer"));
        QCOMPARE(Native(about).size(), QSize(549, 219));
        QCOMPARE(Native(about).minimumSize(), Native(about).maximumSize());
        const Qt::WindowFlags flags = Native(about).windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(Native(about).MenuBar() == nullptr);
        QCOMPARE(Native(about).windowIcon().availableSizes(), QList<QSize>({{32, 32}, {16, 16}}));
        QVERIFY(Native(about).windowIcon().pixmap(32).toImage() !=
                Native(main()).windowIcon().pixmap(32).toImage());
    }

    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QColor>("fore");
        QTest::addColumn<bool>("centred");
        const QColor text = QApplication::palette().color(QPalette::ButtonText);
        QTest::newRow("Label5") << "Label5" << QRect(248, 191, 178, 23) << "Liberation Sans" << 16
                                << QColor(0, 0, 255) << false;
        QTest::newRow("Label4") << "Label4" << QRect(116, 191, 116, 25) << "Liberation Sans" << 13
                                << text << false;
        QTest::newRow("Label3") << "Label3" << QRect(110, 146, 333, 35) << "Liberation Sans" << 11
                                << text << false;
        QTest::newRow("Label2") << "Label2" << QRect(211, 124, 132, 22) << "Liberation Sans" << 13
                                << QColor(0, 0, 0) << true;
        QTest::newRow("Label1") << "Label1" << QRect(151, 89, 249, 32) << "Nimbus Mono PS" << 32
                                << QColor(0, 0, 192) << true;
    }
    void labels() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(QColor, fore);
        QFETCH(bool, centred);
        FormLabel& label = Native(Open().LabelNamed(name.toStdString()));
        QCOMPARE(label.geometry(), rect);
        const QFontInfo info(label.font());
        // Where a face comes from several foundries, the toolkit names the one it took.
        QCOMPARE(info.family().section(QStringLiteral(" ["), 0, 0), family);
        QCOMPARE(info.pixelSize(), pixelSize);
        QCOMPARE(info.weight(), int(QFont::Bold));
        QCOMPARE(label.ForeColor(), fore);
        QCOMPARE(label.BackColor(), QApplication::palette().color(QPalette::Button));
        QCOMPARE(label.Alignment() == Align::Centre, centred);
        // Every line of text stands inside the label, down to its baseline.
        const QFontMetrics metrics(label.font());
        QVERIFY((label.Lines().size() - 1) * label.LineHeight() + label.LineAscent() <=
                label.height());
        for (const QString& line : label.Lines()) {
            QVERIFY2(metrics.horizontalAdvance(line) <= label.width(), qPrintable(line));
        }
        // Broken where measuring every candidate line alone breaks them, at this width and at a
        // narrower one.
        const auto alone = [&label, &metrics](int width) {
            QStringList lines;
            for (const std::string& line :
                 BreakLines(label.Caption().toStdString(), width, [&metrics](std::string_view s) {
                     return metrics.horizontalAdvance(
                         QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
                 })) {
                lines << QString::fromStdString(line);
            }
            return lines;
        };
        QCOMPARE(label.Lines(), alone(label.width()));
        const QSize size = label.size();
        label.resize(size.width() * 2 / 3, size.height());
        QCOMPARE(label.Lines(), alone(label.width()));
        label.resize(size);
    }

    void texts() {
        About& about = Open();
        QCOMPARE(Native(about.LabelNamed("Label1")).Caption(), QStringLiteral("Rudizer"));
        QCOMPARE(Native(about.LabelNamed("Label2")).Caption(), QStringLiteral("Version 1.0"));
        QCOMPARE(Native(about.LabelNamed("Label4")).Caption(),
                 QStringLiteral("Please visit us at:"));
        const QString notice = Native(about.LabelNamed("Label3")).Caption();
        QCOMPARE(notice.count(QLatin1Char('.')), 2);
        QVERIFY(notice.contains(QStringLiteral(".  ")));
        QCOMPARE(Native(about.LabelNamed("Label3")).Lines().size(), 2);
        const QString address = Native(about.LabelNamed("Label5")).Caption();
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Z0-9-]+(\\.[A-Z0-9-]+)*\\.EXAMPLE$"))
                    .match(address)
                    .hasMatch());
        QCOMPARE(Native(about.LabelNamed("Label5")).Lines(), QStringList(address));
    }

    void banner() {
        const QImage banner(QStringLiteral(":/about/banner.jpg"));
        QCOMPARE(banner.size(), QSize(550, 85));
        QFile file(QStringLiteral(":/about/banner.jpg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(3), QByteArray("\xFF\xD8\xFF"));

        About& about = Open();
        const QImage shown =
            Native(about).Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.copy(0, 0, 549, 85),
                 banner.convertToFormat(QImage::Format_RGB32).copy(0, 0, 549, 85));
        const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
        for (int x = 0; x < 549; x += 7) {
            QCOMPARE(shown.pixel(x, 85), face);
        }
    }

    void firstOpeningCreatesCentresShowsAndActivates() {
        About& about = Open();
        QTRY_VERIFY(Native(about).isVisible());
        QVERIFY(!Native(about).isModal());
        QVERIFY(Centred(Native(about)));
        QVERIFY(QTest::qWaitForWindowActive(&Native(about)));
        QCOMPARE(AboutWindows(), 1);
        QTRY_VERIFY(Native(main()).isVisible());
    }

    void choosingAgainKeepsOneWindowAndRecentres() {
        About& first = Open();
        QVERIFY(QTest::qWaitForWindowExposed(&Native(first)));
        Native(first).move(5, 7);
        QVERIFY(!Centred(Native(first)));
        Native(main()).activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
        About& second = Open();
        QCOMPARE(&second, &first);
        QCOMPARE(AboutWindows(), 1);
        QVERIFY(Centred(Native(second)));
        QVERIFY(QTest::qWaitForWindowActive(&Native(second)));
    }

    // Minimised, the About window chosen again comes back in its normal state and active.
    void choosingAgainRestoresItFromMinimised() {
        About& about = Open();
        QVERIFY(QTest::qWaitForWindowActive(&Native(about)));
        Native(about).showMinimized();
        QTRY_VERIFY(Native(about).isMinimized());
        Native(main()).activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
        QCOMPARE(&Open(), &about);
        QVERIFY(!Native(about).isMinimized());
        QVERIFY(Native(about).isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&Native(about)));
        QVERIFY(Centred(Native(about)));
    }

    // Another program's window is active when About closes, so that neither the platform nor a
    // window manager would make the main window active: only the program hands the focus back.
    // Choosing About again brings it in front of the main window. With no window manager on the
    // X server, which would keep it in front on its own, only the program restacks it.
    void choosingAgainBringsItToTheFront() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("the stacking order is read from the X server");
        }
        About& about = Open();
        QVERIFY(QTest::qWaitForWindowExposed(&Native(about)));
        Native(main()).raise();
        Native(main()).activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
        QTRY_VERIFY(StackingPlace(Native(main())) > StackingPlace(Native(about)));
        QCOMPARE(&Open(), &about);
        QTRY_VERIFY(StackingPlace(Native(about)) > StackingPlace(Native(main())));
        QVERIFY(QTest::qWaitForWindowActive(&Native(about)));
    }

    void closingHandsTheFocusBackAndReopeningStartsAfresh() {
        About& first = Open();
        QPointer<FormWindow> window = &Native(first);
        QVERIFY(QTest::qWaitForWindowActive(window));
        Native(first.LabelNamed("Label1")).SetCaption(QStringLiteral("changed"));
        QWidget other;
        other.setGeometry(10, 10, 60, 40);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(window->close());
        QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
        Flush();
        QVERIFY(window.isNull());
        QVERIFY(!first.Exists());
        QVERIFY(program_->project.AboutBox().IfOpen() == nullptr);
        About& again = Open();
        QCOMPARE(Native(again.LabelNamed("Label1")).Caption(), QStringLiteral("Rudizer"));
        QVERIFY(Centred(Native(again)));
    }

    void mainWindowGoesOnWhileOpen() {
        QTest::mouseClick(&Native(main().Command1), Qt::LeftButton);
        About& about = Open();
        QVERIFY(QTest::qWaitForWindowActive(&Native(about)));
        main().Timer1_Timer();
        main().Timer1_Timer();
        program_->clock.Set(QDateTime(QDate(2002, 8, 21), QTime(0, 1)));
        main().Timer2_Timer();
        QTest::mouseClick(&Native(main().Command2), Qt::LeftButton);
        QCOMPARE(main().Counter().Running, kFalse);
        QCOMPARE(Native(main().Label3).Caption(), QStringLiteral("02"));
        QVERIFY(Native(main().DateTime).Caption().endsWith(QStringLiteral("12:01 AM")));
        QTRY_VERIFY(Native(about).isVisible());
    }

    // The window manager stops for a while as About is chosen while the count runs, as on a busy
    // machine, so that it tells the About window's frame late: the count goes on meanwhile, a
    // tick each second, and About opens centred once it has been told.
    void countGoesOnWhileAboutIsPlaced() {
        const int manager = qEnvironmentVariableIntValue("RUDIZER_WM_PID");
        if (QGuiApplication::platformName() != QLatin1String("xcb") || manager <= 0) {
            QSKIP("needs an X server with a window manager the test may stop (RUDIZER_WM_PID)");
        }
        QTest::mouseClick(&Native(main().Command1), Qt::LeftButton);
        QElapsedTimer since;
        since.start();
        std::vector<qint64> ticks{0};  // from START on
        QObject::connect(&Native(main().Timer1), &FormTimer::Tick, &Native(main()),
                         [&] { ticks.push_back(since.elapsed()); });
        // The event loop's turns, which a wait on the user-interface thread would hold up.
        qint64 lastTurn = 0;
        qint64 longestWait = 0;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longestWait = std::max(longestWait, since.elapsed() - lastTurn);
            lastTurn = since.elapsed();
        });
        turns.start(20);
        QVERIFY(::kill(manager, SIGSTOP) == 0);
        // Resumed from another thread: one that waited on the user-interface thread would hold
        // the resumption back too.
        std::thread resume([manager] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1600));
            ::kill(manager, SIGCONT);
        });
        const auto resumed = qScopeGuard([&] {
            resume.join();
            ::kill(manager, SIGCONT);
        });
        About& about = Open();
        QTRY_VERIFY_WITH_TIMEOUT(since.elapsed() >= 4500, 10000);
        QTRY_VERIFY(Native(about).isVisible());
        QVERIFY(Centred(Native(about)));
        QVERIFY2(
            ticks.size() >= 4,
            qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks.size()).arg(since.elapsed())));
        for (std::size_t i = 1; i < ticks.size(); ++i) {
            // A very coarse timer's first tick may come up to half a second late.
            QVERIFY2(ticks[i] - ticks[i - 1] < 1800,
                     qPrintable(QStringLiteral("no tick between %1 ms and %2 ms")
                                    .arg(ticks[i - 1])
                                    .arg(ticks[i])));
        }
        QCOMPARE(Native(main().Label3).Caption().toInt(), main().Counter().Seconds);
        QVERIFY2(
            longestWait < 500,
            qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(longestWait)));
    }

    // A window manager that answers the frame request is asked for the About window's frame
    // once: a later About window takes the frame the last one was given, also where that one was
    // closed as soon as the window manager stated its frame, before the program had read it.
    void laterAboutWindowsTakeTheLastOnesFrame() {
        if (QGuiApplication::platformName() != QLatin1String("xcb") ||
            qEnvironmentVariableIntValue("RUDIZER_WM_PID") <= 0) {
            QSKIP("needs an X server with a window manager (RUDIZER_WM_PID)");
        }
        // The requests sent to the root window, seen on a connection of the test's own.
        xcb_connection_t* watch = xcb_connect(nullptr, nullptr);
        const auto disconnect = qScopeGuard([watch] { xcb_disconnect(watch); });
        QVERIFY(xcb_connection_has_error(watch) == 0);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(watch)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(watch, root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_REQUEST_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> request(
            xcb_intern_atom_reply(watch, xcb_intern_atom(watch, 0, sizeof name - 1, name), nullptr),
            &std::free);
        QVERIFY(request != nullptr);
        const auto requests = [&] {
            int count = 0;
            while (xcb_generic_event_t* e = xcb_poll_for_event(watch)) {
                if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE &&
                    reinterpret_cast<xcb_client_message_event_t*>(e)->type == request->atom) {
                    ++count;
                }
                std::free(e);
            }
            return count;
        };
        const char extentsName[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> extents(
            xcb_intern_atom_reply(
                watch, xcb_intern_atom(watch, 0, sizeof extentsName - 1, extentsName), nullptr),
            &std::free);
        QVERIFY(extents != nullptr);
        for (int i = 0; i < 5; ++i) {
            About& about = Open();
            // Closed as soon as the window manager has stated the frame of the window shown, in
            // the same turn of the event loop.
            StatementWatcher stated(Native(about), extents->atom);
            QElapsedTimer since;
            since.start();
            QTimer wake;  // so that each turn ends within 5 ms
            wake.start(5);
            while (!stated.seen && since.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            QVERIFY2(stated.seen, "the window manager stated no frame of the About window shown");
            about.Close();
            Flush();
            QTest::qWait(250);
        }
        // Every request the program sent has been seen once the server has answered the test.
        xcb_flush(watch);
        std::free(xcb_get_input_focus_reply(watch, xcb_get_input_focus(watch), nullptr));
        QCOMPARE(requests(), 1);
    }

    void clickingAboutLabelsDoesNothing() {
        About& about = Open();
        for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
            FormLabel& label = Native(about.LabelNamed(name));
            const QString before = label.Caption();
            QTest::mouseClick(&label, Qt::LeftButton);
            QTest::mouseDClick(&label, Qt::LeftButton);
            QCOMPARE(label.Caption(), before);
        }
        QTRY_VERIFY(Native(about).isVisible());
        QCOMPARE(AboutWindows(), 1);
    }

    // Where the toolkit frames windows itself (a Wayland compositor that leaves frames to its
    // clients), its frame would offer minimise and maximise boxes: the About window draws one of
    // its own instead, as deep as the main window's, with a close box only.
    void ownFrameWhereTheToolkitWouldFrameIt() {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            QSKIP("the toolkit frames windows itself only on Wayland; run under weston");
        }
        const QMargins toolkit = Native(main()).windowHandle()->frameMargins();
        QVERIFY2(!toolkit.isNull(), "the compositor framed the main window: no case to test");
        QPointer<FormWindow> about = &Native(Open());
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(QTest::qWaitForWindowActive(about));
        QCOMPARE(about->windowHandle()->frameMargins(), QMargins());
        QCOMPARE(about->size(), QSize(549, 219).grownBy(toolkit));
        const QImage shown = about->grab().toImage();
        QCOMPARE(shown.copy(QRect(QPoint(toolkit.left(), toolkit.top()), QSize(549, 219))),
                 about->Client()->grab().toImage());

        // Where the toolkit's frame has its three boxes, one glyph only: the close box.
        const QColor bar = shown.pixelColor(shown.width() / 2, 4);
        std::vector<std::pair<int, int>> glyphs;
        for (int x = shown.width() - 80; x < shown.width() - toolkit.right(); ++x) {
            bool ink = false;
            for (int y = 4; y < toolkit.top() - 4 && !ink; ++y) {
                ink = shown.pixelColor(x, y) != bar;
            }
            if (ink && (glyphs.empty() || glyphs.back().second != x - 1)) {
                glyphs.emplace_back(x, x);
            } else if (ink) {
                glyphs.back().second = x;
            }
        }
        QCOMPARE(glyphs.size(), std::size_t(1));
        bool titled = false;
        for (int x = toolkit.left() + 24; x < shown.width() / 2 && !titled; ++x) {
            titled = shown.pixelColor(x, toolkit.top() / 2) != bar;
        }
        QVERIFY2(titled, "no title in the title bar");

        // The icon opens the window menu, which closes the window too.
        QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(toolkit.left() + 8, toolkit.top() / 2));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Close"));
        menu->close();

        const QPoint close((glyphs[0].first + glyphs[0].second) / 2, toolkit.top() / 2);
        QTest::mouseClick(about, Qt::LeftButton, {}, close);
        QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
        Flush();
        QVERIFY(about.isNull());
    }

    // The frame the About window draws looks like the toolkit's frame around the main window,
    // as the compositor shows them side by side: the same colours, rounded corners, close glyph,
    // icon size and title font. Each window is found on the screen as what changes when it comes
    // or goes.
    void ownFrameLooksLikeTheToolkitsFrame() {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            QSKIP("the toolkit frames windows itself only on Wayland; run under weston");
        }
        FormWindow& mainWindow = Native(main());
        const QMargins frame = mainWindow.windowHandle()->frameMargins();
        QVERIFY2(!frame.isNull(), "the compositor framed the main window: no case to test");
        // The toolkit's frame as it is from its second painting on, which a window made active
        // once shows: a compositor without a keyboard makes none active, so it is resized once,
        // and painted anew with its frame.
        const QSize size = mainWindow.size();
        const auto restore = qScopeGuard([&] { mainWindow.resize(size); });
        PaintWatcher painted;
        mainWindow.installEventFilter(&painted);
        mainWindow.resize(size + QSize(1, 0));
        QVERIFY(QTest::qWaitFor([&] { return painted.seen; }));
        mainWindow.removeEventFilter(&painted);
        const QImage withMain = Screenshot();
        if (withMain.isNull()) {
            QSKIP("the compositor takes no screenshots (weston --debug with weston-screenshooter)");
        }
        const bool mainActive = mainWindow.isActiveWindow();
        // The About window alone: the compositor may move the main window as it places it.
        QPointer<FormWindow> about = &Native(Open());
        QVERIFY(QTest::qWaitForWindowExposed(about));
        mainWindow.hide();
        const QImage withAbout = Screenshot();
        const bool aboutActive = about->isActiveWindow();
        // A compositor with a keyboard makes each window active as it comes; one without makes
        // none active. The frames compared are taken in the same state.
        const bool keyboard = qEnvironmentVariable("RUDIZER_WESTON_BACKEND") == u"x11";
        QCOMPARE(mainActive, keyboard);
        QCOMPARE(aboutActive, keyboard);
        about->close();
        Flush();
        const QImage withNone = Screenshot();
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

        const qreal ratio = mainWindow.devicePixelRatioF();
        const QRect mainOuter = Changed(withNone, withMain);
        const QRect aboutOuter = Changed(withNone, withAbout);
        // Each window with its frame, as much larger than the other as its client area is. At
        // other scales the toolkit's border is a device pixel or two that no whole number of
        // pixels at the scale makes.
        if (ratio == 1) {
            QCOMPARE(aboutOuter.size() - mainOuter.size(), QSize(549, 219) - mainWindow.size());
        }
        const QImage mainBar = withMain.copy(mainOuter.x(), mainOuter.y(), mainOuter.width(),
                                             qRound(frame.top() * ratio));
        const QImage aboutBar = withAbout.copy(aboutOuter.x(), aboutOuter.y(), aboutOuter.width(),
                                               qRound(frame.top() * ratio));

        // The toolkit's frame is drawn in device pixels at any scale, and so are the parts below.
        // The bar's colour, and which pixels of each top corner it covers.
        const int side = 4;
        QCOMPARE(aboutBar.pixel(aboutBar.width() / 2, side),
                 mainBar.pixel(mainBar.width() / 2, side));
        const QRgb bar = mainBar.pixel(mainBar.width() / 2, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const auto covered = [&](const QImage& image, int left) {
                    return image.pixel(left + x, y) == bar;
                };
                QVERIFY2(
                    covered(aboutBar, 0) == covered(mainBar, 0),
                    qPrintable(QStringLiteral("top-left corner differs at %1,%2").arg(x).arg(y)));
                QVERIFY2(
                    covered(aboutBar, aboutBar.width() - side) ==
                        covered(mainBar, mainBar.width() - side),
                    qPrintable(QStringLiteral("top-right corner differs at %1,%2").arg(x).arg(y)));
            }
        }
        // The close glyph, pixel for pixel, in the same place from the right edge.
        const int closeSide = 30;
        const QRect glyph(0, 4, 24, 22);
        const QImage aboutClose = aboutBar.copy(glyph.translated(aboutBar.width() - closeSide, 0));
        const QImage mainClose = mainBar.copy(glyph.translated(mainBar.width() - closeSide, 0));
        if (aboutClose != mainClose) {
            aboutClose.save(QDir::temp().filePath(QStringLiteral("about-close.png")));
            mainClose.save(QDir::temp().filePath(QStringLiteral("main-close.png")));
        }
        QVERIFY2(aboutClose == mainClose,
                 "the close glyphs differ (about-close.png, main-close.png)");
        // The icons as large, the titles' ink in the same rows and of the same darkest shade.
        const int iconEnd = 35;
        QCOMPARE(Ink(aboutBar, QRect(0, 0, iconEnd, aboutBar.height()), bar).height(),
                 Ink(mainBar, QRect(0, 0, iconEnd, mainBar.height()), bar).height());
        // The title's ink is where it is darker than halfway to its darkest: the faintest edges
        // of glyphs differ from title to title, and the fainter the ink, the fewer there are.
        const auto title = [&](const QImage& image, int end) {
            const QRect area(iconEnd, 0, end - iconEnd, image.height());
            const int half = (qGray(bar) + Darkest(image, Ink(image, area, bar))) / 2;
            return Where(area, [&](int x, int y) { return qGray(image.pixel(x, y)) < half; });
        };
        const QRect aboutTitle = title(aboutBar, aboutBar.width() - closeSide);
        const QRect mainTitle = title(mainBar, mainBar.width() - 80);
        QVERIFY(!aboutTitle.isEmpty());
        QCOMPARE(aboutTitle.top(), mainTitle.top());
        QCOMPARE(aboutTitle.bottom(), mainTitle.bottom());
        QCOMPARE(Darkest(aboutBar, aboutTitle), Darkest(mainBar, mainTitle));
    }

    // Last, since it ends the event loop. Closing the main window ends the program though the About
    // window is open; nothing acts on the closed main window, and the About window goes with it.
    void closingTheMainWindowEndsTheProgram() {
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QPointer<FormWindow> about = &Native(Open());
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QTimer::singleShot(0, &Native(main()), [this] { QVERIFY(Native(main()).close()); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(lastClosed.count(), 1);
        program_.reset();
        Flush();
        QVERIFY(about.isNull());
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
