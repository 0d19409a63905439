#include "convert.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <cmath>

#include "runtime/twips.h"

namespace rudizer {

namespace {

// Faces the layouts are drawn for, and the faces from Debian's packages that stand in for them
// where they are missing. Nimbus Mono PS is a slab-serif typewriter face, as "Courier New" is, on
// the same metrics; Liberation Sans keeps the metrics of "Arial"; for the digit fields' face
// Liberation Sans is chosen because its bold digits, unlike the machine's default fallback, fit
// two to a field.
// Nimbus Mono PS stands higher on its lines than "Courier New", so the named face's ascent and
// descent, in ems, go with it; the Liberation faces share the lines of the faces they replace.
struct StandIn {
    std::string_view face;
    const char* family;
    double ascentEm;  // 0 where the stand-in's own lines are kept
    double descentEm;
};
constexpr StandIn kStandIns[] = {
    {"Courier New", "Nimbus Mono PS", 1705.0 / 2048.0, 615.0 / 2048.0},
    {"Arial", "Liberation Sans", 0, 0},
    {"Franklin Gothic Book", "Liberation Sans", 0, 0},
};

bool Installed(std::string_view face) {
    return QFontDatabase::families().contains(ToQString(face), Qt::CaseInsensitive);
}

// The stand-in for a face that is not installed; nullptr where the named face is used.
const StandIn* StandInFor(std::string_view face) {
    if (Installed(face)) {
        return nullptr;
    }
    for (const StandIn& s : kStandIns) {
        if (s.face == face) {
            return &s;
        }
    }
    return nullptr;
}

int PixelSize(const FontDesc& desc) {
    return static_cast<int>(std::lround(desc.points * 96.0 / 72.0));
}

}  // namespace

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
    // Asking the toolkit for the stand-in directly spares it a search for the missing face and
    // a fallback list for it.
    const StandIn* standIn = StandInFor(desc.face);
    QFont font(standIn ? QString::fromLatin1(standIn->family) : ToQString(desc.face));
    // Sizes go by pixels at 96 dots per inch, so that the layout does not hang on the logical
    // DPI the platform reports; high-DPI screens scale through the device pixel ratio.
    font.setPixelSize(PixelSize(desc));
    font.setWeight(static_cast<QFont::Weight>(desc.weight));
    font.setItalic(desc.italic);
    font.setUnderline(desc.underline);
    font.setStrikeOut(desc.strikeout);
    // Every glyph advances by a whole number of pixels, as on the desktop the layouts were drawn
    // on: there the date-and-time line holds 32 characters, not the 33 that fractional advances
    // would fit, and centred captions sit where whole-pixel widths put them.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

LineMetrics ToLineMetrics(const FontDesc& desc) {
    const StandIn* standIn = StandInFor(desc.face);
    if (standIn != nullptr && standIn->ascentEm > 0) {
        const int ascent = static_cast<int>(std::lround(standIn->ascentEm * PixelSize(desc)));
        const int descent = static_cast<int>(std::lround(standIn->descentEm * PixelSize(desc)));
        return {ascent, ascent + descent};
    }
    const QFontMetrics metrics(ToFont(desc));
    return {metrics.ascent(), metrics.height()};
}

QRect ToPixels(Twips left, Twips top, Twips width, Twips height) {
    const PixelRect r = TwipsRectToPixels(left, top, width, height);
    return {r.x, r.y, r.width, r.height};
}

}  // namespace rudizer
