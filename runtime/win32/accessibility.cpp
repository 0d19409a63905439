/*
 * Answers a screen reader's questions about one window by putting the program's own child numbers
 * in front of the system's accessible object for the same client area. A child number is a place
 * in the list SpokenControls returns, counted from 1, with 0 (CHILDID_SELF) for the client area.
 * Most calls first try Label, which answers for windowless text from the list, and otherwise pass
 * through Standard, which turns the number into the system's before standard_ is asked. The list
 * is fetched anew for each question, so a changed caption is read at once. Detach cuts the link to
 * the list, after which the questions go to standard_ or find no controls.
 */
#include "runtime/win32/accessibility.h"

namespace rudizer {

namespace {

// Named here rather than through oleacc's import library, so that the program loads oleacc only
// when a screen reader first asks.
constexpr IID kAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// oleaut32 is loaded by then, with oleacc; taken from it rather than imported at start.
BSTR Text(const std::wstring& text) {
    using Allocate = BSTR(WINAPI*)(const OLECHAR*, UINT);
    // GetModuleHandleW adds no reference to the library, so this relies on oleaut32 staying loaded
    // for the call.
    const auto allocate = reinterpret_cast<Allocate>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), "SysAllocStringLen")));
    // The length is passed, so the text needs no terminating null. The client that receives the
    // string frees it.
    return allocate != nullptr ? allocate(text.data(), static_cast<UINT>(text.size())) : nullptr;
}

}  // namespace

// Takes over the caller's reference to standard: there is no AddRef here, yet the destructor
// releases it. The new object starts with one reference of its own, which belongs to its creator.
ClientAccessible::ClientAccessible(HWND hwnd, IAccessible* standard, const SpokenSource* controls)
    : hwnd_(hwnd), standard_(standard), controls_(controls) {}

ClientAccessible::~ClientAccessible() {
    if (standard_ != nullptr) {
        standard_->Release();
    }
}

// A client may hold references long after the window's state is destroyed, and controls_ points
// into that state. The owner therefore calls this before its own Release; hwnd_ and standard_ stay
// as they were.
void ClientAccessible::Detach() {
    controls_ = nullptr;
}

