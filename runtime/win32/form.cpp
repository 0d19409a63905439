// The runtime's window operations on Win32: Form, its controls and their events. A window is a
// top-level window of the runtime's class with the system's push buttons as child windows; its
// labels are windowless, painted on the client area in their declared order over the window's
// back colour and picture.
#include "runtime/form.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/win32/accessibility.h"
#include "runtime/win32/convert.h"
#include "runtime/win32/ole32.h"
#include "runtime/win32/pictures.h"
#include "runtime/win32/window.h"
#include "runtime/win32/wine_activation.h"

namespace rudizer {

namespace {

constexpr wchar_t kClassName[] = L"RudizerForm";
constexpr UINT_PTR kFirstButtonId = 100;
constexpr UINT_PTR kFirstMenuItemId = 200;
constexpr UINT_PTR kFirstTimerId = 300;

// Windows 10's per-monitor functions, looked up so that the program still starts where they are
// missing; there every window is at the system's dots per inch.
UINT DpiFor(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi != nullptr && hwnd != nullptr) {
        if (const UINT dpi = getDpi(hwnd); dpi != 0) {
            return dpi;
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// A fixed window with an owner is a pop-up, as dialog boxes are: it looks the same, and Wine then
// tells the window manager it is a dialog, which a window manager makes active when it opens. An
// owned window of the normal kind, which stays off the taskbar as Windows has it, openbox does not
// take for a window to focus.
DWORD StyleFor(Frame frame, bool owned) {
    switch (frame) {
        case Frame::FixedSingle:
            return (owned ? WS_POPUP : WS_OVERLAPPED) | WS_CAPTION | WS_SYSMENU;
        case Frame::Sizable:
            break;
    }
    return WS_OVERLAPPEDWINDOW;
}

}  // namespace

struct FormImpl final : SpokenSource {
    explicit FormImpl(Form& f) : form(f) {}
    ~FormImpl();
    FormImpl(const FormImpl&) = delete;
    FormImpl& operator=(const FormImpl&) = delete;

    // What the window draws of a label; its caption is the label's own.
    struct LabelState {
        const ControlLayout* declared;
        const Label* control;
        std::wstring description;
        HFONT font;
        RECT rect;
    };

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    void Build(std::span<const MenuItemLayout> menu, std::span<const TimerLayout> timers,
               HWND owner);
    void Paint();
    // Draws the client area onto a memory device context.
    void Draw(HDC memory, const RECT& client) const;
    // The fonts and places of the controls at the window's dots per inch now.
    void Rescale();
    // The outer rectangle around the declared client area at its declared place, at the window's
    // dots per inch now.
    RECT DeclaredOuter() const;
    bool IsOurButton(HWND control) const;
    // Gives the focus to the button that had it when the window was last active, where that one
    // can still take it, or else to the first in tab order that can.
    void FocusRemembered();
    void MoveFocus(bool forward);
    std::vector<Spoken> SpokenControls() const override;
    LRESULT Accessible(WPARAM w);
    HWND ButtonWindow(const CommandButton* button) const;

    Form& form;
    HWND hwnd = nullptr;
    bool endsProgram = false;      // a window that belongs to no other ends the program as it goes
    bool activatedBefore = false;  // the window has been the active one since it was made
    WineActivation wine;
    UINT dpi = 96;
    DWORD style = 0;                 // the window's style, as it was made
    std::vector<LabelState> labels;  // in the layout's order, topmost first
    std::vector<HWND> buttons;       // in the layout's order; cleared as the window goes
    std::vector<HFONT> buttonFonts;
    std::vector<HWND> tabOrder;
    std::vector<UINT_PTR> timers;
    std::size_t menuItems = 0;
    HWND lastFocus = nullptr;
    std::optional<Icon> iconLarge;
    std::optional<Icon> iconSmall;
    // The window's own class, which carries its icons: given at its making, Wine hands them to the
    // window manager once, where icons set after it each cost it another conversion.
    class WindowClass {
    public:
        WindowClass(const void* owner, HICON large, HICON small);
        ~WindowClass();
        WindowClass(const WindowClass&) = delete;
        WindowClass& operator=(const WindowClass&) = delete;
        bool Registered() const { return registered_; }
        const wchar_t* Name() const { return name_.c_str(); }

    private:
        std::wstring name_;
        bool registered_ = false;
    };
    std::optional<WindowClass> windowClass;
    std::optional<Picture> picture;
    HBRUSH back = nullptr;
    // What a screen reader reads, made at its first question; oleacc and COM are started then.
    ClientAccessible* accessible = nullptr;
    std::optional<Ole32> ole32;
    HMODULE oleacc = nullptr;
    bool comStarted = false;
};

FormImpl::~FormImpl() {
    if (hwnd != nullptr) {
        DestroyWindow(hwnd);
    }
    if (accessible != nullptr) {
        accessible->Detach();
        accessible->Release();
    }
    if (oleacc != nullptr) {
        FreeLibrary(oleacc);
    }
    if (comStarted) {
        ole32->uninitialize();
    }
    for (LabelState& label : labels) {
        DeleteObject(label.font);
    }
    for (HFONT font : buttonFonts) {
        DeleteObject(font);
    }
    if (back != nullptr) {
        DeleteObject(back);
    }
}

void FormImplDeleter::operator()(FormImpl* impl) const {
    delete impl;
}

FormImpl::WindowClass::WindowClass(const void* owner, HICON large, HICON small) {
    // Named after the window's own state, which no other window shares while it lives.
    name_ = kClassName;
    for (auto at = reinterpret_cast<std::uintptr_t>(owner); at != 0; at >>= 4) {
        name_ += L"0123456789abcdef"[at & 0xF];
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = FormImpl::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = large;
    wc.hIconSm = small;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    wc.lpszClassName = name_.c_str();
    registered_ = RegisterClassExW(&wc) != 0;
}

FormImpl::WindowClass::~WindowClass() {
    if (registered_) {
        UnregisterClassW(name_.c_str(), GetModuleHandleW(nullptr));
    }
}

FormImplPtr MakeFormImpl(Form& form, std::span<const MenuItemLayout> menu,
                         std::span<const TimerLayout> timers, Form* owner) {
    FormImplPtr impl(new FormImpl(form));
    impl->endsProgram = owner == nullptr;
    impl->Build(menu, timers, owner != nullptr ? owner->Impl().hwnd : nullptr);
    return impl;
}

void FormImpl::Build(std::span<const MenuItemLayout> menu,
                     std::span<const TimerLayout> timerLayouts, HWND owner) {
    const WindowLayout& declared = form.Declared();
    style = StyleFor(declared.frame, owner != nullptr);
    HMENU bar = nullptr;
    menuItems = menu.size();
    if (!menu.empty()) {
        bar = CreateMenu();
        for (std::size_t i = 0; i < menu.size(); ++i) {
            AppendMenuW(bar, MF_STRING, kFirstMenuItemId + i, Widen(menu[i].caption).c_str());
        }
    }
    // Made at its declared place and size at the screen's dots per inch, so that the window is
    // not made once and then moved and sized again; moved where its monitor has others. The menu
    // belongs to the window from here on and goes with it.
    dpi = DpiFor(nullptr);
    const RECT made = DeclaredOuter();
    iconLarge.emplace(declared.iconLarge);
    iconSmall.emplace(declared.iconSmall);
    windowClass.emplace(this, iconLarge->Handle(), iconSmall->Handle());
    if (!windowClass->Registered()) {
        FailToStart(L"no window can be made here");
    }
    CreateWindowExW(0, windowClass->Name(), Widen(declared.caption).c_str(), style, made.left,
                    made.top, made.right - made.left, made.bottom - made.top, owner, bar,
                    GetModuleHandleW(nullptr), this);
    if (hwnd == nullptr) {
        // Where Windows hands the program nothing to draw on (Wine with no display), the first
        // window cannot be made, and no other could be.
        FailToStart(L"no window can be made here");
    }
    if (const UINT own = DpiFor(hwnd); own != dpi) {
        dpi = own;
        const RECT outer = DeclaredOuter();
        SetWindowPos(hwnd, nullptr, outer.left, outer.top, outer.right - outer.left,
                     outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    back = CreateSolidBrush(ToColorRef(declared.back));
    picture.emplace(declared.picture);
    // Windows puts each child made below those made before it, as the layout lists them.
    for (const ControlLayout& c : declared.controls) {
        const RECT r = TwipsRectToDevice(c.left, c.top, c.width, c.height, dpi);
        HFONT font = MakeFont(c.font, dpi);
        if (c.kind == Kind::Label) {
            labels.push_back({&c, &form.LabelNamed(c.name), Widen(c.description), font, r});
            continue;
        }
        const std::size_t index = buttons.size();
        HWND button = CreateWindowExW(
            0, L"BUTTON", Widen(c.caption).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (c.enabled ? 0 : WS_DISABLED),
            r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd,
            reinterpret_cast<HMENU>(kFirstButtonId + index), GetModuleHandleW(nullptr), nullptr);
        if (button == nullptr) {
            FailToStart(L"a button could not be made");
        }
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        buttons.push_back(button);
        buttonFonts.push_back(font);
    }
    for (const CommandButton* button : form.TabOrder()) {
        tabOrder.push_back(buttons[button->Index()]);
    }
    for (std::size_t i = 0; i < timerLayouts.size(); ++i) {
        timers.push_back(kFirstTimerId + i);
        if (timerLayouts[i].enabled) {
            SetTimer(hwnd, kFirstTimerId + i, static_cast<UINT>(timerLayouts[i].intervalMs),
                     nullptr);
        }
    }
}

LRESULT CALLBACK FormImpl::Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* impl = static_cast<FormImpl*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        impl->hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
    }
    auto* impl = reinterpret_cast<FormImpl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (impl == nullptr) {
        return DefWindowProcW(hwnd, message, w, l);
    }
    if (message == WM_NCDESTROY) {
        // Neither the window nor its buttons are used again once they are gone.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        impl->hwnd = nullptr;
        std::fill(impl->buttons.begin(), impl->buttons.end(), nullptr);
        impl->tabOrder.clear();
        impl->lastFocus = nullptr;
        return DefWindowProcW(hwnd, message, w, l);
    }
    return impl->Handle(message, w, l);
}

RECT FormImpl::DeclaredOuter() const {
    const WindowLayout& declared = form.Declared();
    RECT outer = TwipsRectToDevice(declared.clientLeft, declared.clientTop, declared.clientWidth,
                                   declared.clientHeight, dpi);
    AdjustWindowRectEx(&outer, style, menuItems > 0, 0);
    return outer;
}

LRESULT FormImpl::Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_GETMINMAXINFO: {
            // The system keeps a window within the screen's size and its frame; a window whose
            // declared size is larger (the About window at 192 dots per inch on a small screen)
            // keeps that size, and overhangs both edges alike once centred.
            DefWindowProcW(hwnd, message, w, l);
            auto* limits = reinterpret_cast<MINMAXINFO*>(l);
            const RECT outer = DeclaredOuter();
            limits->ptMaxTrackSize.x = std::max(limits->ptMaxTrackSize.x, outer.right - outer.left);
            limits->ptMaxTrackSize.y = std::max(limits->ptMaxTrackSize.y, outer.bottom - outer.top);
            return 0;
        }
        case WM_COMMAND: {
            const UINT_PTR id = LOWORD(w);
            if (l != 0 && HIWORD(w) == BN_CLICKED && id >= kFirstButtonId &&
                id < kFirstButtonId + buttons.size()) {
                form.RaiseClick(id - kFirstButtonId);
            } else if (l == 0 && id >= kFirstMenuItemId && id < kFirstMenuItemId + menuItems) {
                form.RaiseChosen(id - kFirstMenuItemId);
            }
            return 0;
        }
        case WM_TIMER:
            // Windows keeps at most one tick of a timer waiting: ticks missed while the program
            // was held up are not made up.
            if (w >= kFirstTimerId && w < kFirstTimerId + timers.size()) {
                form.RaiseTick(w - kFirstTimerId);
            }
            return 0;
        case WM_CLOSE:
            if (form.RaiseUnload()) {
                DestroyWindow(hwnd);
            }
            return 0;
        case WM_QUERYENDSESSION:
            // Windows is ending, or the Restart Manager asks the program to close so that an
            // installer can replace its file: it may, for it keeps nothing to be saved.
            return TRUE;
        case WM_ENDSESSION:
            // Told that the session ends or that it is to close, the program ends as when its
            // main window is closed. No one can be asked now, so Unload's cancel is not heeded.
            if (w != FALSE && endsProgram) {
                form.RaiseUnload();
                DestroyWindow(hwnd);
            }
            return 0;
        case WM_DESTROY:
            if (endsProgram) {
                PostQuitMessage(0);
            }
            return 0;
        case WM_GETOBJECT:
            if (static_cast<LONG>(l) == OBJID_CLIENT) {
                return Accessible(w);
            }
            return DefWindowProcW(hwnd, message, w, l);
        case WM_DPICHANGED: {
            // Moved to a monitor of other dots per inch: the controls are made again at the new
            // scale, and the window takes the rectangle the system suggests for it.
            dpi = HIWORD(w);
            Rescale();
            const RECT* suggested = reinterpret_cast<const RECT*>(l);
            SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(w) == WA_INACTIVE) {
                HWND focus = GetFocus();
                lastFocus = IsOurButton(focus) ? focus : lastFocus;
            } else {
                activatedBefore = true;
                wine.ForgetAltTap(hwnd);
            }
            // The default gives an activated window the keyboard focus, which WM_SETFOCUS passes
            // on to a button.
            return DefWindowProcW(hwnd, message, w, l);
        case WM_SETFOCUS:
            FocusRemembered();
            return 0;
        case WM_SIZE:
            // A window activated while minimised takes no focus, and Wine sets none as it is
            // restored: the keys would reach no button until the user clicked one.
            if (w != SIZE_MINIMIZED && GetActiveWindow() == hwnd && !IsOurButton(GetFocus())) {
                FocusRemembered();
            }
            return DefWindowProcW(hwnd, message, w, l);
        default:
            return DefWindowProcW(hwnd, message, w, l);
    }
}

void FormImpl::Rescale() {
    for (LabelState& label : labels) {
        const ControlLayout& c = *label.declared;
        DeleteObject(label.font);
        label.font = MakeFont(c.font, dpi);
        label.rect = TwipsRectToDevice(c.left, c.top, c.width, c.height, dpi);
    }
    std::size_t index = 0;
    for (const ControlLayout& c : form.Declared().controls) {
        if (c.kind != Kind::Button) {
            continue;
        }
        const std::size_t at = index++;
        if (at >= buttons.size() || buttons[at] == nullptr) {
            continue;
        }
        const RECT r = TwipsRectToDevice(c.left, c.top, c.width, c.height, dpi);
        HFONT font = MakeFont(c.font, dpi);
        SendMessageW(buttons[at], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SetWindowPos(buttons[at], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        DeleteObject(buttonFonts[at]);
        buttonFonts[at] = font;
    }
}

// Into a bitmap first, then onto the window at once, so that nothing flickers.
void FormImpl::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP canvas = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ oldBitmap = SelectObject(memory, canvas);
    Draw(memory, client);
    // The buttons are left to draw themselves. The window does not have Windows clip them
    // (WS_CLIPCHILDREN): under Wine, working out the clipped regions as the window is shown
    // costs the start some 3 ms.
    for (HWND button : buttons) {
        RECT place;
        if (button != nullptr && IsWindowVisible(button) && GetWindowRect(button, &place)) {
            MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&place), 2);
            ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
        }
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldBitmap);
    DeleteObject(canvas);
    DeleteDC(memory);
    EndPaint(hwnd, &ps);
}

// The back colour, the picture at its natural size, then the labels from the bottommost up.
void FormImpl::Draw(HDC memory, const RECT& client) const {
    FillRect(memory, &client, back);
    if (picture && picture->Handle() != nullptr) {
        HDC source = CreateCompatibleDC(memory);
        HGDIOBJ old = SelectObject(source, picture->Handle());
        const SIZE size = picture->Size();
        StretchBlt(memory, 0, 0, Scaled(size.cx, dpi), Scaled(size.cy, dpi), source, 0, 0, size.cx,
                   size.cy, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    SetBkMode(memory, TRANSPARENT);
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        HBRUSH fill = CreateSolidBrush(ToColorRef(it->declared->back));
        FillRect(memory, &it->rect, fill);
        DeleteObject(fill);
        HGDIOBJ oldFont = SelectObject(memory, it->font);
        SetTextColor(memory, ToColorRef(it->declared->fore));
        // Broken into lines as every label breaks them, each line from the top, cut off at the
        // label's edges.
        TEXTMETRICW metrics{};
        GetTextMetricsW(memory, &metrics);
        const int saved = SaveDC(memory);
        IntersectClipRect(memory, it->rect.left, it->rect.top, it->rect.right, it->rect.bottom);
        const UINT align = it->declared->align == Align::Centre ? DT_CENTER : DT_LEFT;
        RECT line = it->rect;
        const auto measure = [memory](std::string_view text) {
            const std::wstring wide = Widen(text);
            SIZE size{};
            GetTextExtentPoint32W(memory, wide.c_str(), static_cast<int>(wide.size()), &size);
            return static_cast<int>(size.cx);
        };
        for (const std::string& text :
             BreakLines(it->control->Caption(), it->rect.right - it->rect.left, measure)) {
            if (line.top >= it->rect.bottom) {
                break;
            }
            const std::wstring wide = Widen(text);
            line.bottom = line.top + metrics.tmHeight;
            DrawTextW(memory, wide.c_str(), static_cast<int>(wide.size()), &line,
                      DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | align |
                          ToDrawTextFlags(kLineDirection));
            line.top = line.bottom;
        }
        RestoreDC(memory, saved);
        SelectObject(memory, oldFont);
    }
}

std::vector<Spoken> FormImpl::SpokenControls() const {
    std::vector<Spoken> spoken;
    for (const ControlLayout* control : form.ReadingOrder()) {
        if (control->kind == Kind::Button) {
            spoken.push_back({buttons[form.ButtonNamed(control->name).Index()], {}, {}, {}});
            continue;
        }
        const LabelState& label = labels[form.LabelNamed(control->name).Index()];
        spoken.push_back({nullptr, Widen(label.control->Caption()), label.description, label.rect});
    }
    return spoken;
}

HWND FormImpl::ButtonWindow(const CommandButton* button) const {
    return button != nullptr ? buttons[button->Index()] : nullptr;
}

LRESULT FormImpl::Accessible(WPARAM w) {
    using CreateStd = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using Lresult = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    if (!ole32) {
        ole32.emplace();
        comStarted =
            ole32->Loaded() && SUCCEEDED(ole32->initialize(nullptr, COINIT_APARTMENTTHREADED));
        oleacc = LoadLibraryW(L"oleacc.dll");
    }
    if (oleacc == nullptr) {
        return DefWindowProcW(hwnd, WM_GETOBJECT, w, OBJID_CLIENT);
    }
    const auto createStd = reinterpret_cast<CreateStd>(
        reinterpret_cast<void*>(GetProcAddress(oleacc, "CreateStdAccessibleObject")));
    const auto lresult = reinterpret_cast<Lresult>(
        reinterpret_cast<void*>(GetProcAddress(oleacc, "LresultFromObject")));
    if (createStd == nullptr || lresult == nullptr) {
        return DefWindowProcW(hwnd, WM_GETOBJECT, w, OBJID_CLIENT);
    }
    if (accessible == nullptr) {
        IAccessible* standard = nullptr;
        if (FAILED(createStd(hwnd, OBJID_CLIENT, AccessibleInterface(),
                             reinterpret_cast<void**>(&standard)))) {
            return DefWindowProcW(hwnd, WM_GETOBJECT, w, OBJID_CLIENT);
        }
        accessible = new ClientAccessible(hwnd, standard, this);
    }
    return lresult(AccessibleInterface(), w, accessible);
}

void FormImpl::FocusRemembered() {
    HWND to = lastFocus != nullptr && IsWindowEnabled(lastFocus)
                  ? lastFocus
                  : ButtonWindow(form.FirstInTabOrder());
    if (to != nullptr) {
        SetFocus(to);
    }
}

bool FormImpl::IsOurButton(HWND control) const {
    return control != nullptr &&
           std::find(buttons.begin(), buttons.end(), control) != buttons.end();
}

void FormImpl::MoveFocus(bool forward) {
    if (tabOrder.empty()) {
        return;
    }
    const auto at = std::find(tabOrder.begin(), tabOrder.end(), GetFocus());
    std::size_t i = at == tabOrder.end() ? (forward ? tabOrder.size() - 1 : 0)
                                         : static_cast<std::size_t>(at - tabOrder.begin());
    for (std::size_t step = 0; step < tabOrder.size(); ++step) {
        i = forward ? (i + 1) % tabOrder.size() : (i + tabOrder.size() - 1) % tabOrder.size();
        if (IsWindowEnabled(tabOrder[i])) {
            SetFocus(tabOrder[i]);
            return;
        }
    }
}

bool HandleTabKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) {
        return false;
    }
    HWND top = GetAncestor(msg.hwnd, GA_ROOT);
    wchar_t name[64] = {};
    if (top == nullptr || GetClassNameW(top, name, 64) == 0 ||
        wcsncmp(name, kClassName, std::size(kClassName) - 1) != 0) {
        return false;
    }
    auto* impl = reinterpret_cast<FormImpl*>(GetWindowLongPtrW(top, GWLP_USERDATA));
    if (impl == nullptr) {
        return false;
    }
    impl->MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0);
    return true;
}

