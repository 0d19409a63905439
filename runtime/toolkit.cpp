/*
 * Installs accessibility first, then makes closing the last window quit the application.
 */
#include "toolkit.h"

#include <QApplication>

#include "runtime/accessibility.h"

namespace rudizer {

void SetUpToolkit(QApplication& app) {
    InstallAccessibility();
    app.setQuitOnLastWindowClosed(true);
}

}  // namespace rudizer
