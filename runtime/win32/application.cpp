#include "runtime/application.h"

#include "runtime/win32/window.h"

#include <commctrl.h>

namespace rudizer {

struct Application::Toolkit {};

// Windows hands the program no display to open: there is always one. The command line is not
// read.
Application::Application(int, char**, const ProjectDescription&)
    : toolkit_(std::make_unique<Toolkit>()) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterFormClass(GetModuleHandleW(nullptr));
}

Application::~Application() = default;

bool Application::Started() const {
    return true;
}

int Application::Exec() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (HandleTabKey(msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace rudizer
