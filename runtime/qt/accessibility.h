// What screen readers see of the windows: each window as a frame, or a dialog where it belongs
// to another window, named by its title; each label named by its caption, which is also its text,
// and described by what it is ("Hours"),
// followed as it changes; labels that are drawn for the eye only left out. Buttons and the menu
// keep the toolkit's own view.
#pragma once

namespace rudizer {

// Once, before any window exists.
void InstallAccessibility();

}  // namespace rudizer
