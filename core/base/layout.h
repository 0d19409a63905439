// Declared window layouts: plain descriptions of a window and its controls in the units the
// layouts are drawn in (twips, 0x00BBGGRR colours, font descriptions in points). Nothing here
// converts or builds anything; the window type (form.h) and the runtime under it turn these
// tables into windows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rudizer {

// 1/1440 inch; 15 twips are one pixel at 96 dots per inch.
using Twips = int;

struct Colour {
    enum class System { None, ButtonFace, ButtonText };
    std::uint32_t bgr;  // 0x00BBGGRR, used when system is None
    System system;
};

constexpr Colour Rgb(std::uint32_t bgr) {
    return {bgr, Colour::System::None};
}
inline constexpr Colour kButtonFace{0, Colour::System::ButtonFace};
inline constexpr Colour kButtonText{0, Colour::System::ButtonText};

struct FontDesc {
    std::string_view face;
    double points;
    int weight;  // 400 normal, 700 bold
    bool italic;
    bool underline;
    bool strikeout;
    int charset;  // 0 is the default Western character set
};

constexpr FontDesc Bold(std::string_view face, double points) {
    return {face, points, 700, false, false, false, 0};
}

enum class Kind { Label, Button };
enum class Align { Left, Centre };

// One control. A table of these lists the topmost control first: each is drawn over every
// control that follows it.
struct ControlLayout {
    std::string_view name;
    Kind kind;
    Twips left, top, width, height;
    std::string_view caption;
    FontDesc font;
    Colour fore, back;
    Align align;
    bool enabled;
    int tabIndex;
    std::string_view description;  // what the control is, for screen readers; empty for none
};

// A label with no description whose caption has no letter or digit, such as a colon between two
// fields, is drawn for the eye only: a screen reader has nothing to read in it. Its caption never
// changes, so its declaration tells. Any byte beyond ASCII counts as part of a letter.
constexpr bool IsDecoration(const ControlLayout& c) {
    if (c.kind != Kind::Label || !c.description.empty()) {
        return false;
    }
    for (const char ch : c.caption) {
        const auto u = static_cast<unsigned char>(ch);
        if (u >= 0x80 || (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z')) {
            return false;
        }
    }
    return true;
}

enum class Frame {
    Sizable,      // resizable, with minimize, maximize and close boxes
    FixedSingle,  // fixed size, with a close box only
};

struct WindowLayout {
    std::string_view name;
    std::string_view caption;
    Twips clientWidth, clientHeight;
    Twips clientLeft, clientTop;  // where the client area stands when the window is created
    Frame frame;
    Colour back;
    std::string_view picture;      // a JPEG picture's path in the sources, drawn at its natural
                                   // size at the client area's top-left corner
    const char* const* iconLarge;  // the window icon, 32 by 32, as XPM data
    const char* const* iconSmall;  // the window icon, 16 by 16, as XPM data
    std::span<const ControlLayout> controls;
};

struct MenuItemLayout {
    std::string_view name;
    std::string_view caption;
};

struct TimerLayout {
    std::string_view name;
    int intervalMs;
    bool enabled;
};

}  // namespace rudizer
