#include "runtime/qt/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <cstdio>
#include <optional>

#include "runtime/qt/accessibility.h"
#include "runtime/qt/convert.h"
#include "runtime/qt/quick_start.h"
#include "runtime/qt/surroundings.h"
#include "runtime/qt/thread_failure.h"
#include "runtime/qt/wayland/teardown.h"
#include "runtime/qt/x11/display.h"

namespace rudizer {

void PrepareToolkit(QApplication& app, const ProjectDescription& d) {
    app.setApplicationName(ToQString(d.product));
    app.setOrganizationName(ToQString(d.organisation));
    app.setOrganizationDomain(ToQString(d.domain));
    app.setApplicationVersion(ToQString(d.version));
    app.setDesktopFileName(ToQString(d.desktopId));
    // The X window of an owned window (the About window) is asked for before it is shown; the
    // toolkit would then give every control of its owner an X window of its own too, which would
    // take the keys the X server sends to the pointer's window past the main window.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    InstallAccessibility();
}

struct Application::Toolkit {
    // The toolkit is handed only the program's name, so that none of its own options (-reverse,
    // -stylesheet and the like) act.
    int argc = 1;
    char* argv[2] = {nullptr, nullptr};
    std::optional<QApplication> app;
    int status = 0;  // what the event loop ended with
};

Application::Application(int argc, char** argv, const ProjectDescription& description)
    : toolkit_(std::make_unique<Toolkit>()) {
    IgnoreBrokenPipes();
    if (const auto shortage = TooFewResources()) {
        std::fprintf(stderr, "rudizer: cannot run here: %s\n", shortage->c_str());
        return;
    }
    const DisplayChoice display =
        ChooseDisplay(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString());
    if (display.problem) {
        std::fprintf(stderr, "rudizer: no display could be opened: %s\n", display.problem->c_str());
        return;
    }
    if (!display.platform.empty()) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(display.platform));
    }
    if (const auto warning = DropInsaneScaleFactor()) {
        std::fprintf(stderr, "rudizer: %s\n", warning->c_str());
    }
    NoSessionBusLaunch();
    // The program draws its own menu bar; the toolkit need not ask the desktop for a global one.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    toolkit_->argc = argc > 0 ? 1 : 0;
    toolkit_->argv[0] = argc > 0 ? argv[0] : nullptr;
    EndWhereToolkitThreadFails();
    FontSetUp fonts;
    toolkit_->app.emplace(toolkit_->argc, toolkit_->argv);
    fonts.Wait();
    // With no font at all every text would be drawn as boxes: the windows could not be read.
    // The toolkit lists its generic families even then, so fontconfig is asked.
    if (!fonts.AnyFont()) {
        std::fprintf(stderr,
                     "rudizer: no font is installed to draw the windows with; install one, such "
                     "as Debian's fonts-dejavu-core\n");
        toolkit_->app.reset();
        return;
    }
    PrepareToolkit(*toolkit_->app, description);
}

Application::~Application() {
    const wayland::BoundedTeardown bounded(toolkit_->status);
    toolkit_->app.reset();
}

bool Application::Started() const {
    return toolkit_->app.has_value();
}

int Application::Exec() {
    toolkit_->status = QApplication::exec();
    return toolkit_->status;
}

void Application::DoEvents() {
    // Delivers what is already posted, then handles pending events without waiting for more.
    // Handlers run inside this call, so the caller's state may have changed on return.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace rudizer
