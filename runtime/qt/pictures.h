// A window's pictures as its layout declares them: the window icon made from its XPM images and
// the picture drawn on its client area. They never change, so a window that comes and goes is
// given the same ones at every opening; made anew each time, every opening would leave another
// set of pixmaps in the toolkit's pixmap cache.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "core/base/layout.h"

namespace rudizer {

class WindowPictures {
public:
    explicit WindowPictures(const WindowLayout& declared);

    const QIcon& Icon() const { return icon_; }          // null where none is declared
    const QPixmap& Picture() const { return picture_; }  // null where none is declared

private:
    QIcon icon_;
    QPixmap picture_;
};

}  // namespace rudizer
