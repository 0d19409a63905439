#include "runtime/qt/convert.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/base/twips.h"

namespace rudizer {

namespace {

// Faces the layouts are drawn for, and the faces from Debian's packages that stand in for them
// where they are missing. Nimbus Mono PS is a slab-serif typewriter face, as "Courier New" is, on
// the same metrics; Liberation Sans keeps the metrics of "Arial"; for the digit fields' face
// Liberation Sans is chosen because its bold digits, unlike the machine's default fallback, fit
// two to a field.
// Nimbus Mono PS stands higher on its lines than "Courier New", so the named face's ascent and
// descent, in ems, go with it; the Liberation faces share the lines of the faces they replace.
// Debian has Nimbus Mono PS twice, as OpenType files that name no foundry ("UKWN") and as Type 1
// files of the foundry "urw"; the toolkit would take the Type 1 ones, which draw the same glyphs
// at half again the cost, so the OpenType ones are asked for first.
struct StandIn {
    std::string_view face;
    const char* families[2];  // in order of preference; nullptr where there is no second
    double ascentEm;          // 0 where the stand-in's own lines are kept
    double descentEm;
};
constexpr StandIn kStandIns[] = {
    {"Courier New", {"Nimbus Mono PS [UKWN]", "Nimbus Mono PS"}, 1705.0 / 2048.0, 615.0 / 2048.0},
    {"Arial", {"Liberation Sans", nullptr}, 0, 0},
    {"Franklin Gothic Book", {"Liberation Sans", nullptr}, 0, 0},
};

// Whether a family is installed: by its name alone, or by its name and foundry ("Name [foundry]"),
// as the toolkit lists a family that comes from more than one foundry.
bool Installed(const QStringList& installed, const QString& family) {
    const bool withFoundry = family.contains(QLatin1Char('['));
    return std::any_of(installed.begin(), installed.end(), [&](const QString& entry) {
        if (entry.compare(family, Qt::CaseInsensitive) == 0) {
            return true;
        }
        return !withFoundry && entry.size() > family.size() + 2 &&
               entry.startsWith(family, Qt::CaseInsensitive) &&
               QStringView(entry).mid(family.size()).startsWith(u" [");
    });
}

const StandIn* StandInFor(std::string_view face) {
    const auto* found = std::find_if(std::begin(kStandIns), std::end(kStandIns),
                                     [face](const StandIn& s) { return s.face == face; });
    return found != std::end(kStandIns) ? found : nullptr;
}

// The family to draw a face in: the named face where it is installed, otherwise its first
// installed stand-in (or, where none is, the first, for the toolkit's own fallback to replace).
QString ResolveFamily(const QStringList& installed, std::string_view face) {
    const StandIn* s = StandInFor(face);
    if (s == nullptr || Installed(installed, ToQString(face))) {
        return ToQString(face);
    }
    for (const char* family : s->families) {
        if (family != nullptr && Installed(installed, QString::fromLatin1(family))) {
            return QString::fromLatin1(family);
        }
    }
    return QString::fromLatin1(s->families[0]).section(QStringLiteral(" ["), 0, 0);
}

int PixelSize(const FontDesc& desc) {
    return static_cast<int>(std::lround(desc.points * 96.0 / 72.0));
}

}  // namespace

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::LayoutDirection ToDirection(LineDirection direction) {
    return direction == LineDirection::LeftToRight ? Qt::LeftToRight : Qt::RightToLeft;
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

QString Faces::FamilyFor(std::string_view face) {
    for (const auto& [name, family] : resolved_) {
        if (name == face) {
            return family;
        }
    }
    if (!installed_) {
        installed_ = QFontDatabase::families();
    }
    return resolved_.emplace_back(face, ResolveFamily(*installed_, face)).second;
}

QFont ToFont(const FontDesc& desc, QStringView text, Faces& faces) {
    // Asking the toolkit for the stand-in directly spares it a search for the missing face and
    // a fallback list for it.
    QFont font(faces.FamilyFor(desc.face));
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
    return WithTextSettingFor(font, text);
}

QFont WithTextSettingFor(QFont font, QStringView text) {
    const bool count = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    const QFont::StyleStrategy strategy = font.styleStrategy();
    font.setStyleStrategy(count ? QFont::StyleStrategy(strategy | QFont::PreferNoShaping)
                                : QFont::StyleStrategy(strategy & ~QFont::PreferNoShaping));
    font.setKerning(!count);
    return font;
}

LineMetrics ToLineMetrics(const FontDesc& desc, const QFont& font) {
    // ToFont gave the font the named face's own name only where that face is installed.
    const StandIn* standIn =
        font.family() == ToQString(desc.face) ? nullptr : StandInFor(desc.face);
    if (standIn != nullptr && standIn->ascentEm > 0) {
        const int ascent = static_cast<int>(std::lround(standIn->ascentEm * PixelSize(desc)));
        const int descent = static_cast<int>(std::lround(standIn->descentEm * PixelSize(desc)));
        return {ascent, ascent + descent};
    }
    const QFontMetrics metrics(font);
    return {metrics.ascent(), metrics.height()};
}

int ToPixel(double twips) {
    return TwipsToPixels(twips);
}

double ToExactDevicePixel(double twips, double ratio) {
    return twips * (96.0 * ratio) / kTwipsPerInch;
}

double ToTwips(double pixels) {
    return PixelsToTwips(pixels);
}

QRect ToPixels(Twips left, Twips top, Twips width, Twips height) {
    const PixelRect r = TwipsRectToPixels(left, top, width, height);
    return {r.x, r.y, r.width, r.height};
}

}  // namespace rudizer
