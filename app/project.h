// The project: its description (names, maker, version), its two windows and the start routine
// that hands the description to the runtime, loads the main window and runs the event loop.
#pragma once

#include "about/about.h"
#include "mainwindow/form1.h"
#include "runtime/application.h"
#include "runtime/datetime.h"

namespace rudizer {

inline constexpr ProjectDescription kProject{
    "Rudizer", "Vizuzaz Software", "vizuzaz.example", "1.0.0.0", "example.vizuzaz.Rudizer",
};

// The windows of one run. The main window is created with the project; the About window only
// when it is first used.
class Project {
public:
    explicit Project(const Clock& clock);

    Form1& MainWindow() { return form1_; }
    AboutWindow& AboutBox() { return about_; }

    // Loads the main window (its load handler runs) and shows it.
    void Start();

private:
    Form1 form1_;
    AboutWindow about_;
};

// The program: a nonzero status where no display can be opened.
int Run(int argc, char** argv, const ProjectDescription& description);

}  // namespace rudizer
