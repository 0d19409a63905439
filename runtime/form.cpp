/*
 * Builds a window's controls from its layout and passes the toolkit's events on to them. The
 * constructor fills one deque per kind, and a control's position there is the index by which
 * RaiseClick, RaiseChosen and RaiseTick find it again; at() throws on an index out of range. Tab
 * order and reading order are worked out once, before MakeFormImpl receives the form.
 */
#include "form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace rudizer {

namespace {

template <class T>
T& Find(std::deque<T>& controls, std::string_view window, std::string_view kind,
        std::string_view name) {
    for (T& control : controls) {
        if (control.Name() == name) {
            return control;
        }
    }
    // A name that no layout declares is a fault of the program, not of its surroundings; it
    // shows when the window is first built.
    std::fprintf(stderr, "rudizer: the window %.*s has no %.*s named %.*s\n",
                 static_cast<int>(window.size()), window.data(), static_cast<int>(kind.size()),
                 kind.data(), static_cast<int>(name.size()), name.data());
    std::abort();
}

}  // namespace

// The form keeps a reference to the layout and pointers to its controls, so the layout must
// outlive it.
Form::Form(const WindowLayout& declared, std::span<const MenuItemLayout> menu,
           std::span<const TimerLayout> timers, Form* owner)
    : declared_(declared) {
    std::vector<std::pair<int, CommandButton*>> tabbed;
    for (const ControlLayout& c : declared.controls) {
        switch (c.kind) {
            case Kind::Label:
                labels_.emplace_back(*this, c.name, labels_.size(), c.caption);
                break;
            case Kind::Button:
                buttons_.emplace_back(*this, c.name, buttons_.size());
                // The pointer stays valid because a deque does not move its elements when more are
                // added at the end.
                tabbed.emplace_back(c.tabIndex, &buttons_.back());
                break;
        }
        if (!IsDecoration(c)) {
            readingOrder_.push_back(&c);
        }
    }
    // In Form1 the tab indices 7, 5 and 4 of Command1, Command3 and Command2 give the order
    // Command2, Command3, Command1.
    std::stable_sort(tabbed.begin(), tabbed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : tabbed) {
        tabOrder_.push_back(entry.second);
    }
    std::stable_sort(readingOrder_.begin(), readingOrder_.end(),
                     [](const ControlLayout* a, const ControlLayout* b) {
                         // Tops must be exactly equal to count as one line: Form1's buttons share
                         // top 1080 and so follow their left edges 0, 1315 and 2635.
                         return a->top != b->top ? a->top < b->top : a->left < b->left;
                     });
    for (const MenuItemLayout& item : menu) {
        menuItems_.emplace_back(*this, item.name, menuItems_.size());
    }
    for (const TimerLayout& t : timers) {
        timers_.emplace_back(*this, t.name, timers_.size());
    }
    impl_ = MakeFormImpl(*this, menu, timers, owner);
}

void Label::SetCaption(std::string_view caption) {
    caption_ = caption;
    Show();
}

CommandButton* Form::FirstInTabOrder() const {
    for (CommandButton* button : tabOrder_) {
        if (button->Enabled() != kFalse) {
            return button;
        }
    }
    return nullptr;
}

void Form::RaiseClick(std::size_t index) {
    // Read before the handler runs, because the handler may disable this button and the focus may
    // then have moved.
    CommandButton* focused = FocusedButton();
    buttons_.at(index).Click.Raise();
    // The handler may also have closed the window, so Exists is tested before the button is asked
    // for its state.
    if (focused == nullptr || !Exists() || focused->Enabled() != kFalse) {
        return;
    }
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), focused);
    const std::size_t count = tabOrder_.size();
    const auto from = static_cast<std::size_t>(at - tabOrder_.begin());
    for (std::size_t step = 1; step < count; ++step) {
        // Adding count keeps the unsigned subtraction from wrapping below zero. If Form1's
        // Command1, at place 2 of 3, was disabled, step 1 gives place 1, Command3; if that is
        // disabled too, step 2 gives place 0, Command2.
        CommandButton* before = tabOrder_[(from + count - step) % count];
        if (before->Enabled() != kFalse) {
            before->SetFocus();
            return;
        }
    }
}

void Form::RaiseChosen(std::size_t menuItem) {
    menuItems_.at(menuItem).Click.Raise();
}

void Form::RaiseTick(std::size_t timer) {
    timers_.at(timer).Tick.Raise();
}

bool Form::RaiseUnload() {
    // The handler changes this flag through a reference; with no handler bound it stays kFalse and
    // the window may close.
    Integer cancel = kFalse;
    Unload.Raise(cancel);
    return cancel == kFalse;
}

Label& Form::LabelNamed(std::string_view name) {
    return Find(labels_, declared_.name, "label", name);
}

CommandButton& Form::ButtonNamed(std::string_view name) {
    return Find(buttons_, declared_.name, "button", name);
}

MenuItem& Form::MenuItemNamed(std::string_view name) {
    return Find(menuItems_, declared_.name, "menu item", name);
}

Timer& Form::TimerNamed(std::string_view name) {
    return Find(timers_, declared_.name, "timer", name);
}

}  // namespace rudizer
