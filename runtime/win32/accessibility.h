// What screen readers read of a window's client area on Windows: its controls in the window's
// reading order, its buttons as the system tells of them through their windows, and its labels,
// which have no windows of their own, as static texts named by what they show and described by
// what they are ("Hours"). Labels drawn for the eye only are left out. Answering WM_GETOBJECT
// with it is the window's part.
#pragma once

#include <oleacc.h>

#include <string>
#include <vector>

#include "runtime/win32/win32.h"

namespace rudizer {

// A control a screen reader reads: a button's window, or a label's text and place.
struct Spoken {
    HWND button;  // nullptr for a label
    std::wstring caption;
    std::wstring description;
    RECT rect;  // in the client area
};

// The controls a screen reader is to read, in reading order.
class SpokenSource {
public:
    virtual ~SpokenSource() = default;
    virtual std::vector<Spoken> SpokenControls() const = 0;
};

// IAccessible's interface identifier.
const IID& AccessibleInterface();

class ClientAccessible final : public IAccessible {
public:
    // standard is the system's object for the client area, which tells of the buttons.
    ClientAccessible(HWND hwnd, IAccessible* standard, const SpokenSource* controls);
    // The window is going: nothing is read of it any more.
    void Detach();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ~ClientAccessible();
    // The label a child number stands for; false for a button or the client area itself.
    bool Label(VARIANT child, Spoken* label) const;
    // The child number the system's object gives a button's window for the button a child number
    // stands for; the client area itself as it is.
    VARIANT Standard(VARIANT child) const;
    // Where a control is on the screen.
    RECT ScreenRect(const Spoken& control) const;
    // The control a child number stands for, as a client is handed it.
    HRESULT Child(long id, VARIANT* found);

    LONG references_ = 1;
    HWND hwnd_;
    IAccessible* standard_;
    const SpokenSource* controls_;
};

}  // namespace rudizer
