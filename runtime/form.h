// A top-level window built from its declared layout (layout.h), with its controls in their
// declared state, and the operations its handlers use: the captions of its labels, the enabled
// states of its buttons, its outer size and place in twips, showing it, giving it the focus, and
// the screen's size. Its controls are found by their layout names once, when the window that
// owns them is built; their events are bound by the application. How a window is drawn is left
// to the runtime that stands under it: each toolkit folder of the runtime layer defines these
// operations for its toolkit, and FormImpl holds what that toolkit needs.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/centre.h"
#include "runtime/event.h"
#include "runtime/layout.h"
#include "runtime/text.h"

namespace rudizer {

class Form;
struct FormImpl;
// Defined by the runtime in use, where FormImpl is complete.
struct FormImplDeleter {
    void operator()(FormImpl* impl) const;
};
using FormImplPtr = std::unique_ptr<FormImpl, FormImplDeleter>;

// A control as its window declares it: its window and its place among the window's controls
// of its kind.
class Control {
public:
    Control(Form& form, std::string_view name, std::size_t index)
        : form_(form), name_(name), index_(index) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    std::string_view Name() const { return name_; }
    std::size_t Index() const { return index_; }
    Form& Window() const { return form_; }

private:
    Form& form_;
    std::string_view name_;
    std::size_t index_;
};

// A windowless text field; its caption is UTF-8 text.
class Label final : public Control {
public:
    using Control::Control;
    void SetCaption(std::string_view caption);
    std::string Caption() const;
};

class CommandButton final : public Control {
public:
    using Control::Control;
    // A disabled button is greyed and raises no click.
    void SetEnabled(Integer enabled);
    Integer Enabled() const;
    Event<> Click;
};

class MenuItem final : public Control {
public:
    using Control::Control;
    Event<> Click;
};

class Timer final : public Control {
public:
    using Control::Control;
    Event<> Tick;
};

// Positions and sizes that pass through its operations are in twips, as single-precision numbers.
// A window with an owner stays in front of it and goes with it; it comes and goes: closing it
// destroys its toolkit window, after which the operations do nothing and Exists is false.
class Form : public CentringTarget {
public:
    Form(const WindowSpec& declared, std::span<const MenuItemSpec> menu,
         std::span<const TimerSpec> timers, Form* owner = nullptr);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The controls by the names of their layouts. A name the layout does not declare for a
    // control of that kind ends the program with a message that names it, in every build.
    Label& LabelNamed(std::string_view name);
    CommandButton& ButtonNamed(std::string_view name);
    MenuItem& MenuItemNamed(std::string_view name);
    Timer& TimerNamed(std::string_view name);

    // The window operations handlers use.
    double ScreenWidth() override;
    double ScreenHeight() override;
    float Width() override;
    float Height() override;
    void SetLeft(float left) override;
    void SetTop(float top) override;
    void SetVisible(Integer visible);
    void SetFocus();

    bool Exists() const;   // until the window is closed, where it comes and goes
    bool Visible() const;  // shown, minimised or not

    // Where no enabled control of the window has the keyboard focus, the first enabled one in tab
    // order takes it, so that a keyboard user is never left without one.
    void KeepFocusOnAControl();

    // The runtime's load: raise Load, then show the window with the focus on the first control
    // in tab order that can take it.
    void LoadAndShow();

    Event<> Load;
    Event<Integer&> Unload;  // the window is being closed; a nonzero cancel flag keeps it open

    const WindowSpec& Declared() const { return declared_; }
    FormImpl& Impl() const { return *impl_; }

private:
    const WindowSpec& declared_;
    std::deque<Label> labels_;
    std::deque<CommandButton> buttons_;
    std::deque<MenuItem> menuItems_;
    std::deque<Timer> timers_;
    // Last, so that the toolkit's window goes before the controls whose events it raises.
    FormImplPtr impl_;

    friend struct FormImpl;
};

// Made by the runtime in use, once the form's controls exist.
FormImplPtr MakeFormImpl(Form& form, std::span<const MenuItemSpec> menu,
                         std::span<const TimerSpec> timers, Form* owner);

}  // namespace rudizer
