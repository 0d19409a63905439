// The Windows floor, the reference the Windows benchmark holds the program against: a plain Win32
// window that does the program's visible work, built with the same flags and resources (icon and
// manifest, so common controls 6 draw its buttons): the main window's client size below a
// one-item menu bar, the three digit fields and colons, three system push buttons of which two
// are disabled, and the date line in the user's long date, all in the program's faces.
#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

// main creates and deletes these handles; the window keeps only a pointer to the set, so it must
// outlive the window.
struct Fonts {
    HFONT digits, colon, buttons, line;
};

// The negative height asks for a character height in pixels; a positive one would set the cell
// height, internal leading included.
HFONT Bold(const wchar_t* face, int pixels, BYTE pitchAndFamily) {
    return CreateFontW(-pixels, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily,
                       face);
}

// Fills the box first, so a repaint leaves nothing of the older text; the text background can then
// be transparent. The brush is deleted after the fill, while the font stays the caller's.
void Text(HDC dc, HFONT font, COLORREF ink, COLORREF back, RECT place, const wchar_t* text,
          UINT align) {
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &place, brush);
    DeleteObject(brush);
    SelectObject(dc, font);
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text, -1, &place, align | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

void Paint(HWND hwnd, const Fonts& fonts) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const COLORREF green = RGB(0, 255, 0), black = RGB(0, 0, 0);
    // The colons go first because their boxes overlap the digits': the first covers x 63 to 97,
    // while the hours box reaches 75 and the minutes box starts at 92. Drawn later, a colon's
    // black fill would wipe the edges of the digits.
    Text(dc, fonts.colon, green, black, {63, 0, 98, 63}, L":", DT_LEFT);
    Text(dc, fonts.colon, green, black, {156, 0, 191, 62}, L":", DT_LEFT);
    Text(dc, fonts.digits, green, black, {0, 2, 76, 70}, L"00", DT_LEFT);
    Text(dc, fonts.digits, green, black, {92, 2, 170, 70}, L"00", DT_LEFT);
    Text(dc, fonts.digits, green, black, {185, 2, 263, 70}, L"00", DT_LEFT);
    // Both buffers start zeroed, so a format call that writes nothing contributes an empty text.
    wchar_t date[128] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, date, 128, nullptr);
    wchar_t time[64] = {};
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, time, 64);
    const std::wstring line = std::wstring(date) + L"    " + time;
    Text(dc, fonts.line, black, RGB(192, 192, 192), {1, 105, 263, 122}, line.c_str(), DT_CENTER);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    auto* fonts = reinterpret_cast<Fonts*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE:
            // The Fonts pointer given to CreateWindowExW arrives here and is stored for later
            // messages. The message must still reach DefWindowProcW, since returning 0 from
            // WM_NCCREATE cancels the creation.
            SetWindowLongPtrW(
                hwnd, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
            break;
        case WM_PAINT:
            if (fonts != nullptr) {
                Paint(hwnd, *fonts);
                return 0;
            }
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, w, l);
}

}  // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    Fonts fonts{Bold(L"Franklin Gothic Book", 60, VARIABLE_PITCH | FF_SWISS),
                Bold(L"Courier New", 64, FIXED_PITCH | FF_MODERN),
                Bold(L"Courier New", 21, FIXED_PITCH | FF_MODERN),
                Bold(L"Courier New", 13, FIXED_PITCH | FF_MODERN)};
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.hIconSm =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, 0));
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"Floor";
    if (RegisterClassExW(&wc) == 0) {
        return 1;
    }
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 1, L"&About");
    // Starts as the 262 by 122 client area and grows by frame, caption and menu bar. Left and top
    // turn negative, so the outer size is taken as differences.
    RECT r{0, 0, 262, 122};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, TRUE, 0);
    HWND hwnd =
        CreateWindowExW(0, L"Floor", L"Floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        r.right - r.left, r.bottom - r.top, nullptr, menu, instance, &fonts);
    if (hwnd == nullptr) {
        return 1;
    }
    // The buttons land at x 0, 88 and 176, so x == 0 enables START alone. They span y 72 to 105,
    // where the date line begins.
    int x = 0;
    for (const wchar_t* caption : {L"START", L"STOP", L"CLEAR"}) {
        HWND button = CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, x,
                                      72, 88, 33, hwnd, nullptr, instance, nullptr);
        if (button != nullptr) {
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.buttons), FALSE);
            EnableWindow(button, x == 0);
        }
        x += 88;
    }
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg;
    // WM_QUIT yields 0 and an error -1; the test ends the loop on both.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // WM_SETFONT does not pass ownership to the buttons, so all four fonts are deleted here, once
    // no more painting is dispatched.
    for (HFONT font : {fonts.digits, fonts.colon, fonts.buttons, fonts.line}) {
        DeleteObject(font);
    }
    return static_cast<int>(msg.wParam);
}
