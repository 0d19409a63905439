// A small screen-reader client under Wine: it starts the program's windows in its own process
// (Wine 8 hands no accessible object to another process, not even the system's own), asks the
// main window through Windows' accessibility interface for its client area's children, and
// prints each as "role: description = name", one a line; then it presses START, lets two ticks
// come, and prints them again, followed by the name changes it was told of in that time, each as
// "renamed: description = name" of the child the event named.
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/project.h"
#include "runtime/datetime.h"

using namespace rudizer;

namespace {

std::string Narrow(BSTR text) {
    if (text == nullptr) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    SysFreeString(text);
    return out;
}

void Pump(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    MSG msg;
    while (GetTickCount() < end) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

BOOL CALLBACK FindOwnMainWindow(HWND hwnd, LPARAM out) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t title[64] = {};
    GetWindowTextW(hwnd, title, 64);
    if (process == GetCurrentProcessId() && lstrcmpW(title, L"VIZUZAZ Software's Rudizer") == 0) {
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// This process's main window; the program itself may be running beside it.
HWND OwnMainWindow() {
    HWND found = nullptr;
    EnumWindows(FindOwnMainWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The children of the main window's client area whose names were said to have changed.
std::vector<long> renamed;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
    if (event == EVENT_OBJECT_NAMECHANGE && object == OBJID_CLIENT && child > 0) {
        renamed.push_back(child);
    }
}

IAccessible* Client() {
    HWND window = OwnMainWindow();
    IAccessible* client = nullptr;
    if (window == nullptr || FAILED(AccessibleObjectFromWindow(
                                 window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&client)))) {
        return nullptr;
    }
    return client;
}

void PrintRenamed() {
    IAccessible* client = Client();
    for (const long id : renamed) {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = id;
        BSTR name = nullptr, description = nullptr;
        if (client != nullptr) {
            client->get_accName(child, &name);
            client->get_accDescription(child, &description);
        }
        std::printf("renamed: %s = %s\n", Narrow(description).c_str(), Narrow(name).c_str());
    }
    if (client != nullptr) {
        client->Release();
    }
}

int Read() {
    HWND window = OwnMainWindow();
    IAccessible* client = nullptr;
    const HRESULT hr =
        window == nullptr
            ? E_HANDLE
            : AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible), reinterpret_cast<void**>(&client));
    if (FAILED(hr)) {
        std::printf("no accessible main window (%p, %08lx)\n", static_cast<void*>(window),
                    static_cast<unsigned long>(hr));
        return 1;
    }
    long count = 0;
    client->get_accChildCount(&count);
    for (long i = 1; i <= count; ++i) {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = i;
        // A child with a window of its own, a button, is an object of its own; a label is read
        // through the client area's object.
        IAccessible* object = client;
        IDispatch* dispatch = nullptr;
        if (client->get_accChild(child, &dispatch) == S_OK && dispatch != nullptr) {
            IAccessible* own = nullptr;
            if (SUCCEEDED(dispatch->QueryInterface(__uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&own)))) {
                object = own;
                child.lVal = CHILDID_SELF;
            }
            dispatch->Release();
        }
        VARIANT role;
        VariantInit(&role);
        object->get_accRole(child, &role);
        BSTR name = nullptr, description = nullptr;
        object->get_accName(child, &name);
        object->get_accDescription(child, &description);
        if (object != client) {
            object->Release();
        }
        const char* kind = role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_STATICTEXT   ? "text"
                           : role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_PUSHBUTTON ? "button"
                                                                                     : "other";
        std::printf("%s: %s = %s\n", kind, Narrow(description).c_str(), Narrow(name).c_str());
    }
    client->Release();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Application application(argc, argv, kProject);
    const SystemClock clock;
    Project project(clock);
    project.Start();
    Pump(500);
    if (Read() != 0) {
        return 1;
    }
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                         OnEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    project.MainWindow().Command1_Click();
    Pump(2500);
    if (hook != nullptr) {
        UnhookWinEvent(hook);
    }
    std::printf("--\n");
    const int status = Read();
    PrintRenamed();
    return status;
}
