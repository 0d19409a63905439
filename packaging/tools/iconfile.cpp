/*
 * Packs images into the little-endian structures of Windows icons. Dib does the pixel work;
 * IcoFile calls it to embed the bitmaps after the directory, GroupIconResource only to record
 * their sizes. Both directories begin their entries with PutEntryStart and differ in the last
 * field: a 4-byte file offset or a 2-byte resource identifier.
 */
#include "iconfile.h"

#include <QtEndian>
#include <array>

namespace rudizer::icons {

namespace {

// A colour's position here is the pixel value Dib stores, and Dib writes the same array out as the
// colour table, so the two stay in step. Index 0 must stay black, because transparent pixels use
// it.
constexpr std::array<QRgb, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

void Put16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF)).append(char(v >> 8));
}
void Put32(QByteArray& out, quint32 v) {
    Put16(out, quint16(v & 0xFFFF));
    Put16(out, quint16(v >> 16));
}

int Stride(int bitsPerRow) {
    // Rounds a row up to whole 32-bit words: 32 pixels at 4 bits are 128 bits, giving 16 bytes,
    // and a 16-pixel mask row gives 4.
    return ((bitsPerRow + 31) / 32) * 4;
}

// The directory entry shared by the .ico file and the group resource, up to its size field.
void PutEntryStart(QByteArray& out, const QImage& image, quint32 bytes) {
    // One byte cannot hold 256, so the format writes it as 0.
    out.append(char(image.width() >= 256 ? 0 : image.width()));
    out.append(char(image.height() >= 256 ? 0 : image.height()));
    out.append(char(16));  // colours
    out.append(char(0));
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits per pixel
    Put32(out, bytes);
}

}  // namespace

std::optional<QByteArray> Dib(const QImage& source, QString* error) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    const int colourStride = Stride(w * 4), maskStride = Stride(w);
    QByteArray out;
    Put32(out, 40);
    Put32(out, quint32(w));
    Put32(out, quint32(h * 2));  // the colour bitmap and the mask, stacked
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, quint32((colourStride + maskStride) * h));
    for (int i = 0; i < 4; ++i) {
        Put32(out, 0);
    }
    for (QRgb c : kPalette) {
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(0));
    }
    QByteArray colours(colourStride * h, '\0');
    QByteArray mask(maskStride * h, '\0');
    for (int y = 0; y < h; ++y) {
        const int row = h - 1 - y;  // bottom-up
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = image.pixel(x, y);
            int index = 0;
            if (qAlpha(pixel) == 0) {
                // For x = 10 this sets bit 0x20 of the row's second byte.
                mask[row * maskStride + x / 8] =
                    char(mask[row * maskStride + x / 8] | (0x80 >> (x % 8)));
            } else {
                const auto* found = std::find(kPalette.begin(), kPalette.end(), pixel & 0xFFFFFF);
                // A partly transparent pixel is refused even if its colour is in the palette,
                // since the mask has one bit per pixel.
                if (qAlpha(pixel) != 255 || found == kPalette.end()) {
                    if (error) {
                        *error = QStringLiteral("pixel %1,%2 is not one of the 16 colours")
                                     .arg(x)
                                     .arg(y);
                    }
                    return std::nullopt;
                }
                index = int(found - kPalette.begin());
            }
            char& byte = colours[row * colourStride + x / 2];
            // Two pixels share a byte, the left one in the high half: x = 5 goes to the low half
            // of byte 2.
            byte = char(x % 2 == 0 ? (byte & 0x0F) | (index << 4) : (byte & 0xF0) | index);
        }
    }
    return out + colours + mask;
}

QByteArray IcoFile(const std::vector<IconImage>& images) {
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, quint16(images.size()));
    std::vector<QByteArray> dibs;
    for (const IconImage& i : images) {
        // An image that Dib refuses still adds an empty element, which keeps dibs[i] matched to
        // images[i].
        dibs.push_back(Dib(i.image).value_or(QByteArray()));
    }
    // The header takes 6 bytes and each entry 16, so with two images the first bitmap starts at
    // 38. If it is 32x32 it takes 744 bytes, and the second starts at 782.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        PutEntryStart(out, images[i].image, quint32(dibs[i].size()));
        Put32(out, offset);
        offset += quint32(dibs[i].size());
    }
    for (const QByteArray& dib : dibs) {
        out += dib;
    }
    return out;
}

QByteArray GroupIconResource(const std::vector<IconImage>& images) {
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, quint16(images.size()));
    for (const IconImage& i : images) {
        PutEntryStart(out, i.image, quint32(Dib(i.image).value_or(QByteArray()).size()));
        Put16(out, i.id);
    }
    return out;
}

}  // namespace rudizer::icons
