// The program's run as the runtime gives it: the surroundings checked and the display opened, the
// toolkit started with the project's names, and the event loop, which ends when the last window
// that ends the program has closed. What windows there are is the program's.
#pragma once

#include <memory>
#include <string_view>

namespace rudizer {

struct ProjectDescription {
    std::string_view product;       // the name users see
    std::string_view organisation;  // the maker
    std::string_view domain;        // the maker's web address, a reserved example domain
    std::string_view version;
    std::string_view desktopId;  // the name of the desktop entry, without .desktop
};

class Application {
public:
    // Takes no command line but the program's name. Where no display can be used, says why in
    // one line on standard error and Started is false.
    Application(int argc, char** argv, const ProjectDescription& description);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool Started() const;
    int Exec();
    // Handles the events waiting now, then returns, as the forms runtime's DoEvents does; for
    // drivers of the windows, since no handler of the program yields to the event loop.
    void DoEvents();

private:
    struct Toolkit;
    std::unique_ptr<Toolkit> toolkit_;
};

}  // namespace rudizer
