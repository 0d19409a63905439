// Draws the program's pictures: the stopwatch icon and the information-sign icon, each at 32 and
// 16 pixels in the standard 16-colour palette with transparent corners, written as XPM, and the
// maker's banner of the About window, written as JPEG. The outputs are committed; run this again
// only to change them:  makeart <assets dir> <about dir>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>
#include <cstdio>

namespace {

// The standard 16-colour palette.
const QColor kBlack(0x00, 0x00, 0x00), kMaroon(0x80, 0x00, 0x00), kNavy(0x00, 0x00, 0x80),
    kSilver(0xC0, 0xC0, 0xC0), kGray(0x80, 0x80, 0x80), kRed(0xFF, 0x00, 0x00),
    kWhite(0xFF, 0xFF, 0xFF);

QImage Blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void Disc(QImage& image, double cx, double cy, double r, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qPow(x + 0.5 - cx, 2) + qPow(y + 0.5 - cy, 2) <= r * r) {
                image.setPixelColor(x, y, colour);
            }
        }
    }
}

void Dot(QImage& image, double x, double y, const QColor& colour) {
    image.setPixelColor(int(qFloor(x)), int(qFloor(y)), colour);
}

// A hand from the centre along an angle measured clockwise from twelve o'clock.
void Hand(QImage& image, double cx, double cy, double degrees, double length, int width,
          const QColor& colour) {
    const double a = qDegreesToRadians(degrees);
    const double dx = qSin(a), dy = -qCos(a);
    for (double t = 0; t <= length; t += 0.25) {
        for (int w = 0; w < width; ++w) {
            const double ox = width > 1 ? (w - (width - 1) / 2.0) * -dy : 0;
            const double oy = width > 1 ? (w - (width - 1) / 2.0) * dx : 0;
            Dot(image, cx + dx * t + ox, cy + dy * t + oy, colour);
        }
    }
}

void Block(QImage& image, int x, int y, int w, int h, const QColor& colour) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            image.setPixelColor(i, j, colour);
        }
    }
}

QImage Stopwatch(int size) {
    QImage image = Blank(size);
    const double s = size / 32.0;
    // Whole pixels for a length of the 32-pixel drawing, from 32 on.
    const auto k = [s](int n = 1) {
        return int(n * s);
    };
    const double cx = 16 * s, cy = 18 * s;
    // Crown and its stem at the top, push buttons on the upper shoulders.
    Block(image, int(13 * s), 0, int(6 * s), qMax(1, int(2 * s)), kGray);
    Block(image, int(15 * s), int(2 * s), int(2 * s), int(3 * s), kGray);
    if (size >= 32) {
        Block(image, k(14), 0, k(4), k(), kSilver);
        Block(image, k(4), k(6), k(4), k(3), kGray);
        Block(image, k(24), k(6), k(4), k(3), kGray);
        Block(image, k(5), k(6), k(2), k(), kSilver);
        Block(image, k(25), k(6), k(2), k(), kSilver);
    } else {
        Block(image, 2, 3, 2, 2, kGray);
        Block(image, 12, 3, 2, 2, kGray);
    }
    // Dial: a black outline, a grey rim, a white face. From 64 pixels on the outline and the
    // rim keep the thickness they have at 32, so the face grows and the lines stay crisp.
    const double outline = size >= 64 ? 1 : 0.8 * s;
    const double rim = size >= 64 ? k(2) - 1 : 1.8 * s;
    Disc(image, cx, cy, 14 * s, kBlack);
    Disc(image, cx, cy, 14 * s - outline, kGray);
    Disc(image, cx, cy, 14 * s - outline - rim, kWhite);
    // Twelve red hour dots; at 16 pixels the four quarters stand for them. From 64 pixels on
    // each is a small round dot, not one pixel scaled up.
    const int step = size >= 32 ? 30 : 90;
    for (int h = 0; h < 360; h += step) {
        const double a = qDegreesToRadians(double(h));
        const double x = cx + qSin(a) * 9.6 * s, y = cy - qCos(a) * 9.6 * s;
        if (size >= 64) {
            Disc(image, x, y, 0.75 * k() + 0.1, kRed);
        } else {
            Dot(image, x, y, kRed);
        }
    }
    // Two black hands, straight up and up to the left, and a red second hand down to the left.
    const int width = size >= 32 ? k(2) : 1;
    Hand(image, cx - 0.5, cy - 0.5, 0, 8 * s, width, kBlack);
    Hand(image, cx - 0.5, cy - 0.5, -50, 5.5 * s, width, kBlack);
    Hand(image, cx - 0.5, cy - 0.5, 215, 8.5 * s, qMax(1, k()), kRed);
    const int hub = size >= 32 ? k(2) : 1;
    const int hubAt = size >= 32 ? k() : 1;
    Block(image, int(cx) - hubAt, int(cy) - hubAt, hub, hub, kMaroon);
    return image;
}

