#include <malloc.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/project.h"
#include "runtime/qt/application.h"
#include "runtime/qt/window.h"
#include "tests/describe.h"
#include "tests/program.h"

using namespace rudizer;

namespace {

// Sanitizers hold freed memory back on purpose, so resident memory says nothing there.
#ifdef RUDIZER_SANITIZED
constexpr bool kMeasureMemory = false;
#else
constexpr bool kMeasureMemory = true;
#endif
constexpr long kAllowedGrowthKiB = 256;
// A leak grows the memory at every opening of a window; what the toolkit and malloc take once
// comes in one step, which on a busy machine can fall late. So the growth is read over two runs
// of 400 openings, and a leak grows both: by more than this, one of some 270 bytes an opening.
constexpr int kOpeningsARun = 400;
constexpr long kAllowedGrowthARunKiB = 104;

// The resident memory with each reading taken in the same state: the events waiting handled and
// the pages malloc holds free handed back, so that what is read is what the program keeps.
long SettledResidentKiB() {
    QTest::qWait(100);
    malloc_trim(0);
    return ResidentKiB();
}

}  // namespace

class TestReliability : public QObject {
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
        program_ = std::make_unique<TestProgram>(QDateTime(QDate(2026, 12, 31), QTime(23, 58)));
        program_->project.Start();
        QVERIFY(QTest::qWaitForWindowExposed(&Native(main())));
        // The test drives every tick itself.
        Native(main().Timer1).stop();
        Native(main().Timer2).stop();
        QTest::mouseClick(&Native(main().Command1), Qt::LeftButton);
    }
    void cleanup() { program_.reset(); }

    void aboutOpenedAndClosedWhileCounting() {
        constexpr int kOpenings = 1000;
        constexpr int kWarm = kOpenings - 2 * kOpeningsARun;
        std::vector<long> readings;
        for (int i = 1; i <= kOpenings; ++i) {
            Native(main().Aboutmenu).trigger();
            QVERIFY(Native(*program_->project.AboutBox()).close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            main().Timer1_Timer();
            if (i >= kWarm && (i - kWarm) % kOpeningsARun == 0) {
                readings.push_back(SettledResidentKiB());
            }
        }
        QCOMPARE(Hms(main().Counter()), QStringLiteral("0:16:40"));
        QCOMPARE(Shown(), QStringLiteral("00:16:40"));
        QVERIFY(program_->project.AboutBox().IfOpen() == nullptr);
        if (kMeasureMemory) {
            QCOMPARE(readings.size(), std::size_t{3});
            const long first = readings[1] - readings[0];
            const long second = readings[2] - readings[1];
            QVERIFY2(std::min(first, second) <= kAllowedGrowthARunKiB,
                     qPrintable(QStringLiteral("%1 KiB, then %2 KiB").arg(first).arg(second)));
        }
    }

    void manyDrivenTicks() {
        long warm = 0;
        for (int i = 1; i <= 100000; ++i) {
            main().Timer1_Timer();
            main().Timer2_Timer();
            if (i % 100 == 0) {
                QCoreApplication::processEvents();
            }
            if (i == 100) {
                warm = ResidentKiB();
            }
        }
        QCOMPARE(Hms(main().Counter()), QStringLiteral("27:46:40"));
        QCOMPARE(Shown(), QStringLiteral("27:46:40"));
        if (kMeasureMemory) {
            const long growth = ResidentKiB() - warm;
            QVERIFY2(growth <= kAllowedGrowthKiB, qPrintable(QString::number(growth) + " KiB"));
        }
    }

    // Ticks that fall due while the event loop is held up come as one late tick, not a burst;
    // each tick that comes counts one second.
    void aStallDeliversOneLateTick() {
        // A handler that holds the loop up on the same whole second as a tick, and runs before it.
        QTimer::singleShot(2000, Qt::VeryCoarseTimer, this, [] { QThread::msleep(3500); });
        FormTimer& timer = Native(main().Timer1);
        timer.start();  // as declared: 1000 ms, on whole seconds
        std::vector<qint64> at;
        QElapsedTimer clock;
        clock.start();
        connect(&timer, &FormTimer::Tick, this, [&] { at.push_back(clock.elapsed()); });
        QTest::qWait(7000);
        timer.stop();
        QVERIFY(at.size() >= 3);
        for (std::size_t i = 1; i < at.size(); ++i) {
            QVERIFY2(at[i] - at[i - 1] >= 50,
                     qPrintable(QStringLiteral("%1 ms then %2 ms").arg(at[i - 1]).arg(at[i])));
        }
        // After the late tick the ticks go on at once on their whole seconds.
        const auto late = std::find_if(at.begin(), at.end(), [](qint64 t) { return t > 5000; });
        QVERIFY(late != at.end() && late + 1 != at.end());
        QVERIFY(*(late + 1) - *late <= 1000);
        const CounterState& c = main().Counter();
        QCOMPARE(c.Minutes * 60 + c.Seconds, int(at.size()));
    }

    // The next refresh shows the clock as it is, whatever it jumped to; the counter, which never
    // reads the clock, goes on one second a tick.
    void clockFaults_data() {
        QTest::addColumn<QDateTime>("jumpTo");
        QTest::addColumn<QString>("line");
        QTest::newRow("a day forward")
            << QDateTime(QDate(2027, 1, 1), QTime(23, 58)) << "Friday, January 1, 2027    11:58 PM";
        QTest::newRow("an hour back") << QDateTime(QDate(2026, 12, 31), QTime(22, 58))
                                      << "Thursday, December 31, 2026    10:58 PM";
        QTest::newRow("across midnight and the year")
            << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1))
            << "Friday, January 1, 2027    12:00 AM";
        QTest::newRow("years back") << QDateTime(QDate(1999, 12, 31), QTime(12, 0))
                                    << "Friday, December 31, 1999    12:00 PM";
    }
    void clockFaults() {
        QFETCH(QDateTime, jumpTo);
        QFETCH(QString, line);
        main().Timer2_Timer();
        QCOMPARE(Native(main().DateTime).Caption(),
                 QStringLiteral("Thursday, December 31, 2026    11:58 PM"));
        for (int i = 0; i < 5; ++i) {
            main().Timer1_Timer();
        }
        program_->clock.Set(jumpTo);
        main().Timer2_Timer();
        QCOMPARE(Native(main().DateTime).Caption(), line);
        for (int i = 0; i < 5; ++i) {
            main().Timer1_Timer();
        }
        QCOMPARE(Hms(main().Counter()), QStringLiteral("0:0:10"));
    }
};

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
