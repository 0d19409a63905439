// The project: its description (names, maker, version), its two windows and the start routine
// that hands the description to the toolkit, loads the main window and runs the event loop.
#pragma once

#include <string_view>

#include "about/about.h"
#include "mainwindow/form1.h"
#include "runtime/datetime.h"

class QApplication;

namespace rudizer {

struct ProjectDescription {
    std::string_view project;       // the project's own name
    std::string_view shortName;     // the program's short name
    std::string_view product;       // the name users see
    std::string_view organisation;  // the maker
    std::string_view domain;        // the maker's web address, a reserved example domain
    std::string_view version;
};

inline constexpr ProjectDescription kProject{
    "Project1", "Viduza", "Rudizer", "Vizuzaz Software", "vizuzaz.example", "1.0.0.0",
};

// Hands the description to the toolkit (names, maker and version as the desktop shows them) and
// sets the toolkit up for the windows.
void Prepare(QApplication& app, const ProjectDescription& description);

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
