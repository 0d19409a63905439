#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/project.h"
#include "runtime/qt/application.h"
#include "runtime/qt/window.h"
#include "runtime/qt/x11.h"
#include "tests/program.h"

using namespace rudizer;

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
        QVERIFY(Native(about).isVisible());
        QVERIFY(!Native(about).isModal());
        QVERIFY(Centred(Native(about)));
        QVERIFY(QTest::qWaitForWindowActive(&Native(about)));
        QCOMPARE(AboutWindows(), 1);
        QVERIFY(Native(main()).isVisible());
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
        QVERIFY(Native(about).isVisible());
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
        QVERIFY(Native(about).isVisible());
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

        // Right of the title, one glyph only: the close box.
        const QColor bar = shown.pixelColor(shown.width() / 2, 1);
        std::vector<std::pair<int, int>> glyphs;
        for (int x = shown.width() / 2; x < shown.width() - toolkit.right(); ++x) {
            bool ink = false;
            for (int y = 1; y < toolkit.top() && !ink; ++y) {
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
