/*
 * Checks the counter's number formatting and its one-second step, mostly from tables of rows. The
 * formatting tests cover Str, Trim and TwoDigitText on their own; the step tests build a state
 * with At, pass it to Step and look at the state and writes that come back. Step returns the new
 * state inside its outcome, so a test that ticks more than once must feed that state back in.
 */
#include <QTest>
#include <limits>

#include "core/counter/counter.h"
#include "tests/describe.h"

using namespace rudizer;

class TestCounter : public QObject {
    Q_OBJECT

private slots:
    void strAndTrim_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("str");
        // A number that isn't negative gets a space where the minus sign would stand, so 7 becomes
        // two characters.
        QTest::newRow("zero") << 0 << " 0";
        QTest::newRow("one digit") << 7 << " 7";
        // 32767 and -32768 are the ends of the signed 16-bit range.
        QTest::newRow("largest") << 32767 << " 32767";
        QTest::newRow("negative") << -5 << "-5";
        QTest::newRow("most negative") << -32768 << "-32768";
    }
    void strAndTrim() {
        QFETCH(int, n);
        QFETCH(QString, str);
        const std::string text = Str(static_cast<Integer>(n));
        QCOMPARE(QString::fromStdString(text), str);
        // trimmed() strips other white space too, but these texts hold only spaces, so the two
        // agree.
        QCOMPARE(QString::fromStdString(Trim(text)), str.trimmed());
    }

    void trimTouchesOnlySpaces() {
        QCOMPARE(Trim("  a b  "), std::string("a b"));
        QCOMPARE(Trim("\ta\t"), std::string("\ta\t"));
        QCOMPARE(Trim("   "), std::string());
        QCOMPARE(Trim(""), std::string());
    }

    void twoDigitText_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00";
        QTest::newRow("9") << 9 << "09";
        QTest::newRow("10") << 10 << "10";
        QTest::newRow("59") << 59 << "59";
        QTest::newRow("99") << 99 << "99";
        // Two digits is a minimum width: larger numbers are written whole, not cut to their last
        // two digits.
        QTest::newRow("100") << 100 << "100";
        QTest::newRow("32767") << 32767 << "32767";
    }
    void twoDigitText() {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(TwoDigitText(static_cast<Integer>(n))), text);
    }

    void countedTick_data() {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("writes");
        QTest::newRow("first second") << 0 << 0 << 0 << "0:0:1"
                                      << "seconds 01";
        QTest::newRow("nine to ten") << 0 << 0 << 9 << "0:0:10"
                                     << "seconds 10";
        QTest::newRow("ordinary") << 3 << 17 << 41 << "3:17:42"
                                  << "seconds 42";
        QTest::newRow("seconds rollover") << 0 << 0 << 59 << "0:1:0"
                                          << "minutes 01, seconds 00";
        QTest::newRow("to ten minutes") << 0 << 9 << 59 << "0:10:0"
                                        << "minutes 10, seconds 00";
        // 59 seconds carry into the minutes and 59 minutes into the hours, so all three fields are
        // written; without a carry only the seconds are.
        QTest::newRow("first hour") << 0 << 59 << 59 << "1:0:0"
                                    << "hours 01, minutes 00, seconds 00";
        QTest::newRow("ten hours") << 9 << 59 << 59 << "10:0:0"
                                   << "hours 10, minutes 00, seconds 00";
        QTest::newRow("three-digit hours") << 99 << 59 << 59 << "100:0:0"
                                           << "hours 100, minutes 00, seconds 00";
        QTest::newRow("last hour before the largest") << 32766 << 59 << 59 << "32767:0:0"
                                                      << "hours 32767, minutes 00, seconds 00";
        // Only the carry into the hours has no room at 32767; seconds still carry into minutes, so
        // 32767:0:59 becomes 32767:1:0.
        QTest::newRow("seconds rollover in the largest hour") << 32767 << 0 << 59 << "32767:1:0"
                                                              << "minutes 01, seconds 00";
        QTest::newRow("to the last minute of the largest hour") << 32767 << 58 << 59 << "32767:59:0"
                                                                << "minutes 59, seconds 00";
        // One more second would need hour 32768, so the step changes no count and writes nothing.
        QTest::newRow("largest time holds") << 32767 << 59 << 59 << "32767:59:59"
                                            << "";
        QTest::newRow("below the largest time") << 32767 << 59 << 58 << "32767:59:59"
                                                << "seconds 59";
    }
    void countedTick() {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(QString, after);
        QFETCH(QString, writes);
        const Outcome out = Step(At(h, m, s));
        QCOMPARE(Hms(out.state), after);
        QCOMPARE(Describe(out.writes), writes);
        // The flag stays set in each row, even where the largest time holds.
        QCOMPARE(out.state.Running, kTrue);
    }

    // Anything but -1 in the flag counts as not running.
    void uncountedTick_data() {
        QTest::addColumn<int>("running");
        QTest::newRow("stopped") << 0;
        QTest::newRow("plus one") << 1;
        QTest::newRow("minus two") << -2;
    }
    void uncountedTick() {
        QFETCH(int, running);
        // A counted tick from 0:59:59 would change all three counts, so one wrongly counted can't
        // go unseen.
        CounterState before = At(0, 59, 59, static_cast<Integer>(running));
        before.SecondsText = "59";
        const Outcome out = Step(before);
        QVERIFY(out.state == before);
        QVERIFY(out.writes.empty());
    }

    // The texts hold what was last written for each field; a rollover to zero writes "00"
    // without touching the seconds text.
    void textsFollowTheWrites() {
        // 0:59:58 goes to 0:59:59 and then to 1:0:0; after the second tick the seconds count is 0,
        // yet the seconds text is still 59.
        CounterState s = At(0, 59, 58);
        s = Step(s).state;
        QCOMPARE(s.SecondsText, std::string("59"));
        s = Step(s).state;
        QCOMPARE(s.SecondsText, std::string("59"));
        QCOMPARE(s.MinutesText, std::string("00"));
        QCOMPARE(s.HoursText, std::string("01"));
    }

    // A long run: every tick adds exactly one second and the fields written always match the
    // counts, through many hour rollovers.
    void longRunKeepsCountAndTexts() {
        CounterState s = At(0, 0, 0);
        // Plays the part of the window's labels: a field keeps its last text until a write
        // replaces it.
        QString shown[3] = {"00", "00", "00"};
        // 10861 ticks are three hours, one minute and one second.
        const int ticks = 3 * 3600 + 61;
        for (int i = 0; i < ticks; ++i) {
            const Outcome out = Step(s);
            s = out.state;
            for (const Write& w : out.writes) {
                // std::get throws if the write isn't a caption, so the run also shows that these
                // ticks write no button.
                const auto& c = std::get<CaptionWrite>(w);
                // The field's numeric value is the index, so hours, minutes and seconds must stay
                // 0, 1 and 2.
                shown[static_cast<int>(c.field)] = QString::fromStdString(c.text);
            }
        }
        QCOMPARE(Hms(s), QStringLiteral("3:1:1"));
        QCOMPARE(shown[0] + ':' + shown[1] + ':' + shown[2], QStringLiteral("03:01:01"));
    }
};

QTEST_APPLESS_MAIN(TestCounter)
#include "tst_counter.moc"
