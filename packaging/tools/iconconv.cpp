// Makes the program icon's files from its XPM images at build time:
//   iconconv <32x32.xpm> <16x16.xpm> <output dir> [<larger.xpm> ...]
// writes rudizer.ico, icon-30001.bin and icon-30002.bin (the raw RT_ICON images), icongroup.bin
// (the RT_GROUP_ICON directory) and rudizer-<size>.png of every image for the desktop's icon
// theme; the larger images go to the theme only.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "iconfile.h"

using namespace rudizer::icons;

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "iconconv: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: iconconv <32x32.xpm> <16x16.xpm> <output dir> [<larger.xpm> ...]\n");
        return 2;
    }
    const std::vector<IconImage> images = {
        {QImage(QString::fromLocal8Bit(argv[1])), 30001},
        {QImage(QString::fromLocal8Bit(argv[2])), 30002},
    };
    const QDir out(QString::fromLocal8Bit(argv[3]));
    bool ok = true;
    for (const IconImage& i : images) {
        QString error;
        const std::optional<QByteArray> dib = Dib(i.image, &error);
        if (i.image.isNull() || !dib) {
            std::fprintf(stderr, "iconconv: image %u: %s\n", i.id,
                         i.image.isNull() ? "cannot be read" : qPrintable(error));
            return 1;
        }
        ok &= Write(out.filePath(QStringLiteral("icon-%1.bin").arg(i.id)), *dib);
        ok &= i.image.save(out.filePath(QStringLiteral("rudizer-%1.png").arg(i.image.width())));
    }
    for (int i = 4; i < argc; ++i) {
        const QImage larger(QString::fromLocal8Bit(argv[i]));
        if (larger.isNull()) {
            std::fprintf(stderr, "iconconv: %s cannot be read\n", argv[i]);
            return 1;
        }
        ok &= larger.save(out.filePath(QStringLiteral("rudizer-%1.png").arg(larger.width())));
    }
    ok &= Write(out.filePath(QStringLiteral("rudizer.ico")), IcoFile(images));
    ok &= Write(out.filePath(QStringLiteral("icongroup.bin")), GroupIconResource(images));
    return ok ? 0 : 1;
}
