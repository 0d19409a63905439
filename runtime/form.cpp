#include "form.h"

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

Form::Form(const WindowSpec& declared, std::span<const MenuItemSpec> menu,
           std::span<const TimerSpec> timers, Form* owner)
    : declared_(declared) {
    for (const ControlSpec& c : declared.controls) {
        switch (c.kind) {
            case Kind::Label:
                labels_.emplace_back(*this, c.name, labels_.size());
                break;
            case Kind::Button:
                buttons_.emplace_back(*this, c.name, buttons_.size());
                break;
        }
    }
    for (const MenuItemSpec& item : menu) {
        menuItems_.emplace_back(*this, item.name, menuItems_.size());
    }
    for (const TimerSpec& t : timers) {
        timers_.emplace_back(*this, t.name, timers_.size());
    }
    impl_ = MakeFormImpl(*this, menu, timers, owner);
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
