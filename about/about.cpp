#include "about.h"

#include "about/about_layout.h"

namespace rudizer {

About::About(Form& mainWindow, const WindowPictures& pictures)
    : Form(about::kWindow, pictures, {}, {}, &mainWindow), mainWindow_(&mainWindow) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void About::Form_Unload(Integer&) {
    if (mainWindow_ && mainWindow_->isVisible()) {
        mainWindow_->SetFocus();
    }
}

AboutWindow::AboutWindow(Form& mainWindow, Binder bind)
    : mainWindow_(mainWindow), bind_(std::move(bind)) {}

About& AboutWindow::operator*() {
    if (!window_) {
        // Owned by the main window through Qt's parent chain, and deleted on close.
        if (!pictures_) {
            pictures_.emplace(about::kWindow);
        }
        window_ = new About(mainWindow_, *pictures_);
        if (bind_) {
            bind_(*window_);
        }
    }
    return *window_;
}

void Aboutmenu_Click(AboutWindow& about) {
    CentreOnScreen(*about);
    about->SetVisible(kTrue);
    about->SetFocus();
}

}  // namespace rudizer
