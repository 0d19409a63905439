// The main window as declared: its settings, its controls from the topmost down, its menu and its
// two timers. Places and sizes are twips within the client area, below the menu bar.
#pragma once

#include <array>

#include "assets/stopwatch-16.xpm"
#include "assets/stopwatch-32.xpm"
#include "core/base/layout.h"

namespace rudizer::form1 {

inline constexpr FontDesc kButtonFont = Bold("Courier New", 15.75);
inline constexpr FontDesc kLineFont = Bold("Courier New", 9.75);
inline constexpr FontDesc kDigitFont = Bold("Franklin Gothic Book", 45);
inline constexpr FontDesc kColonFont = Bold("Courier New", 48);
inline constexpr Colour kBlack = Rgb(0x00000000);
inline constexpr Colour kGreen = Rgb(0x0000FF00);
inline constexpr Colour kLightGrey = Rgb(0x00C0C0C0);

// clang-format off
inline constexpr std::array<ControlLayout, 9> kControls{{
//   name        kind          left   top  width height  caption   font         fore         back         align          enabled tab  description
    {"Command1", Kind::Button,    0, 1080, 1320,  500,  "START",  kButtonFont, kButtonText, kButtonFace, Align::Centre, true,   7,   ""},
    {"Command3", Kind::Button, 2635, 1080, 1290,  500,  "CLEAR",  kButtonFont, kButtonText, kButtonFace, Align::Centre, false,  5,   ""},
    {"Command2", Kind::Button, 1315, 1080, 1320,  500,  "STOP",   kButtonFont, kButtonText, kButtonFace, Align::Centre, false,  4,   ""},
    {"DateTime", Kind::Label,    15, 1580, 3930,  255,  "",       kLineFont,   kBlack,      kLightGrey,  Align::Centre, true,   8,   "Date and time"},
    {"Label3",   Kind::Label,  2775,   30, 1170, 1020,  "00",     kDigitFont,  kGreen,      kBlack,      Align::Left,   true,   6,   "Seconds"},
    {"Label2",   Kind::Label,  1380,   30, 1170, 1020,  "00",     kDigitFont,  kGreen,      kBlack,      Align::Left,   true,   3,   "Minutes"},
    {"Label1",   Kind::Label,     0,   30, 1135, 1020,  "00",     kDigitFont,  kGreen,      kBlack,      Align::Left,   true,   2,   "Hours"},
    {"Label4",   Kind::Label,   950,    0,  525,  945,  ":",      kColonFont,  kGreen,      kBlack,      Align::Left,   true,   0,   ""},
    {"Label5",   Kind::Label,  2335,  -15,  525,  945,  ":",      kColonFont,  kGreen,      kBlack,      Align::Left,   true,   1,   ""},
}};

inline constexpr WindowLayout kWindow{
//   name     caption                        client w/h  client left/top  frame           back    picture  icon 32 and 16
    "Form1", "VIZUZAZ Software's Rudizer", 3930, 1830, 3210, 3870,      Frame::Sizable, kBlack, "",      stopwatch_32, stopwatch_16, kControls};

inline constexpr std::array<MenuItemLayout, 1> kMenu{{
//   name         caption
    {"Aboutmenu", "&About"},
}};

inline constexpr std::array<TimerLayout, 2> kTimers{{
//   name      interval ms  enabled
    {"Timer1", 1000,        true},
    {"Timer2", 1000,        true},
}};
// clang-format on

}  // namespace rudizer::form1
