#include "convert.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

#include "runtime/twips.h"

namespace rudizer {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToColor(Colour colour) {
    switch (colour.system) {
        case Colour::System::ButtonFace:
            return QApplication::palette().color(QPalette::Active, QPalette::Button);
        case Colour::System::ButtonText:
            return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
        case Colour::System::None:
            break;
    }
    return QColor(static_cast<int>(colour.bgr & 0xFF), static_cast<int>((colour.bgr >> 8) & 0xFF),
                  static_cast<int>((colour.bgr >> 16) & 0xFF));
}

QFont ToFont(const FontDesc& desc) {
    QFont font(ToQString(desc.face));
    // Sizes go by pixels at 96 dots per inch, so that the layout does not hang on the logical
    // DPI the platform reports; high-DPI screens scale through the device pixel ratio.
    font.setPixelSize(static_cast<int>(std::lround(desc.points * 96.0 / 72.0)));
    font.setWeight(static_cast<QFont::Weight>(desc.weight));
    font.setItalic(desc.italic);
    font.setUnderline(desc.underline);
    font.setStrikeOut(desc.strikeout);
    return font;
}

QRect ToPixels(Twips left, Twips top, Twips width, Twips height) {
    const PixelRect r = TwipsRectToPixels(left, top, width, height);
    return {r.x, r.y, r.width, r.height};
}

}  // namespace rudizer
