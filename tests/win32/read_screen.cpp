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
#include <tuple>
#include <vector>

#include "app/project.h"
#include "runtime/datetime.h"
#include "runtime/win32/win32.h"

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

// The window of an object a client was handed; nullptr for none.
HWND WindowOf(const VARIANT& v) {
    HWND window = nullptr;
    if (v.vt == VT_DISPATCH && v.pdispVal != nullptr) {
        IAccessible* object = nullptr;
        if (SUCCEEDED(v.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&object)))) {
            WindowFromAccessibleObject(object, &window);
            object->Release();
        }
    }
    return window;
}

std::string Named(const VARIANT& v) {
    if (v.vt == VT_I4) {
        return "child " + std::to_string(v.lVal);
    }
    return v.vt == VT_DISPATCH ? "an object" : v.vt == VT_EMPTY ? "nothing" : "something else";
}

// Each child is reached by its own identity, as screen readers reach it: by its number, at its
// place on the screen (where the mouse points), from its neighbours in reading order, and as the
// focus. A button is known by its own window, found by its caption, so that a button handed for
// another is told; a label by its number. Prints "identity: " lines, each a fault, and returns
// how many there were.
int Identities(const Form& window) {
    IAccessible* client = Client();
    if (client == nullptr) {
        std::printf("identity: no accessible main window\n");
        return 1;
    }
    int faults = 0;
    const auto& order = window.ReadingOrder();
    const auto child = [](long id) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = id;
        return v;
    };
    // The button window of a child number; nullptr for a label.
    const auto button = [&](long id) -> HWND {
        const ControlLayout& c = *order.at(static_cast<std::size_t>(id - 1));
        return c.kind == Kind::Button
                   ? FindWindowExW(OwnMainWindow(), nullptr, L"Button", Widen(c.caption).c_str())
                   : nullptr;
    };
    const auto is = [&](const VARIANT& found, long id) {
        if (HWND own = button(id)) {
            return (found.vt == VT_I4 && found.lVal == id) || WindowOf(found) == own;
        }
        return found.vt == VT_I4 && found.lVal == id;
    };
    long count = 0;
    client->get_accChildCount(&count);
    if (count != static_cast<long>(order.size())) {
        std::printf("identity: %ld children, not %zu\n", count, order.size());
        client->Release();
        return 1;
    }
    for (long id = 1; id <= count; ++id) {
        long left = 0, top = 0, width = 0, height = 0;
        RECT own{};
        if (HWND b = button(id); b != nullptr && GetWindowRect(b, &own)) {
            left = own.left, top = own.top, width = own.right - own.left;
            height = own.bottom - own.top;
            IDispatch* object = nullptr;
            VARIANT handed;
            VariantInit(&handed);
            if (client->get_accChild(child(id), &object) == S_OK && object != nullptr) {
                handed.vt = VT_DISPATCH;
                handed.pdispVal = object;
            }
            if (WindowOf(handed) != b) {
                std::printf("identity: child %ld is not the button %s\n", id,
                            std::string(order[static_cast<std::size_t>(id - 1)]->caption).c_str());
                ++faults;
            }
            VariantClear(&handed);
        } else if (FAILED(client->accLocation(&left, &top, &width, &height, child(id)))) {
            width = height = 0;
        }
        if (width <= 0 || height <= 0) {
            std::printf("identity: child %ld stands nowhere\n", id);
            ++faults;
            continue;
        }
        VARIANT hit;
        VariantInit(&hit);
        client->accHitTest(left + width / 2, top + height / 2, &hit);
        if (!is(hit, id)) {
            std::printf("identity: the middle of child %ld is %s\n", id, Named(hit).c_str());
            ++faults;
        }
        VariantClear(&hit);
        // Its neighbours in reading order, and nothing beyond the first and the last.
        for (const auto& [direction, step, word] :
             {std::tuple{NAVDIR_NEXT, 1L, "after"}, std::tuple{NAVDIR_PREVIOUS, -1L, "before"}}) {
            VARIANT neighbour;
            VariantInit(&neighbour);
            client->accNavigate(direction, child(id), &neighbour);
            const long expected = id + step;
            if (expected >= 1 && expected <= count ? !is(neighbour, expected)
                                                   : neighbour.vt != VT_EMPTY) {
                std::printf("identity: %s child %ld comes %s\n", word, id,
                            Named(neighbour).c_str());
                ++faults;
            }
            VariantClear(&neighbour);
        }
    }
    VARIANT first;
    VariantInit(&first);
    client->accNavigate(NAVDIR_FIRSTCHILD, child(CHILDID_SELF), &first);
    if (!is(first, 1)) {
        std::printf("identity: the first child is %s\n", Named(first).c_str());
        ++faults;
    }
    VariantClear(&first);
    // The focus, told as the child whose button holds it.
    VARIANT focus;
    VariantInit(&focus);
    client->get_accFocus(&focus);
    long focused = 0;
    for (long id = 1; id <= count; ++id) {
        focused = button(id) != nullptr && button(id) == GetFocus() ? id : focused;
    }
    if (focused == 0 || !is(focus, focused)) {
        std::printf("identity: the focus is told as %s, not child %ld\n", Named(focus).c_str(),
                    focused);
        ++faults;
    }
    VariantClear(&focus);
    client->Release();
    return faults;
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
    const int faults = Identities(project.MainWindow());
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
    return status != 0 || faults != 0 ? 1 : 0;
}
