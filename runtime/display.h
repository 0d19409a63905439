// Whether the program can open a display before the toolkit tries to: the toolkit itself ends the
// process with an abort, and a core dump, where it cannot.
#pragma once

#include <optional>
#include <string>

namespace rudizer {

// What keeps the display from opening, in a few words; nullopt where it can be opened or where
// the platform chosen is not the X11 one, which the toolkit then checks itself.
std::optional<std::string> DisplayProblem(int argc, char** argv);

}  // namespace rudizer