QImage InformationSign(int size) {
    QImage image = Blank(size);
    const double s = size / 32.0;
    const double c = size / 2.0;
    // At 16 pixels a rim of 1.3 pixels leaves gaps where the two circles pass a pixel row
    // alike, so the disc is drawn a whole pixel inside the rim there.
    Disc(image, c, c, 15.5 * s, kBlack);
    Disc(image, c, c, size >= 32 ? 14.2 * s : 15.5 * s - 1.2, kNavy);
    // A lower-case i: the dot, then the stem with a small serif foot.
    if (size >= 32) {
        Block(image, 14, 6, 4, 4, kWhite);
        Block(image, 12, 12, 6, 2, kWhite);
        Block(image, 14, 12, 4, 12, kWhite);
        Block(image, 12, 23, 8, 2, kWhite);
    } else {
        Block(image, 7, 3, 2, 2, kWhite);
        Block(image, 7, 6, 2, 6, kWhite);
        Block(image, 6, 6, 1, 1, kWhite);
        Block(image, 6, 11, 4, 1, kWhite);
    }
    return image;
}

QImage Banner() {
    QImage image(550, 85, QImage::Format_RGB32);
    QRandomGenerator noise(20021020);
    // Light grey stone: fine grain over larger soft patches.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double patch =
                8 * qSin(x * 0.045 + qSin(y * 0.11) * 2.2) * qCos(y * 0.07 + qCos(x * 0.021) * 1.7);
            const int grain = int(noise.bounded(-14, 15));
            const int v = qBound(0, int(206 + patch + grain), 255);
            image.setPixelColor(x, y, QColor(v, v, qBound(0, v - 4, 255)));
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The thin brown frame.
    p.setPen(QPen(QColor(112, 72, 36), 2));
    p.drawRect(QRectF(2, 2, 545, 80));
    p.setPen(QPen(QColor(150, 104, 60), 1));
    p.drawRect(QRectF(5.5, 5.5, 538, 73));

    // The line drawing at the left: a pocket stopwatch with its chain.
    p.setPen(QPen(QColor(60, 52, 44), 1.6));
    p.setBrush(Qt::NoBrush);
    const QPointF centre(48, 47);
    p.drawEllipse(centre, 24, 24);
    p.drawEllipse(centre, 20, 20);
    p.drawRect(QRectF(44, 15, 8, 6));
    p.drawEllipse(QPointF(48, 12), 4, 3);
    for (int h = 0; h < 12; ++h) {
        const double a = qDegreesToRadians(h * 30.0);
        p.drawLine(QPointF(centre.x() + qSin(a) * 16, centre.y() - qCos(a) * 16),
                   QPointF(centre.x() + qSin(a) * 19, centre.y() - qCos(a) * 19));
    }
    p.drawLine(centre, QPointF(48, 32));
    p.drawLine(centre, QPointF(38, 40));
    QPainterPath chain(QPointF(52, 11));
    chain.cubicTo(QPointF(70, 0), QPointF(84, 18), QPointF(78, 34));
    p.setPen(QPen(QColor(60, 52, 44), 1.2, Qt::DotLine));
    p.drawPath(chain);

    // The maker's name, embossed: grey shadow, a light edge, then dark green.
    QFont title(QStringLiteral("Liberation Serif"));
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    // The texts are centred in the space right of the drawing.
    const double middle = 322;
    const auto centred = [&p, middle](const QString& text, double baseline) {
        return QPointF(middle - p.fontMetrics().horizontalAdvance(text) / 2.0, baseline);
    };
    const QString name = QStringLiteral("Vizuzaz Software");
    const QPointF at = centred(name, 40);
    p.setPen(QColor(128, 128, 128));
    p.drawText(at + QPointF(3, 3), name);
    p.setPen(QColor(245, 245, 240));
    p.drawText(at + QPointF(-1, -1), name);
    p.setPen(QColor(18, 84, 36));
    p.drawText(at, name);

    QFont slogan(QStringLiteral("Liberation Serif"));
    slogan.setPixelSize(15);
    slogan.setItalic(true);
    p.setFont(slogan);
    p.setPen(QColor(50, 50, 50));
    const QString motto = QStringLiteral("\u201CSmall tools that keep good time.\u201D");
    p.drawText(centred(motto, 58), motto);

    QFont typewriter(QStringLiteral("Liberation Mono"));
    typewriter.setPixelSize(12);
    p.setFont(typewriter);
    p.setPen(QColor(40, 40, 40));
    const QString tagline = QStringLiteral("Free software for your desktop, written with care.");
    p.drawText(centred(tagline, 74), tagline);
    return image;
}

// XPM is C source: written with a named, constant array, the files can be included by the code
// that shows them, which then needs no image reader at run time.
bool SaveXpm(const QImage& image, const QString& path, const QString& name) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "XPM")) {
        return false;
    }
    QByteArray text = buffer.data();
    text.replace("static char *dummy[]={",
                 "static const char* const " + name.toLatin1() + "[] = {");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "makeart: could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool Save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "makeart: could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeart <assets dir> <about dir>\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    const QDir about(QString::fromLocal8Bit(argv[2]));
    bool ok = true;
    // The window icons are 32 and 16 pixels; the larger stopwatches are for software centres.
    for (int size : {256, 128, 64, 48, 32, 16}) {
        const QString suffix = QStringLiteral("-%1.xpm").arg(size);
        ok &= SaveXpm(Stopwatch(size), assets.filePath(QStringLiteral("stopwatch") + suffix),
                      QStringLiteral("stopwatch_%1").arg(size));
        if (size <= 32) {
            ok &= SaveXpm(InformationSign(size), about.filePath(QStringLiteral("info") + suffix),
                          QStringLiteral("info_%1").arg(size));
        }
    }
    ok &= Save(Banner(), about.filePath(QStringLiteral("banner.jpg")), "JPEG", 92);
    return ok ? 0 : 1;
}
