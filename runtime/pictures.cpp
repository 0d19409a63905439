/*
 * Loads a window's icon and picture from its declaration; the icon needs both sizes, and whatever
 * is not declared stays null.
 */
#include "pictures.h"

#include "runtime/convert.h"

namespace rudizer {

WindowPictures::WindowPictures(const WindowSpec& declared) {
    if (declared.iconLarge != nullptr && declared.iconSmall != nullptr) {
        icon_.addPixmap(QPixmap(declared.iconLarge));
        icon_.addPixmap(QPixmap(declared.iconSmall));
    }
    if (!declared.picture.empty()) {
        picture_ = QPixmap(ToQString(declared.picture));
    }
}

}  // namespace rudizer
