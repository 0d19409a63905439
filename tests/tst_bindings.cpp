#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/project.h"
#include "runtime/qt/application.h"
#include "runtime/qt/window.h"
#include "tests/program.h"

using namespace rudizer;

// Every event of the binding table reaches its handler through the toolkit's own signal, and
// events outside the table change nothing.
class TestBindings : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> program_;
    Form1& main() { return program_->main(); }
    QString Shown() { return program_->Shown(); }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        PrepareToolkit(*qApp, kProject);
    }
    void init() {
        program_ = std::make_unique<TestProgram>(QDateTime(QDate(2026, 12, 20), QTime(8, 15)));
    }
    void cleanup() { program_.reset(); }

    void loadRunsBeforeTheWindowIsShown() {
        QVERIFY(Native(main().DateTime).Caption().isEmpty());
        program_->project.Start();
        QCOMPARE(Native(main().DateTime).Caption(),
                 QStringLiteral("Sunday, December 20, 2026    8:15 AM"));
        QTRY_VERIFY(Native(main()).isVisible());
    }

    void buttonClicks() {
        program_->project.Start();
        QTest::mouseClick(&Native(main().Command1), Qt::LeftButton);
        QCOMPARE(main().Counter().Running, kTrue);
        QTest::mouseClick(&Native(main().Command2), Qt::LeftButton);
        QCOMPARE(main().Counter().Running, kFalse);
        Native(main().Label3).SetCaption(QStringLiteral("17"));
        QTest::mouseClick(&Native(main().Command3), Qt::LeftButton);
        QCOMPARE(Native(main().Label3).Caption(), QStringLiteral("00"));
    }

    // The timers are sped up so that their ticks come in the test's time.
    void timerTicks() {
        program_->project.Start();
        QTest::mouseClick(&Native(main().Command1), Qt::LeftButton);
        Native(main().Timer1).setTimerType(Qt::PreciseTimer);
        Native(main().Timer1).start(5);
        QTRY_VERIFY(main().Counter().Seconds >= 2);
        program_->clock.Set(QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
        Native(main().Timer2).setTimerType(Qt::PreciseTimer);
        Native(main().Timer2).start(5);
        QTRY_COMPARE(Native(main().DateTime).Caption(),
                     QStringLiteral("Monday, December 21, 2026    12:00 AM"));
    }

    void menuItemOpensTheAboutWindowAndItsUnloadHandsBack() {
        program_->project.Start();
        QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
        Native(main().Aboutmenu).trigger();
        About* about = program_->project.AboutBox().IfOpen();
        QVERIFY(about);
        QTRY_VERIFY(Native(*about).isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&Native(*about)));
        QVERIFY(Native(*about).close());
        QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
    }

    // The menu item's access key chooses it with Alt held, or once Alt has been pressed and let
    // go, as on the menu bar of the desktop the program comes from; on its own it does nothing.
    void accessKeyChoosesTheMenuItem_data() {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Alt+A") << QList<QKeyCombination>{Qt::ALT | Qt::Key_A} << true;
        QTest::newRow("Alt, then A")
            << QList<QKeyCombination>{Qt::ALT | Qt::Key_Alt, Qt::Key_A} << true;
        QTest::newRow("Alt, then Escape, then A")
            << QList<QKeyCombination>{Qt::ALT | Qt::Key_Alt, Qt::Key_Escape, Qt::Key_A} << false;
        QTest::newRow("A alone") << QList<QKeyCombination>{Qt::Key_A} << false;
        QTest::newRow("Alt, then S, then Escape")
            << QList<QKeyCombination>{Qt::ALT | Qt::Key_Alt, Qt::Key_S, Qt::Key_Escape} << false;
    }
    void accessKeyChoosesTheMenuItem() {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(bool, opens);
        program_->project.Start();
        QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
        QPushButton& start = Native(main().Command1);
        QCOMPARE(QApplication::focusWidget(), &start);
        for (const QKeyCombination key : keys) {
            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        }
        About* about = program_->project.AboutBox().IfOpen();
        QCOMPARE(about != nullptr, opens);
        QCOMPARE(main().Counter().Running, kFalse);
        if (about != nullptr) {
            QVERIFY(QTest::qWaitForWindowActive(&Native(*about)));
            QVERIFY(Native(*about).close());
            QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
        }
        QTRY_COMPARE(QApplication::focusWidget(), &start);
    }

    // Alt+A leaves About highlighted in the menu bar for a moment after choosing it. Alt pressed
    // within that moment, and A only once the highlight has gone, must still choose About: the
    // menu bar is then in its keyboard mode with nothing highlighted.
    void altThenAChoosesOnceTheShortcutsHighlightHasGone() {
        program_->project.Start();
        QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
        QMenuBar* bar = Native(main()).MenuBar();
        QAction* aboutItem = &Native(main().Aboutmenu);
        // The highlight lasts a tenth of a second; a slow moment can miss it, so the sequence is
        // tried until Alt has come while it lasted.
        bool reached = false;
        for (int attempt = 0; attempt < 20 && !reached; ++attempt) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
            About* about = program_->project.AboutBox().IfOpen();
            QVERIFY2(about != nullptr, "Alt+A opened no About window");
            QVERIFY(Native(*about).close());
            QVERIFY(QTest::qWaitForWindowActive(&Native(main())));
            if (bar->activeAction() != aboutItem) {
                continue;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            reached = bar->hasFocus() && bar->activeAction() == aboutItem;
            if (!reached) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        }
        QVERIFY2(reached, "Alt never came while Alt+A's highlight lasted");
        QTRY_VERIFY(bar->activeAction() == nullptr);
        QVERIFY(bar->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        About* about = program_->project.AboutBox().IfOpen();
        QVERIFY2(about != nullptr, "A after Alt opened no About window");
        QVERIFY(QTest::qWaitForWindowActive(&Native(*about)));
        QVERIFY(Native(*about).close());
        QVERIFY(!bar->hasFocus());
    }

    void clicksOnLabelsDoNothing_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "DateTime"}) {
            QTest::newRow(name) << name;
        }
    }
    void clicksOnLabelsDoNothing() {
        QFETCH(QString, name);
        program_->project.Start();
        QTest::mouseClick(&Native(main().Command1), Qt::LeftButton);
        main().Timer1_Timer();
        main().Timer1_Timer();
        const CounterState before = main().Counter();
        const QString shown = Shown();
        const QString line = Native(main().DateTime).Caption();
        FormLabel& label = Native(main().LabelNamed(name.toStdString()));
        QTest::mouseClick(&label, Qt::LeftButton);
        QTest::mouseDClick(&label, Qt::LeftButton);
        QTest::mouseClick(&label, Qt::RightButton);
        QVERIFY(main().Counter() == before);
        QCOMPARE(Shown(), shown);
        QCOMPARE(Native(main().DateTime).Caption(), line);
        QVERIFY(program_->project.AboutBox().IfOpen() == nullptr);
        QVERIFY(!Native(main().Command1).isEnabled());
    }
};

QTEST_MAIN(TestBindings)
#include "tst_bindings.moc"
