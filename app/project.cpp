#include "project.h"

#include <QApplication>
#include <QLibraryInfo>
#include <cstdio>

#include "app/bindings.h"
#include "runtime/convert.h"
#include "runtime/display.h"
#include "runtime/fontsetup.h"
#include "runtime/surroundings.h"
#include "runtime/toolkit.h"

namespace rudizer {

void Prepare(QApplication& app, const ProjectDescription& d) {
    app.setApplicationName(ToQString(d.product));
    app.setOrganizationName(ToQString(d.organisation));
    app.setOrganizationDomain(ToQString(d.domain));
    app.setApplicationVersion(ToQString(d.version));
    app.setDesktopFileName(QStringLiteral("example.vizuzaz.Rudizer"));
    SetUpToolkit(app);
}

Project::Project(const Clock& clock) : form1_(clock), about_(form1_, BindAbout) {
    BindForm1(form1_, about_);
}

void Project::Start() {
    form1_.LoadAndShow();
}

int Run(int argc, char** argv, const ProjectDescription& description) {
    IgnoreBrokenPipes();
    const DisplayChoice display =
        ChooseDisplay(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString());
    if (display.problem) {
        std::fprintf(stderr, "rudizer: no display could be opened: %s\n", display.problem->c_str());
        return 1;
    }
    if (!display.platform.empty()) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(display.platform));
    }
    if (const auto warning = DropInsaneScaleFactor()) {
        std::fprintf(stderr, "rudizer: %s\n", warning->c_str());
    }
    NoSessionBusLaunch();
    // The program takes no command line: the toolkit is handed only the program's name, so that
    // none of its own options (-reverse, -stylesheet and the like) act.
    int toolkitArgc = argc > 0 ? 1 : 0;
    // The program draws its own menu bar; the toolkit need not ask the desktop for a global one.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    char* toolkitArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    // Fontconfig reads its configuration and font caches while the toolkit connects to the
    // display; the windows need them only once the application object exists.
    FontSetUp fonts;
    QApplication app(toolkitArgc, toolkitArgv);
    fonts.Wait();
    Prepare(app, description);
    const SystemClock clock;
    Project project(clock);
    project.Start();
    return QApplication::exec();
}

}  // namespace rudizer
