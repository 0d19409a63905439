// What the in-process drivers of the Windows windows share: the program started as its main starts
// it, and the handling of the messages waiting.
#pragma once

#include <windows.h>

#include <optional>

#include "app/project.h"

namespace rudizer {

// Handles the messages waiting now, then returns.
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The program in this process: the runtime started and the main window loaded and shown, with
// the messages of its showing handled; where no window can be made, Started is false.
class RunningProgram {
public:
    RunningProgram(int argc, char** argv) : application_(argc, argv, kProject) {
        if (application_.Started()) {
            project_.emplace(clock_);
            project_->Start();
            Pump();
        }
    }
    bool Started() const { return project_.has_value(); }
    Project& project() { return *project_; }

private:
    Application application_;
    const SystemClock clock_;
    std::optional<Project> project_;
};

}  // namespace rudizer
