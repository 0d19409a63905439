#include "runtime/application.h"

#include "runtime/win32/window.h"

#include <commctrl.h>

#include <string>

namespace rudizer {

struct Application::Toolkit {
    bool started = false;
};

namespace {

void Say(const std::wstring& line) {
    const std::string text = Narrow(line) + "\n";
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (error == nullptr || error == INVALID_HANDLE_VALUE ||
        !WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
        MessageBoxW(nullptr, line.c_str(), L"Rudizer", MB_OK | MB_ICONERROR);
    }
}

std::wstring Reason(DWORD error) {
    wchar_t text[256] = {};
    if (error == 0 || FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, text, 256, nullptr) == 0) {
        return {};
    }
    std::wstring reason(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                               reason.back() == L' ' || reason.back() == L'.')) {
        reason.pop_back();
    }
    return reason.empty() ? reason : L" (" + reason + L")";
}

}  // namespace

void FailToStart(const wchar_t* what) {
    Say(std::wstring(L"rudizer: ") + what + Reason(GetLastError()));
    ExitProcess(1);
}

// Windows hands the program no display to open; where it has none to draw on, the main window
// cannot be made, and the program says so as it makes it (FormImpl::Build) and ends. Nothing is
// made here to find out sooner: the first window made pays for the connection to the display,
// and a window made only to be destroyed costs the start-up its making again. The command line
// is not read.
Application::Application(int, char**, const ProjectDescription&)
    : toolkit_(std::make_unique<Toolkit>()) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    toolkit_->started = true;
}

Application::~Application() = default;

bool Application::Started() const {
    return toolkit_->started;
}

namespace {

void Dispatch(const MSG& msg) {
    if (HandleTabKey(msg)) {
        return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

}  // namespace

int Application::Exec() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        Dispatch(msg);
    }
    return static_cast<int>(msg.wParam);
}

void Application::DoEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        Dispatch(msg);
    }
}

}  // namespace rudizer
