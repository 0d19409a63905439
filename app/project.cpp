#include "project.h"

#include <QApplication>
#include <cstdio>

#include "app/bindings.h"
#include "runtime/display.h"
#include "runtime/form.h"
#include "runtime/toolkit.h"

namespace rudizer {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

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
    if (const std::optional<std::string> problem = DisplayProblem(argc, argv)) {
        std::fprintf(stderr, "rudizer: no display could be opened: %s\n", problem->c_str());
        return 1;
    }
    QApplication app(argc, argv);
    Prepare(app, description);
    const SystemClock clock;
    Project project(clock);
    project.Start();
    return QApplication::exec();
}

}  // namespace rudizer