HRESULT ClientAccessible::QueryInterface(REFIID riid, void** object) {
    // All three identifiers get the same pointer, as COM asks of IUnknown, and the caller owns the
    // reference added.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == kAccessible) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ClientAccessible::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG ClientAccessible::Release() {
    const LONG left = InterlockedDecrement(&references_);
    // The count is kept in a local because references_ is gone once the object deletes itself, and
    // the return still needs it.
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

bool ClientAccessible::Label(VARIANT child, Spoken* label) const {
    if (child.vt != VT_I4 || controls_ == nullptr) {
        return false;
    }
    // Child 1 is index 0, and CHILDID_SELF becomes -1, which the range check below turns away.
    const long index = child.lVal - 1;
    const std::vector<Spoken> spoken = controls_->SpokenControls();
    if (index < 0 || index >= static_cast<long>(spoken.size()) ||
        spoken[static_cast<std::size_t>(index)].button != nullptr) {
        return false;
    }
    *label = spoken[static_cast<std::size_t>(index)];
    return true;
}

// The system's object numbers the child windows from 1 in their order from the top.
VARIANT ClientAccessible::Standard(VARIANT child) const {
    // The client area has the same number in both schemes. Once detached there is no list to
    // translate by, so the number goes through unchanged.
    if (child.vt != VT_I4 || child.lVal == CHILDID_SELF || controls_ == nullptr) {
        return child;
    }
    const std::vector<Spoken> spoken = controls_->SpokenControls();
    const long index = child.lVal - 1;
    VARIANT standard = child;
    // Stays so for a label or a number outside the list: the system must not take it for one of
    // its own and answer for a different button.
    standard.lVal = -1;  // no such child
    if (index >= 0 && index < static_cast<long>(spoken.size())) {
        long number = 1;
        // Reading order and window order can differ. If the list is a label, button A, button B
        // and the windows lie B, A from the top, child 2 is A, found second, so the system's
        // number is 2; child 3 is B and becomes 1.
        for (HWND w = GetWindow(hwnd_, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
            if (w == spoken[static_cast<std::size_t>(index)].button) {
                standard.lVal = number;
                break;
            }
            ++number;
        }
    }
    return standard;
}

// No type information and no calls by name: clients must call through the IAccessible interface
// itself, so the three IDispatch methods after this one refuse.
HRESULT ClientAccessible::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT ClientAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT ClientAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT ClientAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
    return E_NOTIMPL;
}

HRESULT ClientAccessible::get_accParent(IDispatch** parent) {
    return standard_->get_accParent(parent);
}

// Counts labels as well as buttons, so it can exceed the number of child windows the system's
// object would report.
HRESULT ClientAccessible::get_accChildCount(long* count) {
    *count = controls_ != nullptr ? static_cast<long>(controls_->SpokenControls().size()) : 0;
    return S_OK;
}

// A button is the object of its own window, as Windows' own client object hands a child window
// (Wine 8's hands none).
HRESULT ClientAccessible::get_accChild(VARIANT child, IDispatch** object) {
    *object = nullptr;
    Spoken label;
    if (Label(child, &label)) {
        return S_FALSE;  // a simple element, read through this object
    }
    // Only a number within the list is looked up; the client area, and a button whose window or
    // oleacc function is missing, fall through to the system's object.
    if (child.vt == VT_I4 && child.lVal >= 1 && controls_ != nullptr) {
        const std::vector<Spoken> spoken = controls_->SpokenControls();
        if (child.lVal <= static_cast<long>(spoken.size())) {
            // oleacc is loaded by now: this object is made only once it is.
            using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
            const auto fromWindow = reinterpret_cast<FromWindow>(reinterpret_cast<void*>(
                GetProcAddress(GetModuleHandleW(L"oleacc.dll"), "AccessibleObjectFromWindow")));
            HWND button = spoken[static_cast<std::size_t>(child.lVal - 1)].button;
            if (button != nullptr && fromWindow != nullptr) {
                return fromWindow(button, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                  reinterpret_cast<void**>(object));
            }
        }
    }
    return standard_->get_accChild(Standard(child), object);
}

HRESULT ClientAccessible::get_accName(VARIANT child, BSTR* name) {
    Spoken label;
    if (Label(child, &label)) {
        *name = Text(label.caption);
        return S_OK;
    }
    return standard_->get_accName(Standard(child), name);
}

// A label's value is the same text as its name.
HRESULT ClientAccessible::get_accValue(VARIANT child, BSTR* value) {
    Spoken label;
    if (Label(child, &label)) {
        *value = Text(label.caption);
        return S_OK;
    }
    return standard_->get_accValue(Standard(child), value);
}

HRESULT ClientAccessible::get_accDescription(VARIANT child, BSTR* description) {
    Spoken label;
    // A label without a description gives S_FALSE and a null string, which tells the client there
    // is none rather than an empty one.
    if (Label(child, &label)) {
        *description = label.description.empty() ? nullptr : Text(label.description);
        return label.description.empty() ? S_FALSE : S_OK;
    }
    return standard_->get_accDescription(Standard(child), description);
}

HRESULT ClientAccessible::get_accRole(VARIANT child, VARIANT* role) {
    Spoken label;
    if (Label(child, &label)) {
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_STATICTEXT;
        return S_OK;
    }
    return standard_->get_accRole(Standard(child), role);
}

HRESULT ClientAccessible::get_accState(VARIANT child, VARIANT* state) {
    Spoken label;
    if (Label(child, &label)) {
        state->vt = VT_I4;
        // Read-only and nothing more: a label can't take the focus or be pressed.
        state->lVal = STATE_SYSTEM_READONLY;
        return S_OK;
    }
    return standard_->get_accState(Standard(child), state);
}

HRESULT ClientAccessible::get_accHelp(VARIANT child, BSTR* help) {
    return standard_->get_accHelp(Standard(child), help);
}

HRESULT ClientAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    return standard_->get_accHelpTopic(file, Standard(child), topic);
}

HRESULT ClientAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    Spoken label;
    if (Label(child, &label)) {
        *shortcut = nullptr;
        return S_FALSE;
    }
    return standard_->get_accKeyboardShortcut(Standard(child), shortcut);
}

// The focus is on one of the buttons, or on the window itself.
HRESULT ClientAccessible::get_accFocus(VARIANT* child) {
    // GetFocus sees only the calling thread's focus. The null check matters in the loop too, since
    // a label's button is null and would otherwise match.
    if (HWND focus = GetFocus(); focus != nullptr && controls_ != nullptr) {
        const std::vector<Spoken> spoken = controls_->SpokenControls();
        for (std::size_t i = 0; i < spoken.size(); ++i) {
            if (spoken[i].button == focus) {
                return Child(static_cast<long>(i + 1), child);
            }
        }
    }
    return standard_->get_accFocus(child);
}

HRESULT ClientAccessible::get_accSelection(VARIANT* children) {
    return standard_->get_accSelection(children);
}

HRESULT ClientAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    Spoken label;
    if (Label(child, &label)) {
        *action = nullptr;
        return S_FALSE;
    }
    return standard_->get_accDefaultAction(Standard(child), action);
}

HRESULT ClientAccessible::accSelect(long flags, VARIANT child) {
    return standard_->accSelect(flags, Standard(child));
}

