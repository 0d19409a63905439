#include "runtime/qt/pictures.h"

#include "runtime/qt/convert.h"

namespace rudizer {

WindowPictures::WindowPictures(const WindowLayout& declared) {
    if (declared.iconLarge != nullptr && declared.iconSmall != nullptr) {
        icon_.addPixmap(QPixmap(declared.iconLarge));
        icon_.addPixmap(QPixmap(declared.iconSmall));
    }
    if (!declared.picture.empty()) {
        // The pictures are the program's resources, under their paths in the sources.
        picture_ = QPixmap(QStringLiteral(":/") + ToQString(declared.picture));
    }
}

}  // namespace rudizer
