// The conversions from the units the layouts are declared in to the toolkit's: twips to pixels,
// 0x00BBGGRR values and system colours to QColors, font descriptions to QFonts, a line's
// direction to the toolkit's. Nothing else in
// the program converts; the window, the label and the buttons take what these give them.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/layout.h"
#include "core/base/text.h"

namespace rudizer {

QString ToQString(std::string_view text);
QColor ToColor(Colour colour);
Qt::LayoutDirection ToDirection(LineDirection direction);
// The families the layouts' faces are drawn in, for the controls of one window: the toolkit's
// list of installed families is read once, when the first face is asked for, and each face is
// resolved once.
class Faces {
public:
    QString FamilyFor(std::string_view face);

private:
    std::optional<QStringList> installed_;
    std::vector<std::pair<std::string_view, QString>> resolved_;
};
// text is what the control shows first; see WithTextSettingFor.
QFont ToFont(const FontDesc& desc, QStringView text, Faces& faces);
QRect ToPixels(Twips left, Twips top, Twips width, Twips height);
// A length or place in twips as whole device-independent pixels, rounded as twips round; and
// pixels as twips.
int ToPixel(double twips);
// A place in twips as device pixels at the given scale, unrounded; rounded as twips round, it is
// the device pixel the place falls on.
double ToExactDevicePixel(double twips, double ratio);
double ToTwips(double pixels);

// Where a label sets its lines of a font: the baseline below a line's top, and the distance from
// one line's top to the next, in whole pixels. A stand-in face is set on the lines of the face it
// stands in for, so that its text sits where the named face's would.
struct LineMetrics {
    int ascent;
    int height;
};
// font is the one ToFont made of desc, which the control already holds.
LineMetrics ToLineMetrics(const FontDesc& desc, const QFont& font);

// The font to set text in. A count, text of digits alone, is set digit by digit: every digit
// keeps its own width, as the faces' digits are drawn to, so that no digit of a running count
// moves when a pair such as "11" would kern. Nothing in it is shaped either, which also spares
// the toolkit a copy of the face's layout tables (76 KiB for the digits' face). Any other text
// is shaped and kerned, so that scripts such as Arabic join.
QFont WithTextSettingFor(QFont font, QStringView text);

}  // namespace rudizer
