// The About window as declared: its settings and its five labels from the topmost down, in
// twips within the client area, over the banner picture.
#pragma once

#include <array>

#include "about/info-16.xpm"
#include "about/info-32.xpm"
#include "core/base/layout.h"

namespace rudizer::about {

inline constexpr Colour kBlack = Rgb(0x00000000);
inline constexpr Colour kBlue = Rgb(0x00FF0000);
inline constexpr Colour kDarkBlue = Rgb(0x00C00000);

inline constexpr std::string_view kNotice =
    "Rudizer is free software.  You may copy it and give it away to anyone, as often as you "
    "like.";

// clang-format off
inline constexpr std::array<ControlLayout, 5> kControls{{
//   name      kind         left   top  width height  caption                 font                      fore         back         align          enabled tab description
    {"Label5", Kind::Label, 3720, 2865, 2670,  345,  "VIZUZAZ.EXAMPLE",       Bold("Arial", 12),        kBlue,       kButtonFace, Align::Left,   true,   4,  ""},
    {"Label4", Kind::Label, 1740, 2865, 1740,  375,  "Please visit us at:",   Bold("Arial", 9.75),      kButtonText, kButtonFace, Align::Left,   true,   3,  ""},
    {"Label3", Kind::Label, 1650, 2190, 4995,  525,  kNotice,                 Bold("Arial", 8.25),      kButtonText, kButtonFace, Align::Left,   true,   2,  ""},
    {"Label2", Kind::Label, 3165, 1860, 1980,  330,  "Version 1.0",           Bold("Arial", 9.75),      kBlack,      kButtonFace, Align::Centre, true,   1,  ""},
    {"Label1", Kind::Label, 2265, 1335, 3735,  480,  "Rudizer",               Bold("Courier New", 24),  kDarkBlue,   kButtonFace, Align::Centre, true,   0,  ""},
}};

inline constexpr WindowLayout kWindow{
//   name     caption          client w/h  client left/top  frame               back         picture               icon 32 and 16
    "about", "About Rudizer", 8235, 3285, 3000, 4980,      Frame::FixedSingle, kButtonFace, "about/banner.jpg",   info_32, info_16, kControls};
// clang-format on

}  // namespace rudizer::about
