// The About window and the one shared reference through which every opening reaches it. The
// window shows the banner, the product name, the version, the notice and the web address; it
// has no state. Opening it from the main window's menu and handing the focus back when it
// closes are its two handlers; which events reach them is decided by the application's binding.
#pragma once

#include <functional>
#include <memory>

#include "runtime/form.h"

namespace rudizer {

class About final : public Form {
public:
    // The About window belongs to the main window: it stays in front of it and goes with it.
    explicit About(Form& mainWindow);

    // Handler of the window's unload: gives the focus back to the main window while that is
    // still open; leaves the cancel flag as it is, so that the window closes.
    void Form_Unload(Integer& cancel);

private:
    Form& mainWindow_;
};

// The shared reference to the About window. The window is created, hidden and in its declared
// state, at its first use after start or after it was last closed; closing it ends it, and the
// next use creates it anew.
class AboutWindow {
public:
    using Binder = std::function<void(About&)>;
    AboutWindow(Form& mainWindow, Binder bind);

    About& operator*();
    About* operator->() { return &**this; }
    // The window while it is open; nullptr before its first use and once it is closed.
    About* IfOpen() const;

private:
    Form& mainWindow_;
    Binder bind_;
    std::unique_ptr<About> window_;
};

// Handler of the main window's About menu item: centre the About window, show it modeless and
// make it the active window.
void Aboutmenu_Click(AboutWindow& about);

}  // namespace rudizer
