// Qt 6.4's Wayland display, destroyed with the application, joins its event thread; that thread
// can be waiting in wl_display_read_events for a read the main thread had prepared and will never
// make, and then both wait for good: the windows are gone and the process stays (seen in 2 of 30
// runs under mutter on a busy machine). The teardown is bounded: past two seconds the process
// ends with the status it was ending with.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace rudizer::wayland {

class BoundedTeardown {
public:
    // Watches the teardown that follows, where the program runs on Wayland; elsewhere does
    // nothing.
    explicit BoundedTeardown(int status);
    // The teardown has ended in time.
    ~BoundedTeardown();
    BoundedTeardown(const BoundedTeardown&) = delete;
    BoundedTeardown& operator=(const BoundedTeardown&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watchdog_;
};

}  // namespace rudizer::wayland
