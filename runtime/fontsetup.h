// Fontconfig's start, run beside the program's own: reading its configuration and its caches of
// the installed fonts is the largest single cost of starting, and needs nothing from the
// toolkit, so it goes on while the toolkit connects to the display.
#pragma once

#include <thread>

namespace rudizer {

class FontSetUp {
public:
    FontSetUp();
    ~FontSetUp() { Wait(); }
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

    // Returns once fontconfig is ready; before the first font is asked for.
    void Wait();

private:
    std::thread thread_;
};

}  // namespace rudizer
