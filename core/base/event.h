// An event a window or a control raises, and the one handler bound to it. Binding replaces the
// handler; an event with no handler raised does nothing, so every event not bound keeps the
// runtime's default behaviour. Who raises the event is the runtime's business.
#pragma once

#include <functional>
#include <utility>

namespace rudizer {

template <class... Args>
class Event {
public:
    void Bind(std::function<void(Args...)> handler) { handler_ = std::move(handler); }
    void Raise(Args... args) const {
        if (handler_) {
            handler_(args...);
        }
    }

private:
    std::function<void(Args...)> handler_;
};

}  // namespace rudizer
