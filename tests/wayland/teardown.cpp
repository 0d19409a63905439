// The program's run on Wayland ends, with its status, also where the toolkit's teardown would
// hang: run with hang_disconnect preloaded, it must end with status 0 within seconds.
#include "app/project.h"
#include "runtime/application.h"

int main(int argc, char** argv) {
    rudizer::Application application(argc, argv, rudizer::kProject);
    if (!application.Started()) {
        return 1;
    }
    application.DoEvents();
    return 0;
}
