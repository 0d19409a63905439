/*
 * Drives CentreOnScreen with a target that answers fixed sizes and keeps the edges it is given,
 * then compares those edges and the order of the calls. CentredEdge and BelievableFrame are called
 * directly, with no target. Tests with a _data twin run once for each of its rows, and the rest
 * run once. No state passes from one test to another, since each run that needs a Recorder builds
 * its own.
 */
#include <QTest>

#include "core/base/centre.h"

using namespace rudizer;

namespace {

// Records every read and write in order and answers with fixed sizes.
class Recorder final : public CentringTarget {
public:
    Recorder(double sw, double sh, float w, float h) : sw_(sw), sh_(sh), w_(w), h_(h) {}
    // The comma operator logs the call first and then yields the size, so the order list shows the
    // reads in the sequence they were made.
    double ScreenWidth() override { return log("screen width"), sw_; }
    double ScreenHeight() override { return log("screen height"), sh_; }
    float Width() override { return log("width"), w_; }
    float Height() override { return log("height"), h_; }
    void SetLeft(float l) override { left = l, log("left"); }
    void SetTop(float t) override { top = t, log("top"); }
    QStringList order;
    // No row of edges() expects -1, so an edge that was never set fails the comparison.
    float left = -1, top = -1;

private:
    void log(const char* what) { order << QString::fromLatin1(what); }
    double sw_, sh_;
    float w_, h_;
};

// QCOMPARE takes floats that differ in their last places for equal; an edge must be exact.
#define COMPARE_EXACTLY(actual, expected)                                              \
    QVERIFY2((actual) == (expected), qPrintable(QStringLiteral("%1 is not exactly %2") \
                                                    .arg(double(actual), 0, 'f', 3)    \
                                                    .arg(double(expected), 0, 'f', 3)))

}  // namespace

class TestCentre : public QObject {
    Q_OBJECT

private slots:
    // Frames a window manager might state on a 1280x1024 screen: believed up to a quarter of the
    // screen on each side, and never below zero.
    void believableFrames_data() {
        QTest::addColumn<qlonglong>("left");
        QTest::addColumn<qlonglong>("right");
        QTest::addColumn<qlonglong>("top");
        QTest::addColumn<qlonglong>("bottom");
        QTest::addColumn<bool>("believed");
        // The values carry LL because Qt Test insists that the type streamed into a row is the
        // column's type, here qlonglong.
        QTest::newRow("openbox's") << 1LL << 1LL << 20LL << 5LL << true;
        QTest::newRow("none") << 0LL << 0LL << 0LL << 0LL << true;
        // 1280 / 4 = 320 and 1024 / 4 = 256, so the limit itself is still believed; the rows with
        // 321 and 257 go one pixel past it.
        QTest::newRow("a quarter of the screen each way")
            << 320LL << 320LL << 256LL << 256LL << true;
        QTest::newRow("lopsided, 5000 at the left") << 5000LL << 0LL << 3000LL << 0LL << false;
        QTest::newRow("one side of 10000") << 10000LL << 0LL << 0LL << 0LL << false;
        QTest::newRow("just over a quarter across") << 0LL << 321LL << 0LL << 0LL << false;
        QTest::newRow("just over a quarter down") << 0LL << 0LL << 0LL << 257LL << false;
        // 4,000,000,000 as a CARDINAL is -294967296 read as signed.
        QTest::newRow("negative") << 0LL << -294967296LL << 0LL << -294967296LL << false;
        QTest::newRow("one pixel negative") << -1LL << 0LL << 0LL << 0LL << false;
    }
    void believableFrames() {
        QFETCH(qlonglong, left);
        QFETCH(qlonglong, right);
        QFETCH(qlonglong, top);
        QFETCH(qlonglong, bottom);
        QFETCH(bool, believed);
        // The frame is filled left, top, right, bottom, while the columns run left, right, top,
        // bottom; fetching by name keeps the two orders apart.
        QCOMPARE(BelievableFrame({left, top, right, bottom}, 1280, 1024), believed);
    }

    void edges_data() {
        QTest::addColumn<double>("screenW");
        QTest::addColumn<double>("screenH");
        QTest::addColumn<float>("w");
        QTest::addColumn<float>("h");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        // (15360 - 4050) / 2 = 5655 across and (11520 - 2745) / 2 = 4387.5 down, so the half must
        // survive.
        QTest::newRow("worked example, half a twip")
            << 15360.0 << 11520.0 << 4050.f << 2745.f << 5655.f << 4387.5f;
        QTest::newRow("window fills the screen")
            << 15360.0 << 11520.0 << 15360.f << 11520.f << 0.f << 0.f;
        // (15360 - 16000) / 2 = -320: a window too large gets a negative edge rather than being
        // held at zero.
        QTest::newRow("window larger than the screen")
            << 15360.0 << 11520.0 << 16000.f << 12001.f << -320.f << -240.5f;
        QTest::newRow("odd sizes both ways")
            << 19201.0 << 10801.0 << 4050.f << 2745.f << 7575.5f << 4028.f;
    }
    void edges() {
        QFETCH(double, screenW);
        QFETCH(double, screenH);
        QFETCH(float, w);
        QFETCH(float, h);
        QFETCH(float, left);
        QFETCH(float, top);
        Recorder r(screenW, screenH, w, h);
        CentreOnScreen(r);
        COMPARE_EXACTLY(r.left, left);
        COMPARE_EXACTLY(r.top, top);
        // Overhanging windows overhang both edges alike.
        COMPARE_EXACTLY(double(r.left) * 2 + w, screenW);
    }

    // The whole list is compared, so swapping the axes, reading a size twice or reusing one
    // reading for both axes would fail.
    void horizontalFirstAndScreenReadForEachAxis() {
        Recorder r(100, 100, 10, 10);
        CentreOnScreen(r);
        QCOMPARE(r.order,
                 QStringList({"screen width", "width", "left", "screen height", "height", "top"}));
    }

    // The difference is taken in double precision: a float difference would lose the half.
    void differenceInDoublePrecision() { COMPARE_EXACTLY(CentredEdge(16777217.0, 1.f), 8388608.f); }
};

QTEST_APPLESS_MAIN(TestCentre)
#include "tst_centre.moc"
