#include "runtime/win32/convert.h"

#include "core/base/twips.h"

#include <cmath>

namespace rudizer {

std::wstring Widen(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Narrow(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

RECT TwipsRectToDevice(Twips left, Twips top, Twips width, Twips height, UINT dpi) {
    const PixelRect r = TwipsRectToPixels(left, top, width, height, dpi);
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

int ToPixel(double twips, UINT dpi) {
    return TwipsToPixels(twips, dpi);
}

double ToTwips(double pixels, UINT dpi) {
    return PixelsToTwips(pixels, dpi);
}

int Scaled(int pixelsAt96, UINT dpi) {
    return MulDiv(pixelsAt96, static_cast<int>(dpi), 96);
}

UINT ToDrawTextFlags(LineDirection direction) {
    return direction == LineDirection::RightToLeft ? DT_RTLREADING : 0;
}

COLORREF ToColorRef(Colour colour) {
    switch (colour.system) {
        case Colour::System::ButtonFace:
            return GetSysColor(COLOR_BTNFACE);
        case Colour::System::ButtonText:
            return GetSysColor(COLOR_BTNTEXT);
        case Colour::System::None:
            break;
    }
    // Windows keeps colours as 0x00BBGGRR too.
    return static_cast<COLORREF>(colour.bgr & 0x00FFFFFF);
}

namespace {

// The kind of face each face the layouts name is, so that where it is missing the system picks a
// face of the same kind: a fixed-pitch one of "Courier New"'s metrics rather than the default
// face, whose glyphs would not fit the layout.
BYTE PitchAndFamily(std::string_view face) {
    if (face == "Courier New") {
        return FIXED_PITCH | FF_MODERN;
    }
    if (face == "Arial" || face == "Franklin Gothic Book") {
        return VARIABLE_PITCH | FF_SWISS;
    }
    return DEFAULT_PITCH | FF_DONTCARE;
}

}  // namespace

HFONT MakeFont(const FontDesc& desc, UINT dpi) {
    // A negative height asks for the character height: the size in points at the window's dots
    // per inch, in whole pixels.
    const int pixels = static_cast<int>(std::lround(desc.points * dpi / 72.0));
    return CreateFontW(-pixels, 0, 0, 0, desc.weight, desc.italic, desc.underline, desc.strikeout,
                       static_cast<DWORD>(desc.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, PitchAndFamily(desc.face), Widen(desc.face).c_str());
}

}  // namespace rudizer
