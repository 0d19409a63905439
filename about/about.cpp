#include "about/about.h"

#include "about/about_layout.h"

namespace rudizer {

About::About(Form& mainWindow)
    : Form(about::kWindow, {}, {}, &mainWindow), mainWindow_(mainWindow) {}

void About::Form_Unload(Integer&) {
    // The main window outlives this one, but it may already be closing.
    if (mainWindow_.Visible()) {
        mainWindow_.SetFocus();
    }
}

AboutWindow::AboutWindow(Form& mainWindow, Binder bind)
    : mainWindow_(mainWindow), bind_(std::move(bind)) {}

About& AboutWindow::operator*() {
    if (IfOpen() == nullptr) {
        // What is left of a closed window goes before the new one is made.
        window_.reset();
        window_ = std::make_unique<About>(mainWindow_);
        if (bind_) {
            bind_(*window_);
        }
    }
    return *window_;
}

About* AboutWindow::IfOpen() const {
    return window_ && window_->Exists() ? window_.get() : nullptr;
}

void Aboutmenu_Click(AboutWindow& about) {
    CentreOnScreen(*about);
    about->SetVisible(kTrue);
    about->SetFocus();
}

}  // namespace rudizer
