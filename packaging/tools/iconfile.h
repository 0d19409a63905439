// Windows icon resources from images drawn in the standard 16-colour palette: the .ico file, and
// the pieces a resource script needs to carry the same images under chosen identifiers (one raw
// image per RT_ICON resource and the RT_GROUP_ICON directory that names them). Reading XPM and
// writing files is left to the caller.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace rudizer::icons {

struct IconImage {
    QImage image;  // every pixel either fully transparent or one of the 16 standard colours
    quint16 id;    // its RT_ICON identifier
};

// The image as a 4-bit device-independent bitmap with its one-bit transparency mask, as both an
// .ico file and an RT_ICON resource hold it; nullopt with a reason where a pixel is off-palette.
std::optional<QByteArray> Dib(const QImage& image, QString* error = nullptr);

QByteArray IcoFile(const std::vector<IconImage>& images);
QByteArray GroupIconResource(const std::vector<IconImage>& images);

}  // namespace rudizer::icons
