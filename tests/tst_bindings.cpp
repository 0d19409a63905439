#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/project.h"
#include "runtime/form.h"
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
        Prepare(*qApp, kProject);
    }
    void init() {
        program_ = std::make_unique<TestProgram>(QDateTime(QDate(2026, 12, 20), QTime(8, 15)));
    }
    void cleanup() { program_.reset(); }

    void loadRunsBeforeTheWindowIsShown() {
        QVERIFY(main().Label("DateTime").Caption().isEmpty());
        program_->project.Start();
        QCOMPARE(main().Label("DateTime").Caption(),
                 QStringLiteral("Sunday, December 20, 2026    8:15 AM"));
        QVERIFY(main().isVisible());
    }

    void buttonClicks() {
        program_->project.Start();
        QTest::mouseClick(&main().Button("Command1"), Qt::LeftButton);
        QCOMPARE(main().Counter().Running, kTrue);
        QTest::mouseClick(&main().Button("Command2"), Qt::LeftButton);
        QCOMPARE(main().Counter().Running, kFalse);
        main().Label("Label3").SetCaption(QStringLiteral("17"));
        QTest::mouseClick(&main().Button("Command3"), Qt::LeftButton);
        QCOMPARE(main().Label("Label3").Caption(), QStringLiteral("00"));
    }

    // The timers are sped up so that their ticks come in the test's time.
    void timerTicks() {
        program_->project.Start();
        QTest::mouseClick(&main().Button("Command1"), Qt::LeftButton);
        main().Timer("Timer1").setTimerType(Qt::PreciseTimer);
        main().Timer("Timer1").start(5);
        QTRY_VERIFY(main().Counter().Seconds >= 2);
        program_->clock.Set(QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
        main().Timer("Timer2").setTimerType(Qt::PreciseTimer);
        main().Timer("Timer2").start(5);
        QTRY_COMPARE(main().Label("DateTime").Caption(),
                     QStringLiteral("Monday, December 21, 2026    12:00 AM"));
    }

    void menuItemOpensTheAboutWindowAndItsUnloadHandsBack() {
        program_->project.Start();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        main().MenuItem("Aboutmenu").trigger();
        About* about = program_->project.AboutBox().IfOpen();
        QVERIFY(about && about->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(about));
        QVERIFY(about->close());
        QVERIFY(QTest::qWaitForWindowActive(&main()));
    }

    void altAChoosesTheMenuItem() {
        program_->project.Start();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        QTest::keyClick(&main(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(program_->project.AboutBox().IfOpen() != nullptr);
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
        QTest::mouseClick(&main().Button("Command1"), Qt::LeftButton);
        main().Timer1_Timer();
        main().Timer1_Timer();
        const CounterState before = main().Counter();
        const QString shown = Shown();
        const QString line = main().Label("DateTime").Caption();
        FormLabel& label = main().Label(name.toStdString());
        QTest::mouseClick(&label, Qt::LeftButton);
        QTest::mouseDClick(&label, Qt::LeftButton);
        QTest::mouseClick(&label, Qt::RightButton);
        QVERIFY(main().Counter() == before);
        QCOMPARE(Shown(), shown);
        QCOMPARE(main().Label("DateTime").Caption(), line);
        QVERIFY(program_->project.AboutBox().IfOpen() == nullptr);
        QVERIFY(!main().Button("Command1").isEnabled());
    }
};

QTEST_MAIN(TestBindings)
#include "tst_bindings.moc"
