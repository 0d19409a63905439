/*
 * Runs the real main form on a fixed clock and checks its look, its layout and its behaviour.
 * Before each test init builds a new program, attaches a watcher and only then starts the project,
 * so that the first show is caught; cleanup takes both down again. The tests reach the widgets
 * behind the form through Native, press them with simulated clicks and keys, and call the timer
 * handlers directly instead of waiting for seconds to pass. Drawing is checked on a grabbed image
 * of the client area, whose points are given in layout pixels and scaled to device pixels.
 */
#include <xcb/xcb.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/project.h"
#include "runtime/qt/application.h"
#include "runtime/qt/window.h"
#include "tests/program.h"

using namespace rudizer;

namespace {

// Records where the window stands and what the date-and-time line shows when it is first shown.
class ShowWatcher final : public QObject {
public:
    // Keeps a reference to the form, so the form has to outlive the watcher.
    explicit ShowWatcher(Form1& form) : form_(form) { Native(form).installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // An event filter runs before the window handles the event itself, so these are the values
        // the window is first shown with. The flag keeps later shows from overwriting them.
        if (event->type() == QEvent::Show && !seen) {
            seen = true;
            pos = Native(form_).pos();
            line = Native(form_.DateTime).Caption();
        }
        // False passes the event on; true would swallow the window's own show event.
        return false;
    }
    bool seen = false;
    QPoint pos;
    QString line;

private:
    Form1& form_;
};

// The mask clears the alpha byte, since At returns colours without it: green is 0x00FF00 here, not
// 0xFF00FF00.
QRgb Green() {
    return qRgb(0, 255, 0) & 0xFFFFFF;
}
QRgb Black() {
    return qRgb(0, 0, 0) & 0xFFFFFF;
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> program_;
    // Declared after program_, so it is also destroyed first if cleanup has not run.
    std::unique_ptr<ShowWatcher> watcher_;
    Form1& form() { return program_->main(); }

    // The client area as drawn, in device pixels, and the scale from layout pixels to them.
    QImage Grab() { return Painted(*Native(form()).Client()); }
    qreal Scale() { return Native(form()).devicePixelRatioF(); }
    QRgb At(const QImage& image, int x, int y) {
        // Samples the middle of a layout pixel. At scale 1.5, x = 10 gives 15.75 and so device
        // column 15; at scale 1 it gives 10.5 and so column 10.
        const qreal s = Scale();
        return image.pixel(int(x * s + s / 2), int(y * s + s / 2)) & 0xFFFFFF;
    }
    // Takes one sample for each layout pixel, so a full match is width times height at any scale.
    // The loops include right() and bottom(), which QRect puts at left + width - 1 and top +
    // height - 1.
    int CountColour(const QImage& image, QRect layoutRect, QRgb colour) {
        int n = 0;
        for (int y = layoutRect.top(); y <= layoutRect.bottom(); ++y) {
            for (int x = layoutRect.left(); x <= layoutRect.right(); ++x) {
                n += (At(image, x, y) == (colour & 0xFFFFFF));
            }
        }
        return n;
    }

private slots:
    void initTestCase() {
        // The expected dates are in US English, whatever the language of the machine that runs the
        // tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        PrepareToolkit(*qApp, kProject);
    }

    void init() {
        // 4 May 2026 is a Monday, which the expected captions depend on.
        program_ = std::make_unique<TestProgram>(QDateTime(QDate(2026, 5, 4), QTime(9, 5)));
        // Has to be in place before Start, or the first show passes unseen.
        watcher_ = std::make_unique<ShowWatcher>(form());
        program_->project.Start();
        QVERIFY(QTest::qWaitForWindowExposed(&Native(form())));
    }

    void cleanup() {
        // The watcher refers to the form, which belongs to the program, so it goes first.
        watcher_.reset();
        program_.reset();
    }

    void window() {
        QCOMPARE(Native(form()).windowTitle(), QStringLiteral("VIZUZAZ Software's Rudizer"));
        QCOMPARE(Native(form()).Client()->size(), QSize(262, 122));
        // QRect::bottom() is the last row inside the menu bar, so one more is the first row below
        // it.
        QCOMPARE(Native(form()).Client()->geometry().top(),
                 Native(form()).MenuBar()->geometry().bottom() + 1);
        const Qt::WindowFlags flags = Native(form()).windowFlags();
        QVERIFY(flags.testFlag(Qt::Window));
        QVERIFY(!flags.testFlag(Qt::CustomizeWindowHint));  // the standard resizable frame
        QVERIFY(Native(form()).minimumSize() != Native(form()).maximumSize());
        QVERIFY(!Native(form()).windowIcon().isNull());
        // The order counts too: the larger picture is listed first.
        QCOMPARE(Native(form()).windowIcon().availableSizes(), QList<QSize>({{32, 32}, {16, 16}}));
        QVERIFY(!Native(form()).isMaximized() && !Native(form()).isMinimized());
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("fore");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<bool>("centred");
        // An invalid colour fills the columns that do not apply. For buttons the check reads
        // neither the colours nor the centring.
        const QColor none;
        const QColor green(0, 255, 0), black(0, 0, 0), grey(192, 192, 192);
        //                                 left top  w   h
        QTest::newRow("Command1") << "Command1" << QRect(0, 72, 88, 33) << "Nimbus Mono PS" << 21
                                  << "START" << true << none << none << true;
        QTest::newRow("Command3") << "Command3" << QRect(176, 72, 86, 33) << "Nimbus Mono PS" << 21
                                  << "CLEAR" << false << none << none << true;
        QTest::newRow("Command2") << "Command2" << QRect(88, 72, 88, 33) << "Nimbus Mono PS" << 21
                                  << "STOP" << false << none << none << true;
        // Starts at 1 and is 262 wide, so its last column falls outside the 262-pixel client area.
        // That is why the drawing test counts 261 columns.
        QTest::newRow("DateTime") << "DateTime" << QRect(1, 105, 262, 17) << "Nimbus Mono PS" << 13
                                  << "Monday, May 4, 2026    9:05 AM" << true << black << grey
                                  << true;
        QTest::newRow("Label3") << "Label3" << QRect(185, 2, 78, 68) << "Liberation Sans" << 60
                                << "00" << true << green << black << false;
        QTest::newRow("Label2") << "Label2" << QRect(92, 2, 78, 68) << "Liberation Sans" << 60
                                << "00" << true << green << black << false;
        QTest::newRow("Label1") << "Label1" << QRect(0, 2, 76, 68) << "Liberation Sans" << 60
                                << "00" << true << green << black << false;
        // The colon's field spans columns 63 to 97 and overlaps both Label1 (0 to 75) and Label2
        // (92 to 169). It lies below them in the stacking order, so only columns 76 to 91 of it
        // show.
        QTest::newRow("Label4") << "Label4" << QRect(63, 0, 35, 63) << "Nimbus Mono PS" << 64 << ":"
                                << true << green << black << false;
        QTest::newRow("Label5") << "Label5" << QRect(156, -1, 35, 63) << "Nimbus Mono PS" << 64
                                << ":" << true << green << black << false;
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        QFETCH(QColor, fore);
        QFETCH(QColor, back);
        QFETCH(bool, centred);
        QWidget* w = Native(form()).Control(name.toStdString());
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), Native(form()).Client());
        QCOMPARE(w->geometry(), rect);
        // QFontInfo describes the font that was really found, not the one asked for, so a missing
        // face fails here instead of passing under its requested name.
        const QFontInfo info(w->font());
        // Where a face comes from several foundries, the toolkit names the one it took.
        QCOMPARE(info.family().section(QStringLiteral(" ["), 0, 0), family);
        QCOMPARE(info.pixelSize(), pixelSize);
        QCOMPARE(info.weight(), int(QFont::Bold));
        QVERIFY(!info.italic() && !info.underline() && !info.strikeOut());
        QCOMPARE(w->isEnabled(), enabled);
        // The cast gives null for anything that is not a label, and the other branch then insists
        // on a push button.
        if (auto* label = qobject_cast<FormLabel*>(w)) {
            QCOMPARE(label->Caption(), caption);
            QCOMPARE(label->ForeColor(), fore);
            QCOMPARE(label->BackColor(), back);
            QCOMPARE(label->Alignment() == Align::Centre, centred);
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        } else {
            auto* button = qobject_cast<QPushButton*>(w);
            QVERIFY(button);
            QCOMPARE(button->text(), caption);
            // With either flag set, Return could press the button from elsewhere in the window.
            QVERIFY(!button->autoDefault() && !button->isDefault());
            QCOMPARE(button->palette().color(QPalette::Button),
                     QApplication::palette().color(QPalette::Button));
        }
    }

    // Topmost first: each control is above all that follow it.
    void stackingOrder() {
        QStringList bottomUp;
        // Qt lists children from the bottom of the stack to the top; prepending each one turns
        // this round, so the list begins with the topmost.
        for (QObject* child : Native(form()).Client()->children()) {
            bottomUp.prepend(child->objectName());
        }
        QCOMPARE(bottomUp, QStringList({"Command1", "Command3", "Command2", "DateTime", "Label3",
                                        "Label2", "Label1", "Label4", "Label5"}));
    }

    // The typewriter face's stand-in stands higher on its lines than "Courier New"; its text is
    // set on the named face's lines, so that the colons and the date sit where they would.
    void standInSitsOnTheNamedFacesLines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ascent");
        QTest::addColumn<int>("height");
        QTest::newRow("date line, 13 px") << "DateTime" << 11 << 15;
        QTest::newRow("colon, 64 px") << "Label4" << 53 << 72;
    }
    void standInSitsOnTheNamedFacesLines() {
        QFETCH(QString, name);
        QFETCH(int, ascent);
        QFETCH(int, height);
        const FormLabel& label = Native(form().LabelNamed(name.toStdString()));
        QCOMPARE(label.LineAscent(), ascent);
        QCOMPARE(label.LineHeight(), height);
    }

    void digitFontFitsItsField() {
        // Label1 is the narrowest of the three digit fields, 76 pixels against 78, so text that
        // fits here fits the others.
        const QFontMetrics metrics(Native(form().Label1).font());
        QVERIFY2(metrics.horizontalAdvance(QStringLiteral("00")) <= 76,
                 qPrintable(QString::number(metrics.horizontalAdvance(QStringLiteral("00")))));
    }

    // The digits of a running count keep their places: the last digit of any two-digit count
    // stands where it does after a 0, so it does not move when a kerned pair such as "11" comes.
    void countDigitsKeepTheirPlaces() {
        FormLabel& seconds = Native(form().Label3);
        for (int last = 0; last < 10; ++last) {
            seconds.SetCaption(QStringLiteral("0%1").arg(last));
            // The last inked column of "0" and this digit is the mark that the nine other counts
            // ending in the same digit have to meet exactly.
            const int right = InkColumns(seconds).second;
            for (int first = 1; first < 10; ++first) {
                const QString count = QStringLiteral("%1%2").arg(first).arg(last);
                seconds.SetCaption(count);
                const int moved = InkColumns(seconds).second - right;
                QVERIFY2(moved == 0, qPrintable(count + QStringLiteral(" moves %1").arg(moved)));
            }
        }
        // Text that is not a count is shaped and kerned again.
        seconds.SetCaption(QStringLiteral("AV"));
        // The count captions came just before on the same label, so this shows that whatever they
        // changed in the font is undone by the next caption.
        QVERIFY(seconds.font().kerning());
        QVERIFY(!(seconds.font().styleStrategy() & QFont::PreferNoShaping));
    }

    void timersRunFromTheStart_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Timer1") << "Timer1";
        QTest::newRow("Timer2") << "Timer2";
    }
    void timersRunFromTheStart() {
        QFETCH(QString, name);
        const QTimer& timer = Native(form().TimerNamed(name.toStdString()));
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 1000);
        QCOMPARE(timer.timerType(), Qt::VeryCoarseTimer);
        // A single-shot timer would stop after its first second.
        QVERIFY(!timer.isSingleShot());
    }

    void menu() {
        const QList<QAction*> actions = Native(form()).MenuBar()->actions();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions[0]->text(), QStringLiteral("&About"));
        // Without a submenu, choosing the entry triggers the action at once.
        QVERIFY(actions[0]->menu() == nullptr);
        QVERIFY(actions[0]->isEnabled() && actions[0]->isVisible() && !actions[0]->isChecked());
    }

    void startUp() {
        QVERIFY(watcher_->seen);
        QCOMPARE(watcher_->line, QStringLiteral("Monday, May 4, 2026    9:05 AM"));
        // Centred on the screen by its outer frame before it was first shown.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect outer = Native(form()).frameGeometry();
        // pos() of a top-level window includes its frame, so it compares directly with the frame's
        // corner. Equal values mean the window has not moved since it was first shown.
        QCOMPARE(watcher_->pos, outer.topLeft());
        // Half a pixel is allowed because an odd remainder has no exact middle: 753 spare pixels
        // give 376.5, and both 376 and 377 pass. Dividing by 2.0 keeps that half.
        QVERIFY(qAbs(screen.left() + (screen.width() - outer.width()) / 2.0 - outer.left()) <= 0.5);
        QVERIFY(qAbs(screen.top() + (screen.height() - outer.height()) / 2.0 - outer.top()) <= 0.5);
        // At zero and not counting, each on its own.
        const CounterState& c = form().Counter();
        QCOMPARE(c.Hours, Integer(0));
        QCOMPARE(c.Minutes, Integer(0));
        QCOMPARE(c.Seconds, Integer(0));
        QCOMPARE(c.Running, kFalse);
        QCOMPARE(QApplication::focusWidget(), &Native(form().Command1));
        const QWidgetList windows = QApplication::topLevelWidgets();
        // The list also holds hidden top-level widgets, so only the visible ones are counted.
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget* w) { return w->isVisible(); }),
                 1);
    }

    // The screen's size is read in device pixels, which the toolkit holds only rounded to whole
    // pixels at the scale: 1024 device pixels are 683 at 1.5, but 10240 twips.
    void screenIsReadInDevicePixels() {
        // Null on other platforms, where the test is skipped before the connection is used.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || x11->connection() == nullptr) {
            QSKIP("the X server's own size of the screen is read on X11 only");
        }
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data;
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        // One pixel at 96 dpi is 15 twips. 1024 / 1.5 * 15 gives 10240, while the rounded 683
        // would give 10245.
        QCOMPARE(form().ScreenWidth(), root->width_in_pixels / ratio * 15);
        QCOMPARE(form().ScreenHeight(), root->height_in_pixels / ratio * 15);
    }

    void grabAtPixelsThatMatter() {
        const QImage image = Grab();
        // At scale 1.5 the image is 393 by 183 device pixels.
        QCOMPARE(image.size(), QSize(262, 122) * Scale());
        // The black strip between the fields and the buttons, and left of the line.
        QCOMPARE(CountColour(image, QRect(0, 70, 262, 2), Black()), 262 * 2);
        QCOMPARE(CountColour(image, QRect(0, 105, 1, 17), Black()), 17);
        // The colon glyphs in the gaps between the digit fields.
        QVERIFY(CountColour(image, QRect(76, 0, 16, 70), Green()) > 20);
        // Label2 ends at column 169 and Label3 begins at 185, which leaves 15 columns of the
        // second colon in view.
        QVERIFY(CountColour(image, QRect(170, 0, 15, 70), Green()) > 20);
        // Green digits on black, and a light grey line.
        QVERIFY(CountColour(image, QRect(0, 2, 76, 68), Green()) > 300);
        // The black text covers part of the field, so more than half of its 4437 pixels being grey
        // is enough.
        QVERIFY(CountColour(image, QRect(1, 105, 261, 17), qRgb(192, 192, 192)) > 261 * 17 / 2);
    }

    // From 100 hours on the hours text is wider than its field and is cut at its right edge.
    void threeDigitHoursAreCutAtTheFieldEdge() {
        const QImage before = Grab();
        Native(form().Label1).SetCaption(QStringLiteral("100"));
        const QImage after = Grab();
        const QRect gap(76, 0, 16, 70);
        // The 16 columns just right of Label1, in device pixels. A third digit running past the
        // field would change them.
        const QRect device(gap.topLeft() * Scale(), gap.size() * Scale());
        QCOMPARE(after.copy(device), before.copy(device));
        QVERIFY(after.copy(QRect(0, 0, 76, 70)) != before.copy(QRect(0, 0, 76, 70)));
    }

    // The line holds 32 characters of its face: every character advances a whole 8 pixels, at
    // any scale. The drawn ink of the first line stays inside the field and is centred in it.
    void dateLineHolds32Characters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("31") << "Monday, May 4, 2026    10:05 AM"
                            << QStringList{"Monday, May 4, 2026    10:05 AM"};
        QTest::newRow("32") << "Friday, May 15, 2026    10:05 AM"
                            << QStringList{"Friday, May 15, 2026    10:05 AM"};
        // 33 characters need 264 pixels and the field has 262, so the line breaks at the last
        // space that fits: 30 characters take 240.
        QTest::newRow("33") << "Monday, June 15, 2026    10:05 AM"
                            << QStringList{"Monday, June 15, 2026    10:05", "AM"};
        // Up to the end of "10:36" there are 33 characters, one too many, so the break falls in
        // the run of four spaces before it. The spaces at the break belong to neither line.
        QTest::newRow("worked example, 36") << "Tuesday, August 20, 2002    10:36 PM"
                                            << QStringList{"Tuesday, August 20, 2002", "10:36 PM"};
    }
    void dateLineHolds32Characters() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        FormLabel& line = Native(form().DateTime);
        // 32 characters of 8 pixels take 256 of the field's 262, so a 33rd no longer fits.
        QCOMPARE(QFontMetrics(line.font()).horizontalAdvance(QString(32, QLatin1Char('M'))), 256);
        line.SetCaption(text);
        QCOMPARE(line.Lines(), lines);
        const auto [left, right] = InkColumns(line);
        const int deviceWidth = int(line.width() * Scale());
        const qreal s = Scale();
        // The ink is taken to be one pixel narrower than the characters' advance: 32 characters
        // give 255 layout pixels. The tolerance of 4 below covers the blank sides of the outer
        // glyphs.
        const int inkWidth = int((lines.first().size() * 8 - 1) * s);
        QVERIFY2(left > 0 && right < deviceWidth - 1,
                 qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        QVERIFY2(qAbs((right - left) - inkWidth) <= 4 * s,
                 qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        // The middle of the ink may lie at most 3 layout pixels from the middle of the field.
        QVERIFY(qAbs((left + right) / 2.0 - deviceWidth / 2.0) <= 3 * s);
    }

    void longDateLineHidesTheTimeOfDay() {
        FormLabel& line = Native(form().DateTime);
        line.SetCaption(QStringLiteral("Wednesday, September 30, 2026    10:36 PM"));
        QCOMPARE(line.Lines(), QStringList({"Wednesday, September 30, 2026", "10:36 PM"}));
        const QImage full = Painted(line);
        line.SetCaption(QStringLiteral("Wednesday, September 30, 2026"));
        // The field is 17 pixels high and a line of this face takes 15, so the second line has no
        // room. The drawing has to be the same as without the time.
        QCOMPARE(Painted(line), full);
    }

    void labelsBreakAtSpacesOnly() {
        FormLabel& line = Native(form().DateTime);
        // The first word is 51 characters, 408 pixels, and stays whole although it is wider than
        // the field.
        line.SetCaption(QStringLiteral("a-very-long-hyphenated-word-without-any-space-in-it x"));
        QCOMPARE(line.Lines(),
                 QStringList({"a-very-long-hyphenated-word-without-any-space-in-it", "x"}));
        // The ampersand is kept as text and does not mark a shortcut key.
        line.SetCaption(QStringLiteral("&About"));
        QCOMPARE(line.Lines(), QStringList({"&About"}));
    }

    void buttonsDriveTheCounter() {
        Form1& f = form();
        QPushButton& start = Native(f.Command1);
        QPushButton& stop = Native(f.Command2);
        QPushButton& clear = Native(f.Command3);
        // STOP and CLEAR are disabled at the start, so neither click may do anything.
        QTest::mouseClick(&stop, Qt::LeftButton);
        QTest::mouseClick(&clear, Qt::LeftButton);
        QCOMPARE(f.Counter().Running, kFalse);
        QTest::mouseClick(&start, Qt::LeftButton);
        QCOMPARE(f.Counter().Running, kTrue);
        QVERIFY(!start.isEnabled() && stop.isEnabled() && !clear.isEnabled());
        // Calling the handler directly makes 61 seconds pass at once: one full minute and one
        // second, which shows the carry.
        for (int i = 0; i < 61; ++i) {
            f.Timer1_Timer();
        }
        QCOMPARE(Native(f.Label2).Caption() + ':' + Native(f.Label3).Caption(),
                 QStringLiteral("01:01"));
        QTest::mouseClick(&start, Qt::LeftButton);  // disabled: nothing happens
        QTest::mouseClick(&stop, Qt::LeftButton);
        QVERIFY(start.isEnabled() && !stop.isEnabled() && clear.isEnabled());
        // A tick while stopped must not count, so the seconds stay at 01.
        f.Timer1_Timer();
        QCOMPARE(Native(f.Label3).Caption(), QStringLiteral("01"));
        QTest::mouseClick(&clear, Qt::LeftButton);
        QCOMPARE(
            Native(f.Label1).Caption() + Native(f.Label2).Caption() + Native(f.Label3).Caption(),
            QStringLiteral("000000"));
        QVERIFY(start.isEnabled() && !stop.isEnabled() && clear.isEnabled());
    }

    void tabOrderAndNoDefaultButton() {
        Form1& f = form();
        // No button is the default one, so Return and Escape given to the window start nothing.
        QTest::keyClick(&Native(f), Qt::Key_Return);
        QTest::keyClick(&Native(f), Qt::Key_Escape);
        QCOMPARE(f.Counter().Running, kFalse);
        QTest::keyClick(&Native(f.Command1), Qt::Key_Space);
        QCOMPARE(f.Counter().Running, kTrue);
        QTest::mouseClick(&Native(f.Command2), Qt::LeftButton);
        // Puts the focus on a known button, whatever the click on STOP did to it.
        Native(f.Command1).setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &Native(f.Command3));
        // STOP is disabled now, so Tab passes over it and comes round to START.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &Native(f.Command1));
    }

    // Space on the focused button starts, stops and resumes from every state: when a command
    // disables the button it was given on, the focus moves to the first enabled button.
    void keyboardCycleFromIdle() {
        Form1& f = form();
        // Sends the key to whatever holds the focus, so the cycle only works if the form moves the
        // focus itself.
        const auto space = [] {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus && focus->isEnabled());
            QTest::keyClick(focus, Qt::Key_Space);
        };
        QCOMPARE(QApplication::focusWidget(), &Native(f.Command1));
        space();
        QCOMPARE(f.Counter().Running, kTrue);
        // While counting, STOP is the only enabled button.
        QCOMPARE(QApplication::focusWidget(), &Native(f.Command2));
        f.Timer1_Timer();
        space();
        QCOMPARE(f.Counter().Running, kFalse);
        // START and CLEAR are both enabled after stopping, and START is the first of them.
        QCOMPARE(QApplication::focusWidget(), &Native(f.Command1));
        space();
        QCOMPARE(f.Counter().Running, kTrue);
        QCOMPARE(QApplication::focusWidget(), &Native(f.Command2));
        // The count was 1 when it was stopped; resuming goes on from there, so this tick makes it
        // 2.
        f.Timer1_Timer();
        QCOMPARE(Native(f.Label3).Caption(), QStringLiteral("02"));
    }

    void dateTimeLineFollowsTheClock() {
        // Setting the clock alone leaves the line as it was; the handler call reads the new time.
        // Midnight has to show as 12:00 AM, with the new weekday.
        program_->clock.Set(QDateTime(QDate(2026, 5, 5), QTime(0, 0)));
        form().Timer2_Timer();
        QCOMPARE(Native(form().DateTime).Caption(),
                 QStringLiteral("Tuesday, May 5, 2026    12:00 AM"));
    }

    void resizingMovesNoControl() {
        const QRect before = Native(form().Command3).geometry();
        // Far larger than the 262 by 122 layout, so a control tied to the right or bottom edge
        // would move visibly.
        Native(form()).resize(600, 400);
        QTest::qWait(10);
        QCOMPARE(Native(form().Command3).geometry(), before);
        const QImage image = Grab();
        // This point lies outside the original client area, so the newly uncovered part has to be
        // black too.
        QCOMPARE(At(image, 500, 300), Black());
        Native(form()).showMaximized();
        QTest::qWait(10);
        QCOMPARE(Native(form().Command3).geometry(), before);
    }

    void screenReaderNames() {
        const auto text = [this](const char* name, QAccessible::Text t) {
            return QAccessible::queryAccessibleInterface(Native(form()).Control(name))->text(t);
        };
        // Named by what they show, as screen readers present labels by their names, and
        // described by which field they are.
        for (const auto& [label, description] :
             {std::pair{"Label1", "Hours"}, {"Label2", "Minutes"}, {"Label3", "Seconds"}}) {
            QCOMPARE(text(label, QAccessible::Name), QStringLiteral("00"));
            QCOMPARE(text(label, QAccessible::Description), QString::fromLatin1(description));
        }
        // The name and the value have to follow the caption, not keep what the label showed at the
        // start.
        Native(form().Label3).SetCaption(QStringLiteral("42"));
        QCOMPARE(text("Label3", QAccessible::Name), QStringLiteral("42"));
        QCOMPARE(text("Label3", QAccessible::Value), QStringLiteral("42"));
        QCOMPARE(text("DateTime", QAccessible::Description), QStringLiteral("Date and time"));
        QCOMPARE(text("DateTime", QAccessible::Name),
                 QStringLiteral("Monday, May 4, 2026    9:05 AM"));
        QCOMPARE(text("Command1", QAccessible::Name), QStringLiteral("START"));
        QCOMPARE(text("Command3", QAccessible::Name), QStringLiteral("CLEAR"));
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Native(form()).MenuBar());
        QCOMPARE(bar->childCount(), 1);
        // The action's text is "&About"; the spoken name leaves out the shortcut mark.
        QCOMPARE(bar->child(0)->text(QAccessible::Name), QStringLiteral("About"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
