/*
 * Run creates the application before the windows, and those only if it started.
 */
#include "app/project.h"

#include "app/bindings.h"

namespace rudizer {

// about_ refers to form1_, which is declared first and so is destroyed last.
Project::Project(const Clock& clock) : form1_(clock), about_(form1_, BindAbout) {
    BindForm1(form1_, about_);
}

void Project::Start() {
    form1_.LoadAndShow();
}

int Run(int argc, char** argv, const ProjectDescription& description) {
    Application application(argc, argv, description);
    if (!application.Started()) {
        return 1;
    }
    const SystemClock clock;
    Project project(clock);
    project.Start();
    return application.Exec();
}

}  // namespace rudizer
