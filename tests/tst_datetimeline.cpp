/*
 * Checks the line that joins date and time, from the plain string join up to whole lines read from
 * a clock under a given locale. The join tests pass strings straight to JoinDateTimeLine, while
 * the whole-line tests go through LineIn, which runs DateTimeLine with the default locale swapped.
 * ScriptedClock feeds those calls their readings in a fixed order, which makes the order and
 * number of reads testable. The time format is also tested on its own, with the locale passed as
 * an argument.
 */
#include <QTest>
#include <deque>

#include "core/clock/join.h"
#include "mainwindow/datetimeline.h"
#include "runtime/qt/datetime.h"

using namespace rudizer;

namespace {

// Gives one reading after the other, so that a test sees which read came first.
class ScriptedClock final : public Clock {
public:
    // Needs at least one reading, since Now() takes the front of the queue without checking that
    // there is one.
    explicit ScriptedClock(std::initializer_list<QDateTime> readings) : readings_(readings) {}
    LocalDateTime Now() const override {
        const QDateTime now = readings_.front();
        // The last reading is never removed, so a clock given a single reading repeats it for
        // every later call.
        if (readings_.size() > 1) {
            readings_.pop_front();
        }
        ++reads_;
        return ToLocalDateTime(now);
    }
    int Reads() const { return reads_; }

private:
    // Mutable because Now() is const in the Clock interface, yet here each call uses up a reading
    // and counts itself.
    mutable std::deque<QDateTime> readings_;
    mutable int reads_ = 0;
};

QDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The line as a user of that locale sees it.
QString LineIn(const Clock& clock, const QLocale& locale) {
    // A default-constructed QLocale is a copy of the current default, kept here so that one row's
    // locale does not leak into the next test.
    const QLocale before;
    QLocale::setDefault(locale);
    const std::string line = DateTimeLine(clock);
    QLocale::setDefault(before);
    return QString::fromStdString(line);
}

}  // namespace

class TestDateTimeLine : public QObject {
    Q_OBJECT

private slots:
    void joinUsesExactlyFourSpaces() {
        QCOMPARE(JoinDateTimeLine("a", "b"), std::string("a    b"));
        QCOMPARE(JoinDateTimeLine("", ""), std::string("    "));
    }

