/*
 * Plays short scripts of button commands and timer ticks through the counter's functions and
 * checks the last outcome: the state reached and the writes it asks for. Run threads the state
 * from word to word, so each command sees what the earlier ones left. Expected writes are mostly
 * given as the text Describe makes of them, which makes their order part of the check.
 */
#include <QTest>

#include "core/counter/counter.h"
#include "tests/describe.h"

using namespace rudizer;

namespace {

// Runs a sequence of commands and ticks, "start tick tick stop", from a fresh counter and gives
// back the last outcome.
Outcome Run(const QString& script, CounterState state = {}) {
    // An empty script gives back the starting state with no writes.
    Outcome out{state, {}};
    for (const QString& word : script.split(' ', Qt::SkipEmptyParts)) {
        if (word == "start") {
            // The whole outcome is replaced at each word, so the writes of earlier words are
            // dropped and only the state carries over.
            out = StartCommand(out.state);
        } else if (word == "stop") {
            out = StopCommand(out.state);
        } else if (word == "clear") {
            out = ClearCommand(out.state);
        } else if (word == "tick") {
            out = Step(out.state);
        } else {
            // qFatal ends the test program, so a misspelt word can't pass as a step that did
            // nothing.
            qFatal("unknown word in script");
        }
    }
    return out;
}

}  // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    // The Idle, Counting and Stopped states and every way between them.
    void transitions_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("writes");
        // The flag is -1 while counting and 0 when stopped.
        QTest::addColumn<int>("running");
        QTest::addColumn<QString>("counts");
        QTest::newRow("idle, START: counting from zero")
            << "start"
            << "START off, STOP on, CLEAR off" << -1 << "0:0:0";
        QTest::newRow("counting, STOP: stopped with the time reached")
            << "start tick tick tick stop"
            << "START on, STOP off, CLEAR on" << 0 << "0:0:3";
        QTest::newRow("stopped, START: counting on from the time held")
            << "start tick tick stop start"
            << "START off, STOP on, CLEAR off" << -1 << "0:0:2";
        // CLEAR writes the three fields but no button, and the flag stays 0.
        QTest::newRow("stopped, CLEAR: stopped at zero")
            << "start tick stop clear"
            << "hours 00, minutes 00, seconds 00" << 0 << "0:0:0";
        QTest::newRow("a second CLEAR gives the same")
            << "start tick stop clear clear"
            << "hours 00, minutes 00, seconds 00" << 0 << "0:0:0";
    }
    void transitions() {
        QFETCH(QString, script);
        QFETCH(QString, writes);
        QFETCH(int, running);
        QFETCH(QString, counts);
        const Outcome out = Run(script);
        QCOMPARE(Describe(out.writes), writes);
        QCOMPARE(int(out.state.Running), running);
        QCOMPARE(Hms(out.state), counts);
    }

    void resumeCountsOnFromTheStoppedTime() {
        // 57 goes to 58 and 59, the two ticks after STOP count nothing, and the tick after the
        // second START carries 59 over to 0:1:0.
        const Outcome out = Run("start tick tick stop tick tick start tick", At(0, 0, 57, kFalse));
        QCOMPARE(Hms(out.state), QStringLiteral("0:1:0"));
        QCOMPARE(Describe(out.writes), QStringLiteral("minutes 01, seconds 00"));
    }

    void stopWritesNoField() {
        const Outcome out = Run("start tick stop");
        for (const Write& w : out.writes) {
            QVERIFY(std::holds_alternative<EnabledWrite>(w));
        }
    }

    void clearThenStartWritesOnlySeconds() {
        // Had CLEAR left 2:59:59 standing, the tick would carry into all three fields and give
        // 3:0:0.
        const Outcome out = Run("start clear start tick", At(2, 59, 59, kFalse));
        QCOMPARE(Describe(out.writes), QStringLiteral("seconds 01"));
        QCOMPARE(Hms(out.state), QStringLiteral("0:0:1"));
    }

    // CLEAR keeps the texts of the last writes; only the step ever sets them.
    void clearKeepsTheTexts() {
        // Two ticks leave 02 in the seconds text, and CLEAR must not turn it into 00.
        const Outcome before = Run("start tick tick stop");
        const Outcome after = ClearCommand(before.state);
        QCOMPARE(after.state.SecondsText, std::string("02"));
    }

    // No command reads the flag: START while counting and STOP while stopped write the same.
    void commandsOnlyWrite() {
        QCOMPARE(Describe(Run("start start").writes),
                 QStringLiteral("START off, STOP on, CLEAR off"));
        QCOMPARE(Describe(Run("stop").writes), QStringLiteral("START on, STOP off, CLEAR on"));
    }
};

QTEST_APPLESS_MAIN(TestCommands)
#include "tst_commands.moc"
