// The surroundings the program starts in, made safe before the toolkit reads them: a scale
// factor that would crash the toolkit or fill the memory is left out, a missing session bus is
// not launched behind the user's back, and a standard error whose reader has gone does not end
// the program. Which display to use is display.h's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rudizer {

// The scale factors desktops set, from a quarter to eight times, fractions included.
bool IsSaneScaleFactor(std::string_view text);

// Leaves out a QT_SCALE_FACTOR that is not sane; returns the warning to give, if any.
std::optional<std::string> DropInsaneScaleFactor();

// Where no session bus runs, the D-Bus library would start one with dbus-launch at the first
// connection and leave it running after the program ends; the program is told there is none.
void NoSessionBusLaunch();

// A write to a pipe whose reader has gone fails instead of ending the program.
void IgnoreBrokenPipes();

}  // namespace rudizer
