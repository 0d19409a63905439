/*
 * One thread waits on a condition variable with a time limit, and the destructor sets the flag
 * under the mutex, wakes it and joins it.
 */
#include "runtime/qt/wayland/teardown.h"

#include <unistd.h>

#include <QGuiApplication>
#include <chrono>
#include <system_error>

namespace rudizer::wayland {

BoundedTeardown::BoundedTeardown(int status) {
    // The application must still exist at this point, or nothing is watched.
    if (QGuiApplication::instance() == nullptr ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    try {
        watchdog_ = std::thread([this, status] {
            std::unique_lock lock(mutex_);
            // The flag is tested before waiting, so a notification sent before the thread gets
            // here is not lost.
            if (!ended_.wait_for(lock, std::chrono::seconds(2), [this] { return done_; })) {
                // Runs no exit handlers or static destructors, and flushes no stdio buffers.
                _exit(status);
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the teardown goes unwatched, as it would without this.
    }
}

BoundedTeardown::~BoundedTeardown() {
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    ended_.notify_one();
    // Not joinable where the constructor started no thread.
    if (watchdog_.joinable()) {
        watchdog_.join();
    }
}

}  // namespace rudizer::wayland
