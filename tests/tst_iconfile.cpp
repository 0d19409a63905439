/*
 * Turns XPM icons and images built in memory into DIBs, ICO bytes and a group resource, and checks
 * that pixels, colours and ids survive. The ICO test is a round trip: two images are packed, read
 * back through Qt's own ICO reader and compared. Other tests look at the source drawings
 * themselves, or give Dib pixels it has to reject. The tests share no state, so they can run in
 * any order.
 */
#include <QBuffer>
#include <QImageReader>
#include <QTest>

#include "packaging/tools/iconfile.h"

using namespace rudizer::icons;

namespace {

// Transparent pixels compare as one value whatever colour they carry.
QImage Normalised(const QImage& image) {
    // Gives every pixel its own 32-bit value, so that setPixel below takes a colour. On an indexed
    // image it would take a palette index.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(out.pixel(x, y)) == 0) {
                out.setPixel(x, y, 0);
            }
        }
    }
    return out;
}

}  // namespace

class TestIconFile : public QObject {
    Q_OBJECT

private slots:
    void icoReadsBackWithTheSamePixels_data() {
        QTest::addColumn<QString>("stem");
        QTest::newRow("program icon") << QStringLiteral(RUDIZER_SOURCE_DIR "/assets/stopwatch");
        QTest::newRow("information sign") << QStringLiteral(RUDIZER_SOURCE_DIR "/about/info");
    }
    void icoReadsBackWithTheSamePixels() {
        QFETCH(QString, stem);
        // The 32-pixel image comes first, and the loop below relies on the reader giving the
        // pictures back in this order.
        const std::vector<IconImage> images = {{QImage(stem + "-32.xpm"), 30001},
                                               {QImage(stem + "-16.xpm"), 30002}};
        QCOMPARE(images[0].image.size(), QSize(32, 32));
        QCOMPARE(images[1].image.size(), QSize(16, 16));
        QByteArray bytes = IcoFile(images);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "ico");
        QCOMPARE(reader.imageCount(), 2);
        for (const IconImage& i : images) {
            QVERIFY(Dib(i.image).has_value());
            const QImage back = reader.read();
            QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(Normalised(back), Normalised(i.image));
            // Transparent corners, as the mask says.
            QCOMPARE(qAlpha(back.pixel(0, 0)), 0);
            // Moves on to the 16-pixel picture for the second round; after that round the result
            // no longer matters.
            reader.jumpToNextImage();
        }
    }

    // The software centres' sizes of the stopwatch are drawn in the same 16-colour palette
    // (Dib refuses any other colour), with transparent corners.
    void largerStopwatchesKeepThePalette_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("64") << 64;
        QTest::newRow("128") << 128;
    }
    void largerStopwatchesKeepThePalette() {
        QFETCH(int, size);
        const QImage image(QStringLiteral(RUDIZER_SOURCE_DIR "/assets/stopwatch-%1.xpm").arg(size));
        QCOMPARE(image.size(), QSize(size, size));
        QString error;
        QVERIFY2(Dib(image, &error).has_value(), qPrintable(error));
        QCOMPARE(qAlpha(image.pixel(0, size - 1)), 0);
    }

    // The information sign's black rim closes around its dark blue disc: no blue pixel touches
    // a transparent one or the edge.
    void informationSignRimIsClosed_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("32") << 32;
        QTest::newRow("16") << 16;
    }
    void informationSignRimIsClosed() {
        QFETCH(int, size);
        const QImage image(QStringLiteral(RUDIZER_SOURCE_DIR "/about/info-%1.xpm").arg(size));
        QCOMPARE(image.size(), QSize(size, size));
        // The bounds test comes first, so pixel() is never asked for a point outside. A blue pixel
        // at x = 0 therefore finds its left neighbour (-1) open and fails.
        const auto open = [&image](int x, int y) {
            return !image.rect().contains(x, y) || qAlpha(image.pixel(x, y)) == 0;
        };
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The mask drops alpha and leaves dark blue, red 0, green 0, blue 128.
                if ((image.pixel(x, y) & 0xFFFFFF) != 0x000080) {
                    continue;
                }
                QVERIFY2(!open(x - 1, y) && !open(x + 1, y) && !open(x, y - 1) && !open(x, y + 1),
                         qPrintable(QStringLiteral("gap at %1,%2").arg(x).arg(y)));
            }
        }
    }

    void offPaletteColoursAreRefused() {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(qRgb(0, 0, 0));
        image.setPixel(3, 4, qRgb(1, 2, 3));
        QString error;
        QVERIFY(!Dib(image, &error).has_value());
        QVERIFY(error.contains(QStringLiteral("3,4")));
        // The alpha counts as well as the colour: 128 is neither clear nor opaque. This call also
        // leaves out the error string.
        image.setPixel(3, 4, qRgba(255, 255, 255, 128));
        QVERIFY(!Dib(image).has_value());
    }

    void groupNamesEachImageById() {
        const std::vector<IconImage> images = {
            {QImage(RUDIZER_SOURCE_DIR "/assets/stopwatch-32.xpm"), 30001},
            {QImage(RUDIZER_SOURCE_DIR "/assets/stopwatch-16.xpm"), 30002}};
        const QByteArray group = GroupIconResource(images);
        // A 6-byte header and 14 bytes for each image make 34 bytes for two.
        QCOMPARE(group.size(), 6 + 2 * 14);
        const auto id = [&group](int entry) {
            // The id fills the last two bytes of an entry, low byte first: offset 18 for entry 0
            // and 32 for entry 1. 30001 is 0x7531, stored as 31 75.
            const int at = 6 + 14 * entry + 12;
            return quint8(group[at]) | quint8(group[at + 1]) << 8;
        };
        QCOMPARE(id(0), 30001);
        QCOMPARE(id(1), 30002);
    }
};

// Images need no application object, so these tests run without a display.
QTEST_APPLESS_MAIN(TestIconFile)
#include "tst_iconfile.moc"