RECT ClientAccessible::ScreenRect(const Spoken& control) const {
    RECT rect{};
    if (control.button != nullptr) {
        GetWindowRect(control.button, &rect);
        return rect;
    }
    rect = control.rect;
    // The two corners of the RECT are mapped as two points. With the client area's origin at (300,
    // 200), {10, 20, 110, 40} becomes {310, 220, 410, 240}. A button needs no mapping, as
    // GetWindowRect already gives screen coordinates.
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A label is a simple element, known by its number; a button is an object of its own, as the
// system tells of its window.
HRESULT ClientAccessible::Child(long id, VARIANT* found) {
    // VT_EMPTY by hand: VariantInit would make the program import oleaut32 at its start.
    found->vt = VT_EMPTY;
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    IDispatch* object = nullptr;
    // get_accChild answers S_FALSE for a label, so it is handed out by number. A button's object
    // passes to the client with its reference. If no object can be had, the number still stands
    // for the control.
    if (get_accChild(child, &object) == S_OK && object != nullptr) {
        found->vt = VT_DISPATCH;
        found->pdispVal = object;
    } else {
        found->vt = VT_I4;
        found->lVal = id;
    }
    return S_OK;
}

HRESULT ClientAccessible::accLocation(long* left, long* top, long* width, long* height,
                                      VARIANT child) {
    const std::vector<Spoken> spoken =
        controls_ != nullptr ? controls_->SpokenControls() : std::vector<Spoken>();
    // Serves labels and buttons alike, since ScreenRect knows both. When detached the list is
    // empty, so the system's object answers.
    if (child.vt == VT_I4 && child.lVal >= 1 && child.lVal <= static_cast<long>(spoken.size())) {
        const RECT rect = ScreenRect(spoken[static_cast<std::size_t>(child.lVal - 1)]);
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }
    return standard_->accLocation(left, top, width, height, Standard(child));
}

// Screen readers walk the controls in reading order: the first and last from the client area,
// the next and the previous from each control.
HRESULT ClientAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    const long count =
        controls_ != nullptr ? static_cast<long>(controls_->SpokenControls().size()) : 0;
    // A start that isn't a number in the list is left to the system's object, as are the
    // directions not handled below, such as up or left.
    if (start.vt != VT_I4 || start.lVal < 0 || start.lVal > count) {
        return standard_->accNavigate(direction, Standard(start), end);
    }
    const long from = start.lVal;
    long to = 0;
    if (from == CHILDID_SELF && direction == NAVDIR_FIRSTCHILD) {
        to = 1;
    } else if (from == CHILDID_SELF && direction == NAVDIR_LASTCHILD) {
        to = count;
    } else if (from != CHILDID_SELF && direction == NAVDIR_NEXT) {
        to = from + 1;
    } else if (from != CHILDID_SELF && direction == NAVDIR_PREVIOUS) {
        to = from - 1;
    } else {
        return standard_->accNavigate(direction, Standard(start), end);
    }
    // Walking off either end gives S_FALSE and an empty result: with 3 controls, next from 3 is 4.
    // With none, the first child would be 1 and the last 0, and both stop here.
    if (to < 1 || to > count) {
        end->vt = VT_EMPTY;
        return S_FALSE;
    }
    return Child(to, end);
}

// The control under the point; the controls a screen reader reads do not overlap.
HRESULT ClientAccessible::accHitTest(long left, long top, VARIANT* child) {
    if (controls_ != nullptr) {
        const std::vector<Spoken> spoken = controls_->SpokenControls();
        const POINT point{left, top};
        for (std::size_t i = 0; i < spoken.size(); ++i) {
            const RECT rect = ScreenRect(spoken[i]);
            if (PtInRect(&rect, point)) {
                return Child(static_cast<long>(i + 1), child);
            }
        }
    }
    // Not on a control: on the client area itself, or outside it, as the system's object tells.
    const HRESULT result = standard_->accHitTest(left, top, child);
    // A number from the system's object counts child windows, not places in the list, and would
    // name the wrong control to the client. The list has already been searched, so the client area
    // is the answer.
    if (SUCCEEDED(result) && child->vt == VT_I4) {
        child->lVal = CHILDID_SELF;
    }
    return result;
}

HRESULT ClientAccessible::accDoDefaultAction(VARIANT child) {
    return standard_->accDoDefaultAction(Standard(child));
}

// Names and values can't be set from outside; both setters refuse.
HRESULT ClientAccessible::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT ClientAccessible::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

// Lets the window ask oleacc for this interface by the same identifier QueryInterface compares
// with.
const IID& AccessibleInterface() {
    return kAccessible;
}

}  // namespace rudizer
