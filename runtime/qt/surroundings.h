// The surroundings the program starts in, made safe before the toolkit reads them: a scale
// factor that would crash the toolkit or fill the memory is left out, a missing session bus is
// not launched behind the user's back, and a standard error whose reader has gone does not end
// the program, and limits that leave the toolkit too few files or too little address space are
// found before it would fail halfway. Which display to use is display.h's.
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

// The files the toolkit may need open at once, and the address space it needs: below these it
// fails in ways it does not report (a plugin it cannot load ends the process with an abort, a
// thread it cannot start leaves the window deaf to input, an X reply is waited for forever).
inline constexpr long kLeastOpenFiles = 32;
inline constexpr long kLeastAddressSpaceMiB = 192;

// Raises the soft limits on open files and address space to what the program needs, where the
// hard limits allow; returns what is still short, in a few words, where they do not.
std::optional<std::string> TooFewResources();

}  // namespace rudizer
