// The toolkit half of the program's run, which the tests use too: the project's names handed to
// the toolkit, and the toolkit set up for the windows, once, before any window exists.
#pragma once

#include "runtime/application.h"

class QApplication;

namespace rudizer {

void PrepareToolkit(QApplication& app, const ProjectDescription& description);

}  // namespace rudizer
