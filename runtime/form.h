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
#include <vector>

#include "core/base/centre.h"
#include "core/base/event.h"
#include "core/base/layout.h"
#include "core/base/text.h"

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

// A windowless text field; its caption is UTF-8 text. The caption is the label's own: it reads
// back as last written (as declared before that), also once its window has closed.
class Label final : public Control {
public:
    Label(Form& form, std::string_view name, std::size_t index, std::string_view declared)
        : Control(form, name, index), caption_(declared) {}
    // Every write reaches the window, also one of the text it already shows.
    void SetCaption(std::string_view caption);
    const std::string& Caption() const { return caption_; }
    // Which of the label's pixel columns, from its left, hold any of its text as its window draws
    // it now: a pixel of another colour than the label's back. Empty once the window has closed.
    std::vector<bool> InkColumns() const;

private:
    // Defined by the runtime in use: the window shows the caption now held.
    void Show();
    std::string caption_;
};

class CommandButton final : public Control {
public:
    using Control::Control;
    // A disabled button is greyed and raises no click.
    void SetEnabled(Integer enabled);
    Integer Enabled() const;
    // Gives the button the keyboard focus within its window.
    void SetFocus();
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
    Form(const WindowLayout& declared, std::span<const MenuItemLayout> menu,
         std::span<const TimerLayout> timers, Form* owner = nullptr);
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
    bool Visible() const;  // shown, minimised or not, or to be shown as soon as it is placed
    bool Active() const;   // the program's active window, which takes the keyboard

    // The runtime's load: raise Load, then show the window with the focus on the first control
    // in tab order that can take it.
    void LoadAndShow();
    // Closes the window as its close box does: Unload decides.
    void Close();

    Event<> Load;
    Event<Integer&> Unload;  // the window is being closed; a nonzero cancel flag keeps it open

    // What both runtimes keep to, decided here once from the declared layout.
    // The buttons in tab order: by tab index, a tie in the layout's order.
    const std::vector<CommandButton*>& TabOrder() const { return tabOrder_; }
    // The first enabled button in tab order; nullptr where none is enabled.
    CommandButton* FirstInTabOrder() const;
    // The order in which screen readers meet the controls: line by line from the top, each line
    // from the left, by their declared places; labels drawn for the eye only left out.
    const std::vector<const ControlLayout*>& ReadingOrder() const { return readingOrder_; }
    // The button that holds the keyboard focus within the window (the one that will hold it when
    // the window is next active); nullptr for none. Defined by the runtime in use.
    CommandButton* FocusedButton() const;

    // The window's events, raised by the runtime in use as its toolkit reports them. Where a
    // click disables the button that has the focus, that button hands the focus back along the
    // tab order to the nearest enabled button, so that the keyboard goes on where the user is:
    // STOP hands it to START, START to STOP. RaiseUnload is true where the window may close.
    void RaiseClick(std::size_t button);
    void RaiseChosen(std::size_t menuItem);
    void RaiseTick(std::size_t timer);
    bool RaiseUnload();

    const WindowLayout& Declared() const { return declared_; }
    FormImpl& Impl() const { return *impl_; }

private:
    const WindowLayout& declared_;
    std::deque<Label> labels_;
    std::deque<CommandButton> buttons_;
    std::deque<MenuItem> menuItems_;
    std::deque<Timer> timers_;
    std::vector<CommandButton*> tabOrder_;
    std::vector<const ControlLayout*> readingOrder_;
    // Last, so that the toolkit's window goes before the controls whose events it raises.
    FormImplPtr impl_;
};

// Made by the runtime in use, once the form's controls exist.
FormImplPtr MakeFormImpl(Form& form, std::span<const MenuItemLayout> menu,
                         std::span<const TimerLayout> timers, Form* owner);

}  // namespace rudizer