    // In a line that holds right-to-left text the time of day is isolated, so that it is laid
    // out as one piece; other lines are joined as they are.
    void isolatesOnlyAroundRightToLeft_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("isolated");
        QTest::newRow("Latin") << "Tuesday, August 20, 2002"
                               << "10:36 PM" << false;
        QTest::newRow("Cyrillic and CJK") << QStringLiteral("вторник, 20 августа 2002 г.")
                                          << QStringLiteral("10:36 午後") << false;
        QTest::newRow("Urdu date, Latin designator")
            << QStringLiteral("منگل، 20 اگست، 2002") << "10:36 PM" << true;
        QTest::newRow("Hebrew date")
            << QStringLiteral("יום שלישי, 20 באוגוסט 2002") << "10:36 PM" << true;
        QTest::newRow("Arabic designator only")
            << "Tuesday, August 20, 2002" << QStringLiteral("10:36 م") << true;
        // These letters take two UTF-16 units and four UTF-8 bytes each. The emoji row below has
        // the same length in bytes but expects no isolation, so the length of a sequence cannot
        // decide the direction.
        QTest::newRow("Adlam date, beyond U+FFFF")
            << QStringLiteral("\U0001E909\U0001E92B\U0001E924 20 \U0001E914\U0001E92E 2002")
            << "10:36 PM" << true;
        QTest::newRow("emoji beyond U+FFFF stay left to right")
            << QStringLiteral("\U0001F600 20 2002") << "10:36 PM" << false;
        QTest::newRow("right-to-left mark")
            << QStringLiteral("\u200F20/08/2002") << "10:36 PM" << true;
        // The empty date marks this row for the test body, which puts in the bytes itself: a
        // QString column holds UTF-16 and could not carry broken UTF-8.
        QTest::newRow("malformed bytes stay Latin") << QString() << QString() << false;
    }
    void isolatesOnlyAroundRightToLeft() {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(bool, isolated);
        const std::string dateText = date.toStdString();
        std::string timeText = time.toStdString();
        if (date.isEmpty()) {
            timeText = "\xD8\xE0\x80 \xF0\x9F";  // lead bytes of Arabic letters, cut short
        }
        const std::string plain = dateText + "    " + timeText;
        // U+2068 opens a first-strong isolate and U+2069 closes it. The four spaces stay outside
        // the pair.
        const std::string kept = dateText + "    \u2068" + timeText + "\u2069";
        QCOMPARE(JoinDateTimeLine(dateText, timeText), isolated ? kept : plain);
    }

    void workedExample() {
        const ScriptedClock clock{At(2002, 8, 20, 22, 36, 41)};
        const QString line = LineIn(clock, QLocale(QLocale::English, QLocale::UnitedStates));
        // The 41 seconds are dropped, not rounded up to 10:37.
        QCOMPARE(line, QStringLiteral("Tuesday, August 20, 2002    10:36 PM"));
        // 24 characters of date, 4 spaces and 8 of time.
        QCOMPARE(line.size(), 36);
        // One read for the date and one for the time.
        QCOMPARE(clock.Reads(), 2);
    }

    void locales_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("line");
        QTest::newRow("US English") << "en_US"
                                    << "Tuesday, August 20, 2002    10:36 PM";
        QTest::newRow("German") << "de_DE"
                                << "Dienstag, 20. August 2002    10:36 PM";
        QTest::newRow("Japanese") << "ja_JP" << QStringLiteral("2002年8月20日火曜日    10:36 午後");
        QTest::newRow("C") << "C"
                           << "Tuesday, 20 August 2002    10:36 PM";
        // The time of day isolated, between the date and the line's end.
        QTest::newRow("Urdu, Pakistan")
            << "ur_PK" << QStringLiteral("منگل، 20 اگست، 2002    \u206810:36 PM\u2069");
    }
    void locales() {
        QFETCH(QString, locale);
        QFETCH(QString, line);
        const ScriptedClock clock{At(2002, 8, 20, 22, 36)};
        QCOMPARE(LineIn(clock, QLocale(locale)), line);
    }

    // A twelve-hour clock with the locale's designator, whatever the locale's own clock.
    void mediumTime_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // Hour 0 is written as 12, and noon in the next row keeps its 12, so only the designator
        // tells them apart.
        QTest::newRow("midnight") << QTime(0, 0) << "en_US"
                                  << "12:00 AM";
        QTest::newRow("noon") << QTime(12, 0, 59) << "en_US"
                              << "12:00 PM";
        QTest::newRow("morning") << QTime(9, 5) << "en_US"
                                 << "9:05 AM";
        // The minute is padded to two digits, the hour is not: 15:09 gives 3:09.
        QTest::newRow("minute nine") << QTime(15, 9) << "en_US"
                                     << "3:09 PM";
        QTest::newRow("minute ten") << QTime(15, 10) << "en_US"
                                    << "3:10 PM";
        QTest::newRow("last minute") << QTime(23, 59, 59) << "en_US"
                                     << "11:59 PM";
        QTest::newRow("German uses 24 hours") << QTime(15, 7) << "de_DE"
                                              << "3:07 PM";
        QTest::newRow("Finnish separator") << QTime(15, 7) << "fi_FI"
                                           << "3.07 ip.";
        // Some locales put the designator before the hours.
        QTest::newRow("Korean designator first")
            << QTime(22, 36) << "ko_KR" << QStringLiteral("오후 10:36");
        QTest::newRow("Korean morning") << QTime(9, 5) << "ko_KR" << QStringLiteral("오전 9:05");
    }
    void mediumTime() {
        QFETCH(QTime, time);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        // The locale is passed in directly, so these rows do not depend on the default locale.
        QCOMPARE(Format(time, NamedFormat::MediumTime, QLocale(locale)), text);
    }

    // The date is read first: a refresh across midnight joins the old day with the new minute,
    // and the next one shows the new day.
    void refreshAcrossMidnight() {
        // The first line takes its date from 23:59:59, which is then removed, and its time from
        // 0:00:00. That reading stays, so the second line takes both parts from it.
        const ScriptedClock clock{At(2026, 12, 31, 23, 59, 59), At(2027, 1, 1, 0, 0, 0)};
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QCOMPARE(LineIn(clock, us), QStringLiteral("Thursday, December 31, 2026    12:00 AM"));
        QCOMPARE(LineIn(clock, us), QStringLiteral("Friday, January 1, 2027    12:00 AM"));
    }
};

QTEST_APPLESS_MAIN(TestDateTimeLine)
#include "tst_datetimeline.moc"
