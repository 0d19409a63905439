#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <memory>

#include "app/project.h"
#include "mainwindow/datetimeline.h"
#include "runtime/qt/application.h"
#include "runtime/qt/convert.h"
#include "runtime/qt/datetime.h"
#include "runtime/qt/surroundings.h"
#include "runtime/qt/window.h"
#include "tests/program.h"

using namespace rudizer;

// Bad surroundings: a font set that offers none of the faces the windows are drawn for, and
// locales of other scripts and directions. Run with a fontconfig setup that has only DejaVu.
class TestEnvironment : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> program_;
    Form1& main() { return program_->main(); }

    static int Count(const QImage& image, QColor colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += image.pixelColor(x, y) == colour;
            }
        }
        return n;
    }
private slots:
    void initTestCase() {
        PrepareToolkit(*qApp, kProject);
        for (const char* face : {"Courier New", "Arial", "Franklin Gothic Book", "Nimbus Mono PS",
                                 "Liberation Sans"}) {
            QVERIFY2(!QFontDatabase::families().contains(QLatin1String(face)), face);
        }
    }
    void init() {
        program_ = std::make_unique<TestProgram>(QDateTime(QDate(2026, 9, 30), QTime(22, 36)));
    }
    void cleanup() {
        program_.reset();
        QLocale::setDefault(QLocale::c());
    }

    void missingFacesAreSubstitutedAndEveryTextShows() {
        program_->project.Start();
        QVERIFY(QTest::qWaitForWindowExposed(&Native(main())));
        Native(main().Aboutmenu).trigger();
        About& about = *program_->project.AboutBox();
        QVERIFY(QTest::qWaitForWindowExposed(&Native(about)));
        for (FormWindow* form : {&Native(main()), &Native(about)}) {
            for (QObject* child : form->Client()->children()) {
                auto* widget = qobject_cast<QWidget*>(child);
                QVERIFY(!QFontInfo(widget->font()).family().isEmpty());
                if (auto* label = qobject_cast<FormLabel*>(widget)) {
                    if (label->Caption().isEmpty()) {
                        continue;
                    }
                    QVERIFY2(Count(label->grab().toImage(), label->ForeColor()) > 10,
                             qPrintable(label->objectName()));
                }
            }
        }
        const QImage start = Native(main().Command1).grab().toImage();
        QVERIFY(Count(start, QApplication::palette().color(QPalette::ButtonText)) > 10);
    }

    void locales_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("timeInSight");
        QTest::newRow("US English") << "en_US" << false;
        QTest::newRow("German") << "de_DE" << false;
        QTest::newRow("Japanese") << "ja_JP" << true;
        QTest::newRow("Arabic") << "ar_EG" << true;
        QTest::newRow("C") << "C" << false;
    }
    void locales() {
        QFETCH(QString, locale);
        QFETCH(bool, timeInSight);
        QLocale::setDefault(QLocale(locale));
        program_->project.Start();
        QVERIFY(QTest::qWaitForWindowExposed(&Native(main())));
        FormLabel& line = Native(main().DateTime);
        const QString time = Format(QTime(22, 36), NamedFormat::MediumTime, QLocale(locale));
        QCOMPARE(line.Caption(), QString::fromStdString(DateTimeLine(program_->clock)));
        QVERIFY(line.Caption().endsWith(QStringLiteral("    ") + time) ||
                line.Caption().endsWith(QStringLiteral("    \u2068") + time + u'\u2069'));
        // Broken at spaces only: the lines put back together with spaces give the text again,
        // less the spaces at the breaks.
        QString joined = line.Lines().join(QLatin1Char(' '));
        QCOMPARE(joined.remove(QLatin1Char(' ')), QString(line.Caption()).remove(QLatin1Char(' ')));
        QCOMPARE(line.Lines().first().contains(time), timeInSight);
        // Each line is centred, right-to-left ones too.
        const auto [left, right] = InkColumns(line);
        QVERIFY(right > left);
        QVERIFY2(qAbs((left + right) / 2.0 - line.width() / 2.0) <= 3,
                 qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        main().Timer2_Timer();
        QCOMPARE(line.Caption(), QString::fromStdString(DateTimeLine(program_->clock)));
    }

    // In a right-to-left locale whose time has a Latin designator, the line is drawn left to
    // right with the date at the left, and the time of day stays one piece at the right: its
    // digits stand one space from its designator, not across the date from it.
    void rightToLeftKeepsTheTimeTogether_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("Urdu, Pakistan") << "ur_PK";
        QTest::newRow("Urdu, India") << "ur_IN";
        QTest::newRow("Punjabi, Pakistan") << "pa_PK";
        QTest::newRow("Arabic, Egypt") << "ar_EG";
    }
    void rightToLeftKeepsTheTimeTogether() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        program_->project.Start();
        QVERIFY(QTest::qWaitForWindowExposed(&Native(main())));
        const FormLabel& label = Native(main().DateTime);
        const QString time = Format(QTime(22, 36), NamedFormat::MediumTime, QLocale(locale));
        const qsizetype space = time.indexOf(QLatin1Char(' '));
        QVERIFY(space > 0);
        QString shown;
        for (const QString& line : label.Lines()) {
            if (line.contains(time)) {
                shown = line;
            }
        }
        QVERIFY2(!shown.isEmpty(), qPrintable(label.Lines().join(QLatin1Char('|'))));
        // Laid out as the label paints it: a line of its own, in the label's direction.
        QTextLayout layout(shown, label.font());
        QTextOption option;
        option.setTextDirection(ToDirection(kLineDirection));
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // The columns the glyphs of a run of characters are drawn in.
        const auto columns = [&layout](qsizetype from, qsizetype length) {
            QRectF drawn;
            for (const QGlyphRun& run :
                 layout.glyphRuns(static_cast<int>(from), static_cast<int>(length))) {
                drawn |= run.boundingRect();
            }
            return std::pair{drawn.left(), drawn.right()};
        };
        const qsizetype at = shown.indexOf(time);
        const auto [firstLeft, firstRight] = columns(at, space);
        const auto [secondLeft, secondRight] = columns(at + space + 1, time.size() - space - 1);
        const qreal gap = qMax(secondLeft - firstRight, firstLeft - secondRight);
        const qreal spaceWidth = QFontMetricsF(label.font()).horizontalAdvance(QLatin1Char(' '));
        QVERIFY2(gap <= 2 * spaceWidth,
                 qPrintable(QStringLiteral("%1 and %2 of \"%3\" stand %4 px apart")
                                .arg(time.left(space), time.mid(space + 1), shown)
                                .arg(gap)));
    }

    // The scale factors desktops set are kept, from a quarter to eight; nothing else is.
    void scaleFactors_data() {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<bool>("sane");
        for (const char* kept : {"0.25", "0.5", "1", "1.25", "1.5", "2", "3", "4", "8"}) {
            QTest::newRow(kept) << kept << true;
        }
        for (const char* left : {"0.24", "8.01", "0", "-1", "-0", "100", "1e308", "nan", "inf", "",
                                 " ", "1.5x", "1,5", "0x2"}) {
            QTest::newRow(left) << left << false;
        }
    }
    void scaleFactors() {
        QFETCH(QString, factor);
        QFETCH(bool, sane);
        QCOMPARE(IsSaneScaleFactor(factor.toStdString()), sane);
    }
};

QTEST_MAIN(TestEnvironment)
#include "tst_environment.moc"
