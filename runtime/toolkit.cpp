#include "toolkit.h"

#include <QApplication>
#include <QFont>

#include "runtime/label.h"

namespace rudizer {

namespace {

// Faces the layouts are drawn for, and the faces from Debian's packages that stand in for them
// where they are missing. Liberation Mono and Liberation Sans keep the metrics of the faces they
// replace; for the digit fields' face Liberation Sans is chosen because its bold digits, unlike
// the machine's default fallback, fit two to a field.
struct Substitute {
    const char* face;
    const char* replacement;
};
constexpr Substitute kSubstitutes[] = {
    {"Courier New", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Franklin Gothic Book", "Liberation Sans"},
};

}  // namespace

void SetUpToolkit(QApplication& app) {
    for (const Substitute& s : kSubstitutes) {
        QFont::insertSubstitution(QString::fromLatin1(s.face), QString::fromLatin1(s.replacement));
    }
    InstallLabelAccessibility();
    app.setQuitOnLastWindowClosed(true);
}

}  // namespace rudizer