Form::~Form() = default;

double Form::ScreenWidth() {
    // The primary monitor, whose top-left corner is the desktop's origin.
    return ToTwips(GetSystemMetrics(SM_CXSCREEN), impl_->dpi);
}

double Form::ScreenHeight() {
    return ToTwips(GetSystemMetrics(SM_CYSCREEN), impl_->dpi);
}

float Form::Width() {
    RECT r{};
    if (impl_->hwnd == nullptr || !GetWindowRect(impl_->hwnd, &r)) {
        return 0;
    }
    return static_cast<float>(ToTwips(r.right - r.left, impl_->dpi));
}

float Form::Height() {
    RECT r{};
    if (impl_->hwnd == nullptr || !GetWindowRect(impl_->hwnd, &r)) {
        return 0;
    }
    return static_cast<float>(ToTwips(r.bottom - r.top, impl_->dpi));
}

void Form::SetLeft(float left) {
    RECT r{};
    if (impl_->hwnd != nullptr && GetWindowRect(impl_->hwnd, &r)) {
        SetWindowPos(impl_->hwnd, nullptr, ToPixel(left, impl_->dpi), r.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Form::SetTop(float top) {
    RECT r{};
    if (impl_->hwnd != nullptr && GetWindowRect(impl_->hwnd, &r)) {
        SetWindowPos(impl_->hwnd, nullptr, r.left, ToPixel(top, impl_->dpi), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Form::SetVisible(Integer visible) {
    if (impl_->hwnd == nullptr) {
        return;
    }
    if (visible == kFalse) {
        ShowWindow(impl_->hwnd, SW_HIDE);
    } else {
        // A minimised window that is to be shown comes back.
        ShowWindow(impl_->hwnd, IsIconic(impl_->hwnd) ? SW_RESTORE : SW_SHOW);
    }
}

void Form::SetFocus() {
    if (impl_->hwnd != nullptr) {
        // A window just shown is left to the window manager, which activates a new window.
        if (impl_->activatedBefore) {
            impl_->wine.Remap(impl_->hwnd);
        }
        BringWindowToTop(impl_->hwnd);
        SetForegroundWindow(impl_->hwnd);
        SetActiveWindow(impl_->hwnd);
    }
}

bool Form::Exists() const {
    return impl_->hwnd != nullptr;
}

bool Form::Visible() const {
    return impl_->hwnd != nullptr && IsWindowVisible(impl_->hwnd);
}

bool Form::Active() const {
    return impl_->hwnd != nullptr && GetActiveWindow() == impl_->hwnd;
}

CommandButton* Form::FocusedButton() const {
    const FormImpl& impl = *impl_;
    HWND focus = GetFocus();
    if (!impl.IsOurButton(focus)) {
        focus = GetActiveWindow() == impl.hwnd ? nullptr : impl.lastFocus;
    }
    for (std::size_t i = 0; focus != nullptr && i < impl.buttons.size(); ++i) {
        if (impl.buttons[i] == focus) {
            return &const_cast<Form*>(this)->buttons_[i];
        }
    }
    return nullptr;
}

void Form::LoadAndShow() {
    Load.Raise();
    if (impl_->hwnd != nullptr) {
        ShowWindow(impl_->hwnd, SW_SHOWNORMAL);
        if (CommandButton* first = FirstInTabOrder()) {
            first->SetFocus();
        }
        UpdateWindow(impl_->hwnd);
    }
}

void Form::Close() {
    if (impl_->hwnd != nullptr) {
        SendMessageW(impl_->hwnd, WM_CLOSE, 0, 0);
    }
}

void Label::Show() {
    FormImpl& impl = Window().Impl();
    FormImpl::LabelState& label = impl.labels[Index()];
    if (impl.hwnd == nullptr) {
        return;
    }
    InvalidateRect(impl.hwnd, &label.rect, FALSE);
    if (impl.accessible != nullptr) {
        // Screen readers number the controls from 1 in reading order.
        const auto& order = Window().ReadingOrder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] == label.declared) {
                NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, impl.hwnd, OBJID_CLIENT,
                               static_cast<LONG>(i + 1));
            }
        }
    }
}

std::vector<bool> Label::InkColumns() const {
    const FormImpl& impl = Window().Impl();
    std::vector<bool> ink;
    if (impl.hwnd == nullptr) {
        return ink;
    }
    const FormImpl::LabelState& label = impl.labels[Index()];
    RECT client;
    GetClientRect(impl.hwnd, &client);
    // Drawn into 32-bit pixels of its own, in which each colour is kept exactly.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    if (canvas == nullptr || memory == nullptr || bits == nullptr) {
        if (canvas != nullptr) {
            DeleteObject(canvas);
        }
        if (memory != nullptr) {
            DeleteDC(memory);
        }
        return ink;
    }
    HGDIOBJ old = SelectObject(memory, canvas);
    impl.Draw(memory, client);
    GdiFlush();
    const COLORREF back = ToColorRef(label.declared->back);
    const std::uint32_t backPixel =
        (GetRValue(back) << 16) | (GetGValue(back) << 8) | GetBValue(back);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const RECT r = label.rect;
    ink.resize(static_cast<std::size_t>(std::max(0L, r.right - r.left)));
    for (LONG y = std::max(0L, r.top); y < std::min(r.bottom, client.bottom); ++y) {
        for (LONG x = std::max(0L, r.left); x < std::min(r.right, client.right); ++x) {
            if ((pixels[y * client.right + x] & 0xFFFFFFu) != backPixel) {
                ink[static_cast<std::size_t>(x - r.left)] = true;
            }
        }
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(canvas);
    return ink;
}

void CommandButton::SetEnabled(Integer enabled) {
    if (HWND button = Window().Impl().buttons.at(Index())) {
        EnableWindow(button, enabled != kFalse);
    }
}

Integer CommandButton::Enabled() const {
    HWND button = Window().Impl().buttons.at(Index());
    return button != nullptr && IsWindowEnabled(button) ? kTrue : kFalse;
}

// Within an active window the button takes the focus now; otherwise it takes it when its window
// is next activated.
void CommandButton::SetFocus() {
    FormImpl& impl = Window().Impl();
    HWND button = impl.buttons.at(Index());
    if (button == nullptr) {
        return;
    }
    impl.lastFocus = button;
    if (GetActiveWindow() == impl.hwnd) {
        ::SetFocus(button);
    }
}

}  // namespace rudizer
