#include "toolkit.h"

#include <QApplication>

#include "runtime/label.h"

namespace rudizer {

void SetUpToolkit(QApplication& app) {
    InstallLabelAccessibility();
    app.setQuitOnLastWindowClosed(true);
}

}  // namespace rudizer
