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
    const auto allocate = reinterpret_cast<Allocate>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), "SysAllocStringLen")));
    return allocate != nullptr ? allocate(text.data(), static_cast<UINT>(text.size())) : nullptr;
}

}  // namespace

ClientAccessible::ClientAccessible(HWND hwnd, IAccessible* standard, const LabelSource* labels)
    : hwnd_(hwnd), standard_(standard), labels_(labels) {}

ClientAccessible::~ClientAccessible() {
    if (standard_ != nullptr) {
        standard_->Release();
    }
}

void ClientAccessible::Detach() {
    labels_ = nullptr;
}

HRESULT ClientAccessible::QueryInterface(REFIID riid, void** object) {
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
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

long ClientAccessible::StandardCount() const {
    long count = 0;
    return standard_ != nullptr && SUCCEEDED(standard_->get_accChildCount(&count)) ? count : 0;
}

bool ClientAccessible::Label(VARIANT child, SpokenLabel* label) const {
    if (child.vt != VT_I4 || labels_ == nullptr) {
        return false;
    }
    const long index = child.lVal - StandardCount() - 1;
    const std::vector<SpokenLabel> spoken = labels_->SpokenLabels();
    if (index < 0 || index >= static_cast<long>(spoken.size())) {
        return false;
    }
    *label = spoken[static_cast<std::size_t>(index)];
    return true;
}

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

HRESULT ClientAccessible::get_accChildCount(long* count) {
    *count = StandardCount() +
             (labels_ != nullptr ? static_cast<long>(labels_->SpokenLabels().size()) : 0);
    return S_OK;
}

HRESULT ClientAccessible::get_accChild(VARIANT child, IDispatch** object) {
    SpokenLabel label;
    if (Label(child, &label)) {
        *object = nullptr;
        return S_FALSE;  // a simple element, read through this object
    }
    return standard_->get_accChild(child, object);
}

HRESULT ClientAccessible::get_accName(VARIANT child, BSTR* name) {
    SpokenLabel label;
    if (Label(child, &label)) {
        *name = Text(label.caption);
        return S_OK;
    }
    return standard_->get_accName(child, name);
}

HRESULT ClientAccessible::get_accValue(VARIANT child, BSTR* value) {
    SpokenLabel label;
    if (Label(child, &label)) {
        *value = Text(label.caption);
        return S_OK;
    }
    return standard_->get_accValue(child, value);
}

HRESULT ClientAccessible::get_accDescription(VARIANT child, BSTR* description) {
    SpokenLabel label;
    if (Label(child, &label)) {
        *description = label.description.empty() ? nullptr : Text(label.description);
        return label.description.empty() ? S_FALSE : S_OK;
    }
    return standard_->get_accDescription(child, description);
}

HRESULT ClientAccessible::get_accRole(VARIANT child, VARIANT* role) {
    SpokenLabel label;
    if (Label(child, &label)) {
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_STATICTEXT;
        return S_OK;
    }
    return standard_->get_accRole(child, role);
}

HRESULT ClientAccessible::get_accState(VARIANT child, VARIANT* state) {
    SpokenLabel label;
    if (Label(child, &label)) {
        state->vt = VT_I4;
        state->lVal = STATE_SYSTEM_READONLY;
        return S_OK;
    }
    return standard_->get_accState(child, state);
}

HRESULT ClientAccessible::get_accHelp(VARIANT child, BSTR* help) {
    return standard_->get_accHelp(child, help);
}

HRESULT ClientAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    return standard_->get_accHelpTopic(file, child, topic);
}

HRESULT ClientAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    SpokenLabel label;
    if (Label(child, &label)) {
        *shortcut = nullptr;
        return S_FALSE;
    }
    return standard_->get_accKeyboardShortcut(child, shortcut);
}

HRESULT ClientAccessible::get_accFocus(VARIANT* child) {
    return standard_->get_accFocus(child);
}

HRESULT ClientAccessible::get_accSelection(VARIANT* children) {
    return standard_->get_accSelection(children);
}

HRESULT ClientAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    SpokenLabel label;
    if (Label(child, &label)) {
        *action = nullptr;
        return S_FALSE;
    }
    return standard_->get_accDefaultAction(child, action);
}

HRESULT ClientAccessible::accSelect(long flags, VARIANT child) {
    return standard_->accSelect(flags, child);
}

HRESULT ClientAccessible::accLocation(long* left, long* top, long* width, long* height,
                                      VARIANT child) {
    SpokenLabel label;
    if (Label(child, &label)) {
        POINT corner{label.rect.left, label.rect.top};
        ClientToScreen(hwnd_, &corner);
        *left = corner.x;
        *top = corner.y;
        *width = label.rect.right - label.rect.left;
        *height = label.rect.bottom - label.rect.top;
        return S_OK;
    }
    return standard_->accLocation(left, top, width, height, child);
}

HRESULT ClientAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    return standard_->accNavigate(direction, start, end);
}

HRESULT ClientAccessible::accHitTest(long left, long top, VARIANT* child) {
    return standard_->accHitTest(left, top, child);
}

HRESULT ClientAccessible::accDoDefaultAction(VARIANT child) {
    return standard_->accDoDefaultAction(child);
}

HRESULT ClientAccessible::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT ClientAccessible::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

const IID& AccessibleInterface() {
    return kAccessible;
}

}  // namespace rudizer
